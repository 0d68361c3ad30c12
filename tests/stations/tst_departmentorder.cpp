// The laboratory's and the pharmacy's department order window, driven by
// clicks and keys on the fixture database: which order it shows, browsing and
// the look-up by number, the slip, the completion and what the order table
// holds afterwards, two stations on one order.
#include "stations/DepartmentOrderForm.h"
#include "stations/RegisterWindows.h"
#include "orders/OrderRecords.h"
#include "orders/ReportPrinting.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shell/AppState.h"
#include "shell/Program.h"
#include "shell/WindowRegistry.h"
#include "tests/support/PdfText.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

using namespace ward;
using namespace ward::test;
using report::Report;
using stations::DepartmentOrderForm;
using stations::DepartmentOrderInstance;
using ui::Answer;

namespace {

// Any tag other than "laboratory" maps to the pharmacy instance.
const DepartmentOrderInstance& instanceOf(const QString& tag)
{
    return tag == QLatin1String("laboratory") ? stations::assaro::frm_LabOrder : stations::dosora::frm_MedicineOrder;
}

// Mirrors instanceOf: any tag other than "laboratory" gives the pharmacy program.
shell::ProgramKind programOf(const QString& tag)
{
    return tag == QLatin1String("laboratory") ? shell::ProgramKind::Laboratory : shell::ProgramKind::Pharmacy;
}

// Gives the other station's order prefix, so tests can store orders that belong to the other
// station and check that this window ignores them.
QString otherPrefix(const DepartmentOrderInstance& i)
{
    return i.prefix == orders::LabTestOrderPrefix ? orders::MedicineOrderPrefix : orders::LabTestOrderPrefix;
}

// The slip's rows as the layout received them (the room's line break as " / ").
QString slipRows(const Report& r)
{
    QStringList out;
    // Each slip row becomes orderNo|patient|party|room|code|title|qty. With a panel company, the
    // room title holds the company on a second line, e.g. "Room 102 / Meridian Health".
    for (const orders::slip::Row& row : orders::slip::rows(r))
        out << QStringList{row.orderNo,       row.patientName,
                           row.partyTitle,    QString(row.roomTitle).replace('\n', " / "),
                           row.itemCode,      row.itemTitle,
                           row.qty.toString()}
                   .join('|');
    return out.join('\n');
}

// The line texts in the order the printed slip shows them (read back from its PDF).
QStringList printedTitles(const Report& r, const QStringList& titles)
{
    // All pages are joined into one text so that a title can be found whatever page it lands on.
    QString text;
    for (const QStringList& page : test::pdfPages(r))
        text += page.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // Pairs each title with the position of its first occurrence, or -1 when absent.
    QList<std::pair<qsizetype, QString>> found;
    for (const QString& t : titles)
        found.append({text.indexOf(t), t});
    // Sorting the pairs puts titles in printed order, e.g. CBC at 40, URINE at 80 and AMYLASE at
    // 10 give AMYLASE, CBC, URINE. Missing titles, at -1, sort first.
    std::sort(found.begin(), found.end());
    QStringList out;
    for (const auto& [at, t] : found)
        out << (at < 0 ? QStringLiteral("(missing) ") + t : t);
    return out;
}

} // namespace

// Each test picks a station with useInstance before storing orders or opening the window, because
// store and open read inst_ and the registry of the current program.
class tst_DepartmentOrder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The _data functions that call instances() run the test once for the laboratory and once for
    // the pharmacy.
    void opensOnOldestWaitingOrder_data() { instances(); }
    void opensOnOldestWaitingOrder();
    void patientListReadsThePatientShown_data() { instances(); }
    void patientListReadsThePatientShown();
    void browsingAndLookUp_data() { instances(); }
    void browsingAndLookUp();
    void lookUpInWindowOpenedEmpty_data() { instances(); }
    void lookUpInWindowOpenedEmpty();
    void printSlip_data();
    void printSlip();
    void completion_data();
    void completion();
    void twoStationsCompleteOneOrderOnce();
    void orderDeletedWhileShown_data() { instances(); }
    void orderDeletedWhileShown();

