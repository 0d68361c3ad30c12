/*
 * Builds the SQL text of the order windows. Some statements are fixed texts with "?" placeholders
 * whose bound values come from callers such as SaveOrder. Others join typed values (a prefix, a
 * status, an order key) into the text. Several are pieces meant to be joined: a browse query from
 * its prefix and status pieces, and a line statement ending in "= " completed by an order key and
 * kLinesAsEntered. The write-side statements take UPDLOCK and HOLDLOCK so their reads hold until
 * the caller's transaction ends.
 */
#include "orders/OrderStatements.h"

#include "platform/db/TextOrder.h"
#include "shell/Numbers.h"
#include "orders/OrderRecords.h"

namespace ward::orders {

QString productLinesQuery()
{
    // The view is LEFT OUTER joined, so a medicine line with a null ItemID still appears, with
    // null product columns.
    return QStringLiteral(" SELECT OrdersDetail.OrderID, OrdersDetail.OrderDetailID, OrdersDetail.ItemID, "
                          "vw_ProductsInfo.ProductCode, ")
           + QStringLiteral("      vw_ProductsInfo.ProductTitle, OrdersDetail.Qty, OrdersDetail.Notes ")
           + QStringLiteral(" FROM OrdersDetail LEFT OUTER JOIN ")
           + QStringLiteral("      vw_ProductsInfo ON OrdersDetail.ItemID = vw_ProductsInfo.ProductID ")
           + QStringLiteral(" WHERE OrdersDetail.OrderID = ");
}

QString itemLinesQuery()
{
    return QStringLiteral(
               " SELECT OrdersDetail.OrderID, OrdersDetail.OrderDetailID, OrdersDetail.ItemID, Items.ItemCode, ")
           + QStringLiteral("      Items.ItemTitle, OrdersDetail.Qty, OrdersDetail.Notes ")
           + QStringLiteral(" FROM OrdersDetail LEFT OUTER JOIN ")
           + QStringLiteral("      Items ON OrdersDetail.ItemID = Items.ItemID")
           + QStringLiteral(" WHERE OrdersDetail.OrderID = ");
}

QString OrderBrowseQuery(const QString& prefixFilter, const QString& statusFilter)
{
    // The filters carry their own leading spaces and keywords. The status piece begins with AND,
    // so it needs the prefix piece's WHERE before it.
    return QStringLiteral(" SELECT * ") + QStringLiteral(" FROM Orders") + prefixFilter + statusFilter;
}

QString OrderPrefixFilter(const QString& prefix)
{
    // With "LT-" this gives " WHERE OrderNo Like 'LT-%' ", matching every order number with that
    // prefix.
    return QStringLiteral(" WHERE OrderNo Like '") + prefix + QStringLiteral("%' ");
}

QString OrderStatusFilter(std::optional<int> status)
{
    // With status 2 this gives " AND Status = 2 "; with no status it gives an empty text, and the
    // query filters by prefix alone.
    return status ? QStringLiteral(" AND Status = %1 ").arg(*status) : QString();
}

QString OrderNoLookUpQuery(const QString& statusFilter)
{
    // The typed order number is bound to the "?". A status piece then narrows the lookup, for
    // example "... OrderNo = ? AND Status = 1 ".
    return QStringLiteral("Select OrderID From Orders WHERE OrderNo = ?") + statusFilter;
}

QString AdmissionQuery(const QString& patientId, bool withPanelCompany)
{
    // Only admissions without a DischargeDate are open. AdmitID DESC puts the newest first, and
    // PartyID is renamed DoctorID. withPanelCompany adds the PanelCompanyID column.
    return QStringLiteral("SELECT     AdmitID, AdmitVNo, AdmitDate, PatientID, PartyID AS DoctorID, RoomID")
           + (withPanelCompany ? QStringLiteral(", PanelCompanyID ") : QStringLiteral(" "))
           + QStringLiteral(" FROM data_PatientAdmitInfo ") + QStringLiteral(" WHERE PatientID = ") + patientId
           + QStringLiteral(" AND (data_PatientAdmitInfo.DischargeDate IS NULL)")
           + QStringLiteral(" ORDER BY AdmitID DESC");
}

QString PatientListQuery()
{
    // (0=0) lets callers append " AND ..." conditions without checking for an existing WHERE, as
    // ReadPatientListRows does.
    return QStringLiteral("SELECT PatientName, PatientID From gen_PatientsInfo WHERE (0=0) ");
}

db::Recordset ReadPatientList(db::Connection& c)
{
    return db::sortedByText(c.execute(PatientListQuery()), QStringLiteral("PatientName"));
}

std::optional<db::Recordset> ReadPatientListRows(db::Connection& c, const QString& key)
{
    bool ok = false;
    // The key " 42 " trims to 42 and is bound as a number. A key such as "abc" returns nullopt
    // without running any query.
    const double number = key.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return c.execute(PatientListQuery() + QStringLiteral(" AND PatientID = ?"), {number});
}

QString RoomListQuery()
{
    return QStringLiteral("SELECT RoomID, RoomTitle From gen_RoomInfo WHERE (Discontinue=0) ")
           + QStringLiteral(" Order by RoomTitle");
}

QString PanelCompanyListQuery()
{
    return QStringLiteral("SELECT PanelCompanyID, PanelCompanyName From PanelCompany WHERE (Discontinue=0) ")
           + QStringLiteral(" Order by PanelCompanyName");
}

QString DoctorListQuery()
{
    return QStringLiteral("SELECT PartyID, PartyTitle From gen_PartiesInfo WHERE (Discontinue=0) ")
           + QStringLiteral(" AND  SectorID IN (SELECT SectorID FROM gen_SectorInfo WHERE ShowInReceipt = 1 )  ")
           + QStringLiteral(" Order By PartyTitle ");
}

QString chargeLinesQuery()
{
    return QStringLiteral(" SELECT OrdersDetail.OrderID, OrdersDetail.OrderDetailID, OrdersDetail.ItemID, "
                          "gen_ChargesInfo.ChargesID, ")
           + QStringLiteral("      gen_ChargesInfo.ChargesTitle, OrdersDetail.Qty, OrdersDetail.Notes ")
           + QStringLiteral(" FROM OrdersDetail LEFT OUTER JOIN ")
           + QStringLiteral("      gen_ChargesInfo ON OrdersDetail.ItemID = gen_ChargesInfo.ChargesID ")
           + QStringLiteral(" WHERE OrdersDetail.OrderID = ");
}

QString LinesStatement(LineItems items)
{
    switch (items) {
    case LineItems::Products:
        return productLinesQuery();
    case LineItems::Items:
        return itemLinesQuery();
    case LineItems::Charges:
        return chargeLinesQuery();
    }
    // Reached only for a value outside the three enumerators, which then gets the product line
    // statement.
    return productLinesQuery();
}

QString OrderLinesQuery(const QString& lineStatement, double orderId)
{
    // The order key's text comes from shell::NumText. It is followed by the OrderDetailID
    // ordering, so lines keep their entry order.
    return lineStatement + shell::NumText(orderId) + kLinesAsEntered;
}

QString CategoryItemListQuery(int categoryId)
{
    return QStringLiteral("SELECT  ProductID, ProductTitle, SalePrice From vw_ProductsInfo ")
           + QStringLiteral(" WHERE Discontinue = 0 ") + QStringLiteral(" And CategoryID IN(")
           + QString::number(categoryId) + QStringLiteral(") ");
}

QString SlipOrderJoins()
{
    // The RIGHT OUTER JOIN from PanelCompany keeps orders that have no panel company. The trailing
    // LEFT OUTER JOIN waits for the item table that the caller appends.
    return QStringLiteral(" FROM         PanelCompany RIGHT OUTER JOIN ")
           + QStringLiteral(
               "                      Orders ON PanelCompany.PanelCompanyID = Orders.PanelCompanyID LEFT OUTER JOIN ")
           + QStringLiteral("     gen_RoomInfo ON Orders.RoomID = gen_RoomInfo.RoomID LEFT OUTER JOIN ")
           + QStringLiteral("     gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID LEFT OUTER JOIN ")
           + QStringLiteral("     gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN ");
}

// The count comes back in the RecCount column.
QString TableCountQuery(const QString& table) { return QStringLiteral("Select Count(*) As RecCount From ") + table; }

QString nextSerialStatement(const QString& prefix, bool locked)
{
    // The prefix is one of the program's constants, never typed text.
    return QStringLiteral("SELECT MAX(Right(OrderNo, Len(OrderNo)-3) + 1)  AS MxVNo FROM Orders")
           + (locked ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : QString())
           + QStringLiteral(" WHERE OrderNo Like '") + prefix + QStringLiteral("%' ");
}

QString OrderInsertStatement()
{
    // The ten placeholders follow the column order, matching the value list SaveOrder binds.
    return QStringLiteral(
        "INSERT INTO Orders (  OrderDate , OrderNo , PatientID , DoctorID , RoomID , PanelCompanyID , "
        "Remarks , OrderType , Status , LoginID ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

QString OrderLineInsertStatement()
{
    // Four placeholders: the order key, the item key (possibly null), the quantity and the notes.
    // OrderDetailID and OrderStatus are left to the table.
    return QStringLiteral("INSERT INTO OrdersDetail ( OrderID, ItemID, QTY, Notes) VALUES (?, ?, ?, ?)");
}

QString LockedStatusQuery(qint64 orderId)
{
    // The update lock on the order's row keeps its status from changing until the caller's
    // transaction ends.
    return QStringLiteral("SELECT Status FROM Orders WITH (UPDLOCK, HOLDLOCK) WHERE OrderID=")
           + QString::number(orderId);
}

QString StoredLinesQuery(qint64 orderId, bool locked)
{
    return QStringLiteral("SELECT OrderDetailID, Qty, OrderStatus FROM OrdersDetail")
           + (locked ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : QString()) + QStringLiteral(" WHERE OrderID = ")
           + QString::number(orderId);
}

QString OrderStatusUpdate(int toStatus, qint64 orderId)
{
    // Status 2 for order 15 gives "Update Orders SET Status = 2 WHERE OrderID=15".
    return QStringLiteral("Update Orders SET Status = %1 WHERE OrderID=%2").arg(toStatus).arg(orderId);
}

QString OrderLinesDeleteStatement(qint64 orderId)
{
    // deleteOrderRows runs this before OrderDeleteStatement, so an order's lines go before the
    // order itself.
    return QStringLiteral("Delete From OrdersDetail WHERE OrderID=") + QString::number(orderId);
}

QString OrderDeleteStatement(qint64 orderId)
{
    return QStringLiteral("Delete From Orders WHERE OrderID=") + QString::number(orderId);
}

QString AdmittedPatientsQuery()
{
    // The INNER JOINs keep only patients who have an admission with a room. Searcher joins the
    // room title and patient name with " - ", giving one searchable text.
    return QStringLiteral("SELECT     gen_RoomInfo.RoomTitle, gen_PatientsInfo.PatientID, "
                          "gen_PatientsInfo.PatientName, gen_PatientsInfo.Age, ")
           + QStringLiteral("         gen_PatientsInfo.PhoneNo, gen_PatientsInfo.Address, gen_RoomInfo.RoomTitle + ' - "
                            "' + gen_PatientsInfo.PatientName AS Searcher")
           + QStringLiteral(" FROM         gen_PatientsInfo INNER JOIN")
           + QStringLiteral("         data_PatientAdmitInfo ON gen_PatientsInfo.PatientID = "
                            "data_PatientAdmitInfo.PatientID INNER JOIN")
           + QStringLiteral("         gen_RoomInfo ON data_PatientAdmitInfo.RoomID = gen_RoomInfo.RoomID")
           + QStringLiteral(" WHERE (data_PatientAdmitInfo.DischargeDate Is Null)");
}

QString ItemsQuery()
{
    // Search joins title and code with a space, so either one finds the item.
    return QStringLiteral("SELECT  ItemTitle AS Item_Title, ItemCode AS Item_Code, ItemID, ")
           + QStringLiteral("           ItemTitle + ' ' + ItemCode AS Search ") + QStringLiteral(" FROM Items ");
}

QString TestsQuery(const QString& categories, const QString& groups)
{
    QString sql = QStringLiteral("SELECT  ProductTitle AS Test_Title, ProductID AS Test_ID, SalePrice AS S_Rate, "
                                 "ProductCode AS P_Code, CategoryTitle From vw_ProductsInfo")
                  + QStringLiteral(" WHERE Discontinue = 0 ");
    // An empty text adds no condition. "3,4" adds " And CategoryID IN(3,4)", and groups works the
    // same way.
    if (!categories.isEmpty())
        sql += QStringLiteral(" And CategoryID IN(") + categories + QStringLiteral(")");
    if (!groups.isEmpty())
        sql += QStringLiteral(" And GroupID IN(") + groups + QStringLiteral(")");
    return sql;
}

QString HospitalServicesQuery()
{
    // Lists only services that are not discontinued and whose ChargesID is above 30.
    return QStringLiteral("SELECT  ChargesTitle AS Srvs_Title, ChargesID AS Srvs_ID, DefaultRate AS Rate, Remarks AS "
                          "Srvs_Notes FROM gen_ChargesInfo ")
           + QStringLiteral(" WHERE Discontinue = 0 AND ChargesID > 30");
}

} // namespace ward::orders
