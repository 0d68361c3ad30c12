#pragma once
// The counter program's windows, registered by name in its window registry
// (the main menu and the pending-orders window show them through it). The
// program calls this once before it starts.
namespace ward::counter {

void registerWindows();

} // namespace ward::counter
