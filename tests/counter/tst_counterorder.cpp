// The cash counter's order windows (hospital services, lab tests, X-rays),
// driven by clicks and key presses on the fixture database: browsing the
// pending orders, looking one up, completing it or sending it to the
// laboratory, correcting rates in the grid's cell editor, and the slip.
#include "counter/CounterOrderForm.h"
#include "counter/DeleteOrderForm.h"
#include "counter/RegisterWindows.h"
#include "orders/OrderRecords.h"
#include "orders/ReportPrinting.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SearchList.h"
#include "shell/AppState.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/WindowRegistry.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace ward;
using namespace ward::test;
using counter::CounterOrderForm;
using report::Report;
using ui::Answer;

namespace {

shell::WindowRegistry& registry() { return shell::WindowRegistry::of(shell::ProgramKind::Counter); }

const char* const kWindows[] = {"frm_HSPSrvs", "frm_LabOrder", "frm_XRayOrder"};

QString prefixOf(const QString& window) { return counter::counterOrderInstance(window)->prefix; }

QString statuses(const QString& db)
{
    return queryRows(db, QStringLiteral("SELECT OrderNo, Status FROM Orders ORDER BY OrderID"));
}

QString rates(const QString& db)
{
    return queryRows(db, QStringLiteral("SELECT OrderDetailID, OrderID, Qty FROM OrdersDetail ORDER BY OrderDetailID"));
}

QList<orders::ReportViewerWindow*> viewers() { return reportViewers(); }

// The slip's rows as the report holds them: number, patient, doctor, room,
// line id, item code, text, rate.
QString slipRows(const Report& r)
{
    QStringList out;
    for (const orders::slip::Row& row : orders::slip::rows(r))
        out << QStringList{row.orderNo,           row.patientName,
                           row.partyTitle,        QString(row.roomTitle).replace('\n', '/'),
                           row.itemId.toString(), row.itemCode,
                           row.itemTitle,         row.qty.toString()}
                   .join('|');
    return out.join('\n');
}

// The rate cell editor, and whether it shows.
QLineEdit* editor(QWidget* w) { return box(w, "txt_Grid"); }

} // namespace

class tst_CounterOrder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuKeysOpenTheWindows_data();
    void menuKeysOpenTheWindows();
    void opensOnOldestPendingOrder_data();
    void opensOnOldestPendingOrder();
    void emptyKind_data();
    void emptyKind();
    void browsing();
    void lookUpByNumber_data();
    void lookUpByNumber();
    void completion_data();
    void completion();
    void completionCaptions();
    void rateCorrection();
    void rateEditorRefusesWhatIsNoRate();
    void rateEditorTakesANumberOrItsStart_data();
    void rateEditorTakesANumberOrItsStart();
    void altUOnTheGridUpdates();
    void altChordTypesNothing();
    void entryRowLinesNeverWritten();
    void closingRefusedInUpdateState();
    void remarksBoxOpenInBothStates_data();
    void remarksBoxOpenInBothStates();
    void slipToViewerAndPrinter_data();
    void slipToViewerAndPrinter();
    void slipPrintedToPdf();
    void twoStationsNeverUndoEachOther();
    void ratesWrittenOnlyWhereStillAsLoaded_data();
    void ratesWrittenOnlyWhereStillAsLoaded();

private:
    CounterOrderForm* open(const QString& name);
    std::unique_ptr<TestEnv> env_;
    QString db() const { return env_->dbPath(); }
};

void tst_CounterOrder::initTestCase() { counter::registerWindows(); }

void tst_CounterOrder::init()
{
    env_ = beginWindowTest(shell::ProgramKind::Counter);
    shell::AppCompanyName = QStringLiteral("Tarvel General Hospital");
    shell::AppLetterHeadFooter = QStringLiteral("12 Linden Road");
}

void tst_CounterOrder::cleanup()
{
    Report::setPrintSink({});
    for (orders::ReportViewerWindow* v : viewers())
        delete v;
    endWindowTest(shell::ProgramKind::Counter, env_);
}

CounterOrderForm* tst_CounterOrder::open(const QString& name)
{
    auto* w = qobject_cast<CounterOrderForm*>(registry().show(name));
    if (!w || !QTest::qWaitFor([w] { return w->IsLoaded(); }, 5000))
        return nullptr;
    return w;
}

// ---------------------------------------------------------------- opening

void tst_CounterOrder::menuKeysOpenTheWindows_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("window");
    QTest::newRow("F5") << int(Qt::Key_F5) << "frm_LabOrder";
    QTest::newRow("F6") << int(Qt::Key_F6) << "frm_XRayOrder";
    QTest::newRow("F7") << int(Qt::Key_F7) << "frm_HSPSrvs";
}

void tst_CounterOrder::menuKeysOpenTheWindows()
{
    QFETCH(int, key);
    QFETCH(QString, window);
    storeOrder(db(), prefixOf(window) + "8", 0, 0, {}, {"1:100:ONE"});
    shell::showMainWindow(shell::ProgramKind::Counter);
    shell::MainWindow* main = shell::MainWindow::instance();
    QVERIFY(main);
    QVERIFY(QTest::qWaitFor([main] { return main->IsLoaded; }, 5000));
    QTest::keyClick(main->windowHandle(), Qt::Key(key));
    auto* w = qobject_cast<CounterOrderForm*>(registry().find(window));
    QVERIFY(w);
    QVERIFY(QTest::qWaitFor([w] { return w->IsLoaded(); }, 5000));
    QCOMPARE(main->workspace->activeSubWindow()->widget(), w);
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("8"));
    QCOMPARE(recordText(w), QStringLiteral("Record:1/1"));
}

