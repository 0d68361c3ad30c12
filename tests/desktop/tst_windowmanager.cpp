// The four programs' windows under a real window manager (openbox on an X
// server of the test's own): where the work window lies once the window
// manager has maximised the frame, which child window is in front and active,
// and where keys and clicks sent through the X server land.
#include "counter/RegisterWindows.h"
#include "orders/OrderFormBase.h"
#include "orders/PendingOrdersWindow.h"
#include "platform/db/EmbeddedBackend.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "shell/ErrorGuard.h"
#include "shell/MainWindow.h"
#include "shell/WindowRegistry.h"
#include "stations/RegisterWindows.h"
#include "tests/support/DesktopDriver.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace ward;
using namespace ward::test;
using orders::OrderFormBase;
using orders::PendingOrdersWindow;
using shell::MainWindow;
using shell::ProgramKind;
using ui::Answer;

Q_DECLARE_METATYPE(ProgramKind)

namespace {

MainWindow* mainWindow() { return MainWindow::instance(); }

// The frame maximised by the window manager, with the keyboard.
bool frameMaximised()
{
    MainWindow* w = mainWindow();
    return w && w->isActiveWindow() && w->screen()
           && w->frameGeometry().size() == w->screen()->availableGeometry().size();
}

// Opens the program's main window as the user meets it: maximised by the
// window manager, the work window loaded, the frame with the keyboard.
PendingOrdersWindow* openStation(ProgramKind kind)
{
    auto* work = qobject_cast<PendingOrdersWindow*>(openProgram(kind));
    if (!work || !QTest::qWaitFor(frameMaximised, 5000) || !settle())
        return nullptr;
    return work;
}

// A point of the widget that no other child window covers.
QPoint uncoveredPoint(QWidget* widget)
{
    const QRect area(widget->mapTo(mainWindow()->workspace->viewport(), QPoint(0, 0)), widget->size());
    QRegion free(area);
    for (QMdiSubWindow* sub : mainWindow()->workspace->subWindowList())
        if (sub->isVisible() && !sub->isAncestorOf(widget))
            free -= sub->geometry();
    const QRect piece = *std::max_element(free.begin(), free.end(), [](const QRect& a, const QRect& b) {
        return a.width() * a.height() < b.width() * b.height();
    });
    return widget->mapFrom(mainWindow()->workspace->viewport(), piece.center());
}

} // namespace

class tst_WindowManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void workWindowFillsTheMaximisedFrame_data();
    void workWindowFillsTheMaximisedFrame();
    void childWindowComesIntoTheGrownFrame();
    void clickOnWorkWindowLeavesKeysWithTheWindowInFront();
    void closingTheWindowAboveGivesKeysToTheWindowInFront();
    void menuKeyBringsWorkWindowToFront_data();
    void menuKeyBringsWorkWindowToFront();
    void admittedListIsActiveOnlyInFront();
    void escClosesEmptiedDepartmentWindow();
    void onlyTheBackgroundOpensSettings_data();
    void onlyTheBackgroundOpensSettings();
    void lockWaitRepaintsWhatAnotherProgramUncovers();

private:
    QString db() const { return env_->dbPath(); }
    std::unique_ptr<TestEnv> env_;
};

void tst_WindowManager::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on an X server (desktop-session.sh)");
    QVERIFY(windowManagerRuns());
    counter::registerWindows();
    stations::registerLaboratoryWindows();
    stations::registerPharmacyWindows();
}

void tst_WindowManager::cleanup()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frm_DBConfig"))
            delete w;
    if (env_)
        endWindowTest(env_, {ProgramKind::Counter, ProgramKind::Laboratory, ProgramKind::Pharmacy});
}

// ---------------------------------------------------------------- placement

void tst_WindowManager::workWindowFillsTheMaximisedFrame_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("opens"); // a menu key for a list window; none for the work window
    QTest::addColumn<QString>("window");
    QTest::newRow("counter") << ProgramKind::Counter << ""
                             << "frm_MedicineGrid";
    QTest::newRow("laboratory") << ProgramKind::Laboratory << ""
                                << "frm_MedicineGrid";
    QTest::newRow("pharmacy") << ProgramKind::Pharmacy << ""
                              << "frm_MedicineGrid";
    QTest::newRow("pharmacy, admitted-patients list") << ProgramKind::Pharmacy << "F6"
                                                      << "frm_mainGrid";
}

