#pragma once
// Painting without handling events.
namespace ward::ui {

// Paints every window on screen now, handling no event: for a wait in which
// neither the user's input nor the program's own timers may run (a statement
// waiting for another station's lock), so that the windows do not freeze.
void repaintWindowsNow();

} // namespace ward::ui
