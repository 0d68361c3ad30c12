/*
 * Rebuilds, as plain strings, the SQL Server statements the programs send, so a test can compare a
 * captured statement with the expected text exactly, blanks included. Most entries are fixed
 * strings or small functions that join fixed pieces with the values a test passes in, inserted as
 * given without quoting, apart from the order and line text passed through quoteText. navigation()
 * derives the full set of record-browsing queries (counts, bounds, position and the final select)
 * from a window's base query, an optional key filter and a move, using whereClause() to find the
 * base query's own WHERE. The saving functions pair with nextSerial, kIdentity and the detail
 * queries that read an order back.
 */
#pragma once
// The SQL Server statements the programs send, put together piece by piece the
// way the programs do it (blanks and all), with the values a test chooses.
#include <QString>
#include <cmath>
#include <optional>

namespace tsqltest {

// Whole values print without a decimal part (3.0 gives "3"); others use up to 15 significant
// digits (1750.5 gives "1750.5").
inline QString num(double x) { return x == std::trunc(x) ? QString::number(qint64(x)) : QString::number(x, 'g', 15); }

// ---------------------------------------------------------------- start-up
inline const QString kAppConfig = QStringLiteral("SELECT * FROM gen_AppConfig");
// The trailing blank after "= 1" is part of the expected text.
inline const QString kSession = QStringLiteral("SELECT SessionID, SessionTitle, SessionFrom, getDate() AS "
                                               "MyCurrentDate FROM SessionInfo WHERE CurrentSession = 1 ");
inline const QString kCompany = QStringLiteral("SELECT * FROM CompanyInfo");
// No blank follows '=': product 12 gives "...Where ProductID =12".
inline QString salePrice(int product)
{
    return QStringLiteral("Select SalePrice from vw_ProductsInfo Where ProductID =") + QString::number(product);
}
inline QString defaultRate(int charge)
{
    return QStringLiteral("Select DefaultRate from gen_ChargesInfo WHERE ChargesID =") + QString::number(charge);
}
// kEmployees ends in a blank that a comparison must match.
inline const QString kEmployees = QStringLiteral("Select * From Employees ");

// ---------------------------------------------------------------- record navigation
enum NavAction { NavNewest = 0, NavFirst = -1, NavPrevious = -2, NavNext = -3, NavLast = -4 };

// The text from " WHERE " on, when its parentheses balance.
inline std::optional<QString> whereClause(const QString& q)
{
    // Tries every position where " WHERE " starts (any case) and returns the text from the first
    // one whose remainder has as many '(' as ')'. In "SELECT * FROM (SELECT a FROM t WHERE x) q
    // WHERE y" the first remainder has one ')' and no '(', so it is skipped and " WHERE y" is
    // returned.
    for (int i = 0; i < q.size(); ++i) {
        if (q.mid(i, 7).toUpper() == QLatin1String(" WHERE ")) {
            const QString rest = q.mid(i);
            if (rest.count(u'(') == rest.count(u')'))
                return rest;
        }
    }
    // A query with no top-level WHERE gives nullopt; callers then use the empty text.
    return std::nullopt;
}

// Holds every statement one navigation step sends, all built by navigation() from the same base
// and filter.
struct Navigation {
    QString tableCount, filteredCount, final, max, min;
    // Counts the rows whose key is at or below the given key, which gives that record's 1-based
    // position; key 17 gives "...Where OrderID<=17" when the key is OrderID.
    QString position(double key) const { return positionBase + num(key); }
    QString positionBase;
};

// base: the window's base query; filter: "" or a query of keys; T, K: table and key.
inline Navigation navigation(const QString& base, const QString& filter, const QString& T, const QString& K, int action,
                             double mn = 0, double mx = 0, double cur = 0)
{
    // W is the base query's top-level WHERE (with its leading blank), or empty when it has none.
    const auto w = whereClause(base);
    const QString W = w.value_or(QString());
    QString C;
    // Newest means the table's highest key under the base's WHERE; with a filter there is no key
    // condition, and the final query is the filtered base alone.
    if (action == NavNewest) {
        C = filter.isEmpty() ? T + "." + K + "=(Select Max(" + K + ") From " + T + W + ")" : QString();
    } else if (action == NavFirst) {
        C = T + "." + K + "=" + num(mn);
    } else if (action == NavLast) {
        C = T + "." + K + "=" + num(mx);
    } else if (action == NavNext || action == NavPrevious) {
        // J continues the subquery's conditions: after the base's WHERE with " AND ", or opening a
        // new " Where " when the base has none.
        const QString J = w ? W + " AND " : QStringLiteral(" Where ");
        const QString P =
            filter.isEmpty() ? QString() : K + " IN (Select " + K + " From (" + filter + ") ZelTempTable01 ) AND ";
        if (action == NavNext)
            C = T + "." + K + "=(Select MIN(" + K + ") From " + T + J + P + K + ">" + num(cur) + ")";
        else
            C = T + "." + K + "=(Select MAX(" + K + ") From " + T + J + P + K + "<" + num(cur) + ")";
    } else {
        // Any other action value is used as a key itself: action 42 gives "T.K=42".
        C = T + "." + K + "=" + num(action);
    }
    Navigation n;
    // The table count uses only the base's WHERE and ignores the filter; the double blank before
    // "as" belongs to the expected text.
    n.tableCount = "Select Count(*)  as RecCount From " + T + W;
    QString B;
    // B is the set being browsed: the base alone, or the base limited to the filter's keys.
    if (filter.isEmpty()) {
        B = base;
        // With no filter, the key condition joins the base with " AND " when the base has a WHERE
        // and with " WHERE " when it has none.
        n.final = C.isEmpty() ? base : base + (w ? " AND " : " WHERE ") + C;
    } else {
        B = base + " Where " + K + " IN (Select " + K + " From (" + filter + ") ZelTempTable)";
        n.final = C.isEmpty() ? B : B + " AND " + C;
    }
    // The filtered count, maximum and minimum all read from B wrapped as a derived table; their
    // blanks differ from one another and must be kept as written.
    n.filteredCount = " Select Count(*) as RecCount From (" + B + ") ZelTempTable ";
    n.max = "Select MAX(" + K + ") as MxID From (" + B + ") ZelTempTable ";
    n.min = "Select MIN(" + K + ")as MnID From (" + B + ") ZelTempTable ";
    n.positionBase = "Select Count(*) as RecCount From (" + B + ") ZelTempTable Where " + K + "<=";
    return n;
}

// Pending orders (Status 0) whose number starts with the given prefix.
inline QString nursingBase(const QString& prefix)
{
    return QStringLiteral(" SELECT * ") + " FROM Orders" + " WHERE OrderNo Like '" + prefix + "%' "
           + " AND Status = 0 ";
}
// Medicine orders use the 'MO-' prefix; the two blanks before the quote are part of the text.
inline const QString kMedicineBase =
    QStringLiteral(" SELECT * ") + " FROM Orders" + " WHERE OrderNo Like  'MO-%' " + " AND Status = 0 ";
// "WHERE 0=0" holds for every row, so the deletion window starts from all orders whatever their
// status.
inline const QString kDeletionBase = QStringLiteral(" SELECT * ") + " FROM Orders " + " WHERE 0=0 ";
// Lab orders are browsed at Status 1, not 0.
inline const QString kLabBase =
    QStringLiteral(" SELECT * ") + " FROM Orders" + " WHERE OrderNo Like  'LT-%' " + " AND Status = 1 ";

// ---------------------------------------------------------------- search lists
inline const QString kSearchPatients = QStringLiteral(
    "SELECT     gen_RoomInfo.RoomTitle, gen_PatientsInfo.PatientID, gen_PatientsInfo.PatientName, "
    "gen_PatientsInfo.Age, "
    "         gen_PatientsInfo.PhoneNo, gen_PatientsInfo.Address, gen_RoomInfo.RoomTitle + ' - ' + "
    "gen_PatientsInfo.PatientName AS Searcher"
    " FROM         gen_PatientsInfo INNER JOIN"
    "         data_PatientAdmitInfo ON gen_PatientsInfo.PatientID = data_PatientAdmitInfo.PatientID INNER JOIN"
    "         gen_RoomInfo ON data_PatientAdmitInfo.RoomID = gen_RoomInfo.RoomID"
    " WHERE (data_PatientAdmitInfo.DischargeDate Is Null)");
// Search joins title and code with one blank; with SQL Server's default null handling a NULL code
// makes the whole of Search NULL.
inline const QString kSearchItems = QStringLiteral("SELECT  ItemTitle AS Item_Title, ItemCode AS Item_Code, ItemID, "
                                                   "           ItemTitle + ' ' + ItemCode AS Search "
                                                   " FROM Items ");
// Categories and groups are comma lists placed raw inside IN(...); ("7", "1") appends " And
// CategoryID IN(7) And GroupID IN(1)", and an empty list adds nothing.
inline QString searchTests(const QString& categories, const QString& groups = {})
{
    QString s = QStringLiteral(
        "SELECT  ProductTitle AS Test_Title, ProductID AS Test_ID, SalePrice AS S_Rate, ProductCode AS P_Code, "
        "CategoryTitle From vw_ProductsInfo WHERE Discontinue = 0 ");
    if (!categories.isEmpty())
        s += " And CategoryID IN(" + categories + ")";
    if (!groups.isEmpty())
        s += " And GroupID IN(" + groups + ")";
    return s;
}
// Only services with an id above 30 that are not discontinued are listed.
inline const QString kSearchServices = QStringLiteral("SELECT  ChargesTitle AS Srvs_Title, ChargesID AS Srvs_ID, "
                                                      "DefaultRate AS Rate, Remarks AS Srvs_Notes FROM gen_ChargesInfo "
                                                      " WHERE Discontinue = 0 AND ChargesID > 30");

// ---------------------------------------------------------------- item lists
inline QString productsList(const QString& category)
{
    // The category text goes raw inside IN(), so it may hold several ids separated by commas.
    return QStringLiteral("SELECT  ProductID, ProductTitle, SalePrice From vw_ProductsInfo ")
           + " WHERE Discontinue = 0 " + " And CategoryID IN(" + category + ") ";
}
inline QString chargesList(int above)
{
    // chargesList(30) picks the same services as kSearchServices, but only title and id, with a
    // trailing blank.
    return QStringLiteral("SELECT  ChargesTitle AS Srvs_Title, ChargesID AS Srvs_ID FROM gen_ChargesInfo ")
           + " WHERE Discontinue = 0 AND ChargesID > " + QString::number(above) + " ";
}

// ---------------------------------------------------------------- order-list reports
inline const QString kListWithItemCode =
    QStringLiteral("         + ' - ' + gen_PatientsInfo.PatientName AS PatientName, gen_PartiesInfo.PartyTitle, "
                   "gen_RoomInfo.RoomTitle, "
                   "OrdersDetail.OrderDetailID AS ItemID, Items.ItemCode,");
// Differs from kListWithItemCode only in giving an empty ItemCode instead of Items.ItemCode; both
// begin with "+ ' - ' +", which continues the CONVERT expression that listReport places before
// them.
inline const QString kListWithoutItemCode =
    QStringLiteral("         + ' - ' + gen_PatientsInfo.PatientName AS PatientName, gen_PartiesInfo.PartyTitle, "
                   "gen_RoomInfo.RoomTitle, "
                   "OrdersDetail.OrderDetailID AS ItemID, '' AS ItemCode,");

// Joins the report's fixed head, one of the two middle pieces, the join chain and the caller's
// condition; trailingBlank puts one blank before the condition.
inline QString listReport(const QString& secondPiece, const QString& condition, bool trailingBlank = false)
{
    QString last = QStringLiteral(
        "         OrdersDetail ON Items.ItemID = OrdersDetail.ItemID ON Orders.OrderID = OrdersDetail.OrderID");
    if (trailingBlank)
        last += " ";
    // Right(..., Len - 3) drops the first three characters of the order number, so "LT-12" shows
    // as "12".
    return QStringLiteral("SELECT     OrdersDetail.OrderID, Right(Orders.OrderNo, Len(Orders.OrderNo) - 3) AS OrderNo "
                          ", Orders.EntryDateTime, "
                          "CONVERT(Varchar, Orders.PatientID, 0) ")
           + secondPiece + "         OrdersDetail.Notes AS ItemTitle, OrdersDetail.Qty"
           + " FROM         gen_RoomInfo RIGHT OUTER JOIN"
           + "         Orders ON gen_RoomInfo.RoomID = Orders.RoomID LEFT OUTER JOIN"
           + "         gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN"
           + "         gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID LEFT OUTER JOIN"
           + "         Items RIGHT OUTER JOIN" + last + condition;
}

inline QString patientListCondition(const QString& patient, const QString& numberCondition)
{
    // The patient and the number condition are appended exactly as given.
    return " WHERE Orders.PatientID = " + patient + numberCondition;
}

// from, to: the date pickers' 'dd-MMM-yyyy' texts.
inline QString filteredListCondition(const QString& patient, const QString& numberCondition, const QString& from,
                                     const QString& to, std::optional<int> item = std::nullopt)
{
    // "WHERE 0=0" lets every later condition begin with " AND ".
    QString s = QStringLiteral(" WHERE 0=0 ");
    // The patient condition is added only when the text reads as a non-zero number; blank, "0" and
    // non-numeric text all give 0 and add nothing.
    if (patient.toDouble() != 0)
        s += " AND Orders.PatientID = " + patient;
    s += numberCondition;
    // Covers whole days, from 00:00:00 on the first date to 23:59:59 on the last, both inclusive.
    s += " AND   Orders.EntryDateTime BETWEEN '" + from + " 00:00:00" + "' AND '" + to + " 23:59:59" + "'";
    // The item condition is added only when an item is given.
    if (item)
        s += " AND OrdersDetail.itemID = " + QString::number(*item);
    return s;
}

inline QString numberCondition(const QString& kind)
{
    // "MO" gets a trailing blank that other kinds lack: "LT" gives " AND   Orders.OrderNo Like
    // 'LT-%'" with none.
    if (kind == u"MO")
        return QStringLiteral(" AND   Orders.OrderNo Like 'MO-%' ");
    return " AND   Orders.OrderNo Like '" + kind + "-%'";
}

// ---------------------------------------------------------------- saving an order
inline QString nextSerial(const QString& prefix)
{
    // Drops the first three characters of each matching order number, adds one, and takes the
    // maximum; with no matching order the result is NULL.
    return "SELECT MAX(Right(OrderNo, Len(OrderNo)-3) + 1)  AS MxVNo FROM " + QStringLiteral("Orders")
           + " WHERE OrderNo Like '" + prefix + "%' ";
}
// The same with the locking hints it carries on SQL Server.
inline QString nextSerialLocked(const QString& prefix)
{
    // UPDLOCK and HOLDLOCK keep the read range locked until the transaction ends; the table name
    // is written inline, and the blanks differ from nextSerial.
    return "SELECT MAX(Right(OrderNo, Len(OrderNo)-3) + 1)  AS MxVNo FROM Orders WITH (UPDLOCK, HOLDLOCK) WHERE "
           "OrderNo Like '"
           + prefix + "%' ";
}

// An empty optional becomes the bare word NULL, not a quoted text.
inline QString orNull(std::optional<int> v) { return v ? QString::number(*v) : QStringLiteral("NULL"); }

// Doubles every single quote, so the text "it's" becomes "it''s" inside the SQL literal.
inline QString quoteText(QString s) { return s.replace(u'\'', QStringLiteral("''")); }

// The order number is the prefix followed by the serial with no padding (prefix "LT-" and serial
// 12 give 'LT-12'); the date is quoted as given, and only remarks pass through quoteText.
inline QString insertOrder(const QString& date, const QString& prefix, int serial, int patient,
                           std::optional<int> doctor, std::optional<int> room, std::optional<int> panel,
                           const QString& remarks, int orderType, int status, int user)
{
    return QStringLiteral("INSERT INTO ") + "Orders" + " (" + "  OrderDate " + ", OrderNo " + ", PatientID "
           + ", DoctorID " + ", RoomID " + ", PanelCompanyID " + ", Remarks " + ", OrderType " + ", Status "
           + ", LoginID " + ") VALUES (" + "'" + date + "'" + ",'" + prefix + QString::number(serial) + "'" + ","
           + QString::number(patient) + "," + orNull(doctor) + "," + orNull(room) + "," + orNull(panel) + ",'"
           + quoteText(remarks) + "'" + ", " + QString::number(orderType) + "," + QString::number(status) + ", "
           + QString::number(user) + ")";
}

// @@IDENTITY is the last identity value made in the session; the programs read it after the order
// insert to learn the new OrderID.
inline const QString kIdentity = QStringLiteral("Select @@IDENTITY AS MxID From Orders");

// The item may be NULL; the quantity goes through num, so 2.0 is written as 2.
inline QString insertLine(int order, std::optional<int> item, double qty, const QString& text)
{
    return "INSERT INTO OrdersDetail (" + QStringLiteral(" OrderID") + ", ItemID" + ", QTY" + ", Notes" + ") VALUES ("
           + QString::number(order) + "," + orNull(item) + "," + num(qty) + ",'" + quoteText(text) + "'" + ")";
}

// Medicine lines name no ItemID column at all, so the column takes its default.
inline QString insertMedicineLine(int order, double qty, const QString& text)
{
    return "INSERT INTO OrdersDetail (" + QStringLiteral(" OrderID") + ", QTY" + ", Notes" + ") VALUES ("
           + QString::number(order) + "," + num(qty) + ",'" + quoteText(text) + "'" + ")";
}

// ---------------------------------------------------------------- order windows
inline const QString kCountPatients = QStringLiteral("Select Count(*) As RecCount From gen_PatientsInfo");
inline const QString kCountProducts = QStringLiteral("Select Count(*) As RecCount From gen_ProductsInfo");
// "WHERE (0=0)" matches every patient, and the names come sorted.
inline const QString kPatientList =
    QStringLiteral("SELECT DISTINCT PatientName, PatientID From gen_PatientsInfo WHERE (0=0) ")
    + " Order By PatientName";
// Room, panel and doctor lists keep only rows with Discontinue = 0, each sorted by its title.
inline const QString kRoomList =
    QStringLiteral("SELECT RoomID, RoomTitle From gen_RoomInfo WHERE (Discontinue=0) ") + " Order by RoomTitle";
inline const QString kPanelList =
    QStringLiteral("SELECT PanelCompanyID, PanelCompanyName From PanelCompany WHERE (Discontinue=0) ")
    + " Order by PanelCompanyName";
// Doctors are further limited to parties whose sector has ShowInReceipt = 1.
inline const QString kDoctorList =
    QStringLiteral("SELECT PartyID, PartyTitle From gen_PartiesInfo WHERE (Discontinue=0) ")
    + " AND  SectorID IN (SELECT SectorID FROM gen_SectorInfo WHERE ShowInReceipt = 1 )  " + " Order By PartyTitle ";

// The left outer join keeps every line of the order, with NULL product fields where ItemID matches
// no product.
inline QString detailProducts(int order)
{
    return QStringLiteral(" SELECT OrdersDetail.OrderID, OrdersDetail.OrderDetailID, OrdersDetail.ItemID, "
                          "vw_ProductsInfo.ProductCode, ")
           + "      vw_ProductsInfo.ProductTitle, OrdersDetail.Qty, OrdersDetail.Notes "
           + " FROM OrdersDetail LEFT OUTER JOIN "
           + "      vw_ProductsInfo ON OrdersDetail.ItemID = vw_ProductsInfo.ProductID "
           + " WHERE OrdersDetail.OrderID = " + QString::number(order);
}
// Same shape as detailProducts, but joined to Items.
inline QString detailItems(int order)
{
    return QStringLiteral(
               " SELECT OrdersDetail.OrderID, OrdersDetail.OrderDetailID, OrdersDetail.ItemID, Items.ItemCode, ")
           + "      Items.ItemTitle, OrdersDetail.Qty, OrdersDetail.Notes " + " FROM OrdersDetail LEFT OUTER JOIN "
           + "      Items ON OrdersDetail.ItemID = Items.ItemID"
           + " WHERE OrdersDetail.OrderID = " + QString::number(order);
}
// Same shape again; ItemID is matched against ChargesID, so a service line stores the charge's id
// in ItemID.
inline QString detailCharges(int order)
{
    return QStringLiteral(" SELECT OrdersDetail.OrderID, OrdersDetail.OrderDetailID, OrdersDetail.ItemID, "
                          "gen_ChargesInfo.ChargesID, ")
           + "      gen_ChargesInfo.ChargesTitle, OrdersDetail.Qty, OrdersDetail.Notes "
           + " FROM OrdersDetail LEFT OUTER JOIN "
           + "      gen_ChargesInfo ON OrdersDetail.ItemID = gen_ChargesInfo.ChargesID "
           + " WHERE OrdersDetail.OrderID = " + QString::number(order);
}

inline QString goTo(const QString& prefix, const QString& typed, int status = 0)
{
    // Matches the whole order number exactly (prefix plus typed text) and the status, which
    // defaults to 0 (pending); the trailing blank is part of the text.
    return "Select " + QStringLiteral("OrderID") + " From " + "Orders" + " WHERE OrderNo ='" + prefix + typed
           + "' AND Status = " + QString::number(status) + " ";
}
inline QString goToForDeletion(const QString& prefix, const QString& typed)
{
    // Unlike goTo this has no status condition, a leading blank, and "FROM" in capitals.
    return " Select " + QStringLiteral("OrderID") + " FROM " + "Orders" + " WHERE OrderNo = '" + prefix + typed + "'";
}

inline QString admission(int patient)
{
    // Open admissions only, newest first, so the first row is the latest open admission.
    return QStringLiteral(
               "SELECT     AdmitID, AdmitVNo, AdmitDate, PatientID, PartyID AS DoctorID, RoomID, PanelCompanyID ")
           + " FROM data_PatientAdmitInfo " + " WHERE PatientID = " + QString::number(patient)
           + " AND (data_PatientAdmitInfo.DischargeDate IS NULL)" + " ORDER BY AdmitID DESC";
}
inline QString admissionAtCounter(int patient)
{
    // The counter's version leaves out PanelCompanyID.
    return QStringLiteral("SELECT     AdmitID, AdmitVNo, AdmitDate, PatientID, PartyID AS DoctorID, RoomID ")
           + " FROM data_PatientAdmitInfo " + " WHERE PatientID = " + QString::number(patient)
           + " AND (data_PatientAdmitInfo.DischargeDate IS NULL)" + " ORDER BY AdmitID DESC";
}

inline QString deleteLines(int order, bool upper = false)
{
    // upper only changes the spelling of the keywords; the condition is the same.
    return (upper ? QStringLiteral("DELETE FROM OrdersDetail WHERE ")
                  : QStringLiteral("Delete From OrdersDetail WHERE "))
           + "OrderID" + "=" + QString::number(order);
}
inline QString deleteOrder(int order, bool upper = false)
{
    return (upper ? QStringLiteral("DELETE FROM Orders WHERE ") : QStringLiteral("Delete From Orders WHERE "))
           + "OrderID" + "=" + QString::number(order);
}

// ---------------------------------------------------------------- admitted patients, work list
inline const QString kAdmissionsPieces = QStringLiteral(
    "SELECT       data_PatientAdmitInfo.AdmitID, data_PatientAdmitInfo.AdmitVNo, data_PatientAdmitInfo.AdmitDate, "
    "gen_RoomInfo.RoomTitle, "
    "       gen_PatientsInfo.PatientID, gen_PatientsInfo.PatientName, gen_PatientsInfo.Age, gen_PatientsInfo.PhoneNo, "
    "gen_PatientsInfo.Address,"
    "       gen_RoomInfo.RoomTitle + ' - ' + gen_PatientsInfo.PatientName AS Searcher, PanelCompany.PanelCompanyName "
    "AS Status,"
    "       gen_PartiesInfo.PartyTitle AS DoctorName, Packages.PackageName "
    " FROM         Packages RIGHT OUTER JOIN "
    "       data_PatientAdmitInfo ON Packages.PackageID = data_PatientAdmitInfo.PackageID LEFT OUTER JOIN "
    "       PanelCompany ON data_PatientAdmitInfo.PanelCompanyID = PanelCompany.PanelCompanyID LEFT OUTER JOIN "
    "       gen_PartiesInfo ON data_PatientAdmitInfo.PartyID = gen_PartiesInfo.PartyID LEFT OUTER JOIN "
    "       gen_RoomInfo ON data_PatientAdmitInfo.RoomID = gen_RoomInfo.RoomID LEFT OUTER JOIN "
    "       gen_PatientsInfo ON data_PatientAdmitInfo.PatientID = gen_PatientsInfo.PatientID ");
// The nursing list is the shared admissions query limited to patients not yet discharged.
inline const QString kNursingAdmissions = kAdmissionsPieces + " WHERE (data_PatientAdmitInfo.DischargeDate Is Null)";

inline QString workList(int patient)
{
    // At most 100 pending lines (OrderStatus 0) for the patient, medicine orders excluded, newest
    // first.
    return QStringLiteral(
               " SELECT Top 100 OrderID, OrderDetailID, OrderNo, PatientID, PatientName, PartyTitle, RoomTitle, "
               "PanelCompanyName, EntryDateTime, Notes, Qty     ")
           + " FROM vw_Order " + " WHERE PatientID = " + QString::number(patient) + " AND OrderStatus=0"
           + " AND OrderNo NOT LIKE '%MO-%'" + " ORDER BY EntryDateTime DESC ";
}
inline QString markDone(int line)
{
    // Sets one line's OrderStatus to 1, the value the work list leaves out.
    return "Update OrdersDetail SET OrderStatus=1 WHERE OrderDetailID = " + QString::number(line);
}

// ---------------------------------------------------------------- medicine orders
inline QString medicineOrders(const QString& patientText)
{
    // At most 500 medicine orders; the Status column shows 'PENDING' for Status 0 and 'COMPLETED'
    // for any other value.
    QString s = QStringLiteral("SELECT     Top 500 Orders.OrderID, RIGHT(Orders.OrderNo, LEN(Orders.OrderNo) - 3) AS "
                               "OrderNo, Orders.OrderDate, Orders.PatientID, "
                               "gen_PatientsInfo.PatientName, "
                               "         gen_PartiesInfo.PartyTitle AS DoctorName, gen_RoomInfo.RoomTitle, CASE WHEN "
                               "Orders.Status = 0 THEN 'PENDING' ELSE "
                               "'COMPLETED' END AS Status, "
                               "         Orders.EntryDateTime "
                               "     FROM         gen_RoomInfo RIGHT OUTER JOIN"
                               "         Orders ON gen_RoomInfo.RoomID = Orders.RoomID LEFT OUTER JOIN"
                               "         gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN"
                               "         gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID"
                               " WHERE Orders.OrderNo Like 'MO-%' ");
    // The trimmed patient text is appended as given; blank text adds no condition, so every
    // patient's orders are listed.
    if (!patientText.trimmed().isEmpty())
        s += " AND Orders.PatientID = " + patientText.trimmed();
    // Newest orders come first.
    s += " ORDER BY Orders.OrderID DESC";
    return s;
}

inline QString printPatientOrders(const QString& patientText)
{
    // The patient text goes straight into the condition, untrimmed.
    return listReport(kListWithItemCode, " WHERE Orders.PatientID = " + patientText);
}

// ---------------------------------------------------------------- counter and stations
inline QString setStatus(int status, int order)
{
    // Sets the whole order's status, in contrast to markDone, which changes one line.
    return "Update Orders SET Status = " + QString::number(status) + " WHERE " + "OrderID" + "="
           + QString::number(order);
}
inline QString updateRate(double rate, double line)
{
    // Writes the given rate into the QTY column; both values go through num, so a whole line id
    // prints without a decimal part.
    return "UPDATE OrdersDetail SET " + QStringLiteral(" QTY = ") + num(rate) + " WHERE OrderDetailID = " + num(line);
}

inline QString slip(int order, const QString& ordering = {})
{
    // The RoomTitle column joins room title, a CR LF pair and the panel name into one value;
    // ordering is appended after the closing parenthesis of the WHERE.
    return QStringLiteral("SELECT     OrdersDetail.OrderID, Right(Orders.OrderNo, Len(Orders.OrderNo) - 3) AS OrderNo "
                          ", Orders.OrderDate, "
                          "CONVERT(Varchar, Orders.PatientID, 0) ")
           + "         + ' - ' + gen_PatientsInfo.PatientName AS PatientName, gen_PartiesInfo.PartyTitle, "
             "gen_RoomInfo.RoomTitle + '"
           + "\r\n"
           + "' + PanelCompany.PanelCompanyName AS RoomTitle, OrdersDetail.OrderDetailID AS ItemID, Items.ItemCode, "
           + "         OrdersDetail.Notes AS ItemTitle, OrdersDetail.Qty "
           + " FROM         PanelCompany RIGHT OUTER JOIN "
           + "                      Orders ON PanelCompany.PanelCompanyID = Orders.PanelCompanyID LEFT OUTER JOIN "
           + "     gen_RoomInfo ON Orders.RoomID = gen_RoomInfo.RoomID LEFT OUTER JOIN "
           + "     gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID LEFT OUTER JOIN "
           + "     gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN "
           + "     Items RIGHT OUTER JOIN "
           + "     OrdersDetail ON Items.ItemID = OrdersDetail.ItemID ON Orders.OrderID = OrdersDetail.OrderID"
           + " WHERE (OrdersDetail.OrderID = " + QString::number(order) + ")" + ordering;
}
// The pharmacy's slip lists lines by their notes.
inline const QString kSlipPharmacyOrdering = QStringLiteral(" ORDER BY OrdersDetail.Notes ");

// VType is read from the first two letters of the order number: LT gives 'LAB TESTS', HS
// 'SERVICES' and any other 'X-RAYS', which the WHERE limits to XR orders.
inline const QString kCounterPending = QStringLiteral(
    "SELECT     Orders.OrderID, Orders.OrderNo, Orders.OrderDate, Orders.PatientID, gen_PatientsInfo.PatientName, "
    "     gen_PartiesInfo.PartyTitle AS DoctorName, gen_RoomInfo.RoomTitle, CASE WHEN Orders.OrderType = 0 THEN "
    "'NORMAL' ELSE 'EMERGENCY' END AS Status, "
    "     CASE WHEN Left(Orders.OrderNo,2) = 'LT' THEN 'LAB TESTS' ELSE CASE WHEN Left(Orders.OrderNo,2) = 'HS' THEN "
    "'SERVICES' ELSE 'X-RAYS' END END AS VType "
    "     FROM         gen_RoomInfo RIGHT OUTER JOIN"
    "         Orders ON gen_RoomInfo.RoomID = Orders.RoomID LEFT OUTER JOIN"
    "         gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN"
    "         gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID"
    " WHERE (Orders.Status = 0) "
    " AND (Orders.OrderNo Like 'LT-%' OR Orders.OrderNo Like 'HS-%' OR Orders.OrderNo Like 'XR-%')"
    " ORDER BY Orders.OrderNo ");
// The counter lists open admissions oldest first.
inline const QString kCounterAdmitted = kAdmissionsPieces + " WHERE (data_PatientAdmitInfo.DischargeDate Is Null) "
                                        + " ORDER BY data_PatientAdmitInfo.AdmitDate ";

inline QString departmentPending(bool lab)
{
    // The lab sees LT orders at Status 1; otherwise the pharmacy sees MO orders at Status 0.
    const QString condition = lab ? QStringLiteral(" WHERE (Orders.Status = 1) AND Orders.OrderNo Like 'LT-%' ")
                                  : QStringLiteral(" WHERE (Orders.Status = 0) AND Orders.OrderNo Like 'MO-%' ");
    return QStringLiteral("SELECT     Orders.OrderID, RIGHT(Orders.OrderNo, LEN(Orders.OrderNo) - 3) AS OrderNo, "
                          "Orders.OrderDate, Orders.PatientID, "
                          "gen_PatientsInfo.PatientName, "
                          "         gen_PartiesInfo.PartyTitle AS DoctorName, gen_RoomInfo.RoomTitle, CASE WHEN "
                          "Orders.OrderType = 0 THEN 'NORMAL' "
                          "ELSE 'EMERGENCY' END AS Status"
                          "     FROM         gen_RoomInfo RIGHT OUTER JOIN"
                          "         Orders ON gen_RoomInfo.RoomID = Orders.RoomID LEFT OUTER JOIN"
                          "         gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN"
                          "         gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID")
           + condition + " ORDER BY Orders.OrderNo ";
}

// Like kAdmissionsPieces, but without the Packages join or the PackageName column.
inline const QString kLabAdmitted = QStringLiteral(
    "SELECT       data_PatientAdmitInfo.AdmitID, data_PatientAdmitInfo.AdmitVNo, data_PatientAdmitInfo.AdmitDate, "
    "gen_RoomInfo.RoomTitle, "
    "       gen_PatientsInfo.PatientID, gen_PatientsInfo.PatientName, gen_PatientsInfo.Age, gen_PatientsInfo.PhoneNo, "
    "gen_PatientsInfo.Address,"
    "       gen_RoomInfo.RoomTitle + ' - ' + gen_PatientsInfo.PatientName AS Searcher, PanelCompany.PanelCompanyName "
    "AS Status,"
    "       gen_PartiesInfo.PartyTitle AS DoctorName"
    " FROM  PanelCompany RIGHT OUTER JOIN"
    "       data_PatientAdmitInfo ON PanelCompany.PanelCompanyID = data_PatientAdmitInfo.PanelCompanyID LEFT OUTER JOIN"
    "       gen_PartiesInfo ON data_PatientAdmitInfo.PartyID = gen_PartiesInfo.PartyID LEFT OUTER JOIN"
    "       gen_RoomInfo ON data_PatientAdmitInfo.RoomID = gen_RoomInfo.RoomID LEFT OUTER JOIN"
    "       gen_PatientsInfo ON data_PatientAdmitInfo.PatientID = gen_PatientsInfo.PatientID"
    " WHERE (data_PatientAdmitInfo.DischargeDate Is Null)");
// Unlike kNursingAdmissions, this one ends with a blank after the closing parenthesis.
inline const QString kPharmacyAdmitted = kAdmissionsPieces + " WHERE (data_PatientAdmitInfo.DischargeDate Is Null) ";

// Status here is a fixed text for every row rather than the panel name.
inline const QString kAdmittedList = QStringLiteral(
    "SELECT     data_PatientAdmitInfo.AdmitID, data_PatientAdmitInfo.AdmitVNo, data_PatientAdmitInfo.AdmitDate, "
    "gen_RoomInfo.RoomTitle, "
    "     gen_PatientsInfo.PatientID, gen_PatientsInfo.PatientName, gen_PatientsInfo.Age, gen_PatientsInfo.PhoneNo, "
    "gen_PatientsInfo.Address,"
    "     gen_RoomInfo.RoomTitle + ' - ' + gen_PatientsInfo.PatientName AS Searcher, 'ADMITED' AS Status,"
    "     gen_PartiesInfo.PartyTitle AS DoctorName"
    " FROM         gen_PartiesInfo RIGHT OUTER JOIN"
    "     data_PatientAdmitInfo ON gen_PartiesInfo.PartyID = data_PatientAdmitInfo.PartyID LEFT OUTER JOIN"
    "     gen_RoomInfo ON data_PatientAdmitInfo.RoomID = gen_RoomInfo.RoomID LEFT OUTER JOIN"
    "     gen_PatientsInfo ON data_PatientAdmitInfo.PatientID = gen_PatientsInfo.PatientID"
    " WHERE (data_PatientAdmitInfo.DischargeDate Is Null)");

// ---------------------------------------------------------------- literals of two types
// CASE WHEN <left> <op> <right> THEN 1 ELSE 0 END: a text and a number written
// out, compared as SQL Server compares them (the text converted to the number's type).
inline QString literalTest(const QString& left, const QString& op, const QString& right)
{
    // The three parts are placed in one pass, so a '%' inside one of them is not substituted
    // again: ("'5'", ">", "4") gives "CASE WHEN '5' > 4 THEN 1 ELSE 0 END".
    return QStringLiteral("CASE WHEN %1 %2 %3 THEN 1 ELSE 0 END").arg(left, op, right);
}

} // namespace tsqltest