void tst_CounterOrder::opensOnOldestPendingOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("rateWidth");
    QTest::addColumn<bool>("sendsToLab");
    QTest::newRow("services") << "frm_HSPSrvs"
                              << "Hospital Services Order"
                              << " X-Ray Name / Detail Remarks" << 1500 << false;
    QTest::newRow("lab tests") << "frm_LabOrder"
                               << "Lab Tests Order"
                               << " Test Name / Detail Remarks" << 1300 << true;
    QTest::newRow("x-rays") << "frm_XRayOrder"
                            << "X-Rays Order"
                            << " X-Ray Name / Detail Remarks" << 1500 << false;
}

void tst_CounterOrder::opensOnOldestPendingOrder()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, label);
    QFETCH(int, rateWidth);
    QFETCH(bool, sendsToLab);
    const QString p = prefixOf(window);
    // Another kind's pending order and a completed order of the kind come
    // first; the window starts on the older of its two pending orders.
    const QString other = p == QLatin1String("LT-") ? QStringLiteral("XR-1") : QStringLiteral("LT-1");
    storeOrder(db(), other, 0, 0, {}, {"1:100:OTHER"});
    storeOrder(db(), p + "1", 3, 0, {}, {"1:100:DONE"});
    storeOrder(db(), p + "2", 0, 1, QStringLiteral("fasting"), {"1:1500:FIRST LINE", "2:-250.5:SECOND LINE"});
    storeOrder(db(), p + "3", 0, 0, {}, {"1:700:YOUNGER"});

    CounterOrderForm* w = open(window);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QLatin1Char(' ') + caption);
    QCOMPARE(ctl<QLabel>(w, "lbl_Caption")->text(), caption);
    QCOMPARE(ctl<QLabel>(w, "Label6")->text(), label);
    QCOMPARE(w->size(), QSize(980, 589)); // 14700 x 8835 twips
    QCOMPARE(recordText(w), QStringLiteral("Record:1/2"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("2"));
    QCOMPARE(box(w, "txt_PatientID")->text(), QStringLiteral("102"));
    QCOMPARE(list(w, "dbc_Patient")->text(), QStringLiteral("nadia pembrook"));
    QCOMPARE(list(w, "dbc_Doctor")->text(), QStringLiteral("Dr. Selma Hadley"));
    QCOMPARE(list(w, "dbc_Room")->text(), QStringLiteral("Room 102"));
    QCOMPARE(box(w, "txt_Remarks")->text(), QStringLiteral("fasting"));
    QCOMPARE(lines(w), QStringLiteral("3|1|FIRST LINE|1500\n4|2|SECOND LINE|-250.5"));
    QCOMPARE(box(w, "txt_NetQty")->text(), QStringLiteral("1249.5"));
    QCOMPARE(grid(w)->textMatrix(0, 2), QStringLiteral("Lab Test Detail"));
    QCOMPARE(grid(w)->textMatrix(0, 3), QStringLiteral("RATE"));
    QVERIFY(qAbs(grid(w)->colWidth(3) - rateWidth) < 15); // within a pixel
    QCOMPARE(focusName(w), QStringLiteral("cmd_Next"));
    QCOMPARE(button(w, "cmd_New")->text(), QStringLiteral("&Edit Order"));
    QCOMPARE(ctl<QComboBox>(w, "cbo_PrintStyle")->currentText(), QStringLiteral("Lab Test Order"));
    QVERIFY(button(w, "cmd_Print")->isVisible());
    QVERIFY(!button(w, "cmd_Close")->isVisible());
    QVERIFY(!editor(w)->isVisible());
    QCOMPARE(button(w, "Cmd_Complete")->isVisible(), sendsToLab);
    QVERIFY(button(w, "Cmd_CompleteHSP")->isVisible());
    QCOMPARE(button(w, "Cmd_CompleteHSP")->text(), QStringLiteral("Complete Hospital\n\nORDER\n\nEMERGENCY"));
    QCOMPARE(messages(), QStringList());
}

