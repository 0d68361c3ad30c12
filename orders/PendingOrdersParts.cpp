// The pieces of the pending-orders rows that several programs' rows share:
// the pending orders' joins, the admissions' statements, and the grid of the
// admitted patients with their packages.
#include "orders/PendingOrdersWindow.h"

namespace ward::orders {

// The text begins with FROM and ends without a space, so it follows a select list directly, and a
// WHERE string added after it must begin with a space. The right join from gen_RoomInfo keeps
// every order, and the left joins keep an order when its doctor or patient is missing.
QString PendingOrdersJoins()
{
    // A master row that no longer exists leaves its cells empty.
    return QStringLiteral("     FROM         gen_RoomInfo RIGHT OUTER JOIN"
                          "         Orders ON gen_RoomInfo.RoomID = Orders.RoomID LEFT OUTER JOIN"
                          "         gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN"
                          "         gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID");
}

// An OrderType of 0 gives NORMAL; any other value, or NULL, gives EMERGENCY. The alias Status is
// the field that the Current Status column of pendingOrderColumns reads.
QString PendingOrderTypeText()
{
    return QStringLiteral("CASE WHEN Orders.OrderType = 0 THEN 'NORMAL' ELSE 'EMERGENCY' END AS Status");
}

// The spaces on both sides let it follow a WHERE clause and end the statement.
QString PendingByOrderNo() { return QStringLiteral(" ORDER BY Orders.OrderNo "); }

// A select list with no FROM. Every column is qualified by data_PatientAdmitInfo, gen_RoomInfo,
// gen_PatientsInfo, PanelCompany or gen_PartiesInfo, so the caller must append joins of all five.
// The panel company name is aliased Status, the field that the admitted grids' Panel column reads.
QString AdmissionFields()
{
    return QStringLiteral(
        "SELECT       data_PatientAdmitInfo.AdmitID, data_PatientAdmitInfo.AdmitVNo, data_PatientAdmitInfo.AdmitDate, "
        "gen_RoomInfo.RoomTitle, "
        "       gen_PatientsInfo.PatientID, gen_PatientsInfo.PatientName, gen_PatientsInfo.Age, "
        "gen_PatientsInfo.PhoneNo, "
        "gen_PatientsInfo.Address,"
        "       gen_RoomInfo.RoomTitle + ' - ' + gen_PatientsInfo.PatientName AS Searcher, "
        "PanelCompany.PanelCompanyName AS Status,"
        "       gen_PartiesInfo.PartyTitle AS DoctorName");
}

// Packages is the left side of the right join, so each admission stays in the result even without
// a package; its PackageName is then NULL and is shown empty. The statement has no WHERE;
// OpenAdmissionsCondition appended after it limits the result to current admissions.
QString AdmittedWithPackagesQuery()
{
    return AdmissionFields()
           + QStringLiteral(
               ", Packages.PackageName "
               " FROM         Packages RIGHT OUTER JOIN "
               "       data_PatientAdmitInfo ON Packages.PackageID = data_PatientAdmitInfo.PackageID LEFT OUTER JOIN "
               "       PanelCompany ON data_PatientAdmitInfo.PanelCompanyID = PanelCompany.PanelCompanyID LEFT OUTER "
               "JOIN "
               "       gen_PartiesInfo ON data_PatientAdmitInfo.PartyID = gen_PartiesInfo.PartyID LEFT OUTER JOIN "
               "       gen_RoomInfo ON data_PatientAdmitInfo.RoomID = gen_RoomInfo.RoomID LEFT OUTER JOIN "
               "       gen_PatientsInfo ON data_PatientAdmitInfo.PatientID = gen_PatientsInfo.PatientID ");
}

// Selects only admissions without a discharge date. It must come after the joins and before any
// ORDER BY.
QString OpenAdmissionsCondition() { return QStringLiteral(" WHERE (data_PatientAdmitInfo.DischargeDate Is Null) "); }

// Only the room, doctor and status widths vary. With 2700, 2700 and 2000 it gives the laboratory's
// and pharmacy's pending columns. With 2200, 2500 and 1700 it gives the counter's first seven
// columns, which the counter follows with a Type column. OrderID is carried at width 0.
std::vector<PendingColumn> pendingOrderColumns(int room, int doctor, int status)
{
    return {
        {.heading = QStringLiteral("VoucherID"),
         .width = 0,
         .alignment = kAlignLeft,
         .field = QStringLiteral("OrderID")},
        {.heading = QStringLiteral("Order #"),
         .width = 1200,
         .alignment = kAlignCentre,
         .field = QStringLiteral("OrderNo")},
        {.heading = QStringLiteral("Patient ID"),
         .width = 1200,
         .alignment = kAlignCentre,
         .field = QStringLiteral("PatientID")},
        {.heading = QStringLiteral("Patient Name"),
         .width = 5000,
         .alignment = kAlignLeft,
         .field = QStringLiteral("PatientName")},
        {.heading = QStringLiteral("Room No"),
         .width = room,
         .alignment = kAlignLeft,
         .field = QStringLiteral("RoomTitle")},
        {.heading = QStringLiteral("Doctor Name"),
         .width = doctor,
         .alignment = kAlignLeft,
         .field = QStringLiteral("DoctorName")},
        {.heading = QStringLiteral("Current Status"),
         .width = status,
         .alignment = kAlignCentre,
         .field = QStringLiteral("Status")},
    };
}

// The admitted-patients grid of the counter and the pharmacy: the same
// columns, widths per program.
std::vector<PendingColumn> admittedWithPackageColumns(int date, int name, int room, int doctor, int panel, int package)
{
    // fillGrid numbers the first column from 1, so the first row with AdmitVNo 7 shows "1. 7".
    // Panel and Package read Status and PackageName from AdmittedWithPackagesQuery, so these
    // columns fail with any statement that lacks those fields.
    return {
        {.heading = QStringLiteral("Adm.#"),
         .width = 1000,
         .alignment = kAlignLeft,
         .field = QStringLiteral("AdmitVNo"),
         .source = CellSource::SerialAndField},
        {.heading = QStringLiteral("Adm. Date Time"),
         .width = date,
         .alignment = kAlignCentre,
         .field = QStringLiteral("AdmitDate"),
         .source = CellSource::DateTimeField},
        {.heading = QStringLiteral("PT.ID"),
         .width = 1000,
         .alignment = kAlignCentre,
         .field = QStringLiteral("PatientID")},
        {.heading = QStringLiteral("Patient Name"),
         .width = name,
         .alignment = kAlignLeft,
         .field = QStringLiteral("PatientName")},
        {.heading = QStringLiteral("Room No"),
         .width = room,
         .alignment = kAlignLeft,
         .field = QStringLiteral("RoomTitle")},
        {.heading = QStringLiteral("Doctor Name"),
         .width = doctor,
         .alignment = kAlignLeft,
         .field = QStringLiteral("DoctorName")},
        {.heading = QStringLiteral("Panel"),
         .width = panel,
         .alignment = kAlignLeft,
         .field = QStringLiteral("Status")},
        {.heading = QStringLiteral("Package"),
         .width = package,
         .alignment = kAlignLeft,
         .field = QStringLiteral("PackageName")},
    };
}

} // namespace ward::orders
