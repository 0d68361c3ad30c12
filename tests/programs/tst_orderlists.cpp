// The order-list report windows: opened from each program's menu, the lines
// they list for a patient, an item and a date range, an empty result keeping
// the old list, the whole last day of the range, and the F1 search lists.
#include "counter/RegisterWindows.h"
#include "nursing/RegisterWindows.h"
#include "orders/OrderListReportForm.h"
#include "orders/OrderRecords.h"
#include "orders/ReportPrinting.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Clock.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SearchList.h"
#include "orders/SearchLists.h"
#include "shell/AppState.h"
#include "shell/MainWindow.h"
#include "shell/WindowRegistry.h"
#include "stations/RegisterWindows.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <optional>

using namespace ward;
using orders::OrderListReportForm;
using shell::ProgramKind;
using shell::WindowRegistry;

// Drives the order-list windows through the window registry and real key and mouse events, against
// a database that init seeds with kOrders before each test, with the clock fixed so the default
// date range is known. Each test opens a window with openList, acts on its patient box, item list,
// date boxes and buttons, then reads back what the viewer's report holds through shownLines, which
// reduces it to sorted OrdersDetail ids. init runs before each test and cleanup after it, closing
// the windows of the four programs that initTestCase registered. The metatype declaration lets
// ProgramKind serve as a data-table column.
Q_DECLARE_METATYPE(ward::shell::ProgramKind)

namespace {

// Orders of every kind; OrdersDetail ids name the lines in the expectations.
// Today is 20-Mar-2025, so the default range runs from 18-Feb-2025.
const char* kOrders = R"SQL(
INSERT INTO Orders (OrderID, OrderNo, PatientID, DoctorID, RoomID, Status, EntryDateTime) VALUES
 (1,  'MO-1', 101, 1, 1, 0, '2025-03-10 09:00:00.000'),
 (2,  'MO-2', 102, 2, 2, 0, '2025-03-11 09:00:00.000'),
 (3,  'HS-1', 101, 1, 1, 0, '2025-03-12 09:00:00.000'),
 (4,  'HS-2', 102, 2, 2, 0, '2025-03-13 09:00:00.000'),
 (5,  'XR-1', 101, 1, 1, 0, '2025-03-14 09:00:00.000'),
 (6,  'XR-2', 102, 2, 2, 0, '2025-01-05 09:00:00.000'),
 (7,  'LT-1', 101, 1, 1, 1, '2025-03-15 09:00:00.000'),
 (8,  'LT-2', 102, 2, 2, 1, '2025-03-20 23:59:59.500'),
 (9,  'LT-3', 103, 5, NULL, 1, '2025-02-10 09:00:00.000'),
 (10, 'LT-4', 103, 5, NULL, 1, '2025-03-21 00:00:00.000');
INSERT INTO OrdersDetail (OrderDetailID, OrderID, ItemID, Qty, Notes) VALUES
 (11, 1, 1, 2, 'Paxelol 500mg Tab'), (12, 1, 31, 1, 'Fenaridex 10mg Inj'),
 (21, 2, 2, 3, 'Corvamycin 250mg Cap'),
 (31, 3, 26, 800, 'ECG'), (32, 3, 31, 250, 'Nebulization'),
 (41, 4, 26, 800, 'ECG'),
 (51, 5, 10, 1200, 'Chest X-Ray PA'),
 (61, 6, 10, 1200, 'Chest X-Ray PA'),
 (71, 7, 1, 1500, 'CBC'), (72, 7, 2, 2200, 'LFT'),
 (81, 8, 1, 1500, 'CBC'),
 (91, 9, 2, 2200, 'LFT'),
 (101, 10, 1, 1500, 'CBC');
)SQL";

// The program that carries a window (any one will do).
ProgramKind programOf(const QString& window)
{
    // Only frm_HSPView is looked up in the counter program; every other window these tests open by
    // default is one the nursing program offers, as the menu data shows.
    return window == QLatin1String("frm_HSPView") ? ProgramKind::Counter : ProgramKind::Nursing;
}

