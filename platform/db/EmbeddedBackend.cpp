#include "platform/db/EmbeddedBackend.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/tsql/Translator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <ctime>
#include <vector>

namespace ward::db {

namespace {

constexpr int kMaxCachedStatements = 256;

// Stored date-times come back as local date-times, one conversion per cell.
// With TZ unset, the C library looks at /etc/localtime again on every
// conversion (about 30 µs); naming that same file in TZ makes it read it once.
// The zone stays the workstation's.
void readLocalZoneOnce()
{
    static const bool done = [] {
        if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime"))) {
            qputenv("TZ", ":/etc/localtime");
            tzset();
        }
        return true;
    }();
    (void)done;
}
} // namespace

EmbeddedBackend::EmbeddedBackend() { readLocalZoneOnce(); }
EmbeddedBackend::~EmbeddedBackend() { close(); }

QString EmbeddedBackend::resolveDatabaseFile(const QString& databaseName)
{
    QString name = databaseName.trimmed();
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    QString base = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir::cleanPath(base + QLatin1Char('/') + name);
}

QString EmbeddedBackend::unwritablePlace(const QString& file)
{
    const QFileInfo fi(file);
    if (fi.exists() && !fi.isWritable())
        return QStringLiteral("the file %1 cannot be written").arg(file);
    // The journal files live beside the database: its folder must be writable too.
    if (!QFileInfo(fi.absolutePath()).isWritable())
        return QStringLiteral("the folder %1 of the database file %2 cannot be written").arg(fi.absolutePath(), file);
    return {};
}

bool EmbeddedBackend::isDiskFull(int rc) const
{
    // A write says SQLITE_FULL; growing the shared index of the write-ahead
    // log says "disk I/O error", and the system's error tells why.
    const int primary = rc & 0xff;
    return primary == SQLITE_FULL || (primary == SQLITE_IOERR && db_ && sqlite3_system_errno(db_) == ENOSPC);
}

QString EmbeddedBackend::describe(int rc, const QString& why) const
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN)
        if (const QString place = unwritablePlace(file_); !place.isEmpty())
            return why + QStringLiteral(": ") + place + QLatin1Char('.');
    if (isDiskFull(rc))
        return why + QStringLiteral(": the disk of the database file %1 has no room left.").arg(file_);
    return why;
}

namespace {
int g_lockWaitMs = EmbeddedBackend::kDefaultLockWaitMs;
std::function<void()>& whileWaiting()
{
    static std::function<void()> step;
    return step;
}
constexpr int kWaitStepMs = 10;    // between two tries for a lock
constexpr int kPaintEveryMs = 100; // between two runs of the step while waiting
} // namespace

void EmbeddedBackend::setLockWait(int milliseconds) { g_lockWaitMs = std::max(0, milliseconds); }
int EmbeddedBackend::lockWait() { return g_lockWaitMs; }
void EmbeddedBackend::setWhileWaiting(std::function<void()> step) { whileWaiting() = std::move(step); }
std::function<void()> EmbeddedBackend::whileWaitingStep() { return whileWaiting(); }

int EmbeddedBackend::onBusy(void* self, int tries)
{
    auto* b = static_cast<EmbeddedBackend*>(self);
    if (tries == 0) {
        b->waitStarted_.start();
        b->lastStep_.start();
    }
    const qint64 limit = b->opening_ ? b->openTimeoutMs_ : g_lockWaitMs;
    const qint64 left = limit - b->waitStarted_.elapsed();
    if (left <= 0)
        return 0;
    // Short steps first: most locks are held for a millisecond or two.
    QThread::msleep(unsigned(std::min<qint64>(left, tries < 20 ? 2 : kWaitStepMs)));
    // The step never runs inside itself, and never while the file is being opened.
    if (!b->opening_ && !b->inStep_ && whileWaiting() && b->lastStep_.elapsed() >= kPaintEveryMs) {
        b->inStep_ = true;
        try {
            whileWaiting()();
        } catch (...) {
        }
        b->inStep_ = false;
        b->lastStep_.start();
    }
    return 1;
}

namespace {
bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
} // namespace

