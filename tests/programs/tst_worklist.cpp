// The nursing work list frm_mainGrid on the fixture database: the admitted
// patients, the chosen patient's open lines, the done-mark, the buttons that
// open the order and cancellation windows, the exit and the settings window.
#include "counter/DeleteOrderForm.h"
#include "nursing/OrderEntryForm.h"
#include "nursing/RegisterWindows.h"
#include "nursing/WorkListWindow.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SearchList.h"
#include "shell/AppState.h"
#include "shell/DBConfigWindow.h"
#include "shell/Program.h"
#include "shell/SplashWindow.h"
#include "shell/WindowRegistry.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace ward;
using namespace ward::test;
using nursing::WorkListWindow;
using ui::Answer;

namespace {

shell::WindowRegistry& registry() { return shell::WindowRegistry::of(shell::ProgramKind::Nursing); }

// An order of a patient entered at a given time (doctor 2, room 3), with lines
// "qty:notes:line status".
qint64 orderAt(const QString& db, const QString& no, int patient, int status, const QString& entered,
               const QStringList& orderLines)
{
    test::execSqlite(
        db,
        QStringLiteral("INSERT INTO Orders (OrderNo, OrderDate, PatientID, DoctorID, RoomID, PanelCompanyID, "
                       "Remarks, OrderType, Status, LoginID, EntryDateTime) VALUES ('%1', '2026-03-09 00:00:00.000', "
                       "%2, 2, 3, 2, '', 0, %3, 1, '%4')")
            .arg(no)
            .arg(patient)
            .arg(status)
            .arg(entered));
    const qint64 id = test::querySqlite(db, QStringLiteral("SELECT MAX(OrderID) FROM Orders")).toLongLong();
    for (const QString& l : orderLines) {
        const QStringList p = l.split(':');
        test::execSqlite(
            db, QStringLiteral("INSERT INTO OrdersDetail (OrderID, Qty, Notes, OrderStatus) VALUES (%1, %2, '%3', %4)")
                    .arg(id)
                    .arg(p[0], p[1], p[2]));
    }
    return id;
}

// The visible columns of the line grid: serial, patient, order number, entry time, notes, value.
QString openLines(WorkListWindow* w)
{
    QStringList out;
    for (int r = 1; r < w->Grid2->rows(); ++r) {
        QStringList cells;
        for (int c : {0, 3, 7, 8, 9, 10})
            cells << w->Grid2->textMatrix(r, c);
        out << cells.join('|');
    }
    return out.join('\n');
}

} // namespace

class tst_WorkList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { nursing::registerWindows(); }
    void init();
    void cleanup();

    void patientsAndTheirOpenLines();
    void doneMark_data();
    void doneMark();
    void doneMarkOnALineGoneMeanwhile_data();
    void doneMarkOnALineGoneMeanwhile();
    void buttonsOpenTheirWindows_data();
    void buttonsOpenTheirWindows();
    void escapeOpensNothingWithoutFocus();
    void accessKeysOpenTheirWindows_data();
    void accessKeysOpenTheirWindows();
    void gridsAreOneTabStop();
    void enterOnTheWindowMovesToItsFirstControl();
    void exitAndSettings();

private:
    WorkListWindow* open();
    std::unique_ptr<test::TestEnv> env_;
    QString db() const { return env_->dbPath(); }
};

void tst_WorkList::init()
{
    env_ = beginWindowTest(shell::ProgramKind::Nursing);
    ui::resetEndProgramCalls();
    const QString d = db();
    orderAt(d, QStringLiteral("LT-1"), 101, 1, QStringLiteral("2026-03-09 08:00:00.000"),
            {"1500:CBC :0", "2200:LFT :1"});
    orderAt(d, QStringLiteral("XR-1"), 101, 3, QStringLiteral("2026-03-09 10:00:00.000"), {"1200:CHEST X-RAY PA :0"});
    orderAt(d, QStringLiteral("HS-2"), 101, 0, QStringLiteral("2026-03-08 09:00:00.000"), {"-250:Nebulization:0"});
    orderAt(d, QStringLiteral("MO-1"), 101, 0, QStringLiteral("2026-03-09 11:00:00.000"), {"2:PAXELOL:0"});
    orderAt(d, QStringLiteral("LT-3"), 102, 0, QStringLiteral("2026-03-09 12:00:00.000"), {"900:LFT :0"});
}

