// The four main windows: titles, menus, status bar, exit and shut-down, the
// child windows they open through the window registry, and closing.
#include "counter/RegisterWindows.h"
#include "nursing/RegisterWindows.h"
#include "platform/ui/Clock.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "shell/AppState.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/WindowRegistry.h"
#include "stations/RegisterWindows.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSaveFile>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QtTest>
#include <map>

using namespace ward;
using shell::MainWindow;
using shell::ProgramKind;
using shell::WindowRegistry;

// Lets ProgramKind travel in QTest data columns, so the table-driven tests can carry it through
// addColumn and QFETCH. Without this declaration, those columns would not compile.
Q_DECLARE_METATYPE(ward::shell::ProgramKind)

namespace {

// A child window standing in for the order and list windows: it counts how
// often it was set up, keeps what the user typed, and can refuse to close.
int g_setups = 0;
// Counts every close request a DummyWindow receives, whether it accepted or refused it. Tests
// expect 0 to show that nothing asked the windows to close, or 2 to show that both open windows
// were asked. init resets it together with g_setups.
int g_closeRequests = 0;

// The fixed size and position set here let menuShowsChildWindowOnceAndKeepsItsState check that the
// frame keeps the geometry the window gave itself.
class DummyWindow : public QWidget {
    Q_OBJECT
public:
    // Each construction adds one to g_setups. A rising count means a fresh load through the
    // registry; an unchanged count means an existing window was only brought to the front.
    explicit DummyWindow(bool refuseClose = false)
        : refuseClose(refuseClose)
    {
        ++g_setups;
        auto* layout = new QVBoxLayout(this);
        // The line edit is where a test types or puts the focus. Text that is still there proves
        // the same instance came back. Focus that is still there proves the menu bar handed the
        // keyboard back.
        typed = new QLineEdit(this);
        typed->setObjectName(QStringLiteral("txt_Typed"));
        layout->addWidget(typed);
        // Size and place are set before the frame wraps the widget in a sub-window. The test later
        // finds 300x200 on the widget and (40,30) on its sub-window.
        resize(300, 200);
        move(40, 30);
    }
    // Public and changeable, so refusingChildKeepsMainWindowOpen can switch it off in the middle
    // of the test and let the frame close.
    bool refuseClose;
    QLineEdit* typed;

protected:
    // Counts the request before deciding. An ignored event makes QWidget::close return false for
    // this window, which is how a child can hold the frame open.
    void closeEvent(QCloseEvent* e) override
    {
        ++g_closeRequests;
        if (refuseClose)
            e->ignore();
        else
            e->accept();
    }
};

// Names registered during the current test. cleanup removes each of them from all four registries
// and then empties the list.
QStringList g_registered;

// The factory builds a new DummyWindow on every call and captures refuseClose by value. The name
// is also recorded for cleanup.
void registerDummy(ProgramKind kind, const QString& name, bool refuseClose = false)
{
    WindowRegistry::of(kind).add(name, [refuseClose] { return new DummyWindow(refuseClose); });
    g_registered << name;
}

// Opens the program's main window on the test database and waits for its
// first activation.
MainWindow* openMain(ProgramKind kind, bool waitLoaded = true)
{
    // The current program is set first, then its frame is shown; the instance is read afterwards,
    // and null means no frame came up.
    shell::setCurrentProgram(shell::programInfo(kind));
    shell::showMainWindow(kind);
    MainWindow* w = MainWindow::instance();
    if (!w)
        return nullptr;
    // Waits up to 5000 ms for IsLoaded, which comes with the first activation. On a timeout it
    // returns null, so the caller's QVERIFY(w) fails. Pass false when loading is expected to fail
    // and IsLoaded never becomes true.
    if (waitLoaded && !QTest::qWaitFor([w] { return w->IsLoaded; }, 5000))
        return nullptr;
    return w;
}

// The sub-windows of the frame that are on screen, by window name.
QStringList openChildren(MainWindow* w)
{
    // Creation order gives a stable list, for example frm_LabOrder before frm_XRayOrder. Hidden
    // sub-windows and sub-windows without a widget are skipped, so a closed child drops out even
    // before it is deleted.
    QStringList names;
    for (QMdiSubWindow* sub : w->workspace->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && sub->widget())
            names << sub->widget()->objectName();
    return names;
}

// Clicks a top entry of the menu bar with the mouse.
void clickTop(ui::MenuBar* bar, const QString& key)
{
    // Clicks the centre of the action's own geometry, so the click goes through the bar's real
    // mouse handling instead of triggering the action directly.
    QAction* a = bar->action(key);
    QVERIFY2(a, qPrintable(key));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(a).center());
}

// Opens a drop-down list with the mouse and clicks one of its items.
void clickItem(ui::MenuBar* bar, const QString& listKey, const QString& itemKey)
{
    // The list is fetched before opening so its visibility can be awaited. Popups show and hide
    // asynchronously, which is why both checks retry.
    QMenu* list = bar->list(listKey);
    QVERIFY(list);
    clickTop(bar, listKey);
    QTRY_VERIFY(list->isVisible());
    QAction* item = bar->action(itemKey);
    QVERIFY2(item, qPrintable(itemKey));
    QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(item).center());
    QTRY_VERIFY(!list->isVisible());
    // The offscreen desktop leaves the focus with the closed list; a real
    // desktop gives it back to the window.
    bar->window()->activateWindow();
    // Waits until the frame is truly active again, so that later key clicks sent to its window
    // handle reach the frame's shortcuts.
    QTRY_VERIFY(bar->window()->isActiveWindow());
}

// Builds the look field from bold and highlight, always in that order. For example, both set gives
// "bold, highlight"; neither gives an empty string, which matches the empty last field of plain
// rows.
QString lookText(const ui::MenuBar::Look& l)
{
    QStringList parts;
    if (l.bold)
        parts << QStringLiteral("bold");
    if (l.highlight)
        parts << QStringLiteral("highlight");
    return parts.join(QStringLiteral(", "));
}

