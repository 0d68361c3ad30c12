/*
 * Registers the nursing program's windows by name. It first installs the program's main menu, then
 * adds one factory for each order entry instance and each medicine order instance, then the work
 * list, the medicine order list and the four order list views. Each factory builds a new window
 * every time it is called.
 */
#include "nursing/RegisterWindows.h"

#include "nursing/MedicineOrderForm.h"
#include "nursing/MedicineOrdersList.h"
#include "nursing/OrderEntryForm.h"
#include "nursing/WorkListWindow.h"
#include "orders/OrderListReportForm.h"
#include "shell/MainWindow.h"
#include "shell/WindowRegistry.h"

namespace ward::nursing {

void registerWindows()
{
    shell::setProgramMenu(shell::ProgramKind::Nursing, mainMenu());
    shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Nursing);
    for (const OrderEntryInstance& i : orderEntryInstances()) {
        // The factory keeps a pointer into the static instance table, not a copy of the row; that
        // table lives until the program ends, so every later call builds its form from the same
        // row.
        const OrderEntryInstance* row = &i;
        registry.add(i.windowName, [row] { return new OrderEntryForm(*row); });
    }
    for (const MedicineOrderInstance& i : medicineOrderInstances()) {
        const MedicineOrderInstance* row = &i;
        registry.add(i.windowName, [row] { return new MedicineOrderForm(*row); });
    }
    // The default connection argument, shell::MainConnection, is used here, so the work list runs
    // its statements on the main connection.
    registry.add(QStringLiteral("frm_mainGrid"), [] { return new WorkListWindow(); });
    registry.add(QStringLiteral("frm_MedicineGrid"), [] { return new MedicineOrdersList(); });
    orders::registerOrderListWindows(registry, {QStringLiteral("frm_MedicineView"), QStringLiteral("frm_LabTestView"),
                                                QStringLiteral("frm_XRayView"), QStringLiteral("frm_HSPSrvsView")});
}

} // namespace ward::nursing
