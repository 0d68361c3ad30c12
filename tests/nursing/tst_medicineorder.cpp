// The medicine order window and its cancellation twin, driven by keys and
// clicks on the fixture database: free-text lines with a quantity, saved as an
// "MO-" order at status 0 without item keys; browsing, finding, deleting.
#include "nursing/MedicineOrderForm.h"
#include "nursing/RegisterWindows.h"
#include "orders/OrderRecords.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SearchList.h"
#include "shell/AppState.h"
#include "shell/Program.h"
#include "shell/SplashWindow.h"
#include "shell/WindowRegistry.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace ward;
using namespace ward::test;
using nursing::MedicineOrderForm;
using ui::Answer;

namespace {

// The date and login handed to beginWindowTest in init for every test; the nurse number comes back
// as the LoginID column of the order row that orderSaved reads.
const QDate kToday(2026, 3, 10);
constexpr int kNurse = 3;

// The nursing program's registry of open windows, looked up by object name; takeBackAndClosing
// uses it to prove the form still stands after a No answer.
shell::WindowRegistry& registry() { return shell::WindowRegistry::of(shell::ProgramKind::Nursing); }

// One line typed: the medicine, Enter (on to the quantity), the quantity, Enter (Add).
void addLine(QWidget* w, const QString& notes, const QString& qty)
{
    // The Return on the notes box must carry the focus to the quantity box, and selectAll makes
    // the typed quantity replace the "1" the box holds after each added line instead of being
    // appended to it.
    typeInto(box(w, "txt_Notes"), notes);
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Return);
    QCOMPARE(focusName(w), QStringLiteral("txt_Qty"));
    box(w, "txt_Qty")->selectAll();
    typeKeys(box(w, "txt_Qty"), qty);
    QTest::keyClick(box(w, "txt_Qty"), Qt::Key_Return);
}

} // namespace

// Each test gets its own TestEnv from init and gives it up in cleanup, so the only orders a test
// sees are the ones it stores itself.
class tst_MedicineOrder : public QObject {
    Q_OBJECT
private slots:
    // Registers the nursing windows once, before any test, so open() can find them by their object
    // names.
    void initTestCase() { nursing::registerWindows(); }
    void init();
    void cleanup();

    void orderSaved_data();
    void orderSaved();
    void entryMessages_data();
    void entryMessages();
    void takeBackAndClosing();
    void browseFindDelete();
    void typedQuantityStored_data();
    void typedQuantityStored();
    void capitalsKeepTheLength_data();
    void capitalsKeepTheLength();
    void altChordsTypeNothing();

private:
    MedicineOrderForm* open(const QString& name);
    std::unique_ptr<test::TestEnv> env_;
    QString db() const { return env_->dbPath(); }
};

// A fresh database for each test, which is why the order numbers and record counts below start
// from what each test stores.
void tst_MedicineOrder::init() { env_ = beginWindowTest(shell::ProgramKind::Nursing, kToday, kNurse); }

void tst_MedicineOrder::cleanup() { endWindowTest(shell::ProgramKind::Nursing, env_); }

// Opens the named window through the nursing registry and returns it already loaded; tests check
// for null before using it.
MedicineOrderForm* tst_MedicineOrder::open(const QString& name)
{
    return openLoaded<MedicineOrderForm>(shell::ProgramKind::Nursing, name);
}

void tst_MedicineOrder::orderSaved_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("notesLabel");
    QTest::addColumn<QString>("storedLines");
    QTest::newRow("order") << "frm_MedicineOrder"
                           << "Medicine Order"
                           << "Medicine Notes / Detail Remarks"
                           << "NULL|2.5|PAXELOL 500MG TAB\nNULL|10|CORVAMYCIN 250MG CAP\nNULL|1|PAXELOL 500MG TAB";
    QTest::newRow("cancellation")
        << "frm_MedicineOrder2"
        << "Cancel * Medicine Order"
        << "Cancel Medicine Notes / Detail Remarks"
        << "NULL|-2.5|PAXELOL 500MG TAB\nNULL|-10|CORVAMYCIN 250MG CAP\nNULL|-1|PAXELOL 500MG TAB";
}

