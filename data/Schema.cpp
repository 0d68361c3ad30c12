#include "data/Schema.h"
#include "platform/db/EmbeddedBackend.h"

#include <QRegularExpression>

namespace ward::schema {

namespace detail {
extern const char* const kSchemaText;
}

namespace {

// The version from which on text indexes are in today's text comparison.
constexpr int kTextComparisonVersion = 4;

// The statements of schema.sql that match re (up to their ";"), each with the
// name re captures.
QList<std::pair<QString, QString>> statements(const QRegularExpression& re)
{
    QString text = schemaText();
    text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    QList<std::pair<QString, QString>> out;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.append({m.captured(1), m.captured(0).trimmed()});
    }
    return out;
}

// The indexes a file carries: CREATE INDEX statements.
QList<std::pair<QString, QString>> indexes()
{
    static const QRegularExpression re(QStringLiteral(R"(CREATE\s+(?:UNIQUE\s+)?INDEX\s+(\w+)\b[^;]*)"));
    return statements(re);
}

// The indexes of earlier versions a file no longer carries: DROP INDEX statements.
QList<std::pair<QString, QString>> droppedIndexes()
{
    static const QRegularExpression re(QStringLiteral(R"(DROP\s+INDEX\s+IF\s+EXISTS\s+(\w+)\b[^;]*)"));
    return statements(re);
}

} // namespace

QString schemaText() { return QString::fromUtf8(detail::kSchemaText); }

int schemaVersion()
{
    static const int version = [] {
        const auto m = QRegularExpression(QStringLiteral(R"(PRAGMA\s+user_version\s*=\s*(\d+))")).match(schemaText());
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }();
    return version;
}

bool recognises(db::EmbeddedBackend& file)
{
    return file.queryValue(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                                          "('Orders', 'OrdersDetail')"))
               .toInt()
           == 2;
}

void bringUpToDate(db::EmbeddedBackend& file)
{
    const int version = schemaVersion();
    if (file.queryValue(QStringLiteral("PRAGMA user_version")).toInt() >= version)
        return;
    file.underWriteLock([&] {
        const int found = file.queryValue(QStringLiteral("PRAGMA user_version")).toInt();
        if (found >= version)
            return; // another program brought it up to date meanwhile
        for (const auto& [name, sql] : droppedIndexes())
            file.executeNative(sql);
        // Every index as schema.sql has it: one the file lacks, or holds in
        // another form, is made afresh.
        for (const auto& [name, sql] : indexes()) {
            const QString held =
                file.queryValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(name));
            if (held.simplified() == sql.simplified())
                continue;
            if (!held.isEmpty())
                file.executeNative(QStringLiteral("DROP INDEX %1").arg(name));
            file.executeNative(sql);
        }
        // A file made before text compared as the programs compare it now has
        // its text indexes in an earlier order: a look-up can then miss rows
        // that are there, and a delete leaves the file damaged.
        if (found < kTextComparisonVersion)
            file.executeNative(QStringLiteral("REINDEX NOCASE"));
        file.executeNative(QStringLiteral("PRAGMA user_version = %1").arg(version));
    });
}

void installOpenHook() { db::EmbeddedBackend::setOpenHook({recognises, bringUpToDate}); }

} // namespace ward::schema
