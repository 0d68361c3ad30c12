/*
 * Installs the counter's menu, then registers factories by name: four report windows, the
 * pending-orders window, one order window per instance row and the deletion window.
 */
#include "counter/RegisterWindows.h"
#include "orders/OrderListReportForm.h"
#include "orders/PendingOrdersWindow.h"
#include "counter/CounterOrderForm.h"
#include "counter/DeleteOrderForm.h"
#include "shell/MainWindow.h"
#include "shell/WindowRegistry.h"

namespace ward::counter {

void registerWindows()
{
    shell::setProgramMenu(shell::ProgramKind::Counter, mainMenu());
    shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Counter);
    orders::registerOrderListWindows(registry, {QStringLiteral("frm_MedicineView"), QStringLiteral("frm_LabTestView"),
                                                QStringLiteral("frm_XRayView"), QStringLiteral("frm_HSPView")});
    registry.add(QStringLiteral("frm_MedicineGrid"),
                 [] { return new orders::PendingOrdersWindow(pendingOrdersDesign()); });
    for (const CounterOrderInstance& i : counterOrderInstances()) {
        // The lambda captures a pointer into the static instance table, which stays valid for the
        // program's life.
        const CounterOrderInstance* row = &i;
        registry.add(i.windowName, [row] { return new CounterOrderForm(*row); });
    }
    // The name comes from the deletion window's instance, frm_DelOrder, which the menu also opens.
    registry.add(deleteOrderInstance().windowName, [] { return new DeleteOrderForm(); });
}

} // namespace ward::counter