private:
    void instances();
    // Stores orders of the instance: "serial:status[:type]", lines for each.
    qint64 store(const QString& serial, int status, int type = 0, const QStringList& lines = {});
    DepartmentOrderForm* open();
    void useInstance(const QString& tag);

    std::unique_ptr<TestEnv> env_;
    std::unique_ptr<QMdiArea> area_;
    const DepartmentOrderInstance* inst_ = nullptr;
    QString db() const { return env_->dbPath(); }
};

void tst_DepartmentOrder::initTestCase()
{
    stations::registerLaboratoryWindows();
    stations::registerPharmacyWindows();
}

void tst_DepartmentOrder::instances()
{
    QTest::addColumn<QString>("tag");
    QTest::newRow("laboratory") << "laboratory";
    QTest::newRow("pharmacy") << "pharmacy";
}

void tst_DepartmentOrder::init()
{
    // A fixed server date and company name come first. The shown 1200x800 area becomes the
    // workspace in useInstance, so opened windows and report viewers are its subwindows.
    env_ = beginWindowTest();
    shell::ServerDate = QDate(2026, 3, 10);
    shell::AppCompanyName = QStringLiteral("Tarvel General Hospital");
    area_ = std::make_unique<QMdiArea>();
    area_->resize(1200, 800);
    area_->show();
}

void tst_DepartmentOrder::cleanup()
{
    // The print sink is cleared first because printSlip's sink captures that test's locals by
    // reference, and a later print would otherwise write into them.
    Report::setPrintSink({});
    endWindowTest(env_, {shell::ProgramKind::Laboratory, shell::ProgramKind::Pharmacy});
    // Each registry's workspace is detached before area_ is destroyed, so no registry keeps a
    // pointer to the deleted area.
    for (shell::ProgramKind k : {shell::ProgramKind::Laboratory, shell::ProgramKind::Pharmacy})
        shell::WindowRegistry::of(k).setWorkspace(nullptr);
    area_.reset();
}

void tst_DepartmentOrder::useInstance(const QString& tag)
{
    // The program must be current before WindowRegistry::current() is asked for, or the area would
    // be set on the wrong station's registry.
    inst_ = &instanceOf(tag);
    shell::setCurrentProgram(shell::programInfo(programOf(tag)));
    shell::WindowRegistry::current().setWorkspace(area_.get());
}

qint64 tst_DepartmentOrder::store(const QString& serial, int status, int type, const QStringList& lines)
{
    // The serial gets this station's prefix unless it already carries the other station's, e.g.
    // "7" gets the instance prefix while otherPrefix + "9" is kept.
    return storeOrder(db(), serial.startsWith(otherPrefix(*inst_)) ? serial : inst_->prefix + serial, status, type, {},
                      lines);
}

DepartmentOrderForm* tst_DepartmentOrder::open()
{
    // Shown through the current registry by the instance's window name. Returns null if the window
    // is missing or not loaded within five seconds.
    auto* w = qobject_cast<DepartmentOrderForm*>(shell::WindowRegistry::current().show(inst_->windowName));
    if (!w || !QTest::qWaitFor([w] { return w->IsLoaded(); }, 5000))
        return nullptr;
    return w;
}

// ---------------------------------------------------------------- opening

