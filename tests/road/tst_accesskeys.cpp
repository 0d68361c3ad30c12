// Access keys in the four programs, each window inside its program's main
// window: an access key is a click that gives its button the focus first (the
// button rules ask whether the button is the active control); while a window
// is the active one its buttons' access keys come before the menu titles of
// the same letter, and the menu stays reachable by Alt alone, F10, the mouse
// and its items' shortcut keys.
#include "counter/RegisterWindows.h"
#include "nursing/MedicineOrdersList.h"
#include "nursing/RegisterWindows.h"
#include "nursing/WorkListWindow.h"
#include "orders/OrderFormBase.h"
#include "orders/OrderListReportForm.h"
#include "orders/PendingOrdersWindow.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/MessageBox.h"
#include "shell/AppState.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/WindowRegistry.h"
#include "stations/AdmittedPatientsList.h"
#include "stations/RegisterWindows.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <map>
#include <memory>

using namespace ward;
using namespace ward::test;
using shell::ProgramKind;
using ui::Answer;

Q_DECLARE_METATYPE(ward::shell::ProgramKind)

namespace {

// The program's main window, its work window loaded.
shell::MainWindow* openMain(ProgramKind kind)
{
    if (!openProgram(kind))
        return nullptr;
    shell::MainWindow* main = shell::MainWindow::instance();
    activate(main);
    return main;
}

// Shows a window of the program in front, as its menu item or button does,
// and waits for its first activation.
QWidget* showInFront(ProgramKind kind, const QString& name)
{
    QWidget* w = registry(kind).show(name);
    if (!w || !QTest::qWaitFor([w] { return isLoaded(w); }, 5000))
        return nullptr;
    shell::bringToFront(w);
    QMdiArea* area = shell::MainWindow::instance()->workspace;
    if (!QTest::qWaitFor([&] { return area->activeSubWindow() && area->activeSubWindow()->widget() == w; }, 2000))
        return nullptr;
    return w;
}

// The access letters of the menu bar's titles, with their captions.
std::map<int, QString> menuTitleKeys(shell::MainWindow* main)
{
    std::map<int, QString> keys;
    for (const ui::MenuBar::Entry& e : main->SmartMenu->entries())
        if (e.kind == ui::MenuBar::Kind::TopList || e.kind == ui::MenuBar::Kind::TopItem)
            if (const QKeySequence k = QKeySequence::mnemonic(e.caption); !k.isEmpty())
                keys[k[0].toCombined()] = e.caption.trimmed();
    return keys;
}

// Presses Alt and a letter where the keyboard sends it: the focused control,
// or the main window when no control has the focus.
void pressAlt(Qt::Key letter)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : shell::MainWindow::instance(), letter, Qt::AltModifier);
}

void closePopups()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

class tst_AccessKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void cancelByAccessKey_data();
    void cancelByAccessKey();
    void menuLettersGiveWayToButtons_data();
    void menuLettersGiveWayToButtons();
    void menuStaysReachable();

private:
    std::unique_ptr<TestEnv> env_;
    ProgramKind kind_ = ProgramKind::Nursing;
};

void tst_AccessKeys::initTestCase()
{
    nursing::registerWindows();
    counter::registerWindows();
    stations::registerLaboratoryWindows();
    stations::registerPharmacyWindows();
}

void tst_AccessKeys::cleanup()
{
    closePopups();
    endWindowTest(env_, {kind_});
}

// "&Cancel" chosen by its access key is the button itself as the active
// control: the window asks to drop the entry and goes back to browsing.
void tst_AccessKeys::cancelByAccessKey_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("edit"); // the entry begins with "&Edit Order" (else the window opens on a new order)
    struct Row {
        ProgramKind kind;
        const char* window;
        bool edit;
    };
    const Row rows[] = {
        {ProgramKind::Nursing, "frm_MedicineOrder", false}, {ProgramKind::Nursing, "frm_MedicineOrder2", false},
        {ProgramKind::Nursing, "frm_LabTests", false},      {ProgramKind::Nursing, "frm_LabTests2", false},
        {ProgramKind::Nursing, "frm_XRay", false},          {ProgramKind::Nursing, "frm_XRay2", false},
        {ProgramKind::Nursing, "frm_HSPSrvs", false},       {ProgramKind::Nursing, "frm_HSPSrvs2", false},
        {ProgramKind::Counter, "frm_DelOrder", true},
    };
    for (const Row& r : rows)
        QTest::newRow(r.window) << r.kind << QString::fromLatin1(r.window) << r.edit;
}

