/*
 * Builds SQL text for the laboratory and the pharmacy by joining fixed fragments with shared
 * pieces from the orders library and the caller's values. Integers enter through QString::number,
 * and the prefix is placed between quotes as given. Nothing is run here: callers hand the text to
 * the slip printer or put it into a pending-orders design.
 */
#include "stations/StationStatements.h"

#include "orders/OrderRecords.h"
#include "orders/OrderStatements.h"
#include "orders/PendingOrdersWindow.h"
#include "orders/ReportPrinting.h"

namespace ward::stations {

// The item code is a choice of SQL expression. For ProductCode, a CASE turns a line's missing
// product into '', since the right outer join keeps every line; for None, every row gets ''. The
// order number drops its first three characters, so a stored 'LT-12' shows as '12'. The two ON
// clauses nest: lines are joined to their products first, and that result is joined to Orders on
// OrderID. With orderId 5 the filter reads WHERE (OrdersDetail.OrderID = 5), and ByNotes sorts the
// lines by their text.
QString DepartmentSlipStatement(SlipItemCode code, SlipLineOrder order, qint64 orderId)
{
    // The room, and under it the panel company when the order has one. The
    // item code is the line's own (the product's code for lab tests), never a code
    // found by the line's key in another table.
    const QString itemCode =
        code == SlipItemCode::ProductCode ? QStringLiteral(
            "CASE WHEN gen_ProductsInfo.ProductCode IS NULL THEN '' ELSE gen_ProductsInfo.ProductCode END")
                                          : QStringLiteral("''");
    return QStringLiteral("SELECT     OrdersDetail.OrderID, Right(Orders.OrderNo, Len(Orders.OrderNo) - 3) AS OrderNo "
                          ", Orders.OrderDate, "
                          "CONVERT(Varchar, Orders.PatientID, 0) ")
           + QStringLiteral("         + ' - ' + gen_PatientsInfo.PatientName AS PatientName, "
                            "gen_PartiesInfo.PartyTitle, ")
           + orders::slipRoomTitleColumn() + QStringLiteral(", ")
           + QStringLiteral("         OrdersDetail.OrderDetailID AS ItemID, ") + itemCode
           + QStringLiteral(" AS ItemCode, ")
           + QStringLiteral("         OrdersDetail.Notes AS ItemTitle, OrdersDetail.Qty ") + orders::SlipOrderJoins()
           + QStringLiteral("     gen_ProductsInfo RIGHT OUTER JOIN ")
           + QStringLiteral("     OrdersDetail ON gen_ProductsInfo.ProductID = OrdersDetail.ItemID ON Orders.OrderID = "
                            "OrdersDetail.OrderID")
           + QStringLiteral(" WHERE (OrdersDetail.OrderID = ") + QString::number(orderId) + QStringLiteral(")")
           + (order == SlipLineOrder::AsEntered ? orders::kLinesAsEntered
                                                : QStringLiteral(" ORDER BY OrdersDetail.Notes "));
}

// Lists open admissions only, where DischargeDate is null. The right and left outer joins keep an
// admission that has no doctor, room or patient row, with nulls in those columns. Searcher joins
// room and name, e.g. 'Room 102 - nadia pembrook', and Status is the constant 'ADMITED'.
QString AdmittedPatientsListQuery()
{
    return QStringLiteral("SELECT     data_PatientAdmitInfo.AdmitID, data_PatientAdmitInfo.AdmitVNo, "
                          "data_PatientAdmitInfo.AdmitDate, gen_RoomInfo.RoomTitle, ")
           + QStringLiteral("     gen_PatientsInfo.PatientID, gen_PatientsInfo.PatientName, gen_PatientsInfo.Age, "
                            "gen_PatientsInfo.PhoneNo, gen_PatientsInfo.Address,")
           + QStringLiteral(
               "     gen_RoomInfo.RoomTitle + ' - ' + gen_PatientsInfo.PatientName AS Searcher, 'ADMITED' AS Status,")
           + QStringLiteral("     gen_PartiesInfo.PartyTitle AS DoctorName")
           + QStringLiteral(" FROM         gen_PartiesInfo RIGHT OUTER JOIN")
           + QStringLiteral(
               "     data_PatientAdmitInfo ON gen_PartiesInfo.PartyID = data_PatientAdmitInfo.PartyID LEFT OUTER JOIN")
           + QStringLiteral("     gen_RoomInfo ON data_PatientAdmitInfo.RoomID = gen_RoomInfo.RoomID LEFT OUTER JOIN")
           + QStringLiteral("     gen_PatientsInfo ON data_PatientAdmitInfo.PatientID = gen_PatientsInfo.PatientID")
           + QStringLiteral(" WHERE (data_PatientAdmitInfo.DischargeDate Is Null)");
}

// With a prefix of 'LT-' the condition reads Orders.OrderNo Like 'LT-%', so only orders of that
// kind at exactly that status are listed, followed by the shared PendingByOrderNo fragment
// appended last.
QString DepartmentPendingOrdersQuery(int status, const QString& prefix)
{
    // Department lists show the serial without its three-character prefix.
    return QStringLiteral("SELECT     Orders.OrderID, RIGHT(Orders.OrderNo, LEN(Orders.OrderNo) - 3) AS OrderNo, "
                          "Orders.OrderDate, "
                          "Orders.PatientID, gen_PatientsInfo.PatientName, "
                          "         gen_PartiesInfo.PartyTitle AS DoctorName, gen_RoomInfo.RoomTitle, ")
           + orders::PendingOrderTypeText() + orders::PendingOrdersJoins() + QStringLiteral(" WHERE (Orders.Status = ")
           + QString::number(status) + QStringLiteral(") AND Orders.OrderNo Like '") + prefix + QStringLiteral("%' ")
           + orders::PendingByOrderNo();
}

// Both admitted statements end with the same open-admissions condition; the laboratory's version
// also brings in PanelCompany through a right outer join on PanelCompanyID.
QString LaboratoryAdmittedQuery()
{
    return orders::AdmissionFields()
           + QStringLiteral(
               " FROM  PanelCompany RIGHT OUTER JOIN"
               "       data_PatientAdmitInfo ON PanelCompany.PanelCompanyID = data_PatientAdmitInfo.PanelCompanyID "
               "LEFT OUTER JOIN"
               "       gen_PartiesInfo ON data_PatientAdmitInfo.PartyID = gen_PartiesInfo.PartyID LEFT OUTER JOIN"
               "       gen_RoomInfo ON data_PatientAdmitInfo.RoomID = gen_RoomInfo.RoomID LEFT OUTER JOIN"
               "       gen_PatientsInfo ON data_PatientAdmitInfo.PatientID = gen_PatientsInfo.PatientID")
           + orders::OpenAdmissionsCondition();
}

QString PharmacyAdmittedQuery() { return orders::AdmittedWithPackagesQuery() + orders::OpenAdmissionsCondition(); }

} // namespace ward::stations
