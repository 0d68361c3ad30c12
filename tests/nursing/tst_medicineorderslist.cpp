// The nursing program's medicine orders list frm_MedicineGrid: all medicine
// orders or one patient's, newest first, with their status, and the preview
// of the patient's order lines on the slip layout.
#include "nursing/MedicineOrdersList.h"
#include "nursing/RegisterWindows.h"
#include "orders/ReportPrinting.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/SearchList.h"
#include "shell/AppState.h"
#include "shell/Program.h"
#include "shell/SplashWindow.h"
#include "shell/WindowRegistry.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace ward;
using namespace ward::test;
using nursing::MedicineOrdersList;

namespace {

// The open slip previews.
QList<orders::ReportViewerWindow*> previews()
{
    // Scans every widget the application holds, shown or not, so a viewer opened by a click is
    // found wherever it sits; `qobject_cast` passes over all other widgets.
    QList<orders::ReportViewerWindow*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* v = qobject_cast<orders::ReportViewerWindow*>(w))
            out << v;
    return out;
}

// Order number, patient id, name and status of each listed order.
QString listed(MedicineOrdersList* w)
{
    // Row 0 is the grid's header, so rows start at 1. Each row gives columns 1, 2, 3 and 7 joined
    // by '|', and the rows are joined by newlines. A grid with only its header gives the empty
    // string, which is what the "no orders" row expects.
    QStringList out;
    for (int r = 1; r < w->Grid->rows(); ++r)
        out << QStringList{w->Grid->textMatrix(r, 1), w->Grid->textMatrix(r, 2), w->Grid->textMatrix(r, 3),
                           w->Grid->textMatrix(r, 7)}
                   .join('|');
    return out.join('\n');
}

} // namespace

// Each test gets a fresh window-test environment from `init` and gives it back in `cleanup`.
// Anything sent to print fails the test, because this list only previews.
class tst_MedicineOrdersList : public QObject {
    Q_OBJECT
private slots:
    // Registers the nursing windows once, so `open()` can build `frm_MedicineGrid` from its name.
    void initTestCase() { nursing::registerWindows(); }
    void init();
    void cleanup();

    void allOrOnePatient_data();
    void allOrOnePatient();
    void atMostTheNewest500();
    void typingEmptiesTheList();
    void previewOfThePatientsLines();

private:
    MedicineOrdersList* open();
    // Holds the environment made in `init` and handed back in `cleanup`. `db()` reads its path, so
    // `db()` is only valid between the two.
    std::unique_ptr<test::TestEnv> env_;
    QString db() const { return env_->dbPath(); }
};

void tst_MedicineOrdersList::init()
{
    env_ = beginWindowTest(shell::ProgramKind::Nursing);
    // For the whole test, any report sent to print fails it at once; the list is expected to open
    // a preview and never print.
    report::Report::setPrintSink([](const report::Report&) { QFAIL("the list previews, it never prints"); });
}

void tst_MedicineOrdersList::cleanup()
{
    // Clears the failing sink before previews are deleted and the environment ends, so it does not
    // outlive this test.
    report::Report::setPrintSink({});
    // Previews left open by a test are deleted here, so `previews()` in the next test starts from
    // none.
    qDeleteAll(previews());
    endWindowTest(shell::ProgramKind::Nursing, env_);
}

MedicineOrdersList* tst_MedicineOrdersList::open()
{
    // Returns the window once it has loaded, or null; every test checks the result with `QVERIFY`
    // before using it.
    return openLoaded<MedicineOrdersList>(shell::ProgramKind::Nursing, QStringLiteral("frm_MedicineGrid"));
}

void tst_MedicineOrdersList::allOrOnePatient_data()
{
    QTest::addColumn<QString>("patient");
    QTest::addColumn<QString>("expected");
    // All orders, newest first by number. MO-2 was stored with status 1 and shows COMPLETED; the
    // others show PENDING.
    QTest::newRow("all")
        << ""
        << "3|101|Omar Castellan|PENDING\n2|101|Omar Castellan|COMPLETED\n1|102|nadia pembrook|PENDING";
    QTest::newRow("one patient") << "101"
                                 << "3|101|Omar Castellan|PENDING\n2|101|Omar Castellan|COMPLETED";
    // Patient 106 has no orders, so the grid keeps only its header and `listed()` gives "".
    QTest::newRow("no orders") << "106"
                               << "";
}

void tst_MedicineOrdersList::allOrOnePatient()
{
    QFETCH(QString, patient);
    QFETCH(QString, expected);
    // Four orders are stored. `three + 1` below is taken as LT-4's OrderID, the next one stored,
    // so orders 2, 3 and LT-4 move to patient 101. LT-4 never appears in the expected lists, so
    // only MO- orders are listed.
    storeOrder(db(), QStringLiteral("MO-1"), 0);
    const qint64 two = storeOrder(db(), QStringLiteral("MO-2"), 1);
    const qint64 three = storeOrder(db(), QStringLiteral("MO-3"), 0);
    storeOrder(db(), QStringLiteral("LT-4"), 0);
    test::execSqlite(db(), QStringLiteral("UPDATE Orders SET PatientID = 101 WHERE OrderID IN (%1, %2, %3)")
                               .arg(two)
                               .arg(three)
                               .arg(three + 1));
    MedicineOrdersList* w = open();
    QVERIFY(w);
    QCOMPARE(w->lbl_Caption->text(), QStringLiteral("Pharmacy Pending Medicine Orders List..."));
    QCOMPARE(focusName(w), QStringLiteral("txt_PatientID"));
    typeKeys(w->txt_PatientID, patient);
    QTest::keyClick(w->txt_PatientID, Qt::Key_Return); // Enter presses "Sho&w"
    QCOMPARE(listed(w), expected);
    // Focus moves to the grid only when there is a row to go to; with an empty list the test makes
    // no claim about focus.
    if (!expected.isEmpty())
        QCOMPARE(focusName(w), QStringLiteral("Grid"));
}