void tst_AccessKeys::cancelByAccessKey()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, window);
    QFETCH(bool, edit);
    kind_ = kind;
    env_ = beginWindowTest(kind);
    storeOrder(env_->dbPath(), QStringLiteral("LT-1"), 0, 0, QString(), {"2:2200:LFT "});
    QVERIFY(openMain(kind));
    QWidget* w = showInFront(kind, window);
    QVERIFY(w);
    auto* form = qobject_cast<orders::OrderFormBase*>(w);
    QVERIFY(form);
    if (edit) {
        click(button(w, "cmd_New"));
        QCOMPARE(form->FormMode(), orders::OrderFormBase::FormModes::Update);
    }
    QVERIFY(form->FormMode() != orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(button(w, "cmd_Close")->text(), QStringLiteral("&Cancel"));
    // The focus in the empty notes box, as after typing a line and adding it.
    box(w, "txt_Notes")->setFocus();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, "txt_Notes")));

    ui::MessageBox::scriptAnswer(Answer::No);
    pressAlt(Qt::Key_C);
    QCOMPARE(messages(), QStringList{QStringLiteral("Cancel the Current Orders???")});
    QCOMPARE(ui::MessageBox::last().title, QStringLiteral("Orders Cancellation"));
    QVERIFY(form->FormMode() != orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(focusName(w), QStringLiteral("cmd_Close"));

    ui::MessageBox::scriptAnswer(Answer::Yes);
    box(w, "txt_Notes")->setFocus();
    pressAlt(Qt::Key_C);
    QCOMPARE(messages().size(), 2);
    QCOMPARE(messages().last(), QStringLiteral("Cancel the Current Orders???"));
    QCOMPARE(form->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(registry(kind).find(window), w);
    QVERIFY(w->isVisible());
}

// Every window of every program, in front inside its main window: each button
// whose access letter is a menu title's is pressed by one Alt+letter, with the
// focus on it, and no menu opens. The clashes found are the table's.
void tst_AccessKeys::menuLettersGiveWayToButtons_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QStringList>("clashes"); // window: button caption = menu title
    const QStringList pendingWindow = {QStringLiteral("frm_MedicineGrid: &View Orders Detail = &View Reports"),
                                       QStringLiteral("frm_MedicineGrid: &Exit = &Exit Program")};
    QTest::newRow("nursing") << ProgramKind::Nursing
                             << QStringList{QStringLiteral("frm_mainGrid: &Exit - Logout = &Exit Program")};
    QTest::newRow("counter") << ProgramKind::Counter
                             << QStringList{QStringLiteral("frm_DelOrder: &Edit Order = &Exit Program"),
                                            QStringLiteral("frm_HSPSrvs: &Edit Order = &Exit Program"),
                                            QStringLiteral("frm_LabOrder: &Edit Order = &Exit Program"),
                                            QStringLiteral("frm_MedicineGrid: &Exit = &Exit Program"),
                                            QStringLiteral("frm_XRayOrder: &Edit Order = &Exit Program")};
    QTest::newRow("laboratory") << ProgramKind::Laboratory << pendingWindow;
    QTest::newRow("pharmacy") << ProgramKind::Pharmacy << pendingWindow;
}