// Maps each entry kind to the first field of the expected rows. A top list is "top"; a top entry
// without a list, such as the exit title, is "top item".
QString kindText(ui::MenuBar::Kind k)
{
    switch (k) {
    case ui::MenuBar::Kind::TopList:
        return QStringLiteral("top");
    case ui::MenuBar::Kind::TopItem:
        return QStringLiteral("top item");
    case ui::MenuBar::Kind::Item:
        return QStringLiteral("item");
    case ui::MenuBar::Kind::Separator:
        return QStringLiteral("separator");
    }
    // Reached only for a value outside the four enumerators; it yields an empty field.
    return {};
}

} // namespace

class tst_MainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void title_data();
    void title();
    void menus_data();
    void menus();
    void lastSeparatorOfAListIsDrawn();
    void highlightLookIsDrawn();
    void statusBar();
    void lockKeysShowInStatusBar();
    void imageList();
    void exitItem_data();
    void exitItem();
    void menuBarByKeyboard_data();
    void menuBarByKeyboard();
    void shutDownEndsWithoutAskingWindows();
    void menuShowsChildWindowOnceAndKeepsItsState();
    void itemsWithoutWindowDoNothing();
    void refusingChildKeepsMainWindowOpen();
    void workWindowAtFirstActivation_data();
    void workWindowAtFirstActivation();
    void loadConfigurationFailureIsUntrapped();
    void mainPictureInProgramFolder();

private:
    // Created in init and handed to endWindowTest in cleanup, so each test runs on its own
    // database.
    std::unique_ptr<test::TestEnv> env_;
};

// The menus are installed once for the whole run. The windows behind the menu items come from
// registerDummy in each test.
void tst_MainWindow::initTestCase()
{
    // The four programs' menus, without their windows: each test registers
    // stand-ins for the windows it opens.
    shell::setProgramMenu(ProgramKind::Nursing, nursing::mainMenu());
    shell::setProgramMenu(ProgramKind::Counter, counter::mainMenu());
    shell::setProgramMenu(ProgramKind::Laboratory, stations::laboratoryMenu());
    shell::setProgramMenu(ProgramKind::Pharmacy, stations::pharmacyMenu());
}

void tst_MainWindow::init()
{
    // Resets the values that the title checks depend on: the server defaults to "(embedded)" and
    // the user name is empty. Both counters return to zero so each test's counts are its own.
    env_ = test::beginWindowTest();
    shell::ConnServerName = QStringLiteral("(embedded)");
    shell::CurrentUserName.clear();
    g_setups = 0;
    g_closeRequests = 0;
}

void tst_MainWindow::cleanup()
{
    // Windows go without the frame's close handling.
    test::endWindowTest(env_);
    for (QWidget* t : QApplication::topLevelWidgets())
        if (qobject_cast<DummyWindow*>(t))
            delete t;
    // The names were not recorded per program, so each one is removed from every program's
    // registry.
    for (ProgramKind k : {ProgramKind::Nursing, ProgramKind::Counter, ProgramKind::Laboratory, ProgramKind::Pharmacy})
        for (const QString& name : std::as_const(g_registered))
            WindowRegistry::of(k).remove(name);
    g_registered.clear();
}

// Only the nursing title shows the user. The other three programs show the server, and two spaces
// follow "Server :" in their titles.
void tst_MainWindow::title_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    // With a user set, the title ends with the user and then the version, and no server part
    // appears.
    QTest::newRow("nursing") << ProgramKind::Nursing << "NURSE AYESHA"
                             << "WARDSRV"
                             << "frm_Main_NR"
                             << "Tarvel Nursing Station < User : NURSE AYESHA > < Version : 1.0.0 >";
    // An empty user and a server name containing a backslash; the backslash appears in the title
    // exactly as given.
    QTest::newRow("counter") << ProgramKind::Counter << ""
                             << "WARDSRV\\SQL2008"
                             << "frm_Main_CNTR"
                             << "Tolvane Cash Counter < Version : 1.0.0 > - < Server :  WARDSRV\\SQL2008 >";
    QTest::newRow("laboratory") << ProgramKind::Laboratory << ""
                                << "lab-server"
                                << "frm_Main_LAB"
                                << "Assaro Laboratory < Version : 1.0.0 > - < Server :  lab-server >";
    QTest::newRow("pharmacy") << ProgramKind::Pharmacy << ""
                              << "(embedded)"
                              << "frm_Main_PH"
                              << "Dosora Pharmacy < Version : 1.0.0 > - < Server :  (embedded) >";
}

void tst_MainWindow::title()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, user);
    QFETCH(QString, server);
    QFETCH(QString, name);
    QFETCH(QString, title);
    shell::CurrentUserName = user;
    shell::ConnServerName = server;
    // Cleared so that the later comparison proves the configuration was read while the frame
    // loaded.
    shell::AppCompanyName.clear();
    MainWindow* w = openMain(kind);
    QVERIFY(w);
    QCOMPARE(w->objectName(), name);
    QCOMPARE(w->windowTitle(), title);
    // The frame comes up maximized.
    QVERIFY(w->isMaximized());
    // The size at the first activation, in twips: the whole offscreen screen.
    const QRect screen = w->screen()->availableGeometry();
    // The offscreen screen is 800 by 800 pixels. The 12000 twips in each direction then work out
    // to 15 twips per pixel, since 800 × 15 = 12000.
    QCOMPARE(screen.size(), QSize(800, 800));
    QCOMPARE(shell::MainWindowWidth, 12000.0);
    QCOMPARE(shell::MainWindowHeight, 12000.0);
    // The configuration was read.
    QCOMPARE(shell::AppCompanyName, QStringLiteral("Tarvel General Hospital"));
    // A load with a complete configuration raises no message box.
    QVERIFY(ui::MessageBox::recorded().isEmpty());
    // A second show keeps the one main window.
    shell::showMainWindow(kind);
    QCOMPARE(MainWindow::instance(), w);
    int frames = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (qobject_cast<MainWindow*>(t))
            ++frames;
    QCOMPARE(frames, 1);
}

