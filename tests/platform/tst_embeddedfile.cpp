// An embedded database file made by an earlier version of the programs: its
// text indexes are in SQLite's own order, where the programs now compare text
// as SQL Server does. Opening it re-indexes it once, so that rows are found and
// deleted without damaging the file. And a result of many rows, read whole.
#include "platform/db/Connection.h"
#include "platform/db/EmbeddedBackend.h"
#include "tests/support/TestSupport.h"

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

} // namespace

class tst_EmbeddedFile : public QObject {
    Q_OBJECT
private slots:
    void newFileCarriesTheMark()
    {
        test::TestEnv env(false);
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA user_version"),
                 QString::number(db::EmbeddedBackend::kSchemaVersion));
    }

    void olderFileIsReindexedOnce()
    {
        test::TestEnv env(false);
        // The order numbers' index written in SQLite's own order: 'LT-5' sorts
        // before 'LT-5' followed by a control character there, after it in the
        // programs' order.
        execPlain(env.dbPath(), "DROP INDEX ix_Orders_Serial; PRAGMA user_version = 0; "
                                "INSERT INTO Orders (OrderNo, Status) VALUES ('LT-5', 0), ('LT-5' || char(1), 0), "
                                "('LT-5 ', 0), ('LT-6', 0)");
        db::ConnectionPtr c = env.open();
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA user_version"),
                 QString::number(db::EmbeddedBackend::kSchemaVersion));
        // 'LT-5 ' is 'LT-5' as SQL Server compares: both go, the rest stays.
        c->execute(QStringLiteral("DELETE FROM Orders WHERE OrderNo = 'LT-5'"));
        QCOMPARE(test::queryRows(env.dbPath(), "SELECT hex(OrderNo) FROM Orders ORDER BY OrderID"),
                 QStringLiteral("4C542D3501\n4C542D36"));
        QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // Rows are kept in blocks: every cell of a result many blocks long reads
    // back in its row and column, and a copy keeps them after the original
    // is gone.
    void manyRowsReadBackWhole()
    {
        test::TestEnv env(false);
        db::ConnectionPtr c = env.open();
        const int n = 5003;
        db::ResultData copy;
        test::execSqlite(env.dbPath(),
                         QStringLiteral("WITH n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5003) "
                                        "INSERT INTO Orders (OrderID, OrderNo, Status) SELECT i, 'LT-' || i, i % 7 "
                                        "FROM n"));
        {
            const db::Recordset rs = c->execute(
                QStringLiteral("SELECT OrderID, OrderNo, NULLIF(Status, 0) AS S FROM Orders ORDER BY OrderID"));
            QCOMPARE(rs.recordCount(), n);
            copy = rs.data();
        }
        QCOMPARE(copy.rows.size(), size_t(n));
        int r = 0;
        for (const db::RowTable::Row row : copy.rows) {
            ++r;
            QCOMPARE(row.size(), size_t(3));
            QCOMPARE(row[0].toInt(), r);
            QCOMPARE(row[1].toString(), QStringLiteral("LT-%1").arg(r));
            if (r % 7 == 0)
                QVERIFY(row[2].isNull());
            else
                QCOMPARE(row[2].toInt(), r % 7);
        }
        QCOMPARE(r, n);
        copy.rows.truncate(2049);
        QCOMPARE(copy.rows.size(), size_t(2049));
        QCOMPARE(copy.rows[2048][1].toString(), QStringLiteral("LT-2049"));
    }
};

QTEST_MAIN(tst_EmbeddedFile)
#include "tst_embeddedfile.moc"
