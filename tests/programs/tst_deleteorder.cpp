// The counter's order deletion window, driven by keys and clicks on the
// fixture database: opening from the menu key, browsing every kind and
// status, the look-up by kind and serial, the slip, deleting an order, the
// update state that writes an order's lines back, and another station acting
// on the shown order between showing and writing.
#include "counter/DeleteOrderForm.h"
#include "counter/RegisterWindows.h"
#include "nursing/WorkListWindow.h"
#include "orders/OrderRecords.h"
#include "orders/ReportPrinting.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/MessageBox.h"
#include "shell/MainWindow.h"
#include "shell/WindowRegistry.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace ward;
using namespace ward::test;
using counter::DeleteOrderForm;
using ui::Answer;

namespace {

const shell::ProgramKind kCounter = shell::ProgramKind::Counter;
const QString kWindow = QStringLiteral("frm_DelOrder");
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to Delete this Record...");

QString orderRows(const QString& db)
{
    return queryRows(db, QStringLiteral("SELECT OrderID, OrderNo, Status FROM Orders ORDER BY OrderID"));
}

QString lineRows(const QString& db)
{
    return queryRows(
        db,
        QStringLiteral(
            "SELECT OrderDetailID, OrderID, ItemID, Qty, Notes, OrderStatus FROM OrdersDetail ORDER BY OrderDetailID"));
}

// Picks an entry of the kind list with the arrow keys, from its first entry.
void chooseKind(DeleteOrderForm* w, int position)
{
    auto* kind = ctl<QComboBox>(w, "Cbo_Type");
    activate(kind);
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Home);
    for (int i = 0; i < position; ++i)
        QTest::keyClick(kind, Qt::Key_Down);
}

} // namespace

class tst_DeleteOrder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { counter::registerWindows(); }
    void init() { env_ = beginWindowTest(kCounter); }
    void cleanup()
    {
        report::Report::setPrintSink({});
        for (orders::ReportViewerWindow* v : reportViewers())
            delete v;
        endWindowTest(kCounter, env_);
    }

    void opensFromF8OnNewestOrder();
    void emptyTable();
    void browsesEveryKindAndStatus();
    void countsFollowAnotherStation();
    void lookUpByKindAndSerial_data();
    void lookUpByKindAndSerial();
    void slipOfAnyKind();
    void slipRefusedByTheDatabaseKeepsTheWindow_data();
    void slipRefusedByTheDatabaseKeepsTheWindow();
    void deleting();
    void deletingDuringUpdate();
    void linesWrittenBack();
    void cancelAndEscInUpdateState();
    void anotherStationActedMeanwhile_data();
    void anotherStationActedMeanwhile();
    void typedAmountsWritten_data();
    void typedAmountsWritten();
    void storedNumbersWrittenBackExactly();
    void rewriteOnlyWhileLinesAsShown_data();
    void rewriteOnlyWhileLinesAsShown();
    void linesInEnteredOrder_data();
    void linesInEnteredOrder();
    void pastedLineBreaksStoredAsBlanks();

private:
    DeleteOrderForm* open() { return openLoaded<DeleteOrderForm>(kCounter, kWindow); }
    QString db() const { return env_->dbPath(); }
    std::unique_ptr<TestEnv> env_;
};

