#pragma once
// The nursing program's windows, registered by name in its window registry
// (the main menu and the work list show them through it). The program calls
// this once before it starts.
namespace ward::nursing {

void registerWindows();

} // namespace ward::nursing