// The order lines the viewer shows, by OrdersDetail id.
QString shownLines(const OrderListReportForm* w)
{
    // A null report source means nothing has been shown yet; "(none)" then matches no expected id
    // list, so such a case fails visibly.
    const report::ReportPtr r = w->CRViewer->reportSource();
    if (!r)
        return QStringLiteral("(none)");
    QList<qint64> ids;
    for (int i = 0; i < r->recordCount(); ++i)
        ids << orders::slip::row(*r, i).itemId.toLongLong();
    std::sort(ids.begin(), ids.end());
    QStringList out;
    for (qint64 id : ids)
        out << QString::number(id);
    return out.join(QLatin1Char(' '));
}

// Opens a list window through its program's registry and waits for its first activation.
OrderListReportForm* openList(const QString& name, std::optional<ProgramKind> program = std::nullopt)
{
    // An explicit program wins, so the search-list rows can open one window under each program
    // that has it; otherwise programOf picks one.
    const ProgramKind kind = program.value_or(programOf(name));
    // The current program is set before show, so the window opens with that program current.
    shell::setCurrentProgram(shell::programInfo(kind));
    auto* w = qobject_cast<OrderListReportForm*>(WindowRegistry::of(kind).show(name));
    // A window that fails to cast, or does not report IsLoaded within five seconds, gives nullptr,
    // which the caller's QVERIFY turns into a failure.
    if (!w || !QTest::qWaitFor([w] { return w->IsLoaded; }, 5000))
        return nullptr;
    return w;
}

} // namespace

// Qt Test case: each private slot is a test, a slot with a matching _data slot runs once per row
// of that table, and initTestCase, init and cleanup run once at the start, before each test and
// after each test.
class tst_OrderLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensFromMenu_data();
    void opensFromMenu();
    void listsLines_data();
    void listsLines();
    void emptyResultKeepsList_data();
    void emptyResultKeepsList();
    void linesDeletedByAnotherStationKeepList();
    void searchLists_data();
    void searchLists();
    void patientBoxAndItemList();
    void tabLeavesADateBoxAtOnce();
    void viewerPagedByKeyboard();

private:
    // Per-test environment from beginWindowTest; it gives the database path, further connections
    // and the main-window opening, and cleanup hands it to endWindowTest.
    std::unique_ptr<test::TestEnv> env_;
};

void tst_OrderLists::initTestCase()
{
    // Registration runs once for the whole run, before any test opens a window; these four
    // programs are the ones cleanup closes.
    nursing::registerWindows();
    counter::registerWindows();
    stations::registerLaboratoryWindows();
    stations::registerPharmacyWindows();
}

void tst_OrderLists::init()
{
    env_ = test::beginWindowTest();
    // The seed rows go into this test's own database file, given by the environment just begun.
    test::execSqlite(env_->dbPath(), QString::fromLatin1(kOrders));
    // The fixed clock sets today to the day the seed data is built around: the default range
    // starts thirty days earlier, which leaves order 6 and order 9 before it and order 10, at the
    // next midnight, after it.
    ui::Clock::set(QDateTime(QDate(2025, 3, 20), QTime(10, 0)));
    // Header and footer strings that listsLines reads back from the report as value1 and value2.
    shell::AppCompanyName = QStringLiteral("Tarvel General Hospital");
    shell::AppLetterHeadFooter = QStringLiteral("Ward Road");
}

void tst_OrderLists::cleanup()
{
    test::endWindowTest(env_,
                        {ProgramKind::Nursing, ProgramKind::Counter, ProgramKind::Laboratory, ProgramKind::Pharmacy});
}

