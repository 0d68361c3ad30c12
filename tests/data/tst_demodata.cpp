// The demo database generator: the file it writes opens, is sound, has the
// promised shape and the schema's indexes, is the same for the same seed,
// replaces what was there, and a path that cannot be written gives a clear
// error.

#include "demodata/DemoData.h"
#include "data/Schema.h"
#include "platform/db/tsql/Translator.h"

#include <sqlite3.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using namespace ward::demodata;

namespace {

// Fixed day given to every createDatabase call here, so files built by different tests can be
// compared; several shape rows depend on it: entries lie before '2025-03-15 08:00:00.000' and the
// current session is 2024-2025 from 2024-07-01.
const QDate kAnchorDay(2025, 3, 15);

// Read-only sqlite3 connection for looking at a generated file.
class Reader {
public:
    // Opening read-only means a missing file fails instead of being created. On failure the
    // message is kept, the handle sqlite3_open_v2 may still have allocated is closed, and m_db is
    // left null so isOpen() reports false.
    explicit Reader(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
        // The schema's indexes use the embedded backend's functions.
        ward::db::tsql::registerFunctions(m_db);
    }
    // sqlite3_close accepts a null handle, so a Reader whose open failed is destroyed without a
    // check.
    ~Reader() { sqlite3_close(m_db); }
    bool isOpen() const { return m_db != nullptr; }
    QString error() const { return m_error; }

    // Every row, columns joined by '|', rows by '\n'; NULL shows as <null>.
    QString rows(const QString& sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db));
        QStringList out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cols;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* text = sqlite3_column_text(st, c);
                cols << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QStringLiteral("<null>"));
            }
            out << cols.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
        return out.join(QLatin1Char('\n'));
    }

    // Each list entry is one whole row, so this is meant for single-column queries; SkipEmptyParts
    // turns an empty result into an empty list rather than one empty entry.
    QStringList column(const QString& sql) { return rows(sql).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    // The whole content, table by table, for comparing two files.
    QString dump()
    {
        QString out;
        for (const QString& table : column(QStringLiteral(
                 "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")))
            out += table + QLatin1Char('\n') + rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table))
                   + QLatin1Char('\n');
        return out;
    }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

// The index expressions call the backend's functions, so registerFunctions must run before the
// schema text is executed. Indexes whose sql is NULL are the ones SQLite creates itself for keys
// and UNIQUE constraints; they are left out on both sides of the comparison.
QSet<QString> schemaIndexes(const QString& dir)
{
    // A database made from schema.sql alone names the indexes a built file must carry.
    const QString path = dir + QStringLiteral("/schema-only.db");
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    ward::db::tsql::registerFunctions(db);
    sqlite3_exec(db, ward::schema::schemaText().toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    Reader r(path);
    const QStringList names =
        r.column(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL"));
    return QSet<QString>(names.begin(), names.end());
}

} // namespace

// Every test reads the one demo file built in initTestCase. The other tests build their own files
// in the same temporary directory.
class TestDemoData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fileIsSoundWithEveryIndex();
    void demoShape_data();
    void demoShape();
    void demoLogins_data();
    void demoLogins();
    void hotStatementsUseTheirIndexes_data();
    void hotStatementsUseTheirIndexes();
    void sameSeedSameData();
    void scaledHospital();
    void replacesExistingFile();
    void unwritablePathThrows_data();
    void unwritablePathThrows();

private:
    // Holds every file the tests write; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // The seed-1 demo file; sameSeedSameData and replacesExistingFile compare other builds against
    // its dump.
    QString m_demo;
};

// The seed and anchor day passed here must match those in sameSeedSameData and
// replacesExistingFile, or their dump comparisons fail.
void TestDemoData::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_demo = m_dir.filePath(QStringLiteral("demo.db"));
    createDatabase(m_demo, demoScale(), 1, kAnchorDay);
    QVERIFY(QFile::exists(m_demo));
}

