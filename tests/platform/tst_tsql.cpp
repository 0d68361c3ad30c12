// The T-SQL translation layer of the embedded database.
//
// Every statement the programs send runs translated on an in-memory database
// (data/schema.sql + tsql_fixture.sql) and must return what a hand-written plain
// SQLite query returns: the golden encodes SQL Server's answer on the same rows
// (LEFT JOIN chains, ||, substr, CAST, stored-form dates, LIMIT). Writes compare
// the rows they leave behind. The traps assert exact values; the refusals assert
// that statements outside the subset fail with DbError(ErrDialect).
#include "platform/db/tsql/Translator.h"
#include "tests/platform/tsql_statements.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <memory>

using namespace ward::db;
using namespace tsqltest;

namespace {

// Server time while the tests run (GETDATE()).
const QDateTime kServerNow(QDate(2015, 1, 5), QTime(23, 58, 1, 250));

// A statement's result as text, so translated and golden SQL can be compared value by value,
// storage type included.
struct Outcome {
    QStringList rows; // one text per row, fields joined by " | "
    QString error;    // sqlite3_errmsg when the statement failed
};

// Renders one column with its storage class visible: integer 4 gives "4", real 4.0 gives "4.0",
// text '4' gives "'4'", and NULL gives the bare word NULL.
QString field(sqlite3_stmt* s, int c)
{
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_NULL:
        return QStringLiteral("NULL");
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(s, c));
    case SQLITE_FLOAT: {
        // Fifteen significant digits, so a quotient such as 1600/3 prints as 533.333333333333.
        QString t = QString::number(sqlite3_column_double(s, c), 'g', 15);
        // A real already printed with an exponent, such as 1e+20, contains 'e' and gets no ".0".
        if (!t.contains(u'.') && !t.contains(u'e'))
            t += QStringLiteral(".0"); // keeps 4.0 apart from 4
        return t;
    }
    // Text and blobs land here; the byte count is passed, so an embedded NUL stays in the string,
    // and quotes inside the text are not doubled (see the O'Neil trap).
    default:
        return u'\''
               + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c))
               + u'\'';
    }
}

// Compiles only the first statement in sql, binds params in order, steps through every row and
// records the first error from prepare or step; scripts of several statements go through exec
// instead.
Outcome run(sqlite3* db, const QString& sql, const QVariantList& params = {})
{
    Outcome out;
    sqlite3_stmt* s = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // On a failed prepare there is no statement to finalize, so the outcome holds just the error
    // and no rows.
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &s, nullptr) != SQLITE_OK) {
        out.error = QString::fromUtf8(sqlite3_errmsg(db));
        return out;
    }
    // Parameters bind by QVariant type: a null variant (an invalid QVariant() included) binds
    // NULL, Int and LongLong bind int64, Double binds double, and anything else binds as UTF-8
    // text; SQLite numbers parameters from 1, hence i + 1.
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        if (v.isNull()) {
            sqlite3_bind_null(s, i + 1);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(s, i + 1, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(s, i + 1, v.toDouble());
        } else {
            const QByteArray t = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since t is destroyed at the end of
            // this iteration.
            sqlite3_bind_text(s, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
    int rc;
    // Rows read before a step error stay in out.rows next to the error.
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        QStringList fields;
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            fields << field(s, c);
        out.rows << fields.join(QStringLiteral(" | "));
    }
    // Any end other than SQLITE_DONE, such as an error raised by a registered function while
    // stepping, records the message; the traps compare that text exactly.
    if (rc != SQLITE_DONE)
        out.error = QString::fromUtf8(sqlite3_errmsg(db));
    // Reached after every successful prepare, so the statement is finalized on the error path as
    // well.
    sqlite3_finalize(s);
    return out;
}

// Runs a whole script (schema, fixture, setup, savepoint commands) through sqlite3_exec; the
// message is copied into error before SQLite's buffer is freed, and the result is true only on
// SQLITE_OK.
bool exec(sqlite3* db, const QString& sql, QString* error = nullptr)
{
    char* err = nullptr;
    // The temporary UTF-8 array lives until the end of this full expression, so its pointer stays
    // valid for the whole call.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (error != nullptr)
        *error = err ? QString::fromUtf8(err) : QString();
    sqlite3_free(err);
    return rc == SQLITE_OK;
}

// Returns an empty string when the file cannot be opened, which initTestCase treats as a missing
// file.
QString readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// ---------------------------------------------------------------- goldens
const QString kGoldenOrdersJoin = QStringLiteral("FROM Orders o LEFT JOIN gen_RoomInfo r ON r.RoomID = o.RoomID "
                                                 "LEFT JOIN gen_PartiesInfo pa ON o.DoctorID = pa.PartyID "
                                                 "LEFT JOIN gen_PatientsInfo p ON o.PatientID = p.PatientID ");

// The plain SQLite form of the order-list report: itemCode is "i.ItemCode" or "''", and where is
// appended after WHERE without parentheses. substr(o.OrderNo, 4) drops the three-character prefix,
// so 'LT-12' gives '12'. CAST ... || ' - ' || name gives '101 - name', and NULL when the name is
// missing, because || yields NULL on a NULL operand.
QString goldenList(const QString& itemCode, const QString& where)
{
    return "SELECT d.OrderID, substr(o.OrderNo, 4), o.EntryDateTime, CAST(o.PatientID AS TEXT) || ' - ' || "
           "p.PatientName, "
           "pa.PartyTitle, r.RoomTitle, d.OrderDetailID, "
           + itemCode + ", d.Notes, d.Qty " + kGoldenOrdersJoin
           + "LEFT JOIN OrdersDetail d ON o.OrderID = d.OrderID LEFT JOIN Items i ON i.ItemID = d.ItemID WHERE "
           + where;
}

// %1 is the order key and %2 an optional ORDER BY. char(13, 10) puts CR LF between room and panel,
// and the column is NULL when either part is missing.
QString goldenSlip(int order, const QString& orderBy = {})
{
    return QStringLiteral("SELECT d.OrderID, substr(o.OrderNo, 4), o.OrderDate, CAST(o.PatientID AS TEXT) || ' - ' || "
                          "p.PatientName, "
                          "pa.PartyTitle, r.RoomTitle || char(13, 10) || pc.PanelCompanyName, d.OrderDetailID, "
                          "i.ItemCode, d.Notes, d.Qty "
                          "FROM Orders o LEFT JOIN PanelCompany pc ON pc.PanelCompanyID = o.PanelCompanyID "
                          "LEFT JOIN gen_RoomInfo r ON o.RoomID = r.RoomID LEFT JOIN gen_PatientsInfo p ON o.PatientID "
                          "= p.PatientID "
                          "LEFT JOIN gen_PartiesInfo pa ON o.DoctorID = pa.PartyID LEFT JOIN OrdersDetail d ON "
                          "o.OrderID = d.OrderID "
                          "LEFT JOIN Items i ON i.ItemID = d.ItemID WHERE d.OrderID = %1 %2")
        .arg(order)
        .arg(orderBy);
}

// The first ten columns shared by the admitted-patient lists; it ends in ", " so each list appends
// its own last columns.
const QString kGoldenAdmSelect = QStringLiteral(
    "SELECT a.AdmitID, a.AdmitVNo, a.AdmitDate, r.RoomTitle, p.PatientID, p.PatientName, p.Age, p.PhoneNo, p.Address, "
    "r.RoomTitle || ' - ' || p.PatientName, ");
// The joins every admitted-patient list shares, ending in a blank so WHERE can follow directly.
const QString kGoldenAdmJoin = QStringLiteral(
    "LEFT JOIN gen_PartiesInfo pa ON a.PartyID = pa.PartyID LEFT JOIN gen_RoomInfo r ON a.RoomID = r.RoomID "
    "LEFT JOIN gen_PatientsInfo p ON a.PatientID = p.PatientID ");
// Open admissions only (no discharge date), with package and panel names.
const QString kGoldenAdmissions = kGoldenAdmSelect
                                  + "pc.PanelCompanyName, pa.PartyTitle, pk.PackageName FROM data_PatientAdmitInfo a "
                                    "LEFT JOIN Packages pk ON pk.PackageID = a.PackageID LEFT JOIN PanelCompany pc ON "
                                    "a.PanelCompanyID = pc.PanelCompanyID "
                                  + kGoldenAdmJoin + "WHERE a.DischargeDate IS NULL";
// The same open admissions with the panel but without the package join.
const QString kGoldenLabAdmitted = kGoldenAdmSelect
                                   + "pc.PanelCompanyName, pa.PartyTitle FROM data_PatientAdmitInfo a "
                                     "LEFT JOIN PanelCompany pc ON a.PanelCompanyID = pc.PanelCompanyID "
                                   + kGoldenAdmJoin + "WHERE a.DischargeDate IS NULL";
// A constant text column stands where the other lists show the panel name.
const QString kGoldenAdmittedList = kGoldenAdmSelect + "'ADMITED', pa.PartyTitle FROM data_PatientAdmitInfo a "
                                    + kGoldenAdmJoin + "WHERE a.DischargeDate IS NULL";

// Open orders (status 0) of the three kinds. The kind label is read from the upper-cased first two
// characters, so lower-case numbers such as 'lt-5' are labelled too, and the list is sorted
// ignoring case.
const QString kGoldenCounterPending =
    QStringLiteral(
        "SELECT o.OrderID, o.OrderNo, o.OrderDate, o.PatientID, p.PatientName, pa.PartyTitle, r.RoomTitle, "
        "CASE WHEN o.OrderType = 0 THEN 'NORMAL' ELSE 'EMERGENCY' END, "
        "CASE upper(substr(o.OrderNo, 1, 2)) WHEN 'LT' THEN 'LAB TESTS' WHEN 'HS' THEN 'SERVICES' ELSE 'X-RAYS' END ")
    + kGoldenOrdersJoin
    + "WHERE o.Status = 0 AND (o.OrderNo LIKE 'LT-%' OR o.OrderNo LIKE 'HS-%' OR o.OrderNo LIKE 'XR-%') "
      "ORDER BY o.OrderNo COLLATE NOCASE";

// lab picks LT orders at status 1; otherwise MO orders at status 0.
QString goldenDepartmentPending(bool lab)
{
    const QString w = lab ? QStringLiteral("o.Status = 1 AND o.OrderNo LIKE 'LT-%'")
                          : QStringLiteral("o.Status = 0 AND o.OrderNo LIKE 'MO-%'");
    return "SELECT o.OrderID, substr(o.OrderNo, 4), o.OrderDate, o.PatientID, p.PatientName, pa.PartyTitle, "
           "r.RoomTitle, "
           "CASE WHEN o.OrderType = 0 THEN 'NORMAL' ELSE 'EMERGENCY' END "
           + kGoldenOrdersJoin + "WHERE " + w + " ORDER BY o.OrderNo COLLATE NOCASE";
}

// Patient 0 drops the patient filter; newest key first, capped at 500 rows.
QString goldenMedicineOrders(int patient)
{
    return "SELECT o.OrderID, substr(o.OrderNo, 4), o.OrderDate, o.PatientID, p.PatientName, pa.PartyTitle, "
           "r.RoomTitle, "
           "CASE WHEN o.Status = 0 THEN 'PENDING' ELSE 'COMPLETED' END, o.EntryDateTime "
           + kGoldenOrdersJoin + "WHERE o.OrderNo LIKE 'MO-%' "
           + (patient ? QStringLiteral("AND o.PatientID = %1 ").arg(patient) : QString())
           + "ORDER BY o.OrderID DESC LIMIT 500";
}

// The largest numeric suffix plus one among numbers starting with prefix. With no match max()
// still returns one NULL row, which is why every next-serial row expects one row. The prefix is
// pasted in unescaped, so it must hold no quote.
QString goldenNextSerial(const QString& prefix)
{
    return "SELECT max(CAST(substr(OrderNo, 4) AS INTEGER) + 1) FROM Orders WHERE OrderNo LIKE '" + prefix + "%'";
}

// Every column an order write touches, ordered by key, so the rows before and after a write
// compare position by position.
const QString kOrdersProbe = QStringLiteral("SELECT OrderID, OrderNo, OrderDate, PatientID, DoctorID, RoomID, "
                                            "PanelCompanyID, Remarks, OrderType, Status, LoginID "
                                            "FROM Orders ORDER BY OrderID");
// All line columns ordered by key, for checking writes to OrdersDetail.
const QString kLinesProbe = QStringLiteral("SELECT * FROM OrdersDetail ORDER BY OrderDetailID");

// One row of the statement table.
void statementRow(const QString& name, const QString& tsql, const QString& golden, int rows, bool ordered = false,
                  const QString& setup = {}, const QString& probe = {})
{
    // The order of the values must match the columns added in statements_data: tsql, golden, rows,
    // ordered, setup, probe.
    QTest::newRow(qPrintable(name)) << tsql << golden << rows << ordered << setup << probe;
}

} // namespace

// All test functions share one in-memory database loaded once; every case runs inside a savepoint
// that is rolled back, so each row starts from the same fixture.
class TestTsql : public QObject {
    Q_OBJECT

private:
    // Opened in initTestCase and closed in cleanupTestCase.
    sqlite3* db_ = nullptr;
    // Built once from the schema's datetime, decimal and text column sets; its translation cache
    // lasts across rows, which refusals relies on for its second attempt.
    std::unique_ptr<tsql::Translator> translator_;