void tst_CounterOrder::emptyKind_data()
{
    QTest::addColumn<QString>("window");
    for (const char* name : kWindows)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_CounterOrder::emptyKind()
{
    QFETCH(QString, window);
    const QString p = prefixOf(window);
    // Only a completed order of the kind, and pending orders of the other kinds.
    storeOrder(db(), p + "1", 3, 0, {}, {"1:100:DONE"});
    for (const char* other : {"HS-1", "LT-1", "XR-1"})
        if (!QString::fromLatin1(other).startsWith(p))
            storeOrder(db(), QString::fromLatin1(other), 0, 0, {}, {"1:100:PENDING"});
    const QString before = statuses(db()) + '\n' + rates(db());

    CounterOrderForm* w = open(window);
    QVERIFY(w);
    QCOMPARE(recordText(w), QStringLiteral("Record:0/0"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QString());
    QCOMPARE(lines(w), QString());
    for (const char* name :
         {"cmd_First", "cmd_Previous", "cmd_Next", "cmd_Last", "cmd_Print", "Cmd_Complete", "Cmd_CompleteHSP"})
        QVERIFY2(!button(w, name)->isEnabled(), name);
    QVERIFY(button(w, "cmd_New")->isEnabled());

    click(button(w, "cmd_New"));
    QCOMPARE(button(w, "cmd_New")->text(), QStringLiteral("&Update Order"));
    click(button(w, "cmd_New"));
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(button(w, "cmd_New")->text(), QStringLiteral("&Edit Order"));
    QCOMPARE(statuses(db()) + '\n' + rates(db()), before);
    QCOMPARE(messages(), QStringList());

    // An order of the kind that arrived since is found by its number and can
    // be browsed from, printed and completed.
    storeOrder(db(), p + "5", 0, 0, {}, {"1:100:ARRIVED"});
    typeInto(box(w, "txt_OrderNo"), QStringLiteral("5"));
    click(button(w, "cmd_GO"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(recordText(w), QStringLiteral("Record:1/1"));
    for (const char* name : {"cmd_First", "cmd_Previous", "cmd_Next", "cmd_Last", "cmd_Print", "Cmd_Complete"})
        QVERIFY2(button(w, name)->isEnabled(), name);
}

// ---------------------------------------------------------------- browsing, look-up

void tst_CounterOrder::browsing()
{
    storeOrder(db(), "XR-1", 0, 0, {}, {"10:1200:CHEST"});
    storeOrder(db(), "XR-2", 3);
    storeOrder(db(), "XR-3", 0, 0, {}, {"11:1000:KNEE"});
    CounterOrderForm* w = open(QStringLiteral("frm_XRayOrder"));
    QVERIFY(w);

    click(button(w, "cmd_Previous"));
    QCOMPARE(messages(), QStringList{"You are at the First Record..."});
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("1"));
    click(button(w, "cmd_Next"));
    QCOMPARE(recordText(w), QStringLiteral("Record:2/2"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("3"));
    QCOMPARE(lines(w), QStringLiteral("2|1|KNEE|1000"));
    click(button(w, "cmd_Next"));
    QCOMPARE(messages().last(), QStringLiteral("You are at the Last Record..."));
    click(button(w, "cmd_First"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("1"));
    // An order completed elsewhere drops out at the next move.
    execSqlite(db(), QStringLiteral("UPDATE Orders SET Status = 3 WHERE OrderNo = 'XR-3'"));
    click(button(w, "cmd_First"));
    QCOMPARE(recordText(w), QStringLiteral("Record:1/1"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("1"));
}

void tst_CounterOrder::lookUpByNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: the order is shown
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty box") << ""
                               << "Invalid Orders No..."
                               << "";
    QTest::newRow("zero") << "0"
                          << "Invalid Orders No..."
                          << "";
    QTest::newRow("pending of the kind") << "4"
                                         << ""
                                         << "4";
    QTest::newRow("leading zeros") << "04" << orders::kOrderNoNotFoundMessage << "";
    QTest::newRow("other kind") << "7" << orders::kOrderNoNotFoundMessage << "";
    QTest::newRow("no longer pending") << "2" << orders::kOrderNoNotFoundMessage << "";
    QTest::newRow("no such number") << "99" << orders::kOrderNoNotFoundMessage << "";
}

void tst_CounterOrder::lookUpByNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC"});
    storeOrder(db(), "LT-2", 1, 0, {}, {"1:1500:CBC"});
    storeOrder(db(), "HS-7", 0, 0, {}, {"31:250:NEBULIZATION"});
    storeOrder(db(), "LT-4", 0, 0, {}, {"2:2200:LFT"});
    CounterOrderForm* w = open(QStringLiteral("frm_LabOrder"));
    QVERIFY(w);

    QLineEdit* number = box(w, "txt_OrderNo");
    number->clear();
    typeInto(number, typed);
    QCOMPARE(number->text(), typed);
    click(button(w, "cmd_GO"));
    if (message.isEmpty()) {
        QCOMPARE(messages(), QStringList());
        QCOMPARE(box(w, "txt_OrderNo")->text(), shown);
        QCOMPARE(recordText(w), QStringLiteral("Record:2/2"));
        QCOMPARE(lines(w), QStringLiteral("4|1|LFT|2200"));
        QCOMPARE(focusName(w), QStringLiteral("cmd_New"));
    } else {
        QCOMPARE(messages(), QStringList{message});
        QCOMPARE(ui::MessageBox::last().icon, ui::Icon::Information);
        QCOMPARE(focusName(w), QStringLiteral("txt_OrderNo"));
        QCOMPARE(recordText(w), QStringLiteral("Record:1/2"));
    }
}

// ---------------------------------------------------------------- completion

void tst_CounterOrder::completion_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("completeButton");
    QTest::addColumn<int>("status");
    QTest::newRow("services") << "frm_HSPSrvs"
                              << "Cmd_CompleteHSP" << 3;
    QTest::newRow("lab: sent to lab") << "frm_LabOrder"
                                      << "Cmd_Complete" << 1;
    QTest::newRow("lab: completed") << "frm_LabOrder"
                                    << "Cmd_CompleteHSP" << 3;
    QTest::newRow("x-rays") << "frm_XRayOrder"
                            << "Cmd_CompleteHSP" << 3;
}

void tst_CounterOrder::completion()
{
    QFETCH(QString, window);
    QFETCH(QString, completeButton);
    QFETCH(int, status);
    const QString p = prefixOf(window);
    storeOrder(db(), p + "1", 0, 0, {}, {"1:100:ONE"});
    storeOrder(db(), p + "2", 0, 0); // an order without lines completes like any other
    storeOrder(db(), p + "3", 0, 0, {}, {"1:300:THREE"});
    const QString s = QString::number(status);
    CounterOrderForm* w = open(window);
    QVERIFY(w);
    QPushButton* complete = ctl<QPushButton>(w, qPrintable(completeButton));
    click(button(w, "cmd_Next"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("2"));

    // The question defaults to No, which Enter answers: nothing changes.
    click(complete);
    QCOMPARE(messages(), QStringList{orders::kCompleteQuestion});
    const ui::Prompt asked = ui::MessageBox::last();
    QCOMPARE(asked.title, QStringLiteral("Order Confirmation"));
    QCOMPARE(asked.icon, ui::Icon::Question);
    QCOMPARE(asked.buttons, ui::Buttons::YesNo);
    QCOMPARE(asked.defaultAnswer, Answer::No);
    QCOMPARE(statuses(db()), p + "1|0\n" + p + "2|0\n" + p + "3|0");

    // Completing a middle order shows the next older one ...
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(complete);
    QCOMPARE(statuses(db()), p + "1|0\n" + p + "2|" + s + '\n' + p + "3|0");
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("1"));
    QCOMPARE(recordText(w), QStringLiteral("Record:1/2"));
    // ... the oldest the next younger one ...
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(complete);
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("3"));
    QCOMPARE(recordText(w), QStringLiteral("Record:1/1"));
    QCOMPARE(lines(w), QStringLiteral("2|1|THREE|300"));
    // ... and the last one leaves the empty window.
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(complete);
    QCOMPARE(statuses(db()), p + "1|" + s + '\n' + p + "2|" + s + '\n' + p + "3|" + s);
    QCOMPARE(recordText(w), QStringLiteral("Record:0/0"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QString());
    QVERIFY(!complete->isEnabled());
    QCOMPARE(messages().size(), 4);
}

void tst_CounterOrder::completionCaptions()
{
    storeOrder(db(), "LT-1", 0, 2);
    storeOrder(db(), "LT-2", 0, 0);
    storeOrder(db(), "LT-3", 0, 2);
    storeOrder(db(), "LT-4", 0, 1);
    storeOrder(db(), "LT-5", 0, 2);
    CounterOrderForm* w = open(QStringLiteral("frm_LabOrder"));
    QVERIFY(w);
    // Neither the order shown while loading (the newest) nor the first one
    // has a type: the design captions stay.
    QCOMPARE(button(w, "Cmd_Complete")->text(), QStringLiteral("Complete Order"));
    QCOMPARE(button(w, "Cmd_CompleteHSP")->text(), QStringLiteral("Complete Order"));
    click(button(w, "cmd_Next"));
    QCOMPARE(button(w, "Cmd_Complete")->text(), QStringLiteral("SENT TO LAB\n\nORDER\n\nNORMAL"));
    QCOMPARE(button(w, "Cmd_CompleteHSP")->text(), QStringLiteral("Complete Hospital\n\nORDER\n\nNORMAL"));
    click(button(w, "cmd_Next")); // neither type: the captions of the order before
    QCOMPARE(button(w, "Cmd_CompleteHSP")->text(), QStringLiteral("Complete Hospital\n\nORDER\n\nNORMAL"));
    click(button(w, "cmd_Next"));
    QCOMPARE(button(w, "Cmd_Complete")->text(), QStringLiteral("SENT TO LAB\n\nORDER\n\nEMERGENCY"));
}

// ---------------------------------------------------------------- rates

void tst_CounterOrder::rateCorrection()
{
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC", "5:-250:HBA1C", "2:2200:LFT", "3:0.1234567891234:URINE RE"});
    CounterOrderForm* w = open(QStringLiteral("frm_LabOrder"));
    QVERIFY(w);
    QLineEdit* ed = editor(w);

    // In browse state a click on a rate opens nothing.
    clickCell(w, 1, 3);
    QVERIFY(!ed->isVisible());

    click(button(w, "cmd_New"));
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Update);
    QCOMPARE(button(w, "cmd_New")->text(), QStringLiteral("&Update Order"));
    for (const char* name : {"cmd_First", "cmd_Next", "cmd_Print", "Cmd_Complete", "Cmd_CompleteHSP", "cmd_GO"})
        QVERIFY2(!ctl<QWidget>(w, name)->isEnabled(), name);

    // The editor opens over the clicked rate, its text selected; a typed rate
    // replaces it and Down writes it and moves on to the next line.
    clickCell(w, 1, 3);
    QVERIFY(ed->isVisible());
    QCOMPARE(ed->text(), QStringLiteral("1500"));
    QCOMPARE(ed->selectedText(), QStringLiteral("1500"));
    QCOMPARE(focusName(w), QStringLiteral("txt_Grid"));
    typeKeys(ed, QStringLiteral("1750.25"));
    QTest::keyClick(ed, Qt::Key_Down);
    QCOMPARE(grid(w)->textMatrix(1, 3), QStringLiteral("1750.25"));
    // A negative rate (a cancellation line) shows 0.
    QCOMPARE(grid(w)->row(), 2);
    QVERIFY(ed->isVisible());
    QCOMPARE(ed->text(), QStringLiteral("0"));
    // Esc discards: the cell keeps its value, the grid has the focus.
    QTest::keyClick(ed, Qt::Key_Escape);
    QVERIFY(!ed->isVisible());
    QCOMPARE(grid(w)->textMatrix(2, 3), QStringLiteral("-250"));
    QCOMPARE(focusName(w), QStringLiteral("Grid"));
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Update);
    // A character typed on the grid opens the editor and is not passed on.
    QTest::keyClick(grid(w), Qt::Key_7);
    QVERIFY(ed->isVisible());
    QCOMPARE(ed->text(), QStringLiteral("0"));
    // Confirming it makes the rate 0; Enter moves on.
    QTest::keyClick(ed, Qt::Key_Return);
    QCOMPARE(grid(w)->textMatrix(2, 3), QStringLiteral("0"));
    QCOMPARE(ed->text(), QStringLiteral("2200"));
    // At most 8 characters.
    typeKeys(ed, QStringLiteral("123456789"));
    QCOMPARE(ed->text(), QStringLiteral("12345678"));
    // Up writes and goes back a line; Right and Down forward again.
    QTest::keyClick(ed, Qt::Key_Up);
    QCOMPARE(grid(w)->textMatrix(3, 3), QStringLiteral("12345678"));
    QCOMPARE(grid(w)->row(), 2);
    QTest::keyClick(ed, Qt::Key_Right);
    QTest::keyClick(ed, Qt::Key_Down);
    // On the last line: an empty rate empties the cell, and the focus goes to Update.
    QCOMPARE(grid(w)->row(), 4);
    QCOMPARE(ed->text(), QStringLiteral("0.1234567891234")); // the stored rate, every digit
    QTest::keyClick(ed, Qt::Key_Return);                     // unchanged: the stored rate keeps its decimals
    QCOMPARE(focusName(w), QStringLiteral("cmd_New"));
    QVERIFY(!ed->isVisible());
    clickCell(w, 3, 3);
    QTest::keyClick(ed, Qt::Key_Backspace);
    QCOMPARE(ed->text(), QString());
    QTest::keyClick(ed, Qt::Key_Enter);
    QCOMPARE(grid(w)->textMatrix(3, 3), QString());
    QCOMPARE(box(w, "txt_NetQty")->text(), QStringLiteral("1750.37"));
    // On line 1, Left goes to Update.
    clickCell(w, 1, 3);
    QTest::keyClick(ed, Qt::Key_Left);
    QCOMPARE(focusName(w), QStringLiteral("cmd_New"));
    // A rate typed but not confirmed is not written by Update.
    clickCell(w, 1, 3);
    typeKeys(ed, QStringLiteral("99"));
    click(button(w, "cmd_New"));

    QCOMPARE(messages(), QStringList());
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(button(w, "cmd_New")->text(), QStringLiteral("&Edit Order"));
    QCOMPARE(rates(db()), QStringLiteral("1|1|1750.25\n2|1|0\n3|1|0\n4|1|0.1234567891234"));
    QCOMPARE(statuses(db()), QStringLiteral("LT-1|0"));
    QCOMPARE(lines(w), QStringLiteral("1|1|CBC|1750.25\n2|2|HBA1C|0\n3|3|LFT|0\n4|4|URINE RE|0.1234567891234"));
}

void tst_CounterOrder::rateEditorRefusesWhatIsNoRate()
{
    storeOrder(db(), "HS-1", 0, 0, {}, {"31:250:NEBULIZATION", "32:12345678901:BIG"});
    CounterOrderForm* w = open(QStringLiteral("frm_HSPSrvs"));
    QVERIFY(w);
    QLineEdit* ed = editor(w);
    click(button(w, "cmd_New"));
    clickCell(w, 1, 3);
    // Letters, signs, blanks and a second point: refused, key by key.
    typeKeys(ed, QStringLiteral("1a -+,$2.5.x"));
    QCOMPARE(ed->text(), QStringLiteral("12.5"));
    // Pasted text that is no rate, or longer than the editor takes, is refused whole, never cut.
    ed->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1234567890"));
    QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ed->text(), QStringLiteral("12.5"));
    for (const char* refused : {"-5", "1.2.3"}) {
        QApplication::clipboard()->setText(QString::fromLatin1(refused));
        QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ed->text(), QStringLiteral("12.5"));
    }
    QTest::keyClick(ed, Qt::Key_Return);
    // A stored rate of eleven digits shows whole and is written back whole.
    QCOMPARE(ed->text(), QStringLiteral("12345678901"));
    QTest::keyClick(ed, Qt::Key_Return);
    click(button(w, "cmd_New"));
    QCOMPARE(rates(db()), QStringLiteral("1|1|12.5\n2|1|12345678901"));
}

