// The work windows of the counter, the laboratory and the pharmacy
// (frm_MedicineGrid), each inside its program's main window on the fixture
// database: what the lists show, the timed reload and its alert, the buttons
// and keys.
#include "counter/RegisterWindows.h"
#include "orders/PendingOrdersWindow.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Timer.h"
#include "shell/AppState.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/WindowRegistry.h"
#include "stations/RegisterWindows.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace ward;
using orders::PendingOrdersWindow;
using shell::ProgramKind;
using test::registry;
using ui::FlexGrid;

Q_DECLARE_METATYPE(ward::shell::ProgramKind)

namespace {

const QString kNoPending = QStringLiteral("Sorry, There is No Pending Order Detail...");

// The fixture's current admissions as the counter and the pharmacy list them.
const QString kAdmittedWithPackages = QStringLiteral(
    "Adm.#|Adm. Date Time|PT.ID|Patient Name|Room No|Doctor Name|Panel|Package\n"
    "1. AD-2|20-Feb-25 09:15 AM|101|Omar Castellan|Room 101|Dr. Selma Hadley|Meridian Health|General Ward\n"
    "2. AD-3|25-Feb-25 02:40 PM|102|nadia pembrook|Room 102|Dr. Bilal Rahmani||\n"
    "3. AD-4|26-Feb-25 08:00 AM|103|Zainab Okonjo||dr. aaron lockridge|Harbor Life|Maternity\n"
    "4. AD-5|28-Feb-25 07:00 AM|105|Hana Kestrel|Room 102|Dr. Emil Whitlock|Harbor Life|\n"
    "5. AD-6|01-Mar-25 04:20 PM|101|Omar Castellan|ICU-1|Dr. Bilal Rahmani|Harbor Life|General Ward");

// An order written by another program: number, status, order type ("NULL"
// allowed), patient, doctor and room.
void storeOrder(const QString& db, const QString& no, int status, const QString& type = QStringLiteral("0"),
                int patient = 101, int doctor = 2, int room = 3)
{
    test::execSqlite(
        db, QStringLiteral("INSERT INTO Orders (OrderNo, OrderDate, PatientID, DoctorID, RoomID, PanelCompanyID, "
                           "Remarks, OrderType, Status, LoginID) VALUES ('%1', '2026-03-09 00:00:00.000', %2, %3, "
                           "%4, 1, '', %5, %6, 1)")
                .arg(no)
                .arg(patient)
                .arg(doctor)
                .arg(room)
                .arg(type)
                .arg(status));
}

// Orders of every kind and status: each list takes only its own.
void storeMixedOrders(const QString& db)
{
    storeOrder(db, QStringLiteral("LT-1"), 0);                      // counter
    storeOrder(db, QStringLiteral("LT-2"), 1, QStringLiteral("0")); // laboratory (sent on, or a nurse's order)
    storeOrder(db, QStringLiteral("LT-10"), 1, QStringLiteral("NULL"), 102, 1, 2);
    storeOrder(db, QStringLiteral("LT-9"), 1, QStringLiteral("2"));
    storeOrder(db, QStringLiteral("LT-12"), 2); // done by the laboratory
    storeOrder(db, QStringLiteral("XR-3"), 0, QStringLiteral("NULL"), 103, 5, 1);
    storeOrder(db, QStringLiteral("XR-8"), 3); // done at the counter
    storeOrder(db, QStringLiteral("HS-7"), 0, QStringLiteral("1"));
    storeOrder(db, QStringLiteral("HS-11"), 0, QStringLiteral("0"), 999, 99, 99); // patient, doctor, room gone
    storeOrder(db, QStringLiteral("MO-4"), 0, QStringLiteral("0"), 105, 4, 2);    // pharmacy
    storeOrder(db, QStringLiteral("MO-5"), 1);                                    // done by the pharmacy
}

// One order waiting for the station, of its kind.
void storeWaitingOrder(const QString& db, ProgramKind kind, const QString& serial)
{
    switch (kind) {
    case ProgramKind::Laboratory:
        storeOrder(db, QStringLiteral("LT-") + serial, 1);
        break;
    case ProgramKind::Pharmacy:
        storeOrder(db, QStringLiteral("MO-") + serial, 0);
        break;
    default:
        storeOrder(db, QStringLiteral("XR-") + serial, 0);
        break;
    }
}

QString rowsOf(const FlexGrid* g, int firstRow = 0)
{
    QStringList out;
    for (int r = firstRow; r < g->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->cols(); ++c)
            cells << g->textMatrix(r, c);
        out << cells.join('|');
    }
    return out.join('\n');
}

