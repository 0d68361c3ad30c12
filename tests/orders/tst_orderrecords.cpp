// Order numbering and the writes of one order, on the embedded database.
#include "platform/db/DbError.h"
#include "orders/OrderRecords.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QtTest>

using namespace ward;
using namespace ward::orders;

namespace {
// Tests the order-record functions against a database that each test builds through its own
// test::TestEnv. Rows are seeded with test::execSqlite and checked with test::querySqlite or
// test::queryRows, which read the database file beside the connection under test. The tests cover
// serial numbering, writing a header with its lines, keeping typed text exactly, the identity
// read-back, rollback when a line fails, deletion, and several writer processes saving at the same
// time.
void addOrder(const QString& db, const QString& no, int status = 0)
{
    test::execSqlite(db, QStringLiteral("INSERT INTO Orders (OrderNo, OrderDate, PatientID, Status) VALUES ('%1', "
                                        "'2015-01-05 00:00:00.000', 1, %2)")
                             .arg(no)
                             .arg(status));
}
// Builds a header with fixed date, patient, doctor, type, status and login, so that only the
// prefix and remarks change between tests; remarks default to empty.
OrderHeader header(const QString& prefix, const QString& remarks = {})
{
    OrderHeader h;
    h.prefix = prefix;
    h.orderDate = QDate(2026, 12, 14);
    h.patientId = 101;
    h.doctorId = 2;
    h.panelCompanyId = 1; // room left unselected: NULL
    h.remarks = remarks;
    h.orderType = OrderTypeEmergency;
    h.status = OrderSentToLab;
    h.loginId = 7;
    return h;
}
} // namespace

// Each slot is independent and sets up its own environment, so slots can run in any order.
class tst_OrderRecords : public QObject {
    Q_OBJECT
private slots:
    void nextSerial_data();
    void nextSerial();
    void nonNumericSerialFailsTheStatement();
    void saveWritesOneWholeOrder();
    void typedTextIsStoredExactly_data();
    void typedTextIsStoredExactly();
    void identityReadBackIsOneRow();
    void failingLineLeavesNoHalfOrder();
    void deleteRemovesLinesThenOrderAndFreesTheSerial();
    void concurrentStationsNeverShareANumber();
};

// The next serial is the largest numeric suffix among stored numbers with the prefix, plus one.
// For example, LT-9, LT-10 and LT-2 give 11, where a text maximum would pick LT-9 and give 10. A
// lower-case lt-5 still counts, so that row gives 6.
void tst_OrderRecords::nextSerial_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("first order of a prefix") << QStringList{} << "LT-" << qint64(1);
    QTest::newRow("serials compare as numbers") << QStringList{"LT-9", "LT-10", "LT-2"} << "LT-" << qint64(11);
    QTest::newRow("other prefixes do not count") << QStringList{"XR-40", "LT-3"} << "LT-" << qint64(4);
    QTest::newRow("prefix in other case counts") << QStringList{"lt-5", "LT-3"} << "LT-" << qint64(6);
    QTest::newRow("every status counts") << QStringList{"HS-7"} << "HS-" << qint64(8);
}

void tst_OrderRecords::nextSerial()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, prefix);
    QFETCH(qint64, expected);
    test::TestEnv env;
    // Statuses cycle 0, 1, 2, 3, so stored rows do not all share one status.
    int st = 0;
    for (const QString& no : stored)
        addOrder(env.dbPath(), no, st++ % 4);
    auto c = env.open();
    // The same answer is expected outside a transaction and inside one when the third argument is
    // true. The rollback leaves the database unchanged.
    QCOMPARE(NextOrderNo(*c, prefix), expected);
    c->beginTrans();
    QCOMPARE(NextOrderNo(*c, prefix, true), expected);
    c->rollbackTrans();
}

void tst_OrderRecords::nonNumericSerialFailsTheStatement()
{
    test::TestEnv env;
    addOrder(env.dbPath(), "LT-abc");
    auto c = env.open();
    try {
        // A suffix that is not a number must make the statement throw a DbError carrying the
        // conversion message; QFAIL runs only if the call returns normally.
        NextOrderNo(*c, LabTestOrderPrefix);
        QFAIL("expected a conversion error");
    } catch (const db::DbError& e) {
        QVERIFY2(e.description().contains(
                     QStringLiteral("Conversion failed when converting the varchar value 'abc' to data type int")),
                 qPrintable(e.description()));
    }
}