void tst_DeleteOrder::opensFromF8OnNewestOrder()
{
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC"});
    storeOrder(db(), "XR-2", 3, 1, QStringLiteral("urgent"), {"10:1200:CHEST X-RAY PA", "NULL:50:FILM"});
    storeOrder(db(), "MO-1", 1, 0);
    shell::showMainWindow(kCounter);
    shell::MainWindow* main = shell::MainWindow::instance();
    QVERIFY(main && QTest::qWaitFor([main] { return main->IsLoaded; }, 5000));
    QTest::keyClick(main->windowHandle(), Qt::Key_F8);
    auto* w = qobject_cast<DeleteOrderForm*>(shell::WindowRegistry::of(kCounter).find(kWindow));
    QVERIFY(w);
    QVERIFY(QTest::qWaitFor([w] { return w->IsLoaded(); }, 5000));
    QCOMPARE(main->workspace->activeSubWindow()->widget(), w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Order Deletion"));
    QCOMPARE(ctl<QLabel>(w, "lbl_Caption")->text(), QStringLiteral("Order Deletion"));
    QCOMPARE(ctl<QLabel>(w, "Label6")->text(), QStringLiteral(" Test Name / Detail Remarks"));
    // The newest order of all, whatever its kind and status.
    QCOMPARE(recordText(w), QStringLiteral("Record:3/3"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("1"));
    QCOMPARE(lines(w), QString());
    QCOMPARE(ctl<QComboBox>(w, "Cbo_Type")->currentText(), QStringLiteral("Lab Order"));
    QCOMPARE(focusName(w), QStringLiteral("cmd_Next"));
    QCOMPARE(button(w, "cmd_New")->text(), QStringLiteral("&Edit Order"));
    for (const char* name : {"cmd_Delete", "cmd_Close", "cmd_Print", "cmd_New"})
        QVERIFY2(button(w, name)->isVisible() && button(w, name)->isEnabled(), name);
    for (const char* name : {"Cmd_Complete", "Cmd_CompleteHSP"})
        QVERIFY2(!button(w, name)->isVisible(), name);
    click(button(w, "cmd_Next"));
    QCOMPARE(messages(), QStringList{"You are at the Last Record..."});
    // Esc in browse state closes it.
    QTest::keyClick(button(w, "cmd_Next"), Qt::Key_Escape);
    QTRY_VERIFY(!shell::WindowRegistry::of(kCounter).find(kWindow));
}

void tst_DeleteOrder::emptyTable()
{
    DeleteOrderForm* w = open();
    QVERIFY(w);
    QCOMPARE(recordText(w), QStringLiteral("Record:0/0"));
    for (const char* name : {"cmd_First", "cmd_Previous", "cmd_Next", "cmd_Last", "cmd_Print"})
        QVERIFY2(!button(w, name)->isEnabled(), name);
    for (const char* name : {"cmd_New", "cmd_Delete", "cmd_Close"})
        QVERIFY2(button(w, name)->isEnabled(), name);
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(w, "cmd_Delete"));
    QCOMPARE(messages(), QStringList{kDeleteQuestion});
    QCOMPARE(recordText(w), QStringLiteral("Record:0/0"));
    // "&Edit Order", an added line, "&Update Order": no order, so nothing is written.
    click(button(w, "cmd_New"));
    typeInto(box(w, "txt_Notes"), QStringLiteral("stray line"));
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Return);
    QTest::keyClick(box(w, "txt_Qty"), Qt::Key_Return);
    QCOMPARE(grid(w)->rows(), 2);
    click(button(w, "cmd_New"));
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(orderRows(db()) + lineRows(db()), QString());
}

void tst_DeleteOrder::browsesEveryKindAndStatus()
{
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC"});
    storeOrder(db(), "XR-12", 1, 0, {}, {"10:1200:CHEST X-RAY PA"});
    storeOrder(db(), "HS-3", 3, 0, {}, {"31:250:NEBULIZATION"});
    storeOrder(db(), "MO-4", 2, 0, {}, {"NULL:-2:PAXELOL RETURNED"});
    DeleteOrderForm* w = open();
    QVERIFY(w);
    QCOMPARE(recordText(w), QStringLiteral("Record:4/4"));
    // Column 0 holds the line's item, empty when it has none.
    QCOMPARE(lines(w), QStringLiteral("|1|PAXELOL RETURNED|-2"));
    click(button(w, "cmd_First"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("1"));
    QCOMPARE(lines(w), QStringLiteral("1|1|CBC|1500"));
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        click(button(w, "cmd_Next"));
        seen << recordText(w) + ' ' + box(w, "txt_OrderNo")->text() + ' ' + lines(w);
    }
    QCOMPARE(seen, (QStringList{"Record:2/4 12 10|1|CHEST X-RAY PA|1200", "Record:3/4 3 31|1|NEBULIZATION|250",
                                "Record:4/4 4 |1|PAXELOL RETURNED|-2"}));
    QCOMPARE(messages(), QStringList());
}