void tst_DepartmentOrder::opensOnOldestWaitingOrder()
{
    QFETCH(QString, tag);
    useInstance(tag);
    // A status that is never the waiting one: 2 when waiting is 0, otherwise 0.
    const int other = inst_->waitingStatus == 0 ? 2 : 0;
    // Four orders: 7 and 5 waiting, 6 in another status, and 9 waiting but with the other
    // station's prefix. Only 7 and 5 should count, giving two records.
    store(QStringLiteral("7"), inst_->waitingStatus, 1, {"NULL:1:SECOND"});
    store(QStringLiteral("5"), inst_->waitingStatus, 0, {"1:2:CBC", "NULL:3:ZINC"});
    store(QStringLiteral("6"), other);
    store(otherPrefix(*inst_) + "9", inst_->waitingStatus);

    DepartmentOrderForm* w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), inst_->look.caption);
    QCOMPARE(ctl<QLabel>(w, "lbl_Caption")->text(), inst_->look.heading);
    QCOMPARE(ctl<QLabel>(w, "Label6")->text(), inst_->look.linesLabel);
    QCOMPARE(grid(w)->textMatrix(0, 2), inst_->linesHeader);
    QCOMPARE(ctl<QCheckBox>(w, "chk_AutoPrint")->isChecked(), inst_->autoPrint);
    QCOMPARE(ctl<QComboBox>(w, "cbo_PrintStyle")->currentText(), inst_->printStyle);

    // The smallest waiting OrderID: serial 7 was stored first.
    QCOMPARE(recordText(w), QStringLiteral("Record:1/2"));
    // Serial 7 comes first although 5 is smaller, so orders are taken by OrderID, not by serial.
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("7"));
    // Order 7 was stored with type 1 and is labelled EMERGENCY; order 5, with type 0, is labelled
    // NORMAL.
    QCOMPARE(button(w, "Cmd_Complete")->text(), QStringLiteral("COMPLETE\n\nORDER\n\nEMERGENCY"));
    QCOMPARE(focusName(w), QStringLiteral("cmd_Next"));
    QCOMPARE(box(w, "txt_PatientID")->text(), QStringLiteral("102"));
    QCOMPARE(list(w, "dbc_Patient")->text(), QStringLiteral("nadia pembrook"));
    QCOMPARE(list(w, "dbc_Doctor")->text(), QStringLiteral("Dr. Selma Hadley"));
    QCOMPARE(list(w, "dbc_Room")->text(), QStringLiteral("Room 102"));
    // Browsing only: the order's header fields and adding lines stay disabled, while the look-up,
    // remarks, completion and printing stay enabled.
    for (const char* c :
         {"txt_PatientID", "dbc_Patient", "dtp_Date", "dbc_Doctor", "dbc_Room", "txt_Notes", "cmd_AddEntry"})
        QVERIFY2(!ctl<QWidget>(w, c)->isEnabled(), c);
    for (const char* c : {"txt_OrderNo", "cmd_GO", "txt_Remarks", "Cmd_Complete", "cmd_Print"})
        QVERIFY2(ctl<QWidget>(w, c)->isEnabled(), c);
    for (const char* c : {"cmd_New", "Cmd_Delete", "cmd_Close"})
        QVERIFY2(!ctl<QWidget>(w, c)->isVisible(), c);

    // Lines: the line's key, its serial, notes and quantity; the total counts lines.
    QTest::mouseClick(button(w, "cmd_Next"), Qt::LeftButton);
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("5"));
    QCOMPARE(button(w, "Cmd_Complete")->text(), QStringLiteral("COMPLETE\n\nORDER\n\nNORMAL"));
    // The detail keys are read back ordered by notes, so CBC's key comes first.
    const QString details =
        queryRows(db(), "SELECT OrderDetailID FROM OrdersDetail WHERE Notes IN ('CBC', 'ZINC') ORDER BY Notes");
    // Each grid line is detailKey|serial|notes|qty, with serials 1 and 2 given in line order.
    QCOMPARE(lines(w), details.section('\n', 0, 0) + "|1|CBC|2\n" + details.section('\n', 1, 1) + "|2|ZINC|3");
    // The total is 2, the number of lines, not the sum 5 of their quantities.
    QCOMPARE(box(w, "txt_NetQty")->text(), QStringLiteral("2"));

    // Esc closes the window through its hidden cancel button.
    QTest::keyClick(box(w, "txt_Remarks"), Qt::Key_Escape);
    QTRY_VERIFY(!shell::WindowRegistry::current().find(inst_->windowName));
    QCOMPARE(messages(), QStringList());
}