// One row per menu item per program. An item that opens no window gets an empty window and
// caption, and itemLabel is the text expected beside the item list, empty where the window has
// none.
void tst_OrderLists::opensFromMenu_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("menuKey");
    QTest::addColumn<QString>("window"); // empty: the item opens nothing
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("itemLabel"); // empty: a patient list

    const QString medicine = "Pharmacy Medicine Orders List Report...";
    const QString services = "Hospital Services Orders List Report...";
    const QString xRays = "X-Ray Orders List Report...";
    const QString labTests = "Lab Tests Orders List Report...";
    struct Program {
        const char* name;
        ProgramKind kind;
        const char* services;
    };
    for (const Program& p : {Program{"nursing", ProgramKind::Nursing, "frm_HSPSrvsView"},
                             Program{"counter", ProgramKind::Counter, "frm_HSPView"},
                             Program{"laboratory", ProgramKind::Laboratory, "frm_HSPSrvsView"},
                             Program{"pharmacy", ProgramKind::Pharmacy, ""}}) {
        // Rows are tagged by program and item, such as "counter services".
        const auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s %s", p.name, what); };
        row("medicines") << p.kind << "mnuRptMedicineOrder"
                         << "frm_MedicineView" << medicine << "";
        row("lab tests") << p.kind << "mnuRptLabTests"
                         << "frm_LabTestView" << labTests << "Lab Tests";
        // The pharmacy program gets no x-ray row.
        if (p.kind != ProgramKind::Pharmacy)
            row("x-rays") << p.kind << "mnuRptXRay"
                          << "frm_XRayView" << xRays << "X-Rays :";
        const bool counter = p.kind == ProgramKind::Counter;
        // p.services[0] is false for the pharmacy's empty window name, giving an empty caption;
        // only the counter's services window has an item list, labelled Service Type.
        row("services") << p.kind << "mnuRptHospitalServices" << p.services << (p.services[0] ? services : QString())
                        << (counter ? "Service Type" : "");
    }
}

void tst_OrderLists::opensFromMenu()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, menuKey);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, itemLabel);
    auto* main = qobject_cast<shell::MainWindow*>(test::openMainWindow(kind));
    QVERIFY(main);
    const QStringList before = WindowRegistry::of(kind).openWindows();
    main->SmartMenu->action(menuKey)->trigger();
    // With no window expected, the registry's open windows must be the same after the trigger as
    // before it.
    if (window.isEmpty()) {
        QCOMPARE(WindowRegistry::of(kind).openWindows(), before);
        return;
    }
    auto* w = qobject_cast<OrderListReportForm*>(WindowRegistry::of(kind).find(window));
    QVERIFY(w);
    QTRY_VERIFY(w->IsLoaded);
    QCOMPARE(w->lbl_Caption->text(), caption);
    // Focus reaches the patient box only after loading, hence the retrying check.
    QTRY_VERIFY(w->txt_PatientID->hasFocus());
    // Sized to the main window: 175 twips narrower, 1400 twips shorter.
    QCOMPARE(w->parentWidget()->size(), QSize(800 - 12, 800 - 93));
    // The item list exists exactly when the row gives an item label, so patient lists are checked
    // to have none.
    auto* items = w->findChild<ui::DataCombo*>("dbc_Test");
    QCOMPARE(items != nullptr, !itemLabel.isEmpty());
    if (items) {
        QCOMPARE(w->findChild<QLabel*>("lbl_Test")->text(), itemLabel);
        QVERIFY(items->rowCount() > 0);
        // The date boxes open on the default range, thirty days back to the clock's day, and the
        // start box shows its date as day, short month name and four-digit year.
        QCOMPARE(w->findChild<QDateEdit*>("dtp_From")->date(), QDate(2025, 2, 18));
        QCOMPARE(w->findChild<QDateEdit*>("dtp_To")->date(), QDate(2025, 3, 20));
        QCOMPARE(w->dtp_From->text(), QStringLiteral("18-Feb-2025"));
    }
    // The same item again brings the open window forward as it was.
    QTest::keyClicks(w->txt_PatientID, "101");
    // Triggering again returns the same window object with the patient number typed just before
    // still in its box.
    main->SmartMenu->action(menuKey)->trigger();
    QCOMPARE(WindowRegistry::of(kind).find(window), w);
    QCOMPARE(w->txt_PatientID->text(), QStringLiteral("101"));
}

