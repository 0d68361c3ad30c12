#include "counter/RegisterWindows.h"
#include "shell/WindowRegistry.h"

namespace ward::counter {

void registerWindows()
{
    [[maybe_unused]] shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Counter);
}

} // namespace ward::counter
