/*
 * Chooses the first window after start-up from the program kind's loginFirst flag.
 */
#include "shell/FirstWindow.h"
#include "shell/LoginWindow.h"

#include "shell/MainWindow.h"

#include <QLabel>
#include <QWidget>

namespace ward::shell {

void showFirstWindow(ProgramKind kind)
{
    if (programInfo(kind).loginFirst) {
        frm_Login::showWindow();
        return;
    }
    showMainWindow(kind);
}

} // namespace ward::shell
