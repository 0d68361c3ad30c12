// The counter's pending-orders window (frm_MedicineGrid): the lab tests,
// X-rays and hospital services waiting at the counter above the admitted
// patients, and the buttons that open the three order windows.
#include "counter/CounterStatements.h"
#include "counter/RegisterWindows.h"
#include "orders/PendingOrdersWindow.h"

namespace ward::counter {

// Built once on the first call. pendingSql and admittedSql are computed from the counter's
// statements at that moment, so their text stays fixed for the rest of the run.
const orders::PendingOrdersDesign& pendingOrdersDesign()
{
    // Each order button names the registered window it opens and a slot from 0 to 2. cancelButton
    // is Cmd_XRay, one of those buttons, which the tab order lists last.
    static const orders::PendingOrdersDesign design{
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
        .pendingSql = CounterPendingOrdersQuery(),
        .admittedSql = CounterAdmittedQuery(),
        .pendingColumns =
            [] {
                // Starts from the shared pending columns, with three widths passed in.
                std::vector<orders::PendingColumn> columns = orders::pendingOrderColumns(2200, 2500, 1700);
                // Adds a Type column showing the VType field, which CounterPendingOrdersQuery
                // derives from the order-number prefix.
                columns.push_back({.heading = QStringLiteral("Type"),
                                   .width = 1500,
                                   .alignment = orders::kAlignCentre,
                                   .field = QStringLiteral("VType")});
                return columns;
            }(),
        .admittedColumns = orders::admittedWithPackageColumns(2000, 4200, 1600, 2000, 1600, 1500),
    };
    // Returns the same static object on every call.
    return design;
}

} // namespace ward::counter
