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

#include <QTest>

namespace ward::test {

shell::WindowRegistry& registry(shell::ProgramKind kind) { return shell::WindowRegistry::of(kind); }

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
    const bool done = QTest::qWaitFor(
        [&] {
            w = registry(kind).find(name);
            return w && isLoaded(w);
        },
        5000);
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

} // namespace ward::test
