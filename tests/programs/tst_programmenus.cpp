// Every window name in a program's tables names a window its library
// registers: each menu item that shows a window, the work window its main
// window opens, and each order button of its pending-orders window. An item
// that opens nothing on purpose stands on the list below; any other item that
// opens nothing is a mistake (a click on it would silently do nothing).
#include "counter/RegisterWindows.h"
#include "nursing/RegisterWindows.h"
#include "orders/PendingOrdersWindow.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/WindowRegistry.h"
#include "stations/RegisterWindows.h"

#include <QtTest>

using namespace ward;
using shell::MenuAction;
using shell::ProgramKind;
using Kind = ui::MenuBar::Kind;

Q_DECLARE_METATYPE(ward::shell::ProgramKind)

namespace {

struct Program {
    const char* name;
    ProgramKind kind;
    void (*registerWindows)();
    const shell::ProgramMenu& (*menu)();
    const orders::PendingOrdersDesign* (*pending)(); // nullptr: the program has no pending-orders window
};

const Program kPrograms[] = {
    {"nursing", ProgramKind::Nursing, nursing::registerWindows, nursing::mainMenu, nullptr},
    {"counter", ProgramKind::Counter, counter::registerWindows, counter::mainMenu,
     [] { return &counter::pendingOrdersDesign(); }},
    {"laboratory", ProgramKind::Laboratory, stations::registerLaboratoryWindows, stations::laboratoryMenu,
     [] { return &stations::laboratoryPendingDesign(); }},
    {"pharmacy", ProgramKind::Pharmacy, stations::registerPharmacyWindows, stations::pharmacyMenu,
     [] { return &stations::pharmacyPendingDesign(); }},
};

// Menu items that open nothing on purpose, by program and key: the pharmacy
// has no hospital-services order list.
const QList<std::pair<ProgramKind, QString>> kOpensNothing = {
    {ProgramKind::Pharmacy, QStringLiteral("mnuRptHospitalServices")},
};

bool opensNothingOnPurpose(ProgramKind kind, const QString& key) { return kOpensNothing.contains({kind, key}); }

} // namespace

class tst_ProgramMenus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void menuInstalledWithWindows_data() { programs(); }
    void menuInstalledWithWindows();
    void menuRowsNameRegisteredWindows_data() { programs(); }
    void menuRowsNameRegisteredWindows();
    void workWindowAndPendingButtonsAreRegistered_data() { programs(); }
    void workWindowAndPendingButtonsAreRegistered();
    void opensNothingListNamesItemsThatOpenNothing();

private:
    void programs();
};

void tst_ProgramMenus::initTestCase()
{
    for (const Program& p : kPrograms)
        p.registerWindows();
}

void tst_ProgramMenus::programs()
{
    QTest::addColumn<int>("program");
    for (int i = 0; i < int(std::size(kPrograms)); ++i)
        QTest::newRow(kPrograms[i].name) << i;
}

void tst_ProgramMenus::menuInstalledWithWindows()
{
    QFETCH(int, program);
    const Program& p = kPrograms[program];
    // Registering the program's windows installs its menu for its main window.
    const shell::ProgramMenu& installed = shell::programMenu(p.kind);
    QCOMPARE(QString::fromUtf8(installed.workWindow), QString::fromUtf8(p.menu().workWindow));
    QCOMPARE(installed.rows.size(), p.menu().rows.size());
    QVERIFY(!installed.rows.isEmpty());
}

void tst_ProgramMenus::menuRowsNameRegisteredWindows()
{
    QFETCH(int, program);
    const Program& p = kPrograms[program];
    const shell::WindowRegistry& registry = shell::WindowRegistry::of(p.kind);
    for (const shell::MenuRow& row : p.menu().rows) {
        const QString key = QString::fromUtf8(row.key);
        const QString window = QString::fromUtf8(row.window);
        switch (row.action) {
        case MenuAction::ShowWindow:
            QVERIFY2(registry.has(window), qPrintable(key + QStringLiteral(" shows unregistered ") + window));
            break;
        case MenuAction::Nothing:
            QVERIFY2(window.isEmpty(), qPrintable(key + QStringLiteral(" names a window it does not show")));
            if (row.kind == Kind::Item || row.kind == Kind::TopItem)
                QVERIFY2(opensNothingOnPurpose(p.kind, key), qPrintable(key + QStringLiteral(" opens nothing")));
            break;
        case MenuAction::ShutDown:
        case MenuAction::Exit:
            QVERIFY2(row.kind == Kind::Item || row.kind == Kind::TopItem, qPrintable(key));
            QVERIFY2(window.isEmpty(), qPrintable(key));
            break;
        }
    }
}

void tst_ProgramMenus::workWindowAndPendingButtonsAreRegistered()
{
    QFETCH(int, program);
    const Program& p = kPrograms[program];
    const shell::WindowRegistry& registry = shell::WindowRegistry::of(p.kind);
    const QString work = QString::fromUtf8(p.menu().workWindow);
    QVERIFY2(registry.has(work), qPrintable(work));
    if (!p.pending)
        return;
    const orders::PendingOrdersDesign* design = p.pending();
    QVERIFY(!design->orderButtons.empty());
    for (const orders::PendingButton& b : design->orderButtons)
        QVERIFY2(registry.has(b.opens), qPrintable(b.name + QStringLiteral(" opens unregistered ") + b.opens));
}

void tst_ProgramMenus::opensNothingListNamesItemsThatOpenNothing()
{
    // The list stays true: each entry is an item of its program's menu that
    // opens nothing.
    for (const auto& [kind, key] : kOpensNothing) {
        const Program* p = nullptr;
        for (const Program& candidate : kPrograms)
            if (candidate.kind == kind)
                p = &candidate;
        QVERIFY(p);
        bool found = false;
        for (const shell::MenuRow& row : p->menu().rows)
            if (QString::fromUtf8(row.key) == key) {
                found = true;
                QVERIFY2(row.action == MenuAction::Nothing && row.kind == Kind::Item, qPrintable(key));
            }
        QVERIFY2(found, qPrintable(key));
    }
}

QTEST_MAIN(tst_ProgramMenus)
#include "tst_programmenus.moc"