void tst_MedicineOrder::orderSaved()
{
    QFETCH(QString, window);
    QFETCH(QString, heading);
    QFETCH(QString, notesLabel);
    QFETCH(QString, storedLines);
    // MO-6 is the highest number present, so the new form offers 7, the save writes MO-7 and the
    // next new order shows 8.
    storeOrder(db(), QStringLiteral("MO-6"), 1); // completed by the pharmacy: numbered, not browsed
    MedicineOrderForm* w = open(window);
    QVERIFY(w);
    QCOMPARE(ctl<QLabel>(w, "lbl_Caption")->text(), heading);
    QCOMPARE(ctl<QLabel>(w, "Label6")->text(), notesLabel);
    QCOMPARE(ctl<QLabel>(w, "Label23")->text(), QStringLiteral("Total Items"));
    QVERIFY(!w->findChild<QWidget*>(QStringLiteral("dbc_Test"))); // no item list: the lines are free text
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::New);
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("7"));
    QCOMPARE(recordText(w), QStringLiteral("Record:1/1"));

    // Enter on the patient ID fills the doctor from that patient and skips straight to the notes
    // box.
    typeInto(box(w, "txt_PatientID"), QStringLiteral("101"));
    QTest::keyClick(box(w, "txt_PatientID"), Qt::Key_Return);
    QCOMPARE(focusName(w), QStringLiteral("txt_Notes"));
    QCOMPARE(list(w, "dbc_Doctor")->text(), QStringLiteral("Dr. Bilal Rahmani"));
    typeInto(box(w, "txt_Remarks"), QStringLiteral("after meals"));

    // Typed text, trimmed and in capitals; a quantity with decimals.
    addLine(w, QStringLiteral("  paxelol 500mg tab "), QStringLiteral("2.5"));
    // After Add, the focus is back on the notes and the quantity box is reset to 1, ready for the
    // next line.
    QCOMPARE(focusName(w), QStringLiteral("txt_Notes"));
    QCOMPARE(box(w, "txt_Qty")->text(), QStringLiteral("1"));
    // F1 offers the medicine titles and goes on to the quantity.
    onNextList([](ui::SearchList& s) { QVERIFY(s.chooseValue(QStringLiteral("Corvamycin 250mg Cap"))); });
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_F1);
    QCOMPARE(box(w, "txt_Notes")->text(), QStringLiteral("Corvamycin 250mg Cap"));
    QCOMPARE(focusName(w), QStringLiteral("txt_Qty"));
    box(w, "txt_Qty")->selectAll();
    typeKeys(box(w, "txt_Qty"), QStringLiteral("10"));
    QTest::keyClick(box(w, "txt_Qty"), Qt::Key_Return);
    // The same medicine again is a line of its own; the total counts lines.
    addLine(w, QStringLiteral("paxelol 500mg tab"), QStringLiteral("1"));
    // The grid reads serial|serial|notes|quantity, one row per added line. The total of 3 is the
    // number of lines, not the sum of the quantities (13.5).
    QCOMPARE(lines(w),
             QStringLiteral("1|1|PAXELOL 500MG TAB|2.5\n2|2|CORVAMYCIN 250MG CAP|10\n3|3|PAXELOL 500MG TAB|1"));
    QCOMPARE(box(w, "txt_NetQty")->text(), QStringLiteral("3"));

    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    // The saved header: status 0, OrderType 0, LoginID 3 from kNurse. The query leaves MO-6 out so
    // that exactly one row is expected.
    QCOMPARE(test::queryRows(db(), "SELECT OrderNo, Status, PatientID, DoctorID, RoomID, PanelCompanyID, Remarks, "
                                   "OrderType, LoginID FROM Orders WHERE OrderNo <> 'MO-6'"),
             QStringLiteral("MO-7|0|101|2|3|2|after meals|0|3"));
    QCOMPARE(test::queryRows(db(), "SELECT ItemID, Qty, Notes FROM OrdersDetail ORDER BY OrderDetailID"), storedLines);
    // On at once to the next new order.
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::New);
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("8"));
    QCOMPARE(box(w, "txt_NetQty")->text(), QString());

    // Browsed, the stored quantities show as stored.
    ui::MessageBox::scriptAnswer(Answer::Yes);
    // With Yes scripted, Close switches to browsing. Only MO-7 is pending (MO-6 is completed),
    // hence Record:1/1.
    click(button(w, "cmd_Close"));
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(recordText(w), QStringLiteral("Record:1/1"));
    const QStringList stored = storedLines.split('\n');
    // Cell (1, 3) is the first line's quantity as stored, so the cancellation row shows -2.5 and
    // the order row 2.5.
    QCOMPARE(grid(w)->textMatrix(1, 3), stored[0].section('|', 1, 1));
    QCOMPARE(box(w, "txt_NetQty")->text(), QStringLiteral("3"));
    QVERIFY(box(w, "txt_Remarks")->isEnabled());
}