void tst_WorkList::cleanup() { endWindowTest(shell::ProgramKind::Nursing, env_); }

WorkListWindow* tst_WorkList::open()
{
    return openLoaded<WorkListWindow>(shell::ProgramKind::Nursing, QStringLiteral("frm_mainGrid"));
}

void tst_WorkList::patientsAndTheirOpenLines()
{
    WorkListWindow* w = open();
    QVERIFY(w);
    QCOMPARE(w->lbl_Caption->text(), QStringLiteral("Admitted Patients List..."));
    QCOMPARE(focusName(w), QStringLiteral("Cmd_MedicineOrder"));
    // Every current admission once (101 twice), none chosen yet.
    QCOMPARE(w->Grid->rows(), 6);
    QCOMPARE(w->Grid2->rows(), 1);
    const int newer101 = rowWith(w->Grid, 1, QStringLiteral("6"));
    QVERIFY(newer101 > 0);
    QStringList cells;
    for (int c = 0; c < 9; ++c)
        cells << w->Grid->textMatrix(newer101, c);
    QCOMPARE(cells.join('|'), QString::number(newer101)
                                  + QStringLiteral(". AD-6|6|01-Mar-25 04:20 PM|101|Omar Castellan|"
                                                   "ICU-1|Dr. Bilal Rahmani|Harbor Life|General Ward"));

    // Choosing 101: its open lab-test, X-ray and service lines, newest first;
    // neither the medicine line nor the line done.
    clickLine(w->Grid, newer101, 4);
    QCOMPARE(openLines(w), QStringLiteral("1|101|XR-1|3/9/2026 10:00:00 AM|CHEST X-RAY PA |1200\n"
                                          "2|101|LT-1|3/9/2026 8:00:00 AM|CBC |1500\n"
                                          "3|101|HS-2|3/8/2026 9:00:00 AM|Nebulization|-250"));
    // Another patient; then one without an open line.
    clickLine(w->Grid, rowWith(w->Grid, 3, QStringLiteral("102")), 4);
    QCOMPARE(openLines(w), QStringLiteral("1|102|LT-3|3/9/2026 12:00:00 PM|LFT |900"));
    clickLine(w->Grid, rowWith(w->Grid, 3, QStringLiteral("103")), 4);
    QCOMPARE(w->Grid2->rows(), 1);
}

void tst_WorkList::doneMark_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("statuses");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no") << Answer::No << "0|1|0|0|0|0"
                        << "1|2|3";
    QTest::newRow("yes") << Answer::Yes << "1|1|0|0|0|0"
                         << "1|3";
}

void tst_WorkList::doneMark()
{
    QFETCH(Answer, answer);
    QFETCH(QString, statuses);
    QFETCH(QString, shown);
    WorkListWindow* w = open();
    QVERIFY(w);
    clickLine(w->Grid, rowWith(w->Grid, 1, QStringLiteral("6")), 4);
    // The CBC line, second of three.
    ui::MessageBox::scriptAnswer(answer);
    doubleClickLine(w->Grid2, 2, 9);
    QCOMPARE(messages(), QStringList{QStringLiteral("Are you sure you want to Update this Record Status...DONE!!!")});
    QCOMPARE(test::queryRows(db(), "SELECT OrderStatus FROM OrdersDetail ORDER BY OrderDetailID").replace('\n', '|'),
             statuses);
    QStringList serials;
    for (int r = 1; r < w->Grid2->rows(); ++r)
        serials << w->Grid2->textMatrix(r, 0);
    QCOMPARE(serials.join('|'), shown);
}

