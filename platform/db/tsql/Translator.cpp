#include "platform/db/tsql/Translator.h"
#include "platform/db/tsql/Rules.h"

#include <QMutexLocker>
#include <QRegularExpression>

#include <functional>

namespace ward::db::tsql {

namespace {
// Statements with numbers written into their text are many; the cache starts
// over rather than grow without end.
constexpr qsizetype kCacheLimit = 4096;
// The next serial of a prefix: the largest Right(c, Len(c) - n) + 1 over the
// rows whose c starts with a prefix of n characters. Written as it is, SQLite
// reads every row of the prefix. Where the rest of c is digits only (or
// nothing) and within int, that is CAST(substr(c, n + 1) AS INTEGER) + 1, so
// the answer comes from the end of a range of an index on
// (upper(substr(c, 1, n)), substr(c, n + 1) GLOB '*[^0-9]*', CAST(substr(c, n + 1) AS INTEGER)),
// SQLite's own functions only, so that any tool can write the table. When a
// row of the prefix holds something else (blanks, a sign, letters, a number
// too large) the statement runs as written: the same result, or the same
// error, as before.
const QRegularExpression& serialStatement()
{
    static const QRegularExpression re(
        QStringLiteral(
            R"(^\s*SELECT\s+MAX\s*\(\s*Right\s*\(\s*(\w+)\s*,\s*Len\s*\(\s*(\w+)\s*\)\s*-\s*(\d)\s*\)\s*\+\s*1\s*\))"
            R"(\s*(?:AS\s+(\w+))?\s+FROM\s+(\w+)(?:\s+WITH\s*\(\s*\w+\s*(?:,\s*\w+\s*)*\))?)"
            R"(\s+WHERE\s+(\w+)\s+LIKE\s+'([A-Za-z0-9-]+)%'\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString serialMaximum(const QString& tsql, const std::function<QString(const QString&)>& rewrite)
{
    const QRegularExpressionMatch m = serialStatement().match(tsql);
    if (!m.hasMatch())
        return {};
    const QString column = m.captured(1);
    const QString prefix = m.captured(7);
    if (m.captured(2).compare(column, Qt::CaseInsensitive) != 0
        || m.captured(6).compare(column, Qt::CaseInsensitive) != 0 || prefix.size() != m.captured(3).toInt())
        return {};
    const QString table = m.captured(5);
    const QString n = m.captured(3);
    const QString alias = m.captured(4);
    const QString rest = QString::number(n.toInt() + 1);
    const QString inPrefix = QStringLiteral("upper(substr(%1, 1, %2)) = '%3'").arg(column, n, prefix.toUpper());
    const QString notDigits = QStringLiteral("(substr(%1, %2) GLOB '*[^0-9]*')").arg(column, rest);
    const QString number = QStringLiteral("CAST(substr(%1, %2) AS INTEGER)").arg(column, rest);
    const QString digitsOnly = QStringLiteral("%1 AND %2 = 0").arg(inPrefix, notDigits);
    const QString asWritten =
        rewrite(QStringLiteral("SELECT MAX(Right(%1, Len(%1)-%2) + 1) FROM %3 WHERE %1 Like '%4%'")
                    .arg(column, n, table, prefix));
    return QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE %2 AND %3 = 1) "
                          "OR (SELECT MAX(%4) FROM %1 WHERE %5) > 2147483647 THEN (%6) "
                          "ELSE (SELECT MAX(%4) + 1 FROM %1 WHERE %5) END")
               .arg(table, inPrefix, notDigits, number, digitsOnly, asWritten)
           + (alias.isEmpty() ? QString() : QStringLiteral(" AS ") + alias);
}

} // namespace

Translator::Translator(QSet<QString> datetimeColumns, QSet<QString> decimalColumns, QSet<QString> textColumns)
{
    for (const QString& c : textColumns)
        textColumns_.insert(c.toUpper());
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
        const auto rewrite = [this](const QString& text) {
            return detail::TranslationRules(datetimeColumns_, decimalColumns_, textColumns_).rewrite(text);
        };
        entry.sql = serialMaximum(tsql, rewrite);
        if (entry.sql.isNull())
            entry.sql = rewrite(tsql);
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