// Notes of only spaces count as missing. A quantity of 0 and an empty quantity give the same
// message, and both leave the quantity box empty with the focus in it.
void tst_MedicineOrder::entryMessages_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("qtyAfter");
    QTest::newRow("blank notes") << "   "
                                 << "2"
                                 << " Medicine Details Notes is Missing..."
                                 << "txt_Notes"
                                 << "2";
    QTest::newRow("quantity 0") << "paxelol"
                                << "0"
                                << "Medicine QTY is Missing..."
                                << "txt_Qty"
                                << "";
    QTest::newRow("no quantity") << "paxelol"
                                 << ""
                                 << "Medicine QTY is Missing..."
                                 << "txt_Qty"
                                 << "";
}

void tst_MedicineOrder::entryMessages()
{
    QFETCH(QString, notes);
    QFETCH(QString, qty);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, qtyAfter);
    MedicineOrderForm* w = open(QStringLiteral("frm_MedicineOrder"));
    QVERIFY(w);
    box(w, "txt_Notes")->setText(notes);
    box(w, "txt_Qty")->setText(qty);
    click(button(w, "cmd_AddEntry"));
    // Exactly one message, and the grid keeps only its heading row (rows() is 1), so nothing was
    // added.
    QCOMPARE(messages(), QStringList{message});
    QCOMPARE(focusName(w), focus);
    QCOMPARE(box(w, "txt_Qty")->text(), qtyAfter);
    QCOMPARE(grid(w)->rows(), 1);
}

void tst_MedicineOrder::takeBackAndClosing()
{
    MedicineOrderForm* w = open(QStringLiteral("frm_MedicineOrder"));
    QVERIFY(w);
    addLine(w, QStringLiteral("a"), QStringLiteral("1"));
    addLine(w, QStringLiteral("b"), QStringLiteral("2"));
    addLine(w, QStringLiteral("c"), QStringLiteral("3"));
    // A typed line blocks the take-back.
    typeInto(box(w, "txt_Notes"), QStringLiteral("x"));
    // The take-back is refused while the notes box holds unsaved text, and the text stays until
    // the Esc below.
    doubleClickLine(w, 1);
    QCOMPARE(messages(), QStringList{QStringLiteral("First Clear the above entry....")});
    // Esc with a typed line clears only the line.
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Escape);
    QCOMPARE(box(w, "txt_Notes")->text(), QString());
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::New);
    // Line 1 back into the boxes and added again: the serials read 2, 3, 3.
    doubleClickLine(w, 1);
    // The taken-back notes come back in capitals, as the line stored them, and the line leaves the
    // grid.
    QCOMPARE(box(w, "txt_Notes")->text(), QStringLiteral("A"));
    QCOMPARE(box(w, "txt_Qty")->text(), QStringLiteral("1"));
    QCOMPARE(focusName(w), QStringLiteral("txt_Notes"));
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Return);
    QTest::keyClick(box(w, "txt_Qty"), Qt::Key_Return);
    QCOMPARE(lines(w), QStringLiteral("2|2|B|2\n3|3|C|3\n3|3|A|1"));
    // Esc from the empty notes box asks to close the window; No stays.
    ui::MessageBox::scriptAnswer(Answer::No);
    // The first Esc is answered No: the form must still be the registered window. The second is
    // answered Yes.
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Escape);
    QCOMPARE(messages().last(), QStringLiteral("Close the Current Order Form???"));
    QCOMPARE(registry().find(QStringLiteral("frm_MedicineOrder")), static_cast<QWidget*>(w));
    // QPointer turns null if closing deletes the form, so the wait below holds whether the window
    // is deleted or only hidden.
    QPointer<QWidget> guard(w);
    ui::MessageBox::scriptAnswer(Answer::Yes);
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Escape);
    QTRY_VERIFY(!guard || !guard->isVisible());
    // Closing an order that was never saved writes no Orders row.
    QCOMPARE(test::querySqlite(db(), "SELECT count(*) FROM Orders"), QStringLiteral("0"));
}

