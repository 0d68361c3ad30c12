#pragma once
// Ends the program at once, without asking any window. Tests observe the call
// instead of exiting.
namespace ward::ui {

[[noreturn]] void endProgramNow(int code = 0); // always exits the process
void endProgram(int code = 0);                 // exits, or records the call in test mode

void setEndProgramObserved(bool observed); // test mode on/off
int endProgramCalls();                     // how often endProgram was called in test mode
void resetEndProgramCalls();

} // namespace ward::ui