// ---------------------------------------------------------------- browsing, look-up

// The patient list is never enabled: each order shows its own patient's name,
// read by the patient's key, without the list of every patient being read;
// dropped down, it offers every patient by name, the shown one selected.
void tst_DepartmentOrder::patientListReadsThePatientShown()
{
    QFETCH(QString, tag);
    useInstance(tag);
    // The second order's patient is changed to 105 so the two orders show different patients.
    store(QStringLiteral("7"), inst_->waitingStatus);
    const qint64 second = store(QStringLiteral("8"), inst_->waitingStatus);
    execSqlite(db(), QStringLiteral("UPDATE Orders SET PatientID = 105 WHERE OrderID = %1").arg(second));
    // The recording backend is installed before openAsMain. The log is checked below for the query
    // that reads the whole patient list.
    RecordingBackend::install();
    env_->openAsMain();

    DepartmentOrderForm* w = open();
    QVERIFY(w);
    ui::DataCombo* patients = list(w, "dbc_Patient");
    QVERIFY(!patients->isEnabled());
    QCOMPARE(patients->text(), QStringLiteral("nadia pembrook"));
    QTest::mouseClick(button(w, "cmd_Next"), Qt::LeftButton);
    QCOMPARE(box(w, "txt_PatientID")->text(), QStringLiteral("105"));
    QCOMPARE(patients->text(), QStringLiteral("Hana Kestrel"));
    QTest::mouseClick(button(w, "cmd_Previous"), Qt::LeftButton);
    QCOMPARE(patients->text(), QStringLiteral("nadia pembrook"));
    // The list is bound to the patient key 102 while it shows the name.
    QCOMPARE(patients->boundText(), QStringLiteral("102"));
    QVERIFY2(!RecordingBackend::log().texts().contains(orders::PatientListQuery()),
             qPrintable(RecordingBackend::log().texts().join(QLatin1Char('\n'))));

    // Dropped down, it offers every patient sorted by name regardless of case, and the shown
    // patient stays selected.
    patients->showPopup();
    QStringList offered;
    for (int i = 0; i < patients->rowCount(); ++i)
        offered << patients->rowText(i);
    QCOMPARE(offered, QStringList({"Hana Kestrel", "Idris Marwood", "nadia pembrook", "Omar Castellan",
                                   "Victor Ashdown", "Zainab Okonjo"}));
    QCOMPARE(patients->text(), QStringLiteral("nadia pembrook"));
    QCOMPARE(patients->rowText(patients->selectedRow()), QStringLiteral("nadia pembrook"));
    patients->hidePopup();
}