void tst_CounterOrder::rateEditorTakesANumberOrItsStart_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    // A key passes when the text with it is a number or the start of one: one
    // point, first or last included; a second point is refused.
    QTest::newRow("point first") << ".5"
                                 << ".5"
                                 << "0.5";
    QTest::newRow("point alone") << "."
                                 << "."
                                 << "0";
    QTest::newRow("point last") << "12."
                                << "12."
                                << "12";
    QTest::newRow("second point") << "2.5.1"
                                  << "2.51"
                                  << "2.51";
    QTest::newRow("points after the number") << "75.."
                                             << "75."
                                             << "75";
    QTest::newRow("points around a digit") << "..1."
                                           << ".1"
                                           << "0.1";
}

// Keys typed where the keyboard sends them: into the editor a click on a rate opened.
void tst_CounterOrder::rateEditorTakesANumberOrItsStart()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC"});
    CounterOrderForm* w = open(QStringLiteral("frm_LabOrder"));
    QVERIFY(w);
    click(button(w, "cmd_New"));
    clickCell(w, 1, 3);
    QCOMPARE(QApplication::focusWidget(), editor(w));
    typeAtFocus(typed);
    QCOMPARE(editor(w)->text(), shown);
    keyAtFocus(Qt::Key_Return);
    QCOMPARE(lines(w), QStringLiteral("1|1|CBC|") + shown);
    QCOMPARE(focusName(w), QStringLiteral("cmd_New"));
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(rates(db()), QStringLiteral("1|1|") + stored);
}