// Each row opens one window, may pick an item by typing its title, may set both dates, then types
// a patient and presses Enter; lines are the OrdersDetail ids expected. On the lab-test list, an
// empty box lists orders 7 and 8 of two patients: order 9 is before the default start and order 10
// after the clock's day.
void tst_OrderLists::listsLines_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("patient");
    QTest::addColumn<QString>("item"); // typed into the item list
    QTest::addColumn<QDate>("from");   // invalid: the default range
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("lines"); // OrdersDetail ids listed
    QTest::addColumn<QString>("title");

    // An invalid date marks rows that keep the default range.
    const QDate none;
    QTest::newRow("medicines of a patient") << "frm_MedicineView"
                                            << "101"
                                            << "" << none << none << "11 12"
                                            << "MEDICINE ORDER INVOICE";
    QTest::newRow("services of a patient") << "frm_HSPSrvsView"
                                           << "102"
                                           << "" << none << none << "41"
                                           << "HOSPITAL SERVICES ORDER INVOICE";
    QTest::newRow("counter services, all patients") << "frm_HSPView"
                                                    << ""
                                                    << "" << none << none << "31 32 41"
                                                    << "HOSPITAL SERVICES ORDER INVOICE";
    QTest::newRow("counter services, one item") << "frm_HSPView"
                                                << ""
                                                << "ECG" << none << none << "31 41"
                                                << "HOSPITAL SERVICES ORDER INVOICE";
    // Patient "0" lists x-ray lines of any patient, yet only 51 appears: order 6 of patient 102 is
    // older than the default range.
    QTest::newRow("x-rays, default range") << "frm_XRayView"
                                           << "0"
                                           << "" << none << none << "51"
                                           << "X-RAYS ORDER INVOICE";
    // Moving the start back reaches order 6.
    QTest::newRow("x-rays of a patient, older range") << "frm_XRayView"
                                                      << "102"
                                                      << "" << QDate(2025, 1, 1) << QDate(2025, 3, 20) << "61"
                                                      << "X-RAYS ORDER INVOICE";
    QTest::newRow("lab tests, default range") << "frm_LabTestView"
                                              << ""
                                              << "" << none << none << "71 72 81"
                                              << "LAB TESTS ORDER INVOICE";
    QTest::newRow("lab tests of a patient") << "frm_LabTestView"
                                            << "101"
                                            << "" << none << none << "71 72"
                                            << "LAB TESTS ORDER INVOICE";
    QTest::newRow("lab tests, one item, wider range") << "frm_LabTestView"
                                                      << ""
                                                      << "LFT" << QDate(2025, 2, 1) << QDate(2025, 3, 31) << "72 91"
                                                      << "LAB TESTS ORDER INVOICE";
    // 23:59:59.500 of the last day belongs to the range; the next midnight does not.
    QTest::newRow("last second of the last day") << "frm_LabTestView"
                                                 << ""
                                                 << "" << QDate(2025, 3, 20) << QDate(2025, 3, 20) << "81"
                                                 << "LAB TESTS ORDER INVOICE";
    // Order 10 at the next midnight is the only line in a one-day range on the day after the
    // clock's day.
    QTest::newRow("next midnight starts the next day") << "frm_LabTestView"
                                                       << ""
                                                       << "" << QDate(2025, 3, 21) << QDate(2025, 3, 21) << "101"
                                                       << "LAB TESTS ORDER INVOICE";
}

