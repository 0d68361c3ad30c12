// Every statement function of the libraries, run through the embedded
// backend's T-SQL translation on the fixture with a few orders: each
// translates, runs, and gives the columns and rows its window reads.
#include "counter/CounterStatements.h"
#include "nursing/NursingStatements.h"
#include "orders/OrderRecords.h"
#include "orders/OrderStatements.h"
#include "orders/ReportPrinting.h"
#include "stations/StationStatements.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

using namespace ward;
using namespace ward::orders;

namespace {

// A lab-test order (two lines), a medicine order and a service order of
// patient 101, and a pending X-ray order of patient 102.
const QString kOrders = QStringLiteral(
    "INSERT INTO Orders (OrderID, OrderNo, OrderDate, PatientID, DoctorID, RoomID, PanelCompanyID, Status, "
    "EntryDateTime) VALUES "
    "(1, 'LT-1', '2025-03-02 00:00:00.000', 101, 2, 3, 2, 1, '2025-03-02 08:00:00.000'), "
    "(2, 'MO-1', '2025-03-02 00:00:00.000', 101, 2, 3, 2, 0, '2025-03-02 09:00:00.000'), "
    "(3, 'HS-1', '2025-03-02 00:00:00.000', 101, 2, 3, NULL, 0, '2025-03-02 10:00:00.000'), "
    "(4, 'XR-1', '2025-03-03 00:00:00.000', 102, 2, 2, NULL, 0, '2025-03-03 08:00:00.000');"
    "INSERT INTO OrdersDetail (OrderDetailID, OrderID, ItemID, Qty, Notes) VALUES "
    "(10, 1, 1, 1500, 'CBC'), (11, 1, 5, 1750.5, 'HbA1c'), (12, 2, 3, 1, 'Zelotin Syp 60ml'), "
    "(13, 2, 1, 2, 'Paxelol 500mg Tab'), (14, 3, 31, 250, 'Nebulization'), (15, 4, 10, 1200, 'Chest X-Ray PA');");

// The leading columns every slip statement must return, in this order; the check compares only as
// many field names as are listed, so a slip may carry more columns after Qty.
const QStringList kSlipColumns{"OrderID",   "OrderNo", "OrderDate", "PatientName", "PartyTitle",
                               "RoomTitle", "ItemID",  "ItemCode",  "ItemTitle",   "Qty"};
// The leading columns every order-lines statement must return, whichever line source it reads.
const QStringList kLineColumns{"OrderID", "OrderDetailID", "ItemID"};

} // namespace

// Each statement in the data table runs against one fixture database filled once for the whole
// case, while the writes get a database of their own.
class tst_Statements : public QObject {
    Q_OBJECT
private slots:
    // The reads share one database.
    void initTestCase()
    {
        // Built once, so every data row of everyStatementRuns reads the same four orders; a row
        // that changed the data would shift the expected values of the rows after it.
        env_ = std::make_unique<test::TestEnv>();
        test::execSqlite(env_->dbPath(), kOrders);
    }
    void cleanupTestCase() { env_.reset(); }
    void everyStatementRuns_data();
    void everyStatementRuns();
    void everyWriteRuns();

private:
    std::unique_ptr<test::TestEnv> env_;
};

