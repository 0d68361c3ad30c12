// The child windows inside the main window of the four programs, as the user
// meets them: which one is active, which one is in front and which control
// has the keyboard. The work window stays behind the windows opened over it
// and its timed reload never takes the keyboard from them; a preview takes
// the keyboard and gives it back to the window it came from; each activation
// runs the window's own steps; windows keep their design size; closing the
// main window closes all of its child windows or none.
#include "counter/RegisterWindows.h"
#include "nursing/MedicineOrdersList.h"
#include "nursing/RegisterWindows.h"
#include "nursing/WorkListWindow.h"
#include "orders/OrderFormBase.h"
#include "orders/OrderListReportForm.h"
#include "orders/OrderRecords.h"
#include "orders/PendingOrdersWindow.h"
#include "orders/ReportPrinting.h"
#include "platform/report/Report.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Timer.h"
#include "shell/MainWindow.h"
#include "shell/WindowRegistry.h"
#include "stations/AdmittedPatientsList.h"
#include "stations/RegisterWindows.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace ward;
using namespace ward::test;
using orders::PendingOrdersWindow;
using shell::MainWindow;
using shell::ProgramKind;
using ui::Answer;

Q_DECLARE_METATYPE(ProgramKind)

namespace {

MainWindow* mainWindow() { return MainWindow::instance(); }

// The open window of the name once its first activation has run.
template <class T = QWidget>
T* loaded(ProgramKind kind, const QString& name)
{
    return qobject_cast<T*>(loadedWindow(kind, name));
}

PendingOrdersWindow* pendingWindow(ProgramKind kind)
{
    return loaded<PendingOrdersWindow>(kind, QStringLiteral("frm_MedicineGrid"));
}

// How the user opens a window: a key of the main menu ("F5"), a menu item by
// its key ("menu:mnuMedicineGrid"), or a button of the work window ("button:Cmd_LabTests").
void openBy(QWidget* work, const QString& how)
{
    if (how.startsWith(QLatin1String("button:"))) {
        click(button(work, how.mid(7).toLatin1().constData()));
        return;
    }
    if (how.startsWith(QLatin1String("menu:"))) {
        emit mainWindow()->SmartMenu->itemClick(how.mid(5));
        return;
    }
    const QKeySequence key(how);
    QTest::keyClick(mainWindow()->windowHandle(), Qt::Key(key[0].key()), key[0].keyboardModifiers());
}

// Opens a window the user's way and waits for its first activation; nullptr
// unless it is then the active child window.
QWidget* openFrom(QWidget* work, ProgramKind kind, const QString& how, const QString& window)
{
    openBy(work, how);
    QWidget* w = loaded(kind, window);
    return w && activeChild() == w ? w : nullptr;
}

} // namespace

class tst_ChildWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void timedReloadLeavesTheWindowWorkedIn_data();
    void timedReloadLeavesTheWindowWorkedIn();
    void workWindowStaysBehind_data();
    void workWindowStaysBehind();
    void menuWindowOpensInFront_data();
    void menuWindowOpensInFront();
    void previewTakesTheKeyboardAndGivesItBack_data();
    void previewTakesTheKeyboardAndGivesItBack();
    void everyActivationFocusesNext_data();
    void everyActivationFocusesNext();
    void escClosesDepartmentWindowWithoutFocus_data();
    void escClosesDepartmentWindowWithoutFocus();
    void closingMainWindowClosesAllOrNone();

private:
    QString db() const { return env_->dbPath(); }
    std::unique_ptr<TestEnv> env_;
};

void tst_ChildWindows::initTestCase()
{
    nursing::registerWindows();
    counter::registerWindows();
    stations::registerLaboratoryWindows();
    stations::registerPharmacyWindows();
}

void tst_ChildWindows::cleanup()
{
    report::Report::setPrintSink({});
    if (env_)
        endWindowTest(env_,
                      {ProgramKind::Nursing, ProgramKind::Counter, ProgramKind::Laboratory, ProgramKind::Pharmacy});
}

// ---------------------------------------------------------------- the timed reload