// Alt+U with the grid focused presses "&Update Order": an Alt chord is no
// character, so it opens no rate editor, and a cancellation line keeps its
// stored rate (its editor would offer 0).
void tst_CounterOrder::altUOnTheGridUpdates()
{
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC", "5:-250:HBA1C"});
    CounterOrderForm* w = open(QStringLiteral("frm_LabOrder"));
    QVERIFY(w);
    click(button(w, "cmd_New"));
    clickCell(w, 1, 3);
    typeAtFocus(QStringLiteral("1750"));
    keyAtFocus(Qt::Key_Return);
    QCOMPARE(editor(w)->text(), QStringLiteral("0")); // the cancellation line's editor
    keyAtFocus(Qt::Key_Escape);
    QCOMPARE(focusName(w), QStringLiteral("Grid"));
    keyAtFocus(Qt::Key_U, Qt::AltModifier);
    QVERIFY(!editor(w)->isVisible());
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(button(w, "cmd_New")->text(), QStringLiteral("&Edit Order"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(rates(db()), QStringLiteral("1|1|1750\n2|1|-250"));
}

// Alt and a letter that no button or menu title carries types nothing into
// the remarks or the rate editor.
void tst_CounterOrder::altChordTypesNothing()
{
    storeOrder(db(), "LT-1", 0, 0, QStringLiteral("first"), {"1:1500:CBC"});
    CounterOrderForm* w = open(QStringLiteral("frm_LabOrder"));
    QVERIFY(w);
    QLineEdit* remarks = box(w, "txt_Remarks");
    activate(remarks);
    remarks->setFocus(Qt::MouseFocusReason);
    remarks->end(false);
    keyAtFocus(Qt::Key_W, Qt::AltModifier);
    typeAtFocus(QStringLiteral(" seen"));
    QCOMPARE(remarks->text(), QStringLiteral("first seen"));
    // Nor into the rate editor.
    click(button(w, "cmd_New"));
    clickCell(w, 1, 3);
    typeAtFocus(QStringLiteral("12"));
    keyAtFocus(Qt::Key_K, Qt::AltModifier);
    typeAtFocus(QStringLiteral("5"));
    QCOMPARE(editor(w)->text(), QStringLiteral("125"));
}

void tst_CounterOrder::entryRowLinesNeverWritten()
{
    // The first order's line 1 has the id that the added line's item carries.
    storeOrder(db(), "LT-1", 1, 0, {}, {"2:2200:LFT"});
    storeOrder(db(), "LT-2", 0, 0, {}, {"5:1750.5:HBA1C"});
    const QString before = rates(db());
    CounterOrderForm* w = open(QStringLiteral("frm_LabOrder"));
    QVERIFY(w);
    click(button(w, "cmd_New"));

    // The entry row, reached with the keyboard: item (its price), note, rate, Enter adds.
    ui::DataCombo* item = list(w, "dbc_Test");
    typeInto(item, QStringLiteral("CBC"));
    QCOMPARE(box(w, "txt_Qty")->text(), QStringLiteral("1500"));
    QLineEdit* notes = box(w, "txt_Notes");
    typeInto(notes, QStringLiteral("  fasting sample "));
    QTest::keyClick(notes, Qt::Key_Return);
    QCOMPARE(focusName(w), QStringLiteral("txt_Qty"));
    QTest::keyClick(box(w, "txt_Qty"), Qt::Key_Return);
    QCOMPARE(lines(w), QStringLiteral("2|1|HBA1C|1750.5\n1|0|FASTING SAMPLE|1500"));
    QCOMPARE(box(w, "txt_NetQty")->text(), QStringLiteral("3250.5"));
    QCOMPARE(notes->text(), QString());
    QCOMPARE(box(w, "txt_Qty")->text(), QStringLiteral("1"));

    // Entry messages.
    QTest::keyClick(box(w, "txt_Qty"), Qt::Key_Return);
    typeInto(notes, QStringLiteral("x"));
    box(w, "txt_Qty")->clear();
    QTest::keyClick(box(w, "txt_Qty"), Qt::Key_Return);
    QCOMPARE(messages(), (QStringList{" Medicine Details is Missing", "Medicine QTY is Missing"}));
    QCOMPARE(ui::MessageBox::recorded().at(0).icon, ui::Icon::Critical);
    QCOMPARE(focusName(w), QStringLiteral("txt_Qty"));

    // Taking a line back needs an empty entry row.
    doubleClickLine(w, 1);
    QCOMPARE(messages().last(), QStringLiteral("First Clear the above entry...."));
    notes->clear();
    doubleClickLine(w, 1);
    QCOMPARE(notes->text(), QStringLiteral("HBA1C"));
    QCOMPARE(box(w, "txt_Qty")->text(), QStringLiteral("1750.5"));
    QCOMPARE(lines(w), QStringLiteral("1|0|FASTING SAMPLE|1500"));

    // Update writes neither the added line (to order 1's line 1) nor the taken-back one.
    click(button(w, "cmd_New"));
    QCOMPARE(rates(db()), before);
    QCOMPARE(lines(w), QStringLiteral("2|1|HBA1C|1750.5"));
    QCOMPARE(messages().size(), 3);
}

void tst_CounterOrder::closingRefusedInUpdateState()
{
    storeOrder(db(), "XR-1", 0, 0, {}, {"10:1200:CHEST"});
    CounterOrderForm* w = open(QStringLiteral("frm_XRayOrder"));
    QVERIFY(w);
    click(button(w, "cmd_New"));
    QVERIFY(!w->close());
    QCOMPARE(messages(), QStringList{"Current Entry Must be Save or Cancel ? "});
    QVERIFY(registry().find(QStringLiteral("frm_XRayOrder")));
    // Esc clears a typed note first, then goes to the note box; it never leaves the state.
    QLineEdit* notes = box(w, "txt_Notes");
    typeInto(notes, QStringLiteral("abc"));
    QTest::keyClick(notes, Qt::Key_Escape);
    QCOMPARE(notes->text(), QString());
    QTest::keyClick(box(w, "txt_Remarks"), Qt::Key_Escape);
    QCOMPARE(focusName(w), QStringLiteral("txt_Notes"));
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Update);
    click(button(w, "cmd_New"));
    // In browse state Esc closes the window.
    QTest::keyClick(button(w, "cmd_Next"), Qt::Key_Escape);
    QTRY_VERIFY(!registry().find(QStringLiteral("frm_XRayOrder")));
}

// ---------------------------------------------------------------- the slip

// The remarks box takes typing whether an order is browsed or updated, in
// the counter's order windows and in the deletion window.
void tst_CounterOrder::remarksBoxOpenInBothStates_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("order");
    QTest::newRow("lab tests") << "frm_LabOrder"
                               << "LT-1";
    QTest::newRow("x-rays") << "frm_XRayOrder"
                            << "XR-1";
    QTest::newRow("services") << "frm_HSPSrvs"
                              << "HS-1";
    QTest::newRow("deletion") << "frm_DelOrder"
                              << "HS-1";
}