QString focusName(QWidget* w) { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }

// Pressing a button as the user does: the window active, a mouse click.
void click(QAbstractButton* b)
{
    b->window()->activateWindow();
    QTRY_VERIFY(b->window()->isActiveWindow());
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class tst_PendingOrders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listsOfEachProgram_data();
    void listsOfEachProgram();
    void showReloadsByEnterOnGrid_data();
    void showReloadsByEnterOnGrid();
    void tickReloadsAndAlerts_data();
    void tickReloadsAndAlerts();
    void tickErrorShownProgramRunsOn();
    void orderButtons_data();
    void orderButtons();
    void escapeRule_data();
    void escapeRule();
    void exitEndsProgram();
    void doubleClickOpensSettings();

private:
    PendingOrdersWindow* open(ProgramKind kind);
    std::unique_ptr<test::TestEnv> env_;
    ProgramKind kind_ = ProgramKind::Counter;
    QString db() const { return env_->dbPath(); }
};

void tst_PendingOrders::initTestCase()
{
    counter::registerWindows();
    stations::registerLaboratoryWindows();
    stations::registerPharmacyWindows();
    // The order windows the buttons open; stand-ins where their programs do
    // not register them (yet).
    const QList<std::pair<ProgramKind, QString>> opened = {
        {ProgramKind::Counter, QStringLiteral("frm_LabOrder")},
        {ProgramKind::Counter, QStringLiteral("frm_XRayOrder")},
        {ProgramKind::Counter, QStringLiteral("frm_HSPSrvs")},
        {ProgramKind::Laboratory, QStringLiteral("frm_LabOrder")},
        {ProgramKind::Pharmacy, QStringLiteral("frm_MedicineOrder")},
    };
    for (const auto& [kind, name] : opened)
        if (!registry(kind).has(name))
            registry(kind).add(name, [] { return new QWidget; });
}

void tst_PendingOrders::init() { env_ = test::beginWindowTest(); }

void tst_PendingOrders::cleanup()
{
    test::endWindowTest(env_, {ProgramKind::Counter, ProgramKind::Laboratory, ProgramKind::Pharmacy});
}

// The program's main window opens its work window at its first activation.
PendingOrdersWindow* tst_PendingOrders::open(ProgramKind kind)
{
    kind_ = kind;
    shell::setCurrentProgram(shell::programInfo(kind));
    shell::showMainWindow(kind);
    PendingOrdersWindow* w = nullptr;
    const bool loaded = QTest::qWaitFor(
        [&] {
            w = qobject_cast<PendingOrdersWindow*>(registry(kind).find(QStringLiteral("frm_MedicineGrid")));
            return w && w->IsLoaded;
        },
        5000);
    return loaded ? w : nullptr;
}

// ---------------------------------------------------------------- the lists

