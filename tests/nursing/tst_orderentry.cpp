// The nursing station's order entry windows (lab tests, X-rays, hospital
// services and their cancellations), driven by key presses and clicks on the
// fixture database: what the nurse sees and what the order tables hold.
#include "nursing/MedicineOrderForm.h"
#include "nursing/OrderEntryForm.h"
#include "nursing/RegisterWindows.h"
#include "orders/OrderRecords.h"
#include "platform/db/EmbeddedBackend.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SearchList.h"
#include "platform/ui/Units.h"
#include "shell/AppState.h"
#include "shell/ErrorGuard.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/SplashWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QMdiArea>

#include "shell/WindowRegistry.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <optional>

using namespace ward;
using namespace ward::test;
using nursing::OrderEntryForm;
using ui::Answer;
using ui::DataCombo;
using ui::FlexGrid;
using ui::Icon;

namespace {

// The server date and nurse login given to `beginWindowTest`. The date box, the stored OrderDate
// and `LoginID` 3 in `fullLabTestOrder` come from them.
const QDate kToday(2026, 3, 10);
constexpr int kNurse = 3;
// The title the tests expect on most information and error messages.
const QString kTitle = QStringLiteral("Wardora Nursing Station");

// The nursing program's window registry; `show`, `find`, `add` and `remove` below all go through
// it.
shell::WindowRegistry& registry() { return shell::WindowRegistry::of(shell::ProgramKind::Nursing); }

// The patient id typed, then Enter.
void enterPatient(QWidget* w, const QString& id)
{
    // `typeInto` goes through the box's input filter, so only digits stay (`fullLabTestOrder`
    // types "1 0x1" and gets "101"). Enter then fills the header from the admission.
    typeInto(box(w, "txt_PatientID"), id);
    QTest::keyClick(box(w, "txt_PatientID"), Qt::Key_Return);
}

// One line: the item typed in the item list, Enter, the note, Enter (Add).
void addLine(QWidget* w, const QString& item, const QString& note = {})
{
    // Typing picks the item by its leading text ("cb" gives CBC) together with its rate. Enter
    // moves to the note, and Enter in the note adds the line, so an empty note still adds one.
    typeInto(list(w, "dbc_Test"), item);
    QTest::keyClick(list(w, "dbc_Test"), Qt::Key_Return);
    typeKeys(box(w, "txt_Notes"), note);
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Return);
}

// Cancels the new order with the button: the window goes to browse state.
void toBrowse(QWidget* w)
{
    // The scripted Yes answers the cancellation question that `cmd_Close` asks (see
    // `escapeInItsThreeCases`); after it the window shows the pending set in browse state.
    box(w, "txt_Notes")->clear();
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(w, "cmd_Close"));
}

} // namespace

// Each test opens order-entry windows by name on a fresh fixture database, with today and the
// nurse fixed in `init`. It drives them with keys and clicks, then compares the messages, the
// widgets and the `Orders`/`OrdersDetail` rows.
class tst_OrderEntry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fullLabTestOrder();
    void patientRegisteredAfterOpening();
    void opensOnNewOrder_data();
    void opensOnNewOrder();
    void instanceLooks_data();
    void instanceLooks();
    void missingMasterDataClosesWindow_data();
    void missingMasterDataClosesWindow();
    void admissionFillsHeader_data();
    void admissionFillsHeader();
    void patientSearchByEnterOrF1();
    void itemChosenInSearchList_data();
    void itemChosenInSearchList();
    void cancellationWritesNegativeAmounts();
    void validationMessages_data();
    void validationMessages();
    void entryMessages_data();
    void entryMessages();
    void takeBackByDoubleClick();
    void takeBackKeepsNoteAfterPaddedTitle();
    void escapeInItsThreeCases();
    void deleteOrder_data();
    void deleteOrder();
    void deleteRefusedWhenOrderMovedOn();
    void deleteAfterAnotherStationDeleted_data();
    void deleteAfterAnotherStationDeleted();
    void secondShowWhileBuildingOpensNothing();
    void browsing_data();
    void browsing();
    void goToNumber_data();
    void goToNumber();
    void numberSelectedAfterNotFound();
    void closingRefusedWhileEntryUnderWay();
    void twoStationsNeverWriteOneNumberTwice();
    void busyDatabaseKeepsTheTypedOrder();
    void lockWaitIsShortAndKeepsPainting();
    void typedTextStoredExactly_data();
    void typedTextStoredExactly();

    // Mends of the order-form base.
    void rateFromPriceListKeptWhole();
    void largeSalePriceKeptWhole();
    void totalShowsEveryDigit_data();
    void totalShowsEveryDigit();
    void pastedLineBreaksStoredAsBlanks();
    void orderTypeListTakesInputColour();
    void longRemarkShowsItsStart();

private:
    OrderEntryForm* open(const QString& name);
    std::unique_ptr<test::TestEnv> env_;
    QString db() const { return env_->dbPath(); }
};

void tst_OrderEntry::initTestCase() { nursing::registerWindows(); }

void tst_OrderEntry::init() { env_ = beginWindowTest(shell::ProgramKind::Nursing, kToday, kNurse); }

void tst_OrderEntry::cleanup() { endWindowTest(shell::ProgramKind::Nursing, env_); }

OrderEntryForm* tst_OrderEntry::open(const QString& name)
{
    // Returns the window once it has loaded, or null; callers `QVERIFY` it.
    return openLoaded<OrderEntryForm>(shell::ProgramKind::Nursing, name);
}

// ---------------------------------------------------------------- the road of one order

void tst_OrderEntry::fullLabTestOrder()
{
    OrderEntryForm* w = open(QStringLiteral("frm_LabTests"));
    QVERIFY(w);
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::New);
    QCOMPARE(focusName(w), QStringLiteral("txt_PatientID"));
    // On an empty `Orders` table the first proposed number is 1.
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("1"));
    QCOMPARE(ctl<QDateEdit>(w, "dtp_Date")->text(), QStringLiteral("10-Mar-2026"));

    // The patient id box takes digits only; Enter goes to the item list.
    enterPatient(w, QStringLiteral("1 0x1"));
    // The space and the letter are refused by the box, so "1 0x1" becomes "101".
    QCOMPARE(box(w, "txt_PatientID")->text(), QStringLiteral("101"));
    QCOMPARE(list(w, "dbc_Patient")->text(), QStringLiteral("Omar Castellan"));
    QCOMPARE(list(w, "dbc_Doctor")->text(), QStringLiteral("Dr. Bilal Rahmani"));
    QCOMPARE(list(w, "dbc_Room")->text(), QStringLiteral("ICU-1"));
    QCOMPARE(list(w, "dbc_PanelCompany")->text(), QStringLiteral("Harbor Life"));
    QCOMPARE(focusName(w), QStringLiteral("dbc_Test"));

    // An item typed in the list brings its sale price; Enter goes to the note.
    typeInto(list(w, "dbc_Test"), QStringLiteral("cb"));
    QVERIFY(list(w, "dbc_Test")->hasSelectedItem());
    QCOMPARE(box(w, "txt_Qty")->text(), QStringLiteral("1500"));
    QTest::keyClick(list(w, "dbc_Test"), Qt::Key_Return);
    QCOMPARE(focusName(w), QStringLiteral("txt_Notes"));
    QTest::keyClicks(box(w, "txt_Notes"), QStringLiteral("  fasting sample "));
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Return);
    QCOMPARE(focusName(w), QStringLiteral("dbc_Test"));
    // After a line is added the entry row resets: the item list and note are emptied, and the rate
    // box goes back to "1".
    QCOMPARE(list(w, "dbc_Test")->text(), QString());
    QCOMPARE(box(w, "txt_Notes")->text(), QString());
    QCOMPARE(box(w, "txt_Qty")->text(), QStringLiteral("1"));

    // A second line from the search list (F1), without a note; a price with decimals.
    onNextList([](ui::SearchList& s) { QVERIFY(s.chooseValue(QStringLiteral("5"))); });
    QTest::keyClick(list(w, "dbc_Test"), Qt::Key_F1);
    QCOMPARE(list(w, "dbc_Test")->text(), QStringLiteral("HbA1c"));
    QCOMPARE(box(w, "txt_Qty")->text(), QStringLiteral("1750.5"));
    click(button(w, "cmd_AddEntry"));
    // Line format: item key|serial|title and note in capitals joined by one blank|rate. The note "
    // fasting sample " is trimmed first; with no note the title keeps a trailing blank ("HBA1C ").
    QCOMPARE(lines(w), QStringLiteral("1|1|CBC FASTING SAMPLE|1500\n5|2|HBA1C |1750.5"));
    // 1500 + 1750.5 = 3250.5, shown with its decimal.
    QCOMPARE(box(w, "txt_NetQty")->text(), QStringLiteral("3250.5"));

    typeInto(box(w, "txt_Remarks"), QStringLiteral("before breakfast"));
    // One Down in the order-type list changes the type. The row stores OrderType 1, and the next
    // new order shows "Emergency".
    QTest::keyClick(ctl<QComboBox>(w, "Cbo_OrderType"), Qt::Key_Down);
    click(button(w, "cmd_New"));

    QCOMPARE(messages(), QStringList());
    // The number is stored with the kind's prefix (LT-1), the lab-test order gets `Status` 1, and
    // `LoginID` is `kNurse`. The doctor, room and panel ids come from the admission.
    QCOMPARE(test::queryRows(
                 db(), "SELECT OrderID, OrderNo, OrderDate, PatientID, DoctorID, RoomID, PanelCompanyID, Remarks, "
                       "OrderType, Status, LoginID FROM Orders"),
             QStringLiteral("1|LT-1|2026-03-10 00:00:00.000|101|2|3|2|before breakfast|1|1|3"));
    // Lines are stored in entry order with `OrderStatus` 0, and the rate goes into `Qty`.
    QCOMPARE(test::queryRows(
                 db(), "SELECT OrderID, ItemID, Qty, Notes, OrderStatus FROM OrdersDetail ORDER BY OrderDetailID"),
             QStringLiteral("1|1|1500|CBC FASTING SAMPLE|0\n1|5|1750.5|HBA1C |0"));

    // The window goes on to the next new order at once. Lab-test orders go
    // straight to the laboratory, so the window's pending set stays empty.
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::New);
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("2"));
    // The saved order is not pending, so the record counter counts only the new one: 1/1.
    QCOMPARE(recordText(w), QStringLiteral("Record:1/1"));
    QCOMPARE(lines(w), QString());
    QCOMPARE(box(w, "txt_PatientID")->text(), QString());
    QCOMPARE(list(w, "dbc_Patient")->text(), QString());
    QCOMPARE(button(w, "cmd_New")->text(), QStringLiteral("&Save"));
    QCOMPARE(button(w, "cmd_Close")->text(), QStringLiteral("&Cancel"));
    // The order type chosen for the saved order stays for the next new one.
    QCOMPARE(ctl<QComboBox>(w, "Cbo_OrderType")->currentText(), QStringLiteral("Emergency"));
    QCOMPARE(focusName(w), QStringLiteral("txt_PatientID"));
}

