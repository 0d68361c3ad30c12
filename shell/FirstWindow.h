#pragma once
#include "shell/Program.h"

namespace ward::shell {
// Shows the program's first window after a successful connection: the login
// window (nursing) or the main window (counter, laboratory, pharmacy).
void showFirstWindow(ProgramKind kind);
} // namespace ward::shell
