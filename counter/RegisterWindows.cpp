#include "counter/RegisterWindows.h"
#include "orders/PendingOrdersWindow.h"
#include "shell/WindowRegistry.h"

namespace ward::counter {

void registerWindows()
{
    [[maybe_unused]] shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Counter);
    registry.add(QStringLiteral("frm_MedicineGrid"), [] { return new orders::PendingOrdersWindow(orders::PendingList::Counter); });
}

} // namespace ward::counter