// The patient list shows the name of the patient the window sets, read when
// it is set: a patient registered and admitted by another station after the
// window opened shows by name, and the order is saved for them.
void tst_OrderEntry::patientRegisteredAfterOpening()
{
    OrderEntryForm* w = open(QStringLiteral("frm_LabTests"));
    QVERIFY(w);
    test::execSqlite(db(), "INSERT INTO gen_PatientsInfo (PatientID, PatientName) VALUES (107, 'Lena Farrow'); "
                           "INSERT INTO data_PatientAdmitInfo (AdmitID, AdmitVNo, AdmitDate, PatientID, PartyID, "
                           "RoomID, PanelCompanyID) VALUES (40, 'AD-40', '2026-03-10 08:00:00.000', 107, 2, 3, 1)");
    enterPatient(w, QStringLiteral("107"));
    // The name is read from the database when the id is entered, so rows added after the window
    // opened are found.
    QCOMPARE(list(w, "dbc_Patient")->text(), QStringLiteral("Lena Farrow"));
    typeInto(list(w, "dbc_Test"), QStringLiteral("cb"));
    QTest::keyClick(list(w, "dbc_Test"), Qt::Key_Return);
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Return);
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(test::queryRows(db(), "SELECT OrderNo, PatientID, DoctorID, RoomID, PanelCompanyID FROM Orders"),
             QStringLiteral("LT-1|107|2|3|1"));
}

void tst_OrderEntry::opensOnNewOrder_data()
{
    QTest::addColumn<QString>("window");
    // Each entry is "number:status", stored before the window opens.
    QTest::addColumn<QStringList>("stored"); // "number:status"
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("serial");
    // Record is the pending count plus the new order. The serial is the highest number of the
    // window's prefix, whatever its status, plus 1. Here: LT-5 and LT-9 are not pending, so 1/1
    // with serial 10; XR-20 has another prefix and does not count.
    QTest::newRow("lab tests at the laboratory are not pending")
        << "frm_LabTests" << QStringList{"LT-5:1", "LT-9:2", "XR-20:0"} << "Record:1/1"
        << "10";
    QTest::newRow("pending lab tests (written by the counter)")
        << "frm_LabTests2" << QStringList{"LT-3:0"} << "Record:2/2"
        << "4";
    // XR-7 and XR-8 are pending and XR-41 is completed: record 3/3 (two pending plus the new one),
    // serial 42 from XR-41.
    QTest::newRow("x-rays: pending count and serial over every status")
        << "frm_XRay" << QStringList{"XR-41:3", "XR-7:0", "XR-8:0"} << "Record:3/3"
        << "42";
    // The only stored order has another prefix, so the service-cancellation window starts at 1.
    QTest::newRow("first order of a prefix") << "frm_HSPSrvs2" << QStringList{"LT-4:0"} << "Record:1/1"
                                             << "1";
}

void tst_OrderEntry::opensOnNewOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, stored);
    QFETCH(QString, record);
    QFETCH(QString, serial);
    for (const QString& s : stored)
        storeOrder(db(), s.section(':', 0, 0), s.section(':', 1).toInt());
    OrderEntryForm* w = open(window);
    QVERIFY(w);
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::New);
    QCOMPARE(recordText(w), record);
    QCOMPARE(box(w, "txt_OrderNo")->text(), serial);
    // While a new order is entered, the number box, Go, the moves and Delete are all disabled.
    QVERIFY(!box(w, "txt_OrderNo")->isEnabled());
    QVERIFY(!button(w, "cmd_GO")->isEnabled());
    for (const char* b : {"cmd_First", "cmd_Previous", "cmd_Next", "cmd_Last", "Cmd_Delete"})
        QVERIFY2(!button(w, b)->isEnabled(), b);
    // The header lists and the date cannot be edited; they are filled from the patient's
    // admission.
    for (const char* c : {"dbc_Patient", "dbc_Doctor", "dbc_Room", "dbc_PanelCompany", "dtp_Date"})
        QVERIFY2(!ctl<QWidget>(w, c)->isEnabled(), c);
    QVERIFY(box(w, "txt_PatientID")->isEnabled());
    QVERIFY(list(w, "dbc_Test")->isEnabled());
    // The grid sits below the entry row while an order is entered.
    QCOMPARE(grid(w)->geometry().top(), ui::twipsToPx(720));
    QCOMPARE(grid(w)->height(), ui::twipsToPx(6150));
    QCOMPARE(messages(), QStringList());
}

void tst_OrderEntry::instanceLooks_data()
{
    QTest::addColumn<QString>("window");
    // Texts are the window title, heading, detail label, grid headers of columns 2 and 3, and the
    // New button's browse caption.
    QTest::addColumn<QStringList>("texts");      // caption, heading, label, column 2, column 3, browse New caption
    // Raw colour values, each compared after `ui::vbColor`. The cancellation rows differ from
    // their order rows in heading and total colours, and share the input colour of their kind.
    QTest::addColumn<QList<quint32>>("colours"); // heading, input background, total digits
    QTest::addColumn<QString>("items");          // the item list's rows
    QTest::newRow("lab tests") << "frm_LabTests"
                               << QStringList{" Lab Tests Entry", "Lab Tests Entry", "Test Names / Detail Remarks",
                                              "Test Detail",      "@Rate",           "Enter &New Test Order"}
                               << QList<quint32>{0x00421D0D, 0x00C0FFFF, 0x00FFFFFF} << "CBC|LFT|Urine RE|HbA1c";
    QTest::newRow("x-rays") << "frm_XRay"
                            << QStringList{" X-Rays Entry", "X-Rays Entry", "X-Rays Names / Detail Remarks",
                                           "X-Rays Detail", "@Rate",        "Enter &New X-Ray Order"}
                            << QList<quint32>{0x00421D0D, 0x00C0FFC0, 0x00FFFFFF} << "Chest X-Ray PA|Knee Joint AP/Lat";
    QTest::newRow("services") << "frm_HSPSrvs"
                              << QStringList{" Hospital Services Entry",
                                             "Hospital Services Entry",
                                             "Hospital Services Detail Remarks",
                                             "Hospital Services Detail",
                                             "Rate",
                                             "Enter &New Service Order"}
                              << QList<quint32>{0x00421D0D, 0x00FFC0FF, 0x00FFFFFF}
                              << "Nebulization|Injection Fee|Oxygen per Hour";
    QTest::newRow("lab tests cancellation")
        << "frm_LabTests2"
        << QStringList{" Cancel Lab Tests Entry",
                       "Cancel * Lab Tests Entry",
                       "Cancel Test Names / Detail Remarks",
                       "Cancel Test Detail",
                       "@Rate",
                       "Enter &New Test Order"}
        << QList<quint32>{0x00FF0000, 0x00C0FFFF, 0x000000FF} << "CBC|LFT|Urine RE|HbA1c";
    QTest::newRow("x-rays cancellation") << "frm_XRay2"
                                         << QStringList{" Cancel * X-Rays Entry",
                                                        "Cancel * X-Rays Entry",
                                                        "Cancel * X-Rays Names / Detail Remarks",
                                                        "Cancel * X-Rays Detail",
                                                        "@Rate",
                                                        "Enter &New X-Ray Order"}
                                         << QList<quint32>{0x00FF0000, 0x00C0FFC0, 0x000000FF}
                                         << "Chest X-Ray PA|Knee Joint AP/Lat";
    QTest::newRow("services cancellation")
        << "frm_HSPSrvs2"
        << QStringList{" Cancel * Hospital Services Entry",
                       "Cancel * Hospital Services Entry",
                       "Cancel * Hospital Services Detail Remarks",
                       "Cancel * Hospital Services Detail",
                       "Rate",
                       "Enter &New Service Order"}
        << QList<quint32>{0x00FF0000, 0x00FFC0FF, 0x000000FF} << "Nebulization|Injection Fee|Oxygen per Hour";
}

void tst_OrderEntry::instanceLooks()
{
    QFETCH(QString, window);
    QFETCH(QStringList, texts);
    QFETCH(QList<quint32>, colours);
    QFETCH(QString, items);
    OrderEntryForm* w = open(window);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), texts[0]);
    QLabel* heading = ctl<QLabel>(w, "lbl_Caption");
    QCOMPARE(heading->text(), texts[1]);
    QCOMPARE(heading->palette().color(QPalette::WindowText), ui::vbColor(colours[0]));
    QCOMPARE(ctl<QLabel>(w, "Label6")->text(), texts[2]);
    // Grid columns 2 and 3 take their headers from the window kind, while column 1 is always
    // "Sr.#".
    QCOMPARE(grid(w)->textMatrix(0, 1), QStringLiteral("Sr.#"));
    QCOMPARE(grid(w)->textMatrix(0, 2), texts[3]);
    QCOMPARE(grid(w)->textMatrix(0, 3), texts[4]);
    // Column 0 has width 0, so it is hidden.
    QCOMPARE((QList<int>{grid(w)->colWidth(0), grid(w)->colWidth(1), grid(w)->colWidth(2), grid(w)->colWidth(3)}),
             (QList<int>{0, 900, 8100, 1395})); // 1400 twips is 93 whole pixels
    // Every input box and the order-type list share the kind's input background.
    for (const char* name : {"txt_PatientID", "txt_OrderNo", "txt_Remarks", "txt_Notes", "txt_Qty", "Cbo_OrderType"})
        QCOMPARE(ctl<QWidget>(w, name)->palette().color(QPalette::Base), ui::vbColor(colours[1]));
    QCOMPARE(box(w, "txt_NetQty")->palette().color(QPalette::Text), ui::vbColor(colours[2]));
    // The total box always has a black background; only its digits change colour by kind.
    QCOMPARE(box(w, "txt_NetQty")->palette().color(QPalette::Base), QColor(Qt::black));
    QStringList rows;
    for (int i = 0; i < list(w, "dbc_Test")->count(); ++i)
        rows << list(w, "dbc_Test")->itemText(i);
    QCOMPARE(rows.join('|'), items);
    // The window size is given in twips and converted by `ui::twipsSize`.
    QCOMPARE(w->size(), ui::twipsSize(12180, 8835));

    // The browse state shows the window's own New caption.
    toBrowse(w);
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(button(w, "cmd_New")->text(), texts[5]);
    QCOMPARE(button(w, "cmd_Close")->text(), QStringLiteral("&Close"));
    // In browse state the grid moves up to 150 twips and grows to 6700, against 720 and 6150 while
    // an order is entered.
    QCOMPARE(grid(w)->geometry().top(), ui::twipsToPx(150));
    QCOMPARE(grid(w)->height(), ui::twipsToPx(6700));
}

// Emptying one master table makes the window report it and close itself. The patients table is
// checked first in the lab-test window; the products table is checked in the X-ray and service
// windows.
void tst_OrderEntry::missingMasterDataClosesWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QString>("message");
    const QString noPatient =
        QStringLiteral("No Patient Name is Defined. Please First Make At least one Patient Name...");
    const QString noTest = QStringLiteral("No Test is Defined. Please First Make At least One Test...");
    QTest::newRow("no patient") << "frm_LabTests"
                                << "gen_PatientsInfo" << noPatient;
    QTest::newRow("no product") << "frm_XRay2"
                                << "gen_ProductsInfo" << noTest;
    QTest::newRow("no product in a service window") << "frm_HSPSrvs"
                                                    << "gen_ProductsInfo" << noTest;
}