void tst_OrderLists::listsLines()
{
    QFETCH(QString, window);
    QFETCH(QString, patient);
    QFETCH(QString, item);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, lines);
    QFETCH(QString, title);
    OrderListReportForm* w = openList(window);
    QVERIFY(w);
    // The typed title has to select an entry in the item list before Show.
    if (!item.isEmpty()) {
        w->dbc_Test->setFocus();
        QTest::keyClicks(w->dbc_Test->lineEdit(), item);
        QVERIFY(w->dbc_Test->hasSelectedItem());
    }
    // Both dates are set only for rows that give a range; other rows keep the dates the window
    // opened with.
    if (from.isValid()) {
        w->dtp_From->setDate(from);
        w->dtp_To->setDate(to);
    }
    w->txt_PatientID->setFocus();
    QTest::keyClicks(w->txt_PatientID, patient);
    QTest::keyClick(w->txt_PatientID, Qt::Key_Return); // Enter presses "Sho&w"

    QCOMPARE(shownLines(w), lines);
    const report::ReportPtr r = w->CRViewer->reportSource();
    // Each list is shown through the shared rpt_SlipB report in the SlipB layout, with a title by
    // kind and the header and footer strings set in init.
    QCOMPARE(r, orders::rpt_SlipB());
    QCOMPARE(orders::slip::layoutOf(*r), orders::slip::Layout::SlipB);
    QCOMPARE(r->reportTitle(), title);
    QCOMPARE(r->value1(), QStringLiteral("Tarvel General Hospital"));
    QCOMPARE(r->value2(), QStringLiteral("Ward Road"));
    // The viewer starts on page one at page-width zoom, and no message box is raised along the
    // way.
    QCOMPARE(w->CRViewer->currentPage(), 1);
    QCOMPARE(w->CRViewer->zoom(), int(report::ReportViewer::PageWidthZoom));
    QVERIFY(ui::MessageBox::recorded().isEmpty());
}

// first finds lines and second finds none: 106 and 104 have no orders, and an empty box in the
// services patient list counts as patient 0.
void tst_OrderLists::emptyResultKeepsList_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("first");  // a patient with lines
    QTest::addColumn<QString>("second"); // a patient without
    QTest::newRow("patient list") << "frm_MedicineView"
                                  << "102"
                                  << "106";
    QTest::newRow("patient list, empty box is patient 0") << "frm_HSPSrvsView"
                                                          << "101"
                                                          << "";
    QTest::newRow("filtered list") << "frm_LabTestView"
                                   << "101"
                                   << "104";
}

void tst_OrderLists::emptyResultKeepsList()
{
    QFETCH(QString, window);
    QFETCH(QString, first);
    QFETCH(QString, second);
    OrderListReportForm* w = openList(window);
    QVERIFY(w);
    QTest::keyClicks(w->txt_PatientID, first);
    QTest::mouseClick(w->cmd_Show, Qt::LeftButton);
    const QString shown = shownLines(w);
    QVERIFY(!shown.isEmpty());
    // The revision is kept so the second Show can be proved to leave the report untouched, not
    // merely refilled with the same rows.
    const quint64 revision = w->CRViewer->reportSource()->revision();
    w->txt_PatientID->clear();
    QTest::keyClicks(w->txt_PatientID, second);
    QTest::mouseClick(w->cmd_Show, Qt::LeftButton);
    // Same lines, same revision and one page: the empty result changed nothing in the viewer.
    QCOMPARE(shownLines(w), shown);
    QCOMPARE(w->CRViewer->reportSource()->revision(), revision);
    QCOMPARE(w->CRViewer->pageCount(), 1);
    QVERIFY(ui::MessageBox::recorded().isEmpty());
}

// Another station deletes the lines that "Sho&w" found with its one-line
// probe before the whole list is read: the list shown stays.
// Another station deletes the lines of the next patient's list before it is
// read: the read finds nothing, and the list shown stays as it was.
void tst_OrderLists::linesDeletedByAnotherStationKeepList()
{
    env_->openAsMain();
    OrderListReportForm* w = openList(QStringLiteral("frm_MedicineView"));
    QVERIFY(w);
    test::typeInto(w->txt_PatientID, QStringLiteral("101"));
    test::keyAtFocus(Qt::Key_Return);
    QCOMPARE(shownLines(w), QStringLiteral("11 12"));
    const quint64 revision = w->CRViewer->reportSource()->revision();

    // A second connection deletes order 2, the medicine order of patient 102, and a direct query
    // on the file confirms it is gone before the window searches.
    const db::ConnectionPtr otherStation = env_->open();
    orders::DeleteOrder(*otherStation, 2);
    QCOMPARE(test::querySqlite(env_->dbPath(), QStringLiteral("SELECT COUNT(*) FROM Orders WHERE OrderID = 2")),
             QStringLiteral("0"));
    // Selecting all and typing replaces 101 with 102 in the focused patient box.
    w->txt_PatientID->selectAll();
    test::typeAtFocus(QStringLiteral("102"));
    test::keyAtFocus(Qt::Key_Return);
    // The search for 102 now finds nothing, so the list, its revision and its single page stay
    // those of patient 101.
    QCOMPARE(shownLines(w), QStringLiteral("11 12"));
    QCOMPARE(w->CRViewer->reportSource()->revision(), revision);
    QCOMPARE(w->CRViewer->pageCount(), 1);
    QVERIFY(ui::MessageBox::recorded().isEmpty());
}