void tst_CounterOrder::remarksBoxOpenInBothStates()
{
    QFETCH(QString, window);
    QFETCH(QString, order);
    storeOrder(db(), order, 0, 0, QStringLiteral("first"), {"1:1500:CBC"});
    CounterOrderForm* w = open(window);
    QVERIFY(w);
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QLineEdit* remarks = box(w, "txt_Remarks");
    QCOMPARE(remarks->text(), QStringLiteral("first"));
    auto typeAtEnd = [remarks](const QString& text) {
        activate(remarks);
        remarks->setFocus(Qt::MouseFocusReason);
        remarks->end(false);
        typeKeys(QApplication::focusWidget(), text);
    };
    QVERIFY(remarks->isEnabled());
    typeAtEnd(QStringLiteral(" seen"));
    QCOMPARE(remarks->text(), QStringLiteral("first seen"));

    click(button(w, "cmd_New"));
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Update);
    QVERIFY(remarks->isEnabled());
    typeAtEnd(QStringLiteral(" again"));
    QCOMPARE(remarks->text(), QStringLiteral("first seen again"));
}

void tst_CounterOrder::slipToViewerAndPrinter_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("orderLines");
    QTest::addColumn<QString>("rows");
    // Item 1 and item 31 of the medicines share their numbers with lines' ids
    // here: their codes (MD001, MD031) must not show.
    QTest::newRow("services")
        << "frm_HSPSrvs" << QStringList{"31:250:NEBULIZATION", "32:50:INJECTION FEE"}
        << "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102/Meridian Health|2||NEBULIZATION|250\n"
           "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102/Meridian Health|3||INJECTION FEE|50";
    QTest::newRow("lab tests") << "frm_LabOrder" << QStringList{"1:1500:CBC", "3:0:URINE RE"}
                               << "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102/Meridian Health|2|LT001|CBC|1500\n"
                                  "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102/Meridian Health|3|LT003|URINE RE|0";
    QTest::newRow("x-rays")
        << "frm_XRayOrder" << QStringList{"10:1200:CHEST X-RAY PA", "77:300:OTHER"}
        << "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102/Meridian Health|2|XR001|CHEST X-RAY PA|1200\n"
           "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102/Meridian Health|3||OTHER|300";
}