void tst_WindowManager::workWindowFillsTheMaximisedFrame()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, opens);
    QFETCH(QString, window);
    env_ = beginWindowTest(kind);
    PendingOrdersWindow* work = openStation(kind);
    QVERIFY(work);
    if (!opens.isEmpty())
        QVERIFY(xKeys(opens));
    QWidget* w = loadedWindow(kind, window);
    QVERIFY(w);
    // Width W - 175 and height H - 1400 twips of the frame's final size.
    const QSize frame = mainWindow()->size();
    const QSize expected(ui::twipsToPx(ui::pxToTwips(frame.width()) - 175),
                         ui::twipsToPx(ui::pxToTwips(frame.height()) - 1400));
    QTRY_COMPARE(subOf(w)->geometry(), QRect(QPoint(0, 0), expected));
    QTRY_COMPARE(subOf(work)->geometry(), QRect(QPoint(0, 0), expected));
    // The pending window's last column and its buttons are in view.
    const QRect inView = mainWindow()->workspace->viewport()->rect();
    QVERIFY(inView.contains(
        QRect(work->Cmd_Close->mapTo(mainWindow()->workspace->viewport(), QPoint(0, 0)), work->Cmd_Close->size())));
    QVERIFY(work->Grid->viewport()->width() >= work->Grid->horizontalHeader()->length());
}

void tst_WindowManager::childWindowComesIntoTheGrownFrame()
{
    env_ = beginWindowTest(ProgramKind::Laboratory);
    storeWaiting(db(), ProgramKind::Laboratory, 1);
    PendingOrdersWindow* work = openStation(ProgramKind::Laboratory);
    QVERIFY(work);
    // The frame made small, a department window opened in it.
    mainWindow()->showNormal();
    mainWindow()->resize(700, 500);
    QTRY_COMPARE(mainWindow()->size(), QSize(700, 500));
    QVERIFY(xClick(button(work, "Cmd_NewOrder")));
    QWidget* order = loadedWindow(ProgramKind::Laboratory, QStringLiteral("frm_LabOrder"));
    QVERIFY(order);
    // The frame grows again: the window lies within the workspace.
    mainWindow()->showMaximized();
    QTRY_VERIFY(frameMaximised());
    QVERIFY(settle());
    const QRect workspace = mainWindow()->workspace->viewport()->rect();
    QTRY_VERIFY2(workspace.contains(subOf(order)->geometry()),
                 qPrintable(QStringLiteral("%1 outside %2")
                                .arg(QString::number(subOf(order)->y()), QString::number(workspace.height()))));
}

// ---------------------------------------------------------------- the window in front has the keyboard

void tst_WindowManager::clickOnWorkWindowLeavesKeysWithTheWindowInFront()
{
    env_ = beginWindowTest(ProgramKind::Counter);
    storeWaiting(db(), ProgramKind::Counter, 1);
    PendingOrdersWindow* work = openStation(ProgramKind::Counter);
    QVERIFY(work);
    QVERIFY(xKeys(QStringLiteral("F5")));
    auto* order = qobject_cast<OrderFormBase*>(loadedWindow(ProgramKind::Counter, QStringLiteral("frm_LabOrder")));
    QVERIFY(order);
    QTRY_COMPARE(activeChild(), order);

    // A click on the part of the admitted-patients grid that shows: the order
    // window stays in front, and it has the keyboard.
    QVERIFY(xClick(work->Grid_P->viewport(), uncoveredPoint(work->Grid_P->viewport())));
    QVERIFY(settle());
    QCOMPARE(nameOf(frontChild()), QStringLiteral("frm_LabOrder"));
    QTRY_VERIFY2(activeChild() == frontChild() && hasKeyboard(frontChild()),
                 qPrintable(nameOf(activeChild()) + " / " + nameOf(QApplication::focusWidget())));

    // Alt+E presses the order window's "&Edit Order", never the hidden "&Exit".
    QVERIFY(xKeys(QStringLiteral("alt+e")));
    QTRY_COMPARE(order->FormMode(), OrderFormBase::FormModes::Update);
    QCOMPARE(ui::endProgramCalls(), 0);
}

void tst_WindowManager::closingTheWindowAboveGivesKeysToTheWindowInFront()
{
    env_ = beginWindowTest(ProgramKind::Counter);
    storeWaiting(db(), ProgramKind::Counter, 1);
    storeOrder(db(), QStringLiteral("HS-1"), 0, 0, {}, {"31:500:DRESSING"});
    PendingOrdersWindow* work = openStation(ProgramKind::Counter);
    QVERIFY(work);
    QVERIFY(xKeys(QStringLiteral("F5")));
    auto* order = qobject_cast<OrderFormBase*>(loadedWindow(ProgramKind::Counter, QStringLiteral("frm_LabOrder")));
    QVERIFY(order);
    // A click on the work window between, then F7 and Esc.
    QVERIFY(xClick(work->Grid_P->viewport(), uncoveredPoint(work->Grid_P->viewport())));
    QVERIFY(settle());
    QVERIFY(xKeys(QStringLiteral("F7")));
    QVERIFY(loadedWindow(ProgramKind::Counter, QStringLiteral("frm_HSPSrvs")));
    QTRY_COMPARE(nameOf(activeChild()), QStringLiteral("frm_HSPSrvs"));
    QVERIFY(xKeys(QStringLiteral("Escape")));
    QTRY_VERIFY(!registry(ProgramKind::Counter).find(QStringLiteral("frm_HSPSrvs")));
    QVERIFY(settle());

    // The window now in front has the keyboard: Alt+E edits its order.
    QCOMPARE(frontChild(), order);
    QTRY_VERIFY2(activeChild() == order && hasKeyboard(order),
                 qPrintable(nameOf(activeChild()) + " / " + nameOf(QApplication::focusWidget())));
    QVERIFY(xKeys(QStringLiteral("alt+e")));
    QTRY_COMPARE(order->FormMode(), OrderFormBase::FormModes::Update);
    QCOMPARE(ui::endProgramCalls(), 0);
}

