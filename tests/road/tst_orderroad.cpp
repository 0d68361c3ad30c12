// The road of an order through the programs: a nurse saves it in the nursing
// window, it appears in the pending list of the station it is meant for after
// that list's timed reload (and in no other), the station opens its order
// window from the list, completes it, and the next reload drops it. One
// database file; every station works on a connection of its own.
#include "counter/RegisterWindows.h"
#include "nursing/RegisterWindows.h"
#include "orders/OrderFormBase.h"
#include "orders/OrderRecords.h"
#include "orders/PendingOrdersWindow.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Timer.h"
#include "shell/AppState.h"
#include "shell/Program.h"
#include "shell/WindowRegistry.h"
#include "stations/RegisterWindows.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace ward;
using namespace ward::test;
using orders::PendingOrdersWindow;
using shell::ProgramKind;
using ui::Answer;

namespace {

const QDate kToday(2026, 3, 10);
constexpr int kNurse = 3;

// One road: what the nurse types, where the order goes, how it is completed
// and what the tables and grids show on the way.
struct Road {
    const char* tag;
    QString nurseWindow;
    // The order's one line: each control in the order the focus reaches it
    // after the patient id, the text typed there, then Enter.
    std::vector<std::pair<const char*, QString>> lineKeys;
    ProgramKind station;
    const char* listButton; // the pending window's button that opens the order window
    QString orderWindow;    // the station's order window
    const char* completeButton;
    QString orderNo;
    int arrivesAt;      // Orders.Status the nurse's save writes
    int completedAt;    // Orders.Status the station's completion writes
    QString storedLine; // ItemID|Qty|Notes
    QString pendingRow; // the station's pending grid, every column
    QString shownLine;  // the order window's grid, columns 0..3
};

const Road kRoads[] = {
    {
        .tag = "lab test: nurse to laboratory",
        .nurseWindow = QStringLiteral("frm_LabTests"),
        .lineKeys = {{"dbc_Test", QStringLiteral("cb")}, {"txt_Notes", QStringLiteral("fasting")}},
        .station = ProgramKind::Laboratory,
        .listButton = "Cmd_NewOrder",
        .orderWindow = QStringLiteral("frm_LabOrder"),
        .completeButton = "Cmd_Complete",
        .orderNo = QStringLiteral("LT-1"),
        .arrivesAt = 1,
        .completedAt = 2,
        .storedLine = QStringLiteral("1|1500|CBC FASTING"),
        .pendingRow = QStringLiteral("1|1|101|Omar Castellan|ICU-1|Dr. Bilal Rahmani|NORMAL"),
        .shownLine = QStringLiteral("1|1|CBC FASTING|1500"),
    },
    {
        .tag = "x-ray: nurse to counter",
        .nurseWindow = QStringLiteral("frm_XRay"),
        .lineKeys = {{"dbc_Test", QStringLiteral("chest")}, {"txt_Notes", QStringLiteral("right side")}},
        .station = ProgramKind::Counter,
        .listButton = "Cmd_XRay",
        .orderWindow = QStringLiteral("frm_XRayOrder"),
        .completeButton = "Cmd_CompleteHSP",
        .orderNo = QStringLiteral("XR-1"),
        .arrivesAt = 0,
        .completedAt = 3,
        .storedLine = QStringLiteral("10|1200|CHEST X-RAY PA RIGHT SIDE"),
        .pendingRow = QStringLiteral("1|XR-1|101|Omar Castellan|ICU-1|Dr. Bilal Rahmani|NORMAL|X-RAYS"),
        .shownLine = QStringLiteral("1|1|CHEST X-RAY PA RIGHT SIDE|1200"),
    },
    {
        .tag = "medicine: nurse to pharmacy",
        .nurseWindow = QStringLiteral("frm_MedicineOrder"),
        .lineKeys = {{"txt_Notes", QStringLiteral("paxelol 500mg tab")}, {"txt_Qty", QStringLiteral("2")}},
        .station = ProgramKind::Pharmacy,
        .listButton = "Cmd_NewOrder",
        .orderWindow = QStringLiteral("frm_MedicineOrder"),
        .completeButton = "Cmd_Complete",
        .orderNo = QStringLiteral("MO-1"),
        .arrivesAt = 0,
        .completedAt = 1,
        .storedLine = QStringLiteral("NULL|2|PAXELOL 500MG TAB"),
        .pendingRow = QStringLiteral("1|1|101|Omar Castellan|ICU-1|Dr. Bilal Rahmani|NORMAL"),
        .shownLine = QStringLiteral("1|1|PAXELOL 500MG TAB|2"),
    },
};

constexpr ProgramKind kStations[] = {ProgramKind::Laboratory, ProgramKind::Counter, ProgramKind::Pharmacy};

} // namespace

