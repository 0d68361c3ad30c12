#include "counter/RegisterWindows.h"
#include "orders/OrderListReportForm.h"
#include "orders/PendingOrdersWindow.h"
#include "shell/WindowRegistry.h"

namespace ward::counter {

void registerWindows()
{
    shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Counter);
    orders::registerOrderListWindows(registry, {QStringLiteral("frm_MedicineView"), QStringLiteral("frm_LabTestView"),
                                                QStringLiteral("frm_XRayView"), QStringLiteral("frm_HSPView")});
    registry.add(QStringLiteral("frm_MedicineGrid"), [] { return new orders::PendingOrdersWindow(orders::PendingList::Counter); });
}

} // namespace ward::counter