void tst_OrderEntry::missingMasterDataClosesWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, emptied);
    QFETCH(QString, message);
    test::execSqlite(db(), QStringLiteral("DELETE FROM ") + emptied);
    // `show` returns the window before it closes. The `QPointer` turns null when the window is
    // deleted, and `QTRY` waits for that.
    QPointer<QWidget> w = registry().show(window);
    QVERIFY(w);
    QTRY_VERIFY(w.isNull());
    QCOMPARE(messages(), QStringList{message});
    QCOMPARE(ui::MessageBox::last().icon, Icon::Information);
    QCOMPARE(ui::MessageBox::last().title, kTitle);
    // Once closed, the window is no longer in the registry.
    QVERIFY(!registry().find(window));
}

void tst_OrderEntry::admissionFillsHeader_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("idBox");
    // Patient, doctor, room and panel company; an empty string means the list shows nothing and
    // has nothing selected.
    QTest::addColumn<QStringList>("header"); // patient, doctor, room, panel company
    QTest::newRow("newest current admission counts")
        << "101"
        << "101" << QStringList{"Omar Castellan", "Dr. Bilal Rahmani", "ICU-1", "Harbor Life"};
    // The box ends with "102": the id read back from the admission replaces the typed "0102".
    QTest::newRow("leading zero: the admission's id comes back")
        << "0102"
        << "102" << QStringList{"nadia pembrook", "Dr. Bilal Rahmani", "Room 102", ""};
    // A doctor who has left leaves the doctor list empty, while the other fields still fill.
    QTest::newRow("doctor who has left") << "105"
                                         << "105" << QStringList{"Hana Kestrel", "", "Room 102", "Harbor Life"};
    QTest::newRow("admitted without a room")
        << "103"
        << "103" << QStringList{"Zainab Okonjo", "dr. aaron lockridge", "", "Harbor Life"};
    // Only a current admission fills the header. A discharged patient, one never admitted and an
    // unknown id all leave every field empty.
    QTest::newRow("discharged only") << "104"
                                     << "104" << QStringList{"", "", "", ""};
    QTest::newRow("never admitted") << "106"
                                    << "106" << QStringList{"", "", "", ""};
    QTest::newRow("no such patient") << "999"
                                     << "999" << QStringList{"", "", "", ""};
}

void tst_OrderEntry::admissionFillsHeader()
{
    QFETCH(QString, typed);
    QFETCH(QString, idBox);
    QFETCH(QStringList, header);
    OrderEntryForm* w = open(QStringLiteral("frm_XRay"));
    QVERIFY(w);
    // A patient shown before is replaced by what the new id gives.
    enterPatient(w, QStringLiteral("101"));
    box(w, "txt_PatientID")->clear();
    // No Enter here: the header follows the id as it is typed.
    typeInto(box(w, "txt_PatientID"), typed);
    QCOMPARE(box(w, "txt_PatientID")->text(), idBox);
    const QStringList shown{list(w, "dbc_Patient")->text(), list(w, "dbc_Doctor")->text(), list(w, "dbc_Room")->text(),
                            list(w, "dbc_PanelCompany")->text()};
    QCOMPARE(shown, header);
    // An empty text must also mean nothing is selected, not a stale choice kept from patient 101.
    QCOMPARE(list(w, "dbc_Doctor")->hasSelectedItem(), !header[1].isEmpty());
    QCOMPARE(list(w, "dbc_Room")->hasSelectedItem(), !header[2].isEmpty());
    QCOMPARE(list(w, "dbc_PanelCompany")->hasSelectedItem(), !header[3].isEmpty());
    QCOMPARE(messages(), QStringList());
}

void tst_OrderEntry::patientSearchByEnterOrF1()
{
    OrderEntryForm* w = open(QStringLiteral("frm_LabTests"));
    QVERIFY(w);
    // Enter in the empty box opens the admitted patients, then the entry starts.
    QString title;
    onNextList([&](ui::SearchList& s) {
        // The title is captured to show that it is the admitted-patients list that opens.
        title = s.title();
        QVERIFY(s.chooseValue(QStringLiteral("102")));
    });
    box(w, "txt_PatientID")->setFocus();
    QTest::keyClick(box(w, "txt_PatientID"), Qt::Key_Return);
    QCOMPARE(title, QStringLiteral("Admitted Patients Search List ..."));
    QCOMPARE(box(w, "txt_PatientID")->text(), QStringLiteral("102"));
    QCOMPARE(list(w, "dbc_Patient")->text(), QStringLiteral("nadia pembrook"));
    QCOMPARE(list(w, "dbc_Doctor")->text(), QStringLiteral("Dr. Bilal Rahmani"));
    QCOMPARE(focusName(w), QStringLiteral("dbc_Test"));

    // F1 opens it whatever the box holds; the choice replaces the patient.
    onNextList([](ui::SearchList& s) { QVERIFY(s.chooseValue(QStringLiteral("101"))); });
    box(w, "txt_PatientID")->setFocus();
    QTest::keyClick(box(w, "txt_PatientID"), Qt::Key_F1);
    QCOMPARE(box(w, "txt_PatientID")->text(), QStringLiteral("101"));
    QCOMPARE(list(w, "dbc_Room")->text(), QStringLiteral("ICU-1"));
    // A choice made through F1 leaves the focus in the id box; the Enter path above moves it on to
    // the item list.
    QCOMPARE(focusName(w), QStringLiteral("txt_PatientID"));

    // Closing the list without a choice empties the box and the header.
    onNextList([](ui::SearchList&) {});
    QTest::keyClick(box(w, "txt_PatientID"), Qt::Key_F1);
    QCOMPARE(box(w, "txt_PatientID")->text(), QString());
    QCOMPARE(list(w, "dbc_Patient")->text(), QString());
}

void tst_OrderEntry::itemChosenInSearchList_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("listTitle");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("rate");
    // The X-ray window opens a list titled like the lab-test one; that title is expected as it
    // stands.
    QTest::newRow("x-ray by sale price") << "frm_XRay"
                                         << "Lab Tests Search List ..."
                                         << "11"
                                         << "Knee Joint AP/Lat"
                                         << "1000";
    // An item without a price leaves the rate box empty, and its line shows 0 (see the expected
    // line below).
    QTest::newRow("lab test without a price") << "frm_LabTests"
                                              << "Lab Tests Search List ..."
                                              << "3"
                                              << "Urine RE"
                                              << "";
    QTest::newRow("service by default rate") << "frm_HSPSrvs"
                                             << "Hospital Services Search List ..."
                                             << "31"
                                             << "Nebulization"
                                             << "250";
    QTest::newRow("service without a rate") << "frm_HSPSrvs2"
                                            << "Hospital Services Search List ..."
                                            << "34"
                                            << "Oxygen per Hour"
                                            << "";
}

void tst_OrderEntry::itemChosenInSearchList()
{
    QFETCH(QString, window);
    QFETCH(QString, listTitle);
    QFETCH(QString, chosen);
    QFETCH(QString, title);
    QFETCH(QString, rate);
    OrderEntryForm* w = open(window);
    QVERIFY(w);
    enterPatient(w, QStringLiteral("101"));
    // Enter in the list with no item chosen opens the window's search list.
    QString shownTitle;
    QStringList shownKeys;
    onNextList([&](ui::SearchList& s) {
        shownTitle = s.title();
        // Column 1 of each visible row holds the item key, so withdrawn items can be checked as
        // absent.
        for (int r = 0; r < s.visibleRowCount(); ++r)
            shownKeys << s.cellText(r, 1);
        QVERIFY(s.chooseValue(chosen));
    });
    QTest::keyClick(list(w, "dbc_Test"), Qt::Key_Return);
    QCOMPARE(shownTitle, listTitle);
    QVERIFY(shownKeys.contains(chosen));
    QVERIFY(!shownKeys.contains(QStringLiteral("4")));  // withdrawn test
    QVERIFY(!shownKeys.contains(QStringLiteral("33"))); // withdrawn service
    QCOMPARE(list(w, "dbc_Test")->text(), title);
    QCOMPARE(box(w, "txt_Qty")->text(), rate);
    QCOMPARE(focusName(w), QStringLiteral("txt_Notes"));
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Return);
    // Expected line: key|1|title in capitals with one trailing blank (no note)|rate, or 0 when the
    // rate box was empty.
    QCOMPARE(lines(w), QStringList({chosen, "1", title.toUpper() + " ", rate.isEmpty() ? "0" : rate}).join('|'));

    // A typed text that names no item is dropped when the list is left.
    typeInto(list(w, "dbc_Test"), QStringLiteral("zz"));
    QVERIFY(!list(w, "dbc_Test")->hasSelectedItem());
    QCOMPARE(box(w, "txt_Qty")->text(), QStringLiteral("1"));
    // Leaving the list with a Tab-reason focus change drops the text that matched no item.
    box(w, "txt_Notes")->setFocus(Qt::TabFocusReason);
    QCOMPARE(list(w, "dbc_Test")->text(), QString());
}

void tst_OrderEntry::cancellationWritesNegativeAmounts()
{
    storeOrder(db(), QStringLiteral("XR-41"), 3);
    OrderEntryForm* w = open(QStringLiteral("frm_XRay2"));
    QVERIFY(w);
    // The completed XR-41 still sets the serial, so the cancellation window proposes 42.
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("42"));
    enterPatient(w, QStringLiteral("101"));
    addLine(w, QStringLiteral("chest"), QStringLiteral("repeat"));
    addLine(w, QStringLiteral("knee"));
    // Entered amounts show positive, in red.
    QCOMPARE(lines(w), QStringLiteral("10|1|CHEST X-RAY PA REPEAT|1200\n11|2|KNEE JOINT AP/LAT |1000"));
    QCOMPARE(grid(w)->cellForeColor(1, 3), QColor(Qt::red));
    QCOMPARE(grid(w)->cellForeColor(2, 3), QColor(Qt::red));
    QCOMPARE(box(w, "txt_NetQty")->text(), QStringLiteral("2200"));
    QCOMPARE(box(w, "txt_NetQty")->palette().color(QPalette::Text), QColor(Qt::red));
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(test::queryRows(db(), "SELECT OrderNo, Status, PatientID FROM Orders WHERE OrderNo <> 'XR-41'"),
             QStringLiteral("XR-42|0|101"));
    // Stored with a minus sign, -1200 and -1000, while the order itself is an ordinary pending row
    // (`Status` 0).
    QCOMPARE(test::queryRows(db(), "SELECT ItemID, Qty, Notes FROM OrdersDetail ORDER BY OrderDetailID"),
             QStringLiteral("10|-1200|CHEST X-RAY PA REPEAT\n11|-1000|KNEE JOINT AP/LAT "));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("43"));
    // XR-42 is now pending, so with the new order the counter reads 2/2 and the next serial is 43.
    QCOMPARE(recordText(w), QStringLiteral("Record:2/2"));

    // Browsed, the stored amounts and the total show negative.
    toBrowse(w);
    QCOMPARE(recordText(w), QStringLiteral("Record:1/1"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("42"));
    // Browsed, the amounts read back from the table show negative, and the total becomes 1200 +
    // 1000 taken together as -2200.
    QCOMPARE(lines(w), QStringLiteral("10|1|CHEST X-RAY PA REPEAT|-1200\n11|2|KNEE JOINT AP/LAT |-1000"));
    QCOMPARE(box(w, "txt_NetQty")->text(), QStringLiteral("-2200"));

    // The order window of the kind shares the number series and the browse set.
    OrderEntryForm* x = open(QStringLiteral("frm_XRay"));
    QVERIFY(x);
    // The X-ray order window proposes 43 after the cancellation's XR-42: both windows draw on one
    // XR- series.
    QCOMPARE(box(x, "txt_OrderNo")->text(), QStringLiteral("43"));
    enterPatient(x, QStringLiteral("101"));
    addLine(x, QStringLiteral("chest"));
    click(button(x, "cmd_New"));
    QCOMPARE(test::queryRows(db(), "SELECT o.OrderNo, d.Qty FROM Orders o JOIN OrdersDetail d ON d.OrderID = o.OrderID "
                                   "ORDER BY d.OrderDetailID"),
             QStringLiteral("XR-42|-1200\nXR-42|-1000\nXR-43|1200"));
    // Both XR-42 and XR-43 are pending, so with the new order the count is 3/3.
    QCOMPARE(recordText(x), QStringLiteral("Record:3/3"));
}