void tst_WindowManager::menuKeyBringsWorkWindowToFront_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("window");
    QTest::newRow("laboratory, department window") << ProgramKind::Laboratory << "button"
                                                   << "frm_LabOrder";
    QTest::newRow("laboratory, list window") << ProgramKind::Laboratory << "shift+F6"
                                             << "frm_LabTestView";
    QTest::newRow("pharmacy, admitted-patients list") << ProgramKind::Pharmacy << "F6"
                                                      << "frm_mainGrid";
    QTest::newRow("pharmacy, department window") << ProgramKind::Pharmacy << "button"
                                                 << "frm_MedicineOrder";
}

void tst_WindowManager::menuKeyBringsWorkWindowToFront()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, opens);
    QFETCH(QString, window);
    env_ = beginWindowTest(kind);
    storeWaiting(db(), kind, 1);
    PendingOrdersWindow* work = openStation(kind);
    QVERIFY(work);
    if (opens == QLatin1String("button"))
        QVERIFY(xClick(button(work, "Cmd_NewOrder")));
    else
        QVERIFY(xKeys(opens));
    QVERIFY(loadedWindow(kind, window));
    QTRY_COMPARE(nameOf(frontChild()), window);

    // F5, the work window's menu item: in front, active, with the keyboard,
    // and it stays in front.
    QVERIFY(xKeys(QStringLiteral("F5")));
    QTRY_COMPARE(frontChild(), work);
    QVERIFY(settle());
    QCOMPARE(frontChild(), work);
    QCOMPARE(activeChild(), work);
    QCOMPARE(QApplication::focusWidget(), work->cmd_Show);
}

void tst_WindowManager::admittedListIsActiveOnlyInFront()
{
    env_ = beginWindowTest(ProgramKind::Pharmacy);
    storeWaiting(db(), ProgramKind::Pharmacy, 1);
    PendingOrdersWindow* work = openStation(ProgramKind::Pharmacy);
    QVERIFY(work);
    QVERIFY(xClick(button(work, "Cmd_NewOrder")));
    QVERIFY(loadedWindow(ProgramKind::Pharmacy, QStringLiteral("frm_MedicineOrder")));
    QVERIFY(xKeys(QStringLiteral("F6")));
    QWidget* list = loadedWindow(ProgramKind::Pharmacy, QStringLiteral("frm_mainGrid"));
    QVERIFY(list);
    QVERIFY(settle());
    // In front and active, or behind and not active: the active window is the one in front.
    QCOMPARE(nameOf(activeChild()), nameOf(frontChild()));
    QVERIFY(hasKeyboard(activeChild()));
}

void tst_WindowManager::escClosesEmptiedDepartmentWindow()
{
    env_ = beginWindowTest(ProgramKind::Laboratory);
    storeWaiting(db(), ProgramKind::Laboratory, 1);
    PendingOrdersWindow* work = openStation(ProgramKind::Laboratory);
    QVERIFY(work);
    QVERIFY(xClick(button(work, "Cmd_NewOrder")));
    auto* order = qobject_cast<OrderFormBase*>(loadedWindow(ProgramKind::Laboratory, QStringLiteral("frm_LabOrder")));
    QVERIFY(order);
    // The last waiting order completed by a click, the question answered in
    // its box: the window empties.
    ui::MessageBox::stopRecording();
    QStringList asked;
    clickInNextMessageBox(QStringLiteral("Yes"), &asked);
    QVERIFY(xClick(button(order, "Cmd_Complete")));
    QTRY_COMPARE(asked, QStringList{"Are you sure want to Complete this ORDER Record..."});
    QTRY_VERIFY(!button(order, "Cmd_Complete")->isEnabled());
    QVERIFY(settle());
    // Esc, without Tab first, closes it.
    QVERIFY(xKeys(QStringLiteral("Escape")));
    QTRY_VERIFY(!registry(ProgramKind::Laboratory).find(QStringLiteral("frm_LabOrder")));
    QCOMPARE(ui::endProgramCalls(), 0);
}