void TestDemoData::fileIsSoundWithEveryIndex()
{
    Reader r(m_demo);
    QVERIFY2(r.isOpen(), qPrintable(r.error()));
    QCOMPARE(r.rows(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // The build's bulk-load settings do not stay behind: a plain rollback journal.
    QCOMPARE(r.rows(QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
    // The build must leave no ".building" file beside the finished database.
    QVERIFY(!QFile::exists(m_demo + QStringLiteral(".building")));

    const QSet<QString> expected = schemaIndexes(m_dir.path());
    // Guards the set comparison below: were the schema to yield no indexes at all, two empty sets
    // would compare equal.
    QVERIFY(expected.contains(QStringLiteral("ix_Orders_OrderNo")));
    const QStringList built =
        r.column(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL"));
    QCOMPARE(QSet<QString>(built.begin(), built.end()), expected);
    QCOMPARE(r.rows(QStringLiteral("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_schema "
                                   "WHERE type = 'view' ORDER BY name)")),
             QStringLiteral("vw_Order,vw_ProductsInfo"));
}

// Each row pairs a query with its result as Reader::rows formats it. Comparisons come back from
// SQLite as 0 or 1, so "1" means the condition holds. Counts come from demoScale(), so a change of
// scale moves the expectations with it.
void TestDemoData::demoShape_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    const Scale s = demoScale();
    auto row = [](const char* name, const QString& sql, const QString& expected) {
        QTest::newRow(name) << sql << expected;
    };
    const auto n = [](int v) { return QString::number(v); };

    row("patients", "SELECT COUNT(*) FROM gen_PatientsInfo", n(s.patients));
    row("admitted patients", "SELECT COUNT(DISTINCT PatientID) FROM data_PatientAdmitInfo WHERE DischargeDate IS NULL",
        n(s.admitted));
    row("discharged admissions", "SELECT COUNT(*) FROM data_PatientAdmitInfo WHERE DischargeDate IS NOT NULL",
        n(s.discharged));
    // At least one patient has exactly two admissions without a discharge date.
    row("some patients hold two current admissions",
        "SELECT COUNT(*) > 0 FROM (SELECT PatientID FROM data_PatientAdmitInfo WHERE DischargeDate IS NULL "
        "GROUP BY PatientID HAVING COUNT(*) = 2)",
        "1");
    row("several patients discharged only",
        "SELECT COUNT(DISTINCT PatientID) >= 3 FROM data_PatientAdmitInfo a WHERE DischargeDate IS NOT NULL AND "
        "NOT EXISTS (SELECT 1 FROM data_PatientAdmitInfo b WHERE b.PatientID = a.PatientID AND b.DischargeDate IS "
        "NULL)",
        "1");
    row("discharge after admission", "SELECT COUNT(*) FROM data_PatientAdmitInfo WHERE DischargeDate <= AdmitDate",
        "0");
    // The self-join counts pairs where a larger AdmitID has an earlier AdmitDate; 0 means
    // admission ids rise with admission time.
    row("admission ids follow admission time",
        "SELECT COUNT(*) FROM data_PatientAdmitInfo a JOIN data_PatientAdmitInfo b ON b.AdmitID > a.AdmitID "
        "AND b.AdmitDate < a.AdmitDate",
        "0");
    // One row of three sums over parties joined to their sector. For example "1|1|1" means more
    // than two active doctors, at least one discontinued doctor, and at least one party in a
    // sector not shown in receipts.
    row("active doctors, a departed one, and parties that are no doctors",
        "SELECT SUM(s.ShowInReceipt = 1 AND p.Discontinue = 0) > 2, SUM(s.ShowInReceipt = 1 AND p.Discontinue = 1) "
        "> 0, SUM(s.ShowInReceipt = 0) > 0 FROM gen_PartiesInfo p JOIN gen_SectorInfo s ON s.SectorID = p.SectorID",
        "1|1|1");
    row("rooms and panel companies in use and closed",
        "SELECT (SELECT COUNT(*) > 0 FROM gen_RoomInfo WHERE Discontinue = 0), (SELECT COUNT(*) > 0 FROM "
        "gen_RoomInfo WHERE Discontinue = 1), (SELECT COUNT(*) = 1 FROM PanelCompany WHERE Discontinue = 1), "
        "(SELECT COUNT(*) > 1 FROM PanelCompany WHERE Discontinue = 0), (SELECT COUNT(*) > 0 FROM Packages)",
        "1|1|1|1|1");
    // Expected "4|1|1|1" reads: category 4 has an offered product, one with no SalePrice and a
    // discontinued one; categories 7 and 8 must show the same.
    row("products per category: offered, without a price, withdrawn",
        "SELECT CategoryID, SUM(Discontinue = 0) > 0, SUM(SalePrice IS NULL) > 0, SUM(Discontinue = 1) > 0 "
        "FROM vw_ProductsInfo GROUP BY CategoryID ORDER BY CategoryID",
        "4|1|1|1\n7|1|1|1\n8|1|1|1");
    row("lab test prices with decimals",
        "SELECT COUNT(*) > 0 FROM gen_ProductsInfo WHERE CategoryID = 7 AND SalePrice <> CAST(SalePrice AS INTEGER)",
        "1");
    row("products, charges, items",
        "SELECT (SELECT COUNT(*) FROM gen_ProductsInfo), "
        "(SELECT COUNT(*) FROM gen_ChargesInfo), (SELECT COUNT(*) FROM Items)",
        n(s.products) + "|" + n(s.charges) + "|" + n(s.items));
    // The ChargesID thresholds split the charges table: the HS- line check below takes only
    // ChargesID > 30 as services.
    row("charges at or below 30, above 25 and above 30",
        "SELECT SUM(ChargesID <= 30) > 0, SUM(ChargesID > 25 AND ChargesID <= 30) > 0, "
        "SUM(ChargesID > 30 AND Discontinue = 0) > 0 FROM gen_ChargesInfo",
        "1|1|1");
    row("a service without default rate, a withdrawn one",
        "SELECT SUM(DefaultRate IS NULL) > 0, SUM(Discontinue = 1) > 0 FROM gen_ChargesInfo WHERE ChargesID > 30",
        "1|1");
    row("one current session and an old one",
        "SELECT COUNT(*), SUM(CurrentSession = 1), MAX(SessionFrom) = (SELECT SessionFrom FROM SessionInfo "
        "WHERE CurrentSession = 1) FROM SessionInfo",
        "2|1|1");
    row("current session holds the anchor day",
        "SELECT SessionTitle, SessionFrom FROM SessionInfo WHERE CurrentSession = 1",
        "2024-2025|2024-07-01 00:00:00.000");
    row("one company row, one configuration row",
        "SELECT (SELECT COUNT(*) FROM CompanyInfo), (SELECT COUNT(*) FROM gen_AppConfig)", "1|1");
    row("orders", "SELECT COUNT(*) FROM Orders", n(s.orders));
    // Between 2 and 4 lines per order on average. At 100 orders, for example, OrdersDetail must
    // hold 200 to 400 rows.
    row("every order has lines, about three on average",
        QStringLiteral("SELECT (SELECT COUNT(*) FROM Orders WHERE OrderID NOT IN (SELECT OrderID FROM OrdersDetail)), ")
            + QStringLiteral("(SELECT COUNT(*) BETWEEN %1 AND %2 FROM OrdersDetail)")
                  .arg(2 * s.orders)
                  .arg(4 * s.orders),
        "0|1");
    // For each three-character prefix the number of orders equals the largest number after it. For
    // example, 40 "LT-" orders must top out at LT-40.
    row("serials run 1..n per prefix",
        "SELECT substr(OrderNo, 1, 3), COUNT(*) = MAX(CAST(substr(OrderNo, 4) AS INTEGER)) "
        "FROM Orders GROUP BY 1 ORDER BY 1",
        "HS-|1\nLT-|1\nMO-|1\nXR-|1");
    // Counts orders whose status is outside the set allowed for their prefix: LT- 0, 1 or 2; XR-
    // and HS- 0 or 3; MO- 0 or 1.
    row("statuses by prefix",
        "SELECT COUNT(*) FROM Orders WHERE NOT ((OrderNo LIKE 'LT-%' AND Status IN (0, 1, 2)) OR "
        "(OrderNo LIKE 'XR-%' AND Status IN (0, 3)) OR (OrderNo LIKE 'HS-%' AND Status IN (0, 3)) OR "
        "(OrderNo LIKE 'MO-%' AND Status IN (0, 1)))",
        "0");
    row("some orders still wait",
        "SELECT SUM(OrderNo LIKE 'LT-%' AND Status = 1) + SUM(OrderNo NOT LIKE 'LT-%' AND Status = 0) > 0 FROM Orders",
        "1");
    // Three checks: consecutive ids whose entry time goes backwards, the latest entry against the
    // anchor morning, and OrderDate being EntryDateTime's date at midnight. The string comparisons
    // hold because the last row fixes the text form.
    row("orders ids follow entry time, entries lie before the anchor morning",
        "SELECT (SELECT COUNT(*) FROM Orders a JOIN Orders b ON b.OrderID = a.OrderID + 1 "
        "AND b.EntryDateTime < a.EntryDateTime), MAX(EntryDateTime) < '2025-03-15 08:00:00.000', "
        "SUM(OrderDate <> substr(EntryDateTime, 1, 10) || ' 00:00:00.000') FROM Orders",
        "0|1|0");
    // IS rather than = for room and panel, so an order without a room or panel matches an
    // admission without one.
    row("orders carry the doctor, room and panel of one of the patient's admissions",
        "SELECT COUNT(*) FROM Orders o WHERE NOT EXISTS (SELECT 1 FROM data_PatientAdmitInfo a WHERE "
        "a.PatientID = o.PatientID AND a.PartyID = o.DoctorID AND a.RoomID IS o.RoomID "
        "AND a.PanelCompanyID IS o.PanelCompanyID AND a.AdmitDate <= o.EntryDateTime)",
        "0");
    // LT- lines point at category 7 products, XR- at category 4, HS- at services above ChargesID
    // 30, and MO- lines carry no item.
    row("line items match the order kind",
        "SELECT COUNT(*) FROM OrdersDetail d JOIN Orders o ON o.OrderID = d.OrderID WHERE NOT ("
        "(o.OrderNo LIKE 'LT-%' AND d.ItemID IN (SELECT ProductID FROM gen_ProductsInfo WHERE CategoryID = 7)) OR "
        "(o.OrderNo LIKE 'XR-%' AND d.ItemID IN (SELECT ProductID FROM gen_ProductsInfo WHERE CategoryID = 4)) OR "
        "(o.OrderNo LIKE 'HS-%' AND d.ItemID IN (SELECT ChargesID FROM gen_ChargesInfo WHERE ChargesID > 30)) OR "
        "(o.OrderNo LIKE 'MO-%' AND d.ItemID IS NULL))",
        "0");
    // First sum counts notes holding any lower-case letter. The second counts non-MO lines whose
    // notes do not begin with the item's title in capitals followed by a space; the title comes
    // from products for LT- and XR-, and from charges for HS-.
    row("test and service lines: title, blank, note, in capitals",
        "SELECT SUM(Notes GLOB '*[a-z]*'), SUM(o.OrderNo NOT LIKE 'MO-%' AND substr(d.Notes, 1, "
        "length(coalesce(p.ProductTitle, c.ChargesTitle)) + 1) <> upper(coalesce(p.ProductTitle, c.ChargesTitle)) "
        "|| ' ') FROM OrdersDetail d JOIN Orders o ON o.OrderID = d.OrderID "
        "LEFT JOIN gen_ProductsInfo p ON p.ProductID = d.ItemID AND o.OrderNo NOT LIKE 'HS-%' "
        "LEFT JOIN gen_ChargesInfo c ON c.ChargesID = d.ItemID AND o.OrderNo LIKE 'HS-%'",
        "0|0");
    // LT- lines must hold the product's price as the absolute Qty, with a missing price counted as
    // 0. MO- lines must have a nonzero Qty and OrderStatus 0.
    row("test lines carry the rate, medicine lines a quantity",
        "SELECT SUM(o.OrderNo LIKE 'LT-%' AND abs(d.Qty) <> coalesce(p.SalePrice, 0)), "
        "SUM(o.OrderNo LIKE 'MO-%' AND (d.Qty = 0 OR d.OrderStatus <> 0)) FROM OrdersDetail d "
        "JOIN Orders o ON o.OrderID = d.OrderID LEFT JOIN gen_ProductsInfo p ON p.ProductID = d.ItemID",
        "0|0");
    // 23 characters is "YYYY-MM-DD HH:MM:SS.mmm".
    row("stored date-times have the canonical form",
        "SELECT COUNT(*) FROM Orders WHERE length(EntryDateTime) <> 23 OR length(OrderDate) <> 23", "0");
}

void TestDemoData::demoShape()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    Reader r(m_demo);
    QCOMPARE(r.rows(sql), expected);
}

// Expected rows use Reader::rows' form "Password|Discontinue"; the "former" login must be
// discontinued.
void TestDemoData::demoLogins_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("row"); // password and Discontinue
    QTest::newRow("admin") << "admin"
                           << "Admin1|0";
    QTest::newRow("nurse") << "nurse"
                           << "Nurse1|0";
    QTest::newRow("counter") << "counter"
                             << "Counter1|0";
    QTest::newRow("lab") << "lab"
                         << "Lab1|0";
    QTest::newRow("pharmacy") << "pharmacy"
                              << "Pharmacy1|0";
    QTest::newRow("former, discontinued") << "former"
                                          << "Former1|1";
}

void TestDemoData::demoLogins()
{
    QFETCH(QString, login);
    QFETCH(QString, row);
    Reader r(m_demo);
    // An unknown login gives an empty string, which fails against any expected row.
    QCOMPARE(r.rows(QStringLiteral("SELECT Password, Discontinue FROM Employees WHERE LoginName = '%1'").arg(login)),
             row);
}

void TestDemoData::hotStatementsUseTheirIndexes_data()
{
    // Without statistics SQLite plans the same way at any size, so the demo
    // file shows the plans a hospital-sized file gets.
    QTest::addColumn<QString>("sql");
    // A plan may hold several expected steps, one per line; each must appear among the plan's
    // detail lines.
    QTest::addColumn<QString>("plan");
    // Both "<expr>=?" terms show the expression index matched on the upper-cased prefix and on the
    // GLOB test together.
    QTest::newRow("next serial: largest number of the prefix")
        << "SELECT MAX(CAST(substr(OrderNo, 4) AS INTEGER)) FROM Orders WHERE upper(substr(OrderNo, 1, 3)) = 'LT-' "
           "AND (substr(OrderNo, 4) GLOB '*[^0-9]*') = 0"
        << "SEARCH Orders USING INDEX ix_Orders_Serial (<expr>=? AND <expr>=?)";
    QTest::newRow("next serial: numbers that do not convert")
        << "SELECT 1 FROM Orders WHERE upper(substr(OrderNo, 1, 3)) = 'LT-' AND (substr(OrderNo, 4) GLOB "
           "'*[^0-9]*') = 1"
        << "SEARCH Orders USING INDEX ix_Orders_Serial (<expr>=? AND <expr>=?)";
    QTest::newRow("look-up by number") << "SELECT OrderID FROM Orders WHERE OrderNo = 'LT-12'"
                                       << "SEARCH Orders USING COVERING INDEX ix_Orders_OrderNo (OrderNo=?)";
    QTest::newRow("navigation count")
        << "Select Count(*) as RecCount From ( SELECT * FROM Orders WHERE OrderNo Like 'XR-%' AND Status = 0 ) T"
        << "SEARCH Orders USING COVERING INDEX ix_Orders_Status_OrderNo (Status=? AND OrderNo>? AND OrderNo<?)";
    QTest::newRow("navigation position over every order")
        << "Select Count(*) as RecCount From ( SELECT * FROM Orders ) T Where OrderID<=500"
        << "SEARCH Orders USING COVERING INDEX ix_Orders_OrderID (OrderID<?)";
    QTest::newRow("navigation position from the end")
        << "Select (Select Count(*) From ( SELECT * FROM Orders ) T) - Count(*) as RecCount From ( SELECT * FROM "
           "Orders ) T Where OrderID>500"
        << "SEARCH Orders USING COVERING INDEX ix_Orders_OrderID (OrderID>?)";
    QTest::newRow("navigation next")
        << "Select MIN(OrderID) From Orders WHERE OrderNo Like 'XR-%' AND Status = 0 AND OrderID>5"
        << "SEARCH Orders USING COVERING INDEX ix_Orders_Status_OrderNo (Status=? AND OrderNo>? AND OrderNo<?)";
    QTest::newRow("lab pending list")
        << "SELECT OrderID FROM Orders WHERE (Orders.Status = 1) AND Orders.OrderNo Like 'LT-%' ORDER BY OrderNo"
        << "SEARCH Orders USING COVERING INDEX ix_Orders_Status_OrderNo (Status=? AND OrderNo>? AND OrderNo<?)";
    QTest::newRow("lines of an order") << "SELECT * FROM OrdersDetail WHERE OrderID = 3"
                                       << "SEARCH OrdersDetail USING INDEX ix_OrdersDetail_OrderID (OrderID=?)";
    // The view's plan must reach Orders through the patient index and OrdersDetail through the
    // order index, with OrderStatus in the same search.
    QTest::newRow("work list")
        << "SELECT OrderID, OrderDetailID, OrderNo, PatientID, PatientName, PartyTitle, RoomTitle, PanelCompanyName, "
           "EntryDateTime, Notes, Qty FROM vw_Order WHERE PatientID = 5 AND OrderStatus=0 AND OrderNo NOT LIKE '%MO-%' "
           "ORDER BY EntryDateTime DESC LIMIT 100"
        << "SEARCH Orders USING INDEX ix_Orders_PatientID (PatientID=?)\n"
           "SEARCH OrdersDetail USING INDEX ix_OrdersDetail_OrderID (OrderID=? AND OrderStatus=?)";
    QTest::newRow("current admission")
        << "SELECT AdmitID, AdmitVNo, AdmitDate, PatientID, PartyID AS DoctorID, RoomID, PanelCompanyID "
           "FROM data_PatientAdmitInfo WHERE PatientID = 5 AND (data_PatientAdmitInfo.DischargeDate IS NULL) "
           "ORDER BY AdmitID DESC"
        << "SEARCH data_PatientAdmitInfo USING INDEX ix_PatientAdmitInfo_PatientID (PatientID=? AND DischargeDate=?)";
    // The admitted list must be read in index order rather than scanned and then sorted.
    QTest::newRow("admitted patients")
        << "SELECT AdmitID FROM data_PatientAdmitInfo WHERE (DischargeDate Is Null) ORDER BY AdmitDate"
        << "SCAN data_PatientAdmitInfo USING INDEX ix_PatientAdmitInfo_Admitted";
    QTest::newRow("date range")
        << "SELECT OrderID FROM Orders WHERE EntryDateTime BETWEEN '2025-03-01 00:00:00.000' AND "
           "'2025-03-02 23:59:59.000'"
        << "SEARCH Orders USING COVERING INDEX ix_Orders_EntryDateTime (EntryDateTime>? AND EntryDateTime<?)";
}

// EXPLAIN QUERY PLAN rows come as id|parent|notused|detail. section(..., 3) keeps the fourth field
// onward, so a '|' inside the detail survives. Each expected step must equal one whole detail
// line; their order is not checked and extra lines are allowed.
void TestDemoData::hotStatementsUseTheirIndexes()
{
    QFETCH(QString, sql);
    QFETCH(QString, plan);
    Reader r(m_demo);
    QStringList details;
    for (const QString& line : r.column(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
        details << line.section(QLatin1Char('|'), 3);
    const QString all = details.join(QLatin1Char('\n'));
    for (const QString& step : plan.split(QLatin1Char('\n')))
        QVERIFY2(details.contains(step), qPrintable(QStringLiteral("expected \"%1\" in:\n%2").arg(step, all)));
}

// The hospital ten times over: patients, past admissions and orders grow, the
// admitted patients, the master data and the lines per order stay.
void TestDemoData::scaledHospital()
{
    const Scale one = hospitalScale();
    const Scale ten = hospitalScale(10);
    // At factor 10: 500,000 patients and 10,000,000 orders; past admissions grow by the same
    // factor.
    QCOMPARE(ten.patients, 500000);
    QCOMPARE(ten.orders, 10000000);
    QCOMPARE(ten.discharged, 10 * one.discharged);
    QCOMPARE(QList<int>({ten.admitted, ten.items, ten.products, ten.charges, ten.linesPerOrder}),
             QList<int>({one.admitted, one.items, one.products, one.charges, one.linesPerOrder}));
    // An explicit factor of 1 must give the same growing counts as the call without one.
    const Scale same = hospitalScale(1);
    QCOMPARE(QList<int>({same.patients, same.discharged, same.orders}),
             QList<int>({one.patients, one.discharged, one.orders}));
}

void TestDemoData::sameSeedSameData()
{
    const QString again = m_dir.filePath(QStringLiteral("again.db"));
    const QString other = m_dir.filePath(QStringLiteral("other.db"));
    createDatabase(again, demoScale(), 1, kAnchorDay);
    createDatabase(other, demoScale(), 2, kAnchorDay);
    const QString first = Reader(m_demo).dump();
    // Guards the equality below: it proves the dump really contains Orders rows, so two empty
    // dumps cannot pass.
    QVERIFY(first.contains(QStringLiteral("Orders\n1|")));
    QCOMPARE(Reader(again).dump(), first);
    // A different seed must change at least some content.
    QVERIFY(Reader(other).dump() != first);
}

void TestDemoData::replacesExistingFile()
{
    const QString path = m_dir.filePath(QStringLiteral("replace.db"));
    {
        // A junk main file and a stale "-wal" beside it. The inner scope closes both before the
        // build runs over them.
        QFile junk(path);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a database at all");
        QFile wal(path + QStringLiteral("-wal"));
        QVERIFY(wal.open(QIODevice::WriteOnly));
        wal.write("stale log");
    }
    createDatabase(path, demoScale(), 2, kAnchorDay);
    // The stale write-ahead log must be gone after the build.
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    const QString seed2 = Reader(path).dump();

    // Over an existing database of another seed: the content is the new seed's.
    createDatabase(path, demoScale(), 1, kAnchorDay);
    Reader r(path);
    QCOMPARE(r.rows(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // Built over a seed-2 database, the result must equal the seed-1 demo file exactly, so nothing
    // of the earlier content survives.
    QCOMPARE(r.dump(), Reader(m_demo).dump());
    QVERIFY(r.dump() != seed2);
}

void TestDemoData::unwritablePathThrows_data()
{
    QTest::addColumn<QString>("path");
    // The parent folder does not exist.
    QTest::newRow("missing folder") << m_dir.filePath(QStringLiteral("no-such-folder/ward.db"));
    // The parent path is a plain file, created in the test body.
    QTest::newRow("folder is a file") << m_dir.filePath(QStringLiteral("plain-file/ward.db"));
}

void TestDemoData::unwritablePathThrows()
{
    QFETCH(QString, path);
    // Created for every data row; WriteOnly truncates, so a second run over it is harmless.
    QFile plain(m_dir.filePath(QStringLiteral("plain-file")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    // Stays empty if nothing is thrown, so the comparison then fails with an empty message. Only
    // std::runtime_error is caught; any other exception escapes and fails the test.
    QString message;
    try {
        createDatabase(path, demoScale(), 1, kAnchorDay);
    } catch (const std::runtime_error& e) {
        message = QString::fromUtf8(e.what());
    }
    // The message joins the path with SQLite's own open error text.
    QCOMPARE(message, QStringLiteral("Cannot create the database file '%1': unable to open database file").arg(path));
    // A failed build must leave neither the target nor its ".building" file.
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(path + QStringLiteral(".building")));
}

// Runs with a QCoreApplication only; no GUI is needed.
QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demodata.moc"