void tst_PendingOrders::listsOfEachProgram_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("admitted");

    // Sorted by the stored number as text: HS before LT before XR, serial 10 before 9.
    QTest::newRow("counter") << ProgramKind::Counter << "Lab Tests Pending Orders List..."
                             << QStringList{"&Lab Tests", "&X-Rays", "&Hospital Services", "Sho&w", "&Exit"}
                             << "VoucherID|Order #|Patient ID|Patient Name|Room No|Doctor Name|Current Status|Type\n"
                                "9|HS-11|999||||NORMAL|SERVICES\n"
                                "8|HS-7|101|Omar Castellan|ICU-1|Dr. Bilal Rahmani|EMERGENCY|SERVICES\n"
                                "1|LT-1|101|Omar Castellan|ICU-1|Dr. Bilal Rahmani|NORMAL|LAB TESTS\n"
                                "6|XR-3|103|Zainab Okonjo|Room 101|dr. aaron lockridge|EMERGENCY|X-RAYS"
                             << kAdmittedWithPackages;
    // Lab tests sent to the laboratory, the number without its prefix.
    QTest::newRow("laboratory")
        << ProgramKind::Laboratory << "Lab Tests Pending Orders List..."
        << QStringList{"&View Orders Detail", "Sho&w", "&Exit"}
        << "VoucherID|Order #|Patient ID|Patient Name|Room No|Doctor Name|Current Status\n"
           "3|10|102|nadia pembrook|Room 102|Dr. Selma Hadley|EMERGENCY\n"
           "2|2|101|Omar Castellan|ICU-1|Dr. Bilal Rahmani|NORMAL\n"
           "4|9|101|Omar Castellan|ICU-1|Dr. Bilal Rahmani|EMERGENCY"
        << "VoucherID|Adm. Date Time|Patient ID|Patient Name|Room No|Doctor Name|Panel Company|Age\n"
           "2|20-Feb-25 09:15 AM|101|Omar Castellan|Room 101|Dr. Selma Hadley|Meridian Health|40\n"
           "3|25-Feb-25 02:40 PM|102|nadia pembrook|Room 102|Dr. Bilal Rahmani||31\n"
           "4|26-Feb-25 08:00 AM|103|Zainab Okonjo||dr. aaron lockridge|Harbor Life|65\n"
           "5|28-Feb-25 07:00 AM|105|Hana Kestrel|Room 102|Dr. Emil Whitlock|Harbor Life|50\n"
           "6|01-Mar-25 04:20 PM|101|Omar Castellan|ICU-1|Dr. Bilal Rahmani|Harbor Life|40";
    // Medicine orders waiting at the pharmacy.
    QTest::newRow("pharmacy") << ProgramKind::Pharmacy << "Pharmacy Pending Medicine Orders List..."
                              << QStringList{"&View Orders Detail", "Sho&w", "&Exit"}
                              << "VoucherID|Order #|Patient ID|Patient Name|Room No|Doctor Name|Current Status\n"
                                 "10|4|105|Hana Kestrel|Room 102|Dr. Emil Whitlock|NORMAL"
                              << kAdmittedWithPackages;
}

void tst_PendingOrders::listsOfEachProgram()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, caption);
    QFETCH(QStringList, buttons);
    QFETCH(QString, pending);
    QFETCH(QString, admitted);
    storeMixedOrders(db());

    PendingOrdersWindow* w = open(kind);
    QVERIFY(w);
    QCOMPARE(w->lbl_Caption->text(), caption);
    QStringList shown;
    QList<QPushButton*> all = w->findChildren<QPushButton*>();
    std::sort(all.begin(), all.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    for (QPushButton* b : all)
        shown << b->text();
    QCOMPARE(shown, buttons);
    QCOMPARE(rowsOf(w->Grid), pending);
    QCOMPARE(rowsOf(w->Grid_P), admitted);
    QCOMPARE(w->Grid->colWidth(0), 0); // the order id is kept, not shown
    QCOMPARE(focusName(w), QStringLiteral("cmd_Show"));
    QCOMPARE(ui::MessageBox::recorded().size(), 0);
}

void tst_PendingOrders::showReloadsByEnterOnGrid_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::newRow("counter") << ProgramKind::Counter;
    QTest::newRow("laboratory") << ProgramKind::Laboratory;
    QTest::newRow("pharmacy") << ProgramKind::Pharmacy;
}