void tst_MedicineOrdersList::atMostTheNewest500()
{
    // The recursive query stores 501 pending orders, MO-1 to MO-501, all for patient 102 on one
    // date.
    test::execSqlite(db(),
                     QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 501) "
                                    "INSERT INTO Orders (OrderNo, OrderDate, PatientID, Status, LoginID) "
                                    "SELECT 'MO-' || i, '2026-03-09 00:00:00.000', 102, 0, 1 FROM n"));
    MedicineOrdersList* w = open();
    QVERIFY(w);
    click(w->cmd_Show);
    // 501 rows are the header plus 500 orders. Newest first, row 1 shows 501 and row 500 shows 2,
    // so MO-1, the oldest, is left out. Column 1 shows the number without its prefix.
    QCOMPARE(w->Grid->rows(), 501);
    QCOMPARE(w->Grid->textMatrix(1, 1), QStringLiteral("501"));
    QCOMPARE(w->Grid->textMatrix(500, 1), QStringLiteral("2"));
}

void tst_MedicineOrdersList::typingEmptiesTheList()
{
    storeOrder(db(), QStringLiteral("MO-1"), 0);
    MedicineOrdersList* w = open();
    QVERIFY(w);
    click(w->cmd_Show);
    // One listed order gives two rows, the header and the order.
    QCOMPARE(w->Grid->rows(), 2);
    typeInto(w->txt_PatientID, QStringLiteral("1 x")); // a space and letters are refused
    QCOMPARE(w->txt_PatientID->text(), QStringLiteral("1"));
    // Changing the patient id empties the grid down to its header, so a listed order never stands
    // beside an id it was not shown for.
    QCOMPARE(w->Grid->rows(), 1);
}

void tst_MedicineOrdersList::previewOfThePatientsLines()
{
    // Item keys name the line's own table: item 1 is a medicine (MD001) and a
    // lab test (LT001), 10 an X-ray (XR001), 31 a medicine (MD031) and a
    // service (charges have no code).
    storeOrder(db(), QStringLiteral("MO-1"), 0, 0, {}, {"NULL:2:PAXELOL 500MG TAB", "NULL:-1:ZELOTIN SYP 60ML"});
    storeOrder(db(), QStringLiteral("LT-2"), 0, 0, {}, {"1:1500:CBC "});
    storeOrder(db(), QStringLiteral("XR-3"), 0, 0, {}, {"10:1200:CHEST X-RAY PA "});
    storeOrder(db(), QStringLiteral("HS-4"), 0, 0, {}, {"31:250:NEBULIZATION "});
    storeOrder(db(), QStringLiteral("MO-5"), 0, 0, {}, {"1:3:PAXELOL 500MG TAB"});
    MedicineOrdersList* w = open();
    QVERIFY(w);
    // No patient typed: a click on a listed order previews nothing.
    click(w->cmd_Show);
    clickLine(w->Grid, 1, 3);
    QVERIFY(previews().isEmpty());

    // Orders stored this way belong to patient 102 (the slip rows show "102 - ..."). With the id
    // typed, a click on the first line opens exactly one preview. `QTRY` waits for it to appear.
    typeInto(w->txt_PatientID, QStringLiteral("102"));
    click(w->cmd_Show);
    clickLine(w->Grid, 1, 3);
    QTRY_COMPARE(previews().size(), 1);
    // The preview holds the same report object that `rpt_SlipA()` returns.
    const report::ReportPtr slip = previews().first()->Temp;
    QCOMPARE(slip, orders::rpt_SlipA());
    QCOMPARE(slip->reportTitle(), QStringLiteral("MEDICINE ORDER INVOICE"));
    // Every order line of the patient, of every kind.
    QStringList rows;
    for (const orders::slip::Row& r : orders::slip::rows(*slip))
        rows << r.orderNo + QLatin1Char('|') + r.patientName + QLatin1Char('|') + r.itemCode + QLatin1Char('|')
                    + r.itemTitle + QLatin1Char('|') + QString::number(r.qty.toDouble());
    // Every order of the patient is on the slip, not only the medicine ones: lab test, X-ray and
    // service lines too. Numbers appear without their prefix, and the patient shows as "id -
    // name".
    QCOMPARE(rows.join('\n'), QStringLiteral("1|102 - nadia pembrook||PAXELOL 500MG TAB|2\n"
                                             "1|102 - nadia pembrook||ZELOTIN SYP 60ML|-1\n"
                                             "2|102 - nadia pembrook|LT001|CBC |1500\n"
                                             "3|102 - nadia pembrook|XR001|CHEST X-RAY PA |1200\n"
                                             "4|102 - nadia pembrook||NEBULIZATION |250\n"
                                             "5|102 - nadia pembrook|MD001|PAXELOL 500MG TAB|3"));
    QVERIFY(previews().first()->CRViewer->pageCount() >= 1);
}

QTEST_MAIN(tst_MedicineOrdersList)
#include "tst_medicineorderslist.moc"