void tst_OrderEntry::validationMessages_data()
{
    QTest::addColumn<QString>("patient");
    QTest::addColumn<bool>("withLine");
    QTest::addColumn<bool>("emptyNumber");
    // Message, message title and the widget that must have the focus afterwards.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    const QString saving = QStringLiteral("Saving Validation");
    // The checks run in this order: each row fails the first check it reaches.
    QTest::newRow("1 order number") << "106" << true << true << "Invalid or Missing V.No." << saving << "dbc_Test";
    QTest::newRow("2 patient id") << "" << true << false << "Invalid or Missing Patient ID" << kTitle
                                  << "txt_PatientID";
    // Patient 106 has no current admission and 104 is discharged only; both fail on the missing
    // name.
    QTest::newRow("3 not admitted") << "106" << false << false << "Patient Name is missing..." << kTitle << "cmd_New";
    QTest::newRow("3 discharged") << "104" << true << false << "Patient Name is missing..." << kTitle << "cmd_New";
    QTest::newRow("4 doctor has left") << "105" << false << false << "Doctor Name is missing..." << kTitle << "cmd_New";
    QTest::newRow("5 no room") << "103" << false << false << "Room No is missing..." << kTitle << "cmd_New";
    QTest::newRow("6 no panel company") << "102" << false << false << "Panel Company is missing..." << kTitle
                                        << "cmd_New";
    // The first six checks pass for patient 101; with no line the save stops at the empty detail.
    QTest::newRow("7 no lines") << "101" << false << false << "Sorry, Empty Detail Of Orders Not Allowed...." << saving
                                << "dbc_Test";
}

void tst_OrderEntry::validationMessages()
{
    QFETCH(QString, patient);
    QFETCH(bool, withLine);
    QFETCH(bool, emptyNumber);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    OrderEntryForm* w = open(QStringLiteral("frm_LabTests"));
    QVERIFY(w);
    if (!patient.isEmpty())
        enterPatient(w, patient);
    if (withLine)
        addLine(w, QStringLiteral("lft"), QStringLiteral("stat"));
    if (emptyNumber)
        box(w, "txt_OrderNo")->clear(); // the window's own box, which the nurse cannot reach
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList{message});
    QCOMPARE(ui::MessageBox::last().title, title);
    QCOMPARE(ui::MessageBox::last().icon, Icon::Information);
    QCOMPARE(focusName(w), focus);
    // Nothing is written, and the order stays as typed.
    QCOMPARE(test::querySqlite(db(), "SELECT COUNT(*) FROM Orders"), QStringLiteral("0"));
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::New);
    QCOMPARE(box(w, "txt_PatientID")->text(), patient);
    // LFT is item key 2 with rate 2200; the note "stat" is in capitals.
    QCOMPARE(lines(w), withLine ? QStringLiteral("2|1|LFT STAT|2200") : QString());

    // Corrected, the same order is stored.
    ui::MessageBox::clearRecorded();
    box(w, "txt_PatientID")->clear();
    enterPatient(w, QStringLiteral("101"));
    if (!withLine)
        addLine(w, QStringLiteral("lft"), QStringLiteral("stat"));
    if (emptyNumber)
        box(w, "txt_OrderNo")->setText(QStringLiteral("1"));
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(
        test::queryRows(
            db(), "SELECT o.OrderNo, o.PatientID, d.Notes FROM Orders o JOIN OrdersDetail d ON d.OrderID = o.OrderID"),
        QStringLiteral("LT-1|101|LFT STAT"));
}

void tst_OrderEntry::entryMessages_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("item");
    // The leading blank in the missing-item text is part of the expected message.
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("duplicate");
    QTest::newRow("lab tests") << "frm_LabTests"
                               << "cbc"
                               << " Lab Tests / Details Notes is Missing..."
                               << "This Test Detail has Been Already Entered...";
    QTest::newRow("x-rays cancellation") << "frm_XRay2"
                                         << "chest"
                                         << " X-Rays Tests / Details Notes is Missing..."
                                         << "This X-Ray Detail has Been Already Entered...";
    QTest::newRow("services") << "frm_HSPSrvs"
                              << "inj"
                              << " Hospital Services Details Notes is Missing..."
                              << "This Hospital Services Detail has Been Already Entered...";
}

void tst_OrderEntry::entryMessages()
{
    QFETCH(QString, window);
    QFETCH(QString, item);
    QFETCH(QString, missing);
    QFETCH(QString, duplicate);
    OrderEntryForm* w = open(window);
    QVERIFY(w);
    enterPatient(w, QStringLiteral("101"));
    // Add without an item.
    box(w, "txt_Notes")->setFocus();
    QTest::keyClicks(box(w, "txt_Notes"), QStringLiteral("urgent"));
    click(button(w, "cmd_AddEntry"));
    QCOMPARE(messages(), QStringList{missing});
    QCOMPARE(ui::MessageBox::last().icon, Icon::Critical);
    QCOMPARE(ui::MessageBox::last().title, kTitle);
    QCOMPARE(focusName(w), QStringLiteral("dbc_Test"));
    QCOMPARE(lines(w), QString());
    // Empties the note, so the next `addLine` types into an empty box.
    box(w, "txt_Notes")->clear();

    // The same item twice.
    addLine(w, item, QStringLiteral("first"));
    const QString first = lines(w);
    // Exactly one line, so the line text holds no newline.
    QCOMPARE(first.count('\n'), 0);
    ui::MessageBox::clearRecorded();
    addLine(w, item, QStringLiteral("second"));
    // The second add of the same item is refused with an Information message, and the grid stays
    // as it was.
    QCOMPARE(messages(), QStringList{duplicate});
    QCOMPARE(ui::MessageBox::last().icon, Icon::Information);
    QCOMPARE(focusName(w), QStringLiteral("dbc_Test"));
    QCOMPARE(lines(w), first);
    QCOMPARE(box(w, "txt_Notes")->text(), QStringLiteral("second")); // the refused line stays in the entry row
}

void tst_OrderEntry::takeBackByDoubleClick()
{
    OrderEntryForm* w = open(QStringLiteral("frm_LabTests"));
    QVERIFY(w);
    enterPatient(w, QStringLiteral("101"));
    addLine(w, QStringLiteral("cbc"), QStringLiteral("fasting"));
    addLine(w, QStringLiteral("lft"));
    addLine(w, QStringLiteral("hba"), QStringLiteral("repeat"));
    // The price changes meanwhile: the line keeps the rate it was added with.
    test::execSqlite(db(), "UPDATE gen_ProductsInfo SET SalePrice = 9999 WHERE ProductID = 1");

    doubleClickLine(w, 1);
    QCOMPARE(list(w, "dbc_Test")->text(), QStringLiteral("CBC"));
    QCOMPARE(box(w, "txt_Notes")->text(), QStringLiteral("FASTING"));
    QCOMPARE(box(w, "txt_Qty")->text(), QStringLiteral("1500"));
    // The other lines keep their serials, 2 and 3, and are not renumbered.
    QCOMPARE(lines(w), QStringLiteral("2|2|LFT |2200\n5|3|HBA1C REPEAT|1750.5"));
    // 2200 + 1750.5 = 3950.5 once CBC's 1500 is taken out.
    QCOMPARE(box(w, "txt_NetQty")->text(), QStringLiteral("3950.5"));
    QCOMPARE(focusName(w), QStringLiteral("dbc_Test"));

    // While an item stands in the entry row, a line cannot be taken back.
    doubleClickLine(w, 1);
    QCOMPARE(messages(), QStringList{"First Clear the above entry...."});
    QCOMPARE(lines(w), QStringLiteral("2|2|LFT |2200\n5|3|HBA1C REPEAT|1750.5"));

    // Added again, the line gets the number of lines plus 1, which repeats a serial.
    click(button(w, "cmd_AddEntry"));
    // Two lines remain, so the re-added CBC gets 3, the same serial HBA1C already has. The total
    // is 2200 + 1750.5 + 1500 = 5450.5.
    QCOMPARE(lines(w), QStringLiteral("2|2|LFT |2200\n5|3|HBA1C REPEAT|1750.5\n1|3|CBC FASTING|1500"));
    QCOMPARE(box(w, "txt_NetQty")->text(), QStringLiteral("5450.5"));

    // Taking back the only line leaves the grid with its header row.
    while (grid(w)->rows() > 2) {
        doubleClickLine(w, 1);
        click(button(w, "cmd_ClearEntry"));
    }
    doubleClickLine(w, 1);
    QCOMPARE(grid(w)->rows(), 1);
    QCOMPARE(box(w, "txt_NetQty")->text(), QStringLiteral("0"));

    // In browse state a double-click does nothing. (A pending lab-test order
    // stored elsewhere is in the set from the save on.)
    click(button(w, "cmd_AddEntry"));
    storeOrder(db(), QStringLiteral("LT-7"), 0, 0, {}, {"2:2200:LFT "});
    // A lab-test order is saved with `Status` 1 and so leaves the pending set; LT-7, stored just
    // before, is what browse shows.
    click(button(w, "cmd_New"));
    ui::MessageBox::clearRecorded();
    w->close(); // refused: a new order is under way
    toBrowse(w);
    QCOMPARE(lines(w), QStringLiteral("2|1|LFT |2200"));
    doubleClickLine(w, 1);
    QCOMPARE(lines(w), QStringLiteral("2|1|LFT |2200"));
    QCOMPARE(list(w, "dbc_Test")->text(), QString());
    // First the refused close, then the cancellation question asked by `toBrowse`.
    QCOMPARE(messages(), QStringList({"Current Entry Must be Save or Cancel ? ", "Cancel the Current Orders???"}));
}