// Each row has five fields joined by '|': kind, caption, key, shortcut text and look. Captions
// keep their spaces and '&' marks exactly as stored. A separator carries only its key.
void tst_MainWindow::menus_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QStringList>("expected"); // kind | caption | key | shortcut | look
    QTest::newRow("nursing") << ProgramKind::Nursing
                             << QStringList{
                                    "top| NEW RE&QUESTS |mnu_General||bold",
                                    "item|Medicine Order Entry|mnuMedicineEntry|F5|",
                                    "separator||mnuTransline0||",
                                    "item|Lab Test Entry|mnuLabTestEntry|F6|bold, highlight",
                                    "separator||mnuTransline||",
                                    "item|X-Ray Entry|mnuXRayEntry|F7|highlight",
                                    "separator||mnuTransline1||",
                                    "item|Hospital Services Entry|mnuHospitalServices|F8|",
                                    "separator||mnuTransline3||",
                                    "item|Shut Down|mnuShutDown|Ctrl+W|bold, highlight",
                                    "top| &View Reports |mnuViewRpts||bold",
                                    "item|Medicine Orders View|mnuRptMedicineOrder|Shift+F5|bold",
                                    "separator||mnuRptsLine0||",
                                    "item|Lab Tests View|mnuRptLabTests|Shift+F6|highlight",
                                    "separator||mnuRptsLine1||",
                                    "item|X-Ray View|mnuRptXRay|Shift+F7|highlight",
                                    "separator||mnuRptsLine2||",
                                    "item|Hospital Services View|mnuRptHospitalServices|Shift+F8|bold",
                                    "separator||mnuRptsLine3||",
                                    "item|Medicine Orders List|mnuMedicineGrid||",
                                    "top item| &Exit Program |mnuExit||",
                                };
    QTest::newRow("counter") << ProgramKind::Counter
                             << QStringList{
                                    "top|&Transactions|mnu_General||bold",
                                    "item|Lab Tests Invoices|mnuLabInv|F5|highlight",
                                    "separator||mnuTransline0||",
                                    "item|X-Rays Invoices|mnuXRayinv|F6|",
                                    "separator||mnuTransline1||",
                                    "item|Hospital Services Invoices|mnuHSPSrvsList|F7|bold, highlight",
                                    "separator||mnuTransline2||",
                                    "item|Medicine Order D|mnuDelOrder|F8|",
                                    "separator||mnuTransline3||",
                                    "item|Shut Down|mnuShutDown|Ctrl+W|",
                                    "top| &View Reports |mnuViewRpts||",
                                    "item|Medicine Orders View|mnuRptMedicineOrder||",
                                    "separator||mnuRptsLine0||",
                                    "item|Lab Tests View|mnuRptLabTests|Shift+F5|bold, highlight",
                                    "separator||mnuRptsLine1||",
                                    "item|X-Rays View|mnuRptXRay|Shift+F6|",
                                    "separator||mnuRptsLine2||",
                                    "item|Hospital Services View|mnuRptHospitalServices|Shift+F7|highlight",
                                    "top item|&Exit Program|mnuExit||",
                                };
    QTest::newRow("laboratory") << ProgramKind::Laboratory
                                << QStringList{
                                       "top|&Transactions|mnu_General||bold",
                                       "item|Lab Test Order List|mnuMedicineEntry|F5|",
                                       "separator||mnuTransline0||",
                                       "item|Admitted Patients List|mnuAdmitList|F6|bold, highlight",
                                       "separator||mnuTransline1||",
                                       "item|Shut Down|mnuShutDown|Ctrl+W|",
                                       "top| &View Reports |mnuViewRpts||",
                                       "item|Medicine Orders View|mnuRptMedicineOrder|Shift+F5|",
                                       "separator||mnuRptsLine0||",
                                       "item|Lab Tests View|mnuRptLabTests|Shift+F6|bold, highlight",
                                       "separator||mnuRptsLine1||",
                                       "item|X-Rays View|mnuRptXRay|Shift+F7|",
                                       "separator||mnuRptsLine2||",
                                       "item|Hospital Services View|mnuRptHospitalServices|Shift+F8|highlight",
                                       "top item|&Exit Program|mnuExit||",
                                   };
    QTest::newRow("pharmacy")
        << ProgramKind::Pharmacy
        << QStringList{
               "top|&Transactions|mnu_General||bold", "item|Medicine Order List|mnuMedicineEntry|F5|",
               "separator||mnuTransline0||",          "item|Admitted Patients List|mnuAdmitList|F6|bold, highlight",
               "separator||mnuTransline1||",          "item|Shut Down|mnuShutDown|Ctrl+W|bold",
               "top| &View Reports |mnuViewRpts||",   "item|Medicine Orders View|mnuRptMedicineOrder||",
               "separator||mnuRptsLine0||",           "item|Lab Tests View|mnuRptLabTests||highlight",
               "separator||mnuRptsLine1||",           "item|Hospital Services View|mnuRptHospitalServices||",
               "separator||mnuRptsLine2||",           "top item|&Exit Program|mnuExit||",
           };
}