void tst_DepartmentOrder::browsingAndLookUp()
{
    QFETCH(QString, tag);
    useInstance(tag);
    // Two waiting orders, 5 and 8. 6 is completed and 3 belongs to the other station, so neither
    // may be found by number.
    store(QStringLiteral("5"), inst_->waitingStatus);
    store(QStringLiteral("6"), inst_->completedStatus);
    store(QStringLiteral("8"), inst_->waitingStatus);
    store(otherPrefix(*inst_) + "3", inst_->waitingStatus);
    DepartmentOrderForm* w = open();
    QVERIFY(w);

    struct Step {
        const char* typed; // nullptr: a navigation button
        const char* control;
        QString message;
        QString shown;
        QString record;
    };
    const QList<Step> steps = {
        {nullptr, "cmd_Previous", "You are at the First Record...", "5", "Record:1/2"},
        {nullptr, "cmd_Last", {}, "8", "Record:2/2"},
        {nullptr, "cmd_Next", "You are at the Last Record...", "8", "Record:2/2"},
        {"", "cmd_GO", "Invalid Orders No...", "", "Record:2/2"},
        {"6", "cmd_GO", orders::kOrderNoNotFoundMessage, "6", "Record:2/2"},
        {"3", "cmd_GO", orders::kOrderNoNotFoundMessage, "3", "Record:2/2"},
        {"05", "cmd_GO", orders::kOrderNoNotFoundMessage, "05", "Record:2/2"},
        {"5", "cmd_GO", {}, "5", "Record:1/2"},
    };
    // Each step clears the recorded messages, so messages() holds only that step's. Typed steps
    // clear the box first, so the text replaces what the last step left.
    for (const Step& s : steps) {
        ui::MessageBox::clearRecorded();
        if (s.typed) {
            box(w, "txt_OrderNo")->clear();
            typeInto(box(w, "txt_OrderNo"), QString::fromLatin1(s.typed));
        }
        click(button(w, s.control));
        // A failed look-up leaves the typed text in the box and the record position unchanged.
        // "05" fails although order 5 exists, so the number is matched as typed.
        QCOMPARE(messages(), s.message.isEmpty() ? QStringList() : QStringList{s.message});
        QCOMPARE(box(w, "txt_OrderNo")->text(), s.shown);
        QCOMPARE(recordText(w), s.record);
    }
    // The last successful GO leaves the focus on cmd_GO.
    QCOMPARE(focusName(w), QStringLiteral("cmd_GO"));
}