    // Runs body inside a savepoint that is rolled back afterwards.
    template <typename F>
    auto isolated(const QString& setup, F body)
    {
        // Outside a transaction a SAVEPOINT opens one, so setup, body and rollback all share it.
        exec(db_, QStringLiteral("SAVEPOINT tsql_case"));
        QString error;
        // A failing setup only warns; the case still runs and then fails on its comparison, with
        // the warning explaining why.
        if (!setup.isEmpty() && !exec(db_, setup, &error))
            qWarning("setup failed: %s", qPrintable(error));
        // body's return value is kept so it outlives the rollback that follows.
        auto result = body();
        // ROLLBACK TO undoes setup and body but leaves the savepoint open; RELEASE then closes it,
        // so savepoints don't pile up from case to case. Errors here are not checked.
        exec(db_, QStringLiteral("ROLLBACK TO tsql_case; RELEASE tsql_case"));
        return result;
    }

    // The statement's rows, or a probe query's rows after it ran.
    Outcome outcome(const QString& setup, const QString& sql, const QString& probe, const QVariantList& params = {})
    {
        // Setup, statement and probe share one savepoint, so the probe sees what the write left
        // before it is undone.
        return isolated(setup, [&] {
            Outcome o = run(db_, sql, params);
            // A failed statement keeps its error and skips the probe; otherwise the probe's rows
            // replace the write's (usually empty) result.
            if (o.error.isEmpty() && !probe.isEmpty())
                o = run(db_, probe);
            return o;
        });
    }