DbError::Kind EmbeddedBackend::kindOf(int rc) const
{
    // A statement that waited the whole busy time-out for another connection's
    // lock, or a write that found no room on the disk.
    if (isBusy(rc))
        return DbError::Kind::LockTimeout;
    return isDiskFull(rc) ? DbError::Kind::DiskFull : DbError::Kind::Other;
}

void EmbeddedBackend::throwError(int rc, const QString& context) const
{
    QString msg = describe(rc, db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc)));
    if (!context.isEmpty())
        msg = context + msg;
    throw DbError(rc, msg, kindOf(rc));
}

namespace {
// A file whose first bytes are not SQLite's header is not a database; read
// without opening it as one, so that nothing is written to it. The bytes are
// read through SQLite's own file layer: closing a file that this process also
// holds open as a database through plain I/O would drop every lock the
// process holds on it (POSIX locks belong to the process), and another
// station could then take the file for its own, e.g. delete the write-ahead
// log under a connection still reading it.
bool hasDatabaseHeader(const QString& file)
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return true;
    std::vector<char> handle(size_t(vfs->szOsFile));
    auto* f = reinterpret_cast<sqlite3_file*>(handle.data());
    const QByteArray path = file.toUtf8();
    int outFlags = 0;
    if (vfs->xOpen(vfs, path.constData(), f, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READONLY, &outFlags) != SQLITE_OK)
        return true; // let the engine report why it cannot be read
    static const char header[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char read[16] = {};
    const bool ok = f->pMethods && f->pMethods->xRead(f, read, sizeof read, 0) == SQLITE_OK
                    && std::memcmp(read, header, sizeof header) == 0;
    if (f->pMethods)
        f->pMethods->xClose(f);
    return ok;
}

// A lock that another program held past the time-out: an error of its own,
// never taken for a file that cannot be opened.
DbError lockTimeout(const QString& file, int timeoutSeconds)
{
    return DbError(
        SQLITE_BUSY,
        QStringLiteral(
            "The database file %1 stayed locked by another program past the time-out of %2 s (database is locked).")
            .arg(file)
            .arg(timeoutSeconds));
}

// What the application installed to check and update the files it opens.
EmbeddedBackend::OpenHook& openHook()
{
    static EmbeddedBackend::OpenHook hook;
    return hook;
}
} // namespace

void EmbeddedBackend::setOpenHook(OpenHook hook) { openHook() = std::move(hook); }