void tst_CounterOrder::slipToViewerAndPrinter()
{
    QFETCH(QString, window);
    QFETCH(QStringList, orderLines);
    QFETCH(QString, rows);
    const QString p = prefixOf(window);
    storeOrder(db(), p + "4", 3, 0, {}, {"1:1:DONE"});
    storeOrder(db(), p + "5", 0, 0, {}, orderLines);
    storeOrder(db(), p + "6", 0, 0);
    CounterOrderForm* w = open(window);
    QVERIFY(w);

    // Preview: a new viewer window on rpt_SlipA; the window keeps its order.
    click(button(w, "cmd_Print"));
    QCOMPARE(viewers().size(), 1);
    orders::ReportViewerWindow* viewer = viewers().first();
    QCOMPARE(viewer->objectName(), QStringLiteral("frm_ReportViewer"));
    QCOMPARE(viewer->Temp, orders::rpt_SlipA());
    QCOMPARE(viewer->Temp->reportTitle(), QStringLiteral("MEDICINE ORDER INVOICE"));
    QCOMPARE(viewer->Temp->value1(), QStringLiteral("Tarvel General Hospital"));
    QCOMPARE(slipRows(*viewer->Temp), rows);
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("5"));
    QVERIFY(button(w, "cmd_Print")->isEnabled());
    click(button(w, "cmd_Print"));
    QCOMPARE(viewers().size(), 2);

    // "Auto Print": straight to the printer, no viewer.
    QStringList printed;
    Report::setPrintSink([&](const Report& r) { printed << r.reportTitle() + '\n' + slipRows(r); });
    click(ctl<QCheckBox>(w, "chk_AutoPrint"));
    click(button(w, "cmd_Print"));
    QCOMPARE(printed, QStringList{"MEDICINE ORDER INVOICE\n" + rows});
    QCOMPARE(viewers().size(), 2);

    // An order without lines has no slip.
    click(button(w, "cmd_Next"));
    click(button(w, "cmd_Print"));
    QCOMPARE(messages(), QStringList{"No Data Found To Preview Report...."});
    QCOMPARE(ui::MessageBox::last().title, QStringLiteral("Preview Report"));
    QCOMPARE(printed.size(), 1);
}

void tst_CounterOrder::slipPrintedToPdf()
{
    storeOrder(db(), "LT-1", 0, 1, {}, {"1:1500:CBC", "5:1750.5:HBA1C"});
    CounterOrderForm* w = open(QStringLiteral("frm_LabOrder"));
    QVERIFY(w);
    const QList<QStringList> pages = printedSlip(w);
    QCOMPARE(pages.size(), 1);
    const QString text = pages.first().join('\n');
    for (const char* expected :
         {"Tarvel General Hospital", "MEDICINE ORDER INVOICE", "102 - nadia pembrook", "Dr. Selma Hadley", "Room 102",
          "Meridian Health", "LT001 CBC 1500", "LT005 HBA1C 1750.5", "Total 3250.5"})
        QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(QLatin1String(expected) + "\n" + text));
    QVERIFY2(!text.contains(QLatin1String("MD001")), qPrintable(text));
}

// ---------------------------------------------------------------- two stations

