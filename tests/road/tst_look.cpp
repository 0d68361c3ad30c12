// How the windows of all four programs look at their sizes: every caption,
// label and grid header shows whole in the design's fonts, and every button
// and grid of a program's windows lies in view of its maximised main window
// at common screen sizes.
#include "counter/RegisterWindows.h"
#include "nursing/RegisterWindows.h"
#include "stations/RegisterWindows.h"

#include "orders/OrderFormBase.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "shell/AppState.h"
#include "shell/DBConfigWindow.h"
#include "shell/LoginWindow.h"
#include "shell/MainWindow.h"
#include "shell/SplashWindow.h"
#include "shell/WindowRegistry.h"
#include "tests/support/LookChecks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QMdiArea>
#include <QtTest>

using namespace ward;
using namespace ward::test;
using shell::ProgramKind;

Q_DECLARE_METATYPE(ProgramKind)

namespace {

const struct {
    const char* name;
    ProgramKind kind;
} kPrograms[] = {
    {"Wardora", ProgramKind::Nursing},
    {"Tolvane", ProgramKind::Counter},
    {"Assaro", ProgramKind::Laboratory},
    {"Dosora", ProgramKind::Pharmacy},
};

// Texts a design cuts on purpose: the pharmacy's admitted-patients list gives
// its "Patient ID" column 100 twips.
const struct {
    ProgramKind kind;
    const char* start;
} kDesignedCuts[] = {
    {ProgramKind::Pharmacy, "frm_mainGrid: Frame.Grid column 2 "},
};

QStringList withoutDesignedCuts(ProgramKind kind, QStringList cut)
{
    for (const auto& designed : kDesignedCuts)
        if (designed.kind == kind)
            cut.removeIf([&](const QString& line) { return line.startsWith(QLatin1String(designed.start)); });
    return cut;
}

// The main window maximised on a screen of that size, with a task bar of 40
// pixels and a title bar of 30: the frame the program records at its first
// activation, and the main window's own (client) size.
void maximiseOn(QWidget* main, QSize screen)
{
    const QSize frame(screen.width(), screen.height() - 40);
    shell::MainWindowWidth = ui::pxToTwips(frame.width());
    shell::MainWindowHeight = ui::pxToTwips(frame.height());
    main->showNormal();
    main->resize(frame.width(), frame.height() - 30);
    settle();
}

// The texts a window cuts with every box filled, as it opens and, for an order
// window that opens on a new order, in its browse state too (the captions differ).
QStringList filledTexts(QWidget* w)
{
    QStringList cut = cutTexts(w, true, true);
    auto* form = qobject_cast<orders::OrderFormBase*>(w);
    if (!form || form->FormMode() != orders::OrderFormBase::FormModes::New)
        return cut;
    ui::MessageBox::scriptAnswer(ui::Answer::Yes);
    click(button(w, "cmd_Close"));
    settle();
    for (const QString& line : cutTexts(w, true, true))
        cut << QStringLiteral("browse state: ") + line;
    return cut;
}

// Opens every window of the program, one after another, and hands each to the check.
QStringList eachWindow(ProgramKind kind, const std::function<QStringList(QWidget*)>& check)
{
    QStringList found;
    QStringList names = shell::WindowRegistry::of(kind).names();
    names.sort();
    for (const QString& name : names) {
        QWidget* w = showWindow(kind, name);
        if (!w) {
            found << name + QStringLiteral(": does not open");
            continue;
        }
        settle();
        settle();
        for (const QString& line : check(w))
            found << name + QStringLiteral(": ") + line;
    }
    return found;
}

} // namespace

class tst_Look : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        nursing::registerWindows();
        counter::registerWindows();
        stations::registerLaboratoryWindows();
        stations::registerPharmacyWindows();
    }

    void cleanup()
    {
        if (env_)
            endWindowTest(kind_, env_);
    }

    void designFont();
    void shellTextsFit();
    void textsFit_data();
    void textsFit();
    void staysInView_data();
    void staysInView();
    void designLooks_data();
    void designLooks();

private:
    // Opens the program's main window maximised on a screen of that size.
    QWidget* begin(ProgramKind kind, QSize screen);
    ProgramKind kind_ = ProgramKind::Nursing;
    std::unique_ptr<TestEnv> env_;
};

QWidget* tst_Look::begin(ProgramKind kind, QSize screen)
{
    kind_ = kind;
    env_ = beginWindowTest(kind);
    QWidget* main = openMainWindow(kind);
    if (main)
        maximiseOn(main, screen);
    return main;
}

// The designs' MS Sans Serif, and the default font, are drawn in the
// metric-compatible face.
void tst_Look::designFont()
{
    env_ = beginWindowTest(ProgramKind::Nursing);
    QCOMPARE(QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QApplication::font().pointSizeF(), 8.25);
}