// Each row presses F1 in a box and chooses a value in the list that opens; result is the text the
// box must then show. For the item list the chosen value is an item id that the list binds while
// showing its title, for example 31 showing Nebulization.
void tst_OrderLists::searchLists_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");    // the box F1 is pressed in
    QTest::addColumn<QString>("choose"); // the value chosen in the list
    QTest::addColumn<QString>("listTitle");
    QTest::addColumn<QString>("result"); // the patient box's text or the item list's text
    QTest::newRow("patient, patient list") << ProgramKind::Nursing << "frm_MedicineView"
                                           << "txt_PatientID"
                                           << "102"
                                           << "Admitted Patients Search List ..."
                                           << "102";
    QTest::newRow("patient, filtered list") << ProgramKind::Nursing << "frm_XRayView"
                                            << "txt_PatientID"
                                            << "101"
                                            << "Admitted Patients Search List ..."
                                            << "101";
    // The item list of every filtered list, in every program that has it (the
    // counter's services list is the only one with an item list).
    struct ItemList {
        const char* tag;
        ProgramKind kind;
        const char* window;
        const char* choose;
        const char* title;
        const char* result;
    };
    // Each row picks an id from the seed data: 2 for LFT, 10 for Chest X-Ray PA, 31 for
    // Nebulization.
    const ItemList items[] = {
        {"lab test, nursing", ProgramKind::Nursing, "frm_LabTestView", "2", "Lab Tests Search List ...", "LFT"},
        {"lab test, counter", ProgramKind::Counter, "frm_LabTestView", "2", "Lab Tests Search List ...", "LFT"},
        {"lab test, laboratory", ProgramKind::Laboratory, "frm_LabTestView", "2", "Lab Tests Search List ...", "LFT"},
        {"lab test, pharmacy", ProgramKind::Pharmacy, "frm_LabTestView", "2", "Lab Tests Search List ...", "LFT"},
        {"x-ray, nursing", ProgramKind::Nursing, "frm_XRayView", "10", "Lab Tests Search List ...", "Chest X-Ray PA"},
        {"x-ray, counter", ProgramKind::Counter, "frm_XRayView", "10", "Lab Tests Search List ...", "Chest X-Ray PA"},
        {"x-ray, laboratory", ProgramKind::Laboratory, "frm_XRayView", "10", "Lab Tests Search List ...",
         "Chest X-Ray PA"},
        {"service, counter", ProgramKind::Counter, "frm_HSPView", "31", "Hospital Services Search List ...",
         "Nebulization"},
    };
    for (const ItemList& i : items)
        QTest::newRow(i.tag) << i.kind << i.window << "dbc_Test" << i.choose << i.title << i.result;
}