void tst_OrderEntry::takeBackKeepsNoteAfterPaddedTitle()
{
    // A title stored with blanks around it: the line holds it trimmed, and
    // taking the line back returns the whole note.
    test::execSqlite(db(), "UPDATE gen_ProductsInfo SET ProductTitle = '  CBC  ' WHERE ProductID = 1");
    OrderEntryForm* w = open(QStringLiteral("frm_LabTests"));
    QVERIFY(w);
    enterPatient(w, QStringLiteral("101"));
    list(w, "dbc_Test")->setFocus();
    // Selects the item directly by its key, 1, instead of by typed text.
    list(w, "dbc_Test")->setBoundText(QStringLiteral("1"));
    typeInto(box(w, "txt_Notes"), QStringLiteral("fasting"));
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Return);
    // The padded title is trimmed before the note is joined to it, so the line has one blank
    // between them.
    QCOMPARE(lines(w), QStringLiteral("1|1|CBC FASTING|1500"));
    doubleClickLine(w, 1);
    // The note comes back in capitals, as it is held in the line.
    QCOMPARE(box(w, "txt_Notes")->text(), QStringLiteral("FASTING"));
    QCOMPARE(grid(w)->rows(), 1);
}

void tst_OrderEntry::escapeInItsThreeCases()
{
    // A pending order with a remark and one line; after the cancel it is the record the window
    // shows.
    storeOrder(db(), QStringLiteral("XR-3"), 0, 0, QStringLiteral("shown before"), {"10:1200:CHEST X-RAY PA "});
    OrderEntryForm* w = open(QStringLiteral("frm_XRay"));
    QVERIFY(w);
    enterPatient(w, QStringLiteral("101"));
    addLine(w, QStringLiteral("knee"));
    // A second line is begun but not added: item chosen, note half typed.
    typeInto(list(w, "dbc_Test"), QStringLiteral("chest"));
    QTest::keyClick(list(w, "dbc_Test"), Qt::Key_Return);
    QTest::keyClicks(box(w, "txt_Notes"), QStringLiteral("half typed"));

    // 1. A typed note: Esc drops the half-typed line.
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Escape);
    QCOMPARE(box(w, "txt_Notes")->text(), QString());
    QCOMPARE(list(w, "dbc_Test")->text(), QString());
    QCOMPARE(box(w, "txt_Qty")->text(), QStringLiteral("1"));
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::New);
    // 2. No note, focus elsewhere: Esc goes to the item list.
    QCOMPARE(focusName(w), QStringLiteral("txt_Notes"));
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Escape);
    QCOMPARE(focusName(w), QStringLiteral("dbc_Test"));
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::New);
    QCOMPARE(messages(), QStringList());

    // 3. From the Cancel button itself it asks; No keeps the entry.
    ui::MessageBox::scriptAnswer(Answer::No);
    click(button(w, "cmd_Close"));
    QCOMPARE(messages(), QStringList{"Cancel the Current Orders???"});
    const ui::Prompt asked = ui::MessageBox::last();
    QCOMPARE(asked.title, QStringLiteral("Orders Cancellation"));
    QCOMPARE(asked.icon, Icon::Question);
    QCOMPARE(asked.buttons, ui::Buttons::YesNo);
    // The question's default answer is Yes.
    QCOMPARE(asked.defaultAnswer, Answer::Yes);
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::New);
    // No keeps the order, including the knee line already added.
    QCOMPARE(lines(w), QStringLiteral("11|1|KNEE JOINT AP/LAT |1000"));
    // Esc on the focused button asks too; Yes drops the order and shows the one shown before.
    ui::MessageBox::scriptAnswer(Answer::Yes);
    QTest::keyClick(button(w, "cmd_Close"), Qt::Key_Escape);
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(recordText(w), QStringLiteral("Record:1/1"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("3"));
    QCOMPARE(box(w, "txt_Remarks")->text(), QStringLiteral("shown before"));
    QCOMPARE(lines(w), QStringLiteral("10|1|CHEST X-RAY PA |1200"));
    // After the cancel the focus sits on the New button, and only the stored order is in the
    // table.
    QCOMPARE(focusName(w), QStringLiteral("cmd_New"));
    QCOMPARE(test::querySqlite(db(), "SELECT COUNT(*) FROM Orders"), QStringLiteral("1"));

    // In browse state Esc closes the window.
    QPointer<QWidget> guard = w;
    QTest::keyClick(box(w, "txt_OrderNo"), Qt::Key_Escape);
    QTRY_VERIFY(guard.isNull());
    // Two messages: the two cancellation questions. Esc in browse state closes the window without
    // asking.
    QCOMPARE(messages().size(), 2);
}

void tst_OrderEntry::deleteOrder_data()
{
    QTest::addColumn<QStringList>("stored"); // pending X-ray orders, oldest first
    QTest::addColumn<QString>("shown");      // serial to delete
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("left"); // order numbers left
    QTest::addColumn<QString>("nowShown");
    QTest::addColumn<QString>("record");
    // Three pending orders. Deleting a middle or the last one moves to the previous; deleting the
    // first moves to the next. Example: deleting 2 of 3 shows 1 at "Record:1/2".
    const QStringList three{"XR-1", "XR-2", "XR-3"};
    QTest::newRow("no keeps the order") << three << "2" << Answer::No << "XR-1,XR-2,XR-3"
                                        << "2"
                                        << "Record:2/3";
    QTest::newRow("a middle order: to the previous") << three << "2" << Answer::Yes << "XR-1,XR-3"
                                                     << "1"
                                                     << "Record:1/2";
    QTest::newRow("the first order: to the next") << three << "1" << Answer::Yes << "XR-2,XR-3"
                                                  << "2"
                                                  << "Record:1/2";
    QTest::newRow("the last order: to the previous") << three << "3" << Answer::Yes << "XR-1,XR-2"
                                                     << "2"
                                                     << "Record:2/2";
    // Deleting the only order empties the set: no number shows and the counter reads 0/0.
    QTest::newRow("the only order: empty set") << QStringList{"XR-1"} << "1" << Answer::Yes << ""
                                               << ""
                                               << "Record:0/0";
}

void tst_OrderEntry::deleteOrder()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, shown);
    QFETCH(Answer, answer);
    QFETCH(QString, left);
    QFETCH(QString, nowShown);
    QFETCH(QString, record);
    for (const QString& no : stored)
        storeOrder(db(), no, 0, 0, {}, {"10:1200:CHEST X-RAY PA ", "11:1000:KNEE JOINT AP/LAT "});
    // Status 3 keeps XR-9 out of the browse set and out of the `Status = 0` query below.
    storeOrder(db(), QStringLiteral("XR-9"), 3); // completed at the counter: not in the set
    OrderEntryForm* w = open(QStringLiteral("frm_XRay2"));
    QVERIFY(w);
    toBrowse(w);
    box(w, "txt_OrderNo")->clear();
    typeInto(box(w, "txt_OrderNo"), shown);
    click(button(w, "cmd_GO"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), shown);
    ui::MessageBox::clearRecorded();

    ui::MessageBox::scriptAnswer(answer);
    click(button(w, "Cmd_Delete"));
    QCOMPARE(messages(), QStringList{"Are you sure you want to Delete this Record..."});
    const ui::Prompt asked = ui::MessageBox::last();
    QCOMPARE(asked.title, QStringLiteral("Delete Confirmation"));
    QCOMPARE(asked.icon, Icon::Critical);
    QCOMPARE(asked.buttons, ui::Buttons::YesNo);
    // The delete question's default answer is No, unlike the cancel question.
    QCOMPARE(asked.defaultAnswer, Answer::No);

    // `group_concat` over no rows gives NULL, which `queryRows` prints as "NULL".
    QCOMPARE(
        test::queryRows(
            db(), "SELECT group_concat(OrderNo) FROM (SELECT OrderNo FROM Orders WHERE Status = 0 ORDER BY OrderID)"),
        left.isEmpty() ? QStringLiteral("NULL") : left);
    // Each order was stored with two lines, so the detail count is twice the orders left. For
    // example, "XR-1,XR-3" has one comma, so 2 orders and 4 lines.
    QCOMPARE(test::querySqlite(db(), "SELECT COUNT(*) FROM OrdersDetail"),
             QString::number(2 * (left.isEmpty() ? 0 : int(left.count(',')) + 1)));
    QCOMPARE(box(w, "txt_OrderNo")->text(), nowShown);
    QCOMPARE(recordText(w), record);
    const bool any = !left.isEmpty();
    // The moves and Delete are enabled only while an order is left to show; New stays enabled
    // either way.
    for (const char* b : {"cmd_First", "cmd_Previous", "cmd_Next", "cmd_Last", "Cmd_Delete"})
        QCOMPARE(button(w, b)->isEnabled(), any);
    QVERIFY(button(w, "cmd_New")->isEnabled());
    QCOMPARE(lines(w).isEmpty(), !any);
}

void tst_OrderEntry::deleteRefusedWhenOrderMovedOn()
{
    // The counter completes the order after the nurse has brought it up: the
    // nurse's delete removes nothing and says so.
    const qint64 id = storeOrder(db(), QStringLiteral("XR-1"), 0, 0, {}, {"10:1200:CHEST X-RAY PA "});
    storeOrder(db(), QStringLiteral("XR-2"), 0, 0, {}, {"10:1200:CHEST X-RAY PA "});
    OrderEntryForm* w = open(QStringLiteral("frm_XRay"));
    QVERIFY(w);
    toBrowse(w);
    click(button(w, "cmd_First"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("1"));
    // The order is completed behind the window's back, after it was brought up.
    test::execSqlite(db(), QStringLiteral("UPDATE Orders SET Status = 3 WHERE OrderID = %1").arg(id));
    ui::MessageBox::clearRecorded();

    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(w, "Cmd_Delete"));
    QCOMPARE(messages(), QStringList({"Are you sure you want to Delete this Record...", orders::kOrderMovedOnMessage}));
    // The order stays with `Status` 3 and keeps its single line.
    QCOMPARE(test::queryRows(
                 db(), QStringLiteral(
                           "SELECT OrderNo, Status, (SELECT COUNT(*) FROM OrdersDetail d WHERE d.OrderID = o.OrderID) "
                           "FROM Orders o WHERE OrderID = %1")
                           .arg(id)),
             QStringLiteral("XR-1|3|1"));
    // The window moves on to what is still pending.
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("2"));
    QCOMPARE(recordText(w), QStringLiteral("Record:1/1"));
}

void tst_OrderEntry::deleteAfterAnotherStationDeleted_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("line");
    QTest::newRow("order entry") << "frm_XRay"
                                 << "XR-"
                                 << "10:1200:CHEST X-RAY PA ";
    QTest::newRow("medicine") << "frm_MedicineOrder"
                              << "MO-"
                              << "NULL:2:PAXELOL";
}