void tst_OrderRecords::saveWritesOneWholeOrder()
{
    test::TestEnv env;
    addOrder(env.dbPath(), "LT-9");
    auto c = env.open();
    // The seeded LT-9 makes this order LT-10. The lines include an empty item id, a fractional
    // quantity and a negative one, all of which must be stored as given.
    const SavedOrder s =
        SaveOrder(*c, header(LabTestOrderPrefix, "after meal"),
                  {{QVariant(1), 1500, "CBC "}, {QVariant(2), 2200.5, "LFT FASTING"}, {QVariant(), -3, "MISC"}});
    QCOMPARE(s.serial, qint64(10));
    QCOMPARE(s.orderNo, QStringLiteral("LT-10"));
    QCOMPARE(DisplaySerial(s.orderNo), QStringLiteral("10"));
    // SaveOrder must close its own transaction before it returns.
    QVERIFY(!c->inTransaction());
    // queryRows joins columns with '|' and prints NULL for an empty column, so the unset room
    // shows as NULL.
    QCOMPARE(test::queryRows(
                 env.dbPath(),
                 QStringLiteral("SELECT OrderNo, OrderDate, PatientID, DoctorID, RoomID, PanelCompanyID, Remarks, "
                                "OrderType, Status, LoginID FROM Orders WHERE OrderID = %1")
                     .arg(s.orderId)),
             QStringLiteral("LT-10|2026-12-14 00:00:00.000|101|2|NULL|1|after meal|1|1|7"));
    // The trailing space in "CBC " must survive, and each line gets OrderStatus 0.
    QCOMPARE(
        test::queryRows(env.dbPath(),
                        QStringLiteral("SELECT ItemID, Qty, Notes, OrderStatus FROM OrdersDetail WHERE OrderID = %1 "
                                       "ORDER BY OrderDetailID")
                            .arg(s.orderId)),
        QStringLiteral("1|1500|CBC |0\n2|2200.5|LFT FASTING|0\nNULL|-3|MISC|0"));
    // The database stamps the insert time.
    const QDateTime entry = QDateTime::fromString(
        test::querySqlite(env.dbPath(),
                          QStringLiteral("SELECT EntryDateTime FROM Orders WHERE OrderID = %1").arg(s.orderId)),
        QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // A 60-second tolerance absorbs the time between the insert and this check.
    QVERIFY(qAbs(entry.secsTo(QDateTime::currentDateTime())) < 60);
}

// Quotes, SQL fragments, non-ASCII text, date-like text and placeholder characters must all come
// back unchanged. This shows they are bound as values rather than read as SQL.
void tst_OrderRecords::typedTextIsStoredExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << "patient's 'own' request";
    QTest::newRow("looks like SQL") << "x'); DROP TABLE Orders; --";
    QTest::newRow("non-ASCII letters") << "Ärztin Çelik – ñandú 日本";
    QTest::newRow("looks like a date") << "05-Jan-2015";
    QTest::newRow("placeholder and plus") << "? + ?";
}

void tst_OrderRecords::typedTextIsStoredExactly()
{
    QFETCH(QString, text);
    test::TestEnv env;
    auto c = env.open();
    const SavedOrder s =
        SaveOrder(*c, header(XRayOrderPrefix, text), {{QVariant(10), 1200, "CHEST X-RAY " + text.toUpper()}});
    auto rs = c->execute(QStringLiteral("SELECT Remarks FROM Orders WHERE OrderID = ") + QString::number(s.orderId));
    QCOMPARE(rs.value("Remarks").toString(), text);
    rs = c->execute(QStringLiteral("SELECT Notes FROM OrdersDetail WHERE OrderID = ") + QString::number(s.orderId));
    QCOMPARE(rs.value("Notes").toString(), QStringLiteral("CHEST X-RAY ") + text.toUpper());
    // A count of exactly one shows that the SQL-like remark neither dropped the table nor added
    // rows.
    QCOMPARE(test::querySqlite(env.dbPath(), "SELECT COUNT(*) FROM Orders"), QStringLiteral("1"));
}

// After 30 seeded rows, the insert made inside the transaction should get key 31, and
// kIdentityStatement must return that key as a single MxID row.
void tst_OrderRecords::identityReadBackIsOneRow()
{
    test::TestEnv env;
    for (int i = 1; i <= 30; ++i)
        addOrder(env.dbPath(), QStringLiteral("HS-%1").arg(i));
    auto c = env.open();
    c->beginTrans();
    c->execute(QStringLiteral("INSERT INTO Orders (OrderNo, Status) VALUES ('HS-31', 0)"));
    auto rs = c->execute(kIdentityStatement);
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.value("MxID").toLongLong(), qint64(31));
    c->commitTrans();
}

void tst_OrderRecords::failingLineLeavesNoHalfOrder()
{
    test::TestEnv env;
    // The trigger aborts only a line whose Notes is 'BOOM', so the header and the first line are
    // written before the failure.
    test::execSqlite(env.dbPath(), "CREATE TRIGGER fail_line BEFORE INSERT ON OrdersDetail WHEN NEW.Notes = 'BOOM' "
                                   "BEGIN SELECT RAISE(ABORT, 'line refused'); END;");
    auto c = env.open();
    // The error must reach the caller as a DbError while the whole order is rolled back.
    QVERIFY_THROWS_EXCEPTION(
        db::DbError, SaveOrder(*c, header(LabTestOrderPrefix), {{QVariant(1), 1, "CBC "}, {QVariant(2), 2, "BOOM"}}));
    QVERIFY(!c->inTransaction());
    QCOMPARE(test::querySqlite(env.dbPath(), "SELECT COUNT(*) FROM Orders"), QStringLiteral("0"));
    QCOMPARE(test::querySqlite(env.dbPath(), "SELECT COUNT(*) FROM OrdersDetail"), QStringLiteral("0"));
    // The connection is usable afterwards and the serial is still free.
    QCOMPARE(SaveOrder(*c, header(LabTestOrderPrefix), {{QVariant(1), 1, "CBC "}}).orderNo, QStringLiteral("LT-1"));
}

