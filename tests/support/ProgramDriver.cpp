/*
 * Helpers for tests that drive whole programs. They find windows through a program's registry,
 * wait until a window reports it has loaded, open a program's main and work windows, seed waiting
 * orders, and inspect the main window's MDI workspace. loadedWindow combines registry lookups,
 * isLoaded and settle(), so openProgram returns a work window whose start-up events have already
 * run.
 */
#include "tests/support/ProgramDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include "nursing/MedicineOrdersList.h"
#include "nursing/WorkListWindow.h"
#include "orders/OrderFormBase.h"
#include "orders/OrderListReportForm.h"
#include "orders/PendingOrdersWindow.h"
#include "shell/MainWindow.h"
#include "shell/WindowRegistry.h"
#include "stations/AdmittedPatientsList.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace ward::test {

shell::WindowRegistry& registry(shell::ProgramKind kind) { return shell::WindowRegistry::of(kind); }

// Only the listed types have an IsLoaded flag (OrderFormBase as a method); any other widget counts
// once it is visible, and a null widget never does.
bool isLoaded(QWidget* w)
{
    if (!w)
        return false;
    if (auto* x = qobject_cast<orders::PendingOrdersWindow*>(w))
        return x->IsLoaded;
    if (auto* x = qobject_cast<nursing::WorkListWindow*>(w))
        return x->IsLoaded;
    if (auto* x = qobject_cast<nursing::MedicineOrdersList*>(w))
        return x->IsLoaded;
    if (auto* x = qobject_cast<stations::AdmittedPatientsList*>(w))
        return x->IsLoaded;
    if (auto* x = qobject_cast<orders::OrderFormBase*>(w))
        return x->IsLoaded();
    if (auto* x = qobject_cast<orders::OrderListReportForm*>(w))
        return x->IsLoaded;
    return w->isVisible();
}

QWidget* loadedWindow(shell::ProgramKind kind, const QString& name)
{
    QWidget* w = nullptr;
    // The registry is asked again on each poll because the window may only be created after the
    // wait begins; the lambda stores what it found in w.
    const bool done = QTest::qWaitFor(
        [&] {
            w = registry(kind).find(name);
            return w && isLoaded(w);
        },
        5000);
    // Both the 5000 ms wait and settle() must succeed; otherwise nullptr is returned even when the
    // window was found.
    return done && settle() ? w : nullptr;
}

QWidget* openProgram(shell::ProgramKind kind)
{
    QWidget* main = openMainWindow(kind);
    if (!main)
        return nullptr;
    activate(main);
    return loadedWindow(kind, shell::MainWindow::instance()->workWindowName());
}

void storeWaiting(const QString& db, shell::ProgramKind kind, int serial)
{
    const QString n = QString::number(serial);
    switch (kind) {
    case shell::ProgramKind::Laboratory:
        storeOrder(db, "LT-" + n, 1, 0, {}, {"1:1500:CBC", "2:2200:LFT"});
        break;
    case shell::ProgramKind::Pharmacy:
        storeOrder(db, "MO-" + n, 0, 0, {}, {"NULL:2:PAXELOL 500MG TAB", "NULL:1:ZELOTIN SYP 60ML"});
        break;
    default:
        storeOrder(db, "LT-" + n, 0, 0, {}, {"1:1500:CBC", "2:2200:LFT"});
        storeOrder(db, "XR-" + n, 0, 0, {}, {"10:1200:CHEST X-RAY PA"});
        break;
    }
}

QMdiSubWindow* subOf(const QWidget* window)
{
    return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

QWidget* activeChild()
{
    QMdiSubWindow* sub = shell::MainWindow::instance()->workspace->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

QWidget* frontChild()
{
    const QList<QMdiSubWindow*> stack =
        shell::MainWindow::instance()->workspace->subWindowList(QMdiArea::StackingOrder); // bottom first
    for (auto it = stack.crbegin(); it != stack.crend(); ++it)
        if ((*it)->isVisible())
            return (*it)->widget();
    return nullptr;
}

QString nameOf(const QWidget* w) { return w ? w->objectName() : QStringLiteral("(none)"); }

bool hasKeyboard(const QWidget* window)
{
    const QWidget* focus = QApplication::focusWidget();
    return window && focus && (focus == window || window->isAncestorOf(focus));
}

} // namespace ward::test