void tst_OrderEntry::deleteAfterAnotherStationDeleted()
{
    // Two nursing stations, each with its own connection, show the same order;
    // the second deletes it, then the first: nothing more is deleted, and the
    // first says that the order was deleted meanwhile.
    QFETCH(QString, window);
    QFETCH(QString, prefix);
    QFETCH(QString, line);
    storeOrder(db(), prefix + QStringLiteral("1"), 0, 0, {}, {line});
    storeOrder(db(), prefix + QStringLiteral("2"), 0, 0, {}, {line});
    // Station a is opened through the registry on the main connection. Station b is built by hand
    // on a second connection from `env_->open()`.
    auto* a = openLoaded<orders::OrderFormBase>(shell::ProgramKind::Nursing, window);
    QVERIFY(a);
    std::unique_ptr<orders::OrderFormBase> b;
    // `orderEntryInstance` gives the named order-entry instance or null. A null result means the
    // medicine window, so the first medicine instance is used.
    if (const nursing::OrderEntryInstance* entry = nursing::orderEntryInstance(window))
        b.reset(new OrderEntryForm(*entry, env_->open()));
    else
        b.reset(new nursing::MedicineOrderForm(nursing::medicineOrderInstances().front(), env_->open()));
    b->show();
    // Waits up to 5 s for b to finish loading before it is driven.
    QVERIFY(QTest::qWaitFor([&] { return b->IsLoaded(); }, 5000));
    for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b.get())}) {
        toBrowse(w);
        click(button(w, "cmd_First"));
        QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("1"));
    }
    ui::MessageBox::clearRecorded();

    ui::MessageBox::scriptAnswer(Answer::Yes);
    // b deletes order 1 first; a then tries to delete the same order.
    click(button(b.get(), "Cmd_Delete"));
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(a, "Cmd_Delete"));
    QCOMPARE(messages(), QStringList({"Are you sure you want to Delete this Record...",
                                      "Are you sure you want to Delete this Record...", orders::kOrderDeletedMessage}));
    // Only order 2 and its single line remain: a's delete removed nothing more.
    QCOMPARE(test::queryRows(db(), "SELECT o.OrderNo, COUNT(d.OrderDetailID) FROM Orders o LEFT JOIN OrdersDetail d "
                                   "ON d.OrderID = o.OrderID GROUP BY o.OrderID"),
             prefix + QStringLiteral("2|1"));
    // The first station moves on to what is still pending.
    QCOMPARE(a->FormMode(), orders::OrderFormBase::FormModes::Browse);
    QCOMPARE(box(a, "txt_OrderNo")->text(), QStringLiteral("2"));
    QCOMPARE(recordText(a), QStringLiteral("Record:1/1"));
}

void tst_OrderEntry::secondShowWhileBuildingOpensNothing()
{
    // A second request for a window while its first one is still being built
    // (a key that arrives during its loading) opens no second instance.
    QWidget* inner = reinterpret_cast<QWidget*>(1);
    // The factory calls `show` for its own name while it is still building, as a key arriving
    // during loading would.
    registry().add(QStringLiteral("frm_Probe"), [&inner] {
        inner = registry().show(QStringLiteral("frm_Probe"));
        auto* probe = new QWidget;
        probe->setAttribute(Qt::WA_DeleteOnClose);
        return probe;
    });
    QWidget* first = registry().show(QStringLiteral("frm_Probe"));
    QVERIFY(first);
    QCOMPARE(inner, nullptr);
    // Once built, a later `show` returns the same window.
    QCOMPARE(registry().show(QStringLiteral("frm_Probe")), first);
    // Removes the probe factory so it does not stay in the registry after this test.
    registry().remove(QStringLiteral("frm_Probe"));
    delete first;
}

void tst_OrderEntry::browsing_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("said");
    // The set is 5, 10 and 12 by key. Browse starts on the newest, 12 at 3/3, and two Previous
    // clicks go 12 → 10 → 5.
    QTest::newRow("newest first") << QStringList{} << "12"
                                  << "Record:3/3" << QStringList{};
    QTest::newRow("first") << QStringList{"cmd_First"} << "5"
                           << "Record:1/3" << QStringList{};
    QTest::newRow("previous twice") << QStringList{"cmd_Previous", "cmd_Previous"} << "5"
                                    << "Record:1/3" << QStringList{};
    // Moving past either end shows a message and stays on the record.
    QTest::newRow("before the first") << QStringList{"cmd_First", "cmd_Previous"} << "5"
                                      << "Record:1/3" << QStringList{"You are at the First Record..."};
    QTest::newRow("after the last") << QStringList{"cmd_Next"} << "12"
                                    << "Record:3/3" << QStringList{"You are at the Last Record..."};
    QTest::newRow("first, next") << QStringList{"cmd_First", "cmd_Next"} << "10"
                                 << "Record:2/3" << QStringList{};
    QTest::newRow("first, last") << QStringList{"cmd_First", "cmd_Last"} << "12"
                                 << "Record:3/3" << QStringList{};
}

void tst_OrderEntry::browsing()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, serial);
    QFETCH(QString, record);
    QFETCH(QStringList, said);
    // Pending service orders 5, 10, 12 (by key); 11 is done and 7 is another kind.
    storeOrder(db(), QStringLiteral("HS-5"), 0, 1, QStringLiteral("emergency case"),
               {"31:250:NEBULIZATION ", "32:50.25:INJECTION FEE AM"});
    storeOrder(db(), QStringLiteral("HS-11"), 3);
    storeOrder(db(), QStringLiteral("HS-10"), 0, 0, QStringLiteral("routine"), {"34:0:OXYGEN PER HOUR 2 HOURS"});
    storeOrder(db(), QStringLiteral("XR-7"), 0);
    storeOrder(db(), QStringLiteral("HS-12"), 0, 0, {}, {"31:250:NEBULIZATION "});
    OrderEntryForm* w = open(QStringLiteral("frm_HSPSrvs"));
    QVERIFY(w);
    // Three pending service orders plus the new one: 4/4.
    QCOMPARE(recordText(w), QStringLiteral("Record:4/4"));
    toBrowse(w);
    ui::MessageBox::clearRecorded();
    for (const QString& b : clicks)
        click(ctl<QPushButton>(w, qPrintable(b)));
    QCOMPARE(messages(), said);
    QCOMPARE(box(w, "txt_OrderNo")->text(), serial);
    QCOMPARE(recordText(w), record);

    // What the stored order shows (not the patient's current admission).
    const QMap<QString, QString> expectedLines{
        {"5", "31|1|NEBULIZATION |250\n32|2|INJECTION FEE AM|50.25"},
        {"10", "34|1|OXYGEN PER HOUR 2 HOURS|0"},
        {"12", "31|1|NEBULIZATION |250"},
    };
    QCOMPARE(lines(w), expectedLines.value(serial));
    QCOMPARE(box(w, "txt_PatientID")->text(), QStringLiteral("102"));
    QCOMPARE(list(w, "dbc_Patient")->text(), QStringLiteral("nadia pembrook"));
    QCOMPARE(list(w, "dbc_Doctor")->text(), QStringLiteral("Dr. Selma Hadley"));
    QCOMPARE(list(w, "dbc_Room")->text(), QStringLiteral("Room 102"));
    QCOMPARE(list(w, "dbc_PanelCompany")->text(), QStringLiteral("Meridian Health"));
    QCOMPARE(ctl<QDateEdit>(w, "dtp_Date")->text(), QStringLiteral("09-Mar-2026"));
    // HS-5's total is 250 + 50.25 = 300.25; HS-10's only line has rate 0.
    QCOMPARE(box(w, "txt_NetQty")->text(), serial == "5"    ? QStringLiteral("300.25")
                                           : serial == "10" ? QStringLiteral("0")
                                                            : QStringLiteral("250"));
    const QString type = serial == "5" ? QStringLiteral("Emergency") : QStringLiteral("Normal");
    QCOMPARE(ctl<QComboBox>(w, "Cbo_OrderType")->currentText(), type);
    // In browse state the patient id and item list are disabled, and the number box is enabled for
    // Go.
    QVERIFY(!box(w, "txt_PatientID")->isEnabled());
    QVERIFY(!list(w, "dbc_Test")->isEnabled());
    QVERIFY(box(w, "txt_OrderNo")->isEnabled());

    // A new order starts with the order type of the order shown last.
    click(button(w, "cmd_New"));
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::New);
    QCOMPARE(recordText(w), QStringLiteral("Record:4/4"));
    // HS-12 is the highest HS- number, so the new serial is 13, with HS-11 (completed) counted
    // too.
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("13"));
    QCOMPARE(ctl<QComboBox>(w, "Cbo_OrderType")->currentText(), type);
    QCOMPARE(lines(w), QString());
}

void tst_OrderEntry::goToNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("serial"); // shown afterwards
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("focus");
    // An empty number and 0 are refused as invalid before any lookup.
    QTest::newRow("empty") << ""
                           << "Invalid Orders No..."
                           << ""
                           << "Record:3/3"
                           << "txt_OrderNo";
    QTest::newRow("zero") << "0"
                          << "Invalid Orders No..."
                          << "0"
                          << "Record:3/3"
                          << "txt_OrderNo";
    // 7 is the oldest of the pending 7, 20 and 21, so it shows as 1/3, and the focus moves on to
    // New.
    QTest::newRow("found") << "7"
                           << ""
                           << "7"
                           << "Record:1/3"
                           << "cmd_New";
    // "007" is looked up as typed and matches nothing. On every failure the box keeps the text,
    // the record stays, and the focus stays in the box.
    QTest::newRow("leading zeros are looked up as typed") << "007" << orders::kOrderNoNotFoundMessage << "007"
                                                          << "Record:3/3"
                                                          << "txt_OrderNo";
    QTest::newRow("completed order") << "8" << orders::kOrderNoNotFoundMessage << "8"
                                     << "Record:3/3"
                                     << "txt_OrderNo";
    QTest::newRow("number of another kind") << "30" << orders::kOrderNoNotFoundMessage << "30"
                                            << "Record:3/3"
                                            << "txt_OrderNo";
    QTest::newRow("not a stored number") << "99" << orders::kOrderNoNotFoundMessage << "99"
                                         << "Record:3/3"
                                         << "txt_OrderNo";
}

void tst_OrderEntry::goToNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, serial);
    QFETCH(QString, record);
    QFETCH(QString, focus);
    storeOrder(db(), QStringLiteral("LT-7"), 0); // pending lab-test orders, written by the counter's rewrite
    storeOrder(db(), QStringLiteral("LT-8"), 2);
    storeOrder(db(), QStringLiteral("LT-20"), 0);
    storeOrder(db(), QStringLiteral("XR-30"), 0);
    storeOrder(db(), QStringLiteral("LT-21"), 0);
    OrderEntryForm* w = open(QStringLiteral("frm_LabTests"));
    QVERIFY(w);
    toBrowse(w);
    // Browse opens on the newest pending order, 21.
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("21"));
    ui::MessageBox::clearRecorded();
    box(w, "txt_OrderNo")->clear();
    typeInto(box(w, "txt_OrderNo"), typed);
    click(button(w, "cmd_GO"));
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(ui::MessageBox::last().icon, Icon::Information);
    QCOMPARE(box(w, "txt_OrderNo")->text(), serial);
    QCOMPARE(recordText(w), record);
    QCOMPARE(focusName(w), focus);
}

