// An embedded database file made by an earlier version of the programs: its
// text indexes are in SQLite's own order, where the programs now compare text
// as SQL Server does. Opening it re-indexes it once, so that rows are found and
// deleted without damaging the file. And the file stays a plain SQLite file
// that other SQLite tools can write.
#include "data/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/EmbeddedBackend.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QtTest>
#include <sqlite3.h>

using namespace ward;

namespace {

// Runs statements on the file the way an earlier version did: SQLite's own
// NOCASE, none of the programs' functions.
void execPlain(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    const QString message = QString::fromUtf8(err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
}

// Runs statements on the file with the sqlite3 shell, as an administrator
// correcting rows would: SQLite's own NOCASE, none of the programs' functions.
void execShell(const QString& file, const QString& sql)
{
    QProcess shell;
    shell.start(QStringLiteral("/usr/bin/sqlite3"), {QStringLiteral("-bail"), file, sql});
    QVERIFY2(shell.waitForFinished(30000), "the sqlite3 shell did not finish");
    const QString errors = QString::fromUtf8(shell.readAllStandardError());
    QVERIFY2(shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0 && errors.isEmpty(),
             qPrintable(errors));
}

} // namespace

class tst_EmbeddedFile : public QObject {
    Q_OBJECT
private slots:
    void newFileCarriesTheMark()
    {
        test::TestEnv env(false);
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA user_version"), QString::number(schema::schemaVersion()));
    }