// Opened with no waiting order, the window finds one that arrived since:
// it can then be browsed from, printed and completed.
void tst_DepartmentOrder::lookUpInWindowOpenedEmpty()
{
    QFETCH(QString, tag);
    useInstance(tag);
    DepartmentOrderForm* w = open();
    QVERIFY(w);
    QCOMPARE(recordText(w), QStringLiteral("Record:0/0"));
    const QStringList acting = {"cmd_First", "cmd_Previous", "cmd_Next", "cmd_Last", "cmd_Print", "Cmd_Complete"};
    for (const QString& c : acting)
        QVERIFY2(!ctl<QWidget>(w, qPrintable(c))->isEnabled(), qPrintable(c));

    // Order 4 is stored after the window opened empty, so the GO must read the database rather
    // than the list loaded on opening.
    store(QStringLiteral("4"), inst_->waitingStatus, 0, {"NULL:2:ARRIVED"});
    typeInto(box(w, "txt_OrderNo"), QStringLiteral("4"));
    click(button(w, "cmd_GO"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(recordText(w), QStringLiteral("Record:1/1"));
    // Row 1, column 2 is the lines column, showing the new order's notes.
    QCOMPARE(grid(w)->textMatrix(1, 2), QStringLiteral("ARRIVED"));
    for (const QString& c : acting)
        QVERIFY2(ctl<QWidget>(w, qPrintable(c))->isEnabled(), qPrintable(c));
    QCOMPARE(focusName(w), QStringLiteral("cmd_GO"));

    // The order found is completed from there.
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(w, "Cmd_Complete"));
    QCOMPARE(messages(), QStringList{orders::kCompleteQuestion});
    // The only order now holds the station's completed status.
    QCOMPARE(queryRows(db(), "SELECT Status FROM Orders"), QString::number(inst_->completedStatus));
}

// ---------------------------------------------------------------- printing

void tst_DepartmentOrder::printSlip_data()
{
    QTest::addColumn<QString>("tag");
    // panelCompany false clears the order's PanelCompanyID, which drops the company's second line
    // from the room field.
    QTest::addColumn<bool>("panelCompany");
    QTest::addColumn<QString>("rows");
    // Line 1 carries product 1 (code LT001; item 1 is another medicine, MD001),
    // line 31 a key that no product has; medicine lines have no key.
    QTest::newRow("laboratory") << "laboratory" << true
                                << "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102 / Meridian Health|LT001|CBC|1500\n"
                                   "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102 / Meridian Health||URINE|10\n"
                                   "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102 / Meridian Health||AMYLASE|1";
    QTest::newRow("laboratory, no panel company") << "laboratory" << false
                                                  << "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102|LT001|CBC|1500\n"
                                                     "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102||URINE|10\n"
                                                     "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102||AMYLASE|1";
    // Pharmacy rows are expected by notes, AMYLASE, CBC, URINE, and without item codes, since
    // medicine lines have no key.
    QTest::newRow("pharmacy: lines by notes")
        << "pharmacy" << true
        << "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102 / Meridian Health||AMYLASE|1\n"
           "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102 / Meridian Health||CBC|1500\n"
           "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102 / Meridian Health||URINE|10";
    QTest::newRow("pharmacy, no panel company") << "pharmacy" << false
                                                << "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102||AMYLASE|1\n"
                                                   "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102||CBC|1500\n"
                                                   "5|102 - nadia pembrook|Dr. Selma Hadley|Room 102||URINE|10";
}

void tst_DepartmentOrder::printSlip()
{
    QFETCH(QString, tag);
    QFETCH(bool, panelCompany);
    QFETCH(QString, rows);
    useInstance(tag);
    // The laboratory is told apart by comparing the instance's address with the laboratory
    // instance.
    const bool lab = inst_ == &stations::assaro::frm_LabOrder;
    // Laboratory lines use key 1, key 31, which no product has, and no key. Only key 1 should
    // print a code.
    const qint64 id = store(QStringLiteral("5"), inst_->waitingStatus, 0,
                            lab ? QStringList{"1:1500:CBC", "31:10:URINE", "NULL:1:AMYLASE"}
                                : QStringList{"NULL:1500:CBC", "NULL:10:URINE", "NULL:1:AMYLASE"});
    if (!panelCompany)
        execSqlite(db(), QStringLiteral("UPDATE Orders SET PanelCompanyID = NULL WHERE OrderID = %1").arg(id));
    DepartmentOrderForm* w = open();
    QVERIFY(w);

    // The slip prints the lines in the order of the rows it is given.
    QStringList titles;
    // The expected titles are each row's sixth field, in the expected row order.
    for (const QString& row : rows.split('\n'))
        titles << row.section('|', 5, 5);
    QStringList printed;
    QStringList printedOrder;
    // Captures by reference into locals. cleanup clears the sink before these go out of scope.
    Report::setPrintSink([&](const Report& r) {
        printed << r.reportTitle() + '\n' + slipRows(r);
        printedOrder = printedTitles(r, titles);
    });
    click(button(w, "cmd_Print"));
    // Printing does not disable the print button.
    QVERIFY(button(w, "cmd_Print")->isEnabled());
    QCOMPARE(messages(), QStringList());
    QList<QWidget*> viewers;
    // Report viewers are recognized among the area's subwindows by the object name
    // frm_ReportViewer.
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub->widget()->objectName() == QLatin1String("frm_ReportViewer"))
            viewers << sub->widget();
    // With auto-print, the slip goes straight to the sink and no viewer opens. Otherwise, nothing
    // is printed, one viewer opens on rpt_SlipA, and the line order is read from that report's
    // PDF.
    if (inst_->autoPrint) {
        // Printed at once, no viewer.
        QCOMPARE(printed, QStringList{inst_->slipTitle + '\n' + rows});
        QVERIFY(viewers.isEmpty());
    } else {
        QVERIFY(printed.isEmpty());
        QCOMPARE(viewers.size(), 1);
        QCOMPARE(orders::rpt_SlipA()->reportTitle(), inst_->slipTitle);
        QCOMPARE(slipRows(*orders::rpt_SlipA()), rows);
        printedOrder = printedTitles(*orders::rpt_SlipA(), titles);
    }
    // Both paths must print the lines in the order of the expected rows.
    QCOMPARE(printedOrder, titles);
}

