#pragma once
// Painting without handling events.
namespace ward::ui {

// Paints every window on screen now, each of its widgets, handling no event
// but the paint requests: for a wait in which neither the user's input nor
// the program's own timers may run (a statement waiting for another station's
// lock), so that the windows do not freeze, also where another program that
// covered them has gone.
void repaintWindowsNow();

} // namespace ward::ui