// The window's set is every order: its count is the table's, the newest
// order's position the count, the first order's 1, and the positions between
// follow the keys. Another station adding and deleting orders between two
// steps shows at the next step: the counts and positions follow.
void tst_DeleteOrder::countsFollowAnotherStation()
{
    for (const char* no : {"LT-1", "XR-2", "HS-3", "MO-4"})
        storeOrder(db(), no, 0);
    DeleteOrderForm* w = open();
    QVERIFY(w);
    struct Step {
        const char* button;
        QString otherStation; // run by another station before the click
        QString record, orderNo;
    };
    const QList<Step> steps{
        {"cmd_First", {}, "Record:1/4", "1"},
        {"cmd_Next", {}, "Record:2/4", "2"},
        {"cmd_Last", {}, "Record:4/4", "4"},
        {"cmd_First", "INSERT INTO Orders (OrderNo, Status) VALUES ('LT-5', 0), ('LT-6', 0)", "Record:1/6", "1"},
        {"cmd_Next", {}, "Record:2/6", "2"},
        {"cmd_Next", "DELETE FROM Orders WHERE OrderNo IN ('HS-3', 'LT-1')", "Record:2/4", "4"},
        {"cmd_Next", {}, "Record:3/4", "5"},
        {"cmd_Last", {}, "Record:4/4", "6"},
        {"cmd_Previous", {}, "Record:3/4", "5"},
        {"cmd_First", {}, "Record:1/4", "2"},
    };
    for (const Step& s : steps) {
        if (!s.otherStation.isEmpty())
            execSqlite(db(), s.otherStation);
        click(button(w, s.button));
        QCOMPARE(recordText(w), s.record);
        QCOMPARE(box(w, "txt_OrderNo")->text(), s.orderNo);
    }
    // A number typed: its position among every order.
    chooseKind(w, 0);
    QLineEdit* number = box(w, "txt_OrderNo");
    number->clear();
    typeInto(number, QStringLiteral("5"));
    click(button(w, "cmd_GO"));
    QCOMPARE(recordText(w), QStringLiteral("Record:3/4"));
    QCOMPARE(messages(), QStringList());
}

void tst_DeleteOrder::lookUpByKindAndSerial_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: the order is shown
    QTest::addColumn<QString>("record");
    QTest::newRow("empty box") << 0 << ""
                               << "Invalid Orders No..."
                               << "";
    QTest::newRow("zero") << 1 << "0"
                          << "Invalid Orders No..."
                          << "";
    QTest::newRow("x-ray sent to lab") << 1 << "12"
                                       << ""
                                       << "Record:2/4";
    QTest::newRow("leading zero") << 1 << "012" << orders::kOrderNoNotFoundMessage << "";
    QTest::newRow("wrong kind") << 0 << "12" << orders::kOrderNoNotFoundMessage << "";
    QTest::newRow("completed service") << 2 << "3"
                                       << ""
                                       << "Record:3/4";
    QTest::newRow("medicine") << 3 << "4"
                              << ""
                              << "Record:4/4";
}

void tst_DeleteOrder::lookUpByKindAndSerial()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, record);
    storeOrder(db(), "LT-1", 0);
    storeOrder(db(), "XR-12", 1);
    storeOrder(db(), "HS-3", 3);
    storeOrder(db(), "MO-4", 2);
    DeleteOrderForm* w = open();
    QVERIFY(w);
    click(button(w, "cmd_First"));
    chooseKind(w, kind);
    QLineEdit* number = box(w, "txt_OrderNo");
    number->clear();
    typeInto(number, typed);
    click(button(w, "cmd_GO"));
    if (message.isEmpty()) {
        QCOMPARE(messages(), QStringList());
        QCOMPARE(recordText(w), record);
        QCOMPARE(number->text(), typed);
        QCOMPARE(focusName(w), QStringLiteral("cmd_New"));
    } else {
        QCOMPARE(messages(), QStringList{message});
        QCOMPARE(ui::MessageBox::last().icon, ui::Icon::Information);
        QCOMPARE(focusName(w), QStringLiteral("txt_OrderNo"));
        QCOMPARE(recordText(w), QStringLiteral("Record:1/4"));
    }
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
}

void tst_DeleteOrder::slipOfAnyKind()
{
    // Item 1 is a lab test and a medicine: each order's slip shows its own code.
    storeOrder(db(), "MO-1", 1, 0, {}, {"1:10:PAXELOL 500MG TAB"});
    storeOrder(db(), "LT-2", 2, 0, {}, {"1:1500:CBC"});
    storeOrder(db(), "HS-3", 3);
    DeleteOrderForm* w = open();
    QVERIFY(w);
    click(button(w, "cmd_Print")); // an order without lines has no slip
    QCOMPARE(messages(), QStringList{"No Data Found To Preview Report...."});
    QStringList slips;
    for (int i = 0; i < 2; ++i) {
        click(button(w, "cmd_Previous"));
        click(button(w, "cmd_Print"));
        QVERIFY(button(w, "cmd_Print")->isEnabled());
        const report::Report& r = *reportViewers().last()->Temp;
        QCOMPARE(r.reportTitle(), QStringLiteral("MEDICINE ORDER INVOICE"));
        for (const orders::slip::Row& row : orders::slip::rows(r))
            slips << row.orderNo + '|' + row.itemCode + '|' + row.itemTitle + '|' + row.qty.toString();
    }
    QCOMPARE(slips, (QStringList{"2|LT001|CBC|1500", "1|MD001|PAXELOL 500MG TAB|10"}));
    QCOMPARE(reportViewers().size(), 2);
}

