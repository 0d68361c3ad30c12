// A disk with no room left under every write of the programs: the nursing
// save, the counter's rate update and completion, the deletion window's line
// rewrite and deletion, the laboratory's completion and the work list's
// done-mark. Each
// says so, writes nothing, keeps the program, the window and what it holds,
// and the same press writes once the disk has room.
#include "counter/RegisterWindows.h"
#include "nursing/RegisterWindows.h"
#include "nursing/WorkListWindow.h"
#include "orders/OrderRecords.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shell/AppState.h"
#include "shell/ErrorGuard.h"
#include "stations/RegisterWindows.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <map>

using namespace ward;
using namespace ward::test;
using shell::ProgramKind;
using ui::Answer;

namespace {

const QString kDeleteQuestion = QStringLiteral("Are you sure you want to Delete this Record...");
const QString kDoneQuestion = QStringLiteral("Are you sure you want to Update this Record Status...DONE!!!");

// One write: the program, the window brought up to the press, the press, the
// question it asks first (if any), and what the written rows hold after it.
struct Write {
    ProgramKind program;
    std::function<QWidget*()> prepare;
    std::function<void(QWidget*)> press;
    QString question;
    QString written;
};

// The window of the program, shown and past its first activation.
QWidget* opened(ProgramKind program, const QString& name)
{
    showWindow(program, name);
    return loadedWindow(program, name);
}

// What the window shows: its state, its number and record, its lines.
QString shown(QWidget* w)
{
    if (auto* list = qobject_cast<nursing::WorkListWindow*>(w))
        return gridRows(list->Grid2);
    return button(w, "cmd_New")->text() + '|' + recordText(w) + '|' + box(w, "txt_OrderNo")->text() + '|'
           + box(w, "txt_PatientID")->text() + '\n' + lines(w);
}

// Every row of the two order tables.
QString orderTables(const QString& db)
{
    return queryRows(db, QStringLiteral("SELECT OrderID, OrderNo, Status FROM Orders ORDER BY OrderID")) + '\n'
           + queryRows(db, QStringLiteral("SELECT OrderDetailID, OrderID, ItemID, Qty, Notes, OrderStatus FROM "
                                          "OrdersDetail ORDER BY OrderDetailID"));
}

const std::map<QString, Write>& writes()
{
    static const std::map<QString, Write> table{
        {"nursing save",
         {ProgramKind::Nursing,
          [] {
              QWidget* w = opened(ProgramKind::Nursing, QStringLiteral("frm_LabTests"));
              typeInto(box(w, "txt_PatientID"), QStringLiteral("101"));
              QTest::keyClick(box(w, "txt_PatientID"), Qt::Key_Return);
              typeInto(list(w, "dbc_Test"), QStringLiteral("cb"));
              QTest::keyClick(list(w, "dbc_Test"), Qt::Key_Return);
              typeKeys(box(w, "txt_Notes"), QStringLiteral("fasting"));
              QTest::keyClick(box(w, "txt_Notes"), Qt::Key_Return);
              return w;
          },
          [](QWidget* w) { click(button(w, "cmd_New")); }, QString(),
          "1|LT-1|0\n2|LT-2|1\n1|1|1|1500|CBC|0\n2|1|5|1750|HBA1C|0\n3|2|1|1500|CBC FASTING|0"}},
        {"counter rate update",
         {ProgramKind::Counter,
          [] {
              QWidget* w = opened(ProgramKind::Counter, QStringLiteral("frm_LabOrder"));
              click(button(w, "cmd_New"));
              typeRate(w, 2, QStringLiteral("1600"));
              return w;
          },
          [](QWidget* w) { click(button(w, "cmd_New")); }, QString(),
          "1|LT-1|0\n1|1|1|1500|CBC|0\n2|1|5|1600|HBA1C|0"}},
        {"counter completion",
         {ProgramKind::Counter,
          [] {
              QWidget* w = opened(ProgramKind::Counter, QStringLiteral("frm_LabOrder"));
              return w;
          },
          [](QWidget* w) {
              ui::MessageBox::scriptAnswer(Answer::Yes);
              click(button(w, "Cmd_CompleteHSP"));
          },
          orders::kCompleteQuestion, "1|LT-1|3\n1|1|1|1500|CBC|0\n2|1|5|1750|HBA1C|0"}},
        {"deletion rewrite",
         {ProgramKind::Counter,
          [] {
              QWidget* w = opened(ProgramKind::Counter, QStringLiteral("frm_DelOrder"));
              click(button(w, "cmd_New"));
              typeRate(w, 1, QStringLiteral("1400"));
              return w;
          },
          [](QWidget* w) { click(button(w, "cmd_New")); }, QString(),
          "1|LT-1|0\n3|1|1|1400|CBC|0\n4|1|5|1750|HBA1C|0"}},
        {"deletion",
         {ProgramKind::Counter, [] { return opened(ProgramKind::Counter, QStringLiteral("frm_DelOrder")); },
          [](QWidget* w) {
              ui::MessageBox::scriptAnswer(Answer::Yes);
              click(button(w, "cmd_Delete"));
          },
          kDeleteQuestion, "\n"}},
        {"laboratory completion",
         {ProgramKind::Laboratory,
          [] {
              QWidget* w = opened(ProgramKind::Laboratory, QStringLiteral("frm_LabOrder"));
              return w;
          },
          [](QWidget* w) {
              ui::MessageBox::scriptAnswer(Answer::Yes);
              click(button(w, "Cmd_Complete"));
          },
          orders::kCompleteQuestion, "1|LT-1|2\n1|1|1|1500|CBC|0\n2|1|5|1750|HBA1C|0"}},
        {"work-list done-mark",
         {ProgramKind::Nursing,
          [] {
              auto* w =
                  qobject_cast<nursing::WorkListWindow*>(opened(ProgramKind::Nursing, QStringLiteral("frm_mainGrid")));
              clickLine(w->Grid, rowWith(w->Grid, 1, QStringLiteral("3")), 4);
              return w;
          },
          [](QWidget* w) {
              ui::MessageBox::scriptAnswer(Answer::Yes);
              doubleClickLine(qobject_cast<nursing::WorkListWindow*>(w)->Grid2, 2, 9);
          },
          kDoneQuestion, "1|LT-1|0\n1|1|1|1500|CBC|0\n2|1|5|1750|HBA1C|1"}},
    };
    return table;
}

} // namespace