void tst_WindowManager::onlyTheBackgroundOpensSettings_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("opens");
    QTest::newRow("heading") << "lbl_Caption" << false;
    QTest::newRow("pending frame's margin") << "Frame" << false;
    QTest::newRow("admitted frame's margin") << "Frame1" << false;
    QTest::newRow("background") << "" << true;
}

void tst_WindowManager::onlyTheBackgroundOpensSettings()
{
    QFETCH(QString, where);
    QFETCH(bool, opens);
    env_ = beginWindowTest(ProgramKind::Counter);
    PendingOrdersWindow* work = openStation(ProgramKind::Counter);
    QVERIFY(work);
    QWidget* target = where.isEmpty() ? work : work->findChild<QWidget*>(where);
    QVERIFY(target);
    // A frame's margin: left of its grid; the background: between the heading
    // and the first frame.
    QPoint at = target->rect().center();
    if (qobject_cast<QFrame*>(target) && !qobject_cast<QLabel*>(target))
        at = QPoint(ui::twipsToPx(15), target->height() / 2);
    if (target == work)
        at = QPoint(work->Frame->x() + work->Frame->width() / 3, work->Frame->y() - ui::twipsToPx(30));
    QVERIFY(work->childAt(at) == nullptr || target != work);
    QVERIFY(xClick(target, at, 2));
    const auto settingsShown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frm_DBConfig") && w->isVisible())
                return true;
        return false;
    };
    if (opens) {
        QTRY_VERIFY(settingsShown());
    } else {
        QVERIFY(settle());
        QVERIFY(!settingsShown());
    }
}

// ---------------------------------------------------------------- painting while a write waits

void tst_WindowManager::lockWaitRepaintsWhatAnotherProgramUncovers()
{
    env_ = beginWindowTest(ProgramKind::Laboratory);
    storeWaiting(db(), ProgramKind::Laboratory, 1);
    PendingOrdersWindow* work = openStation(ProgramKind::Laboratory);
    QVERIFY(work);
    QVERIFY(xClick(button(work, "Cmd_NewOrder")));
    QWidget* order = loadedWindow(ProgramKind::Laboratory, QStringLiteral("frm_LabOrder"));
    QVERIFY(order);
    QVERIFY(settle());
    // Points of the client area: in the department window, and on the
    // pending window beside it.
    const QList<QPoint> points{grid(order)->viewport()->mapToGlobal(QPoint(20, 20)),
                               work->Grid_P->viewport()->mapToGlobal(uncoveredPoint(work->Grid_P->viewport()))};
    const QRect client(mainWindow()->workspace->mapToGlobal(QPoint(0, 0)), mainWindow()->workspace->size());
    constexpr QRgb kCover = 0xff00ff;

    // Another station holds the write lock; the program's own step while it
    // waits is watched for the wait's start.
    db::ConnectionPtr other = env_->open();
    other->beginTrans();
    const std::function<void()> step = db::EmbeddedBackend::whileWaitingStep();
    QVERIFY(step);
    std::atomic<bool> waiting{false};
    std::atomic<bool> pressReturned{false};
    db::EmbeddedBackend::setWhileWaiting([&waiting, step] {
        waiting = true;
        step();
    });
    // Meanwhile another program is raised over the client area and lowered
    // again: each point shows this program's pixels again before the wait ends.
    QStringList seen;
    std::thread otherProgram([&] {
        const QDeadlineTimer start(5000);
        while (!waiting && !start.hasExpired())
            std::this_thread::yield();
        if (!waiting || !coverAndUncover(client, kCover)) {
            seen << QStringLiteral("not covered while waiting");
            return;
        }
        for (const QPoint& p : points) {
            const bool repainted = xScreenLeaves(p, kCover, 2000);
            seen << QStringLiteral("%1,%2 %3")
                        .arg(p.x())
                        .arg(p.y())
                        .arg(repainted && !pressReturned ? QStringLiteral("repainted")
                                                         : QStringLiteral("not repainted"));
        }
    });
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(order, "Cmd_Complete"));
    pressReturned = true;
    otherProgram.join();
    db::EmbeddedBackend::setWhileWaiting(step);
    other->rollbackTrans();
    QStringList expected;
    for (const QPoint& p : points)
        expected << QStringLiteral("%1,%2 repainted").arg(p.x()).arg(p.y());
    QCOMPARE(seen, expected);
    QCOMPARE(messages(), (QStringList{"Are you sure want to Complete this ORDER Record...",
                                      QString::fromLatin1(shell::kDatabaseBusyMessage)}));
}

QTEST_MAIN(tst_WindowManager)
#include "tst_windowmanager.moc"