void tst_DeleteOrder::slipRefusedByTheDatabaseKeepsTheWindow_data()
{
    // Order numbers no program writes, shorter than a prefix: the slip's
    // statement cuts the prefix off and the database refuses it.
    QTest::addColumn<QString>("orderNo");
    QTest::newRow("two characters") << "AB";
    QTest::newRow("one character") << "7";
    QTest::newRow("empty") << "";
}

void tst_DeleteOrder::slipRefusedByTheDatabaseKeepsTheWindow()
{
    QFETCH(QString, orderNo);
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC"});
    storeOrder(db(), orderNo, 0, 0, {}, {"1:1500:CBC"});
    DeleteOrderForm* w = open();
    QVERIFY(w);
    QCOMPARE(recordText(w), QStringLiteral("Record:2/2"));
    click(button(w, "cmd_Print"));
    // The database's refusal in the common error box; the program and the window go on.
    QCOMPARE(messages(), QStringList{"Invalid length parameter passed to the right function."});
    QCOMPARE(ui::MessageBox::last().title, QStringLiteral("Error occured"));
    QCOMPARE(ui::MessageBox::last().icon, ui::Icon::Critical);
    QCOMPARE(ui::endProgramCalls(), 0);
    QCOMPARE(shell::WindowRegistry::of(kCounter).find(kWindow), w);
    QVERIFY(button(w, "cmd_Print")->isEnabled());
    QCOMPARE(reportViewers().size(), 0);
    // The window still works: the order before it has its slip.
    ui::MessageBox::clearRecorded();
    click(button(w, "cmd_Previous"));
    click(button(w, "cmd_Print"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(reportViewers().size(), 1);
}

void tst_DeleteOrder::deleting()
{
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC"});
    storeOrder(db(), "XR-2", 1, 0, {}, {"10:1200:CHEST", "11:1000:KNEE"});
    storeOrder(db(), "HS-3", 3, 0, {}, {"31:250:NEBULIZATION"});
    storeOrder(db(), "MO-4", 2, 0, {}, {"2:5:CORVAMYCIN"});
    DeleteOrderForm* w = open();
    QVERIFY(w);
    click(button(w, "cmd_Previous"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("3"));

    // Enter answers the question's default, No: nothing is deleted.
    const QString before = orderRows(db()) + '\n' + lineRows(db());
    click(button(w, "cmd_Delete"));
    const ui::Prompt asked = ui::MessageBox::last();
    QCOMPARE(asked.text, kDeleteQuestion);
    QCOMPARE(asked.title, QStringLiteral("Delete Confirmation"));
    QCOMPARE(asked.icon, ui::Icon::Critical);
    QCOMPARE(asked.defaultAnswer, Answer::No);
    QCOMPARE(orderRows(db()) + '\n' + lineRows(db()), before);

    // Yes: the order and its lines go; the one below it is shown.
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(w, "cmd_Delete"));
    QCOMPARE(orderRows(db()), QStringLiteral("1|LT-1|0\n2|XR-2|1\n4|MO-4|2"));
    QCOMPARE(queryRows(db(), QStringLiteral("SELECT OrderID FROM OrdersDetail ORDER BY OrderDetailID")),
             QStringLiteral("1\n2\n2\n4"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("2"));
    QCOMPARE(recordText(w), QStringLiteral("Record:2/3"));
    // The oldest: the one above it.
    click(button(w, "cmd_First"));
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(w, "cmd_Delete"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("2"));
    QCOMPARE(recordText(w), QStringLiteral("Record:1/2"));
    // Down to the only order: empty fields and a count of 0.
    for (int i = 0; i < 2; ++i) {
        ui::MessageBox::scriptAnswer(Answer::Yes);
        click(button(w, "cmd_Delete"));
    }
    QCOMPARE(orderRows(db()) + lineRows(db()), QString());
    QCOMPARE(recordText(w), QStringLiteral("Record:0/0"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QString());
    QCOMPARE(messages().size(), 5);
}

void tst_DeleteOrder::deletingDuringUpdate()
{
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC"});
    storeOrder(db(), "LT-2", 1, 0, {}, {"2:2200:LFT"});
    DeleteOrderForm* w = open();
    QVERIFY(w);
    click(button(w, "cmd_New"));
    QCOMPARE(button(w, "cmd_Delete")->isEnabled(), true);
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(w, "cmd_Delete"));
    QCOMPARE(orderRows(db()), QStringLiteral("1|LT-1|0"));
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(button(w, "cmd_New")->text(), QStringLiteral("&Edit Order"));
    QCOMPARE(button(w, "cmd_Close")->text(), QStringLiteral("&Close"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("1"));
    // The look-up stays closed until the next update ends.
    QVERIFY(!box(w, "txt_OrderNo")->isEnabled());
    click(button(w, "cmd_New"));
    click(button(w, "cmd_New"));
    QVERIFY(box(w, "txt_OrderNo")->isEnabled());
}

void tst_DeleteOrder::linesWrittenBack()
{
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC"});
    storeOrder(db(), "MO-2", 1, 0, {}, {"1:2:PAXELOL 500MG TAB", "NULL:3:MIX", "2:1:CORVAMYCIN", "3:4:SYRUP"});
    // Two lines marked done on the nursing work list; a text with a quote.
    execSqlite(db(), QStringLiteral("UPDATE OrdersDetail SET OrderStatus = 1 WHERE OrderDetailID IN (2, 4)"));
    execSqlite(db(), QStringLiteral("UPDATE OrdersDetail SET Notes = 'O''BRIEN MIX' WHERE OrderDetailID = 3"));
    DeleteOrderForm* w = open();
    QVERIFY(w);
    QCOMPARE(grid(w)->rows(), 5);
    click(button(w, "cmd_New"));
    QCOMPARE(button(w, "cmd_New")->text(), QStringLiteral("&Update Order"));
    QCOMPARE(button(w, "cmd_Close")->text(), QStringLiteral("&Cancel"));
    QVERIFY(!button(w, "cmd_Print")->isEnabled());
    QVERIFY(!box(w, "txt_OrderNo")->isEnabled());

    // Removing a line asks first; No keeps it.
    doubleClickLine(w, 3);
    QCOMPARE(messages(), QStringList{kDeleteQuestion});
    QCOMPARE(grid(w)->rows(), 5);
    // Yes: the line's text and amount go to the entry row, and the line leaves the grid
    // (a filled entry row does not stop a second removal).
    const QString removedText = grid(w)->textMatrix(3, 2);
    const QString removedAmount = grid(w)->textMatrix(3, 3);
    ui::MessageBox::scriptAnswer(Answer::Yes);
    doubleClickLine(w, 3);
    QCOMPARE(box(w, "txt_Notes")->text(), removedText);
    QCOMPARE(box(w, "txt_Qty")->text(), removedAmount);
    ui::MessageBox::scriptAnswer(Answer::Yes);
    doubleClickLine(w, 3);
    QCOMPARE(grid(w)->rows(), 3);
    // An amount corrected in the cell editor.
    clickCell(w, 1, 3);
    typeKeys(box(w, "txt_Grid"), QStringLiteral("2.5"));
    QTest::keyClick(box(w, "txt_Grid"), Qt::Key_Return);
    // A line added through the entry row.
    box(w, "txt_Notes")->clear();
    typeInto(box(w, "txt_Notes"), QStringLiteral("extra; drop table x"));
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Return);
    QTest::keyClick(box(w, "txt_Qty"), Qt::Key_Return);
    // What the rows must hold: the grid's lines in grid order, NULL for an empty item, open.
    QStringList expected;
    for (int r = 1; r < grid(w)->rows(); ++r) {
        const QString item = grid(w)->textMatrix(r, 0);
        expected << QString::number(5 + r) + "|2|" + (item.isEmpty() ? QStringLiteral("NULL") : item) + '|'
                        + grid(w)->textMatrix(r, 3) + '|' + grid(w)->textMatrix(r, 2) + "|0";
    }
    QCOMPARE(expected.size(), 3);
    QVERIFY(expected.join('\n').contains(QLatin1String("|2.5|")));
    QVERIFY(expected.join('\n').contains(QLatin1String("|0|4|EXTRA; DROP TABLE X|0")));

    click(button(w, "cmd_New"));
    QCOMPARE(messages().size(), 3);
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
    // Every line a new row in grid order, open again; the header untouched.
    QCOMPARE(lineRows(db()), "1|1|1|1500|CBC|0\n" + expected.join('\n'));
    QCOMPARE(orderRows(db()), QStringLiteral("1|LT-1|0\n2|MO-2|1"));
    QCOMPARE(grid(w)->rows(), 4);
    QVERIFY(box(w, "txt_OrderNo")->isEnabled());

    // Removing the only line and updating leaves the order without lines.
    click(button(w, "cmd_First"));
    click(button(w, "cmd_New"));
    ui::MessageBox::scriptAnswer(Answer::Yes);
    doubleClickLine(w, 1);
    QCOMPARE(grid(w)->rows(), 1);
    click(button(w, "cmd_New"));
    QCOMPARE(queryRows(db(), QStringLiteral("SELECT COUNT(*) FROM OrdersDetail WHERE OrderID = 1")),
             QStringLiteral("0"));
    QCOMPARE(orderRows(db()), QStringLiteral("1|LT-1|0\n2|MO-2|1"));
}

void tst_DeleteOrder::cancelAndEscInUpdateState()
{
    storeOrder(db(), "XR-1", 3, 0, {}, {"10:1200:CHEST", "11:1000:KNEE"});
    const QString before = lineRows(db());
    DeleteOrderForm* w = open();
    QVERIFY(w);
    click(button(w, "cmd_New"));
    ui::MessageBox::scriptAnswer(Answer::Yes);
    doubleClickLine(w, 1);
    QCOMPARE(lines(w), QStringLiteral("11|2|KNEE|1000"));
    QVERIFY(!w->close());
    QCOMPARE(messages().last(), QStringLiteral("Current Entry Must be Save or Cancel ? "));
    // Esc clears the entry row first, then keeps the focus in the notes box.
    QTest::keyClick(box(w, "txt_Remarks"), Qt::Key_Escape);
    QCOMPARE(box(w, "txt_Notes")->text(), QString());
    QTest::keyClick(box(w, "txt_Remarks"), Qt::Key_Escape);
    QCOMPARE(focusName(w), QStringLiteral("txt_Notes"));
    QCOMPARE(messages().size(), 2);
    // A click on "&Cancel" asks; No stays, Yes shows the stored lines again.
    ui::MessageBox::scriptAnswer(Answer::No);
    click(button(w, "cmd_Close"));
    QCOMPARE(messages().last(), QStringLiteral("Cancel the Current Orders???"));
    QCOMPARE(ui::MessageBox::last().title, QStringLiteral("Orders Cancellation"));
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Update);
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(w, "cmd_Close"));
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(lines(w), QStringLiteral("10|1|CHEST|1200\n11|2|KNEE|1000"));
    QCOMPARE(focusName(w), QStringLiteral("cmd_New"));
    QCOMPARE(lineRows(db()), before);
}

void tst_DeleteOrder::anotherStationActedMeanwhile_data()
{
    QTest::addColumn<bool>("rewrite"); // "&Update Order"; else "&Delete"
    QTest::addColumn<QString>("otherStation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("ordersAfter");
    QTest::addColumn<QString>("shownAfter");
    const QString sent = QStringLiteral("UPDATE Orders SET Status = 1 WHERE OrderID = 2");
    const QString deleted =
        QStringLiteral("DELETE FROM OrdersDetail WHERE OrderID = 2; DELETE FROM Orders WHERE OrderID = 2");
    QTest::newRow("delete, status changed")
        << false << sent << counter::kStatusChangedNotDeletedMessage << "1|LT-1|0\n2|LT-2|1\n3|LT-3|0"
        << "2";
    QTest::newRow("delete, deleted") << false << deleted << orders::kOrderDeletedMessage << "1|LT-1|0\n3|LT-3|0"
                                     << "1";
    QTest::newRow("rewrite, status changed")
        << true << sent << counter::kStatusChangedLinesNotWrittenMessage << "1|LT-1|0\n2|LT-2|1\n3|LT-3|0"
        << "2";
    QTest::newRow("rewrite, deleted") << true << deleted << orders::kOrderDeletedMessage << "1|LT-1|0\n3|LT-3|0"
                                      << "1";
}

void tst_DeleteOrder::anotherStationActedMeanwhile()
{
    QFETCH(bool, rewrite);
    QFETCH(QString, otherStation);
    QFETCH(QString, message);
    QFETCH(QString, ordersAfter);
    QFETCH(QString, shownAfter);
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC"});
    storeOrder(db(), "LT-2", 0, 0, {}, {"2:2200:LFT", "5:1750.5:HBA1C"});
    storeOrder(db(), "LT-3", 0, 0, {}, {"3:0:URINE RE"});
    DeleteOrderForm* w = open();
    QVERIFY(w);
    click(button(w, "cmd_Previous"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("2"));
    if (rewrite) {
        click(button(w, "cmd_New"));
        ui::MessageBox::scriptAnswer(Answer::Yes);
        doubleClickLine(w, 1);
    }
    // The other station, on its own connection, between showing and writing.
    execSqlite(db(), otherStation);
    const QString linesBefore = lineRows(db());
    if (!rewrite)
        ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(w, rewrite ? "cmd_New" : "cmd_Delete"));
    QCOMPARE(messages().last(), message);
    QCOMPARE(orderRows(db()), ordersAfter);
    QCOMPARE(lineRows(db()), linesBefore);
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(box(w, "txt_OrderNo")->text(), shownAfter);
    QCOMPARE(querySqlite(db(), QStringLiteral("SELECT COUNT(*) FROM Orders")).toInt(), ordersAfter.count('\n') + 1);
}

void tst_DeleteOrder::typedAmountsWritten_data()
{
    QTest::addColumn<QString>("control"); // where the amount is typed
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // the order's amounts after the update
    // In the amount box a point always passes; the amount is the text's leading number.
    QTest::newRow("amount box, point first") << "txt_Qty"
                                             << ".5"
                                             << "1500\n0.5";
    QTest::newRow("amount box, second point") << "txt_Qty"
                                              << "2.5.1"
                                              << "1500\n2.5";
    // The amount box holds at most 9 characters.
    QTest::newRow("amount box, nine characters at most") << "txt_Qty"
                                                         << "1234567890123"
                                                         << "1500\n123456789";
    QTest::newRow("rate editor, point first") << "txt_Grid"
                                              << ".5"
                                              << "0.5";
    // The rate editor takes a number or the start of one: a second point is refused.
    QTest::newRow("rate editor, second point") << "txt_Grid"
                                               << "2.5.1"
                                               << "2.51";
}

// Amounts typed key by key where the keyboard sends them, then "&Update Order".
void tst_DeleteOrder::typedAmountsWritten()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC"});
    DeleteOrderForm* w = open();
    QVERIFY(w);
    click(button(w, "cmd_New"));
    if (control == QLatin1String("txt_Qty")) {
        typeInto(box(w, "txt_Notes"), QStringLiteral("extra"));
        keyAtFocus(Qt::Key_Return);
    } else {
        clickCell(w, 1, 3);
    }
    QCOMPARE(focusName(w), control);
    typeAtFocus(typed); // replaces the amount the box selected on getting the focus
    keyAtFocus(Qt::Key_Return);
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(queryRows(db(), QStringLiteral("SELECT Qty FROM OrdersDetail ORDER BY OrderDetailID")), stored);
}

// Rewriting an order's lines writes back what they hold: amounts of every
// size with every digit, item keys beyond 32 bits.
void tst_DeleteOrder::storedNumbersWrittenBackExactly()
{
    storeOrder(
        db(), "LT-1", 0, 0, {},
        {"5000000000:1e300:HUGE", "1:1000000000000000:CBC", "2:0.1234567891234:LFT", "9007199254740993:-2.5:KEY"});
    const QString before = queryRows(db(), QStringLiteral("SELECT ItemID, Qty, Notes FROM OrdersDetail"));
    DeleteOrderForm* w = open();
    QVERIFY(w);
    QCOMPARE(grid(w)->textMatrix(1, 3), QStringLiteral("1") + QString(300, QLatin1Char('0')));
    QCOMPARE(grid(w)->textMatrix(2, 3), QStringLiteral("1000000000000000"));
    QCOMPARE(grid(w)->textMatrix(3, 3), QStringLiteral("0.1234567891234"));
    QCOMPARE(grid(w)->textMatrix(4, 0), QStringLiteral("9007199254740993"));
    click(button(w, "cmd_New"));
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(queryRows(db(), QStringLiteral("SELECT ItemID, Qty, Notes FROM OrdersDetail")), before);
    QCOMPARE(querySqlite(db(), QStringLiteral("SELECT COUNT(*) FROM OrdersDetail WHERE OrderDetailID > 4 AND "
                                              "Qty IN (1e300, 1000000000000000, 0.1234567891234, -2.5)")),
             QStringLiteral("4"));
}

namespace {
enum OtherStation { RateCorrected, LineMarkedDone, LinesRewritten };
} // namespace

void tst_DeleteOrder::rewriteOnlyWhileLinesAsShown_data()
{
    QTest::addColumn<int>("station");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("rate corrected at the counter") << int(RateCorrected) << "1|1|CBC|1550\n2|2|LFT|2200";
    // (The done line keeps its place.)
    QTest::newRow("line marked done on the work list") << int(LineMarkedDone) << "1|1|CBC|1500\n2|2|LFT|2200";
    QTest::newRow("lines rewritten in another deletion window") << int(LinesRewritten) << "1|1|CBC|1500\n2|2|LFT|2200";
}

void tst_DeleteOrder::rewriteOnlyWhileLinesAsShown()
{
    QFETCH(int, station);
    QFETCH(QString, shownAfter);
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC", "2:2200:LFT"});
    // This window corrects the second line's amount ...
    DeleteOrderForm* w = open();
    QVERIFY(w);
    click(button(w, "cmd_New"));
    typeRate(w, 2, QStringLiteral("2500"));

    // ... while another station, on its own connection, changes the order's lines.
    if (station == LineMarkedDone) {
        nursing::WorkListWindow nurse(env_->open());
        nurse.show();
        QVERIFY(QTest::qWaitFor([&] { return nurse.IsLoaded; }, 5000));
        clickLine(nurse.Grid, rowWith(nurse.Grid, 3, QStringLiteral("102")), 4);
        ui::MessageBox::scriptAnswer(Answer::Yes);
        doubleClickLine(nurse.Grid2, rowWith(nurse.Grid2, 9, QStringLiteral("CBC")), 9);
    } else {
        std::unique_ptr<counter::CounterOrderForm> other(
            station == RateCorrected ? new counter::CounterOrderForm(
                *counter::counterOrderInstance(QStringLiteral("frm_LabOrder")), env_->open())
                                     : new DeleteOrderForm(env_->open()));
        other->show();
        QVERIFY(QTest::qWaitFor([&] { return other->IsLoaded(); }, 5000));
        QCOMPARE(box(other.get(), "txt_OrderNo")->text(), QStringLiteral("1"));
        click(button(other.get(), "cmd_New"));
        if (station == RateCorrected)
            typeRate(other.get(), 1, QStringLiteral("1550"));
        click(button(other.get(), "cmd_New"));
    }
    const QString linesBefore = lineRows(db());
    QVERIFY(linesBefore != QStringLiteral("1|1|1|1500|CBC|0\n2|1|2|2200|LFT|0"));
    ui::MessageBox::clearRecorded();

    // Writing the lines back would undo that: nothing is written, the window
    // says so and shows the order as it now stands.
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList{counter::kLinesChangedNotUpdatedMessage});
    QCOMPARE(lineRows(db()), linesBefore);
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(button(w, "cmd_New")->text(), QStringLiteral("&Edit Order"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("1"));
    QCOMPARE(lines(w), shownAfter);
}

void tst_DeleteOrder::linesInEnteredOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written");
    // The counter corrects the rate of the line it shows; the deletion window
    // writes every line anew, in the order it shows them.
    QTest::newRow("counter window") << "frm_LabOrder"
                                    << "1|1|CBC|1500\n2|2|LFT|2200\n3|3|HBA1C|1750"
                                    << "1|1|1|1500|CBC|0\n2|1|2|2200|LFT|1\n3|1|5|1800|HBA1C|0";
    QTest::newRow("deletion window") << "frm_DelOrder"
                                     << "1|1|CBC|1500\n2|2|LFT|2200\n5|3|HBA1C|1750"
                                     << "4|1|1|1500|CBC|0\n5|1|2|2200|LFT|0\n6|1|5|1800|HBA1C|0";
}

