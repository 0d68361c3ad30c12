#pragma once
// The cash counter's windows, registered by name in its window registry, and
// its main menu. The program calls registerWindows() once before it starts.
namespace ward::shell {
struct ProgramMenu;
}
namespace ward::orders {
struct PendingOrdersDesign;
}

namespace ward::counter {

void registerWindows();

// The program's menu and work window (MainMenu.cpp); registerWindows()
// installs it.
const shell::ProgramMenu& mainMenu();
// The row of its pending-orders window (PendingOrders.cpp).
const orders::PendingOrdersDesign& pendingOrdersDesign();

} // namespace ward::counter
