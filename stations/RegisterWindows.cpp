#include "stations/RegisterWindows.h"
#include "shell/WindowRegistry.h"

namespace ward::stations {

void registerLaboratoryWindows()
{
    [[maybe_unused]] shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Laboratory);
}

void registerPharmacyWindows()
{
    [[maybe_unused]] shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Pharmacy);
}

} // namespace ward::stations