void tst_WorkList::doneMarkOnALineGoneMeanwhile_data()
{
    QTest::addColumn<bool>("rewrite"); // the counter rewrites the order's lines; else a nurse deletes the order
    QTest::addColumn<QString>("admission");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<QString>("keysAfter");
    QTest::newRow("order deleted by a nurse") << false << "6" << 3
                                              << "1|101|XR-1|3/9/2026 10:00:00 AM|CHEST X-RAY PA |1200\n"
                                                 "2|101|LT-1|3/9/2026 8:00:00 AM|CBC |1500"
                                              << "3|1";
    QTest::newRow("lines rewritten by the counter") << true << "3" << 1 << "1|102|LT-3|3/9/2026 12:00:00 PM|LFT |900"
                                                    << "7";
}

void tst_WorkList::doneMarkOnALineGoneMeanwhile()
{
    QFETCH(bool, rewrite);
    QFETCH(QString, admission);
    QFETCH(int, line);
    QFETCH(QString, shownAfter);
    QFETCH(QString, keysAfter);
    WorkListWindow* w = open();
    QVERIFY(w);
    clickLine(w->Grid, rowWith(w->Grid, 1, admission), 4);
    const QString before = openLines(w);

    // Another station, on its own connection, after the list was read: the
    // counter's deletion window writes the newest order's lines back (new
    // keys), or a nurse deletes the pending service order.
    std::unique_ptr<orders::OrderFormBase> other;
    if (rewrite)
        other.reset(new counter::DeleteOrderForm(env_->open()));
    else
        other.reset(
            new nursing::OrderEntryForm(*nursing::orderEntryInstance(QStringLiteral("frm_HSPSrvs")), env_->open()));
    other->show();
    QVERIFY(QTest::qWaitFor([&] { return other->IsLoaded(); }, 5000));
    if (rewrite) {
        click(button(other.get(), "cmd_New"));
        click(button(other.get(), "cmd_New"));
    } else {
        box(other.get(), "txt_Notes")->clear();
        ui::MessageBox::scriptAnswer(Answer::Yes);
        click(button(other.get(), "cmd_Close"));
        ui::MessageBox::scriptAnswer(Answer::Yes);
        click(button(other.get(), "Cmd_Delete"));
    }
    QCOMPARE(openLines(w), before);
    ui::MessageBox::clearRecorded();

    // The nurse marks the line she sees: it is gone, nothing is marked, she is
    // told and sees the patient's lines as they now stand.
    ui::MessageBox::scriptAnswer(Answer::Yes);
    doubleClickLine(w->Grid2, line, 9);
    QCOMPARE(messages(), QStringList({QStringLiteral("Are you sure you want to Update this Record Status...DONE!!!"),
                                      nursing::kLineGoneMessage}));
    QCOMPARE(ui::MessageBox::last().icon, ui::Icon::Information);
    QCOMPARE(test::queryRows(db(), "SELECT OrderDetailID FROM OrdersDetail WHERE OrderStatus = 1"),
             QStringLiteral("2"));
    QCOMPARE(openLines(w), shownAfter);
    QStringList keys;
    for (int r = 1; r < w->Grid2->rows(); ++r)
        keys << w->Grid2->textMatrix(r, 1);
    QCOMPARE(keys.join('|'), keysAfter);
}

void tst_WorkList::buttonsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    for (const nursing::WorkListButton& b : nursing::workListButtons())
        QTest::newRow(b.button) << QString::fromLatin1(b.button) << QString::fromLatin1(b.window);
}

void tst_WorkList::buttonsOpenTheirWindows()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    WorkListWindow* w = open();
    QVERIFY(w);
    click(ctl<QPushButton>(w, qPrintable(button)));
    QWidget* opened = registry().find(window);
    QVERIFY(opened);
    QCOMPARE(registry().openWindows(), (QStringList{QStringLiteral("frm_mainGrid"), window}));
    QTRY_VERIFY(opened->property("IsLoaded").isValid() || opened->isVisible());
}

