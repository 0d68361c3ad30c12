// The admitted-patients list of the pharmacy (F6 in its main window) and of
// the laboratory: its rows, its columns, and its keys.
#include "stations/RegisterWindows.h"
#include "stations/AdmittedPatientsList.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Units.h"
#include "shell/AppState.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/WindowRegistry.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace ward;
using namespace ward::test;
using shell::ProgramKind;
using stations::AdmittedPatientsList;

namespace {

// The fixture's open admissions, plus admission 7 whose doctor, room and
// patient rows do not exist.
const QString kAdmitted = QStringLiteral("2|AD-2|101|Omar Castellan|Room 101|Dr. Selma Hadley|ADMITED\n"
                                         "3|AD-3|102|nadia pembrook|Room 102|Dr. Bilal Rahmani|ADMITED\n"
                                         "4|AD-4|103|Zainab Okonjo||dr. aaron lockridge|ADMITED\n"
                                         "5|AD-5|105|Hana Kestrel|Room 102|Dr. Emil Whitlock|ADMITED\n"
                                         "6|AD-6|101|Omar Castellan|ICU-1|Dr. Bilal Rahmani|ADMITED\n"
                                         "7|AD-7|||||ADMITED");

// The grid's rows in key order (the statement has no ordering of its own).
QString sortedRows(ui::FlexGrid* g)
{
    // gridRows gives the rows joined by newlines. They are sorted as text, and that matches key
    // order here only because the keys 2 to 7 are each a single digit.
    QStringList rows = gridRows(g).split('\n');
    std::sort(rows.begin(), rows.end());
    return rows.join('\n');
}

} // namespace

// Each test function gets a fresh environment from init, with admission 7 added, and cleanup ends
// it. Both stations' windows are registered once for the whole run.
class tst_AdmittedPatients : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        stations::registerLaboratoryWindows();
        stations::registerPharmacyWindows();
    }
    void init()
    {
        // Admission 7 points at patient 999, party 99 and room 99, which have no rows. The
        // expected list still shows it, with its patient ID, name, room and doctor fields empty.
        env_ = beginWindowTest();
        execSqlite(env_->dbPath(),
                   "INSERT INTO data_PatientAdmitInfo (AdmitID, AdmitVNo, AdmitDate, PatientID, PartyID, RoomID) "
                   "VALUES (7, 'AD-7', '2025-03-02 08:00:00.000', 999, 99, 99)");
    }
    void cleanup() { endWindowTest(env_); }

    void listAndKeys_data();
    void listAndKeys();
    void emptyList();

private:
    // Returns null when the main window or the list fails to load within five seconds, so the
    // caller's QVERIFY fails before the pointer is used.
    AdmittedPatientsList* openByF6(ProgramKind kind);
    std::unique_ptr<TestEnv> env_;
};

AdmittedPatientsList* tst_AdmittedPatients::openByF6(ProgramKind kind)
{
    // The current program is set before the main window of that kind is shown.
    shell::setCurrentProgram(shell::programInfo(kind));
    shell::showMainWindow(kind);
    shell::MainWindow* main = shell::MainWindow::instance();
    if (!main || !QTest::qWaitFor([main] { return main->IsLoaded; }, 5000))
        return nullptr;
    // F6 is sent to the main window's native window, as a user's key press would be. The list is
    // then found by its registered name in the registry of the same program.
    QTest::keyClick(main->windowHandle(), Qt::Key_F6);
    auto* w = qobject_cast<AdmittedPatientsList*>(shell::WindowRegistry::of(kind).find(QStringLiteral("frm_mainGrid")));
    if (!w || !QTest::qWaitFor([w] { return w->IsLoaded; }, 5000))
        return nullptr;
    return w;
}

// The two stations differ only in the Patient ID column's width: 100 twips in the pharmacy, 1200
// in the laboratory.
void tst_AdmittedPatients::listAndKeys_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<int>("patientIdWidth");
    QTest::newRow("pharmacy") << ProgramKind::Pharmacy << 100;
    QTest::newRow("laboratory") << ProgramKind::Laboratory << 1200;
}

