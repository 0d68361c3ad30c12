#include "stations/RegisterWindows.h"
#include "orders/PendingOrdersWindow.h"
#include "shell/WindowRegistry.h"

namespace ward::stations {

void registerLaboratoryWindows()
{
    [[maybe_unused]] shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Laboratory);
    registry.add(QStringLiteral("frm_MedicineGrid"), [] { return new orders::PendingOrdersWindow(orders::PendingList::Laboratory); });
}

void registerPharmacyWindows()
{
    [[maybe_unused]] shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Pharmacy);
    registry.add(QStringLiteral("frm_MedicineGrid"), [] { return new orders::PendingOrdersWindow(orders::PendingList::Pharmacy); });
}

} // namespace ward::stations
