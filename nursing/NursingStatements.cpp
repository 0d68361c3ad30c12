/*
 * Builds the nursing station's SQL statements as strings. Ids reach PendingLinesQuery and
 * MedicineOrdersQuery as text pasted into the WHERE clause, while the slip statement leaves a "?"
 * for its caller to bind. The medicine list and the slip share the same room, doctor and patient
 * joins. As a result, an order without a room, doctor or patient record still appears, with those
 * columns empty.
 */
#include "nursing/NursingStatements.h"

#include "orders/ReportPrinting.h"

namespace ward::nursing {

QString ServiceItemListQuery()
{
    // Only services not discontinued, and only charge ids above 30.
    return QStringLiteral("SELECT  ChargesTitle AS Srvs_Title, ChargesID AS Srvs_ID FROM gen_ChargesInfo ")
           + QStringLiteral(" WHERE Discontinue = 0 AND ChargesID > 30 ");
}

QString PendingLinesQuery(const QString& patientId)
{
    // At most 100 pending lines (OrderStatus 0), from orders whose number has no "MO-" anywhere in
    // it. The id is pasted unquoted, so it must be non-empty digits.
    return QStringLiteral(" SELECT Top 100 OrderID, OrderDetailID, OrderNo, PatientID, PatientName, "
                          "PartyTitle, RoomTitle, PanelCompanyName, EntryDateTime, Notes, Qty     ")
           + QStringLiteral(" FROM vw_Order ") + QStringLiteral(" WHERE PatientID = ") + patientId
           + QStringLiteral(" AND OrderStatus=0") + QStringLiteral(" AND OrderNo NOT LIKE '%MO-%'")
           + QStringLiteral(" ORDER BY EntryDateTime DESC, OrderDetailID ");
}

QString MedicineOrdersQuery(const QString& patientId)
{
    // RIGHT(..., LEN - 3) drops the three-character prefix, so "MO-1207" is shown as "1207".
    // Status 0 reads PENDING and any other value reads COMPLETED.
    QString sql =
        QStringLiteral("SELECT     Top 500 Orders.OrderID, RIGHT(Orders.OrderNo, LEN(Orders.OrderNo) - 3) AS OrderNo, "
                       "Orders.OrderDate, Orders.PatientID, gen_PatientsInfo.PatientName, ")
        + QStringLiteral("         gen_PartiesInfo.PartyTitle AS DoctorName, gen_RoomInfo.RoomTitle, CASE WHEN "
                         "Orders.Status = 0 THEN 'PENDING' ELSE 'COMPLETED' END AS Status, ")
        + QStringLiteral("         Orders.EntryDateTime ")
        + QStringLiteral("     FROM         gen_RoomInfo RIGHT OUTER JOIN")
        + QStringLiteral("         Orders ON gen_RoomInfo.RoomID = Orders.RoomID LEFT OUTER JOIN")
        + QStringLiteral("         gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN")
        + QStringLiteral("         gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID")
        // The prefix compared through LEFT: the same rows as "OrderNo Like 'MO-%'",
        // but the newest 500 are then read by key from the end of the table
        // instead of sorting every medicine order of the hospital.
        + QStringLiteral(" WHERE LEFT(Orders.OrderNo, 3) = 'MO-' ");
    // With no id, the statement lists the newest 500 orders of every patient.
    if (!patientId.isEmpty())
        sql += QStringLiteral(" AND Orders.PatientID = ") + patientId;
    // OrderID descending puts the newest first, so TOP 500 keeps the latest ones.
    return sql + QStringLiteral(" ORDER BY Orders.OrderID DESC");
}

QString PatientMedicineSlipQuery()
{
    // The id and the name are joined into one column, so patient 42 gives "42 - " followed by the
    // name. ItemID is the line's OrderDetailID. Through the left join, an order with no lines
    // still yields one row, with its item columns null.
    return QStringLiteral(
               "SELECT     OrdersDetail.OrderID, Right(Orders.OrderNo, Len(Orders.OrderNo) - 3) AS OrderNo , "
               "Orders.EntryDateTime, CONVERT(Varchar, Orders.PatientID, 0) ")
           + QStringLiteral(
               "         + ' - ' + gen_PatientsInfo.PatientName AS PatientName, gen_PartiesInfo.PartyTitle, "
               "gen_RoomInfo.RoomTitle, OrdersDetail.OrderDetailID AS ItemID, ")
           // The lines of every kind of order: each line's code from its own item's table.
           + orders::lineCodeColumn() + QStringLiteral(" AS ItemCode,")
           + QStringLiteral("         OrdersDetail.Notes AS ItemTitle, OrdersDetail.Qty")
           + QStringLiteral(" FROM         gen_RoomInfo RIGHT OUTER JOIN")
           + QStringLiteral("         Orders ON gen_RoomInfo.RoomID = Orders.RoomID LEFT OUTER JOIN")
           + QStringLiteral("         gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN")
           + QStringLiteral(
               "         gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID LEFT OUTER JOIN")
           + QStringLiteral("         OrdersDetail ON Orders.OrderID = OrdersDetail.OrderID") + orders::lineCodeJoins()
           + QStringLiteral(" WHERE Orders.PatientID = ?");
}

} // namespace ward::nursing