void tst_ChildWindows::timedReloadLeavesTheWindowWorkedIn_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("window");
    // Puts the window in the state of the row and returns the control typed into.
    QTest::addColumn<std::function<QLineEdit*(QWidget*)>>("prepare");
    QTest::addColumn<QString>("typed");

    // The order number typed for a look-up.
    const auto orderNo = [](QWidget* w) {
        typeInto(box(w, "txt_OrderNo"), QStringLiteral("7"));
        return box(w, "txt_OrderNo");
    };
    // The rate cell editor of an order being updated, a rate half typed.
    const auto rateEditor = [](QWidget* w) {
        click(button(w, "cmd_New"));
        clickCell(w, 1, 3);
        QLineEdit* editor = box(w, "txt_Grid");
        typeKeys(editor, QStringLiteral("17"));
        return editor;
    };
    const auto patient = [](QWidget* w) {
        typeInto(box(w, "txt_PatientID"), QStringLiteral("10"));
        return box(w, "txt_PatientID");
    };
    QTest::newRow("counter order window, rate editor")
        << ProgramKind::Counter << "button:Cmd_LabTests"
        << "frm_LabOrder" << std::function<QLineEdit*(QWidget*)>(rateEditor) << "17";
    QTest::newRow("counter deletion window") << ProgramKind::Counter << "F8"
                                             << "frm_DelOrder" << std::function<QLineEdit*(QWidget*)>(orderNo) << "7";
    QTest::newRow("counter list window") << ProgramKind::Counter << "Shift+F5"
                                         << "frm_LabTestView" << std::function<QLineEdit*(QWidget*)>(patient) << "10";
    QTest::newRow("laboratory department window")
        << ProgramKind::Laboratory << "button:Cmd_NewOrder"
        << "frm_LabOrder" << std::function<QLineEdit*(QWidget*)>(orderNo) << "7";
    QTest::newRow("pharmacy department window")
        << ProgramKind::Pharmacy << "button:Cmd_NewOrder"
        << "frm_MedicineOrder" << std::function<QLineEdit*(QWidget*)>(orderNo) << "7";
}

void tst_ChildWindows::timedReloadLeavesTheWindowWorkedIn()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, opens);
    QFETCH(QString, window);
    QFETCH(std::function<QLineEdit*(QWidget*)>, prepare);
    QFETCH(QString, typed);
    env_ = beginWindowTest(kind);
    storeWaiting(db(), kind, 1);
    storeWaiting(db(), kind, 2);
    QVERIFY(openProgram(kind));
    PendingOrdersWindow* pending = pendingWindow(kind);
    QVERIFY(pending);
    QWidget* w = openFrom(pending, kind, opens, window);
    QVERIFY(w);
    QLineEdit* box = prepare(w);
    QCOMPARE(box->text(), typed);
    QCOMPARE(QApplication::focusWidget(), box);

    // Ticks with orders waiting: the lists reload and the alert sounds, and
    // the window worked in keeps the front, the activation and the keyboard.
    for (int tick = 1; tick <= 2; ++tick) {
        storeWaiting(db(), kind, 2 + tick);
        QVERIFY(pending->TmrInitialize->fire());
        QVERIFY(settle());
        QCOMPARE(ui::soundRequests(), tick);
        QCOMPARE(pending->Grid->rows() - 1, (kind == ProgramKind::Counter ? 2 : 1) * (2 + tick));
        QCOMPARE(nameOf(activeChild()), window);
        QCOMPARE(nameOf(frontChild()), window);
        QCOMPARE(QApplication::focusWidget(), box);
    }
    // Typing goes on where it was.
    keyAtFocus(Qt::Key_5);
    QCOMPARE(box->text(), typed + "5");
    QCOMPARE(messages(), QStringList());

    // In the pending window itself, brought to the front by name, the tick
    // gives the focus to "Sho&w".
    registry(kind).show(QStringLiteral("frm_MedicineGrid"));
    QTRY_COMPARE(nameOf(activeChild()), QStringLiteral("frm_MedicineGrid"));
    QCOMPARE(nameOf(frontChild()), QStringLiteral("frm_MedicineGrid"));
    pending->Grid->setFocus();
    QVERIFY(pending->TmrInitialize->fire());
    QCOMPARE(QApplication::focusWidget(), pending->cmd_Show);
}

// ---------------------------------------------------------------- stacking

