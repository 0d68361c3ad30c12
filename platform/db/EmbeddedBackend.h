#pragma once
// The embedded engine: one SQLite file, statements in SQL Server's dialect
// translated on the way in, several programs sharing the file (WAL, busy
// time-out, write transactions that take the write lock at their start).
#include "platform/db/Backend.h"
#include <QHash>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace ward::db {
namespace tsql {
class Translator;
}

class EmbeddedBackend : public Backend {
public:
    EmbeddedBackend();
    ~EmbeddedBackend() override;

    void open(const QString& connectionString, int timeoutSeconds) override;
    bool isOpen() const override { return db_ != nullptr; }
    void close() override;
    ResultData execute(const QString& sql, const QVariantList& params) override;
    std::optional<DataStamp> dataStamp() override;
    void begin() override;
    void commit() override;
    void rollback() override;
    QString name() const override { return QStringLiteral("embedded"); }

    // The file a database name stands for: absolute, or relative to the program's folder.
    static QString resolveDatabaseFile(const QString& databaseName);
    // Runs native SQLite text without translation (schema set-up, tests).
    void executeNative(const QString& sql);
    // Runs one native SQLite statement and builds its rows exactly as execute()
    // does: the measure against which the dialect layer's cost is taken.
    ResultData executeUntranslated(const QString& sqliteText, const QVariantList& params = {});
    sqlite3* handle() const { return db_; }

    // Which of the database file and its folder cannot be written, or "".
    static QString unwritablePlace(const QString& file);

    // The mark (user_version) of a file whose indexes are today's: 2 for text
    // indexes in the programs' text comparison, 3 for the order lists' date
    // index with the columns they read. data/schema.sql sets it on a new file.
    static constexpr int kSchemaVersion = 3;

private:
    // The engine's error text, naming the file or folder when it is one that
    // cannot be written.
    QString describe(int rc, const QString& why) const;
    sqlite3_stmt* prepare(const QString& sqliteText);
    void throwError(int rc, const QString& context = {}) const;
    void clearCache();
    QString queryText(const char* sql);
    // Brings the indexes of a file made by an earlier version up to date once
    // (see kSchemaVersion).
    void reindexIfOlder(const QString& file, int timeoutSeconds);

    sqlite3* db_ = nullptr;
    QString file_;
    std::unique_ptr<tsql::Translator> translator_;
    QHash<QString, sqlite3_stmt*> cache_;
};

} // namespace ward::db
