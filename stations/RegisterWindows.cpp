/*
 * Installs each program's menu and fills its window registry with factories keyed by window name.
 * Each factory builds a new window from a fixed design or instance table. Department windows and
 * admitted lists register under their instance's windowName, which a DepartmentOrderForm also
 * takes as its object name, so the registry key and the window's name come from one string.
 */
#include "stations/RegisterWindows.h"
#include "orders/OrderListReportForm.h"
#include "orders/PendingOrdersWindow.h"
#include "stations/AdmittedPatientsList.h"
#include "stations/DepartmentOrderForm.h"
#include "shell/MainWindow.h"
#include "shell/WindowRegistry.h"

namespace ward::stations {

void registerLaboratoryWindows()
{
    shell::setProgramMenu(shell::ProgramKind::Laboratory, laboratoryMenu());
    shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Laboratory);
    // Only the report views the laboratory menu opens; the pharmacy's call below leaves out the
    // last two.
    orders::registerOrderListWindows(registry, {QStringLiteral("frm_MedicineView"), QStringLiteral("frm_LabTestView"),
                                                QStringLiteral("frm_XRayView"), QStringLiteral("frm_HSPSrvsView")});
    registry.add(QStringLiteral("frm_MedicineGrid"),
                 [] { return new orders::PendingOrdersWindow(laboratoryPendingDesign()); });
    registry.add(assaro::frm_LabOrder.windowName, [] { return new DepartmentOrderForm(assaro::frm_LabOrder); });
    // Both programs register frm_mainGrid from separate instances that differ in patientIdWidth:
    // 1200 here, 100 in the pharmacy.
    registry.add(assaro::frm_mainGrid.windowName, [] { return new AdmittedPatientsList(assaro::frm_mainGrid); });
}

void registerPharmacyWindows()
{
    shell::setProgramMenu(shell::ProgramKind::Pharmacy, pharmacyMenu());
    shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Pharmacy);
    // The pharmacy's "Hospital Services View" opens nothing: it has no services list.
    orders::registerOrderListWindows(registry, {QStringLiteral("frm_MedicineView"), QStringLiteral("frm_LabTestView")});
    registry.add(QStringLiteral("frm_MedicineGrid"),
                 [] { return new orders::PendingOrdersWindow(pharmacyPendingDesign()); });
    registry.add(dosora::frm_MedicineOrder.windowName,
                 [] { return new DepartmentOrderForm(dosora::frm_MedicineOrder); });
    registry.add(dosora::frm_mainGrid.windowName, [] { return new AdmittedPatientsList(dosora::frm_mainGrid); });
}

} // namespace ward::stations