void tst_PendingOrders::showReloadsByEnterOnGrid()
{
    QFETCH(ProgramKind, kind);
    PendingOrdersWindow* w = open(kind);
    QVERIFY(w);
    QCOMPARE(w->Grid->rows(), 1);

    // Enter on a grid presses "Sho&w": both grids reload, the pending grid takes the focus.
    storeWaitingOrder(db(), kind, QStringLiteral("5"));
    test::execSqlite(db(),
                     "UPDATE data_PatientAdmitInfo SET DischargeDate = '2025-03-05 10:00:00.000' WHERE AdmitID <> 3");
    w->Grid_P->setFocus();
    QTest::keyClick(w->Grid_P, Qt::Key_Return);
    QCOMPARE(w->Grid->rows(), 2);
    QCOMPARE(w->Grid->textMatrix(1, 0), QStringLiteral("1"));
    QCOMPARE(w->Grid_P->rows(), 2);
    QCOMPARE(w->Grid_P->textMatrix(1, 3), QStringLiteral("nadia pembrook"));
    QCOMPARE(focusName(w), QStringLiteral("Grid"));

    // Again from the pending grid, with nothing waiting: header rows only.
    test::execSqlite(db(),
                     "DELETE FROM Orders; UPDATE data_PatientAdmitInfo SET DischargeDate = '2025-03-05 10:00:00.000'");
    QTest::keyClick(w->Grid, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w->Grid->rows(), 1);
    QCOMPARE(w->Grid_P->rows(), 1);
    QCOMPARE(ui::MessageBox::recorded().size(), 0);
}

// ---------------------------------------------------------------- the timer

void tst_PendingOrders::tickReloadsAndAlerts_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<bool>("waiting");
    QTest::newRow("counter, order waiting") << ProgramKind::Counter << true;
    QTest::newRow("counter, none") << ProgramKind::Counter << false;
    QTest::newRow("laboratory, order waiting") << ProgramKind::Laboratory << true;
    QTest::newRow("laboratory, none") << ProgramKind::Laboratory << false;
    QTest::newRow("pharmacy, order waiting") << ProgramKind::Pharmacy << true;
    QTest::newRow("pharmacy, none") << ProgramKind::Pharmacy << false;
}

void tst_PendingOrders::tickReloadsAndAlerts()
{
    QFETCH(ProgramKind, kind);
    QFETCH(bool, waiting);
    PendingOrdersWindow* w = open(kind);
    QVERIFY(w);
    ui::Timer* timer = w->findChild<ui::Timer*>(QStringLiteral("TmrInitialize"));
    QVERIFY(timer);
    // Enabled at the first activation with its design interval: the first tick comes a second later.
    QVERIFY(timer->isEnabled());
    QCOMPARE(timer->interval(), 1000);

    if (waiting)
        storeWaitingOrder(db(), kind, QStringLiteral("7"));
    w->Grid->setFocus();
    QVERIFY(timer->fire());
    QCOMPARE(timer->interval(), 50000);
    QVERIFY(timer->isEnabled());
    QCOMPARE(w->Grid->rows(), waiting ? 2 : 1);
    const QString alert = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/Wav/ALERT.wav");
    QCOMPARE(ui::soundRequests(), waiting ? 1 : 0);
    QCOMPARE(ui::lastSoundRequest(), waiting ? alert : QString());
    QCOMPARE(focusName(w), waiting ? QStringLiteral("cmd_Show") : QStringLiteral("Grid"));

    // The next tick, 50 seconds on, reloads again; an order gone means no alert.
    test::execSqlite(db(), "DELETE FROM Orders");
    QVERIFY(timer->fire());
    QCOMPARE(w->Grid->rows(), 1);
    QCOMPARE(ui::soundRequests(), waiting ? 1 : 0);
    QCOMPARE(timer->interval(), 50000);
    QCOMPARE(ui::MessageBox::recorded().size(), 0);

    // The alert is a real sound file shipped with the programs.
    QFile wav(alert);
    QVERIFY2(wav.open(QIODevice::ReadOnly), qPrintable(alert));
    const QByteArray head = wav.read(44);
    QCOMPARE(head.left(4), QByteArray("RIFF"));
    QCOMPARE(head.mid(8, 8), QByteArray("WAVEfmt "));
    QVERIFY(wav.size() > 44 + 1000);
}

