#pragma once
// The embedded engine: one SQLite file, statements in SQL Server's dialect
// translated on the way in, several programs sharing the file (WAL, write
// transactions that take the write lock at their start, a short wait for
// another station's lock).
#include "platform/db/Backend.h"
#include "platform/db/DbError.h"
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <functional>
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

    // The first column of the first row of native SQLite text, as text ("" for no row).
    QString queryValue(const QString& sqliteText);
    // Runs work inside a write transaction taken at once (a lock held by another
    // program past the time-out is reported as such); rolls back when it throws.
    void underWriteLock(const std::function<void()>& work);

    // What the application knows of its files, asked on every open. recognises
    // tells whether the file holds the application's tables (asked before
    // anything is written; false refuses the file as not one of the system's);
    // bringUpToDate updates a file made by an earlier version (asked once the
    // connection is set up, its functions registered). Either may be empty.
    struct OpenHook {
        std::function<bool(EmbeddedBackend&)> recognises;
        std::function<void(EmbeddedBackend&)> bringUpToDate;
    };
    // Installed by start-up, for every connection opened afterwards.
    static void setOpenHook(OpenHook hook);

    // How long a statement waits for a lock that another station holds (a
    // write meeting another station's write) before it gives up with nothing
    // written (a DbError of kind LockTimeout). A setting of its own, a few
    // seconds at most: the connection time-out bounds only the opening, and
    // it is up to two minutes.
    static constexpr int kDefaultLockWaitMs = 3000;
    static void setLockWait(int milliseconds);
    static int lockWait();
    // What runs between the tries of such a wait, every tenth of a second or
    // so: the program keeps its windows painted there. It must neither handle
    // the user's input nor use the waiting connection.
    static void setWhileWaiting(std::function<void()> step);
    static std::function<void()> whileWaitingStep();

private:
    // SQLite's busy handler: tries again in short steps until the wait is over.
    static int onBusy(void* self, int tries);
    // Whether an error means the disk of the file has no room left.
    bool isDiskFull(int rc) const;
    // The kind of error a return code means (busy, no room, other).
    DbError::Kind kindOf(int rc) const;
    // The engine's error text, naming the file or folder when it is one that
    // cannot be written.
    QString describe(int rc, const QString& why) const;
    sqlite3_stmt* prepare(const QString& sqliteText);
    // Binds the values to the statement's parameters, by their types.
    void bindParameters(sqlite3_stmt* stmt, const QVariantList& params) const;
    // Steps the statement to its end and builds its rows; an error leaves it reset.
    ResultData readRows(sqlite3_stmt* stmt) const;
    void throwError(int rc, const QString& context = {}) const;
    void clearCache();
    QString queryText(const char* sql);

    sqlite3* db_ = nullptr;
    QString file_;
    int openTimeoutMs_ = 0; // the lock wait while opening (the connection time-out)
    bool opening_ = false;
    bool inStep_ = false;
    QElapsedTimer waitStarted_;
    QElapsedTimer lastStep_;
    std::unique_ptr<tsql::Translator> translator_;
    QHash<QString, sqlite3_stmt*> cache_;
};

} // namespace ward::db
