#pragma once
// The hand-over at the end of start-up: once the connection is open, Main
// shows the program's first window and the program lives in its windows'
// event loop from then on.
#include "shell/Program.h"

namespace ward::shell {
// Shows the program's first window after a successful connection: the login
// window where the program's row asks for it (nursing), otherwise the main
// window (counter, laboratory, pharmacy).
void showFirstWindow(ProgramKind kind);
} // namespace ward::shell