// The expected rows are compared twice: once against the bar's entry model, and once against the
// QMenus and QActions actually built from it.
void tst_MainWindow::menus()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QStringList, expected);
    MainWindow* w = openMain(kind);
    QVERIFY(w);
    // The bar is found by object name and must also be the frame's own menu bar.
    ui::MenuBar* bar = w->findChild<ui::MenuBar*>(QStringLiteral("SmartMenu"));
    QVERIFY(bar);
    QCOMPARE(w->menuBar(), bar);

    // The entries as the bar holds them.
    QStringList actual;
    // Each model entry is rendered into the same five-field format as the expected rows.
    for (const auto& e : bar->entries())
        actual << QStringList{kindText(e.kind), e.caption, e.key, e.shortcutText, lookText(e.look)}.join(
            QLatin1Char('|'));
    QCOMPARE(actual, expected);

    // What the user sees: the bar's entries, and each list's lines with the
    // shortcut text beside the caption; bold entries in bold type; each
    // shortcut text also works as a key.
    QStringList shown;
    QString currentList;
    // Walks the built actions. One with a menu is a top list; one without is a top item such as
    // the exit title.
    for (QAction* top : bar->actions()) {
        if (QMenu* list = top->menu()) {
            // A top title's look is read only from its font's boldness, so its last field can only
            // be "bold" or empty, which matches every expected top row.
            shown << QStringLiteral("top|") + top->text() + QLatin1Char('|') + top->objectName() + QStringLiteral("||")
                         + (top->font().bold() ? QStringLiteral("bold") : QString());
            for (QAction* a : list->actions()) {
                if (a->isSeparator()) {
                    shown << QStringLiteral("separator||") + a->objectName() + QStringLiteral("||");
                    continue;
                }
                // An item's text carries the caption and the shortcut text separated by a tab.
                // Without a tab, section 1 is empty.
                const QString caption = a->text().section(QLatin1Char('\t'), 0, 0);
                const QString shortcut = a->text().section(QLatin1Char('\t'), 1);
                // The visible shortcut text must also be the working key. An item that shows none
                // compares against an empty QKeySequence and so must have no key.
                QCOMPARE(a->shortcut(), QKeySequence(shortcut));
                // Highlight cannot be read from a QAction, so the look comes from the model entry
                // with the same key. The drawn colour is checked in highlightLookIsDrawn.
                const auto e = bar->entry(a->objectName());
                shown << QStringList{QStringLiteral("item"), caption, a->objectName(), shortcut, lookText(e.look)}.join(
                    QLatin1Char('|'));
                // The drawn font must agree with the model's bold flag.
                QCOMPARE(a->font().bold(), e.look.bold);
            }
        } else {
            // Top items have no shortcut and no look, so their last two fields stay empty.
            shown << QStringLiteral("top item|") + top->text() + QLatin1Char('|') + top->objectName()
                         + QStringLiteral("||");
        }
    }
    QCOMPARE(shown, expected);
}

void tst_MainWindow::lastSeparatorOfAListIsDrawn()
{
    // The pharmacy's " &View Reports " list ends with a separator: it is drawn
    // below the last item, not hidden.
    MainWindow* w = openMain(ProgramKind::Pharmacy);
    QVERIFY(w);
    QMenu* list = w->SmartMenu->list(QStringLiteral("mnuViewRpts"));
    clickTop(w->SmartMenu, QStringLiteral("mnuViewRpts"));
    QTRY_VERIFY(list->isVisible());
    // The separator really is the list's last action and has not been dropped.
    QCOMPARE(list->actions().constLast(), w->SmartMenu->action(QStringLiteral("mnuRptsLine2")));
    const QRect separator = list->actionGeometry(w->SmartMenu->action(QStringLiteral("mnuRptsLine2")));
    const QRect lastItem = list->actionGeometry(w->SmartMenu->action(QStringLiteral("mnuRptHospitalServices")));
    // A height above zero and a top at or below the last item's bottom mean the separator is drawn
    // beneath the item, not collapsed.
    QVERIFY(separator.height() > 0);
    QVERIFY(separator.top() >= lastItem.bottom());
    list->close();
}

void tst_MainWindow::highlightLookIsDrawn()
{
    // Counter: "Lab Tests Invoices" is drawn in the highlight colour,
    // "X-Rays Invoices" in the menu-text colour.
    MainWindow* w = openMain(ProgramKind::Counter);
    QVERIFY(w);
    QMenu* list = w->SmartMenu->list(QStringLiteral("mnu_General"));
    clickTop(w->SmartMenu, QStringLiteral("mnu_General"));
    QTRY_VERIFY(list->isVisible());
    // With no active action, no row is painted with the selection colour from hover or keyboard.
    // Only the entry's own highlight look can then produce highlight-coloured pixels.
    list->setActiveAction(nullptr);
    // The reference colour is the list's active highlight from its palette, the colour a
    // highlighted entry is compared against.
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    const QImage image = list->grab().toImage();
    auto highlightPixels = [&](const QString& key) {
        // Intersecting with the image bounds keeps the pixel reads inside the grabbed picture.
        const QRect r = list->actionGeometry(w->SmartMenu->action(key)) & image.rect();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                // The grab is in device pixels, so logical coordinates are scaled. For example, at
                // a ratio of 2, the logical point (10,5) is read at (20,10).
                const QColor c = image.pixelColor(x * image.devicePixelRatio(), y * image.devicePixelRatio());
                // A tolerance under 24 per channel absorbs antialiasing and blending at the edges
                // of drawn shapes.
                if (qAbs(c.red() - highlight.red()) < 24 && qAbs(c.green() - highlight.green()) < 24
                    && qAbs(c.blue() - highlight.blue()) < 24)
                    ++n;
            }
        return n;
    };
    // More than 20 matching pixels are required so that a few stray pixels cannot pass, while the
    // plain entry must have none at all.
    QVERIFY(highlightPixels(QStringLiteral("mnuLabInv")) > 20);
    QCOMPARE(highlightPixels(QStringLiteral("mnuXRayinv")), 0);
    list->hide();
}

void tst_MainWindow::statusBar()
{
    // A fixed clock makes the date and time panels predictable.
    ui::Clock::set(QDateTime(QDate(2026, 12, 14), QTime(14, 5, 0)));
    MainWindow* w = openMain(ProgramKind::Laboratory);
    QVERIFY(w);
    auto* bar = w->findChild<QStatusBar*>(QStringLiteral("sbStatusBar"));
    QVERIFY(bar);
    QCOMPARE(w->statusBar(), bar);
    QStringList texts;
    // The seven panels are found by object name, Panel1 to Panel7, and all of them must be
    // visible.
    for (int i = 1; i <= 7; ++i) {
        auto* panel = bar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i));
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        texts << panel->text();
    }
    // Expected order: program name, long date, 12-hour time, then the four key labels.
    QCOMPARE(texts,
             (QStringList{"Assaro Laboratory", "Monday, 14 December, 2026", "2:05 PM", "CAPS", "NUM", "INS", "SCRL"}));
    // Left to right.
    for (int i = 1; i < 7; ++i)
        QVERIFY(w->panel(i)->x() < w->panel(i + 1)->x());

    // Past midnight the clock moves on, the date stays the date of the load.
    ui::Clock::set(QDateTime(QDate(2026, 12, 15), QTime(0, 1, 0)));
    // The time panel refreshes from the clock on its own, so the check retries. Midnight shows as
    // 12 in the 12-hour format.
    QTRY_COMPARE(w->panel(3)->text(), QStringLiteral("12:01 AM"));
    // The date panel is not refreshed and keeps the date of the load.
    QCOMPARE(w->panel(2)->text(), QStringLiteral("Monday, 14 December, 2026"));
}