// The message box takes the keyboard and gives it back to the number box: the
// box selects its text as it does whenever it gets the focus, so the next
// number typed replaces the one not found.
void tst_OrderEntry::numberSelectedAfterNotFound()
{
    storeOrder(db(), QStringLiteral("LT-7"), 0);
    OrderEntryForm* w = open(QStringLiteral("frm_LabTests"));
    QVERIFY(w);
    toBrowse(w);
    ui::MessageBox::clearRecorded();
    MessageBoxesTakeTheKeyboard boxes;
    typeInto(box(w, "txt_OrderNo"), QStringLiteral("99"));
    // Enter in the number box moves the focus to Go, and a second Enter presses it.
    keyAtFocus(Qt::Key_Return);
    QCOMPARE(focusName(w), QStringLiteral("cmd_GO"));
    keyAtFocus(Qt::Key_Return);
    QCOMPARE(messages(), QStringList{orders::kOrderNoNotFoundMessage});
    // The window system hands the keyboard back to the window.
    activate(w);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(w, "txt_OrderNo")));
    // Typed text replaces the selected "99" instead of being appended to it.
    typeAtFocus(QStringLiteral("7"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("7"));
    keyAtFocus(Qt::Key_Return);
    keyAtFocus(Qt::Key_Return);
    // 7 is found, so no further message: still only the one.
    QCOMPARE(messages().size(), 1);
    QCOMPARE(recordText(w), QStringLiteral("Record:1/1"));
}

void tst_OrderEntry::closingRefusedWhileEntryUnderWay()
{
    shell::ConnServerName = QStringLiteral("(embedded)");
    shell::showMainWindow(shell::ProgramKind::Nursing);
    shell::MainWindow* m = shell::MainWindow::instance();
    QVERIFY(m);
    QVERIFY(QTest::qWaitFor([m] { return m->IsLoaded; }, 5000));
    shell::ServerDate = kToday;
    // The menu opens the window inside the main window.
    QTest::keyClick(m->windowHandle(), Qt::Key_F6);
    auto* w = qobject_cast<OrderEntryForm*>(registry().find(QStringLiteral("frm_LabTests")));
    QVERIFY(w);
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(frame);
    // The frame has a close button but no minimise or maximise buttons.
    QVERIFY(!(frame->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(frame->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(frame->windowTitle(), QStringLiteral(" Lab Tests Entry"));
    QTRY_VERIFY(w->IsLoaded());
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::New);
    QPointer<OrderEntryForm> guard = w;

    // Neither the window nor the main window closes while the order is entered.
    QVERIFY(!w->parentWidget()->close());
    QVERIFY(!m->close());
    QCOMPARE(messages(),
             QStringList({"Current Entry Must be Save or Cancel ? ", "Current Entry Must be Save or Cancel ? "}));
    QCOMPARE(ui::MessageBox::last().icon, Icon::Information);
    QCOMPARE(ui::MessageBox::last().title, kTitle);
    QVERIFY(!guard.isNull());
    QVERIFY(w->isVisible());
    QVERIFY(m->isVisible());
    // The refused main-window close never reached the end of the program.
    QCOMPARE(ui::endProgramCalls(), 0);

    // Showing it again keeps the entry.
    enterPatient(w, QStringLiteral("101"));
    // F6 again finds the open window and returns it with its entry kept.
    QTest::keyClick(m->windowHandle(), Qt::Key_F6);
    QCOMPARE(registry().find(QStringLiteral("frm_LabTests")), w);
    QCOMPARE(box(w, "txt_PatientID")->text(), QStringLiteral("101"));

    // Cancelled, the window closes with the main window.
    toBrowse(w);
    // With no entry under way the main window closes, the order window is deleted with it, and the
    // program ends exactly once.
    QVERIFY(m->close());
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(ui::endProgramCalls(), 1);
}

void tst_OrderEntry::twoStationsNeverWriteOneNumberTwice()
{
    // Two stations on the same database, each with its own connection.
    const db::ConnectionPtr first = shell::MainConnection;
    OrderEntryForm* a = open(QStringLiteral("frm_XRay"));
    QVERIFY(a);
    // b is opened while `MainConnection` is swapped for a second connection, then the first is
    // restored, so each window keeps its own connection.
    shell::MainConnection = env_->open();
    OrderEntryForm* b = open(QStringLiteral("frm_XRay2"));
    QVERIFY(b);
    shell::MainConnection = first;
    QCOMPARE(box(a, "txt_OrderNo")->text(), QStringLiteral("1"));
    QCOMPARE(box(b, "txt_OrderNo")->text(), QStringLiteral("1"));

    // Both propose the same number; each save takes the number again.
    enterPatient(a, QStringLiteral("101"));
    addLine(a, QStringLiteral("chest"));
    enterPatient(b, QStringLiteral("101"));
    addLine(b, QStringLiteral("knee"));
    click(button(a, "cmd_New"));
    click(button(b, "cmd_New"));
    QCOMPARE(
        test::queryRows(
            db(),
            "SELECT o.OrderNo, d.Qty FROM Orders o JOIN OrdersDetail d ON d.OrderID = o.OrderID ORDER BY o.OrderID"),
        QStringLiteral("XR-1|1200\nXR-2|-1000"));

    // While a third station writes X-ray orders as fast as it can, both windows go on saving.
    const QString writer = qEnvironmentVariable("WARD_TEST_BIN") + QStringLiteral("/order_writer");
    QVERIFY2(QFile::exists(writer), qPrintable(writer));
    QProcess station;
    station.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const int stationOrders = 3000;
    station.start(writer, {db(), QStringLiteral("XR-"), QString::number(stationOrders), QStringLiteral("1"),
                           QStringLiteral("9")});
    QVERIFY(station.waitForStarted());
    // Ten rounds with two windows each make 20 more saves.
    for (int i = 0; i < 10; ++i) {
        for (OrderEntryForm* w : {a, b}) {
            enterPatient(w, QStringLiteral("101"));
            addLine(w, QStringLiteral("chest"), QString::number(i));
            click(button(w, "cmd_New"));
        }
    }
    // (The window's pending events may have seen the station finish already.)
    if (station.state() != QProcess::NotRunning)
        QVERIFY(station.waitForFinished(60000));
    QCOMPARE(station.exitStatus(), QProcess::NormalExit);
    QCOMPARE(station.exitCode(), 0);
    QCOMPARE(messages(), QStringList());
    // 2 + 20 + 3000 = 3022. The row count, the distinct-number count and the highest number must
    // all equal it, so no number is repeated or skipped. `substr(OrderNo, 4)` drops "XR-".
    const QString total = QString::number(2 + 20 + stationOrders);
    QCOMPARE(test::querySqlite(db(), "SELECT COUNT(*) FROM Orders WHERE OrderNo LIKE 'XR-%'"), total);
    QCOMPARE(test::querySqlite(db(), "SELECT COUNT(DISTINCT OrderNo) FROM Orders WHERE OrderNo LIKE 'XR-%'"), total);
    QCOMPARE(test::querySqlite(db(), "SELECT MAX(CAST(substr(OrderNo, 4) AS INTEGER)) FROM Orders"), total);
    // Only the windows' 22 orders carry the nurse's login, 3.
    QCOMPARE(test::querySqlite(db(), "SELECT COUNT(*) FROM Orders WHERE LoginID = 3"), QStringLiteral("22"));
}

namespace {
// When each widget was painted, in milliseconds from the start.
class PaintTimes : public QObject {
public:
    // The clock starts when the filter is made, so every time is measured from just before the
    // click.
    PaintTimes() { clock_.start(); }
    QList<qint64> times;
    qint64 now() const { return clock_.elapsed(); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Records when a paint event arrives. Returning false lets the event still reach its
        // widget.
        if (e->type() == QEvent::Paint)
            times << clock_.elapsed();
        return false;
    }

private:
    QElapsedTimer clock_;
};
} // namespace

void tst_OrderEntry::lockWaitIsShortAndKeepsPainting()
{
    // The nursing station's connection time-out of 30 s does not bound a
    // write's wait for another station's lock: the lock wait does.
    env_->openAsMain(30);
    OrderEntryForm* w = open(QStringLiteral("frm_LabTests"));
    QVERIFY(w);
    enterPatient(w, QStringLiteral("101"));
    addLine(w, QStringLiteral("cb"), QStringLiteral("fasting"));
    const QString typed = lines(w);
    db::ConnectionPtr other = env_->open();
    // An open transaction on another connection holds the write lock the save will need.
    other->beginTrans(); // the other station's write lock
    // Activation and settling happen before the clock starts, so only the save's wait is measured.
    activate(button(w, "cmd_New"));
    QVERIFY(test::settle());
    // Work waiting in the event queue (here a queued call) does not run while
    // the save waits: only painting does.
    bool ranMeanwhile = false;
    // A queued call: if it ran during the save, the wait would be letting ordinary queued work
    // run, not only painting.
    QMetaObject::invokeMethod(
        qApp, [&ranMeanwhile] { ranMeanwhile = true; }, Qt::QueuedConnection);
    PaintTimes paints;
    qApp->installEventFilter(&paints);
    // The click returns only when the save has given up on the lock.
    QTest::mouseClick(button(w, "cmd_New"), Qt::LeftButton);
    const qint64 waited = paints.now();
    qApp->removeEventFilter(&paints);
    QVERIFY(!ranMeanwhile);
    const int lockWait = db::EmbeddedBackend::lockWait();
    QVERIFY(lockWait >= 1000 && lockWait <= 5000); // a few seconds
    // Example: with `lockWait` 3000, the click must take from 2900 up to 4999 ms.
    QVERIFY2(waited >= lockWait - 100 && waited < lockWait + 2000, qPrintable(QString::number(waited)));
    // Only paints more than 300 ms from each end of the wait count, so paints caused by the click
    // or by the message afterwards do not prove painting during the wait.
    const auto duringWait = std::count_if(paints.times.cbegin(), paints.times.cend(),
                                          [lockWait](qint64 t) { return t > 300 && t < lockWait - 300; });
    QVERIFY2(duringWait > 0, "the windows were not painted while the save waited");
    QCOMPARE(messages(), QStringList{QString::fromLatin1(shell::kDatabaseBusyMessage)});
    QCOMPARE(test::querySqlite(db(), "SELECT COUNT(*) FROM Orders"), QStringLiteral("0"));
    // The failed save leaves no transaction open on the main connection.
    QVERIFY(!shell::MainConnection->inTransaction());
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::New);
    QCOMPARE(lines(w), typed);
    QCOMPARE(ui::endProgramCalls(), 0);
    QVERIFY(test::settle());
    // Once the events are processed, the queued call runs.
    QVERIFY(ranMeanwhile);

    // Once the other station is done, the same press saves the order.
    other->rollbackTrans();
    ui::MessageBox::clearRecorded();
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(test::querySqlite(db(), "SELECT COUNT(*) FROM Orders"), QStringLiteral("1"));
}

void tst_OrderEntry::busyDatabaseKeepsTheTypedOrder()
{
    // Another station holds the write lock past this station's lock wait.
    env_->openAsMain(1);
    OrderEntryForm* w = open(QStringLiteral("frm_LabTests"));
    QVERIFY(w);
    enterPatient(w, QStringLiteral("101"));
    addLine(w, QStringLiteral("cb"), QStringLiteral("fasting"));
    addLine(w, QStringLiteral("hba"));
    typeInto(box(w, "txt_Remarks"), QStringLiteral("before breakfast"));
    const QString typed = lines(w);
    QCOMPARE(typed, QStringLiteral("1|1|CBC FASTING|1500\n5|2|HBA1C |1750.5"));
    {
        // The lock lives only inside the braces; it is released when the block ends.
        std::optional<test::HeldLock> lock(std::in_place, db());
        click(button(w, "cmd_New"));
        QCOMPARE(messages(), QStringList{QString::fromLatin1(shell::kDatabaseBusyMessage)});
        QCOMPARE(ui::MessageBox::last().icon, Icon::Information);
    }
    // Nothing written, the program running, the window as it was.
    QCOMPARE(ui::endProgramCalls(), 0);
    QCOMPARE(test::querySqlite(db(), "SELECT COUNT(*) FROM Orders"), QStringLiteral("0"));
    QVERIFY(!shell::MainConnection->inTransaction());
    QCOMPARE(w->FormMode(), orders::OrderFormBase::FormModes::New);
    QCOMPARE(lines(w), typed);
    QCOMPARE(box(w, "txt_PatientID")->text(), QStringLiteral("101"));
    QCOMPARE(box(w, "txt_Remarks")->text(), QStringLiteral("before breakfast"));
    // The failed save did not use up the number: the retry is still LT-1.
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("1"));

    // With the lock released, the same press saves the order.
    ui::MessageBox::clearRecorded();
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(test::queryRows(db(), "SELECT o.OrderNo, o.Remarks, d.ItemID, d.Notes FROM Orders o "
                                   "JOIN OrdersDetail d ON d.OrderID = o.OrderID ORDER BY d.OrderDetailID"),
             QStringLiteral("LT-1|before breakfast|1|CBC FASTING\nLT-1|before breakfast|5|HBA1C "));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("2"));
}