    // A refusal returns false and leaves its number and description in sqlite, so QVERIFY2 prints
    // them. Only DbError is caught.
    bool translate(const QString& tsql, QString& sqlite)
    {
        try {
            sqlite = translator_->translate(tsql);
            return true;
        } catch (const DbError& e) {
            sqlite = QStringLiteral("refused (%1): %2").arg(e.number()).arg(e.description());
            return false;
        }
    }

private slots:
    void initTestCase()
    {
        // A ":memory:" database belongs to this connection alone and vanishes when it is closed.
        QCOMPARE(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // WARD_SOURCE_DIR is a string-literal macro joined to the relative path at compile time.
        const QString schema = readFile(QStringLiteral(WARD_SOURCE_DIR "/data/schema.sql"));
        const QString fixture = readFile(QStringLiteral(WARD_SOURCE_DIR "/tests/platform/tsql_fixture.sql"));
        // An empty read means the file was not found or could not be opened.
        QVERIFY(!schema.isEmpty());
        QVERIFY(!fixture.isEmpty());
        QString error;
        // The tsql_* functions that translated statements call (see translations_data) are
        // registered on the connection before any SQL runs.
        tsql::registerFunctions(db_);
        QVERIFY2(exec(db_, schema, &error), qPrintable(error));
        QVERIFY2(exec(db_, fixture, &error), qPrintable(error));
        // The column sets are read from the loaded schema, so the translator must be built after
        // the schema script has run.
        translator_ = std::make_unique<tsql::Translator>(tsql::datetimeColumns(db_), tsql::decimalColumns(db_),
                                                         tsql::textColumns(db_));
        // Fixes the time GETDATE() returns, so the server-date rows give the same answer on every
        // run.
        tsql::setServerNow(kServerNow);
    }

    void cleanupTestCase()
    {
        tsql::setServerNow(std::nullopt);
        translator_.reset();
        sqlite3_close(db_);
    }

    void textColumnsFromSchema()
    {
        // Names come back upper-cased; the test checks both kinds: text columns are in the set and
        // numeric ones are not.
        const QSet<QString> text = tsql::textColumns(db_);
        for (const char* c : {"ORDERNO", "REMARKS", "NOTES", "PATIENTNAME"})
            QVERIFY2(text.contains(QLatin1String(c)), c);
        for (const char* c : {"ORDERID", "QTY", "STATUS", "SALEPRICE"})
            QVERIFY2(!text.contains(QLatin1String(c)), c);
    }

    void datetimeColumnsFromSchema()
    {
        // Sorted first because the set's order is unspecified; exactly five names are expected, in
        // their schema case.
        QStringList names = tsql::datetimeColumns(db_).values();
        names.sort();
        QCOMPARE(names, QStringList({"AdmitDate", "DischargeDate", "EntryDateTime", "OrderDate", "SessionFrom"}));
    }

    // ------------------------------------------------------------ every statement the programs send
    void statements_data()
    {
        // The order of these columns is the order statementRow streams its values in.
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("probe");

        // start-up
        statementRow("start-up: application settings", kAppConfig, "SELECT * FROM gen_AppConfig", 1);
        // The golden selects the fixed server time as a stored-form literal with milliseconds, so
        // GETDATE() must translate to that same form.
        statementRow("start-up: session and server date", kSession,
                     "SELECT SessionID, SessionTitle, SessionFrom, '2015-01-05 23:58:01.250' FROM SessionInfo WHERE "
                     "CurrentSession = 1",
                     1);
        statementRow("start-up: company", kCompany, "SELECT * FROM CompanyInfo", 1);
        // Product 999 is absent from the fixture, so its price query returns no row.
        for (auto [product, rows] : {std::pair{1, 1}, {3, 1}, {11, 1}, {999, 0}})
            statementRow(QStringLiteral("sale price of product %1").arg(product), salePrice(product),
                         QStringLiteral("SELECT SalePrice FROM gen_ProductsInfo WHERE ProductID = %1").arg(product),
                         rows);
        for (int charge : {31, 34})
            statementRow(QStringLiteral("default rate of charge %1").arg(charge), defaultRate(charge),
                         QStringLiteral("SELECT DefaultRate FROM gen_ChargesInfo WHERE ChargesID = %1").arg(charge), 1);
        statementRow("login: employees", kEmployees, "SELECT * FROM Employees", 2);

        // record navigation: nursing window for lab tests (open LT orders: 10 and 11)
        const QString lt = nursingBase(QStringLiteral("LT-"));
        const QString ltWhere = QStringLiteral("OrderNo LIKE 'LT-%' AND Status = 0");
        // mn, mx and cur are the key range and the current key for relative moves; they default to
        // 0 for moves that don't read them.
        auto nav = [&](int action, double mn = 0, double mx = 0, double cur = 0) {
            return navigation(lt, {}, QStringLiteral("Orders"), QStringLiteral("OrderID"), action, mn, mx, cur);
        };
        // With no filter, the table count and the filtered count share one golden.
        statementRow("navigation: table count", nav(NavNewest).tableCount,
                     "SELECT count(*) FROM Orders WHERE " + ltWhere, 1);
        statementRow("navigation: filtered count", nav(NavNewest).filteredCount,
                     "SELECT count(*) FROM Orders WHERE " + ltWhere, 1);
        statementRow("navigation: newest record", nav(NavNewest).final,
                     "SELECT * FROM Orders WHERE " + ltWhere + " AND OrderID = (SELECT max(OrderID) FROM Orders WHERE "
                         + ltWhere + ")",
                     1);
        // With keys 10 and 11, "first" lands on 10 and "last" on 11, whatever the current key.
        statementRow("navigation: first record", nav(NavFirst, 10, 11, 11).final,
                     "SELECT * FROM Orders WHERE " + ltWhere + " AND OrderID = 10", 1);
        // "Next" from 10 is the smallest key above 10, and "previous" from 11 the largest key
        // below 11.
        statementRow("navigation: next record", nav(NavNext, 10, 11, 10).final,
                     "SELECT * FROM Orders WHERE " + ltWhere + " AND OrderID = (SELECT min(OrderID) FROM Orders WHERE "
                         + ltWhere + " AND OrderID > 10)",
                     1);
        statementRow("navigation: previous record", nav(NavPrevious, 10, 11, 11).final,
                     "SELECT * FROM Orders WHERE " + ltWhere + " AND OrderID = (SELECT max(OrderID) FROM Orders WHERE "
                         + ltWhere + " AND OrderID < 11)",
                     1);
        statementRow("navigation: last record", nav(NavLast, 10, 11, 10).final,
                     "SELECT * FROM Orders WHERE " + ltWhere + " AND OrderID = 11", 1);
        // A plain key passed as the action selects that record.
        statementRow("navigation: given key", nav(11).final,
                     "SELECT * FROM Orders WHERE " + ltWhere + " AND OrderID = 11", 1);
        statementRow("navigation: largest key", nav(NavNewest).max, "SELECT max(OrderID) FROM Orders WHERE " + ltWhere,
                     1);
        statementRow("navigation: smallest key", nav(NavNewest).min, "SELECT min(OrderID) FROM Orders WHERE " + ltWhere,
                     1);
        // The position of key 11 is the count of keys up to and including it.
        statementRow("navigation: position", nav(NavNewest).position(11),
                     "SELECT count(*) FROM Orders WHERE " + ltWhere + " AND OrderID <= 11", 1);
        const QString orders = QStringLiteral("Orders");
        const QString key = QStringLiteral("OrderID");
        // The deletion window has no condition, so newest is the largest key of all orders.
        statementRow("navigation: deletion window, newest", navigation(kDeletionBase, {}, orders, key, NavNewest).final,
                     "SELECT * FROM Orders WHERE OrderID = (SELECT max(OrderID) FROM Orders)", 1);
        statementRow("navigation: deletion window, next",
                     navigation(kDeletionBase, {}, orders, key, NavNext, 1, 13, 5).final,
                     "SELECT * FROM Orders WHERE OrderID = (SELECT min(OrderID) FROM Orders WHERE OrderID > 5)", 1);
        statementRow("navigation: medicine window, newest", navigation(kMedicineBase, {}, orders, key, NavNewest).final,
                     "SELECT * FROM Orders WHERE OrderID = (SELECT max(OrderID) FROM Orders WHERE OrderNo LIKE 'MO-%' "
                     "AND Status = 0)",
                     1);
        statementRow("navigation: laboratory window, table count",
                     navigation(kLabBase, {}, orders, key, NavNewest).tableCount,
                     "SELECT count(*) FROM Orders WHERE OrderNo LIKE 'LT-%' AND Status = 1", 1);
        // A base query with a leading blank, plus a key subquery as the filter.
        const QString filterBase = QStringLiteral(" SELECT * FROM Orders");
        const QString filter = QStringLiteral("SELECT OrderID FROM Orders WHERE PatientID = 101");
        // Under a filter, "newest" yields every row of patient 101, six in the fixture, rather
        // than one record.
        statementRow("navigation: filter, newest", navigation(filterBase, filter, orders, key, NavNewest).final,
                     "SELECT * FROM Orders WHERE PatientID = 101", 6);
        statementRow("navigation: filter, filtered count",
                     navigation(filterBase, filter, orders, key, NavNewest).filteredCount,
                     "SELECT count(*) FROM Orders WHERE PatientID = 101", 1);
        statementRow("navigation: filter, next", navigation(filterBase, filter, orders, key, NavNext, 1, 9, 1).final,
                     "SELECT * FROM Orders WHERE OrderID = (SELECT min(OrderID) FROM Orders WHERE PatientID = 101 AND "
                     "OrderID > 1)",
                     1);

        // search lists
        statementRow("search: admitted patients", kSearchPatients,
                     "SELECT r.RoomTitle, p.PatientID, p.PatientName, p.Age, p.PhoneNo, p.Address, r.RoomTitle || ' - "
                     "' || p.PatientName "
                     "FROM gen_PatientsInfo p JOIN data_PatientAdmitInfo a ON p.PatientID = a.PatientID "
                     "JOIN gen_RoomInfo r ON a.RoomID = r.RoomID WHERE a.DischargeDate IS NULL",
                     4);
        // A row per item, the last column being title and code joined for searching.
        statementRow("search: items", kSearchItems,
                     "SELECT ItemTitle, ItemCode, ItemID, ItemTitle || ' ' || ItemCode FROM Items", 4);
        // Empty categories drop the category filter, giving all six products still on sale.
        for (auto [categories, rows] : {std::pair{"4", 2}, {"7", 3}, {"8", 1}, {"", 6}}) {
            const QString c = QString::fromLatin1(categories);
            statementRow(QStringLiteral("search: tests in categories '%1'").arg(c), searchTests(c),
                         "SELECT ProductTitle, ProductID, SalePrice, ProductCode, CategoryTitle FROM vw_ProductsInfo "
                         "WHERE Discontinue = 0"
                             + (c.isEmpty() ? QString() : QStringLiteral(" AND CategoryID IN (%1)").arg(c)),
                         rows);
        }
        // Groups narrow category 7 further; all three of its rows fall in groups 1 and 2.
        statementRow("search: tests in groups", searchTests(QStringLiteral("7"), QStringLiteral("1,2")),
                     "SELECT ProductTitle, ProductID, SalePrice, ProductCode, CategoryTitle FROM vw_ProductsInfo "
                     "WHERE Discontinue = 0 AND CategoryID IN (7) AND GroupID IN (1,2)",
                     3);
        // Only charges above 30 and still in use count as services.
        statementRow("search: services", kSearchServices,
                     "SELECT ChargesTitle, ChargesID, DefaultRate, Remarks FROM gen_ChargesInfo WHERE Discontinue = 0 "
                     "AND ChargesID > 30",
                     3);

        // item lists
        for (auto [category, rows] : {std::pair{4, 2}, {7, 3}, {8, 1}})
            statementRow(QStringLiteral("item list: products of category %1").arg(category),
                         productsList(QString::number(category)),
                         QStringLiteral("SELECT ProductID, ProductTitle, SalePrice FROM vw_ProductsInfo WHERE "
                                        "Discontinue = 0 AND CategoryID = %1")
                             .arg(category),
                         rows);
        // Lowering the bound from 30 to 25 adds one charge.
        for (auto [above, rows] : {std::pair{25, 4}, {30, 3}})
            statementRow(
                QStringLiteral("item list: charges above %1").arg(above), chargesList(above),
                QStringLiteral(
                    "SELECT ChargesTitle, ChargesID FROM gen_ChargesInfo WHERE Discontinue = 0 AND ChargesID > %1")
                    .arg(above),
                rows);

        // order-list reports
        statementRow("order list: medicine orders of patient 101",
                     listReport(kListWithItemCode, patientListCondition("101", numberCondition("MO"))),
                     goldenList("i.ItemCode", "o.PatientID = 101 AND o.OrderNo LIKE 'MO-%'"), 4);
        // No order belongs to patient 0, so the report is empty.
        statementRow("order list: medicine orders of patient 0",
                     listReport(kListWithItemCode, patientListCondition("0", numberCondition("MO"))),
                     goldenList("i.ItemCode", "o.PatientID = 0 AND o.OrderNo LIKE 'MO-%'"), 0);
        // Service reports carry no item code, so their golden passes an empty text in that column.
        for (auto [patient, rows] : {std::pair{101, 2}, {103, 1}})
            statementRow(
                QStringLiteral("order list: services of patient %1").arg(patient),
                listReport(kListWithoutItemCode, patientListCondition(QString::number(patient), numberCondition("HS"))),
                goldenList("''", QStringLiteral("o.PatientID = %1 AND o.OrderNo LIKE 'HS-%'").arg(patient)), rows);
        const QString from = QStringLiteral("06-Dec-2014");
        const QString to = QStringLiteral("04-Jan-2015");
        // Inclusive from the first day's midnight to 23:59:59.000 on the last, written in the
        // stored text form with milliseconds, because dates compare as text.
        const QString range =
            QStringLiteral("o.EntryDateTime BETWEEN '2014-12-06 00:00:00.000' AND '2015-01-04 23:59:59.000'");
        // rows by kind, patient (0 = all) and item (0 = any): from the fixture
        const QHash<QString, int> filteredRows = {
            {"XR 0 0", 3},    {"XR 0 1", 0},    {"XR 0 10", 2},  {"XR 0 31", 0},  {"XR 101 0", 0},  {"XR 101 1", 0},
            {"XR 101 10", 0}, {"XR 101 31", 0}, {"XR 102 0", 2}, {"XR 102 1", 0}, {"XR 102 10", 2}, {"XR 102 31", 0},
            {"LT 0 0", 6},    {"LT 0 1", 3},    {"LT 0 10", 0},  {"LT 0 31", 0},  {"LT 101 0", 5},  {"LT 101 1", 2},
            {"LT 101 10", 0}, {"LT 101 31", 0}, {"LT 102 0", 0}, {"LT 102 1", 0}, {"LT 102 10", 0}, {"LT 102 31", 0},
            {"HS 0 0", 2},    {"HS 0 1", 0},    {"HS 0 10", 0},  {"HS 0 31", 1},  {"HS 101 0", 2},  {"HS 101 1", 0},
            {"HS 101 10", 0}, {"HS 101 31", 1}, {"HS 102 0", 0}, {"HS 102 1", 0}, {"HS 102 10", 0}, {"HS 102 31", 0}};
        // 3 kinds × 3 patients × 4 items = 36 rows, each with a key in filteredRows.
        for (const QString& kind : {QStringLiteral("XR"), QStringLiteral("LT"), QStringLiteral("HS")}) {
            for (const QString& patient : {QStringLiteral("0"), QStringLiteral("101"), QStringLiteral("102")}) {
                for (int item : {0, 1, 10, 31}) {
                    // Item 0 means no item filter, passed as nullopt; the last flag is set only
                    // for services.
                    const QString tsql =
                        listReport(kListWithoutItemCode,
                                   filteredListCondition(patient, numberCondition(kind), from, to,
                                                         item ? std::optional<int>(item) : std::nullopt),
                                   kind == u"HS");
                    QString where = QStringLiteral("o.OrderNo LIKE '%1-%' AND %2").arg(kind, range);
                    // Patient "0" means all patients, so it adds no condition.
                    if (patient != u"0")
                        where += " AND o.PatientID = " + patient;
                    if (item)
                        where += QStringLiteral(" AND d.ItemID = %1").arg(item);
                    // The key reads, for example, "LT 101 1", which finds 2 rows; a missing key
                    // gives -1, which no result can match, so a gap in the table fails its row.
                    const QString rowKey = QStringLiteral("%1 %2 %3").arg(kind, patient).arg(item);
                    statementRow(QStringLiteral("order list: %1 orders 06-Dec-2014..04-Jan-2015, patient %2, item %3")
                                     .arg(kind, patient)
                                     .arg(item),
                                 tsql, goldenList("''", where), filteredRows.value(rowKey, -1));
                }
            }
        }
        // With the bounds reversed BETWEEN matches nothing; the dates go into the statement in the
        // given order, not swapped.
        statementRow("order list: reversed date range",
                     listReport(kListWithoutItemCode, filteredListCondition("0", numberCondition("LT"), to, from)),
                     goldenList("''", "o.OrderNo LIKE 'LT-%' AND o.EntryDateTime BETWEEN '2015-01-04 00:00:00.000' AND "
                                      "'2014-12-06 23:59:59.000'"),
                     0);

        // saving an order
        for (auto prefix : {"LT-", "XR-", "HS-", "MO-", "ZZ-"})
            statementRow(QStringLiteral("next serial %1").arg(prefix), nextSerial(prefix), goldenNextSerial(prefix), 1);
        // Locking hints must not change the result of the serial query.
        statementRow("next serial with locking hints", nextSerialLocked("LT-"), goldenNextSerial("LT-"), 1);
        // Remarks '' stays an empty text and the missing panel becomes NULL; after the insert the
        // probe lists 14 orders, the fixture's 13 plus this one.
        statementRow("save: order header", insertOrder("05-Jan-2015", "LT-", 12, 101, 3, 7, std::nullopt, "", 0, 1, 4),
                     "INSERT INTO Orders (OrderDate, OrderNo, PatientID, DoctorID, RoomID, PanelCompanyID, Remarks, "
                     "OrderType, Status, LoginID) "
                     "VALUES ('2015-01-05 00:00:00.000', 'LT-12', 101, 3, 7, NULL, '', 0, 1, 4)",
                     14, true, {}, kOrdersProbe);
        // The setup inserts one order, so the identity statements see a fresh key.
        const QString newOrder = QStringLiteral("INSERT INTO Orders (OrderNo, Status) VALUES ('LT-77', 0)");
        // The golden gives the new key once per order, 14 rows, and equals the key of the last
        // insert only because the new row takes the largest key.
        statementRow("save: key of the new order", kIdentity, "SELECT (SELECT max(OrderID) FROM Orders) FROM Orders",
                     14, true, newOrder);
        statementRow("save: key of the new order, one row", "SELECT @@IDENTITY AS MxID",
                     "SELECT max(OrderID) FROM Orders", 1, true, newOrder);
        statementRow("save: key of the new order by SCOPE_IDENTITY()", "SELECT SCOPE_IDENTITY() AS MxID",
                     "SELECT max(OrderID) FROM Orders", 1, true, newOrder);
        // The lines probe then shows 18 lines, the fixture's 17 plus one.
        statementRow("save: order line", insertLine(2, 12, 1500, "CBC "),
                     "INSERT INTO OrdersDetail (OrderID, ItemID, Qty, Notes) VALUES (2, 12, 1500, 'CBC ')", 18, true,
                     {}, kLinesProbe);
        // A negative quantity is stored as given.
        statementRow("save: cancelling line", insertLine(4, 10, -1200, "CHEST X-RAY "),
                     "INSERT INTO OrdersDetail (OrderID, ItemID, Qty, Notes) VALUES (4, 10, -1200, 'CHEST X-RAY ')", 18,
                     true, {}, kLinesProbe);
        // A missing item becomes NULL and the quote in the note is doubled inside the literal.
        statementRow("save: line without item, text with a quote", insertLine(7, std::nullopt, 12.25, "X'Y"),
                     "INSERT INTO OrdersDetail (OrderID, ItemID, Qty, Notes) VALUES (7, NULL, 12.25, 'X''Y')", 18, true,
                     {}, kLinesProbe);
        statementRow("save: medicine line", insertMedicineLine(7, 2.5, "PARACETAMOL 500MG"),
                     "INSERT INTO OrdersDetail (OrderID, Qty, Notes) VALUES (7, 2.5, 'PARACETAMOL 500MG')", 18, true,
                     {}, kLinesProbe);

        // order windows
        statementRow("form: patient count", kCountPatients, "SELECT count(*) FROM gen_PatientsInfo", 1);
        statementRow("form: product count", kCountProducts, "SELECT count(*) FROM gen_ProductsInfo", 1);
        // Sorted on upper(), so names compare ignoring case and row order is checked.
        statementRow("form: patient list", kPatientList,
                     "SELECT DISTINCT PatientName, PatientID FROM gen_PatientsInfo ORDER BY upper(PatientName)", 5,
                     true);
        statementRow("form: room list", kRoomList,
                     "SELECT RoomID, RoomTitle FROM gen_RoomInfo WHERE Discontinue = 0 ORDER BY upper(RoomTitle)", 3,
                     true);
        statementRow("form: panel list", kPanelList,
                     "SELECT PanelCompanyID, PanelCompanyName FROM PanelCompany WHERE Discontinue = 0 ORDER BY "
                     "upper(PanelCompanyName)",
                     2, true);
        statementRow("form: doctor list", kDoctorList,
                     "SELECT pa.PartyID, pa.PartyTitle FROM gen_PartiesInfo pa JOIN gen_SectorInfo s ON s.SectorID = "
                     "pa.SectorID "
                     "WHERE pa.Discontinue = 0 AND s.ShowInReceipt = 1 ORDER BY upper(pa.PartyTitle)",
                     3, true);
        // Products and items give the same counts because the left join keeps every line; order 9
        // has no lines.
        for (auto [order, rows] : {std::pair{1, 2}, {2, 3}, {3, 1}, {9, 0}, {12, 1}}) {
            statementRow(QStringLiteral("form: lines with products of order %1").arg(order), detailProducts(order),
                         QStringLiteral("SELECT d.OrderID, d.OrderDetailID, d.ItemID, g.ProductCode, g.ProductTitle, "
                                        "d.Qty, d.Notes FROM OrdersDetail d "
                                        "LEFT JOIN gen_ProductsInfo g ON d.ItemID = g.ProductID WHERE d.OrderID = %1")
                             .arg(order),
                         rows);
            statementRow(QStringLiteral("form: lines with items of order %1").arg(order), detailItems(order),
                         QStringLiteral("SELECT d.OrderID, d.OrderDetailID, d.ItemID, i.ItemCode, i.ItemTitle, d.Qty, "
                                        "d.Notes FROM OrdersDetail d "
                                        "LEFT JOIN Items i ON d.ItemID = i.ItemID WHERE d.OrderID = %1")
                             .arg(order),
                         rows);
        }
        statementRow("form: lines with charges of order 5", detailCharges(5),
                     "SELECT d.OrderID, d.OrderDetailID, d.ItemID, g.ChargesID, g.ChargesTitle, d.Qty, d.Notes FROM "
                     "OrdersDetail d "
                     "LEFT JOIN gen_ChargesInfo g ON d.ItemID = g.ChargesID WHERE d.OrderID = 5",
                     2);
        // Numbers compare whole and ignoring case, so 'LT-002' does not find 'LT-2' and returns
        // nothing.
        statementRow("form: go to LT-2", goTo("LT-", "2"),
                     "SELECT OrderID FROM Orders WHERE upper(OrderNo) = 'LT-2' AND Status = 0", 1);
        statementRow("form: go to LT-5", goTo("LT-", "5"),
                     "SELECT OrderID FROM Orders WHERE upper(OrderNo) = 'LT-5' AND Status = 0", 1);
        statementRow("form: go to LT-002", goTo("LT-", "002"),
                     "SELECT OrderID FROM Orders WHERE upper(OrderNo) = 'LT-002'", 0);
        // The third argument picks the status the look-up requires: 1 at the laboratory, 0 at the
        // pharmacy.
        statementRow("form: go to LT-10 at the laboratory", goTo("LT-", "10", 1),
                     "SELECT OrderID FROM Orders WHERE upper(OrderNo) = 'LT-10' AND Status = 1", 1);
        statementRow("form: go to MO-1 at the pharmacy", goTo("MO-", "1", 0),
                     "SELECT OrderID FROM Orders WHERE upper(OrderNo) = 'MO-1' AND Status = 0", 1);
        // Deletion look-ups have no status condition.
        statementRow("form: deletion look-up XR-3", goToForDeletion("XR-", "3"),
                     "SELECT OrderID FROM Orders WHERE upper(OrderNo) = 'XR-3'", 1);
        statementRow("form: deletion look-up HS-3", goToForDeletion("HS-", "3"),
                     "SELECT OrderID FROM Orders WHERE upper(OrderNo) = 'HS-3'", 0);
        // Patient 101 has two open admissions, newest first, so the order is checked.
        statementRow("form: admission of patient 101", admission(101),
                     "SELECT AdmitID, AdmitVNo, AdmitDate, PatientID, PartyID, RoomID, PanelCompanyID FROM "
                     "data_PatientAdmitInfo "
                     "WHERE PatientID = 101 AND DischargeDate IS NULL ORDER BY AdmitID DESC",
                     2, true);
        // A discharged patient has no open admission.
        statementRow("form: admission of a discharged patient", admission(104),
                     "SELECT AdmitID FROM data_PatientAdmitInfo WHERE PatientID = 104 AND DischargeDate IS NULL", 0);
        statementRow("form: admission at the counter", admissionAtCounter(102),
                     "SELECT AdmitID, AdmitVNo, AdmitDate, PatientID, PartyID, RoomID FROM data_PatientAdmitInfo "
                     "WHERE PatientID = 102 AND DischargeDate IS NULL ORDER BY AdmitID DESC",
                     1, true);
        // Deleting order 1's two lines leaves 15 of the 17.
        statementRow("form: delete lines", deleteLines(1), "DELETE FROM OrdersDetail WHERE OrderID = 1", 15, true, {},
                     kLinesProbe);
        statementRow("form: delete lines, upper case", deleteLines(2, true),
                     "DELETE FROM OrdersDetail WHERE OrderID = 2", 14, true, {}, kLinesProbe);
        // Deleting one order leaves 12 of the 13.
        statementRow("form: delete order", deleteOrder(1), "DELETE FROM Orders WHERE OrderID = 1", 12, true, {},
                     kOrdersProbe);
        statementRow("form: delete order, upper case", deleteOrder(13, true), "DELETE FROM Orders WHERE OrderID = 13",
                     12, true, {}, kOrdersProbe);

        // admitted patients and the work list
        statementRow("nursing: admitted patients", kNursingAdmissions, kGoldenAdmissions, 6);
        // The work list leaves out medicine orders and shows newest first; patient 0 has none.
        for (auto [patient, rows] : {std::pair{101, 5}, {102, 3}, {103, 2}, {105, 1}, {999, 1}, {0, 0}})
            statementRow(
                QStringLiteral("nursing: work list of patient %1").arg(patient), workList(patient),
                QStringLiteral("SELECT OrderID, OrderDetailID, OrderNo, PatientID, PatientName, PartyTitle, RoomTitle, "
                               "PanelCompanyName, "
                               "EntryDateTime, Notes, Qty FROM vw_Order WHERE PatientID = %1 AND OrderStatus = 0 "
                               "AND OrderNo NOT LIKE '%MO-%' ORDER BY EntryDateTime DESC")
                    .arg(patient),
                rows);
        // The line count stays 17; only that line's status differs in the probe.
        statementRow("nursing: line done", markDone(5),
                     "UPDATE OrdersDetail SET OrderStatus = 1 WHERE OrderDetailID = 5", 17, true, {}, kLinesProbe);

        // medicine orders
        for (auto [patient, rows] : {std::pair{0, 3}, {101, 3}, {102, 0}})
            statementRow(
                QStringLiteral("medicine: orders of patient '%1'").arg(patient ? QString::number(patient) : QString()),
                medicineOrders(patient ? QString::number(patient) : QString()), goldenMedicineOrders(patient), rows,
                true);
        // Each row of a patient's printed orders is one line from the shared order-list golden.
        for (auto [patient, rows] : {std::pair{101, 11}, {102, 3}, {999, 1}, {0, 0}})
            statementRow(QStringLiteral("medicine: print the orders of patient %1").arg(patient),
                         printPatientOrders(QString::number(patient)),
                         goldenList("i.ItemCode", QStringLiteral("o.PatientID = %1").arg(patient)), rows);

        // counter, laboratory and pharmacy
        statementRow("counter: status change", setStatus(3, 3), "UPDATE Orders SET Status = 3 WHERE OrderID = 3", 13,
                     true, {}, kOrdersProbe);
        statementRow("counter: rate change", updateRate(1750.5, 3),
                     "UPDATE OrdersDetail SET Qty = 1750.5 WHERE OrderDetailID = 3", 17, true, {}, kLinesProbe);
        // One slip per order, one row per line; order 9 has no lines and gives none.
        for (auto [order, rows] : {std::pair{1, 2}, {2, 3}, {3, 1}, {5, 2}, {7, 2}, {9, 0}, {12, 1}, {13, 1}})
            statementRow(QStringLiteral("counter: slip of order %1").arg(order), slip(order), goldenSlip(order), rows);
        // The pharmacy slip adds an ORDER BY, so its rows are compared in order.
        statementRow("pharmacy: slip ordered by notes", slip(7, kSlipPharmacyOrdering),
                     goldenSlip(7, "ORDER BY d.Notes"), 2, true);
        // Pending orders sorted by number ignoring case, so the order is checked.
        statementRow("counter: pending orders", kCounterPending, kGoldenCounterPending, 5, true);
        // The counter sorts admissions by date, so row order matters here.
        statementRow("counter: admitted patients", kCounterAdmitted, kGoldenAdmissions + " ORDER BY a.AdmitDate", 6,
                     true);
        statementRow("pharmacy: admitted patients", kPharmacyAdmitted, kGoldenAdmissions, 6);
        // The laboratory and the pharmacy each see two pending orders.
        statementRow("laboratory: pending orders", departmentPending(true), goldenDepartmentPending(true), 2, true);
        statementRow("pharmacy: pending orders", departmentPending(false), goldenDepartmentPending(false), 2, true);
        statementRow("laboratory: admitted patients", kLabAdmitted, kGoldenLabAdmitted, 6);
        statementRow("stations: admitted-patients list", kAdmittedList, kGoldenAdmittedList, 6);

        // a nested join that cannot be written inline stays in parentheses
        statementRow("join: LEFT JOIN over a nested INNER JOIN",
                     "SELECT Orders.OrderID, OrdersDetail.OrderDetailID, Items.ItemCode FROM Orders LEFT OUTER JOIN "
                     "OrdersDetail INNER JOIN "
                     "Items ON Items.ItemID = OrdersDetail.ItemID ON Orders.OrderID = OrdersDetail.OrderID",
                     "SELECT o.OrderID, x.OrderDetailID, x.ItemCode FROM Orders o LEFT JOIN (SELECT d.OrderID, "
                     "d.OrderDetailID, i.ItemCode "
                     "FROM OrdersDetail d JOIN Items i ON i.ItemID = d.ItemID) x ON o.OrderID = x.OrderID",
                     14);
        // An ON that allows NULLs keeps the nested join's meaning only when it stays grouped; the
        // golden writes that grouping as a derived table.
        statementRow(
            "join: nested LEFT JOIN whose ON allows NULLs",
            "SELECT Orders.OrderID, OrdersDetail.OrderDetailID, Items.ItemID FROM Orders LEFT OUTER JOIN OrdersDetail "
            "LEFT OUTER JOIN "
            "Items ON Items.ItemID = 1 OR OrdersDetail.ItemID IS NULL ON Orders.OrderID = OrdersDetail.OrderID WHERE "
            "Orders.OrderID IN (7, 9)",
            "SELECT o.OrderID, x.OrderDetailID, x.ItemID FROM Orders o LEFT JOIN (SELECT d.OrderID, d.OrderDetailID, "
            "i.ItemID "
            "FROM OrdersDetail d LEFT JOIN Items i ON i.ItemID = 1 OR d.ItemID IS NULL) x ON o.OrderID = x.OrderID "
            "WHERE o.OrderID IN (7, 9)",
            9);
    }

    // Translates the statement, runs it and its golden each in its own savepoint with the same
    // setup, and compares rows, row count and, for writes, the effect of the write.
    void statements()
    {
        QFETCH(QString, tsql);
        QFETCH(QString, golden);
        QFETCH(int, rows);
        QFETCH(bool, ordered);
        QFETCH(QString, setup);
        QFETCH(QString, probe);

        QString sqlite;
        QVERIFY2(translate(tsql, sqlite), qPrintable(sqlite));
        Outcome got = outcome(setup, sqlite, probe);
        // Each run starts from the fixture after its own rollback, so neither run sees the other's
        // writes.
        Outcome want = outcome(setup, golden, probe);
        QVERIFY2(got.error.isEmpty(), qPrintable(got.error + "\n" + sqlite));
        QVERIFY2(want.error.isEmpty(), qPrintable(want.error + "\n" + golden));
        // Without an ORDER BY, row order is unspecified, so both lists are sorted before they are
        // compared.
        if (!ordered) {
            got.rows.sort();
            want.rows.sort();
        }
        QCOMPARE(got.rows, want.rows);
        // The count catches both queries going wrong the same way, such as both returning nothing.
        QCOMPARE(got.rows.size(), rows);
        // SELECT 1 changes nothing, so that outcome is the probe on the rows as setup left them,
        // and they must differ from got.
        if (!probe.isEmpty()) // a write must change the rows it is checked on
            QVERIFY(outcome(setup, QStringLiteral("SELECT 1"), probe).rows != got.rows);
    }

    // ------------------------------------------------------------ where SQL Server and SQLite differ
    void traps_data()
    {
        // error holds the exact SQLite message expected; empty means the statement must succeed.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("error");
        const QVariantList none;
        const QString noSetup;
        const QString noProbe;
        const QString noError;

        // datetimes
        QTest::newRow("date literal converted on insert, date-like remark kept as text")
            << noSetup << insertOrder("05-Jan-2015", "LT-", 12, 101, 1, 3, 2, "05-Jan-2015 o'clock", 0, 1, 1) << none
            << "SELECT OrderNo, OrderDate, Remarks FROM Orders WHERE OrderID = last_insert_rowid()"
            << QStringList{"'LT-12' | '2015-01-05 00:00:00.000' | '05-Jan-2015 o'clock'"} << noError;
        // The upper bound includes 23:59:59 exactly, and later times on the same day fall outside.
        QTest::newRow("datetime range ends at 23:59:59.000")
            << noSetup
            << "SELECT OrderNo FROM Orders WHERE EntryDateTime BETWEEN '04-Jan-2015' AND '04-Jan-2015 23:59:59' ORDER "
               "BY OrderID"
            << none << noProbe << QStringList{"'HS-1'", "'MO-1'", "'MO-2'"} << noError;
        // A literal on the left of the comparison is converted as well.
        QTest::newRow("datetime literal before the column")
            << noSetup << "SELECT OrderNo FROM Orders WHERE '5-jan-2015 07:00' <= Orders.EntryDateTime ORDER BY OrderID"
            << none << noProbe << QStringList{"'MO-3'", "'LT-11'"} << noError;
        QTest::newRow("datetime literals in an IN list")
            << noSetup
            << "SELECT OrderNo FROM Orders WHERE OrderDate IN ('03-Jan-2015', '01-Jan-2015') ORDER BY OrderID" << none
            << noProbe << QStringList{"'XR-1'", "'XR-2'", "'lt-5'", "'XR-3'"} << noError;
        QTest::newRow("datetime literal with milliseconds in UPDATE")
            << noSetup << "UPDATE Orders SET EntryDateTime = '6-Jan-2015 10:05:07.5' WHERE OrderID = 3" << none
            << "SELECT EntryDateTime FROM Orders WHERE OrderID = 3" << QStringList{"'2015-01-06 10:05:07.500'"}
            << noError;
        // GETDATE() gives the fixed server time, milliseconds included.
        QTest::newRow("server date") << noSetup << "SELECT getdate()" << none << noProbe
                                     << QStringList{"'2015-01-05 23:58:01.250'"} << noError;

        // numbers in text
        QTest::newRow("serials compare as numbers: LT-9, LT-10 -> 11")
            << "DELETE FROM Orders WHERE OrderID = 13" << nextSerial("LT-") << none << noProbe << QStringList{"11"}
            << noError;
        // With the fixture's LT-11 the answer is 12; a text maximum would pick 'LT-9' instead.
        QTest::newRow("serials compare as numbers: with LT-11 -> 12")
            << noSetup << nextSerial("LT-") << none << noProbe << QStringList{"12"} << noError;
        // A number made only of the prefix has an empty suffix, and '' + 1 is 1.
        QTest::newRow("'' + 1 is 1: first serial after 'LT-'")
            << "DELETE FROM Orders WHERE OrderNo LIKE 'LT-%'; INSERT INTO Orders (OrderNo, Status) VALUES ('LT-', 0)"
            << nextSerial("LT-") << none << noProbe << QStringList{"1"} << noError;
        // Trace: '' + 1 = 1, ' 7' + 1 = 8, '12' + 1 = 13, 2.5 + '1.5' = 4.0 as a decimal, text +
        // text joins, and 7 / 2 = 3 in integers.
        QTest::newRow("'+' by the types of its operands")
            << noSetup << "SELECT '' + 1, ' 7' + 1, '12' + 1, 1 + 2, 2.5 + '1.5', 'a' + 'b' + 'c', 7 / 2, 10 - 2 + 1"
            << none << noProbe << QStringList{"1 | 8 | 13 | 3 | 4.0 | 'abc' | 3 | 9"} << noError;
        // One NULL operand makes the whole '+' NULL, text or not; item 10 holds a NULL in one of
        // the two fields.
        QTest::newRow("text + NULL is NULL")
            << noSetup << "SELECT NULL + 'a', 'a' + NULL, ItemTitle + ' ' + ItemCode FROM Items WHERE ItemID = 10"
            << none << noProbe << QStringList{"NULL | NULL | NULL"} << noError;
        // The expected message is SQL Server's wording, raised while the statement runs.
        QTest::newRow("'LT-abc' + 1 fails as on SQL Server")
            << noSetup << "SELECT 'LT-abc' + 1" << none << noProbe << QStringList()
            << "Conversion failed when converting the varchar value 'LT-abc' to data type int.";
        // The message names only 'abc', because the serial adds 1 to the part after the prefix.
        QTest::newRow("next serial over 'LT-abc' fails as on SQL Server")
            << "INSERT INTO Orders (OrderNo, Status) VALUES ('LT-abc', 0)" << nextSerial("LT-") << none << noProbe
            << QStringList() << "Conversion failed when converting the varchar value 'abc' to data type int.";
        // Trace: 'lt-0041 ' gives 41 (case, leading zero and trailing blank don't matter), ' 39'
        // gives 39, '+40' gives 40, 'Lt-' gives 1, and 'XR-900' has another prefix; the maximum is
        // 41, so 42.
        QTest::newRow("next serial over hand-edited numbers: case, blanks, zeros, sign")
            << "DELETE FROM Orders WHERE OrderNo LIKE 'LT-%'; INSERT INTO Orders (OrderNo, Status) VALUES "
               "('lt-0041 ', 0), ('LT- 39', 0), ('LT-+40', 0), ('Lt-', 0), ('XR-900', 0)"
            << nextSerial("LT-") << none << noProbe << QStringList{"42"} << noError;
        // The suffix fits an int, and the sum 2147483648 comes out as a larger integer instead of
        // failing.
        QTest::newRow("next serial over the largest int")
            << "INSERT INTO Orders (OrderNo, Status) VALUES ('LT-2147483647', 0)" << nextSerial("LT-") << none
            << noProbe << QStringList{"2147483648"} << noError;
        // The suffix itself is one past the int range, so reading it fails; the lower-case prefix
        // still matches.
        QTest::newRow("next serial over a number too large for int fails as on SQL Server")
            << "INSERT INTO Orders (OrderNo, Status) VALUES ('lt-2147483648', 0)" << nextSerial("LT-") << none
            << noProbe << QStringList() << "The conversion of the varchar value '2147483648' overflowed an int column.";
        // Against a decimal the text must parse as a number, and the error text then names
        // numeric.
        QTest::newRow("text + decimal fails when the text is no number")
            << noSetup << "SELECT 2.5 + 'x'" << none << noProbe << QStringList()
            << "Error converting data type varchar to numeric.";
        // A text beyond the int range fails with the overflow message.
        QTest::newRow("text too large for int")
            << noSetup << "SELECT '99999999999' + 1" << none << noProbe << QStringList()
            << "The conversion of the varchar value '99999999999' overflowed an int column.";

        // LEN, RIGHT, LEFT, CONVERT
        QTest::newRow("LEN ignores trailing blanks, RIGHT does not")
            << noSetup
            << "SELECT Len('LT-12 '), Right('LT-12 ', Len('LT-12 ') - 3), Left('LT-12', 2), Len(NULL), Len(12345), "
               "Right(12345, 2)"
            << none << noProbe << QStringList{"5 | '2 ' | 'LT' | NULL | 5 | '45'"} << noError;
        // Trace: d.Notes is 300 'a', a NUL and 'z', 302 characters, so + 'xy' gives 304 and ends
        // in 'zxy'; 302 + 302 + 300 = 904; e + 'c' + e + 'd' ends in 'bbd'.
        QTest::newRow("'+' of long texts, one holding a NUL")
            << "UPDATE OrdersDetail SET Notes = printf('%.*c', 300, 'a') || char(0) || 'z' WHERE OrderDetailID = 3; "
               "UPDATE OrdersDetail SET Notes = printf('%.*c', 300, 'b') WHERE OrderDetailID = 4"
            << "SELECT Len(d.Notes + 'xy'), Right(d.Notes + 'xy', 3), Len(d.Notes + d.Notes + e.Notes), "
               "Right(e.Notes + 'c' + e.Notes + 'd', 3) FROM OrdersDetail d, OrdersDetail e WHERE d.OrderDetailID = 3 "
               "AND e.OrderDetailID = 4"
            << none << noProbe << QStringList{"304 | 'zxy' | 904 | 'bbd'"} << noError;
        // Lengths count characters, not UTF-8 bytes, and LEN still drops the two trailing blanks,
        // giving 6.
        QTest::newRow("LEN, RIGHT and LEFT count characters")
            << noSetup
            << QStringLiteral("SELECT Len('M\u00fcller  '), Right('Gr\u00fc\u00dfe', 3), Left('Gr\u00fc\u00dfe', 3)")
            << none << noProbe << QStringList{QStringLiteral("6 | '\u00fc\u00dfe' | 'Gr\u00fc'")} << noError;
        // A negative length raises SQL Server's error instead of returning text.
        QTest::newRow("RIGHT with a negative length fails")
            << noSetup << "SELECT Right('abc', -1)" << none << noProbe << QStringList()
            << "Invalid length parameter passed to the right function.";
        // Style 0 pads the day to two places with a blank and uses a 12-hour clock with AM or PM.
        QTest::newRow("CONVERT of a datetime, style 0")
            << noSetup << "SELECT CONVERT(varchar, EntryDateTime, 0) FROM Orders WHERE OrderID = 2" << none << noProbe
            << QStringList{"'Jan  2 2015 10:30AM'"} << noError;
        // With no style the result matches style 0; 106 gives day, month name and year; 112 gives
        // digits only, and char(12) pads them with blanks.
        QTest::newRow("CONVERT of a datetime, other styles")
            << noSetup
            << "SELECT CONVERT(varchar, EntryDateTime), CONVERT(varchar(11), OrderDate, 106), CONVERT(char(12), "
               "OrderDate, 112) "
               "FROM Orders WHERE OrderID = 1"
            << none << noProbe << QStringList{"'Dec  6 2014 12:00AM' | '06 Dec 2014' | '20141206    '"} << noError;
        // A number too long for varchar(2) gives '*', ' 42 ' trims to 42, and 2.9 truncates to 2.
        QTest::newRow("CONVERT of numbers") << noSetup
                                            << "SELECT CONVERT(Varchar, PatientID, 0) + ' - ' + 'x', CONVERT(int, ' 42 "
                                               "'), CONVERT(varchar(2), 12345), CONVERT(int, 2.9) "
                                               "FROM Orders WHERE OrderID = 1"
                                            << none << noProbe << QStringList{"'101 - x' | 42 | '*' | 2"} << noError;
        // An integer exactly at the length fits and one digit more gives '*'; the sign counts as a
        // character, char pads, and at their length nvarchar and nchar fit as well.
        QTest::newRow("CONVERT of integers at the length and one over")
            << noSetup
            << "SELECT CONVERT(varchar(5), 12345), CONVERT(varchar(5), 123456), CONVERT(char(5), -1234), "
               "CONVERT(char(5), -12345), CONVERT(char(6), 42), CONVERT(nvarchar(5), -1234), CONVERT(nchar(6), 12345), "
               "CONVERT(varchar(19), 9223372036854775807), CONVERT(varchar(18), 9223372036854775807)"
            << none << noProbe
            << QStringList{"'12345' | '*' | '-1234' | '*' | '42    ' | '-1234' | '12345 ' | '9223372036854775807' | "
                           "'*'"}
            << noError;
        // Bound through run's LongLong branch: 20 characters hold the smallest bigint, 19 give
        // '*', and with no length it is joined in full.
        QTest::newRow("CONVERT of the smallest bigint")
            << noSetup << "SELECT CONVERT(varchar(20), ?), CONVERT(varchar(19), ?), CONVERT(varchar, ?) + 'x'"
            << QVariantList{std::numeric_limits<qlonglong>::min(), std::numeric_limits<qlonglong>::min(),
                            std::numeric_limits<qlonglong>::min()}
            << noProbe << QStringList{"'-9223372036854775808' | '*' | '-9223372036854775808x'"} << noError;
        // NULL stays NULL whatever the target, reals that fit are written out plainly (char pads
        // them), and a stored datetime text is formatted as a datetime, then cut to the length.
        QTest::newRow("CONVERT of NULL, a real and a date-time text")
            << noSetup
            << "SELECT CONVERT(varchar(5), NULL), CONVERT(char(5), NULL), CONVERT(int, NULL), CONVERT(varchar(4), "
               "2.5), "
               "CONVERT(char(6), -2.5), CONVERT(varchar(3), '2015-01-02 10:30:00.000', 106), "
               "CONVERT(nvarchar(20), '2015-01-02 10:30:00.000')"
            << none << noProbe << QStringList{"NULL | NULL | NULL | '2.5' | '-2.5  ' | '02 ' | 'Jan  2 2015 10:30AM'"}
            << noError;
        // nvarchar one digit short fails instead of giving '*'.
        QTest::newRow("CONVERT of an integer one over the length of nvarchar fails")
            << noSetup << "SELECT CONVERT(nvarchar(4), 12345)" << none << noProbe << QStringList()
            << "Arithmetic overflow error converting expression to data type nvarchar.";
        // nchar fails too, and the message names nvarchar.
        QTest::newRow("CONVERT of an integer one over the length of nchar fails")
            << noSetup << "SELECT CONVERT(nchar(2), -10)" << none << noProbe << QStringList()
            << "Arithmetic overflow error converting expression to data type nvarchar.";
        // A real that does not fit fails instead of giving '*'.
        QTest::newRow("CONVERT of a real longer than the length fails")
            << noSetup << "SELECT CONVERT(varchar(3), 12.5)" << none << noProbe << QStringList()
            << "Arithmetic overflow error converting numeric to data type varchar.";
        // One CONVERT per column, each run on every row: the type parsed on
        // the first row serves the next ones, each column keeping its own.
        QTest::newRow("CONVERT on many rows of different values")
            << "INSERT INTO Orders (OrderNo, PatientID, Status) VALUES ('ZZ-1', 7, 0), ('ZZ-2', 9999, 0), "
               "('ZZ-3', 10000, 0), ('ZZ-4', -999, 0), ('ZZ-5', -1000, 0), ('ZZ-6', NULL, 0), ('ZZ-7', 0, 0), "
               "('ZZ-8', -9223372036854775807 - 1, 0), ('ZZ-9', 2.5, 0), ('ZZ-10', 'abcdef', 0), "
               "('ZZ-11', '2015-01-02 10:30:00.000', 0), ('ZZ-12', 'Gr\u00fc\u00dfe', 0)"
            << "SELECT CONVERT(varchar(4), PatientID), CONVERT(char(5), PatientID), CONVERT(nvarchar(30), PatientID, "
               "0), "
               "CONVERT(varchar(30), PatientID, 0) + ' - ' + OrderNo FROM Orders WHERE OrderNo LIKE 'ZZ-%' ORDER BY "
               "OrderID"
            << none << noProbe
            << QStringList{QStringLiteral("'7' | '7    ' | '7' | '7 - ZZ-1'"),
                           QStringLiteral("'9999' | '9999 ' | '9999' | '9999 - ZZ-2'"),
                           QStringLiteral("'*' | '10000' | '10000' | '10000 - ZZ-3'"),
                           QStringLiteral("'-999' | '-999 ' | '-999' | '-999 - ZZ-4'"),
                           QStringLiteral("'*' | '-1000' | '-1000' | '-1000 - ZZ-5'"),
                           QStringLiteral("NULL | NULL | NULL | NULL"),
                           QStringLiteral("'0' | '0    ' | '0' | '0 - ZZ-7'"),
                           QStringLiteral("'*' | '*' | '-9223372036854775808' | '-9223372036854775808 - ZZ-8'"),
                           QStringLiteral("'2.5' | '2.5  ' | '2.5' | '2.5 - ZZ-9'"),
                           QStringLiteral("'abcd' | 'abcde' | 'abcdef' | 'abcdef - ZZ-10'"),
                           QStringLiteral("'Jan ' | 'Jan  ' | 'Jan  2 2015 10:30AM' | 'Jan  2 2015 10:30AM - ZZ-11'"),
                           QStringLiteral("'Gr\u00fc\u00df' | 'Gr\u00fc\u00dfe' | 'Gr\u00fc\u00dfe' | "
                                          "'Gr\u00fc\u00dfe - ZZ-12'")}
            << noError;
        // Text that is no number fails to convert to int.
        QTest::newRow("CONVERT of text that is no number fails")
            << noSetup << "SELECT CONVERT(int, 'LT-9')" << none << noProbe << QStringList()
            << "Conversion failed when converting the varchar value 'LT-9' to data type int.";

        // case of text
        QTest::newRow("'LT-5' finds 'lt-5'")
            << noSetup << goTo("LT-", "5") << none << noProbe << QStringList{"11"} << noError;
        // LIKE ignores case, so 'lt-5' is found with the open 'LT-2'.
        QTest::newRow("LIKE 'LT-%' finds 'lt-5'")
            << noSetup << "SELECT OrderNo FROM Orders WHERE OrderNo Like 'LT-%'  AND Status = 0 ORDER BY OrderID"
            << none << noProbe << QStringList{"'LT-2'", "'lt-5'"} << noError;
        // Comparing a LEFT() result ignores case, finding all five lab-test orders.
        QTest::newRow("= on an expression ignores case")
            << noSetup << "SELECT OrderID FROM Orders WHERE Left(OrderNo, 2) = 'lt' ORDER BY OrderID" << none << noProbe
            << QStringList{"1", "2", "10", "11", "13"} << noError;
        // <> ignores case too, leaving the 8 other orders of the 13.
        QTest::newRow("<> on an expression ignores case")
            << noSetup << "SELECT COUNT(*) FROM Orders WHERE Left(OrderNo, 2) <> 'lt'" << none << noProbe
            << QStringList{"8"} << noError;
        // The CASE condition ignores case, so order 11 ('lt-5') counts as lab tests.
        QTest::newRow("CASE on an expression ignores case") << noSetup
                                                            << "SELECT CASE WHEN Left(OrderNo, 2) = 'LT' THEN 'LAB "
                                                               "TESTS' ELSE 'OTHER' END FROM Orders WHERE OrderID = 11"
                                                            << none << noProbe << QStringList{"'LAB TESTS'"} << noError;
        // A name in lower case sorts among the others instead of after them.
        QTest::newRow("ORDER BY ignores case: patients")
            << noSetup << kPatientList << none << noProbe
            << QStringList{"'Cora Whitfield' | 105", "'Farid Osman' | 101", "'Leila Dorsey' | 104",
                           "'mira talbot' | 102", "'Yusuf Brandt' | 103"}
            << noError;
        // A lower-case doctor sorts first.
        QTest::newRow("ORDER BY ignores case: doctors")
            << noSetup << kDoctorList << none << noProbe
            << QStringList{"5 | 'dr. abel marsh'", "1 | 'Dr. Ines Calloway'", "2 | 'Dr. Tomas Reyes'"} << noError;

        // outer joins
        QTest::newRow("missing room, patient, doctor and package rows give NULL columns")
            << noSetup
            << kAdmissionsPieces
                   + " WHERE data_PatientAdmitInfo.AdmitID IN (3, 7) ORDER BY data_PatientAdmitInfo.AdmitID"
            << none << noProbe
            << QStringList{"3 | 'A-3' | '2015-01-01 08:00:00.000' | NULL | 103 | 'Yusuf Brandt' | 65 | NULL | 'Lane 3' "
                           "| NULL | "
                           "'Beacon Mutual' | 'Dr. Ines Calloway' | 'Maternity'",
                           "7 | 'A-7' | NULL | 'Room 101' | NULL | NULL | NULL | NULL | NULL | NULL | 'Crestline "
                           "Assurance' | NULL | NULL"}
            << noError;
        // Order 13 has no room, so the CR LF column combining room and panel is NULL.
        QTest::newRow("slip: room and panel on two lines")
            << noSetup << slip(13) << none << noProbe
            << QStringList{QStringLiteral(
                   "13 | '11' | '2015-01-05 00:00:00.000' | '103 - Yusuf Brandt' | 'Dr. Ines Calloway' | NULL | 16 | "
                   "'AX625' | 'LFT ' | 2200")}
            << noError;
        // The extra condition is appended to the slip's WHERE, leaving a single line; room and
        // panel sit on two lines joined by CR LF.
        QTest::newRow("slip: panel joined under the room")
            << noSetup << slip(2, " AND OrdersDetail.OrderDetailID = 3") << none << noProbe
            << QStringList{QStringLiteral(
                   "2 | '10' | '2015-01-02 00:00:00.000' | '101 - Farid Osman' | 'Dr. Ines Calloway' | "
                   "'ICU Bay 1\r\nBeacon Mutual' | 3 | 'PC500' | 'CBC ' | 1500")}
            << noError;
        // Order 12 has no panel and a missing patient, so those columns come back NULL.
        QTest::newRow("slip: order without panel, missing patient")
            << noSetup << slip(12) << none << noProbe
            << QStringList{"12 | '3' | '2015-01-01 00:00:00.000' | NULL | NULL | NULL | 15 | NULL | 'KNEE X-RAY ' | "
                           "1000.5"}
            << noError;
        // Order 9 has no lines, yet the left joins keep its header; the line columns, the first
        // column among them, are NULL.
        QTest::newRow("order list: an order without lines still listed")
            << noSetup << listReport(kListWithItemCode, " WHERE Orders.OrderID = 9") << none << noProbe
            << QStringList{"NULL | '3' | '2015-01-05 07:00:00.000' | '101 - Farid Osman' | 'Dr. Ines Calloway' | 'ICU "
                           "Bay 1' | NULL | NULL | "
                           "NULL | NULL"}
            << noError;

        // TOP
        QTest::newRow("TOP in a subquery")
            << noSetup << "SELECT COUNT(*) AS n FROM (SELECT TOP 3 OrderID FROM Orders ORDER BY OrderID) x" << none
            << noProbe << QStringList{"3"} << noError;
        // LIMIT has to come before the trailing line comment, or the comment would swallow it.
        QTest::newRow("TOP with ORDER BY and a comment at the end")
            << noSetup << "SELECT TOP 2 OrderNo FROM Orders ORDER BY OrderID DESC -- newest two" << none << noProbe
            << QStringList{"'LT-11'", "'XR-3'"} << noError;
        // DISTINCT and TOP combine, and TOP takes a parenthesised count.
        QTest::newRow("DISTINCT TOP (n)")
            << noSetup << "SELECT DISTINCT TOP (2) PatientID FROM Orders ORDER BY PatientID" << none << noProbe
            << QStringList{"101", "102"} << noError;
        // The setup adds 120 orders for patient 104, one minute apart, with notes L000 to L119;
        // the newest 100 are n = 20 to 119, so L020 to L119.
        QTest::newRow("TOP 100 of the work list keeps the newest")
            << "WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < 119) "
               "INSERT INTO Orders (OrderNo, OrderDate, PatientID, Status, EntryDateTime) "
               "SELECT 'HS-' || (100 + n), '2015-02-01 00:00:00.000', 104, 0, printf('2015-02-01 %02d:%02d:00.000', n "
               "/ 60, n % 60) FROM k; "
               "INSERT INTO OrdersDetail (OrderID, ItemID, Qty, Notes) "
               "SELECT OrderID, 31, 1, printf('L%03d', CAST(substr(OrderNo, 4) AS INTEGER) - 100) FROM Orders WHERE "
               "PatientID = 104"
            << "SELECT COUNT(*), MIN(Notes), MAX(Notes) FROM (" + workList(104) + ") x" << none << noProbe
            << QStringList{"100 | 'L020' | 'L119'"} << noError;

        // text that is never edited
        QTest::newRow("literals and comments untouched")
            << noSetup
            << "SELECT 'a + b', 'Right(x,1)', '@@IDENTITY' /* Left(1) + 2 */ FROM Orders WHERE OrderID = 1 -- TOP 5"
            << none << noProbe << QStringList{"'a + b' | 'Right(x,1)' | '@@IDENTITY'"} << noError;
        // Bracketed names are read as identifiers.
        QTest::newRow("bracket identifiers")
            << noSetup << "SELECT [OrderNo], [Orders].[Status] FROM [Orders] WHERE [OrderID] = 3" << none << noProbe
            << QStringList{"'XR-1' | 0"} << noError;
        // The N prefix is dropped, and the comparison still ignores case.
        QTest::newRow("N'' literal") << noSetup << "SELECT OrderID FROM Orders WHERE OrderNo = N'xr-1'" << none
                                     << noProbe << QStringList{"3"} << noError;

        // bound parameters
        QTest::newRow("? in INSERT VALUES")
            << noSetup << "INSERT INTO OrdersDetail (OrderID, ItemID, Qty, Notes) VALUES (?, ?, ?, ?)"
            << QVariantList{3, QVariant(), 2.5, QStringLiteral("O'Neil + 'x' ?")}
            << "SELECT OrderID, ItemID, Qty, Notes FROM OrdersDetail WHERE OrderDetailID = last_insert_rowid()"
            << QStringList{"3 | NULL | 2.5 | 'O'Neil + 'x' ?'"} << noError;
        // The bound 'LT-5' finds 'lt-5', since '=' ignores case with parameters too.
        QTest::newRow("? in comparisons")
            << noSetup << "SELECT OrderID FROM Orders WHERE OrderNo = ? AND Status = ?"
            << QVariantList{QStringLiteral("LT-5"), 0} << noProbe << QStringList{"11"} << noError;
        // A bound text '12' plus 1 gives 13, and two bound texts join.
        QTest::newRow("? with '+'") << noSetup << "SELECT ? + 1, ? + ?"
                                    << QVariantList{QStringLiteral("12"), QStringLiteral("a"), QStringLiteral("b")}
                                    << noProbe << QStringList{"13 | 'ab'"} << noError;
        // Parameters work inside IN lists.
        QTest::newRow("? in an IN list") << noSetup
                                         << "SELECT OrderNo FROM Orders WHERE OrderID IN (?, ?) ORDER BY OrderID"
                                         << QVariantList{3, 5} << noProbe << QStringList{"'XR-1'", "'HS-1'"} << noError;
        // A bound stored-form text compares with the datetime column as is.
        QTest::newRow("? compared with a datetime column")
            << noSetup << "SELECT OrderID FROM Orders WHERE EntryDateTime >= ? ORDER BY OrderID"
            << QVariantList{QStringLiteral("2015-01-05 00:00:00.000")} << noProbe << QStringList{"9", "13"} << noError;

        // accepted forms
        QTest::newRow("locking hints on UPDATE")
            << noSetup << "UPDATE Orders WITH (ROWLOCK) SET Status = 2 WHERE OrderID = 3" << none
            << "SELECT Status FROM Orders WHERE OrderID = 3" << QStringList{"2"} << noError;
        // The hint is accepted and dropped; 7 orders are open.
        QTest::newRow("locking hints without WITH")
            << noSetup << "SELECT COUNT(*) FROM Orders (UPDLOCK) WHERE Status = 0" << none << noProbe
            << QStringList{"7"} << noError;
        // The missing FROM is added; deleting order 2's three lines leaves 14.
        QTest::newRow("DELETE without FROM") << noSetup << "DELETE OrdersDetail WHERE OrderID = 2" << none
                                             << "SELECT COUNT(*) FROM OrdersDetail" << QStringList{"14"} << noError;
        // !< means >= and !> means <=, which matches keys 12 and 13.
        QTest::newRow("!< and !>") << noSetup << "SELECT COUNT(*) FROM Orders WHERE OrderID !< 12 AND OrderID !> 13"
                                   << none << noProbe << QStringList{"2"} << noError;
        // A single trailing semicolon is accepted.
        QTest::newRow("closing ';'") << noSetup << "SELECT COUNT(*) FROM Orders;" << none << noProbe
                                     << QStringList{"13"} << noError;

        // SQL Server's rules on statements beyond the programs' own
        QTest::newRow("GROUP BY LEFT() ignores case")
            << noSetup << "SELECT COUNT(*) FROM Orders GROUP BY Left(OrderNo, 3) ORDER BY COUNT(*) DESC" << none
            << noProbe << QStringList{"5", "3", "3", "2"} << noError;
        // Four kinds of prefix remain once case is ignored.
        QTest::newRow("DISTINCT over '+' ignores case")
            << noSetup << "SELECT COUNT(*) FROM (SELECT DISTINCT Left(OrderNo, 2) + '-' AS p FROM Orders) x" << none
            << noProbe << QStringList{"4"} << noError;
        // Trace: the last four characters are 'LT-2', 'lt-5' and 'T-11'; ignoring case they sort
        // in that order.
        QTest::newRow("ORDER BY RIGHT() ignores case")
            << noSetup << "SELECT OrderNo FROM Orders WHERE OrderID IN (10, 11, 13) ORDER BY Right(OrderNo, 4)" << none
            << noProbe << QStringList{"'LT-2'", "'lt-5'", "'LT-11'"} << noError;
        // Upper('lt-') + '5' is 'LT-5', which equals 'lt-5' ignoring case, giving order 11.
        QTest::newRow("CONVERT() compared with '+' ignores case")
            << noSetup
            << "SELECT OrderID FROM Orders WHERE CONVERT(varchar(10), OrderNo) = Upper(Left(OrderNo, 3)) + '5'" << none
            << noProbe << QStringList{"11"} << noError;
        // Literals compared with aggregates of datetime columns are converted as well.
        QTest::newRow("date literal against MAX() and MIN()")
            << noSetup
            << "SELECT CASE WHEN MAX(EntryDateTime) > '06-Jan-2015' THEN 1 ELSE 0 END, "
               "CASE WHEN MIN(OrderDate) < '02-Dec-2014' THEN 1 ELSE 0 END FROM Orders"
            << none << noProbe << QStringList{"0 | 1"} << noError;
        // A literal against COALESCE of two datetime columns is converted too.
        QTest::newRow("date literal against COALESCE()") << noSetup
                                                         << "SELECT COUNT(*) FROM Orders WHERE COALESCE(OrderDate, "
                                                            "EntryDateTime) BETWEEN '03-Jan-2015' AND '04-Jan-2015'"
                                                         << none << noProbe << QStringList{"6"} << noError;
        // The subquery is the latest order date, so the condition holds for every one of the 13
        // orders.
        QTest::newRow("date literal against a subquery")
            << noSetup << "SELECT COUNT(*) FROM Orders WHERE '05-Jan-2015' = (SELECT MAX(OrderDate) FROM Orders)"
            << none << noProbe << QStringList{"13"} << noError;
        // The suffix is compared as a number, so '10' and '11' exceed 9 while '2' and '5' don't;
        // compared as text, '9' would beat both.
        QTest::newRow("text compared with a number converts to the number")
            << noSetup
            << "SELECT OrderNo FROM Orders WHERE OrderNo LIKE 'LT-%' AND Right(OrderNo, Len(OrderNo) - 3) > 9 ORDER BY "
               "OrderID"
            << none << noProbe << QStringList{"'LT-10'", "'LT-11'"} << noError;
        // Each text turns into a number before comparing, whether the number sits left, right, in
        // BETWEEN or in IN.
        QTest::newRow("text compared with int and with decimal")
            << noSetup
            << "SELECT CASE WHEN Left('5x', 1) < 10 THEN 1 ELSE 0 END, CASE WHEN 2.5 < Right('x2.75', 4) THEN 1 ELSE 0 "
               "END, "
               "CASE WHEN Right('LT-7', 1) BETWEEN 1 AND 9 THEN 1 ELSE 0 END, CASE WHEN Left('7x', 1) IN (6, 7) THEN 1 "
               "ELSE 0 END"
            << none << noProbe << QStringList{"1 | 1 | 1 | 1"} << noError;
        // Trace: '9' > 10 is 0, 10 < '9' is 0, '2.5' < 2.75 is 1, '7' between 1 and 9 is 1, ' 7'
        // in (7) is 1, '10' = 10.0 is 1, and 'abc' = 'ABC' ignoring case is 1.
        QTest::newRow("text literal compared with a number converts to the number")
            << noSetup
            << "SELECT " + literalTest("'9'", ">", "10") + ", " + literalTest("10", "<", "'9'") + ", "
                   + literalTest("'2.5'", "<", "2.75") + ", " + literalTest("'7'", "BETWEEN", "1 AND 9") + ", "
                   + literalTest("' 7'", "IN", "(7)") + ", " + literalTest("'10'", "=", "10.0") + ", "
                   + literalTest("'abc'", "=", "'ABC'")
            << none << noProbe << QStringList{"0 | 0 | 1 | 1 | 1 | 1 | 1"} << noError;
        // Against an int the literal must parse as an int, so '9.5' fails.
        QTest::newRow("text literal that is no int compared with an int fails")
            << noSetup << "SELECT " + literalTest("'9.5'", ">", "10") << none << noProbe << QStringList()
            << "Conversion failed when converting the varchar value '9.5' to data type int.";
        // The suffix 'abc' fails the conversion that comparing with 9 needs.
        QTest::newRow("text that is no number compared with a number fails")
            << noSetup << "SELECT 1 WHERE Right('LT-abc', 3) > 9" << none << noProbe << QStringList()
            << "Conversion failed when converting the varchar value 'abc' to data type int.";
        QTest::newRow("a whole amount divides as a decimal")
            << noSetup
            << "SELECT Qty / 2, Qty * 2, (SELECT SUM(Qty) FROM OrdersDetail WHERE OrderID = 2) / 3, 10 / Qty FROM "
               "OrdersDetail "
               "WHERE OrderDetailID = 12"
            << none << noProbe << QStringList{"2.5 | 10 | 533.333333333333 | 2.0"} << noError;
        // The same division inside an UPDATE stores 2.5.
        QTest::newRow("a whole amount divides as a decimal in UPDATE")
            << noSetup << "UPDATE OrdersDetail SET Qty = Qty / 2 WHERE OrderDetailID = 12" << none
            << "SELECT Qty FROM OrdersDetail WHERE OrderDetailID = 12" << QStringList{"2.5"} << noError;
        // Integers divide with truncation toward zero (-7 / 2 = -3), a decimal operand gives 3.5,
        // and NULL stays NULL.
        QTest::newRow("'/' and '%' by the types of their operands")
            << noSetup << "SELECT 7 / 2, -7 / 2, 7.0 / 2, 7 % 3, NULL / 2, 6 / (1 + 1)" << none << noProbe
            << QStringList{"3 | -3 | 3.5 | 1 | NULL | 3"} << noError;
        // Dividing by zero raises SQL Server's error instead of SQLite's NULL.
        QTest::newRow("1/0 fails as on SQL Server")
            << noSetup << "SELECT 1/0" << none << noProbe << QStringList() << "Divide by zero error encountered.";
        // A NULL dividend gives NULL before the divisor is checked, even when the divisor is 0.
        QTest::newRow("a NULL dividend gives NULL, divisor 0 or not")
            << noSetup
            << "SELECT NULL / 0, NULL % 0, (SELECT MAX(Qty) FROM OrdersDetail WHERE OrderID = -1) / (Status - Status), "
               "2 * NULL / 0 FROM Orders WHERE OrderID = 1"
            << none << noProbe << QStringList{"NULL | NULL | NULL | NULL"} << noError;
        // % by zero raises the same error as division.
        QTest::newRow("% 0 fails as on SQL Server")
            << noSetup << "SELECT OrderID % (Status - Status) FROM Orders" << none << noProbe << QStringList()
            << "Divide by zero error encountered.";
        // Trailing blanks don't matter to '=', so 'CBC' matches 'CBC ' and the note count is 3.
        QTest::newRow("'=' ignores trailing blanks") << noSetup
                                                     << "SELECT COUNT(*), CASE WHEN 'CBC' = 'CBC ' THEN 1 ELSE 0 END, "
                                                        "CASE WHEN Left('LFT  ', 5) = 'lft' THEN 1 ELSE 0 END "
                                                        "FROM OrdersDetail WHERE Notes = 'CBC'"
                                                     << none << noProbe << QStringList{"3 | 1 | 1"} << noError;
        // The two titles that differ only in case and in a trailing blank match; the one without
        // the accent does not, giving 2 matches and 1 distinct.
        QTest::newRow("= and DISTINCT ignore the case of accented letters")
            << QStringLiteral("INSERT INTO Items (ItemID, ItemTitle) VALUES (900, '\u00c9clair Gel'), "
                              "(901, '\u00e9CLAIR GEL '), (902, 'Eclair Gel')")
            << QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT ItemTitle), CASE WHEN UPPER('zo\u00eb') = "
                              "UPPER('ZO\u00cb') THEN 1 ELSE 0 END FROM Items WHERE ItemTitle = '\u00e9clair gel'")
            << none << noProbe << QStringList{"2 | 1 | 1"} << noError;
        // The added 'cbc' and the existing 'CBC ' notes count as one distinct value.
        QTest::newRow("DISTINCT ignores trailing blanks")
            << "INSERT INTO OrdersDetail (OrderID, Qty, Notes) VALUES (3, 1, 'cbc')"
            << "SELECT COUNT(DISTINCT Notes) FROM OrdersDetail WHERE Notes LIKE 'CBC%'" << none << noProbe
            << QStringList{"1"} << noError;
        // 32 levels of parentheses are accepted; 33 are refused below.
        QTest::newRow("nesting within the limit")
            << noSetup << "SELECT " + QString(32, u'(') + "1" + QString(32, u')') + " + 1" << none << noProbe
            << QStringList{"2"} << noError;
    }

    // Unlike statements, rows are compared exactly and in order, parameters are bound, and the
    // error text must match.
    void traps()
    {
        QFETCH(QString, setup);
        QFETCH(QString, tsql);
        QFETCH(QVariantList, params);
        QFETCH(QString, probe);
        QFETCH(QStringList, expected);
        QFETCH(QString, error);

        QString sqlite;
        QVERIFY2(translate(tsql, sqlite), qPrintable(sqlite));
        const Outcome got = outcome(setup, sqlite, probe, params);
        // Error first, so a failing statement reports its message before the rows.
        QCOMPARE(got.error, error);
        QCOMPARE(got.rows, expected);
    }

    // ------------------------------------------------------------ exact SQLite text
    void translations_data()
    {
        // The exact SQLite text each T-SQL statement must translate to.
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("sqlite");
        // For statements the translation must leave unchanged.
        auto same = [](const char* name, const QString& s) { QTest::newRow(name) << s << s; };
        same("literals and comments",
             "SELECT 'a + b', 'Right(x,1)', '@@IDENTITY', '05-Jan-2015' /* Left(1) + 2 */ FROM Orders -- TOP 5");
        QTest::newRow("nested comment, which SQLite would end early") << "SELECT 1 /* a /* b */ c */ FROM Orders"
                                                                      << "SELECT 1   FROM Orders";
        same("? in comparisons", "SELECT OrderID FROM Orders WHERE OrderNo = ? AND Remarks <> ? AND OrderDate >= ?");
        same("? in INSERT VALUES", "INSERT INTO Orders (OrderDate, OrderNo, Remarks) VALUES (?, ?, ?)");
        same("text with line breaks", "SELECT 'a\r\nb' AS x FROM Orders");
        // Hints dropped. The CASE takes the tsql_add path, which raises SQL Server's errors, when
        // a suffix holds a non-digit (GLOB '*[^0-9]*') or the largest suffix exceeds the int
        // range; otherwise it is a plain CAST maximum plus one.
        QTest::newRow("locking hints dropped")
            << nextSerialLocked("LT-")
            << "SELECT CASE WHEN EXISTS (SELECT 1 FROM Orders WHERE upper(substr(OrderNo, 1, 3)) = 'LT-' AND "
               "(substr(OrderNo, 4) GLOB '*[^0-9]*') = 1) OR (SELECT MAX(CAST(substr(OrderNo, 4) AS INTEGER)) FROM "
               "Orders WHERE upper(substr(OrderNo, 1, 3)) = 'LT-' AND (substr(OrderNo, 4) GLOB '*[^0-9]*') = 0) > "
               "2147483647 THEN (SELECT MAX(tsql_add(tsql_right(OrderNo, tsql_len(OrderNo)-3), 1)) FROM Orders WHERE "
               "OrderNo Like 'LT-%') ELSE (SELECT MAX(CAST(substr(OrderNo, 4) AS INTEGER)) + 1 FROM Orders WHERE "
               "upper(substr(OrderNo, 1, 3)) = 'LT-' AND (substr(OrderNo, 4) GLOB '*[^0-9]*') = 0) "
               "END AS MxVNo";
        // @@IDENTITY and SCOPE_IDENTITY() both become last_insert_rowid().
        QTest::newRow("@@IDENTITY") << "SELECT @@IDENTITY AS MxID"
                                    << "SELECT last_insert_rowid() AS MxID";
        QTest::newRow("SCOPE_IDENTITY()") << "SELECT SCOPE_IDENTITY() AS MxID"
                                          << "SELECT last_insert_rowid() AS MxID";
        // TOP becomes LIMIT placed before the trailing comment.
        QTest::newRow("TOP before a closing comment") << "SELECT TOP 5 OrderNo FROM Orders ORDER BY OrderNo -- list"
                                                      << "SELECT OrderNo FROM Orders ORDER BY OrderNo LIMIT 5 -- list";
        // Date literals take the stored form, and a text comparison gets COLLATE NOCASE.
        QTest::newRow("date literal, literal compared with text")
            << "SELECT OrderID FROM Orders WHERE OrderDate = '5-Jan-2015' AND OrderNo = 'lt-5'"
            << "SELECT OrderID FROM Orders WHERE OrderDate = '2015-01-05 00:00:00.000' AND OrderNo = 'lt-5' COLLATE "
               "NOCASE";
        // A text literal against a number is wrapped in tsql_number; text against text gets NOCASE
        // on both sides and on the CASE result.
        QTest::newRow("text literal compared with a number")
            << "SELECT " + literalTest("'9'", ">", "10") + ", " + literalTest("'x'", "=", "'X'")
            << "SELECT CASE WHEN tsql_number('9', 0) > 10 THEN 1 ELSE 0 END COLLATE NOCASE, CASE WHEN 'x' COLLATE "
               "NOCASE = 'X' COLLATE NOCASE THEN 1 ELSE 0 END COLLATE NOCASE";
        // The tables swap sides, so the RIGHT JOIN becomes a LEFT OUTER JOIN.
        QTest::newRow("RIGHT JOIN turned round")
            << "SELECT r.RoomTitle FROM gen_RoomInfo r RIGHT OUTER JOIN Orders o ON r.RoomID = o.RoomID"
            << "SELECT r.RoomTitle FROM Orders o LEFT OUTER JOIN gen_RoomInfo r ON r.RoomID = o.RoomID";
        // A nested RIGHT JOIN that can be written inline becomes a chain of LEFT OUTER JOINs.
        QTest::newRow("nested join written inline") << "SELECT 1 FROM Orders LEFT JOIN Items RIGHT JOIN OrdersDetail "
                                                       "ON Items.ItemID = OrdersDetail.ItemID ON Orders.OrderID = "
                                                       "OrdersDetail.OrderID"
                                                    << "SELECT 1 FROM Orders LEFT OUTER JOIN OrdersDetail ON "
                                                       "Orders.OrderID = OrdersDetail.OrderID LEFT OUTER JOIN Items ON "
                                                       "Items.ItemID = OrdersDetail.ItemID";
        // A nested INNER JOIN under a LEFT JOIN stays in parentheses.
        QTest::newRow("nested join kept in parentheses")
            << "SELECT 1 FROM Orders LEFT JOIN OrdersDetail INNER JOIN Items ON Items.ItemID = OrdersDetail.ItemID ON "
               "Orders.OrderID = "
               "OrdersDetail.OrderID"
            << "SELECT 1 FROM Orders LEFT OUTER JOIN (OrdersDetail INNER JOIN Items ON Items.ItemID = "
               "OrdersDetail.ItemID) ON "
               "Orders.OrderID = OrdersDetail.OrderID";
        // DELETE gets its FROM.
        QTest::newRow("DELETE without FROM") << "DELETE OrdersDetail WHERE OrderID = 1"
                                             << "DELETE FROM OrdersDetail WHERE OrderID = 1";
        // [a]]b] becomes "a]b" (the doubled ] is one character), and N'' loses its prefix.
        QTest::newRow("N'' and [a]]b]") << "SELECT [a]]b] FROM t WHERE x = N'y'"
                                        << "SELECT \"a]b\" FROM t WHERE x = 'y' COLLATE NOCASE";
        // LEFT of a text column by a whole number from 1 up is SQLite's substr;
        // anything else stays SQL Server's LEFT.
        QTest::newRow("LEFT of a text column")
            << "SELECT Left(OrderNo, 2), LEFT(o.Remarks, 10) FROM Orders o"
            << "SELECT substr(OrderNo, 1, 2) COLLATE NOCASE, substr(o.Remarks, 1, 10) COLLATE NOCASE FROM Orders o";
        // Both sides of the comparison get NOCASE.
        QTest::newRow("LEFT of a text column in a comparison")
            << "SELECT OrderID FROM Orders WHERE Left(OrderNo, 2) = 'lt'"
            << "SELECT OrderID FROM Orders WHERE substr(OrderNo, 1, 2) COLLATE NOCASE = 'lt' COLLATE NOCASE";
        // A non-text column, a datetime, a zero length, a non-literal length or a literal text
        // each stay tsql_left.
        QTest::newRow("LEFT that stays LEFT")
            << "SELECT Left(Qty, 2), Left(EntryDateTime, 4), Left(OrderNo, 0), Left(OrderNo, PatientID), "
               "Left('LT-5', 2) FROM Orders, OrdersDetail"
            << "SELECT tsql_left(Qty, 2) COLLATE NOCASE, tsql_left(EntryDateTime, 4) COLLATE NOCASE, "
               "tsql_left(OrderNo, 0) COLLATE NOCASE, tsql_left(OrderNo, PatientID) COLLATE NOCASE, "
               "tsql_left('LT-5', 2) COLLATE NOCASE FROM Orders, OrdersDetail";
    }

    // Compares the translation with the expected text character for character.
    void translations()
    {
        QFETCH(QString, tsql);
        QFETCH(QString, sqlite);
        QString got;
        QVERIFY2(translate(tsql, got), qPrintable(got));
        QCOMPARE(got, sqlite);
    }

    // ------------------------------------------------------------ outside the subset
    void refusals_data()
    {
        // named is a piece of text the refusal's description must contain.
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("named");
        QTest::newRow("TOP n PERCENT") << "SELECT TOP 10 PERCENT * FROM Orders"
                                       << "TOP n PERCENT";
        QTest::newRow("WITH TIES") << "SELECT TOP 5 WITH TIES * FROM Orders ORDER BY OrderNo"
                                   << "WITH TIES";
        QTest::newRow("ISNULL()") << "SELECT ISNULL(Remarks, '') FROM Orders"
                                  << "ISNULL()";
        QTest::newRow("@@ROWCOUNT") << "SELECT @@ROWCOUNT"
                                    << "@@ROWCOUNT";
        // Datetime literals must be in the dd-MMM-yyyy form.
        QTest::newRow("datetime literal not dd-MMM-yyyy, INSERT")
            << "INSERT INTO Orders (OrderDate) VALUES ('2015/01/05')"
            << "'2015/01/05'";
        QTest::newRow("datetime literal not dd-MMM-yyyy, comparison")
            << "SELECT * FROM Orders WHERE OrderDate >= '5 January 2015'"
            << "'5 January 2015'";
        // A day that does not exist in the month is refused.
        QTest::newRow("31-Feb-2015")
            << "SELECT * FROM Orders WHERE EntryDateTime BETWEEN '31-Feb-2015' AND '01-Mar-2015'"
            << "'31-Feb-2015'";
        // Several statements in one call are refused.
        QTest::newRow("two statements") << "SELECT * FROM Orders; DELETE FROM Orders"
                                        << "';'";
        QTest::newRow("TOP in a UNION") << "SELECT TOP 1 OrderID FROM Orders UNION SELECT 1"
                                        << "TOP in a UNION";
        // NOLOCK is refused in any form, whereas other hints are dropped (see the UPDLOCK trap).
        QTest::newRow("WITH (NOLOCK)") << "SELECT * FROM Orders WITH (NOLOCK) LEFT JOIN OrdersDetail ON 1=1"
                                       << "NOLOCK";
        QTest::newRow("(NOLOCK) without WITH") << "SELECT * FROM Orders (NOLOCK) WHERE Status = 0"
                                               << "NOLOCK";
        QTest::newRow("NOLOCK among locking hints") << "SELECT * FROM Orders WITH (UPDLOCK, NOLOCK)"
                                                    << "NOLOCK";
        QTest::newRow("READUNCOMMITTED") << "SELECT * FROM Orders o WITH (READUNCOMMITTED)"
                                         << "READUNCOMMITTED";
        QTest::newRow("INDEX(...)") << "SELECT * FROM Orders WITH (INDEX(ix_Orders_OrderNo)) WHERE OrderNo = 'x'"
                                    << "INDEX(...)";
        // Parentheses are checked for balance in both directions.
        QTest::newRow("unbalanced parentheses: '(' open") << "SELECT COUNT(* FROM Orders"
                                                          << "unbalanced parentheses";
        QTest::newRow("unbalanced parentheses: ')' alone") << "SELECT OrderID) FROM Orders"
                                                           << "unbalanced parentheses";
        QTest::newRow("CASE without END") << "SELECT CASE WHEN Status = 0 THEN 1 FROM Orders"
                                          << "CASE without END";
        QTest::newRow("variable") << "SELECT * FROM Orders WHERE OrderID = @id"
                                  << "@id";
        QTest::newRow("CAST") << "SELECT CAST(OrderNo AS int) FROM Orders"
                              << "CAST()";
        QTest::newRow("user function") << "SELECT dbo.fnAge(PatientID) FROM Orders"
                                       << "dbo.fnAge()";
        QTest::newRow("CONVERT to datetime") << "SELECT CONVERT(datetime, Remarks) FROM Orders"
                                             << "CONVERT to DATETIME";
        QTest::newRow("CONVERT style") << "SELECT CONVERT(varchar, OrderDate, 113) FROM Orders"
                                       << "CONVERT style 113";
        QTest::newRow("datetime arithmetic") << "SELECT OrderDate + 1 FROM Orders"
                                             << "datetime arithmetic";
        QTest::newRow("LIKE on a datetime column") << "SELECT * FROM Orders WHERE OrderDate LIKE 'Jan%'"
                                                   << "LIKE on a datetime column";
        QTest::newRow("LIKE with a [ ] set") << "SELECT * FROM Orders WHERE OrderNo LIKE '[LX]T-%'"
                                             << "LIKE patterns with [ ]";
        QTest::newRow("SELECT * over a RIGHT JOIN")
            << "SELECT * FROM gen_RoomInfo RIGHT JOIN Orders ON gen_RoomInfo.RoomID = Orders.RoomID"
            << "SELECT * over a RIGHT JOIN";
        QTest::newRow("OFFSET ... FETCH") << "SELECT OrderID FROM Orders ORDER BY OrderID OFFSET 5 ROWS"
                                          << "OFFSET";
        QTest::newRow("bitwise operator") << "SELECT Status & 1 FROM Orders"
                                          << "'&'";
        QTest::newRow("|| operator") << "SELECT OrderNo || 'x' FROM Orders"
                                     << "'||'";
        QTest::newRow("EXEC") << "EXEC sp_who"
                              << "not EXEC";
        QTest::newRow("common table expression") << "WITH x AS (SELECT 1 AS a) SELECT a FROM x"
                                                 << "WITH";
        QTest::newRow("SELECT ... INTO") << "SELECT * INTO Backup FROM Orders"
                                         << "SELECT ... INTO";
        QTest::newRow("UPDATE ... FROM") << "UPDATE Orders SET Status = 1 FROM Orders JOIN OrdersDetail ON 1=1"
                                         << "UPDATE ... FROM";
        QTest::newRow("comma list with JOIN") << "SELECT 1 FROM Orders, Items JOIN OrdersDetail ON 1=1"
                                              << "','";
        QTest::newRow("unterminated string") << "SELECT 'abc FROM Orders"
                                             << "unterminated string";
        QTest::newRow("TOP with an expression") << "SELECT TOP (@n) OrderID FROM Orders"
                                                << "@n";
        QTest::newRow("temporary table") << "SELECT * FROM #work"
                                         << "#work";
        // Against a derived table's column the translator cannot tell the type, so it won't
        // convert the date literal.
        QTest::newRow("date literal against a derived table's alias")
            << "SELECT * FROM (SELECT MAX(OrderDate) AS Newest FROM Orders) x WHERE x.Newest > '01-Jan-2015'"
            << "whose type it cannot tell";
        // Deep nesting of any kind is refused instead of running out of stack.
        QTest::newRow("3000 nested parentheses")
            << "SELECT " + QString(3000, u'(') + "1" + QString(3000, u')') << "nested too deeply";
        QTest::newRow("3000 nested CASE") << "SELECT " + QStringLiteral("CASE WHEN 1 = 1 THEN ").repeated(3000) + "1"
                                                 + QStringLiteral(" END").repeated(3000)
                                          << "nested too deeply";
        QTest::newRow("2000 nested subqueries")
            << "SELECT COUNT(*) FROM Orders WHERE OrderID IN "
                   + QStringLiteral("(SELECT OrderID FROM Orders WHERE OrderID IN ").repeated(2000) + "(1)"
                   + QString(2000, u')')
            << "nested too deeply";
        // A '+' chain has its own limit of 256 operators.
        QTest::newRow("a '+' chain of 5000")
            << "SELECT OrderNo" + QStringLiteral(" + 'x'").repeated(5000) + " FROM Orders"
            << "more than 256 '+'";
        // One level past the 32 accepted above.
        QTest::newRow("33 nested parentheses")
            << "SELECT " + QString(33, u'(') + "1" + QString(33, u')') << "more than 32 levels";
    }

    // Every refusal must be a DbError with ErrDialect whose description names the refused
    // construct.
    void refusals()
    {
        QFETCH(QString, tsql);
        QFETCH(QString, named);
        // A refused statement must be refused again and not served from the cache.
        for (int attempt = 0; attempt < 2; ++attempt) { // the second answer comes from the cache
            try {
                const QString sqlite = translator_->translate(tsql);
                QFAIL(qPrintable("translated instead of refused: " + sqlite));
            } catch (const DbError& e) {
                // The error number tells a dialect refusal apart from other database errors.
                QCOMPARE(e.number(), int(ErrDialect));
                QVERIFY2(e.description().contains(named), qPrintable(e.description()));
            }
        }
    }

    // ------------------------------------------------------------ column names
    // LEFT(x, n) translated to substr(x, 1, n) gives what SQL Server's LEFT
    // (tsql_left) gives on every text a column holds: characters, not bytes,
    // are counted, and NULL stays NULL.
    void leftAsSubstrGivesLeftsText_data()
    {
        QTest::addColumn<QString>("value"); // the SQL of the value stored in OrderNo
        QTest::newRow("ascii") << "'LT-12'";
        QTest::newRow("empty") << "''";
        QTest::newRow("NULL") << "NULL";
        QTest::newRow("two-byte letters") << QStringLiteral("'Gr\u00fc\u00dfe'");
        // Characters that take three and four UTF-8 bytes.
        QTest::newRow("three- and four-byte characters") << QStringLiteral("'\u20ac\U0001F489x\u4e2d'");
        QTest::newRow("a combining mark") << QStringLiteral("'e\u0301t\u00e9'");
        QTest::newRow("a number stored as text") << "12345";
        QTest::newRow("a decimal stored as text") << "2.5";
        QTest::newRow("blanks") << "' a  '";
    }

    // For each n the translation must use substr, and its result must equal tsql_left's on the
    // same stored value.
    void leftAsSubstrGivesLeftsText()
    {
        QFETCH(QString, value);
        // Order 1's number is replaced inside each case's savepoint, so the change is undone after
        // each run.
        const QString setup = "UPDATE Orders SET OrderNo = " + value + " WHERE OrderID = 1";
        // n goes past the longest value, so the whole text comes back.
        for (int n : {1, 2, 3, 4, 10}) {
            const QString tsql = QStringLiteral("SELECT Left(OrderNo, %1) FROM Orders WHERE OrderID = 1").arg(n);
            QString sqlite;
            QVERIFY2(translate(tsql, sqlite), qPrintable(sqlite));
            QVERIFY2(sqlite.contains(QStringLiteral("substr(OrderNo, 1, %1)").arg(n)), qPrintable(sqlite));
            const Outcome got = outcome(setup, sqlite, {});
            // tsql_left is called directly in plain SQL as the reference.
            const Outcome want = outcome(
                setup, QStringLiteral("SELECT tsql_left(OrderNo, %1) FROM Orders WHERE OrderID = 1").arg(n), {});
            QVERIFY2(got.error.isEmpty(), qPrintable(got.error));
            QCOMPARE(got.rows, want.rows);
            QCOMPARE(got.rows.size(), 1);
        }
    }

    // Result column names must be the bare names even when the same name appears twice.
    void columnNamesOfAJoinInParentheses()
    {
        // The nested join stays in parentheses; SQLite would name the second ItemID "ItemID:1".
        QString sqlite;
        QVERIFY2(translate("SELECT Items.ItemID, OrdersDetail.ItemID, Orders.OrderID, OrdersDetail.OrderID FROM Orders "
                           "LEFT OUTER JOIN "
                           "OrdersDetail INNER JOIN Items ON Items.ItemID = OrdersDetail.ItemID ON Orders.OrderID = "
                           "OrdersDetail.OrderID "
                           "WHERE Orders.OrderID = 1",
                           sqlite),
                 qPrintable(sqlite));
        // The nested join must stay in parentheses, or the names below would not be tested.
        QVERIFY2(sqlite.contains(QLatin1String("(OrdersDetail")), qPrintable(sqlite));
        sqlite3_stmt* s = nullptr;
        // The statement is only prepared, never stepped; column names are available after prepare.
        QCOMPARE(sqlite3_prepare_v2(db_, sqlite.toUtf8().constData(), -1, &s, nullptr), SQLITE_OK);
        QStringList names;
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            names << tsql::resultColumnName(s, c);
        sqlite3_finalize(s);
        // resultColumnName must give the bare name for both duplicates.
        QCOMPARE(names, QStringList({"ItemID", "ItemID", "OrderID", "OrderID"}));
    }

    // ------------------------------------------------------------ cost of a translation
    void translationCost()
    {
        // The slip statement serves as a large real statement.
        const QString statement = slip(3);
        const QSet<QString> columns = tsql::datetimeColumns(db_);
        QString first;
        QElapsedTimer timer;
        timer.start();
        const int fresh = 200;
        // A fresh translator each pass has nothing cached, so this averages a full translation.
        for (int i = 0; i < fresh; ++i) {
            tsql::Translator t(columns);
            first = t.translate(statement);
        }
        const double uncachedUs = timer.nsecsElapsed() / 1000.0 / fresh;
        // One translator reused: after the first call, translations come from its cache.
        tsql::Translator cached(columns);
        // Both translators must give the same text.
        QCOMPARE(cached.translate(statement), first);
        timer.restart();
        const int repeats = 20000;
        qsizetype total = 0;
        for (int i = 0; i < repeats; ++i)
            total += cached.translate(statement).size();
        const double cachedUs = timer.nsecsElapsed() / 1000.0 / repeats;
        // Summing the lengths uses every result and checks that each has the first one's length.
        QCOMPARE(total, first.size() * repeats);
        qInfo("order slip: %.1f us to translate, %.2f us from the cache", uncachedUs, cachedUs);
#if !defined(__SANITIZE_ADDRESS__) // instrumented builds run several times slower
        // Within 1000 microseconds per translation.
        QVERIFY2(uncachedUs < 1000, qPrintable(QString::number(uncachedUs)));
#endif
        // The cache must be at least ten times faster than translating.
        QVERIFY2(cachedUs < uncachedUs / 10, qPrintable(QString::number(cachedUs)));
    }
};

// No GUI application is needed; the whole test runs on the database connection.
QTEST_GUILESS_MAIN(TestTsql)
#include "tst_tsql.moc"