void tst_MainWindow::lockKeysShowInStatusBar()
{
    // Panels 4 to 7 follow Caps, Num, Insert and Scroll through their enabled state, not through
    // their text.
    MainWindow* w = openMain(ProgramKind::Pharmacy);
    QVERIFY(w);
    QWindow* window = w->windowHandle();
    QVERIFY(window);
    auto states = [w] {
        return QList<bool>{w->panel(4)->isEnabled(), w->panel(5)->isEnabled(), w->panel(6)->isEnabled(),
                           w->panel(7)->isEnabled()};
    };
    // All four are off right after the load.
    QCOMPARE(states(), (QList<bool>{false, false, false, false}));
    QTest::keyClick(window, Qt::Key_CapsLock);
    // One Caps Lock press turns on only panel 4.
    QCOMPARE(states(), (QList<bool>{true, false, false, false}));
    QTest::keyClick(window, Qt::Key_Insert);
    QTest::keyClick(window, Qt::Key_NumLock);
    QTest::keyClick(window, Qt::Key_ScrollLock);
    // Each lock key toggles its own panel, whatever order the keys are pressed in.
    QCOMPARE(states(), (QList<bool>{true, true, true, true}));
    QTest::keyClick(window, Qt::Key_CapsLock);
    QTest::keyClick(window, Qt::Key_Insert);
    QTest::keyClick(window, Qt::Key_NumLock);
    QTest::keyClick(window, Qt::Key_ScrollLock);
    // A second press of each key toggles its panel back off.
    QCOMPARE(states(), (QList<bool>{false, false, false, false}));
    // An off panel keeps its label and is only disabled.
    QCOMPARE(w->panel(4)->text(), QStringLiteral("CAPS"));
}

void tst_MainWindow::imageList()
{
    // The order matters because keys() is compared as a list.
    const QStringList common{"formGraphicsSmall",
                             "formGraphicsLarge2",
                             "formGraphicsLarge",
                             "formGraphicsMedium2",
                             "formGraphicsMedium",
                             "formGraphicsMedium3",
                             "reportGraphics",
                             "lt",
                             "x8BI"};
    QStringList nursing = common;
    // Nursing alone has "main", placed right after "reportGraphics".
    nursing.insert(nursing.indexOf(QStringLiteral("reportGraphics")) + 1, QStringLiteral("main"));
    QCOMPARE(shell::desktopImages(ProgramKind::Nursing).keys(), nursing);
    for (ProgramKind k : {ProgramKind::Counter, ProgramKind::Laboratory, ProgramKind::Pharmacy})
        QCOMPARE(shell::desktopImages(k).keys(), common);
    for (const QString& key : nursing)
        QVERIFY2(!shell::desktopImages(ProgramKind::Nursing).picture(key).isNull(), qPrintable(key));
    // Asking for a key a list does not have gives a null picture instead of failing.
    QVERIFY(shell::desktopImages(ProgramKind::Counter).picture(QStringLiteral("main")).isNull());

    MainWindow* w = openMain(ProgramKind::Nursing);
    QVERIFY(w);
    // The address comparison shows the frame points at the program's shared image list, not at a
    // copy.
    QCOMPARE(w->img_Desktop, &shell::desktopImages(ProgramKind::Nursing));
    // Called without a program, desktopPicture gives the same image as the nursing list, which is
    // the program openMain made current.
    QCOMPARE(shell::desktopPicture(QStringLiteral("reportGraphics")).toImage(),
             w->img_Desktop->picture(QStringLiteral("reportGraphics")).toImage());
}

// The answer is carried as an int and cast back to ui::Answer in the test. ends is the number of
// endProgram calls expected.
void tst_MainWindow::exitItem_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("ends");
    QTest::newRow("nursing, No") << ProgramKind::Nursing << int(ui::Answer::No) << 0;
    QTest::newRow("nursing, Yes") << ProgramKind::Nursing << int(ui::Answer::Yes) << 1;
    QTest::newRow("counter, No") << ProgramKind::Counter << int(ui::Answer::No) << 0;
    QTest::newRow("pharmacy, Yes") << ProgramKind::Pharmacy << int(ui::Answer::Yes) << 1;
}

void tst_MainWindow::exitItem()
{
    QFETCH(ProgramKind, kind);
    QFETCH(int, answer);
    QFETCH(int, ends);
    // A registered report window is opened first, so a child is open when the exit question is
    // asked.
    registerDummy(kind, QStringLiteral("frm_MedicineView"));
    MainWindow* w = openMain(kind);
    QVERIFY(w);
    clickItem(w->SmartMenu, QStringLiteral("mnuViewRpts"), QStringLiteral("mnuRptMedicineOrder"));
    QCOMPARE(openChildren(w), QStringList{QStringLiteral("frm_MedicineView")});
    const QString title = w->windowTitle();

    // The scripted answer is what the next message box returns; the mouse then clicks the exit
    // title.
    ui::MessageBox::scriptAnswer(ui::Answer(answer));
    clickTop(w->SmartMenu, QStringLiteral("mnuExit"));
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    const ui::Prompt p = ui::MessageBox::last();
    QCOMPARE(p.text, QStringLiteral("Are You Sure You Want to Exit....."));
    QCOMPARE(p.title, QStringLiteral("Exit Confirmation"));
    QCOMPARE(p.icon, ui::Icon::Question);
    QCOMPARE(p.buttons, ui::Buttons::YesNo);
    QCOMPARE(p.defaultAnswer, ui::Answer::Yes);
    // Yes leads to exactly one endProgram call; No leads to none.
    QCOMPARE(ui::endProgramCalls(), ends);
    // No window was asked to close; with No everything stays as it was.
    QCOMPARE(g_closeRequests, 0);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(openChildren(w), QStringList{QStringLiteral("frm_MedicineView")});
}