void EmbeddedBackend::open(const QString& connectionString, int timeoutSeconds)
{
    close();
    const auto parts = parseConnectionString(connectionString);
    const QString dbName = parts.value(QStringLiteral("DATABASE"));
    const QString file = resolveDatabaseFile(dbName);
    const QString prefix = QStringLiteral("Cannot open database \"%1\": ").arg(dbName);
    QFileInfo fi(file);
    if (dbName.trimmed().isEmpty() || !fi.exists() || !fi.isFile())
        throw DbError(ErrCannotOpen, prefix + QStringLiteral("the file %1 does not exist.").arg(file));

    // Checked before anything is written: an empty file or another program's
    // database is left exactly as it is and handled like a missing file.
    const QString notOurs = prefix + QStringLiteral("the file %1 is not a database of this system.").arg(file);
    if (!hasDatabaseHeader(file))
        throw DbError(ErrCannotOpen, notOurs);

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DbError(ErrCannotOpen, prefix + why);
    }
    db_ = db;
    file_ = file;
    const int timeout = std::max(1, timeoutSeconds);
    sqlite3_extended_result_codes(db_, 1);
    // While the file is opened, a lock is waited for up to the connection
    // time-out; afterwards each statement waits the lock wait at most.
    openTimeoutMs_ = timeout * 1000;
    opening_ = true;
    sqlite3_busy_handler(db_, &EmbeddedBackend::onBusy, this);
    try {
        // Reading the schema proves the file is a database. A lock held past
        // the time-out is reported as such, not as a bad file.
        try {
            queryText("SELECT count(*) FROM sqlite_master");
        } catch (const DbError& e) {
            if (isBusy(e.number()))
                throw lockTimeout(file, timeout);
            // A file that cannot be written, or a full disk, is no matter of
            // the settings: the reason is told as it is.
            if (!unwritablePlace(file).isEmpty() || isDiskFull(e.number()))
                throw;
            throw DbError(ErrCannotOpen, prefix + e.description());
        }
        tsql::registerFunctions(db_);
        if (openHook().recognises && !openHook().recognises(*this))
            throw DbError(ErrCannotOpen, notOurs);
        // Several programs open the file at once: switching it to WAL needs a
        // moment alone with it, so wait for that like for any other lock.
        if (queryText("PRAGMA journal_mode").compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
            QDeadlineTimer deadline(timeout * 1000);
            for (;;) {
                try {
                    executeNative(QStringLiteral("PRAGMA journal_mode=WAL"));
                    break;
                } catch (const DbError& e) {
                    if (!isBusy(e.number()))
                        throw;
                    if (deadline.hasExpired())
                        throw lockTimeout(file, timeout);
                    QThread::msleep(20);
                }
            }
        }
        executeNative(QStringLiteral("PRAGMA synchronous=NORMAL"));
        executeNative(QStringLiteral("PRAGMA foreign_keys=OFF"));
        // A page cache that holds the indexes the windows count and page
        // through. A count of every order reads each page of the smallest
        // index over the orders: about 12 MB at a million orders, 120 MB at
        // ten million; a status's orders and a patient's orders are read off
        // indexes of that size too. SQLite's default of 2 MB, or anything
        // below the index, reads them again each time. The cache fills only
        // as pages are read.
        executeNative(QStringLiteral("PRAGMA cache_size=-524288"));
        // Pages are read straight from the file's mapping rather than copied
        // in through a read call each: a scan over a hospital's orders (a
        // count, a week of order lines) reads thousands of pages, and each
        // read call costs more than the copy it makes. The whole file is
        // mapped as far as the SQLite library allows (builds cap the mapping,
        // commonly at 2 GB; pages past it go through the page cache above).
        executeNative(QStringLiteral("PRAGMA mmap_size=17179869184"));
        if (openHook().bringUpToDate)
            openHook().bringUpToDate(*this);
        tsql::ColumnKinds columns = tsql::columnKinds(db_);
        translator_ = std::make_unique<tsql::Translator>(std::move(columns.datetime), std::move(columns.decimal),
                                                         std::move(columns.text));
        opening_ = false;
    } catch (...) {
        close();
        throw;
    }
}

