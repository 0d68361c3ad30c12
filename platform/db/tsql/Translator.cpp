#include "platform/db/tsql/Translator.h"
#include "platform/db/tsql/Rules.h"

#include <QMutexLocker>

namespace ward::db::tsql {

namespace {
// Statements with numbers written into their text are many; the cache starts
// over rather than grow without end.
constexpr qsizetype kCacheLimit = 4096;
} // namespace

Translator::Translator(QSet<QString> datetimeColumns, QSet<QString> decimalColumns)
{
    for (const QString& c : datetimeColumns)
        datetimeColumns_.insert(c.toUpper());
    for (const QString& c : decimalColumns)
        decimalColumns_.insert(c.toUpper());
}

QString Translator::translate(const QString& tsql)
{
    {
        QMutexLocker lock(&mutex_);
        const auto it = cache_.constFind(tsql);
        if (it != cache_.constEnd()) {
            if (!it->error.isNull())
                throw DbError(ErrDialect, it->error);
            return it->sql;
        }
    }
    Entry entry;
    try {
        entry.sql = detail::TranslationRules(datetimeColumns_, decimalColumns_).rewrite(tsql);
    } catch (const DbError& e) {
        entry.error = e.description();
    }
    {
        QMutexLocker lock(&mutex_);
        if (cache_.size() >= kCacheLimit)
            cache_.clear();
        cache_.insert(tsql, entry);
    }
    if (!entry.error.isNull())
        throw DbError(ErrDialect, entry.error);
    return entry.sql;
}

} // namespace ward::db::tsql
