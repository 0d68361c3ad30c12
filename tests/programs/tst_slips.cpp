// The order slips of the counter's order window, the deletion window and the
// laboratory's order window, read back from the printed PDF: one room rule for
// all of them.
#include "counter/CounterOrderForm.h"
#include "counter/RegisterWindows.h"
#include "platform/ui/MessageBox.h"
#include "shell/AppState.h"
#include "stations/RegisterWindows.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QPushButton>
#include <QtTest>

using namespace ward;
using namespace ward::test;
using shell::ProgramKind;

class tst_Slips : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        counter::registerWindows();
        stations::registerLaboratoryWindows();
    }
    void cleanup() { endWindowTest(env_, {ProgramKind::Counter, ProgramKind::Laboratory}); }

    void roomAndPanelCompany_data();
    void roomAndPanelCompany();
    void longestAmountsWhole();

private:
    std::unique_ptr<TestEnv> env_;
};

void tst_Slips::roomAndPanelCompany_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("panelCompany");
    const struct {
        const char* tag;
        ProgramKind program;
        const char* window;
    } slips[] = {
        {"counter", ProgramKind::Counter, "frm_LabOrder"},
        {"deletion", ProgramKind::Counter, "frm_DelOrder"},
        {"laboratory", ProgramKind::Laboratory, "frm_LabOrder"},
    };
    for (const auto& s : slips) {
        QTest::addRow("%s, panel company", s.tag) << int(s.program) << s.window << true;
        QTest::addRow("%s, none", s.tag) << int(s.program) << s.window << false;
    }
}

void tst_Slips::roomAndPanelCompany()
{
    QFETCH(int, program);
    QFETCH(QString, window);
    QFETCH(bool, panelCompany);
    const auto kind = ProgramKind(program);
    env_ = beginWindowTest(kind);
    shell::AppCompanyName = QStringLiteral("Tarvel General Hospital");
    const QString db = env_->dbPath();
    const qint64 id = storeOrder(db, QStringLiteral("LT-1"), kind == ProgramKind::Laboratory ? 1 : 0, 0, {},
                                 {"1:1500:CBC", "5:1750:HBA1C"});
    if (!panelCompany)
        execSqlite(db, QStringLiteral("UPDATE Orders SET PanelCompanyID = NULL WHERE OrderID = %1").arg(id));
    showWindow(kind, window);
    QWidget* w = loadedWindow(kind, window);
    QVERIFY(w);
    const QList<QStringList> pages = printedSlip(w);
    QCOMPARE(messages(), QStringList());
    QCOMPARE(pages.size(), 1);
    // The room on the patient's line always; the panel company, when there
    // is one, on a line of its own (beside the doctor).
    const QString company = panelCompany ? QStringLiteral(" Meridian Health") : QString();
    QCOMPARE(pages.first().mid(2, 5),
             (QStringList{"Order No. 1 Date 09-Mar-2026", "Patient 102 - nadia pembrook Room Room 102",
                          "Doctor Dr. Selma Hadley" + company, "S.No. Item Code Item Title Qty", "1 LT001 CBC 1500"}));
}

void tst_Slips::longestAmountsWhole()
{
    env_ = beginWindowTest(ProgramKind::Counter);
    const QString db = env_->dbPath();
    // The longest amounts the boxes take (nine characters) and a total of twelve.
    storeOrder(db, QStringLiteral("LT-1"), 0, 0, {}, {"1:123456789:CBC", "5:1234.5678:HBA1C", "2:0.25:LFT"});
    QWidget* w = openLoaded<counter::CounterOrderForm>(ProgramKind::Counter, QStringLiteral("frm_LabOrder"));
    QVERIFY(w);
    const QList<QStringList> pages = printedSlip(w);
    QCOMPARE(pages.size(), 1);
    // Each amount, and the total, on its line whole.
    const QStringList& text = pages.first();
    for (const char* line :
         {"1 LT001 CBC 123456789", "2 LT005 HBA1C 1234.57", "3 LT002 LFT 0.25", "Lines: 3 Total 123458023.82"})
        QVERIFY2(text.contains(QLatin1String(line)), qPrintable(line + QStringLiteral("\n") + text.join('\n')));
}

QTEST_MAIN(tst_Slips)
#include "tst_slips.moc"
