// The laboratory's and the pharmacy's pending-orders windows
// (frm_MedicineGrid): the lab tests sent to the laboratory, or the medicine
// orders waiting at the pharmacy, above the admitted patients, and the button
// that opens the department order window.
#include "orders/OrderRecords.h"
#include "orders/PendingOrdersWindow.h"
#include "stations/RegisterWindows.h"
#include "stations/StationStatements.h"

namespace ward::stations {

namespace {

// The one order button of the laboratory and the pharmacy, where the counter
// has "&Hospital Services"; Esc presses it.
std::vector<orders::PendingButton> viewOrdersDetail(const QString& opens)
{
    // The button's name must stay equal to the cancelButton string of both designs, which refer to
    // it by that name. The opens value is a registry name: frm_LabOrder and frm_MedicineOrder are
    // the DepartmentOrderForm instances each program registers.
    return {{.name = QStringLiteral("Cmd_NewOrder"),
             .caption = QStringLiteral("&View Orders Detail"),
             .opens = opens,
             .slot = 2}};
}

// Object names in focus order, copied into the tabOrder of both designs, so changing this list
// moves the focus order of both programs' pending windows.
const std::vector<QString> kDepartmentTabOrder = {QStringLiteral("lbl_Caption"), QStringLiteral("Cmd_NewOrder"),
                                                  QStringLiteral("cmd_Show"),    QStringLiteral("Cmd_Close"),
                                                  QStringLiteral("Frame"),       QStringLiteral("Grid"),
                                                  QStringLiteral("Frame1"),      QStringLiteral("Grid_P")};

} // namespace

// Built once, on the first call. The pending statement uses OrderSentToLab and LabTestOrderPrefix,
// the same waitingStatus and prefix that frm_LabOrder browses with, so an order listed here is one
// the button's window can show; changing either side alone splits them. The admitted columns take
// 14500 (2200+1200+4500+2100+2100+1600+800) of the 14925 grid width, and the first column, at
// width 0, carries AdmitID.
const orders::PendingOrdersDesign& laboratoryPendingDesign()
{
    static const orders::PendingOrdersDesign design{
        .caption = QStringLiteral("Lab Tests Pending Orders List..."),
        .orderButtons = viewOrdersDetail(QStringLiteral("frm_LabOrder")),
        .cancelButton = QStringLiteral("Cmd_NewOrder"),
        .tabOrder = kDepartmentTabOrder,
        .pendingFrameHeight = 3630,
        .admittedGridWidth = 14925,
        .pendingSql = DepartmentPendingOrdersQuery(orders::OrderSentToLab, orders::LabTestOrderPrefix),
        .admittedSql = LaboratoryAdmittedQuery(),
        .pendingColumns = orders::pendingOrderColumns(2700, 2700, 2000),
        .admittedColumns =
            {
                {.heading = QStringLiteral("VoucherID"),
                 .width = 0,
                 .alignment = orders::kAlignLeft,
                 .field = QStringLiteral("AdmitID")},
                {.heading = QStringLiteral("Adm. Date Time"),
                 .width = 2200,
                 .alignment = orders::kAlignCentre,
                 .field = QStringLiteral("AdmitDate"),
                 .source = orders::CellSource::DateTimeField},
                {.heading = QStringLiteral("Patient ID"),
                 .width = 1200,
                 .alignment = orders::kAlignCentre,
                 .field = QStringLiteral("PatientID")},
                {.heading = QStringLiteral("Patient Name"),
                 .width = 4500,
                 .alignment = orders::kAlignLeft,
                 .field = QStringLiteral("PatientName")},
                {.heading = QStringLiteral("Room No"),
                 .width = 2100,
                 .alignment = orders::kAlignLeft,
                 .field = QStringLiteral("RoomTitle")},
                {.heading = QStringLiteral("Doctor Name"),
                 .width = 2100,
                 .alignment = orders::kAlignLeft,
                 .field = QStringLiteral("DoctorName")},
                {.heading = QStringLiteral("Panel Company"),
                 .width = 1600,
                 .alignment = orders::kAlignCentre,
                 .field = QStringLiteral("Status")},
                {.heading = QStringLiteral("Age"),
                 .width = 800,
                 .alignment = orders::kAlignCentre,
                 .field = QStringLiteral("Age")},
            },
    };
    return design;
}

// The pairing matches the laboratory's: OrderPending and MedicineOrderPrefix are the waitingStatus
// and prefix of frm_MedicineOrder. The pending frame is shorter here (1380 against 3630), and the
// admitted columns come from the shared package layout, whose six widths total 12350.
const orders::PendingOrdersDesign& pharmacyPendingDesign()
{
    static const orders::PendingOrdersDesign design{
        .caption = QStringLiteral("Pharmacy Pending Medicine Orders List..."),
        .orderButtons = viewOrdersDetail(QStringLiteral("frm_MedicineOrder")),
        .cancelButton = QStringLiteral("Cmd_NewOrder"),
        .tabOrder = kDepartmentTabOrder,
        .pendingFrameHeight = 1380,
        .admittedGridWidth = 14925,
        .pendingSql = DepartmentPendingOrdersQuery(orders::OrderPending, orders::MedicineOrderPrefix),
        .admittedSql = PharmacyAdmittedQuery(),
        .pendingColumns = orders::pendingOrderColumns(2700, 2700, 2000),
        .admittedColumns = orders::admittedWithPackageColumns(2200, 4000, 1750, 1750, 1350, 1350),
    };
    return design;
}

} // namespace ward::stations
