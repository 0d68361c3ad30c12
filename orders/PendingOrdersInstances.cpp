// The three work windows of the design PendingOrdersWindow, one row each:
// the counter's (lab tests, X-rays and hospital services waiting at the
// counter), the laboratory's (lab tests sent to it) and the pharmacy's
// (medicine orders waiting).
#include "orders/PendingOrdersWindow.h"

namespace ward::orders {

namespace {

// Each column passes one of these codes as its alignment. SetupGrids packs heading, width and
// alignment in turn into the header list it hands to SetGridHeader, so a code here reaches the
// grid unchanged. Names, rooms and doctors use kLeft; the order number and patient ID use kCentre.
constexpr int kLeft = 1; // FlexGrid alignment codes the grids use
constexpr int kCentre = 4;

// The pending orders with their patient, doctor and room looked up by outer
// joins: a master row that no longer exists leaves its cells empty.
const QString kPendingJoins =
    QStringLiteral("     FROM         gen_RoomInfo RIGHT OUTER JOIN"
                   "         Orders ON gen_RoomInfo.RoomID = Orders.RoomID LEFT OUTER JOIN"
                   "         gen_PartiesInfo ON Orders.DoctorID = gen_PartiesInfo.PartyID LEFT OUTER JOIN"
                   "         gen_PatientsInfo ON Orders.PatientID = gen_PatientsInfo.PatientID");

// An OrderType of 0 gives NORMAL. Every other value falls to the ELSE branch and gives EMERGENCY,
// and so does NULL, since NULL = 0 is not true. The alias Status is the field each pending grid's
// "Current Status" column reads, so renaming it means renaming that column's field too, or
// fillGrid throws its no-field error.
const QString kOrderStatusText =
    QStringLiteral("CASE WHEN Orders.OrderType = 0 THEN 'NORMAL' ELSE 'EMERGENCY' END AS Status");

// Department lists show the serial without its three-character prefix.
const QString kDepartmentPendingSelect =
    QStringLiteral(
        "SELECT     Orders.OrderID, RIGHT(Orders.OrderNo, LEN(Orders.OrderNo) - 3) AS OrderNo, Orders.OrderDate, "
        "Orders.PatientID, gen_PatientsInfo.PatientName, "
        "         gen_PartiesInfo.PartyTitle AS DoctorName, gen_RoomInfo.RoomTitle, ")
    + kOrderStatusText;

// Because the column is qualified with the table, the sort uses the stored serial with its prefix,
// not the shortened OrderNo alias of kDepartmentPendingSelect. In the counter's list the prefix
// therefore groups the rows: HS- orders come before LT- orders, and those before XR-. The leading
// space lets it follow a WHERE clause directly.
const QString kByOrderNo = QStringLiteral(" ORDER BY Orders.OrderNo ");

// The fields of a current admission that both admission statements select.
const QString kAdmissionFields = QStringLiteral(
    "SELECT       data_PatientAdmitInfo.AdmitID, data_PatientAdmitInfo.AdmitVNo, data_PatientAdmitInfo.AdmitDate, "
    "gen_RoomInfo.RoomTitle, "
    "       gen_PatientsInfo.PatientID, gen_PatientsInfo.PatientName, gen_PatientsInfo.Age, gen_PatientsInfo.PhoneNo, "
    "gen_PatientsInfo.Address,"
    "       gen_RoomInfo.RoomTitle + ' - ' + gen_PatientsInfo.PatientName AS Searcher, "
    "PanelCompany.PanelCompanyName AS Status,"
    "       gen_PartiesInfo.PartyTitle AS DoctorName");

// Current admissions with their panel company and package.
const QString kAdmittedWithPackages =
    kAdmissionFields
    + QStringLiteral(
        ", Packages.PackageName "
        " FROM         Packages RIGHT OUTER JOIN "
        "       data_PatientAdmitInfo ON Packages.PackageID = data_PatientAdmitInfo.PackageID LEFT OUTER JOIN "
        "       PanelCompany ON data_PatientAdmitInfo.PanelCompanyID = PanelCompany.PanelCompanyID LEFT OUTER JOIN "
        "       gen_PartiesInfo ON data_PatientAdmitInfo.PartyID = gen_PartiesInfo.PartyID LEFT OUTER JOIN "
        "       gen_RoomInfo ON data_PatientAdmitInfo.RoomID = gen_RoomInfo.RoomID LEFT OUTER JOIN "
        "       gen_PatientsInfo ON data_PatientAdmitInfo.PatientID = gen_PatientsInfo.PatientID ");

// Keeps only admissions with no discharge date. It begins with WHERE, so it goes straight after
// the joins of kAdmittedWithPackages and before any ORDER BY. The counter appends ORDER BY
// AdmitDate after it, while the pharmacy's statement sets no order.
const QString kOpenAdmissions = QStringLiteral(" WHERE (data_PatientAdmitInfo.DischargeDate Is Null) ");

// The pending-orders grid of the laboratory and the pharmacy.
std::vector<PendingColumn> departmentPendingColumns()
{
    // Each field names a column of kDepartmentPendingSelect. fillGrid looks every field up in the
    // result and throws DbError with ErrNoField if one is missing, so a field added here needs its
    // column in that select. OrderID is carried at width 0. The departments have no Type column
    // and give room and doctor 2700 each, where the counter gives 2200 and 2500.
    return {
        {.heading = QStringLiteral("VoucherID"), .width = 0, .alignment = kLeft, .field = QStringLiteral("OrderID")},
        {.heading = QStringLiteral("Order #"), .width = 1200, .alignment = kCentre, .field = QStringLiteral("OrderNo")},
        {.heading = QStringLiteral("Patient ID"),
         .width = 1200,
         .alignment = kCentre,
         .field = QStringLiteral("PatientID")},
        {.heading = QStringLiteral("Patient Name"),
         .width = 5000,
         .alignment = kLeft,
         .field = QStringLiteral("PatientName")},
        {.heading = QStringLiteral("Room No"), .width = 2700, .alignment = kLeft, .field = QStringLiteral("RoomTitle")},
        {.heading = QStringLiteral("Doctor Name"),
         .width = 2700,
         .alignment = kLeft,
         .field = QStringLiteral("DoctorName")},
        {.heading = QStringLiteral("Current Status"),
         .width = 2000,
         .alignment = kCentre,
         .field = QStringLiteral("Status")},
    };
}

// The admitted-patients grid of the counter and the pharmacy: the same
// columns, widths per program.
std::vector<PendingColumn> admittedWithPackageColumns(int date, int name, int room, int doctor, int panel, int package)
{
    // fillGrid numbers the first column: SerialAndField puts the row's 1-based position before the
    // field, so the third row with AdmitVNo 42 shows "3. 42". AdmitDate is written as dd-MMM-yy
    // hh:mm AP and is empty when NULL. Panel reads Status, which the admission statements alias
    // from the panel company name. Package needs the PackageName that only kAdmittedWithPackages
    // selects, so these columns go with that statement only.
    return {
        {.heading = QStringLiteral("Adm.#"),
         .width = 1000,
         .alignment = kLeft,
         .field = QStringLiteral("AdmitVNo"),
         .source = CellSource::SerialAndField},
        {.heading = QStringLiteral("Adm. Date Time"),
         .width = date,
         .alignment = kCentre,
         .field = QStringLiteral("AdmitDate"),
         .source = CellSource::DateTimeField},
        {.heading = QStringLiteral("PT.ID"), .width = 1000, .alignment = kCentre, .field = QStringLiteral("PatientID")},
        {.heading = QStringLiteral("Patient Name"),
         .width = name,
         .alignment = kLeft,
         .field = QStringLiteral("PatientName")},
        {.heading = QStringLiteral("Room No"), .width = room, .alignment = kLeft, .field = QStringLiteral("RoomTitle")},
        {.heading = QStringLiteral("Doctor Name"),
         .width = doctor,
         .alignment = kLeft,
         .field = QStringLiteral("DoctorName")},
        {.heading = QStringLiteral("Panel"), .width = panel, .alignment = kLeft, .field = QStringLiteral("Status")},
        {.heading = QStringLiteral("Package"),
         .width = package,
         .alignment = kLeft,
         .field = QStringLiteral("PackageName")},
    };
}

// The one order button of the laboratory and the pharmacy, where the counter
// has "&Hospital Services"; Esc presses it.
std::vector<PendingButton> viewOrdersDetail(const QString& opens)
{
    // Slot 2 is the third of the five places in the button row. placeControls puts it at rowLeft +
    // 2 × (1950 + 30) = rowLeft + 3960 twips, leaving slots 0 and 1 empty, with Sho&w and &Exit in
    // slots 3 and 4. The opens name goes to WindowRegistry when the button is clicked while it has
    // the focus.
    return {{.name = QStringLiteral("Cmd_NewOrder"),
             .caption = QStringLiteral("&View Orders Detail"),
             .opens = opens,
             .slot = 2}};
}

// The constructor finds each name with findChild and skips any it does not find, so this list
// gives the Tab order of the controls that exist. The laboratory and pharmacy share it; the
// counter lists its own three buttons in place of Cmd_NewOrder.
const std::vector<QString> kDepartmentTabOrder = {QStringLiteral("lbl_Caption"), QStringLiteral("Cmd_NewOrder"),
                                                  QStringLiteral("cmd_Show"),    QStringLiteral("Cmd_Close"),
                                                  QStringLiteral("Frame"),       QStringLiteral("Grid"),
                                                  QStringLiteral("Frame1"),      QStringLiteral("Grid_P")};

// Builds the three rows with the counter's first. pendingOrdersDesign falls back to the first row,
// so a list without a row of its own gets the counter's design.
std::vector<PendingOrdersDesign> makeTable()
{
    std::vector<PendingOrdersDesign> table;

    // The counter's row lists orders with Status 0 whose serial starts LT-, HS- or XR-, keeping
    // the prefix in the Order # column. VType takes the first two characters: LT gives LAB TESTS,
    // HS gives SERVICES and anything else gives X-RAYS, which after the WHERE clause can only be
    // XR. Esc presses Cmd_XRay, but OrderButton_Click opens a window only when the clicked button
    // has the focus, so Esc opens nothing. Cmd_XRay is also the last stop of the Tab order.
    table.push_back({
        .list = PendingList::Counter,
        .caption = QStringLiteral("Lab Tests Pending Orders List..."),
        .orderButtons =
            {
                {.name = QStringLiteral("Cmd_LabTests"),
                 .caption = QStringLiteral("&Lab Tests"),
                 .opens = QStringLiteral("frm_LabOrder"),
                 .slot = 0},
                {.name = QStringLiteral("Cmd_XRay"),
                 .caption = QStringLiteral("&X-Rays"),
                 .opens = QStringLiteral("frm_XRayOrder"),
                 .slot = 1},
                {.name = QStringLiteral("Cmd_HSPSrvs"),
                 .caption = QStringLiteral("&Hospital Services"),
                 .opens = QStringLiteral("frm_HSPSrvs"),
                 .slot = 2},
            },
        .cancelButton = QStringLiteral("Cmd_XRay"),
        .tabOrder = {QStringLiteral("lbl_Caption"), QStringLiteral("Cmd_LabTests"), QStringLiteral("Cmd_HSPSrvs"),
                     QStringLiteral("cmd_Show"), QStringLiteral("Cmd_Close"), QStringLiteral("Frame"),
                     QStringLiteral("Grid"), QStringLiteral("Frame1"), QStringLiteral("Grid_P"),
                     QStringLiteral("Cmd_XRay")},
        .pendingFrameHeight = 1290,
        .admittedGridWidth = 16275,
        .pendingSql =
            QStringLiteral("SELECT     Orders.OrderID, Orders.OrderNo, Orders.OrderDate, Orders.PatientID, "
                           "gen_PatientsInfo.PatientName, "
                           "     gen_PartiesInfo.PartyTitle AS DoctorName, gen_RoomInfo.RoomTitle, ")
            + kOrderStatusText
            + QStringLiteral(", "
                             "     CASE WHEN Left(Orders.OrderNo,2) = 'LT' THEN 'LAB TESTS' ELSE CASE WHEN "
                             "Left(Orders.OrderNo,2) = 'HS' "
                             "THEN 'SERVICES' ELSE 'X-RAYS' END END AS VType ")
            + kPendingJoins
            + QStringLiteral(
                " WHERE (Orders.Status = 0) "
                " AND (Orders.OrderNo Like 'LT-%' OR Orders.OrderNo Like 'HS-%' OR Orders.OrderNo Like 'XR-%')")
            + kByOrderNo,
        .admittedSql =
            kAdmittedWithPackages + kOpenAdmissions + QStringLiteral(" ORDER BY data_PatientAdmitInfo.AdmitDate "),
        .pendingColumns =
            {
                {.heading = QStringLiteral("VoucherID"),
                 .width = 0,
                 .alignment = kLeft,
                 .field = QStringLiteral("OrderID")},
                {.heading = QStringLiteral("Order #"),
                 .width = 1200,
                 .alignment = kCentre,
                 .field = QStringLiteral("OrderNo")},
                {.heading = QStringLiteral("Patient ID"),
                 .width = 1200,
                 .alignment = kCentre,
                 .field = QStringLiteral("PatientID")},
                {.heading = QStringLiteral("Patient Name"),
                 .width = 5000,
                 .alignment = kLeft,
                 .field = QStringLiteral("PatientName")},
                {.heading = QStringLiteral("Room No"),
                 .width = 2200,
                 .alignment = kLeft,
                 .field = QStringLiteral("RoomTitle")},
                {.heading = QStringLiteral("Doctor Name"),
                 .width = 2500,
                 .alignment = kLeft,
                 .field = QStringLiteral("DoctorName")},
                {.heading = QStringLiteral("Current Status"),
                 .width = 1700,
                 .alignment = kCentre,
                 .field = QStringLiteral("Status")},
                {.heading = QStringLiteral("Type"),
                 .width = 1500,
                 .alignment = kCentre,
                 .field = QStringLiteral("VType")},
            },
        .admittedColumns = admittedWithPackageColumns(2000, 4200, 1600, 2000, 1600, 1500),
    });

    // The laboratory's row lists LT- orders with Status 1, where the counter lists those with
    // Status 0, and shows their serial without the prefix. Its admission statement joins no
    // package table, and its columns do not need one: they read AdmitID in a zero-width first
    // column and add Age, which AdmissionFields also selects. Its minimum pending frame height of
    // 3630 twips is the largest of the three rows.
    table.push_back({
        .list = PendingList::Laboratory,
        .caption = QStringLiteral("Lab Tests Pending Orders List..."),
        .orderButtons = viewOrdersDetail(QStringLiteral("frm_LabOrder")),
        .cancelButton = QStringLiteral("Cmd_NewOrder"),
        .tabOrder = kDepartmentTabOrder,
        .pendingFrameHeight = 3630,
        .admittedGridWidth = 14925,
        .pendingSql = kDepartmentPendingSelect + kPendingJoins
                      + QStringLiteral(" WHERE (Orders.Status = 1) AND Orders.OrderNo Like 'LT-%' ") + kByOrderNo,
        .admittedSql =
            kAdmissionFields
            + QStringLiteral(
                " FROM  PanelCompany RIGHT OUTER JOIN"
                "       data_PatientAdmitInfo ON PanelCompany.PanelCompanyID = data_PatientAdmitInfo.PanelCompanyID "
                "LEFT OUTER JOIN"
                "       gen_PartiesInfo ON data_PatientAdmitInfo.PartyID = gen_PartiesInfo.PartyID LEFT OUTER JOIN"
                "       gen_RoomInfo ON data_PatientAdmitInfo.RoomID = gen_RoomInfo.RoomID LEFT OUTER JOIN"
                "       gen_PatientsInfo ON data_PatientAdmitInfo.PatientID = gen_PatientsInfo.PatientID"
                " WHERE (data_PatientAdmitInfo.DischargeDate Is Null)"),
        .pendingColumns = departmentPendingColumns(),
        .admittedColumns =
            {
                {.heading = QStringLiteral("VoucherID"),
                 .width = 0,
                 .alignment = kLeft,
                 .field = QStringLiteral("AdmitID")},
                {.heading = QStringLiteral("Adm. Date Time"),
                 .width = 2200,
                 .alignment = kCentre,
                 .field = QStringLiteral("AdmitDate"),
                 .source = CellSource::DateTimeField},
                {.heading = QStringLiteral("Patient ID"),
                 .width = 1200,
                 .alignment = kCentre,
                 .field = QStringLiteral("PatientID")},
                {.heading = QStringLiteral("Patient Name"),
                 .width = 4500,
                 .alignment = kLeft,
                 .field = QStringLiteral("PatientName")},
                {.heading = QStringLiteral("Room No"),
                 .width = 2100,
                 .alignment = kLeft,
                 .field = QStringLiteral("RoomTitle")},
                {.heading = QStringLiteral("Doctor Name"),
                 .width = 2100,
                 .alignment = kLeft,
                 .field = QStringLiteral("DoctorName")},
                {.heading = QStringLiteral("Panel Company"),
                 .width = 1600,
                 .alignment = kCentre,
                 .field = QStringLiteral("Status")},
                {.heading = QStringLiteral("Age"), .width = 800, .alignment = kCentre, .field = QStringLiteral("Age")},
            },
    });

    // The pharmacy's row lists MO- orders with Status 0. The shared select cuts the prefix with
    // RIGHT(OrderNo, LEN(OrderNo) - 3): for MO-15, LEN is 5, so the rightmost 2 characters "15"
    // remain. Its admitted grid uses the package columns with its own widths. placeControls makes
    // Grid_P the smaller of 14925 twips and the window width less 250.
    table.push_back({
        .list = PendingList::Pharmacy,
        .caption = QStringLiteral("Pharmacy Pending Medicine Orders List..."),
        .orderButtons = viewOrdersDetail(QStringLiteral("frm_MedicineOrder")),
        .cancelButton = QStringLiteral("Cmd_NewOrder"),
        .tabOrder = kDepartmentTabOrder,
        .pendingFrameHeight = 1380,
        .admittedGridWidth = 14925,
        .pendingSql = kDepartmentPendingSelect + kPendingJoins
                      + QStringLiteral(" WHERE (Orders.Status = 0) AND Orders.OrderNo Like 'MO-%' ") + kByOrderNo,
        .admittedSql = kAdmittedWithPackages + kOpenAdmissions,
        .pendingColumns = departmentPendingColumns(),
        .admittedColumns = admittedWithPackageColumns(2200, 4000, 1750, 1750, 1350, 1350),
    });

    return table;
}

} // namespace

// The table is a function-local static, built by makeTable on the first call and kept until the
// program ends, so the returned reference stays valid. C++ runs that initialisation exactly once
// even if calls overlap. The search is linear over the three rows, and a list that matches none
// gets table.front(), the counter's row, rather than an error.
const PendingOrdersDesign& pendingOrdersDesign(PendingList list)
{
    static const std::vector<PendingOrdersDesign> table = makeTable();
    for (const PendingOrdersDesign& row : table)
        if (row.list == list)
            return row;
    return table.front();
}

} // namespace ward::orders