// The windows every program shares outside its main window: the splash, the
// login and the database settings.
void tst_Look::shellTextsFit()
{
    env_ = beginWindowTest(ProgramKind::Counter);
    QStringList cut;
    shell::frmSplash* splash = shell::frmSplash::instance();
    splash->show();
    QVERIFY(settle());
    for (const QString& line : cutTexts(splash))
        cut << QStringLiteral("splash: ") + line;
    splash->hide();
    QWidget* login = shell::frm_Login::showWindow();
    QVERIFY(login && settle());
    for (const QString& line : cutTexts(login))
        cut << QStringLiteral("frm_Login: ") + line;
    delete login;
    QWidget* settings = shell::frm_DBConfig::showModeless();
    QVERIFY(settings && settle());
    for (const QString& line : cutTexts(settings))
        cut << QStringLiteral("frm_DBConfig: ") + line;
    delete settings;
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("\n") + cut.join(QLatin1Char('\n'))));
}

void tst_Look::textsFit_data()
{
    QTest::addColumn<ProgramKind>("kind");
    for (const auto& p : kPrograms)
        QTest::newRow(p.name) << p.kind;
}

// Every window of the program at its design size, over the fixture's
// orders and admissions, with each box holding the longest value it takes:
// no text of a control is cut.
void tst_Look::textsFit()
{
    QFETCH(ProgramKind, kind);
    QVERIFY(begin(kind, QSize(1366, 768)));
    const QStringList cut = withoutDesignedCuts(kind, eachWindow(kind, filledTexts));
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("\n") + cut.join(QLatin1Char('\n'))));
}

void tst_Look::staysInView_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QSize>("screen");
    for (const auto& p : kPrograms)
        for (const QSize screen : {QSize(1366, 768), QSize(1600, 1000), QSize(1920, 1080)})
            QTest::addRow("%s %dx%d", p.name, screen.width(), screen.height()) << p.kind << screen;
}

// Every button and grid of every window of the program lies inside the main
// window's workspace when the main window is maximised on the screen.
void tst_Look::staysInView()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QSize, screen);
    QVERIFY(begin(kind, screen));
    QWidget* viewport = shell::WindowRegistry::of(kind).workspace()->viewport();
    const QStringList hidden = eachWindow(kind, [viewport](QWidget* w) { return outOfView(w, viewport); });
    QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("\n") + hidden.join(QLatin1Char('\n'))));
}

void tst_Look::designLooks_data()
{
    QTest::addColumn<ProgramKind>("kind");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("expected");
    const QString inputFont = QStringLiteral("Liberation Sans 9.75 bold");
    for (const char* window : {"frm_MedicineOrder", "frm_MedicineOrder2"}) {
        for (const char* list : {"dbc_Patient", "dbc_Doctor", "dbc_Room", "dbc_PanelCompany"}) {
            QTest::addRow("%s %s back", window, list) << ProgramKind::Nursing << window << list << "back"
                                                      << "#c0ffc0";
            QTest::addRow("%s %s font", window, list) << ProgramKind::Nursing << window << list << "font" << inputFont;
        }
        for (const char* box : {"txt_PatientID", "txt_OrderNo", "txt_Remarks", "Cbo_OrderType", "txt_Notes", "txt_Qty"})
            QTest::addRow("%s %s font", window, box) << ProgramKind::Nursing << window << box << "font" << inputFont;
    }
    for (const char* button : {"Cmd_CancelMedicine", "Cmd_CancelLabTest", "Cmd_CancelXRay", "Cmd_CancelHSPService",
                               "Cmd_MedicineOrder", "Cmd_LabTests", "Cmd_XRay", "Cmd_HospitalServices", "Cmd_Close"})
        QTest::addRow("work list %s", button) << ProgramKind::Nursing << "frm_mainGrid" << button << "button"
                                              << "#ebebeb";
    // Rows one line of the grid's font high (at least 200 twips), the header row
    // twice the minimum row height as the grid gives it back.
    QTest::newRow("pharmacy admitted patients") << ProgramKind::Pharmacy << "frm_mainGrid"
                                                << "Grid"
                                                << "rows"
                                                << "26";
    QTest::newRow("laboratory admitted patients") << ProgramKind::Laboratory << "frm_mainGrid"
                                                  << "Grid"
                                                  << "rows"
                                                  << "26";
}

// The looks the designs give single controls.
void tst_Look::designLooks()
{
    QFETCH(ProgramKind, kind);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, look);
    QFETCH(QString, expected);
    QVERIFY(begin(kind, QSize(1366, 768)));
    QWidget* w = showWindow(kind, window);
    QVERIFY(w);
    QVERIFY(settle());
    auto* c = w->findChild<QWidget*>(control);
    QVERIFY(c);
    if (look == QLatin1String("back")) {
        QCOMPARE(c->palette().color(QPalette::Base).name(), expected);
    } else if (look == QLatin1String("button")) {
        QCOMPARE(c->palette().color(QPalette::Button).name(), expected);
    } else if (look == QLatin1String("font")) {
        const QFontInfo f(c->font());
        QCOMPARE(QStringLiteral("%1 %2%3").arg(f.family()).arg(c->font().pointSizeF()).arg(f.bold() ? " bold" : ""),
                 expected);
    } else {
        auto* g = qobject_cast<ui::FlexGrid*>(c);
        QVERIFY(g && g->rows() > 1);
        for (int row = 0; row < g->rows() - 1; ++row)
            QCOMPARE(g->rowHeight(row), qMax(ui::twipsToPx(200), g->fontMetrics().height() + 4));
        QCOMPARE(QString::number(g->horizontalHeader()->height()), expected);
    }
}

QTEST_MAIN(tst_Look)
#include "tst_look.moc"