void tst_MainWindow::menuBarByKeyboard_data()
{
    // keys holds space-separated key names, applied in order.
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("keys");    // "Alt" is Alt pressed and released alone
    QTest::addColumn<QString>("outcome"); // "exit question", "nothing", or the key of the list left open
    const QString exit = QStringLiteral("exit question");
    QTest::newRow("nursing: F10, Left to the exit title, Enter") << ProgramKind::Nursing << "F10 Left Enter" << exit;
    QTest::newRow("counter: F10, Left to the exit title, Enter") << ProgramKind::Counter << "F10 Left Enter" << exit;
    QTest::newRow("nursing: F10, Left, then E") << ProgramKind::Nursing << "F10 Left E" << exit;
    QTest::newRow("nursing: Alt, then E") << ProgramKind::Nursing << "Alt E" << exit;
    QTest::newRow("laboratory: Alt, then E") << ProgramKind::Laboratory << "Alt E" << exit;
    QTest::newRow("pharmacy: Alt, Left to the exit title, Enter") << ProgramKind::Pharmacy << "Alt Left Enter" << exit;
    QTest::newRow("nursing: Alt, then V opens its list") << ProgramKind::Nursing << "Alt V"
                                                         << "mnuViewRpts";
    QTest::newRow("counter: Alt, Enter on the marked title opens its list") << ProgramKind::Counter << "Alt Enter"
                                                                            << "mnu_General";
    QTest::newRow("nursing: F10, Esc, Esc gives the keyboard back") << ProgramKind::Nursing << "F10 Esc Esc"
                                                                    << "nothing";
    QTest::newRow("counter: Alt, Esc gives the keyboard back") << ProgramKind::Counter << "Alt Esc"
                                                               << "nothing";
}

// The menu bar by keyboard runs the title it reaches as a click does: the exit
// title asks its question at once, a title with a list opens the list; the
// keyboard then goes back to the window's control, as it does when the bar is
// left with Esc.
void tst_MainWindow::menuBarByKeyboard()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, keys);
    QFETCH(QString, outcome);
    registerDummy(kind, QStringLiteral("frm_MedicineView"));
    MainWindow* w = openMain(kind);
    QVERIFY(w);
    clickItem(w->SmartMenu, QStringLiteral("mnuViewRpts"), QStringLiteral("mnuRptMedicineOrder"));
    // The live instance opened through the menu, found in the registry.
    auto* dummy = qobject_cast<DummyWindow*>(WindowRegistry::of(kind).find(QStringLiteral("frm_MedicineView")));
    QVERIFY(dummy);
    // Focus is put in the child's line edit so the test can check that the bar hands it back.
    dummy->typed->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dummy->typed));
    // Only messages raised by the keys are counted.
    ui::MessageBox::clearRecorded();
    const bool asks = outcome == QLatin1String("exit question");
    // Answering No keeps the program running when the exit question comes.
    if (asks)
        ui::MessageBox::scriptAnswer(ui::Answer::No);

    // Names not in this map are single letters. Their Unicode value serves as the Qt key; for
    // example "E" is 0x45, which is Qt::Key_E.
    const std::map<QString, Qt::Key> named{
        {"F10", Qt::Key_F10}, {"Left", Qt::Key_Left}, {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape}};
    for (const QString& key : keys.split(QLatin1Char(' '))) {
        // "Alt" is pressed and released on its own, which puts the bar into keyboard mode.
        if (key == QLatin1String("Alt"))
            test::tapAlt();
        else if (named.count(key))
            test::keyAtKeyboard(named.at(key));
        else
            test::keyAtKeyboard(Qt::Key(key.at(0).unicode()));
    }

    // Exactly one message when the exit question is expected, and none otherwise.
    QCOMPARE(test::messages(),
             asks ? QStringList{QStringLiteral("Are You Sure You Want to Exit.....")} : QStringList());
    if (asks)
        QCOMPARE(ui::MessageBox::last().title, QStringLiteral("Exit Confirmation"));
    // After the exit title or Esc, no popup is left open, the keyboard is back in the child's line
    // edit, and the bar has no marked title.
    if (asks || outcome == QLatin1String("nothing")) {
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dummy->typed));
        QVERIFY(!w->SmartMenu->activeAction());
    } else {
        // The list opens asynchronously. Every popup is then closed so that an open popup's grab
        // does not affect the checks that follow.
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(w->SmartMenu->list(outcome)));
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    // Whatever the keys did, the program goes on and the child stays open.
    QCOMPARE(ui::endProgramCalls(), 0);
    QCOMPARE(openChildren(w), QStringList{QStringLiteral("frm_MedicineView")});
}

