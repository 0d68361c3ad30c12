#include "stations/RegisterWindows.h"
#include "orders/OrderListReportForm.h"
#include "shell/WindowRegistry.h"

namespace ward::stations {

void registerLaboratoryWindows()
{
    [[maybe_unused]] shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Laboratory);
    orders::registerOrderListWindows(registry, {QStringLiteral("frm_MedicineView"), QStringLiteral("frm_LabTestView"),
                                                QStringLiteral("frm_XRayView"), QStringLiteral("frm_HSPSrvsView")});
}

void registerPharmacyWindows()
{
    [[maybe_unused]] shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Pharmacy);
    // The pharmacy's "Hospital Services View" opens nothing: it has no services list.
    orders::registerOrderListWindows(registry, {QStringLiteral("frm_MedicineView"), QStringLiteral("frm_LabTestView")});
}

} // namespace ward::stations
