/*
 * Builds the counter's SQL statements as plain strings: browse filters, a line's rate update, an
 * order's line deletion, one order's slip, the pending-orders list and the admitted-patients list.
 * Pieces shared with other programs, such as joins, the slip's room column and line ordering, come
 * from the orders module and are spliced between literal fragments. The leading and trailing
 * spaces in each fragment keep the joined text valid. Every value is concatenated straight into
 * the statement text.
 */
#include "counter/CounterStatements.h"

#include "shell/Numbers.h"
#include "orders/OrderRecords.h"
#include "orders/OrderStatements.h"
#include "orders/PendingOrdersWindow.h"
#include "orders/ReportPrinting.h"

namespace ward::counter {

QString CounterPrefixFilter(const QString& prefix)
{
    // The prefix goes inside a LIKE pattern with a trailing %, so "LT-" matches every order number
    // beginning with it. The piece starts with WHERE, so it must come after the query's FROM part.
    return QStringLiteral(" WHERE OrderNo Like  '") + prefix + QStringLiteral("%' ");
}

// A condition true for every row, so the browse query keeps the same WHERE shape as the prefix
// filter while excluding nothing.
QString EveryOrderFilter() { return QStringLiteral(" ") + QStringLiteral(" WHERE 0=0 "); }

QString LineRateUpdate(const QString& rate, qint64 lineId, qint64 orderId)
{
    // The rate is inserted as text and must already be a numeric literal. It is written to the QTY
    // column. Both ids must match, so a line id from another order changes no row.
    return QStringLiteral("UPDATE OrdersDetail SET  QTY = ") + rate + QStringLiteral(" WHERE OrderDetailID = ")
           + QString::number(lineId) + QStringLiteral(" AND OrderID = ") + QString::number(orderId);
}

QString OrderLinesDelete(qint64 orderId)
{
    // Deletes every line of the order; the deletion window runs this right before inserting the
    // grid's lines again.
    return QStringLiteral("DELETE FROM OrdersDetail WHERE OrderID=") + QString::number(orderId);
}

// With no code source, the lines join Items on ItemID and ItemCode is the literal ''. With a
// source whose column is "''", the join uses the source's table and key, but the code is still
// empty.
QString CounterSlipQuery(const orders::LineCodeSource* code, double orderId)
{
    // The item code is the line's own (its product's code, or empty where the
    // line's table has none), never that of a medicine sharing the line's ItemID.
    const QString codeTable = code ? code->table : QStringLiteral("Items");
    const QString codeKey = codeTable + QStringLiteral(".") + (code ? code->key : QStringLiteral("ItemID"));
    const QString codeColumn = code && code->column != QLatin1String("''")
                                   ? codeTable + QStringLiteral(".") + code->column
                                   : QStringLiteral("''");
    // Right(OrderNo, Len(OrderNo) - 3) drops the first three characters, so "LT-125" shows as
    // "125". The RIGHT OUTER JOIN keeps every line, even one whose ItemID finds no row in the code
    // table. ItemID here is the line's OrderDetailID, and the title is its Notes.
    return QStringLiteral("SELECT     OrdersDetail.OrderID, Right(Orders.OrderNo, Len(Orders.OrderNo) - 3) AS OrderNo "
                          ", Orders.OrderDate, CONVERT(Varchar, Orders.PatientID, 0) ")
           + QStringLiteral("         + ' - ' + gen_PatientsInfo.PatientName AS PatientName, "
                            "gen_PartiesInfo.PartyTitle, ")
           + orders::slipRoomTitleColumn() + QStringLiteral(", OrdersDetail.OrderDetailID AS ItemID, ") + codeColumn
           + QStringLiteral(" AS ItemCode, ")
           + QStringLiteral("         OrdersDetail.Notes AS ItemTitle, OrdersDetail.Qty ") + orders::SlipOrderJoins()
           + QStringLiteral("     ") + codeTable + QStringLiteral(" RIGHT OUTER JOIN ")
           + QStringLiteral("     OrdersDetail ON ") + codeKey
           + QStringLiteral(" = OrdersDetail.ItemID ON Orders.OrderID = OrdersDetail.OrderID")
           + QStringLiteral(" WHERE (OrdersDetail.OrderID = ") + shell::NumText(orderId) + QStringLiteral(")")
           + orders::kLinesAsEntered;
}

QString CounterPendingOrdersQuery()
{
    // Status 0 marks a pending order. The CASE maps LT to LAB TESTS, HS to SERVICES and any other
    // prefix to X-RAYS, which holds only because the WHERE keeps just the LT-, HS- and XR-
    // numbers.
    return QStringLiteral("SELECT     Orders.OrderID, Orders.OrderNo, Orders.OrderDate, Orders.PatientID, "
                          "gen_PatientsInfo.PatientName, "
                          "     gen_PartiesInfo.PartyTitle AS DoctorName, gen_RoomInfo.RoomTitle, ")
           + orders::PendingOrderTypeText()
           + QStringLiteral(", "
                            "     CASE WHEN Left(Orders.OrderNo,2) = 'LT' THEN 'LAB TESTS' ELSE CASE WHEN "
                            "Left(Orders.OrderNo,2) = 'HS' "
                            "THEN 'SERVICES' ELSE 'X-RAYS' END END AS VType ")
           + orders::PendingOrdersJoins()
           + QStringLiteral(
               " WHERE (Orders.Status = 0) "
               " AND (Orders.OrderNo Like 'LT-%' OR Orders.OrderNo Like 'HS-%' OR Orders.OrderNo Like 'XR-%')")
           + orders::PendingByOrderNo();
}

QString CounterAdmittedQuery()
{
    // The shared admitted query, limited to open admissions and sorted by admit date ascending.
    return orders::AdmittedWithPackagesQuery() + orders::OpenAdmissionsCondition()
           + QStringLiteral(" ORDER BY data_PatientAdmitInfo.AdmitDate ");
}

} // namespace ward::counter