class tst_OrderRoad : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void orderTravelsToItsStation_data();
    void orderTravelsToItsStation();

private:
    // One program's station: its own connection and its own workspace. The
    // main window is one per process, so the stations' frames are plain
    // workspaces here; the windows open in them as in a main window's.
    struct Station {
        db::ConnectionPtr connection;
        std::unique_ptr<QMdiArea> workspace;
    };
    // The program that acts next; its workspace becomes the active window.
    // The programs' globals are this process's, where in the ward each
    // program runs in a process of its own: the registry the buttons open
    // windows from and the message titles follow the current program, and
    // windows take the main connection when they are created (the pending
    // lists at every reload), so both must be the acting station's.
    void actAs(ProgramKind kind);
    // The station's pending list reloaded by its timer's next tick.
    PendingOrdersWindow* reload(ProgramKind kind);
    QString orderRows() const;
    QString lineRows() const;

    std::unique_ptr<TestEnv> env_;
    std::map<ProgramKind, Station> stations_;
    QString db() const { return env_->dbPath(); }
};

void tst_OrderRoad::initTestCase()
{
    nursing::registerWindows();
    counter::registerWindows();
    stations::registerLaboratoryWindows();
    stations::registerPharmacyWindows();
}

void tst_OrderRoad::init()
{
    env_ = beginWindowTest(ProgramKind::Nursing, kToday, kNurse);
    for (ProgramKind kind :
         {ProgramKind::Nursing, ProgramKind::Laboratory, ProgramKind::Counter, ProgramKind::Pharmacy}) {
        Station& s = stations_[kind];
        s.connection = env_->open();
        s.workspace = std::make_unique<QMdiArea>();
        s.workspace->resize(1200, 800);
        s.workspace->show();
        shell::WindowRegistry::of(kind).setWorkspace(s.workspace.get());
    }
}

void tst_OrderRoad::cleanup()
{
    for (auto& [kind, station] : stations_) {
        shell::WindowRegistry& registry = shell::WindowRegistry::of(kind);
        for (const QString& name : registry.openWindows())
            delete registry.find(name);
        registry.setWorkspace(nullptr);
    }
    stations_.clear();
    endWindowTest(ProgramKind::Nursing, env_);
}

void tst_OrderRoad::actAs(ProgramKind kind)
{
    shell::setCurrentProgram(shell::programInfo(kind));
    shell::MainConnection = stations_.at(kind).connection;
    activate(stations_.at(kind).workspace.get());
}

PendingOrdersWindow* tst_OrderRoad::reload(ProgramKind kind)
{
    actAs(kind);
    auto* w =
        qobject_cast<PendingOrdersWindow*>(shell::WindowRegistry::of(kind).find(QStringLiteral("frm_MedicineGrid")));
    if (!w || !w->TmrInitialize->fire())
        return nullptr;
    return w;
}

QString tst_OrderRoad::orderRows() const { return queryRows(db(), "SELECT OrderNo, Status FROM Orders"); }

QString tst_OrderRoad::lineRows() const
{
    return queryRows(db(), "SELECT ItemID, Qty, Notes FROM OrdersDetail ORDER BY OrderDetailID");
}

