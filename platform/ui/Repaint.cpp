#include "platform/ui/Repaint.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace ward::ui {

void repaintWindowsNow()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Every visible widget of every window is marked for painting, not only
    // the window: a repaint of the window alone leaves out the child windows
    // of a workspace, which then keep whatever another program left on
    // screen when it was raised over them and lowered again. Then only the
    // pending paint requests are delivered: they paint and put the windows on
    // screen, and no other event runs, so no handler of the program runs in
    // the middle of its work.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->updatesEnabled())
            continue;
        window->update();
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible())
                w->update();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

} // namespace ward::ui
