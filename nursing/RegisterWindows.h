#pragma once
// The nursing program's windows, registered by name in its window registry,
// and its main menu (the main menu and the work list show the windows through
// the registry). The program calls registerWindows() once before it starts.
namespace ward::shell {
struct ProgramMenu;
}

namespace ward::nursing {

void registerWindows();

// The program's menu and work window (MainMenu.cpp); registerWindows()
// installs it.
const shell::ProgramMenu& mainMenu();

} // namespace ward::nursing