    void olderFileIsReindexedOnce()
    {
        test::TestEnv env(false);
        // The order numbers' index written in SQLite's own order: 'LT-5 ' sorts
        // after 'LT-5' followed by a control character there, before it in the
        // programs' order (where it is 'LT-5').
        execPlain(env.dbPath(), "DROP INDEX ix_Orders_Serial; PRAGMA user_version = 0; "
                                "INSERT INTO Orders (OrderNo, Status) VALUES ('LT-5', 0), ('LT-5' || char(1), 0), "
                                "('LT-5 ', 0), ('LT-6', 0)");
        db::ConnectionPtr c = env.open();
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA user_version"), QString::number(schema::schemaVersion()));
        // 'LT-5 ' is 'LT-5' as SQL Server compares: both go, the rest stays.
        c->execute(QStringLiteral("DELETE FROM Orders WHERE OrderNo = 'LT-5'"));
        QCOMPARE(test::queryRows(env.dbPath(), "SELECT hex(OrderNo) FROM Orders ORDER BY OrderID"),
                 QStringLiteral("4C542D3501\n4C542D36"));
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    void olderFileGetsTheListsDateIndex()
    {
        const char* index = "SELECT sql FROM sqlite_schema WHERE name = 'ix_Orders_EntryDateTime'";
        const char* plan = "EXPLAIN QUERY PLAN SELECT OrderID, OrderNo, PatientID, DoctorID, RoomID FROM Orders "
                           "WHERE EntryDateTime >= '2025-03-01 00:00:00.000' AND EntryDateTime < "
                           "'2025-03-08 00:00:00.000' AND OrderNo LIKE 'LT-%'";
        QString made;
        {
            test::TestEnv fresh(false);
            made = test::querySqlite(fresh.dbPath(), index);
        }
        test::TestEnv env(false);
        // The date index as files carried it before: the entry time alone.
        execPlain(env.dbPath(), "DROP INDEX ix_Orders_EntryDateTime; "
                                "CREATE INDEX ix_Orders_EntryDateTime ON Orders (EntryDateTime); "
                                "PRAGMA user_version = 2");
        QVERIFY(
            !test::queryRows(env.dbPath(), plan).contains(QStringLiteral("COVERING INDEX ix_Orders_EntryDateTime")));
        db::ConnectionPtr c = env.open();
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA user_version"), QString::number(schema::schemaVersion()));
        // The same index a file made today carries, and the lists read their orders off it alone.
        QCOMPARE(test::querySqlite(env.dbPath(), index), made);
        QVERIFY(test::queryRows(env.dbPath(), plan).contains(QStringLiteral("COVERING INDEX ix_Orders_EntryDateTime")));
        c->execute(QStringLiteral("INSERT INTO Orders (OrderNo, Status, EntryDateTime) VALUES "
                                  "('LT-1', 0, '02-Mar-2025 10:00'), ('HS-1', 0, '03-Mar-2025 10:00')"));
        QCOMPARE(c->execute(QStringLiteral("SELECT OrderNo FROM Orders WHERE EntryDateTime BETWEEN ? AND ? "
                                           "AND OrderNo LIKE 'LT-%'"),
                            {QDateTime(QDate(2025, 3, 1), QTime(0, 0)), QDateTime(QDate(2025, 3, 8), QTime(0, 0))})
                     .value(0)
                     .toString(),
                 QStringLiteral("LT-1"));
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // A connection's page cache holds the order indexes the windows count and
    // page through at ten million orders (the smallest, the keys, is about
    // 120 MB there), and the file is mapped as far as SQLite allows.
    void connectionKeepsTheOrderIndexesInMemory()
    {
        test::TestEnv env(false);
        db::EmbeddedBackend file;
        file.open(test::embeddedConnectionString(env.dbPath()), 5);
        const qint64 cacheKiB = -file.queryValue(QStringLiteral("PRAGMA cache_size")).toLongLong();
        QVERIFY2(cacheKiB >= 256 * 1024, qPrintable(QString::number(cacheKiB)));
        // SQLite caps the mapping at its build's limit (2 GB here and commonly):
        // the setting asks for the whole file, so what is given is that limit.
        QVERIFY(file.queryValue(QStringLiteral("PRAGMA mmap_size")).toLongLong() >= 2000LL * 1024 * 1024);
        file.close();
    }

    // The work list's open lines of one patient: a file of an earlier version
    // carries the patients' index on the patient alone, so the orders are read
    // row by row and sorted; brought up to date, the index gives them in entry
    // order with their numbers, and the lines come without a sort of the
    // whole (lines of one entry time only are put in the order they were entered).
    void olderFileGetsThePatientOrdersIndex()
    {
        const char* index = "SELECT sql FROM sqlite_schema WHERE name = 'ix_Orders_PatientID'";
        const char* plan = "EXPLAIN QUERY PLAN SELECT OrderID, OrderDetailID, OrderNo, EntryDateTime, Notes FROM "
                           "vw_Order WHERE PatientID = 102 AND OrderStatus = 0 AND OrderNo NOT LIKE '%MO-%' "
                           "ORDER BY EntryDateTime DESC, OrderDetailID LIMIT 100";
        QString made;
        {
            test::TestEnv fresh(false);
            made = test::querySqlite(fresh.dbPath(), index);
        }
        test::TestEnv env(false);
        execPlain(env.dbPath(), "DROP INDEX ix_Orders_PatientID; "
                                "CREATE INDEX ix_Orders_PatientID ON Orders (PatientID); "
                                "PRAGMA user_version = 4");
        QVERIFY(test::queryRows(env.dbPath(), plan).contains(QStringLiteral("USE TEMP B-TREE FOR ORDER BY")));
        db::ConnectionPtr c = env.open();
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA user_version"), QString::number(schema::schemaVersion()));
        QCOMPARE(test::querySqlite(env.dbPath(), index), made);
        const QString after = test::queryRows(env.dbPath(), plan);
        QVERIFY2(after.contains(QStringLiteral("ix_Orders_PatientID"))
                     && !after.contains(QStringLiteral("TEMP B-TREE FOR ORDER BY")),
                 qPrintable(after));
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // A file made when the programs folded A-Z only holds accented capitals
    // and small letters in SQLite's order, where 'LT-É5' and 'lt-é5' are two
    // texts; opening it re-indexes it once, so that both are found and deleted.
    void olderFileFoldsEveryLetter()
    {
        test::TestEnv env(false);
        execPlain(env.dbPath(), "PRAGMA user_version = 3; "
                                "INSERT INTO Orders (OrderNo, Status) VALUES ('lt-\xc3\xa9"
                                "5', 0), "
                                "('LT-\xc3\x89"
                                "5', 0), ('LT-\xc3\xaa"
                                "5', 0), ('LT-\xc3\x8a"
                                "5', 0), "
                                "('LT-e5', 0), ('lt-\xc3\xa9"
                                "5 ', 0)");
        db::ConnectionPtr c = env.open();
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA user_version"), QString::number(schema::schemaVersion()));
        QCOMPARE(
            c->execute(QStringLiteral("SELECT COUNT(*) FROM Orders WHERE OrderNo = ?"), {QStringLiteral("LT-\u00e95")})
                .value(0)
                .toInt(),
            3);
        c->execute(QStringLiteral("DELETE FROM Orders WHERE OrderNo = ?"), {QStringLiteral("LT-\u00c95")});
        c->execute(QStringLiteral("DELETE FROM Orders WHERE OrderNo = ?"), {QStringLiteral("lt-\u00ea5")});
        QCOMPARE(test::queryRows(env.dbPath(), "SELECT OrderID FROM Orders ORDER BY OrderID"), QStringLiteral("5"));
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // The file stays a plain SQLite file: the sqlite3 shell writes the orders,
    // their lines and the patients, and what it writes leaves every index as
    // the programs read it; the programs find the rows and number on from them.
    void plainToolWritesTheTables()
    {
        test::TestEnv env(true);
        db::ConnectionPtr c = env.open();
        c->execute(QStringLiteral("INSERT INTO Orders (OrderNo, Status, PatientID) VALUES ('LT-7', 0, 101)"));
        execShell(env.dbPath(), QStringLiteral("INSERT INTO Orders (OrderNo, Status, PatientID) VALUES "
                                               "('LT-900', 0, 101), ('LT-2', 0, 101), ('XR-5', 0, 101); "
                                               "UPDATE Orders SET OrderNo = 'xr-77' WHERE OrderNo = 'XR-5'; "
                                               "INSERT INTO OrdersDetail (OrderID, ItemID, Qty) "
                                               "SELECT OrderID, 1, 1 FROM Orders WHERE OrderNo = 'LT-900'; "
                                               "INSERT INTO gen_PatientsInfo (PatientID, PatientName) VALUES "
                                               "(9001, 'Zo\u00eb Tester'), (9002, 'ZO\u00cb TESTER'); "
                                               "DELETE FROM Orders WHERE OrderNo = 'LT-2'"));
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA integrity_check"), QStringLiteral("ok"));
        const auto one = [&c](const QString& sql) { return c->execute(sql).value(0).toString(); };
        QCOMPARE(one(QStringLiteral("SELECT OrderNo FROM Orders WHERE OrderNo = 'lt-900'")), QStringLiteral("LT-900"));
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM Orders WHERE OrderNo = 'XR-77' AND Status = 0")),
                 QStringLiteral("1"));
        QCOMPARE(one(QStringLiteral("SELECT MAX(Right(OrderNo, Len(OrderNo)-3) + 1) AS MxVNo FROM Orders "
                                    "WHERE OrderNo Like 'LT-%'")),
                 QStringLiteral("901"));
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM Orders WHERE OrderNo = 'LT-2'")), QStringLiteral("0"));
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM gen_PatientsInfo WHERE PatientName = 'zo\u00eb tester'")),
                 QStringLiteral("2"));
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // A file made before some of today's indexes existed gets each of them,
    // in the text a file made today carries.
    void olderFileGetsEveryIndex()
    {
        const char* indexes =
            "SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL ORDER BY name";
        QString made;
        {
            test::TestEnv fresh(false);
            made = test::queryRows(fresh.dbPath(), indexes);
        }
        QVERIFY(made.contains(QStringLiteral("ix_Orders_Serial")));
        test::TestEnv env(false);
        execPlain(env.dbPath(), "DROP INDEX ix_Orders_Serial; DROP INDEX ix_Orders_OrderID; "
                                "DROP INDEX ix_PatientAdmitInfo_Admitted; DROP INDEX ix_Orders_EntryDateTime; "
                                "CREATE INDEX ix_Orders_EntryDateTime ON Orders (EntryDateTime); "
                                "PRAGMA user_version = 1");
        QVERIFY(test::queryRows(env.dbPath(), indexes) != made);
        db::ConnectionPtr c = env.open();
        QCOMPARE(test::queryRows(env.dbPath(), indexes), made);
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA integrity_check"), QStringLiteral("ok"));
    }
};

QTEST_MAIN(tst_EmbeddedFile)
#include "tst_embeddedfile.moc"
