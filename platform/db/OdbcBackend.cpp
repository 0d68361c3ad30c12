/*
 * Ties each instance to its own named Qt SQL connection on the QODBC driver and looks that
 * connection up by name in every call, so no handle is kept between calls. open() closes any
 * earlier session, then reuses or registers the name, sets the time-outs and opens. execute()
 * prepares, binds positionally and copies a select's rows into ResultData. Every failure becomes a
 * DbError, with lock time-outs and full files or logs given their own kinds.
 */
#include "platform/db/OdbcBackend.h"
#include "platform/db/DbError.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ward::db {

namespace {
// Numbers the instances so that each one gets a distinct connection name, even when they are made
// on different threads.
QAtomicInt g_counter;

// Takes the first non-empty of the database's, the driver's and the general text; a native code
// that is not a number is reported as ErrStatement.
DbError toDbError(const QSqlError& e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    bool ok = false;
    int number = e.nativeErrorCode().toInt(&ok);
    // SQL Server's lock time-out (SET LOCK_TIMEOUT) ends the statement, not the transaction's work already done.
    DbError::Kind kind = DbError::Kind::Other;
    if (ok && number == ErrServerLockTimeout)
        kind = DbError::Kind::LockTimeout;
    else if (ok && (number == ErrServerFileFull || number == ErrServerLogFull))
        kind = DbError::Kind::DiskFull;
    return DbError(ok ? number : ErrStatement, text, kind);
}
} // namespace

OdbcBackend::OdbcBackend()
    : connName_(QStringLiteral("ward_odbc_%1").arg(g_counter.fetchAndAddRelaxed(1)))
{}

OdbcBackend::~OdbcBackend()
{
    close();
    QSqlDatabase::removeDatabase(connName_);
}

// The checks run in order: a text that already holds the phrase is returned as it is, so the
// phrase is never added twice, and a time-out wins over an unknown host. Example: "Unknown host
// machine name" comes back as "Unknown host machine name (SQL Server does not exist or access
// denied)".
QString OdbcBackend::describeOpenFailure(const QString& driverText)
{
    // FreeTDS says "Unable to connect to data source" whatever went wrong, so
    // the case is told by the records that come with it: a time-out (the server
    // took the connection and never answered) is an error of its own; a refused
    // connection or an unknown host means the server named does not exist.
    static const char* timedOut[] = {"Timeout expired", "timed out"};
    static const char* unreachable[] = {"Adaptive Server is unavailable or does not exist", "Unknown host machine name",
                                        "Server is not found or not accessible"};
    static const QString phrase = QStringLiteral("SQL Server does not exist or access denied");
    if (driverText.contains(phrase, Qt::CaseInsensitive))
        return driverText;
    for (const char* t : timedOut)
        if (driverText.contains(QLatin1String(t), Qt::CaseInsensitive))
            return driverText;
    for (const char* u : unreachable)
        if (driverText.contains(QLatin1String(u), Qt::CaseInsensitive))
            return driverText + QStringLiteral(" (") + phrase + QStringLiteral(")");
    return driverText;
}

void OdbcBackend::open(const QString& connectionString, int timeoutSeconds)
{
    // A second open() on the same instance first ends the session it already has.
    close();
    {
        QSqlDatabase db = QSqlDatabase::contains(connName_)
                              ? QSqlDatabase::database(connName_, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connName_);
        if (!db.isValid())
            throw DbError(ErrCannotOpen, QStringLiteral("The ODBC database driver is not available."));
        db.setDatabaseName(connectionString);
        // Both attributes get the same count; 30 seconds gives
        // "SQL_ATTR_LOGIN_TIMEOUT=30;SQL_ATTR_CONNECTION_TIMEOUT=30".
        db.setConnectOptions(
            QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(timeoutSeconds));
        if (!db.open()) {
            DbError e = toDbError(db.lastError());
            QString desc = describeOpenFailure(e.description());
            // Keeps the driver's number but takes the text from describeOpenFailure.
            throw DbError(e.number(), desc);
        }
    }
}

bool OdbcBackend::isOpen() const
{
    return QSqlDatabase::contains(connName_) && QSqlDatabase::database(connName_, false).isOpen();
}

void OdbcBackend::close()
{
    if (QSqlDatabase::contains(connName_))
        QSqlDatabase::database(connName_, false).close();
}

ResultData OdbcBackend::execute(const QString& sql, const QVariantList& params)
{
    QSqlDatabase db = QSqlDatabase::database(connName_, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw toDbError(q.lastError());
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw toDbError(q.lastError());
    ResultData out;
    if (q.isSelect()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            out.columns << rec.fieldName(i);
        // The width is set before any row is appended; a NULL value is skipped, and its cell stays
        // as appendRow left it.
        out.rows.setWidth(size_t(rec.count()));
        while (q.next()) {
            const std::span<QVariant> row = out.rows.appendRow();
            for (int i = 0; i < rec.count(); ++i)
                if (!q.isNull(i))
                    row[size_t(i)] = q.value(i);
        }
        // A fetch that fails ends the loop the same way as the last row does, so the error is
        // checked only afterwards.
        if (q.lastError().isValid())
            throw toDbError(q.lastError());
    }
    return out;
}

void OdbcBackend::begin()
{
    QSqlDatabase db = QSqlDatabase::database(connName_, false);
    if (!db.transaction())
        throw toDbError(db.lastError());
}

void OdbcBackend::commit()
{
    QSqlDatabase db = QSqlDatabase::database(connName_, false);
    // When the commit fails, a rollback is tried and the commit's error is the one thrown.
    if (!db.commit()) {
        DbError e = toDbError(db.lastError());
        db.rollback();
        throw e;
    }
}

void OdbcBackend::rollback()
{
    QSqlDatabase db = QSqlDatabase::database(connName_, false);
    if (!db.rollback())
        throw toDbError(db.lastError());
}

} // namespace ward::db