void tst_PendingOrders::tickErrorShownProgramRunsOn()
{
    storeOrder(db(), QStringLiteral("HS-1"), 0);
    PendingOrdersWindow* w = open(ProgramKind::Counter);
    QVERIFY(w);
    ui::Timer* timer = w->findChild<ui::Timer*>(QStringLiteral("TmrInitialize"));
    QVERIFY(timer);

    // The orders table taken away under the running program: the tick shows
    // the error, the grids keep what they held, the next tick is set.
    test::execSqlite(db(), "ALTER TABLE Orders RENAME TO Orders_away");
    const QString expected = QStringLiteral("no such table: Orders");
    QVERIFY(timer->fire());
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    const ui::Prompt p = ui::MessageBox::last();
    QCOMPARE(p.text, expected);
    QCOMPARE(p.title, QStringLiteral("Error occured"));
    QCOMPARE(p.icon, ui::Icon::Critical);
    QCOMPARE(ui::endProgramCalls(), 0);
    QCOMPARE(rowsOf(w->Grid, 1), QStringLiteral("1|HS-1|101|Omar Castellan|ICU-1|Dr. Bilal Rahmani|NORMAL|SERVICES"));
    QCOMPARE(ui::soundRequests(), 0);
    QVERIFY(timer->isEnabled());
    QCOMPARE(timer->interval(), 50000);

    // The table back: the next tick works again.
    test::execSqlite(db(), "ALTER TABLE Orders_away RENAME TO Orders");
    storeOrder(db(), QStringLiteral("HS-2"), 0);
    QVERIFY(timer->fire());
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    QCOMPARE(w->Grid->rows(), 3);
    QCOMPARE(ui::soundRequests(), 1);
}

// ---------------------------------------------------------------- buttons and keys

void tst_PendingOrders::orderButtons_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<char>("accessKey");
    QTest::newRow("counter lab tests") << ProgramKind::Counter << "Cmd_LabTests"
                                       << "frm_LabOrder" << 'l';
    QTest::newRow("counter x-rays") << ProgramKind::Counter << "Cmd_XRay"
                                    << "frm_XRayOrder" << 'x';
    QTest::newRow("counter services") << ProgramKind::Counter << "Cmd_HSPSrvs"
                                      << "frm_HSPSrvs" << 'h';
    // Alt+V presses the button, before the main menu's " &View Reports ".
    QTest::newRow("laboratory") << ProgramKind::Laboratory << "Cmd_NewOrder"
                                << "frm_LabOrder" << 'v';
    QTest::newRow("pharmacy") << ProgramKind::Pharmacy << "Cmd_NewOrder"
                              << "frm_MedicineOrder" << 'v';
}