// Each row holds a statement, its bound parameters, the leading column names expected and the
// values of the first listed column, one per result row.
void tst_Statements::everyStatementRuns_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QStringList>("columns"); // the first columns of the result
    QTest::addColumn<QStringList>("firstColumn");

    // The lambda takes the parameters last so they can default to none, but streams them second to
    // match the column order declared above.
    const auto row = [](const char* tag, const QString& sql, const QStringList& columns, const QStringList& first,
                        const QVariantList& params = {}) { QTest::newRow(tag) << sql << params << columns << first; };
    // orders: the order-form design
    row("browse, lab tests pending", OrderBrowseQuery(OrderPrefixFilter(LabTestOrderPrefix), OrderStatusFilter(0)),
        {"OrderID", "OrderNo"}, {});
    // Order 1 is the only lab-test order and the only one with status 1, so the pending browse
    // above is empty and the sent one gives just it.
    row("browse, lab tests sent", OrderBrowseQuery(OrderPrefixFilter(LabTestOrderPrefix), OrderStatusFilter(1)),
        {"OrderID", "OrderNo"}, {"1"});
    // MO-1 is order 2 and still at status 0, so the bound number finds it under the pending
    // filter.
    row("look-up by number", OrderNoLookUpQuery(OrderStatusFilter(0)), {"OrderID"}, {"2"}, {"MO-1"});
    // The expected values are compared unsorted when the statement has ORDER BY, so a list not in
    // ascending order, such as 6 before 2, checks the statement's own ordering.
    row("admission with panel company", AdmissionQuery("101", true), {"AdmitID", "AdmitVNo"}, {"6", "2"});
    row("admission", AdmissionQuery("102", false), {"AdmitID", "AdmitVNo"}, {"3"});
    // The appended condition narrows the list to patient 103 through the one bound parameter.
    row("patients", PatientListQuery() + " AND PatientID = ?", {"PatientName", "PatientID"}, {"Zainab Okonjo"}, {103});
    row("rooms", RoomListQuery(), {"RoomID", "RoomTitle"}, {"3", "1", "2"});
    row("panel companies", PanelCompanyListQuery(), {"PanelCompanyID", "PanelCompanyName"}, {"2", "1"});
    row("doctors", DoctorListQuery(), {"PartyID", "PartyTitle"}, {"5", "2", "1"});
    row("lab tests offered", CategoryItemListQuery(7), {"ProductID", "ProductTitle", "SalePrice"},
        {"1", "2", "3", "5"});
    row("table count", TableCountQuery("gen_PatientsInfo"), {"RecCount"}, {"6"});
    row("product lines", OrderLinesQuery(productLinesQuery(), 1), kLineColumns, {"1", "1"});
    row("item lines", OrderLinesQuery(itemLinesQuery(), 2), kLineColumns, {"2", "2"});
    // LT-1 and XR-1 are the only orders of their prefixes, so each next serial comes out as 2.
    row("next serial", nextSerialStatement(LabTestOrderPrefix, false), {"MxVNo"}, {"2"});
    row("next serial, locked", nextSerialStatement(XRayOrderPrefix, true), {"MxVNo"}, {"2"});
    row("status, locked", LockedStatusQuery(2), {"Status"}, {"0"});
    // Order 2's two lines, 12 and 13, with the order's status beside each quantity.
    row("stored lines", StoredLinesQuery(2, false), {"OrderDetailID", "Qty", "OrderStatus"}, {"12", "13"});
    row("stored lines, locked", StoredLinesQuery(1, true), {"OrderDetailID"}, {"10", "11"});
    row("search: admitted patients", AdmittedPatientsQuery(), {"RoomTitle", "PatientID"},
        {"ICU-1", "Room 101", "Room 102", "Room 102"});
    row("search: items", ItemsQuery(), {"Item_Title", "Item_Code", "ItemID"},
        {"Corvamycin 250mg Cap", "Fenaridex 10mg Inj", "Paxelol 500mg Tab", "Zelotin Syp 60ml"});
    row("search: tests", TestsQuery("4", QString()), {"Test_Title", "Test_ID"},
        {"Chest X-Ray PA", "Knee Joint AP/Lat"});
    row("search: services", HospitalServicesQuery(), {"Srvs_Title", "Srvs_ID"},
        {"Injection Fee", "Nebulization", "Oxygen per Hour"});
    // counter
    row("counter browse", OrderBrowseQuery(counter::CounterPrefixFilter(ServiceOrderPrefix), OrderStatusFilter(0)),
        {"OrderID", "OrderNo"}, {"3"});
    // With no status filter the browse returns all four orders whatever their status.
    row("every order", OrderBrowseQuery(counter::EveryOrderFilter(), OrderStatusFilter(std::nullopt)),
        {"OrderID", "OrderNo"}, {"1", "2", "3", "4"});
    row("service lines", OrderLinesQuery(LinesStatement(LineItems::Charges), 3), kLineColumns, {"3"});
    row("counter slip, lab test", counter::CounterSlipQuery(lineCodeSourceOf("LT-1"), 1), kSlipColumns, {"1", "1"});
    // A null code source still gives a slip, here of order 4's single X-ray line.
    row("counter slip, no code source", counter::CounterSlipQuery(nullptr, 4), kSlipColumns, {"4"});
    // Orders 3 and 4 come back, but not order 2, which is also at status 0.
    row("counter's pending orders", counter::CounterPendingOrdersQuery(), {"OrderID", "OrderNo"}, {"3", "4"});
    row("counter's admitted patients", counter::CounterAdmittedQuery(), {"AdmitID"}, {"2", "3", "4", "5", "6"});
    // stations
    row("laboratory's pending orders", stations::DepartmentPendingOrdersQuery(OrderSentToLab, LabTestOrderPrefix),
        {"OrderID", "OrderNo"}, {"1"});
    row("pharmacy's pending orders", stations::DepartmentPendingOrdersQuery(OrderPending, MedicineOrderPrefix),
        {"OrderID", "OrderNo"}, {"2"});
    row("laboratory's admitted patients", stations::LaboratoryAdmittedQuery(), {"AdmitID"}, {"2", "3", "4", "5", "6"});
    row("pharmacy's admitted patients", stations::PharmacyAdmittedQuery(), {"AdmitID"}, {"2", "3", "4", "5", "6"});
    row("laboratory slip",
        stations::DepartmentSlipStatement(stations::SlipItemCode::ProductCode, stations::SlipLineOrder::AsEntered, 1),
        kSlipColumns, {"1", "1"});
    row("pharmacy slip",
        stations::DepartmentSlipStatement(stations::SlipItemCode::None, stations::SlipLineOrder::ByNotes, 2),
        kSlipColumns, {"2", "2"});
    row("admitted patients", stations::AdmittedPatientsListQuery(), {"AdmitID", "AdmitVNo"}, {"2", "3", "4", "5", "6"});
    // nursing
    row("services offered", nursing::ServiceItemListQuery(), {"Srvs_Title", "Srvs_ID"},
        {"Injection Fee", "Nebulization", "Oxygen per Hour"});
    // Order 3's line comes before order 1's two lines; the medicine order 2 of the same patient is
    // not among them.
    row("pending lines", nursing::PendingLinesQuery("101"), {"OrderID", "OrderDetailID", "OrderNo"}, {"3", "1", "1"});
    row("medicine orders", nursing::MedicineOrdersQuery(QString()), {"OrderID", "OrderNo"}, {"2"});
    // Patient 102 has only the X-ray order, so the medicine list for that patient is empty.
    row("a patient's medicine orders", nursing::MedicineOrdersQuery("102"), {"OrderID", "OrderNo"}, {});
    // Only the first two slip columns are checked; patient 101's five lines across orders 1, 2 and
    // 3 come back for the bound 101.
    row("a patient's order lines", nursing::PatientMedicineSlipQuery(), kSlipColumns.mid(0, 2),
        {"1", "1", "2", "2", "3"}, {101});
}

