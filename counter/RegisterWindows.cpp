#include "counter/RegisterWindows.h"
#include "orders/OrderListReportForm.h"
#include "shell/WindowRegistry.h"

namespace ward::counter {

void registerWindows()
{
    [[maybe_unused]] shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Counter);
    orders::registerOrderListWindows(registry, {QStringLiteral("frm_MedicineView"), QStringLiteral("frm_LabTestView"),
                                                QStringLiteral("frm_XRayView"), QStringLiteral("frm_HSPView")});
}

} // namespace ward::counter