void EmbeddedBackend::underWriteLock(const std::function<void()>& work)
{
    try {
        executeNative(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (const DbError& e) {
        if (isBusy(e.number()))
            throw lockTimeout(file_, (opening_ ? openTimeoutMs_ : g_lockWaitMs) / 1000);
        throw;
    }
    try {
        work();
        executeNative(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

QString EmbeddedBackend::queryValue(const QString& sqliteText) { return queryText(sqliteText.toUtf8().constData()); }

void EmbeddedBackend::clearCache()
{
    for (sqlite3_stmt* s : std::as_const(cache_))
        sqlite3_finalize(s);
    cache_.clear();
}

void EmbeddedBackend::close()
{
    clearCache();
    translator_.reset();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void EmbeddedBackend::executeNative(const QString& sql)
{
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString why = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw DbError(rc, describe(rc, why), kindOf(rc));
    }
}

QString EmbeddedBackend::queryText(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK)
        throwError(rc);
    QString out;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throwError(rc);
    return out;
}

sqlite3_stmt* EmbeddedBackend::prepare(const QString& text)
{
    if (auto it = cache_.constFind(text); it != cache_.constEnd())
        return it.value();
    if (cache_.size() >= kMaxCachedStatements)
        clearCache();
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK)
        throwError(rc);
    if (!stmt)
        throw DbError(ErrStatement, QStringLiteral("The statement is empty."));
    for (; tail && *tail; ++tail) {
        if (!isspace(static_cast<unsigned char>(*tail))) {
            sqlite3_finalize(stmt);
            throw DbError(ErrDialect, QStringLiteral("Only one statement can run at a time."));
        }
    }
    cache_.insert(text, stmt);
    return stmt;
}

ResultData EmbeddedBackend::execute(const QString& sql, const QVariantList& params)
{
    if (!db_)
        throw DbError(ErrNotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    return executeUntranslated(translator_->translate(sql), params);
}

ResultData EmbeddedBackend::executeUntranslated(const QString& text, const QVariantList& params)
{
    if (!db_)
        throw DbError(ErrNotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    sqlite3_stmt* stmt = prepare(text);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    bindParameters(stmt, params);
    ResultData out = readRows(stmt);
    sqlite3_reset(stmt);
    return out;
}

void EmbeddedBackend::bindParameters(sqlite3_stmt* stmt, const QVariantList& params) const
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size())
        throw DbError(
            ErrStatement,
            QStringLiteral("The statement expects %1 parameter(s), %2 given.").arg(expected).arg(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        const auto bindText = [stmt, i](const QString& text) {
            const QByteArray t = text.toUtf8();
            return sqlite3_bind_text(stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        };
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
                break;
            case QMetaType::QDate:
                rc = bindText(tsql::isoDateTime(QDateTime(v.toDate(), QTime(0, 0))));
                break;
            case QMetaType::QDateTime:
                rc = bindText(tsql::isoDateTime(v.toDateTime()));
                break;
            default:
                rc = bindText(v.toString());
            }
        }
        if (rc != SQLITE_OK)
            throwError(rc);
    }
}

ResultData EmbeddedBackend::readRows(sqlite3_stmt* stmt) const
{
    ResultData out;
    const int ncol = sqlite3_column_count(stmt);
    out.rows.setWidth(size_t(ncol));
    std::vector<bool> dateTimes(static_cast<size_t>(ncol));
    for (int c = 0; c < ncol; ++c) {
        out.columns << tsql::resultColumnName(stmt, c);
        // Date-time columns, and expressions (no declared type), turn stored date-time texts into date-times.
        const char* decl = sqlite3_column_decltype(stmt, c);
        dateTimes[size_t(c)] = !decl || qstrnicmp(decl, "DATETIME", 8) == 0;
    }
    out.rows.setDateTimeColumns(dateTimes);
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            sqlite3_reset(stmt);
            throwError(rc);
        }
        // The cells are kept as read; their values are made when they are read.
        out.rows.appendReadRow();
        for (int c = 0; c < ncol; ++c) {
            // One call for the cell, then its type and value read from it
            // (the value is used on this thread only, before the next step).
            sqlite3_value* v = sqlite3_column_value(stmt, c);
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                out.rows.setInteger(size_t(c), sqlite3_value_int64(v));
                break;
            case SQLITE_FLOAT:
                out.rows.setReal(size_t(c), sqlite3_value_double(v));
                break;
            case SQLITE_TEXT: {
                const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
                out.rows.setText(size_t(c), t, sqlite3_value_bytes(v));
                break;
            }
            case SQLITE_BLOB: {
                const void* blob = sqlite3_value_blob(v);
                out.rows.setBlob(size_t(c), blob, sqlite3_value_bytes(v));
                break;
            }
            default:
                break; // NULL
            }
        }
    }
    return out;
}

std::optional<DataStamp> EmbeddedBackend::dataStamp()
{
    if (!db_)
        return std::nullopt;
    // data_version moves when another connection commits; this connection's
    // own writes are counted by total_changes.
    sqlite3_stmt* stmt = prepare(QStringLiteral("PRAGMA data_version"));
    sqlite3_reset(stmt);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) {
        sqlite3_reset(stmt);
        throwError(rc);
    }
    const DataStamp stamp{sqlite3_column_int64(stmt, 0), sqlite3_total_changes64(db_)};
    sqlite3_reset(stmt);
    return stamp;
}

void EmbeddedBackend::begin()
{
    if (!db_)
        throw DbError(ErrNotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    executeNative(QStringLiteral("BEGIN IMMEDIATE"));
}

void EmbeddedBackend::commit()
{
    try {
        executeNative(QStringLiteral("COMMIT"));
    } catch (...) {
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void EmbeddedBackend::rollback()
{
    if (db_ && !sqlite3_get_autocommit(db_))
        executeNative(QStringLiteral("ROLLBACK"));
}

} // namespace ward::db