void tst_OrderLists::searchLists()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, choose);
    QFETCH(QString, listTitle);
    QFETCH(QString, result);
    OrderListReportForm* w = openList(window, kind);
    QVERIFY(w);
    // The box is clicked into; F1 goes where the keyboard sends it.
    QWidget* clicked = box == QLatin1String("dbc_Test") ? static_cast<QWidget*>(w->dbc_Test) : w->txt_PatientID;
    // After activation the focus widget may be the box itself or an inner part, such as the item
    // list's line edit, which is why F1 goes to the focus widget.
    test::activate(clicked);
    clicked->setFocus(Qt::MouseFocusReason);
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QVERIFY(target == clicked || clicked->isAncestorOf(target));
    QString seenTitle;
    bool chosen = false;
    // The handler runs on the next search list to open, records its title and picks the row, so by
    // the time keyClick returns the choice is made.
    test::onNextList([&](ui::SearchList& s) {
        seenTitle = s.windowTitle();
        chosen = s.chooseValue(choose);
    });
    QTest::keyClick(target, Qt::Key_F1);
    QVERIFY(chosen);
    QCOMPARE(seenTitle, listTitle);
    // For the item list both the shown title and the bound id are checked.
    if (box == QLatin1String("dbc_Test")) {
        QCOMPARE(w->dbc_Test->text(), result);
        QCOMPARE(w->dbc_Test->boundText(), choose);
    } else {
        QCOMPARE(w->txt_PatientID->text(), result);
    }
}

void tst_OrderLists::patientBoxAndItemList()
{
    OrderListReportForm* w = openList(QStringLiteral("frm_LabTestView"));
    QVERIFY(w);
    // Digits only, at most nine.
    QTest::keyClicks(w->txt_PatientID, "1a0 +1,-$2345678");
    // The digits of "1a0 +1,-$2345678" are 1012345678, ten of them; the tenth, 8, is refused,
    // leaving 101234567.
    QCOMPARE(w->txt_PatientID->text(), QStringLiteral("101234567"));
    // A title that names no entry is cleared on leaving; Show then filters by no item.
    w->dbc_Test->setFocus();
    QTest::keyClicks(w->dbc_Test->lineEdit(), "Nothing");
    QVERIFY(!w->dbc_Test->hasSelectedItem());
    w->txt_PatientID->setFocus();
    // The clearing happens when focus leaves the item list, so the check retries.
    QTRY_COMPARE(w->dbc_Test->text(), QString());
    w->txt_PatientID->clear();
    // With an empty patient box and no item, the lab-test list gives each lab line in the default
    // range.
    QTest::keyClick(w->txt_PatientID, Qt::Key_Return);
    QCOMPARE(shownLines(w), QStringLiteral("71 72 81"));
    // A start after the end finds nothing and keeps the list.
    w->dtp_From->setDate(QDate(2025, 3, 20));
    w->dtp_To->setDate(QDate(2025, 3, 1));
    QTest::mouseClick(w->cmd_Show, Qt::LeftButton);
    // The start after the end found nothing, so the earlier three lines remain.
    QCOMPARE(shownLines(w), QStringLiteral("71 72 81"));
    // One row in full: the ten fields of the list.
    std::optional<orders::slip::Row> lft;
    const report::ReportPtr shown = w->CRViewer->reportSource();
    for (int i = 0; i < shown->recordCount(); ++i)
        if (orders::slip::row(*shown, i).itemId.toLongLong() == 72)
            lft = orders::slip::row(*shown, i);
    QVERIFY(lft);
    QCOMPARE(lft->orderId.toLongLong(), 7);
    // Order LT-1 is shown with number 1, and the patient as id followed by name.
    QCOMPARE(lft->orderNo, QStringLiteral("1"));
    QCOMPARE(lft->orderDate.toDateTime(), QDateTime(QDate(2025, 3, 15), QTime(9, 0)));
    QCOMPARE(lft->patientName, QStringLiteral("101 - Omar Castellan"));
    QVERIFY(!lft->partyTitle.isEmpty());
    // Item code is empty, and quantity keeps the seed value 2200.
    QCOMPARE(lft->itemCode, QString());
    QCOMPARE(lft->itemTitle, QStringLiteral("LFT"));
    QCOMPARE(lft->qty.toDouble(), 2200.0);
    // Lines found replace the list, in every window showing it.
    w->dtp_From->setDate(QDate(2025, 3, 1));
    w->dtp_To->setDate(QDate(2025, 3, 20));
    // The patient box was cleared before the empty Show, so it now holds just 101.
    QTest::keyClicks(w->txt_PatientID, "101");
    QTest::mouseClick(w->cmd_Show, Qt::LeftButton);
    QCOMPARE(shownLines(w), QStringLiteral("71 72"));
    // shown still points at the report taken before this Show and now holds two records, so the
    // same report object was refilled, not replaced.
    QCOMPARE(shown->recordCount(), 2);
    // Close ends the window; opened again it starts anew.
    QTest::mouseClick(w->Cmd_Close, Qt::LeftButton);
    // Close takes the window out of the registry; the check retries until the lookup comes back
    // empty.
    QTRY_VERIFY(!WindowRegistry::of(ProgramKind::Nursing).find(QStringLiteral("frm_LabTestView")));
}