void tst_Statements::everyStatementRuns()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, firstColumn);

    // A fresh connection for each row, on the shared database file.
    const db::ConnectionPtr c = env_->open();
    const db::Recordset rs = c->execute(sql, params);
    // Only the leading field names are compared, so a statement may return extra columns after
    // those listed.
    QCOMPARE(rs.fieldNames().mid(0, columns.size()), columns);
    QStringList first;
    // Reads the first listed column by name from every row; an empty result gives an empty list,
    // matching rows that expect none.
    for (int i = 0; i < rs.recordCount(); ++i)
        first << rs.at(i, columns.first()).toString();
    // A statement without ORDER BY gives its rows in no particular order.
    if (!sql.contains(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
        first.sort();
    // The ORDER BY check looks anywhere in the text, without regard to case, so a statement that
    // orders only inside a subquery is compared unsorted.
    QCOMPARE(first, firstColumn);
}

// The counter's two writes: a corrected rate, and an order's lines removed
// before they are written anew.
void tst_Statements::everyWriteRuns()
{
    // A separate environment, so these writes leave the shared database of the read rows as it
    // was.
    test::TestEnv env;
    test::execSqlite(env.dbPath(), kOrders);
    const db::ConnectionPtr c = env.open();
    c->execute(counter::LineRateUpdate(QStringLiteral("1625.25"), 11, 1));
    c->execute(counter::LineRateUpdate(QStringLiteral("5"), 11, 2)); // the line is not order 2's
    QCOMPARE(test::queryRows(env.dbPath(), "SELECT OrderDetailID, Qty FROM OrdersDetail WHERE OrderID = 1"),
             QStringLiteral("10|1500\n11|1625.25"));
    // Removes all of order 1's lines, leaving 2|2, 3|1 and 4|1 when counted by order.
    c->execute(counter::OrderLinesDelete(1));
    QCOMPARE(test::queryRows(env.dbPath(), "SELECT OrderID, COUNT(*) FROM OrdersDetail GROUP BY OrderID"),
             QStringLiteral("2|2\n3|1\n4|1"));

    // The order records: a new order with a line, a status moved on, an order removed.
    c->execute(OrderInsertStatement(), {QDate(2025, 3, 4), "XR-2", 103, 5, QVariant(), 2, "knee", 0, 0, 1});
    // The new order takes OrderID 5, one past the fixture's highest, and this line is attached to
    // it.
    c->execute(OrderLineInsertStatement(), {5, 11, 1000, "Knee Joint AP/Lat"});
    // Moves order 3 to status 3; order 4's lines go before the order itself.
    c->execute(OrderStatusUpdate(3, 3));
    c->execute(OrderLinesDeleteStatement(4));
    c->execute(OrderDeleteStatement(4));
    // Order 4 is gone, order 3 shows status 3, and order 5 stores the one null parameter as a NULL
    // RoomID beside its remarks "knee".
    QCOMPARE(test::queryRows(env.dbPath(), "SELECT OrderID, OrderNo, PatientID, RoomID, Remarks, Status FROM Orders "
                                           "WHERE OrderID > 2"),
             QStringLiteral("3|HS-1|101|3|NULL|3\n5|XR-2|103|NULL|knee|0"));
    // Only order 3's line and the new line of order 5 remain above order 2.
    QCOMPARE(test::queryRows(env.dbPath(), "SELECT OrderID, ItemID, Qty, Notes FROM OrdersDetail WHERE OrderID > 2"),
             QStringLiteral("3|31|250|Nebulization\n5|11|1000|Knee Joint AP/Lat"));
}

QTEST_MAIN(tst_Statements)
#include "tst_statements.moc"
