#include "counter/RegisterWindows.h"
#include "counter/CounterOrderForm.h"
#include "shell/WindowRegistry.h"

namespace ward::counter {

void registerWindows()
{
    shell::WindowRegistry& registry = shell::WindowRegistry::of(shell::ProgramKind::Counter);
    for (const CounterOrderInstance& i : counterOrderInstances()) {
        const CounterOrderInstance* row = &i;
        registry.add(i.windowName, [row] { return new CounterOrderForm(*row); });
    }
}

} // namespace ward::counter