void tst_AccessKeys::menuLettersGiveWayToButtons()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QStringList, clashes);
    kind_ = kind;
    env_ = beginWindowTest(kind);
    ui::resetEndProgramCalls();
    shell::MainWindow* main = openMain(kind);
    QVERIFY(main);
    const std::map<int, QString> titles = menuTitleKeys(main);
    QVERIFY(!titles.empty());

    QStringList found;
    QStringList names = registry(kind).names();
    names.sort();
    for (const QString& name : names) {
        QWidget* w = registry(kind).show(name);
        if (!w || w->window() != main)
            continue; // a window of its own has no menu bar
        w = showInFront(kind, name);
        QVERIFY2(w, qPrintable(name));
        // The window's buttons as it shows them when it opens.
        QList<QAbstractButton*> clashing;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            const QKeySequence k = QKeySequence::mnemonic(b->text());
            if (k.isEmpty() || !b->isEnabled() || !b->isVisibleTo(w) || !titles.count(k[0].toCombined()))
                continue;
            found << name + QStringLiteral(": ") + b->text() + QStringLiteral(" = ") + titles.at(k[0].toCombined());
            clashing << b;
        }
        for (QAbstractButton* b : clashing) {
            const QString what = name + QStringLiteral(": ") + b->text();
            QVERIFY2(showInFront(kind, name) && b->isEnabled(), qPrintable(what));
            QWidget* focusAtClick = nullptr;
            QSignalSpy clicked(b, &QAbstractButton::clicked);
            // The focus as the press begins, before the button's own handler runs.
            const QMetaObject::Connection seen =
                connect(b, &QAbstractButton::pressed, this, [&] { focusAtClick = QApplication::focusWidget(); });
            pressAlt(Qt::Key(QKeySequence::mnemonic(b->text())[0].key()));
            QVERIFY2(clicked.count() == 1, qPrintable(what));
            QVERIFY2(focusAtClick == b, qPrintable(what));
            QVERIFY2(!QApplication::activePopupWidget(), qPrintable(what));
            disconnect(seen);
            closePopups();
        }
    }
    qInfo().noquote() << "access letters shared with menu titles:" << found.join(QStringLiteral("; "));
    QCOMPARE(found, clashes);
}

// While a window whose button shares a menu title's letter is active, the
// menu is still reached by Alt alone, F10, its items' shortcut keys and the mouse.
void tst_AccessKeys::menuStaysReachable()
{
    kind_ = ProgramKind::Laboratory;
    env_ = beginWindowTest(kind_);
    shell::MainWindow* main = openMain(kind_);
    QVERIFY(main);
    auto* pending =
        qobject_cast<orders::PendingOrdersWindow*>(registry(kind_).find(QStringLiteral("frm_MedicineGrid")));
    QVERIFY(pending);
    QVERIFY(showInFront(kind_, QStringLiteral("frm_MedicineGrid")));
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused && pending->isAncestorOf(focused));

    // Alt pressed and released alone: the bar takes the keyboard; Esc gives it back.
    QTest::sendKeyEvent(QTest::Press, focused, Qt::Key_Alt, QString(), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, focused, Qt::Key_Alt, QString(), Qt::NoModifier);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main->SmartMenu));
    QVERIFY(main->SmartMenu->activeAction());
    QTest::keyClick(main->SmartMenu, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    // F10 opens the first list.
    QTest::keyClick(focused, Qt::Key_F10);
    QTRY_COMPARE(QApplication::activePopupWidget(),
                 static_cast<QWidget*>(main->SmartMenu->list(QStringLiteral("mnu_General"))));
    closePopups();

    // An item's shortcut key: F6 opens the admitted-patients list.
    test::keyAtFocus(Qt::Key_F6);
    QTRY_VERIFY(registry(kind_).find(QStringLiteral("frm_mainGrid")));

    // The mouse on the clashing title " &View Reports " opens its list.
    QVERIFY(showInFront(kind_, QStringLiteral("frm_MedicineGrid")));
    QAction* view = main->SmartMenu->action(QStringLiteral("mnuViewRpts"));
    QVERIFY(view);
    QTest::mouseClick(main->SmartMenu, Qt::LeftButton, {}, main->SmartMenu->actionGeometry(view).center());
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(view->menu()));
    closePopups();
}

QTEST_MAIN(tst_AccessKeys)
#include "tst_accesskeys.moc"