void tst_WorkList::escapeOpensNothingWithoutFocus()
{
    WorkListWindow* w = open();
    QVERIFY(w);
    activate(w->Grid);
    w->Grid->setFocus();
    QTest::keyClick(w->Grid, Qt::Key_Escape);
    QCOMPARE(registry().openWindows(), QStringList{QStringLiteral("frm_mainGrid")});
}

void tst_WorkList::accessKeysOpenTheirWindows_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("window");
    for (const nursing::WorkListButton& b : nursing::workListButtons())
        if (const QKeySequence k = QKeySequence::mnemonic(QString::fromUtf8(b.caption)); !k.isEmpty())
            QTest::newRow(b.button) << QString::fromLatin1(b.button) << int(k[0].key())
                                    << QString::fromLatin1(b.window);
}

// An access key gives its button the focus and clicks it: the button rule
// then opens the window, wherever the focus was.
void tst_WorkList::accessKeysOpenTheirWindows()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, window);
    WorkListWindow* w = open();
    QVERIFY(w);
    activate(w->Grid);
    w->Grid->setFocus();
    test::keyAtFocus(Qt::Key(key), Qt::AltModifier);
    QVERIFY(registry().find(window));
    QCOMPARE(registry().openWindows(), (QStringList{QStringLiteral("frm_mainGrid"), window}));
    QCOMPARE(focusName(w), button);
}

// Each grid is one tab stop: Tab leaves the patient grid without changing the
// patient, and the last tab stop, "Cancel Medicine", is reached by Tab.
void tst_WorkList::gridsAreOneTabStop()
{
    WorkListWindow* w = open();
    QVERIFY(w);
    const int patient = rowWith(w->Grid, 3, QStringLiteral("102"));
    clickLine(w->Grid, patient, 4);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Grid));
    const QString shown = openLines(w);
    QCOMPARE(shown, QStringLiteral("1|102|LT-3|3/9/2026 12:00:00 PM|LFT |900"));

    test::keyAtFocus(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Grid2));
    QCOMPARE(w->Grid->row(), patient);
    QCOMPARE(openLines(w), shown);
    test::keyAtFocus(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Cmd_CancelMedicine));
    test::keyAtFocus(Qt::Key_Return);
    QVERIFY(registry().find(QStringLiteral("frm_MedicineOrder2")));
}

// The window itself holds the keyboard when no control of it has had the
// focus (the activation rule gives it the focus then): Enter moves on to its
// first control. Enter in a grid, which the grid lets go of, moves nothing.
void tst_WorkList::enterOnTheWindowMovesToItsFirstControl()
{
    WorkListWindow* w = open();
    QVERIFY(w);
    w->setFocus();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w));
    test::keyAtFocus(Qt::Key_Return);
    QCOMPARE(focusName(w), QStringLiteral("Cmd_MedicineOrder"));
    QVERIFY(!registry().find(QStringLiteral("frm_MedicineOrder")));

    clickLine(w->Grid, rowWith(w->Grid, 3, QStringLiteral("102")), 4);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Grid));
    test::keyAtFocus(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Grid));
}

void tst_WorkList::exitAndSettings()
{
    WorkListWindow* w = open();
    QVERIFY(w);
    // A double-click on the background opens the settings window.
    activate(w);
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(5, w->Frame->y() - 2));
    QTRY_VERIFY(shell::frm_DBConfig::instance());
    QVERIFY(shell::frm_DBConfig::instance()->isVisible());
    delete shell::frm_DBConfig::instance();
    // "&Exit - Logout" ends the program without asking.
    click(w->Cmd_Close);
    QCOMPARE(ui::endProgramCalls(), 1);
    QCOMPARE(messages(), QStringList());
}

QTEST_MAIN(tst_WorkList)
#include "tst_worklist.moc"