void tst_AdmittedPatients::listAndKeys()
{
    QFETCH(ProgramKind, kind);
    QFETCH(int, patientIdWidth);
    AdmittedPatientsList* w = openByF6(kind);
    QVERIFY(w);
    ui::FlexGrid* g = grid(w);
    QCOMPARE(ctl<QLabel>(w, "lbl_Caption")->text(), QStringLiteral("Admitted Patients List..."));
    QStringList headings;
    // Each heading is recorded as text:width in pixels. VoucherID, at width 0, is a hidden column.
    for (int c = 0; c < g->cols(); ++c)
        headings << g->textMatrix(0, c) + ':' + QString::number(g->columnWidth(c));
    // Expected widths are written in twips and converted with ui::twipsToPx, the same function
    // used on the compared side, so rounding agrees.
    auto px = [](int twips) { return QString::number(ui::twipsToPx(twips)); };
    QCOMPARE(headings, (QStringList{"VoucherID:0", "Adm. #:" + px(1200), "Patient ID:" + px(patientIdWidth),
                                    "Patient Name:" + px(5000), "Room No:" + px(2700), "Doctor Name:" + px(2700),
                                    "Current Status:" + px(2000)}));
    // Admission 7 appears with empty fields, so the list keeps admissions whose doctor, room and
    // patient rows are missing.
    QCOMPARE(sortedRows(g), kAdmitted);
    QCOMPARE(focusName(w), QStringLiteral("Grid"));
    // Sized from the main window: 175 twips narrower, 1400 twips shorter.
    shell::MainWindow* main = shell::MainWindow::instance();
    // Only the width is checked. The main window's width goes to twips, loses 175 twips and comes
    // back to pixels, the same round trip the list's width must match.
    QCOMPARE(w->parentWidget()->width(), ui::twipsToPx(ui::pxToTwips(main->width()) - 175));

    // A discharge shows only after "Sho&w": Enter in the grid presses it.
    execSqlite(env_->dbPath(),
               "UPDATE data_PatientAdmitInfo SET DischargeDate = '2025-03-05 10:00:00.000' WHERE AdmitID = 3");
    // Seven rows are the heading plus admissions 2 to 7. The discharge just written is not seen
    // until the list reloads.
    QCOMPARE(g->rows(), 7);
    // Enter reloads the list through Sho&w, leaving the heading plus five admissions, without
    // AD-3.
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(g->rows(), 6);
    QVERIFY(!sortedRows(g).contains("AD-3"));
    QCOMPARE(focusName(w), QStringLiteral("Grid"));

    // F6 again brings the open list forward without reloading it.
    execSqlite(env_->dbPath(),
               "UPDATE data_PatientAdmitInfo SET DischargeDate = '2025-03-05 10:00:00.000' WHERE AdmitID = 4");
    // Admission 4 is discharged too, yet the second F6 returns the same window with its six rows
    // unchanged: it was brought forward, not reloaded.
    QTest::keyClick(main->windowHandle(), Qt::Key_F6);
    QCOMPARE(shell::WindowRegistry::of(kind).find(QStringLiteral("frm_mainGrid")), w);
    QCOMPARE(g->rows(), 6);

    // Esc closes it.
    QTest::keyClick(g, Qt::Key_Escape);
    // Polled, because the window leaves the registry only once its close has been processed.
    QTRY_VERIFY(!shell::WindowRegistry::of(kind).find(QStringLiteral("frm_mainGrid")));
    // No message box was raised at any step.
    QCOMPARE(messages(), QStringList());
}

void tst_AdmittedPatients::emptyList()
{
    // Discharges every admission, admission 7 included.
    execSqlite(env_->dbPath(), "UPDATE data_PatientAdmitInfo SET DischargeDate = '2025-03-05 10:00:00.000'");
    AdmittedPatientsList* w = openByF6(ProgramKind::Pharmacy);
    QVERIFY(w);
    // A single row is the heading alone.
    QCOMPARE(grid(w)->rows(), 1);
    QCOMPARE(messages(), QStringList());
}

QTEST_MAIN(tst_AdmittedPatients)
#include "tst_admittedpatients.moc"