class tst_DiskFull : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        nursing::registerWindows();
        counter::registerWindows();
        stations::registerLaboratoryWindows();
    }
    void cleanup() { endWindowTest(env_, {ProgramKind::Nursing, ProgramKind::Counter, ProgramKind::Laboratory}); }

    void writeKeepsTheEntry_data();
    void writeKeepsTheEntry();

private:
    std::unique_ptr<TestEnv> env_;
};

void tst_DiskFull::writeKeepsTheEntry_data()
{
    QTest::addColumn<QString>("write");
    for (const auto& [name, write] : writes())
        QTest::newRow(qPrintable(name)) << name;
}

void tst_DiskFull::writeKeepsTheEntry()
{
    QFETCH(QString, write);
    const Write& w = writes().at(write);
    env_ = beginWindowTest(w.program);
    ui::resetEndProgramCalls();
    const QString db = env_->dbPath();
    // A lab-test order waiting at the counter, as the laboratory would see it
    // once sent on; the nursing save adds one of its own.
    const qint64 id = storeOrder(db, QStringLiteral("LT-1"), w.program == ProgramKind::Laboratory ? 1 : 0, 0, {},
                                 {"1:1500:CBC", "5:1750:HBA1C"});
    QCOMPARE(id, 1);
    const QString stored = orderTables(db);

    FullDisk full;
    // The program's connection opened on the full disk: it reads, but cannot write.
    env_->openAsMain();
    QWidget* window = w.prepare();
    QVERIFY(window && isLoaded(window));
    const QString before = shown(window);
    ui::MessageBox::clearRecorded();
    w.press(window);
    QStringList said{QString::fromLatin1(shell::kDiskFullMessage)};
    if (!w.question.isEmpty())
        said.prepend(w.question);
    QCOMPARE(messages(), said);
    QCOMPARE(ui::MessageBox::last().icon, ui::Icon::Information);
    // The program running, nothing written, the window as it was.
    QCOMPARE(ui::endProgramCalls(), 0);
    QVERIFY(!shell::MainConnection->inTransaction());
    QCOMPARE(orderTables(db), stored);
    QCOMPARE(shown(window), before);

    // With room on the disk, the same press writes.
    full.makeRoom();
    ui::MessageBox::clearRecorded();
    w.press(window);
    said.removeLast();
    QCOMPARE(messages(), said);
    QCOMPARE(ui::endProgramCalls(), 0);
    QCOMPARE(orderTables(db), w.written);
}

QTEST_MAIN(tst_DiskFull)
#include "tst_diskfull.moc"