// Saves HS-1 and HS-2, then deletes HS-2 together with its two lines.
void tst_OrderRecords::deleteRemovesLinesThenOrderAndFreesTheSerial()
{
    test::TestEnv env;
    auto c = env.open();
    SaveOrder(*c, header(ServiceOrderPrefix), {{QVariant(31), 250, "NEBULIZATION "}});
    const SavedOrder last = SaveOrder(*c, header(ServiceOrderPrefix),
                                      {{QVariant(31), 250, "NEBULIZATION "}, {QVariant(32), 50, "INJECTION FEE "}});
    QCOMPARE(last.orderNo, QStringLiteral("HS-2"));
    DeleteOrder(*c, last.orderId);
    QCOMPARE(
        test::querySqlite(env.dbPath(),
                          QStringLiteral("SELECT COUNT(*) FROM OrdersDetail WHERE OrderID = %1").arg(last.orderId)),
        QStringLiteral("0"));
    QCOMPARE(test::querySqlite(env.dbPath(), "SELECT COUNT(*) FROM Orders"), QStringLiteral("1"));
    // Numbering reads the largest stored suffix, so HS-2 is given out again once it is deleted,
    // while the new row still gets a higher key.
    const SavedOrder again = SaveOrder(*c, header(ServiceOrderPrefix), {{QVariant(31), 250, "NEBULIZATION "}});
    QCOMPARE(again.orderNo, QStringLiteral("HS-2"));
    QVERIFY(again.orderId > last.orderId); // keys are never reused
}

// Four separate processes each save 40 orders of 3 lines to the same file, passing the database
// path, prefix, order count, line count and station number.
void tst_OrderRecords::concurrentStationsNeverShareANumber()
{
    test::TestEnv env;
    const QString writer = qEnvironmentVariable("WARD_TEST_BIN") + QStringLiteral("/order_writer");
    // The writer path comes from WARD_TEST_BIN, and the message shows that path if the file is
    // missing.
    QVERIFY2(QFileInfo::exists(writer), qPrintable(writer));
    const int stations = 4, perStation = 40, lines = 3;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int s = 1; s <= stations; ++s) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(writer, {env.dbPath(), LabTestOrderPrefix, QString::number(perStation), QString::number(lines),
                          QString::number(s)});
        procs.push_back(std::move(p));
    }
    for (auto& p : procs) {
        // Each writer gets up to 120 seconds and must exit normally with code 0.
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    // With 4 stations of 40 orders, 160 rows must exist, and all of them must carry distinct
    // numbers.
    const int total = stations * perStation;
    QCOMPARE(test::querySqlite(env.dbPath(), "SELECT COUNT(*) FROM Orders"), QString::number(total));
    QCOMPARE(test::querySqlite(env.dbPath(), "SELECT COUNT(DISTINCT OrderNo) FROM Orders"), QString::number(total));
    // substr from position 4 drops the three-character "LT-" prefix. A result of "1-160" together
    // with 160 distinct numbers means there is no gap and no duplicate.
    QCOMPARE(test::querySqlite(env.dbPath(), "SELECT MIN(CAST(substr(OrderNo, 4) AS INTEGER)) || '-' || "
                                             "MAX(CAST(substr(OrderNo, 4) AS INTEGER)) FROM Orders"),
             QStringLiteral("1-%1").arg(total));
    // Every order whole: exactly its own lines.
    QCOMPARE(
        test::querySqlite(env.dbPath(),
                          QStringLiteral("SELECT COUNT(*) FROM Orders o WHERE (SELECT COUNT(*) FROM OrdersDetail d "
                                         "WHERE d.OrderID = o.OrderID) <> %1")
                              .arg(lines)),
        QStringLiteral("0"));
    // 160 orders of 3 lines give 480 detail rows, so no stray lines exist outside whole orders.
    QCOMPARE(test::querySqlite(env.dbPath(), "SELECT COUNT(*) FROM OrdersDetail"), QString::number(total * lines));
    // The file must still pass SQLite's own integrity check after the concurrent writes.
    QCOMPARE(test::querySqlite(env.dbPath(), "PRAGMA integrity_check"), QStringLiteral("ok"));
}

QTEST_MAIN(tst_OrderRecords)
#include "tst_orderrecords.moc"