void tst_PendingOrders::orderButtons()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, button);
    QFETCH(QString, opens);
    QFETCH(char, accessKey);
    PendingOrdersWindow* w = open(kind);
    QVERIFY(w);
    auto* b = w->findChild<QPushButton*>(button);
    QVERIFY(b);

    // Nothing waiting: the message, the focus to "Sho&w", no window.
    click(b);
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    QCOMPARE(ui::MessageBox::last().text, kNoPending);
    QCOMPARE(ui::MessageBox::last().title, shell::programInfo(kind).title);
    QCOMPARE(ui::MessageBox::last().icon, ui::Icon::Information);
    QCOMPARE(focusName(w), QStringLiteral("cmd_Show"));
    QVERIFY(!registry(kind).find(opens));

    // Any order waiting, of whatever kind: the button opens its window.
    storeWaitingOrder(db(), kind, QStringLiteral("1"));
    click(w->cmd_Show);
    click(b);
    QWidget* opened = registry(kind).find(opens);
    QVERIFY(opened);
    QCOMPARE(ui::MessageBox::recorded().size(), 1);

    // Shown again (the main menu's list item), the window only gives the focus to "Sho&w".
    QCOMPARE(registry(kind).show(QStringLiteral("frm_MedicineGrid")), w);
    QTRY_COMPARE(focusName(w), QStringLiteral("cmd_Show"));
    QCOMPARE(w->Grid->rows(), 2);

    // The access key presses the button as a click does: its window opens.
    if (accessKey) {
        delete opened;
        test::keyAtFocus(Qt::Key(QChar::fromLatin1(accessKey).toUpper().unicode()), Qt::AltModifier);
        QTRY_VERIFY(registry(kind).find(opens));
        QCOMPARE(ui::MessageBox::recorded().size(), 1);
    }
}

void tst_PendingOrders::escapeRule_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("opens");
    QTest::newRow("counter") << ProgramKind::Counter << "Cmd_XRay"
                             << "frm_XRayOrder";
    QTest::newRow("laboratory") << ProgramKind::Laboratory << "Cmd_NewOrder"
                                << "frm_LabOrder";
    QTest::newRow("pharmacy") << ProgramKind::Pharmacy << "Cmd_NewOrder"
                              << "frm_MedicineOrder";
}

void tst_PendingOrders::escapeRule()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, cancel);
    QFETCH(QString, opens);
    PendingOrdersWindow* w = open(kind);
    QVERIFY(w);

    // Nothing waiting: Esc presses the cancel button, which says so.
    QTest::keyClick(w->Grid, Qt::Key_Escape);
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    QCOMPARE(ui::MessageBox::last().text, kNoPending);
    QCOMPARE(focusName(w), QStringLiteral("cmd_Show"));

    // Orders waiting, the focus elsewhere: the press opens nothing and moves no focus.
    storeWaitingOrder(db(), kind, QStringLiteral("1"));
    click(w->cmd_Show);
    QCOMPARE(focusName(w), QStringLiteral("Grid"));
    QTest::keyClick(w->Grid, Qt::Key_Escape);
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    QVERIFY(!registry(kind).find(opens));
    QCOMPARE(focusName(w), QStringLiteral("Grid"));
    QCOMPARE(w->findChild<QPushButton*>(cancel)->hasFocus(), false);
}

void tst_PendingOrders::exitEndsProgram()
{
    PendingOrdersWindow* w = open(ProgramKind::Pharmacy);
    QVERIFY(w);
    click(w->Cmd_Close);
    QCOMPARE(ui::endProgramCalls(), 1);
    QCOMPARE(ui::MessageBox::recorded().size(), 0);
}

void tst_PendingOrders::doubleClickOpensSettings()
{
    PendingOrdersWindow* w = open(ProgramKind::Laboratory);
    QVERIFY(w);
    // A point of the window's own background, outside every control.
    QPoint background(-1, -1);
    for (int y = 2; y < w->height() && background.x() < 0; y += 4)
        for (int x = 2; x < w->width(); x += 4)
            if (!w->childAt(x, y)) {
                background = QPoint(x, y);
                break;
            }
    QVERIFY(background.x() >= 0);
    QTest::mouseDClick(w, Qt::LeftButton, {}, background);
    QWidget* settings = shell::WindowRegistry::current().find(QStringLiteral("frm_DBConfig"));
    QVERIFY(settings);
    QTRY_VERIFY(settings->isVisible());
    QVERIFY(settings->isWindow());
    QVERIFY(!settings->isModal());
    settings->close();
}

QTEST_MAIN(tst_PendingOrders)
#include "tst_pendingorders.moc"