void tst_ChildWindows::workWindowStaysBehind_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("window");
    QTest::newRow("nursing work list") << ProgramKind::Nursing << "F6"
                                       << "frm_LabTests";
    QTest::newRow("counter pending window") << ProgramKind::Counter << "F6"
                                            << "frm_XRayOrder";
    QTest::newRow("laboratory pending window") << ProgramKind::Laboratory << "Shift+F6"
                                               << "frm_LabTestView";
}

void tst_ChildWindows::workWindowStaysBehind()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, opens);
    QFETCH(QString, window);
    env_ = beginWindowTest(kind);
    storeWaiting(db(), kind, 1);
    QWidget* work = openProgram(kind);
    QVERIFY(work);
    QWidget* w = openFrom(work, kind, opens, window);
    QVERIFY(w);
    QCOMPARE(nameOf(frontChild()), window);

    // A click on the part of the work window that shows activates it: it
    // stays behind the window opened over it, and that window, in front,
    // keeps the activation and the keyboard.
    mainWindow()->workspace->setActiveSubWindow(subOf(work));
    QVERIFY(settle());
    QCOMPARE(nameOf(frontChild()), window);
    QCOMPARE(activeChild(), w);
    QVERIFY(hasKeyboard(w));

    // Asked for by name (its menu item, or the program's own show), it comes
    // to the front with the keyboard and stays there until another window is
    // activated.
    registry(kind).show(mainWindow()->workWindowName());
    QVERIFY(settle());
    QCOMPARE(frontChild(), work);
    QCOMPARE(activeChild(), work);
    QVERIFY(hasKeyboard(work));
    mainWindow()->workspace->setActiveSubWindow(subOf(w));
    QVERIFY(settle());
    QCOMPARE(nameOf(frontChild()), window);
    QCOMPARE(activeChild(), w);
}

void tst_ChildWindows::menuWindowOpensInFront_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::newRow("laboratory") << ProgramKind::Laboratory;
    QTest::newRow("pharmacy") << ProgramKind::Pharmacy;
}

void tst_ChildWindows::menuWindowOpensInFront()
{
    QFETCH(ProgramKind, kind);
    env_ = beginWindowTest(kind);
    QVERIFY(openProgram(kind));
    // "Admitted Patients List" (F6), the first time.
    QWidget* list = openFrom(nullptr, kind, QStringLiteral("F6"), QStringLiteral("frm_mainGrid"));
    QVERIFY(list);
    QCOMPARE(nameOf(frontChild()), QStringLiteral("frm_mainGrid"));
    QVERIFY(hasKeyboard(list));
}

// ---------------------------------------------------------------- previews

void tst_ChildWindows::previewTakesTheKeyboardAndGivesItBack_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("window");
    // Shows the preview from the window.
    QTest::addColumn<std::function<void(QWidget*)>>("preview");
    // The control that has the keyboard once the window is active again.
    QTest::addColumn<QString>("focusAfter");
    // A window of the same design opened after the preview.
    QTest::addColumn<QString>("opensNext");
    QTest::addColumn<QString>("nextWindow");

    const auto slip = [](QWidget* w) { click(button(w, "cmd_Print")); };
    const auto patientPreview = [](QWidget* w) {
        typeInto(box(w, "txt_PatientID"), QStringLiteral("102"));
        keyAtFocus(Qt::Key_Return);
        clickLine(grid(w), 1, 3);
    };
    QTest::newRow("counter slip") << ProgramKind::Counter << "F6"
                                  << "frm_XRayOrder" << std::function<void(QWidget*)>(slip) << "cmd_Next"
                                  << "F5"
                                  << "frm_LabOrder";
    QTest::newRow("deletion window slip") << ProgramKind::Counter << "F8"
                                          << "frm_DelOrder" << std::function<void(QWidget*)>(slip) << "cmd_Next"
                                          << "F7"
                                          << "frm_HSPSrvs";
    QTest::newRow("laboratory slip") << ProgramKind::Laboratory << "button:Cmd_NewOrder"
                                     << "frm_LabOrder" << std::function<void(QWidget*)>(slip) << "cmd_Next"
                                     << ""
                                     << "";
    QTest::newRow("medicine orders list, patient preview")
        << ProgramKind::Nursing << "menu:mnuMedicineGrid"
        << "frm_MedicineGrid" << std::function<void(QWidget*)>(patientPreview) << "txt_PatientID"
        << "F6"
        << "frm_LabTests";
}

