#pragma once
// The laboratory's and the pharmacy's windows, registered by name in each
// program's window registry, and each program's main menu. Each program calls
// its function once before it starts.
namespace ward::shell {
struct ProgramMenu;
}
namespace ward::orders {
struct PendingOrdersDesign;
}

namespace ward::stations {

void registerLaboratoryWindows();
void registerPharmacyWindows();

// The programs' menus and work windows (MainMenus.cpp); the functions above
// install them.
const shell::ProgramMenu& laboratoryMenu();
const shell::ProgramMenu& pharmacyMenu();
// The rows of their pending-orders windows (PendingOrders.cpp).
const orders::PendingOrdersDesign& laboratoryPendingDesign();
const orders::PendingOrdersDesign& pharmacyPendingDesign();

} // namespace ward::stations