void tst_MedicineOrder::browseFindDelete()
{
    // The LT-4 order is of another kind and is never browsed here; MO-2, at status 1, is
    // completed. That leaves MO-1 and MO-3 to browse.
    storeOrder(db(), QStringLiteral("MO-1"), 0, 0, {}, {"NULL:2:PAXELOL"});
    storeOrder(db(), QStringLiteral("MO-2"), 1, 0, {}, {"NULL:1:DONE"});
    storeOrder(db(), QStringLiteral("MO-3"), 0, 1, {}, {"NULL:-4:ZELOTIN"});
    storeOrder(db(), QStringLiteral("LT-4"), 0);
    // The cancellation window browses every pending medicine order, normal and cancellation.
    MedicineOrderForm* w = open(QStringLiteral("frm_MedicineOrder2"));
    QVERIFY(w);
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(w, "cmd_Close"));
    // Browsing opens on the last pending order, MO-3, so the record reads 2 of 2 before First
    // moves to MO-1.
    QCOMPARE(recordText(w), QStringLiteral("Record:2/2"));
    // section drops the line's first serial, so the comparison covers the second serial, the notes
    // and the negative quantity.
    QCOMPARE(lines(w).section('|', 1), QStringLiteral("1|ZELOTIN|-4"));
    QCOMPARE(ctl<QComboBox>(w, "Cbo_OrderType")->currentText(), QStringLiteral("Emergency"));
    click(button(w, "cmd_First"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("1"));

    // Finding: a completed order is not found; a pending one is shown.
    box(w, "txt_OrderNo")->setText(QStringLiteral("2"));
    // The number is typed without its MO- prefix, and GO looks up only pending orders, so order 2
    // is reported not found.
    click(button(w, "cmd_GO"));
    QCOMPARE(messages().last(), orders::kOrderNoNotFoundMessage);
    box(w, "txt_OrderNo")->setText(QStringLiteral("3"));
    click(button(w, "cmd_GO"));
    QCOMPARE(recordText(w), QStringLiteral("Record:2/2"));

    // Deleting the shown order (a cancellation) from this window.
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(w, "Cmd_Delete"));
    // MO-3 and its detail line are gone. LT-4 shows NULL because it has no detail lines, and the
    // form falls back to MO-1 as record 1 of 1.
    QCOMPARE(test::queryRows(db(),
                             "SELECT o.OrderNo, d.Qty FROM Orders o LEFT JOIN OrdersDetail d ON d.OrderID = o.OrderID "
                             "ORDER BY o.OrderID"),
             QStringLiteral("MO-1|2\nMO-2|1\nLT-4|NULL"));
    QCOMPARE(recordText(w), QStringLiteral("Record:1/1"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("1"));
}

// The stored column is the shown quantity, negated for the cancellation window. "shown" is what
// the grid line reads after the quantity box has filtered the keys.
void tst_MedicineOrder::typedQuantityStored_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed"); // keys typed into the quantity box
    QTest::addColumn<QString>("shown"); // the line's quantity in the grid
    QTest::addColumn<QString>("stored");
    // A point always passes; the quantity is the text's leading number.
    QTest::newRow("point first") << "frm_MedicineOrder"
                                 << ".5"
                                 << "0.5"
                                 << "0.5";
    QTest::newRow("second point") << "frm_MedicineOrder"
                                  << "2.5.1"
                                  << "2.5"
                                  << "2.5";
    QTest::newRow("points only after the number") << "frm_MedicineOrder"
                                                  << "7..."
                                                  << "7"
                                                  << "7";
    QTest::newRow("cancellation, point first") << "frm_MedicineOrder2"
                                               << ".5"
                                               << "0.5"
                                               << "-0.5";
    QTest::newRow("cancellation, second point") << "frm_MedicineOrder2"
                                                << "2.5.1"
                                                << "2.5"
                                                << "-2.5";
    // The box holds at most 9 characters: the keys beyond go nowhere.
    QTest::newRow("nine characters at most") << "frm_MedicineOrder"
                                             << "1234567890123"
                                             << "123456789"
                                             << "123456789";
    QTest::newRow("cancellation, nine characters at most") << "frm_MedicineOrder2"
                                                           << "9876.54321"
                                                           << "9876.5432"
                                                           << "-9876.5432";
}