void tst_ChildWindows::previewTakesTheKeyboardAndGivesItBack()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, opens);
    QFETCH(QString, window);
    QFETCH(std::function<void(QWidget*)>, preview);
    QFETCH(QString, focusAfter);
    QFETCH(QString, opensNext);
    QFETCH(QString, nextWindow);
    env_ = beginWindowTest(kind);
    storeWaiting(db(), kind, 1);
    storeWaiting(db(), kind, 2);
    storeOrder(db(), QStringLiteral("MO-9"), 0, 0, {}, {"NULL:2:PAXELOL 500MG TAB"});
    QWidget* work = openProgram(kind);
    QVERIFY(work);
    QWidget* w = openFrom(work, kind, opens, window);
    QVERIFY(w);
    const QSize designSize = subOf(w)->size();

    // The new viewer is in front, maximised, with the keyboard: Esc at once closes it.
    preview(w);
    QTRY_COMPARE(reportViewers().size(), 1);
    orders::ReportViewerWindow* viewer = reportViewers().first();
    QVERIFY(settle());
    QCOMPARE(activeChild(), viewer);
    QCOMPARE(frontChild(), viewer);
    QVERIFY(subOf(viewer)->isMaximized());
    QVERIFY2(hasKeyboard(viewer), qPrintable(nameOf(QApplication::focusWidget())));
    keyAtFocus(Qt::Key_Escape);
    QTRY_VERIFY(reportViewers().isEmpty());
    QVERIFY(settle());

    // The window the preview came from is active again, in front, its size kept.
    QCOMPARE(nameOf(activeChild()), window);
    QCOMPARE(nameOf(frontChild()), window);
    QCOMPARE(nameOf(QApplication::focusWidget()), focusAfter);
    QVERIFY(!subOf(w)->isMaximized());
    QCOMPARE(subOf(w)->size(), designSize);

    // A window opened afterwards has its design size and place, not maximised.
    if (nextWindow.isEmpty())
        return;
    QWidget* next = openFrom(work, kind, opensNext, nextWindow);
    QVERIFY(next);
    QVERIFY(!subOf(next)->isMaximized());
    const QPoint centre = mainWindow()->workspace->viewport()->rect().center();
    QVERIFY(qAbs(subOf(next)->geometry().center().x() - centre.x()) <= 2);
    QVERIFY(qAbs(subOf(next)->geometry().center().y() - centre.y()) <= 2);
}

// ---------------------------------------------------------------- activation steps

void tst_ChildWindows::everyActivationFocusesNext_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("opensOther");
    QTest::newRow("counter order window") << ProgramKind::Counter << "F5"
                                          << "frm_LabOrder"
                                          << "F8";
    QTest::newRow("deletion window") << ProgramKind::Counter << "F8"
                                     << "frm_DelOrder"
                                     << "F5";
    QTest::newRow("department window") << ProgramKind::Laboratory << "button:Cmd_NewOrder"
                                       << "frm_LabOrder"
                                       << "Shift+F6";
}

void tst_ChildWindows::everyActivationFocusesNext()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, opens);
    QFETCH(QString, window);
    QFETCH(QString, opensOther);
    env_ = beginWindowTest(kind);
    storeWaiting(db(), kind, 1);
    storeWaiting(db(), kind, 2);
    storeWaiting(db(), kind, 3);
    QWidget* work = openProgram(kind);
    QVERIFY(work);
    QWidget* w = openFrom(work, kind, opens, window);
    QVERIFY(w);
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("cmd_Next"));
    typeInto(box(w, "txt_OrderNo"), QStringLiteral("7"));
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("txt_OrderNo"));

    // Another window, then back to this one by its menu key: ">" has the focus.
    openBy(work, opensOther);
    QTRY_VERIFY(activeChild() != w);
    QVERIFY(settle());
    QWidget* other = activeChild();
    // A button of the work window is pressed once the work window is in front.
    if (opens.startsWith(QLatin1String("button:")))
        registry(kind).show(mainWindow()->workWindowName());
    openBy(work, opens);
    QTRY_COMPARE(activeChild(), w);
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("cmd_Next"));

    // And by a click on it, as the window manager hands it over.
    typeInto(box(w, "txt_OrderNo"), QStringLiteral("8"));
    mainWindow()->workspace->setActiveSubWindow(subOf(other));
    QCOMPARE(activeChild(), other);
    mainWindow()->workspace->setActiveSubWindow(subOf(w));
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("cmd_Next"));
}

