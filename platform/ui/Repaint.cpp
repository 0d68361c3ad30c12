#include "platform/ui/Repaint.h"

#include <QApplication>
#include <QWidget>

namespace ward::ui {

void repaintWindowsNow()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Each window is drawn whole and put on screen at once; no event is
    // delivered, so no handler of the program runs in the middle of its work.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->updatesEnabled())
            w->repaint();
}

} // namespace ward::ui
