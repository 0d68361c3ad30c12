#include "stations/RegisterWindows.h"
#include "orders/OrderListReportForm.h"
#include "orders/PendingOrdersWindow.h"
#include "shell/WindowRegistry.h"

namespace ward::stations {

void registerLaboratoryWindows()
{
    shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Laboratory);
    orders::registerOrderListWindows(registry, {QStringLiteral("frm_MedicineView"), QStringLiteral("frm_LabTestView"),
                                                QStringLiteral("frm_XRayView"), QStringLiteral("frm_HSPSrvsView")});
    registry.add(QStringLiteral("frm_MedicineGrid"), [] { return new orders::PendingOrdersWindow(orders::PendingList::Laboratory); });
}

void registerPharmacyWindows()
{
    shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Pharmacy);
    // The pharmacy's "Hospital Services View" opens nothing: it has no services list.
    orders::registerOrderListWindows(registry, {QStringLiteral("frm_MedicineView"), QStringLiteral("frm_LabTestView")});
    registry.add(QStringLiteral("frm_MedicineGrid"), [] { return new orders::PendingOrdersWindow(orders::PendingList::Pharmacy); });
}

} // namespace ward::stations