void tst_CounterOrder::twoStationsNeverUndoEachOther()
{
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC"});
    storeOrder(db(), "LT-2", 0, 0, {}, {"2:2200:LFT"});
    storeOrder(db(), "LT-3", 0, 0, {}, {"5:1750.5:HBA1C"});
    // Two counters on one database, each with its own connection, on the same order.
    CounterOrderForm* a = open(QStringLiteral("frm_LabOrder"));
    QVERIFY(a);
    std::unique_ptr<CounterOrderForm> b(
        new CounterOrderForm(*counter::counterOrderInstance(QStringLiteral("frm_LabOrder")), env_->open()));
    b->show();
    QVERIFY(QTest::qWaitFor([&] { return b->IsLoaded(); }, 5000));
    QCOMPARE(box(b.get(), "txt_OrderNo")->text(), QStringLiteral("1"));

    // A completes LT-1; B, still showing it, sends it to the laboratory: refused.
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(a, "Cmd_CompleteHSP"));
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(b.get(), "Cmd_Complete"));
    QCOMPARE(messages().last(), orders::kOrderNotCompletedMessage);
    QCOMPARE(statuses(db()), QStringLiteral("LT-1|3\nLT-2|0\nLT-3|0"));
    QCOMPARE(box(b.get(), "txt_OrderNo")->text(), QStringLiteral("2"));
    QCOMPARE(b->FormMode(), orders::OrderFormBase::FormModes::Browse);

    // B corrects LT-2's rate while A sends it on: nothing is written.
    click(button(b.get(), "cmd_New"));
    clickCell(b.get(), 1, 3);
    typeKeys(editor(b.get()), QStringLiteral("99"));
    QTest::keyClick(editor(b.get()), Qt::Key_Return);
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(a, "Cmd_Complete"));
    QCOMPARE(box(a, "txt_OrderNo")->text(), QStringLiteral("3"));
    click(button(b.get(), "cmd_New"));
    QCOMPARE(messages().last(), counter::kRatesNotUpdatedMessage);
    QCOMPARE(statuses(db()), QStringLiteral("LT-1|3\nLT-2|1\nLT-3|0"));
    QCOMPARE(rates(db()), QStringLiteral("1|1|1500\n2|2|2200\n3|3|1750.5"));
    QCOMPARE(b->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(box(b.get(), "txt_OrderNo")->text(), QStringLiteral("3"));

    // LT-3 is deleted elsewhere while both show it: neither rates nor status are written.
    execSqlite(db(),
               QStringLiteral("DELETE FROM OrdersDetail WHERE OrderID = 3; DELETE FROM Orders WHERE OrderID = 3"));
    click(button(b.get(), "cmd_New"));
    click(button(b.get(), "cmd_New"));
    QCOMPARE(messages().last(), orders::kOrderDeletedMessage);
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(a, "Cmd_CompleteHSP"));
    QCOMPARE(messages().last(), orders::kOrderDeletedMessage);
    QCOMPARE(statuses(db()), QStringLiteral("LT-1|3\nLT-2|1"));
    QCOMPARE(rates(db()), QStringLiteral("1|1|1500\n2|2|2200"));
    QCOMPARE(recordText(a), QStringLiteral("Record:0/0"));
    QCOMPARE(recordText(b.get()), QStringLiteral("Record:0/0"));
}

void tst_CounterOrder::ratesWrittenOnlyWhereStillAsLoaded_data()
{
    QTest::addColumn<int>("otherLine"); // the line the other counter corrects; 0: the deletion window rewrites
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("ratesAfter");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("another line corrected") << 2 << QString() << "1|1|1600\n2|1|2300"
                                            << "1|1|CBC|1600\n2|2|LFT|2300";
    QTest::newRow("the same line corrected")
        << 1 << counter::kLinesChangedRatesNotUpdatedMessage << "1|1|1550\n2|1|2200"
        << "1|1|CBC|1550\n2|2|LFT|2200";
    QTest::newRow("lines rewritten") << 0 << counter::kLinesChangedRatesNotUpdatedMessage << "3|1|1500\n4|1|2200"
                                     << "3|1|CBC|1500\n4|2|LFT|2200";
}

void tst_CounterOrder::ratesWrittenOnlyWhereStillAsLoaded()
{
    QFETCH(int, otherLine);
    QFETCH(QString, message);
    QFETCH(QString, ratesAfter);
    QFETCH(QString, shownAfter);
    storeOrder(db(), "LT-1", 0, 0, {}, {"1:1500:CBC", "2:2200:LFT"});
    // This counter corrects the first line's rate ...
    CounterOrderForm* a = open(QStringLiteral("frm_LabOrder"));
    QVERIFY(a);
    click(button(a, "cmd_New"));
    typeRate(a, 1, QStringLiteral("1600"));

    // ... while another station, on its own connection, corrects a rate of the
    // same order or writes its lines back in the deletion window.
    std::unique_ptr<CounterOrderForm> b(
        otherLine ? new CounterOrderForm(*counter::counterOrderInstance(QStringLiteral("frm_LabOrder")), env_->open())
                  : new counter::DeleteOrderForm(env_->open()));
    b->show();
    QVERIFY(QTest::qWaitFor([&] { return b->IsLoaded(); }, 5000));
    QCOMPARE(box(b.get(), "txt_OrderNo")->text(), QStringLiteral("1"));
    click(button(b.get(), "cmd_New"));
    if (otherLine)
        typeRate(b.get(), otherLine, otherLine == 1 ? QStringLiteral("1550") : QStringLiteral("2300"));
    click(button(b.get(), "cmd_New"));
    ui::MessageBox::clearRecorded();

    // Only a rate this counter changed is written, and only where it is still
    // stored as this counter loaded it; otherwise nothing is written.
    click(button(a, "cmd_New"));
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(rates(db()), ratesAfter);
    QCOMPARE(statuses(db()), QStringLiteral("LT-1|0"));
    // The order shown afresh, in browse state.
    QCOMPARE(a->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(button(a, "cmd_New")->text(), QStringLiteral("&Edit Order"));
    QCOMPARE(box(a, "txt_OrderNo")->text(), QStringLiteral("1"));
    QCOMPARE(lines(a), shownAfter);
}

QTEST_MAIN(tst_CounterOrder)
#include "tst_counterorder.moc"