void tst_MainWindow::shutDownEndsWithoutAskingWindows()
{
    // An order window in the middle of an entry (it would refuse to close).
    registerDummy(ProgramKind::Nursing, QStringLiteral("frm_LabTests"), true);
    MainWindow* w = openMain(ProgramKind::Nursing);
    QVERIFY(w);
    // F6 is the nursing shortcut for Lab Test Entry.
    QTest::keyClick(w->windowHandle(), Qt::Key_F6);
    QCOMPARE(openChildren(w), QStringList{QStringLiteral("frm_LabTests")});

    // Shut down from the menu ends the program at once: no question is asked and no window is
    // asked to close.
    clickItem(w->SmartMenu, QStringLiteral("mnu_General"), QStringLiteral("mnuShutDown"));
    QCOMPARE(ui::endProgramCalls(), 1);
    // By its key as well.
    QTest::keyClick(w->windowHandle(), Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(ui::endProgramCalls(), 2);
    QCOMPARE(g_closeRequests, 0);
    QVERIFY(ui::MessageBox::recorded().isEmpty());
}

void tst_MainWindow::menuShowsChildWindowOnceAndKeepsItsState()
{
    registerDummy(ProgramKind::Counter, QStringLiteral("frm_LabOrder"));
    registerDummy(ProgramKind::Counter, QStringLiteral("frm_XRayOrder"));
    MainWindow* w = openMain(ProgramKind::Counter);
    QVERIFY(w);

    // Lab Tests Invoices opens frm_LabOrder; its setup count of 1 shows it was built once.
    clickItem(w->SmartMenu, QStringLiteral("mnu_General"), QStringLiteral("mnuLabInv"));
    QCOMPARE(openChildren(w), QStringList{QStringLiteral("frm_LabOrder")});
    QCOMPARE(g_setups, 1);
    auto* labOrder =
        qobject_cast<DummyWindow*>(WindowRegistry::of(ProgramKind::Counter).find(QStringLiteral("frm_LabOrder")));
    QVERIFY(labOrder);
    // A child window of the frame, with the size and place it gave itself.
    QCOMPARE(labOrder->parentWidget()->parentWidget(), w->workspace->viewport());
    QCOMPARE(labOrder->size(), QSize(300, 200));
    // The sub-window takes the position the widget gave itself, and the widget keeps its size.
    QCOMPARE(labOrder->parentWidget()->pos(), QPoint(40, 30));
    // Text is typed so the test can later show that the same instance returned.
    QTest::keyClicks(labOrder->typed, QStringLiteral("LT-12"));

    // Another window in front, by its shortcut key.
    QTest::keyClick(w->windowHandle(), Qt::Key_F6);
    QCOMPARE(openChildren(w), (QStringList{QStringLiteral("frm_LabOrder"), QStringLiteral("frm_XRayOrder")}));
    QCOMPARE(w->workspace->activeSubWindow()->widget()->objectName(), QStringLiteral("frm_XRayOrder"));
    QCOMPARE(g_setups, 2);

    // Showing the open window again brings it to the front as it was.
    clickItem(w->SmartMenu, QStringLiteral("mnu_General"), QStringLiteral("mnuLabInv"));
    QCOMPARE(g_setups, 2);
    QCOMPARE(w->workspace->activeSubWindow()->widget(), labOrder);
    QCOMPARE(labOrder->typed->text(), QStringLiteral("LT-12"));
    QCOMPARE(openChildren(w).size(), 2);

    // Closed, it is loaded anew the next time.
    QVERIFY(labOrder->close());
    QTRY_COMPARE(openChildren(w), QStringList{QStringLiteral("frm_XRayOrder")});
    // Once closed, the window is no longer in the registry, so F5 builds a new one, which starts
    // with empty text.
    QVERIFY(!WindowRegistry::of(ProgramKind::Counter).find(QStringLiteral("frm_LabOrder")));
    QTest::keyClick(w->windowHandle(), Qt::Key_F5);
    QCOMPARE(g_setups, 3);
    auto* again =
        qobject_cast<DummyWindow*>(WindowRegistry::of(ProgramKind::Counter).find(QStringLiteral("frm_LabOrder")));
    QVERIFY(again);
    QCOMPARE(again->typed->text(), QString());
    // Only two sub-windows remain, so the closed window's sub-window did not linger.
    QTRY_COMPARE(w->workspace->subWindowList().size(), 2);
}

void tst_MainWindow::itemsWithoutWindowDoNothing()
{
    MainWindow* w = openMain(ProgramKind::Pharmacy);
    QVERIFY(w);
    // No window registered behind these items; "Hospital Services View" has none
    // in the pharmacy; a separator and a top list do nothing either.
    clickItem(w->SmartMenu, QStringLiteral("mnu_General"), QStringLiteral("mnuAdmitList"));
    clickItem(w->SmartMenu, QStringLiteral("mnuViewRpts"), QStringLiteral("mnuRptHospitalServices"));
    // The signal is emitted directly with a separator key and a top list key, which a mouse click
    // would never deliver; both must be ignored.
    emit w->SmartMenu->itemClick(QStringLiteral("mnuRptsLine1"));
    emit w->SmartMenu->itemClick(QStringLiteral("mnuViewRpts"));
    // F5 reaches Medicine Order List, which also has nothing registered.
    QTest::keyClick(w->windowHandle(), Qt::Key_F5);
    // Nothing opened, nothing was asked, and the program is still running.
    QVERIFY(w->workspace->subWindowList().isEmpty());
    QVERIFY(ui::MessageBox::recorded().isEmpty());
    QCOMPARE(ui::endProgramCalls(), 0);
    QVERIFY(w->isVisible());
}

void tst_MainWindow::refusingChildKeepsMainWindowOpen()
{
    registerDummy(ProgramKind::Nursing, QStringLiteral("frm_XRay"));
    registerDummy(ProgramKind::Nursing, QStringLiteral("frm_HSPSrvs"), true);
    MainWindow* w = openMain(ProgramKind::Nursing);
    QVERIFY(w);
    // F7 and F8 open frm_XRay and frm_HSPSrvs.
    QTest::keyClick(w->windowHandle(), Qt::Key_F7);
    QTest::keyClick(w->windowHandle(), Qt::Key_F8);
    QCOMPARE(openChildren(w), (QStringList{QStringLiteral("frm_XRay"), QStringLiteral("frm_HSPSrvs")}));

    // The guard becomes null once the frame is deleted, which the end of the test waits for.
    QPointer<MainWindow> guard = w;
    // One refusing child is enough for the frame's close to fail.
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(ui::endProgramCalls(), 0);
    // Both children are asked, yet the agreeing frm_XRay stays open as well, so no child closes
    // unless all of them agree.
    QCOMPARE(g_closeRequests, 2); // both were asked; neither closed, the one that agreed included
    // Pending events are run so that a child closed late would have disappeared before the list is
    // checked.
    QVERIFY(test::settle());
    QCOMPARE(openChildren(w), (QStringList{QStringLiteral("frm_XRay"), QStringLiteral("frm_HSPSrvs")}));

    // Once the entry is done the window lets go, and closing the frame ends the program.
    auto* hsp =
        qobject_cast<DummyWindow*>(WindowRegistry::of(ProgramKind::Nursing).find(QStringLiteral("frm_HSPSrvs")));
    QVERIFY(hsp);
    // Once the child stops refusing, closing the frame succeeds.
    hsp->refuseClose = false;
    QVERIFY(w->close());
    // Closing the frame ends the program once, and the frame is deleted afterwards.
    QCOMPARE(ui::endProgramCalls(), 1);
    QTRY_VERIFY(guard.isNull());
    // The child's entry goes with it.
    QVERIFY(!WindowRegistry::of(ProgramKind::Nursing).find(QStringLiteral("frm_HSPSrvs")));
}

// At the first activation, nursing opens frm_mainGrid and the other three programs open
// frm_MedicineGrid.
void tst_MainWindow::workWindowAtFirstActivation_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("workWindow");
    QTest::newRow("nursing") << ProgramKind::Nursing << "frm_mainGrid";
    QTest::newRow("counter") << ProgramKind::Counter << "frm_MedicineGrid";
    QTest::newRow("laboratory") << ProgramKind::Laboratory << "frm_MedicineGrid";
    QTest::newRow("pharmacy") << ProgramKind::Pharmacy << "frm_MedicineGrid";
}