namespace {

// The control that has the keyboard, or the control whose inner part has it.
QString focusedControl(QWidget* w)
{
    // Inner widgets such as a combo's line edit have no object name, so the loop climbs to the
    // first named ancestor, stopping at w; with no focus widget the result is an empty name.
    QWidget* f = QApplication::focusWidget();
    while (f && f != w && f->objectName().isEmpty())
        f = f->parentWidget();
    return f ? f->objectName() : QString();
}

} // namespace

// Tab leaves each date box in one press, forward and back, whichever part of
// the date the caret is in.
void tst_OrderLists::tabLeavesADateBoxAtOnce()
{
    OrderListReportForm* w = openList(QStringLiteral("frm_XRayView"));
    QVERIFY(w);
    test::activate(w);
    QTRY_COMPARE(test::focusName(w), QStringLiteral("txt_PatientID"));
    // Six forward presses from the patient box pass the item list, both date boxes and both
    // buttons and end in the viewer's pageArea, one press per control.
    for (const char* next : {"dbc_Test", "dtp_From", "dtp_To", "cmd_Show", "Cmd_Close", "pageArea"}) {
        test::keyAtFocus(Qt::Key_Tab);
        QCOMPARE(focusedControl(w), QString::fromLatin1(next));
    }
    // Five Shift+Tab presses walk back from pageArea to the item list.
    for (const char* back : {"Cmd_Close", "cmd_Show", "dtp_To", "dtp_From", "dbc_Test"}) {
        test::keyAtFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusedControl(w), QString::fromLatin1(back));
    }
}

// The list's own viewer pages by keys as the slip previews do.
void tst_OrderLists::viewerPagedByKeyboard()
{
    // Adds 150 lines of quantity 1, ids 1001 to 1150, to order 5, the x-ray order inside the
    // default range, so the list runs over several pages.
    test::execSqlite(env_->dbPath(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                    "WHERE i < 150) INSERT INTO OrdersDetail (OrderDetailID, "
                                                    "OrderID, ItemID, Qty, Notes) SELECT 1000 + i, 5, 10, 1, "
                                                    "'Line ' || i FROM n"));
    OrderListReportForm* w = openList(QStringLiteral("frm_XRayView"));
    QVERIFY(w);
    test::activate(w);
    QTRY_COMPARE(test::focusName(w), QStringLiteral("txt_PatientID"));
    // Enter in the empty patient box shows every x-ray line in range: 51 and the 150 added.
    test::keyAtFocus(Qt::Key_Return);
    // The page count is polled until at least three pages exist for pageByKeyboard to move
    // through.
    QTRY_VERIFY(w->CRViewer->pageCount() >= 3);
    // Tab at most ten times until Close has focus, then once more into the page area; the bound
    // stops the loop if Close is never reached.
    for (int i = 0; i < 10 && focusedControl(w) != QLatin1String("Cmd_Close"); ++i)
        test::keyAtFocus(Qt::Key_Tab);
    test::keyAtFocus(Qt::Key_Tab);
    QCOMPARE(focusedControl(w), QStringLiteral("pageArea"));
    test::pageByKeyboard(w->CRViewer);
}

// QTEST_MAIN builds the application object and runs each test slot; the moc include supplies the
// meta-object code for the Q_OBJECT class defined in this source file.
QTEST_MAIN(tst_OrderLists)
#include "tst_orderlists.moc"