void tst_OrderRoad::orderTravelsToItsStation_data()
{
    QTest::addColumn<int>("road");
    for (int i = 0; i < int(std::size(kRoads)); ++i)
        QTest::newRow(kRoads[i].tag) << i;
}

void tst_OrderRoad::orderTravelsToItsStation()
{
    QFETCH(int, road);
    const Road& r = kRoads[road];

    // Every station's work window is open, its list empty.
    for (ProgramKind kind : kStations) {
        actAs(kind);
        auto* list = openLoaded<PendingOrdersWindow>(kind, QStringLiteral("frm_MedicineGrid"));
        QVERIFY(list);
        QCOMPARE(gridRows(list->Grid), QString());
    }

    // The nurse saves the order: the patient, one line, "&Save".
    actAs(ProgramKind::Nursing);
    auto* nurse = openLoaded<orders::OrderFormBase>(ProgramKind::Nursing, r.nurseWindow);
    QVERIFY(nurse);
    typeInto(box(nurse, "txt_PatientID"), QStringLiteral("101"));
    QTest::keyClick(box(nurse, "txt_PatientID"), Qt::Key_Return);
    for (const auto& [control, text] : r.lineKeys) {
        QCOMPARE(focusName(nurse), QString::fromLatin1(control));
        QWidget* c = ctl<QWidget>(nurse, control);
        if (auto* edit = qobject_cast<QLineEdit*>(c))
            edit->selectAll();
        typeKeys(c, text);
        QTest::keyClick(c, Qt::Key_Return);
    }
    click(button(nurse, "cmd_New"));
    QCOMPARE(messages(), QStringList());
    QCOMPARE(orderRows(), r.orderNo + '|' + QString::number(r.arrivesAt));
    QCOMPARE(lineRows(), r.storedLine);

    // The next reload of each station: the order shows in its station's list
    // only, and only there the alert sounds.
    for (ProgramKind kind : kStations) {
        PendingOrdersWindow* list = reload(kind);
        QVERIFY(list);
        QCOMPARE(gridRows(list->Grid), kind == r.station ? r.pendingRow : QString());
    }
    QCOMPARE(ui::soundRequests(), 1);
    QCOMPARE(ui::lastSoundRequest(), PendingOrdersWindow::alertSoundPath());

    // The station opens its order window from the list: it shows the order.
    actAs(r.station);
    shell::WindowRegistry& registry = shell::WindowRegistry::of(r.station);
    click(button(registry.find(QStringLiteral("frm_MedicineGrid")), r.listButton));
    auto* order = qobject_cast<orders::OrderFormBase*>(registry.find(r.orderWindow));
    QVERIFY(order);
    QTRY_VERIFY(order->IsLoaded());
    QCOMPARE(recordText(order), QStringLiteral("Record:1/1"));
    QCOMPARE(box(order, "txt_OrderNo")->text(), r.orderNo.mid(3));
    QCOMPARE(box(order, "txt_PatientID")->text(), QStringLiteral("101"));
    QCOMPARE(lines(order), r.shownLine);

    // It completes the order: the status moves on, the lines stay as saved.
    ui::MessageBox::scriptAnswer(Answer::Yes);
    click(button(order, r.completeButton));
    QCOMPARE(messages(), QStringList{orders::kCompleteQuestion});
    QCOMPARE(orderRows(), r.orderNo + '|' + QString::number(r.completedAt));
    QCOMPARE(lineRows(), r.storedLine);
    QCOMPARE(recordText(order), QStringLiteral("Record:0/0"));
    QCOMPARE(lines(order), QString());

    // The next reload: the list is empty again, and no alert.
    PendingOrdersWindow* list = reload(r.station);
    QVERIFY(list);
    QCOMPARE(gridRows(list->Grid), QString());
    QCOMPARE(ui::soundRequests(), 1);
}

QTEST_MAIN(tst_OrderRoad)
#include "tst_orderroad.moc"