// A line typed key by key where the keyboard sends the keys, added and saved.
void tst_MedicineOrder::typedQuantityStored()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    MedicineOrderForm* w = open(window);
    QVERIFY(w);
    // The form is activated so that typeAtFocus and keyAtFocus go through the focused widget, the
    // way real keys arrive, rather than through setText.
    activate(w);
    QCOMPARE(focusName(w), QStringLiteral("txt_PatientID"));
    typeAtFocus(QStringLiteral("101"));
    keyAtFocus(Qt::Key_Return);
    typeAtFocus(QStringLiteral("paxelol"));
    keyAtFocus(Qt::Key_Return);
    QCOMPARE(focusName(w), QStringLiteral("txt_Qty"));
    typeAtFocus(typed); // replaces the "1" the box selected on getting the focus
    keyAtFocus(Qt::Key_Return);
    // No message may appear either at Add or at save; otherwise the typed quantity would have been
    // refused instead of cut down.
    QCOMPARE(messages(), QStringList());
    QCOMPARE(lines(w), QStringLiteral("1|1|PAXELOL|") + shown);
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    // The saved detail row holds the negated or plain quantity beside the capitalised notes.
    QCOMPARE(test::queryRows(db(), "SELECT Qty, Notes FROM OrdersDetail"), stored + QStringLiteral("|PAXELOL"));
}

void tst_MedicineOrder::capitalsKeepTheLength_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // A character whose capital is more than one character stays as it is.
    QTest::newRow("a hundred sharp s") << QString(100, QChar(0x00DF)) << QString(100, QChar(0x00DF));
    QTest::newRow("sharp s in a word") << QString::fromUtf8("straße 5ml") << QString::fromUtf8("STRAßE 5ML");
    QTest::newRow("ligature") << QString::fromUtf8("ﬁlm tab") << QString::fromUtf8("ﬁLM TAB");
    QTest::newRow("letter outside the basic plane")
        << QString::fromUcs4(U"\U00010428 drops") << QString::fromUcs4(U"\U00010400 DROPS");
}

// Notes in capitals, one character for one: a text within the box's limit is stored whole.
void tst_MedicineOrder::capitalsKeepTheLength()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    MedicineOrderForm* w = open(QStringLiteral("frm_MedicineOrder"));
    QVERIFY(w);
    typeInto(box(w, "txt_PatientID"), QStringLiteral("101"));
    keyAtFocus(Qt::Key_Return);
    QCOMPARE(focusName(w), QStringLiteral("txt_Notes"));
    typeAtFocus(typed);
    // The box shows the text exactly as typed; the capitals appear only in the stored row.
    QCOMPARE(box(w, "txt_Notes")->text(), typed);
    keyAtFocus(Qt::Key_Return);
    // The first Return moves on to the quantity, the second adds the line with the default
    // quantity of 1.
    keyAtFocus(Qt::Key_Return);
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(test::queryRows(db(), "SELECT Notes FROM OrdersDetail"), stored);
}

// Alt and a letter that no button or menu title carries types nothing into
// the notes, and nothing of it is stored.
void tst_MedicineOrder::altChordsTypeNothing()
{
    MedicineOrderForm* w = open(QStringLiteral("frm_MedicineOrder"));
    QVERIFY(w);
    typeInto(box(w, "txt_PatientID"), QStringLiteral("101"));
    keyAtFocus(Qt::Key_Return);
    QCOMPARE(focusName(w), QStringLiteral("txt_Notes"));
    typeAtFocus(QStringLiteral("pax"));
    // Each chord goes to the focused notes box between the two typed halves, and the box must
    // still hold just the joined text.
    for (Qt::Key letter : {Qt::Key_H, Qt::Key_Z, Qt::Key_K})
        keyAtFocus(letter, Qt::AltModifier);
    typeAtFocus(QStringLiteral("elol"));
    QCOMPARE(box(w, "txt_Notes")->text(), QStringLiteral("paxelol"));
    keyAtFocus(Qt::Key_Return);
    keyAtFocus(Qt::Key_Return);
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    // Only the capitalised word is stored, with no trace of the chords.
    QCOMPARE(test::queryRows(db(), "SELECT Notes FROM OrdersDetail"), QStringLiteral("PAXELOL"));
}

// QTEST_MAIN builds the application and runs the private slots in the order they are declared,
// with init and cleanup around each test.
QTEST_MAIN(tst_MedicineOrder)
#include "tst_medicineorder.moc"