void tst_OrderEntry::typedTextStoredExactly_data()
{
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<QString>("note");
    // The note is appended to the title "NEBULIZATION ", while the remarks are stored as typed,
    // not in capitals.
    QTest::addColumn<QString>("storedNote"); // in capitals, one character for one
    QTest::newRow("quotes") << "patient's 'own' request"
                            << "don't shake"
                            << "DON'T SHAKE";
    QTest::newRow("looks like SQL") << "x'); DROP TABLE Orders; --"
                                    << "1; DELETE FROM OrdersDetail"
                                    << "1; DELETE FROM ORDERSDETAIL";
    // "ß" has no capital of one character: it stays.
    QTest::newRow("non-ASCII letters") << "Ärztin Çelik – ñandú"
                                       << "größe ünd çay"
                                       << "GRÖßE ÜND ÇAY";
    QTest::newRow("placeholders") << "? + ? %1 ''"
                                  << "?"
                                  << "?";
    // The boxes' limit of 100 counts characters: one outside the basic plane
    // as the 100th is kept whole, not cut in two.
    const QString smile = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("emoji as the 100th character")
        << QString(QString(99, QLatin1Char('r')) + smile) << QString(QString(99, QLatin1Char('n')) + smile)
        << QString(QString(99, QLatin1Char('N')) + smile);
}

void tst_OrderEntry::typedTextStoredExactly()
{
    QFETCH(QString, remarks);
    QFETCH(QString, note);
    QFETCH(QString, storedNote);
    OrderEntryForm* w = open(QStringLiteral("frm_HSPSrvs"));
    QVERIFY(w);
    enterPatient(w, QStringLiteral("101"));
    addLine(w, QStringLiteral("nebul"), note);
    typeInto(box(w, "txt_Remarks"), remarks);
    QCOMPARE(box(w, "txt_Remarks")->text(), remarks);
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    // The remarks come back exactly as typed, quotes and all.
    QCOMPARE(test::queryRows(db(), "SELECT Remarks FROM Orders"), remarks);
    QCOMPARE(test::queryRows(db(), "SELECT ItemID || '|' || Qty || '|' || Notes FROM OrdersDetail"),
             QStringLiteral("31|250|NEBULIZATION ") + storedNote);
    // One detail row, so nothing in the typed text ran as SQL.
    QCOMPARE(test::querySqlite(db(), "SELECT COUNT(*) FROM OrdersDetail"), QStringLiteral("1"));
}

// ---------------------------------------------------------------- mends of the order-form base

void tst_OrderEntry::rateFromPriceListKeptWhole()
{
    // 1234567.89 is ten characters, one more than the box accepts when typed.
    test::execSqlite(db(), QStringLiteral("UPDATE gen_ProductsInfo SET SalePrice = 1234567.89 WHERE ProductID = 1"));
    OrderEntryForm* w = open(QStringLiteral("frm_LabTests"));
    QVERIFY(w);
    enterPatient(w, QStringLiteral("101"));
    typeInto(list(w, "dbc_Test"), QStringLiteral("cb"));
    // Ten characters from the price list, kept whole in the rate box.
    QCOMPARE(box(w, "txt_Qty")->text(), QStringLiteral("1234567.89"));
    QTest::keyClick(list(w, "dbc_Test"), Qt::Key_Return);
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Return);
    addLine(w, QStringLiteral("lft"));
    // 1234567.89 + 2200 = 1236767.89.
    QCOMPARE(box(w, "txt_NetQty")->text(), QStringLiteral("1236767.89"));
    click(button(w, "cmd_New"));
    QCOMPARE(test::queryRows(db(), "SELECT Qty FROM OrdersDetail ORDER BY OrderDetailID"),
             QStringLiteral("1234567.89\n2200"));
    // Typing into the box is still limited to 9 characters.
    box(w, "txt_Qty")->setEnabled(true);
    box(w, "txt_Qty")->show();
    box(w, "txt_Qty")->clear();
    typeInto(box(w, "txt_Qty"), QStringLiteral("1234567890"));
    QCOMPARE(box(w, "txt_Qty")->text(), QStringLiteral("123456789"));
}

void tst_OrderEntry::largeSalePriceKeptWhole()
{
    // 1e15 must show as its sixteen digits, not in exponent form.
    test::execSqlite(db(), QStringLiteral("UPDATE gen_ProductsInfo SET SalePrice = 1e15 WHERE ProductID = 1"));
    OrderEntryForm* w = open(QStringLiteral("frm_LabTests"));
    QVERIFY(w);
    enterPatient(w, QStringLiteral("101"));
    typeInto(list(w, "dbc_Test"), QStringLiteral("cb"));
    // Every digit of the price, in the rate box, the line and the row.
    QCOMPARE(box(w, "txt_Qty")->text(), QStringLiteral("1000000000000000"));
    // Keys go to whatever widget has the focus, as a user's keys would.
    keyAtFocus(Qt::Key_Return);
    QCOMPARE(focusName(w), QStringLiteral("txt_Notes"));
    keyAtFocus(Qt::Key_Return);
    QCOMPARE(lines(w), QStringLiteral("1|1|CBC |1000000000000000"));
    QCOMPARE(box(w, "txt_NetQty")->text(), QStringLiteral("1000000000000000"));
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(test::queryRows(db(), "SELECT Qty FROM OrdersDetail"), QStringLiteral("1000000000000000"));
}

void tst_OrderEntry::totalShowsEveryDigit_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("total");
    QTest::newRow("order") << "frm_XRay"
                           << "199999.98";
    QTest::newRow("cancellation") << "frm_XRay2"
                                  << "-199999.98";
}

void tst_OrderEntry::totalShowsEveryDigit()
{
    QFETCH(QString, window);
    QFETCH(QString, total);
    // Two lines of 99999.99 each give 199999.98; the cancellation window shows the total as
    // negative.
    test::execSqlite(db(),
                     QStringLiteral("UPDATE gen_ProductsInfo SET SalePrice = 99999.99 WHERE ProductID IN (10, 11)"));
    OrderEntryForm* w = open(window);
    QVERIFY(w);
    enterPatient(w, QStringLiteral("101"));
    addLine(w, QStringLiteral("chest"));
    addLine(w, QStringLiteral("knee"));
    click(button(w, "cmd_New"));
    toBrowse(w);
    QLineEdit* t = box(w, "txt_NetQty");
    QCOMPARE(t->text(), total);
    // Every character fits the box at the font it is drawn in.
    QVERIFY2(QFontMetrics(t->font()).horizontalAdvance(t->text()) <= t->contentsRect().width() - 4,
             qPrintable(QStringLiteral("%1 px of text in a %2 px box")
                            .arg(QFontMetrics(t->font()).horizontalAdvance(t->text()))
                            .arg(t->width())));
}

void tst_OrderEntry::pastedLineBreaksStoredAsBlanks()
{
    OrderEntryForm* w = open(QStringLiteral("frm_LabTests"));
    QVERIFY(w);
    enterPatient(w, QStringLiteral("101"));
    typeInto(list(w, "dbc_Test"), QStringLiteral("cbc"));
    QTest::keyClick(list(w, "dbc_Test"), Qt::Key_Return);
    // The newline and the tab each become a blank when stored, giving "FASTING SAMPLE NOW".
    QGuiApplication::clipboard()->setText(QStringLiteral("fasting\nsample\tnow"));
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(box(w, "txt_Notes")->text().contains(QLatin1Char('\n'))); // the box holds what was pasted
    QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Return);
    // "\r\n" is two characters, so it becomes two blanks: "ward  round".
    QGuiApplication::clipboard()->setText(QStringLiteral("ward\r\nround"));
    typeInto(box(w, "txt_Remarks"), QString());
    QTest::keyClick(box(w, "txt_Remarks"), Qt::Key_V, Qt::ControlModifier);
    click(button(w, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(test::queryRows(db(), "SELECT Remarks FROM Orders"), QStringLiteral("ward  round"));
    QCOMPARE(test::queryRows(db(), "SELECT Notes FROM OrdersDetail"), QStringLiteral("CBC FASTING SAMPLE NOW"));
}

void tst_OrderEntry::orderTypeListTakesInputColour()
{
    OrderEntryForm* w = open(QStringLiteral("frm_XRay"));
    QVERIFY(w);
    auto* types = ctl<QComboBox>(w, "Cbo_OrderType");
    // Samples the combo's face at a third of its width, 3 px from the top, above the text. Each
    // channel must be within 12 of the X-ray input colour.
    const QImage face = types->grab().toImage();
    const QColor seen = face.pixelColor(face.width() / 3, 3); // above the text
    const QColor input = ui::vbColor(0x00C0FFC0);             // the X-ray windows' input colour
    QVERIFY2(qAbs(seen.red() - input.red()) <= 12 && qAbs(seen.green() - input.green()) <= 12
                 && qAbs(seen.blue() - input.blue()) <= 12,
             qPrintable(seen.name()));
}

void tst_OrderEntry::longRemarkShowsItsStart()
{
    // 6 + 90 + 4 = 100 characters, longer than the box can show at once.
    const QString remark = QStringLiteral("Begin ") + QString(90, QLatin1Char('x')) + QStringLiteral(" end");
    storeOrder(db(), QStringLiteral("XR-1"), 0, 0, remark);
    OrderEntryForm* w = open(QStringLiteral("frm_XRay"));
    QVERIFY(w);
    toBrowse(w);
    QLineEdit* r = box(w, "txt_Remarks");
    QCOMPARE(r->text(), remark);
    // The cursor at 0 keeps the start of the remark in view.
    QCOMPARE(r->cursorPosition(), 0);
}

QTEST_MAIN(tst_OrderEntry)
#include "tst_orderentry.moc"