void tst_ChildWindows::escClosesDepartmentWindowWithoutFocus_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("completeLast");
    QTest::newRow("laboratory, opened with no waiting order") << ProgramKind::Laboratory << "frm_LabOrder" << false;
    QTest::newRow("laboratory, after completing the last") << ProgramKind::Laboratory << "frm_LabOrder" << true;
    QTest::newRow("pharmacy, opened with no waiting order") << ProgramKind::Pharmacy << "frm_MedicineOrder" << false;
    QTest::newRow("pharmacy, after completing the last") << ProgramKind::Pharmacy << "frm_MedicineOrder" << true;
}

void tst_ChildWindows::escClosesDepartmentWindowWithoutFocus()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, window);
    QFETCH(bool, completeLast);
    env_ = beginWindowTest(kind);
    if (completeLast)
        storeWaiting(db(), kind, 1);
    QWidget* work = openProgram(kind);
    QVERIFY(work);
    if (completeLast) {
        click(button(work, "Cmd_NewOrder"));
    } else {
        // Another station took the order between the list's reload and the click.
        registry(kind).show(window);
    }
    auto* w = loaded<orders::OrderFormBase>(kind, window);
    QVERIFY(w);
    QCOMPARE(activeChild(), w);
    if (completeLast) {
        ui::MessageBox::scriptAnswer(Answer::Yes);
        click(button(w, "Cmd_Complete"));
        QVERIFY(settle());
        QCOMPARE(messages(), QStringList{orders::kCompleteQuestion});
    }
    QVERIFY(!button(w, "cmd_Next")->isEnabled());
    // No control of the window has the focus, yet the window has the keyboard.
    QVERIFY2(hasKeyboard(w), qPrintable(nameOf(QApplication::focusWidget())));
    keyAtFocus(Qt::Key_Escape);
    QTRY_VERIFY(!registry(kind).find(window));
    QCOMPARE(messages().size(), completeLast ? 1 : 0);
    QCOMPARE(ui::endProgramCalls(), 0);
}

// ---------------------------------------------------------------- closing the main window

void tst_ChildWindows::closingMainWindowClosesAllOrNone()
{
    env_ = beginWindowTest(ProgramKind::Nursing);
    QWidget* work = openProgram(ProgramKind::Nursing);
    QVERIFY(work);
    QVERIFY(openFrom(work, ProgramKind::Nursing, QStringLiteral("menu:mnuMedicineGrid"),
                     QStringLiteral("frm_MedicineGrid")));
    // The medicine order window opens on a new order: an entry under way.
    auto* order = qobject_cast<orders::OrderFormBase*>(
        openFrom(work, ProgramKind::Nursing, QStringLiteral("F5"), QStringLiteral("frm_MedicineOrder")));
    QVERIFY(order);
    const QStringList open = registry(ProgramKind::Nursing).openWindows();
    QCOMPARE(open, (QStringList{"frm_mainGrid", "frm_MedicineGrid", "frm_MedicineOrder"}));

    // The order window refuses: no child window closes, nor the main window.
    QVERIFY(!mainWindow()->close());
    QVERIFY(settle());
    QCOMPARE(messages(), QStringList{"Current Entry Must be Save or Cancel ? "});
    QCOMPARE(registry(ProgramKind::Nursing).openWindows(), open);
    for (const QString& name : open)
        QVERIFY2(registry(ProgramKind::Nursing).find(name)->isVisible(), qPrintable(name));
    QVERIFY(mainWindow()->isVisible());
    QCOMPARE(ui::endProgramCalls(), 0);

    // The entry cancelled, every window agrees: all close and the program ends.
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(order, "cmd_Close"));
    QCOMPARE(order->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QVERIFY(mainWindow()->close());
    QCOMPARE(ui::endProgramCalls(), 1);
    QTRY_VERIFY(registry(ProgramKind::Nursing).openWindows().isEmpty());
}

QTEST_MAIN(tst_ChildWindows)
#include "tst_childwindows.moc"
