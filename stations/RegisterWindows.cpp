#include "stations/RegisterWindows.h"
#include "stations/AdmittedPatientsList.h"
#include "stations/DepartmentOrderForm.h"
#include "shell/WindowRegistry.h"

namespace ward::stations {

void registerLaboratoryWindows()
{
    shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Laboratory);
    registry.add(assaro::frm_LabOrder.windowName, [] { return new DepartmentOrderForm(assaro::frm_LabOrder); });
    registry.add(assaro::frm_mainGrid.windowName, [] { return new AdmittedPatientsList(assaro::frm_mainGrid); });
}

void registerPharmacyWindows()
{
    shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Pharmacy);
    registry.add(dosora::frm_MedicineOrder.windowName, [] { return new DepartmentOrderForm(dosora::frm_MedicineOrder); });
    registry.add(dosora::frm_mainGrid.windowName, [] { return new AdmittedPatientsList(dosora::frm_mainGrid); });
}

} // namespace ward::stations