// ---------------------------------------------------------------- completion

void tst_DepartmentOrder::completion_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("press"); // buttons pressed before completing
    QTest::addColumn<Answer>("answer");
    // Each status entry is serial:status, for orders 5, 7 and 9 by OrderID, joined by commas.
    QTest::addColumn<QString>("statuses"); // serial:status after, by OrderID
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("record");
    for (const QString tag : {"laboratory", "pharmacy"}) {
        const DepartmentOrderInstance& i = instanceOf(tag);
        const QString w = QString::number(i.waitingStatus), c = QString::number(i.completedStatus);
        // Answering No leaves all three waiting, with 5 shown as record 1 of 3.
        QTest::addRow("%s: No changes nothing", qPrintable(tag))
            << tag << "" << Answer::No << QStringList{"5:" + w, "7:" + w, "9:" + w}.join(',') << "5"
            << "Record:1/3";
        // Completing 5 shows the next larger, 7, now first of two.
        QTest::addRow("%s: the smallest, the next larger shows", qPrintable(tag))
            << tag << "" << Answer::Yes << QStringList{"5:" + c, "7:" + w, "9:" + w}.join(',') << "7"
            << "Record:1/2";
        // cmd_Next moves to 7. Once 7 is completed, the nearest smaller, 5, shows.
        QTest::addRow("%s: a middle one, the nearest smaller shows", qPrintable(tag))
            << tag << "cmd_Next" << Answer::Yes << QStringList{"5:" + w, "7:" + c, "9:" + w}.join(',') << "5"
            << "Record:1/2";
        // cmd_Last moves to 9. Once 9 is completed, 7 shows as the last of two.
        QTest::addRow("%s: the largest, the nearest smaller shows", qPrintable(tag))
            << tag << "cmd_Last" << Answer::Yes << QStringList{"5:" + w, "7:" + w, "9:" + c}.join(',') << "7"
            << "Record:2/2";
    }
}

void tst_DepartmentOrder::completion()
{
    QFETCH(QString, tag);
    QFETCH(QString, press);
    QFETCH(Answer, answer);
    QFETCH(QString, statuses);
    QFETCH(QString, shown);
    QFETCH(QString, record);
    useInstance(tag);
    for (const char* serial : {"5", "7", "9"})
        store(QString::fromLatin1(serial), inst_->waitingStatus, 0, {"NULL:1:LINE"});
    DepartmentOrderForm* w = open();
    QVERIFY(w);
    if (!press.isEmpty())
        click(button(w, qPrintable(press)));

    ui::MessageBox::scriptAnswer(answer);
    click(button(w, "Cmd_Complete"));
    QCOMPARE(messages(), QStringList{orders::kCompleteQuestion});
    QCOMPARE(ui::MessageBox::last().title, QStringLiteral("Order Confirmation"));
    QCOMPARE(ui::MessageBox::last().icon, ui::Icon::Question);
    // substr from the fourth character drops the first three characters, which must be the station
    // prefix for the serials to read 5, 7, 9.
    QCOMPARE(
        queryRows(db(), "SELECT substr(OrderNo, 4) || ':' || Status FROM Orders ORDER BY OrderID").replace('\n', ','),
        statuses);
    QCOMPARE(box(w, "txt_OrderNo")->text(), shown);
    QCOMPARE(recordText(w), record);
}