void tst_DeleteOrder::linesInEnteredOrder()
{
    QFETCH(QString, window);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC", "2:2200:LFT", "5:1750:HBA1C"});
    // The middle line marked done on the work list: it keeps its place.
    execSqlite(db(), QStringLiteral("UPDATE OrdersDetail SET OrderStatus = 1 WHERE OrderDetailID = 2"));
    auto* w = openLoaded<counter::CounterOrderForm>(kCounter, window);
    QVERIFY(w);
    QCOMPARE(lines(w), shown);
    // The cashier corrects the third line's rate, from a slip in the same order.
    click(button(w, "cmd_New"));
    typeRate(w, 3, QStringLiteral("1800"));
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(lineRows(db()), written);
    if (window == kWindow) {
        // Shown again as written, still in the entered order.
        QCOMPARE(lines(w), QStringLiteral("1|1|CBC|1500\n2|2|LFT|2200\n5|3|HBA1C|1800"));
    }
}

void tst_DeleteOrder::pastedLineBreaksStoredAsBlanks()
{
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC"});
    DeleteOrderForm* w = open();
    QVERIFY(w);
    click(button(w, "cmd_New"));
    // A line pasted into the notes box, as in the entry windows.
    typeInto(box(w, "txt_Notes"), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("extra\nsample\tnow"));
    keyAtFocus(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(box(w, "txt_Notes")->text().contains(QLatin1Char('\n'))); // the box holds what was pasted
    keyAtFocus(Qt::Key_Return);
    keyAtFocus(Qt::Key_Return);
    QCOMPARE(grid(w)->rows(), 3);
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(lineRows(db()), QStringLiteral("2|1|1|1500|CBC|0\n3|1|0|1|EXTRA SAMPLE NOW|0"));
    QCOMPARE(grid(w)->textMatrix(2, 2), QStringLiteral("EXTRA SAMPLE NOW"));
}

QTEST_MAIN(tst_DeleteOrder)
#include "tst_deleteorder.moc"