void tst_MainWindow::workWindowAtFirstActivation()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, workWindow);
    registerDummy(kind, workWindow);
    MainWindow* w = openMain(kind);
    QVERIFY(w);
    QCOMPARE(openChildren(w), QStringList{workWindow});
    // The work window opens with the load and is built once.
    QCOMPARE(g_setups, 1);
    // Later activations do nothing.
    w->workspace->activeSubWindow()->widget()->close();
    QTRY_VERIFY(openChildren(w).isEmpty());
    w->activateWindow();
    // The activation event is sent straight to the frame, so the check does not depend on the
    // platform delivering one. The frame must then open nothing new.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    QApplication::processEvents();
    QVERIFY(openChildren(w).isEmpty());
    QCOMPARE(g_setups, 1);
    // Only the laboratory and the pharmacy have a menu item for this window: mnuMedicineEntry,
    // their Order List entry.
    if (kind == ProgramKind::Laboratory || kind == ProgramKind::Pharmacy) {
        // Its menu item shows it again.
        clickItem(w->SmartMenu, QStringLiteral("mnu_General"), QStringLiteral("mnuMedicineEntry"));
        QCOMPARE(openChildren(w), QStringList{workWindow});
    }
}

void tst_MainWindow::loadConfigurationFailureIsUntrapped()
{
    registerDummy(ProgramKind::Counter, QStringLiteral("frm_MedicineGrid"));
    // Dropping the table makes the configuration read fail during the load.
    test::execSqlite(env_->dbPath(), QStringLiteral("DROP TABLE CompanyInfo"));
    // IsLoaded will never become true here, so openMain must not wait for it.
    MainWindow* w = openMain(ProgramKind::Counter, false);
    QVERIFY(w);
    // The load runs at the first activation after the show, so the count is awaited.
    QTRY_COMPARE(ui::endProgramCalls(), 1);
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    const ui::Prompt p = ui::MessageBox::last();
    // The text is "Run-time error '1':", a blank line, then the database's own message.
    QCOMPARE(p.text, QStringLiteral("Run-time error '1':\n\nno such table: CompanyInfo"));
    QCOMPARE(p.icon, ui::Icon::Critical);
    // The message box title is the program name.
    QCOMPARE(p.title, QStringLiteral("Tolvane Cash Counter"));
    // The steps after the failure did not run.
    QVERIFY(!w->IsLoaded);
    // Without the later load steps, the title stays the bare program name, with no version or
    // server.
    QCOMPARE(w->windowTitle(), QStringLiteral("Tolvane Cash Counter"));
    QVERIFY(openChildren(w).isEmpty());
    // The work window was never set up.
    QCOMPARE(g_setups, 0);
}

void tst_MainWindow::mainPictureInProgramFolder()
{
    // Without "main.jpg" the design background stays.
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/main.jpg");
    QFile::remove(file); // left over from an interrupted run
    {
        MainWindow* w = openMain(ProgramKind::Counter);
        QVERIFY(w);
        // Without the file, the workspace keeps its gradient background.
        QCOMPARE(w->workspace->background().style(), Qt::LinearGradientPattern);
        // The frame is deleted so the next openMain builds a new one, and that new frame is the
        // one that reads the picture.
        delete w;
    }
    // A 64x48 picture filled with a single strong red gives a known centre colour.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    {
        // QSaveFile writes to a temporary file and commit puts the finished file in place, so the
        // frame never reads half a picture.
        QSaveFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(picture.save(&out, "JPG"));
        QVERIFY(out.commit());
    }
    MainWindow* w = openMain(ProgramKind::Laboratory);
    // The file is removed right after the frame has read it, so a failing check below leaves
    // nothing behind.
    QFile::remove(file);
    QVERIFY(w);
    const QBrush brush = w->workspace->background();
    QCOMPARE(brush.style(), Qt::TexturePattern);
    // The texture keeps the picture's own size and is not stretched to the workspace.
    QCOMPARE(brush.texture().size(), QSize(64, 48));
    const QColor centre = brush.texture().toImage().pixelColor(32, 24);
    // JPEG is lossy, so the centre colour is checked within ranges around the (200,30,30) fill
    // rather than for an exact value.
    QVERIFY2(centre.red() > 170 && centre.green() < 70, qPrintable(centre.name()));
    QVERIFY(ui::MessageBox::recorded().isEmpty());
}

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT classes are defined in this file.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