void tst_DepartmentOrder::twoStationsCompleteOneOrderOnce()
{
    useInstance(QStringLiteral("laboratory"));
    // Two waiting laboratory orders. Both stations open on serial 5.
    store(QStringLiteral("5"), inst_->waitingStatus, 0, {"1:1500:CBC"});
    store(QStringLiteral("6"), inst_->waitingStatus, 0, {"2:2200:LFT"});
    // Every status written is logged, so a second write of the same status shows.
    execSqlite(db(), "CREATE TABLE StatusLog (OrderID INTEGER, Status INTEGER);"
                     "CREATE TRIGGER LogStatus AFTER UPDATE OF Status ON Orders BEGIN "
                     "INSERT INTO StatusLog VALUES (NEW.OrderID, NEW.Status); END;");
    DepartmentOrderForm* first = open();
    QVERIFY(first);
    // A second laboratory station: the same window on a connection of its own.
    auto* second = new DepartmentOrderForm(*inst_, env_->open());
    shell::showChildWindow(second);
    QTRY_VERIFY(second->IsLoaded());
    QCOMPARE(box(second, "txt_OrderNo")->text(), QStringLiteral("5"));

    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(first, "Cmd_Complete"));
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(second, "Cmd_Complete"));

    // Both stations ask the question, but only the second reports that the order was not
    // completed, as an information message.
    QCOMPARE(messages(),
             (QStringList{orders::kCompleteQuestion, orders::kCompleteQuestion, orders::kOrderNotCompletedMessage}));
    QCOMPARE(ui::MessageBox::last().icon, ui::Icon::Information);
    // The trigger logged a single write, order 1 to status 2. The second station's completion
    // wrote no status at all.
    QCOMPARE(queryRows(db(), "SELECT OrderID || ':' || Status FROM StatusLog"), QStringLiteral("1:2"));
    // Order 1 is completed (2) and order 2 is still waiting (1).
    QCOMPARE(queryRows(db(), "SELECT Status FROM Orders ORDER BY OrderID"), QStringLiteral("2\n1"));
    // The second station moves on as after a completion.
    QCOMPARE(box(second, "txt_OrderNo")->text(), QStringLiteral("6"));
    QCOMPARE(recordText(second), QStringLiteral("Record:1/1"));
}

void tst_DepartmentOrder::orderDeletedWhileShown()
{
    QFETCH(QString, tag);
    useInstance(tag);
    const qint64 id = store(QStringLiteral("5"), inst_->waitingStatus, 0, {"NULL:1:LINE"});
    store(QStringLiteral("6"), inst_->waitingStatus, 0, {"NULL:2:OTHER"});
    DepartmentOrderForm* w = open();
    QVERIFY(w);
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("5"));
    // The counter deletes the order meanwhile.
    execSqlite(
        db(),
        QStringLiteral("DELETE FROM OrdersDetail WHERE OrderID = %1; DELETE FROM Orders WHERE OrderID = %1").arg(id));

    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(w, "Cmd_Complete"));
    // The completion is asked for, then reported as deleted, and order 6 keeps its waiting status.
    QCOMPARE(messages(), (QStringList{orders::kCompleteQuestion, orders::kOrderDeletedMessage}));
    QCOMPARE(queryRows(db(), "SELECT OrderNo, Status FROM Orders"),
             inst_->prefix + "6|" + QString::number(inst_->waitingStatus));
    // The window moves to the remaining order as it would after a completion.
    QCOMPARE(box(w, "txt_OrderNo")->text(), QStringLiteral("6"));
    QCOMPARE(recordText(w), QStringLiteral("Record:1/1"));

    // The last waiting order completed: the window empties, nothing to complete.
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(w, "Cmd_Complete"));
    // Completing the last waiting order leaves no record: the order box and lines empty, and
    // completion, printing and browsing disabled.
    QCOMPARE(queryRows(db(), "SELECT Status FROM Orders"), QString::number(inst_->completedStatus));
    QCOMPARE(recordText(w), QStringLiteral("Record:0/0"));
    QCOMPARE(box(w, "txt_OrderNo")->text(), QString());
    QCOMPARE(lines(w), QString());
    for (const char* c : {"Cmd_Complete", "cmd_Print", "cmd_Next"})
        QVERIFY2(!button(w, c)->isEnabled(), c);
}

QTEST_MAIN(tst_DepartmentOrder)
#include "tst_departmentorder.moc"
