/*
 * Drives real program windows in tests as a user would. Every control lookup goes through
 * findControl, which stops the whole test with qFatal when no child of that name and class exists.
 * Clicks and typing first make the control's window active. Grid helpers take 1-based grid rows,
 * where row 0 is the header. Search lists pass through one show hook: expectNoList notes and
 * closes each list, and onNextList hands one list to a body. beginWindowTest installs that hook on
 * a fresh main database, and endWindowTest removes it and closes everything before it compares
 * what was collected.
 */
#include "tests/support/WindowDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestSupport.h"

#include "orders/ReportPrinting.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SearchList.h"
#include "shell/AppState.h"
#include "shell/MainWindow.h"
#include "shell/SplashWindow.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

namespace ward::test {

QWidget* findControl(QWidget* w, const char* name, const char* className)
{
    QWidget* c = nullptr;
    // A null window finds nothing and so ends in qFatal as well; among several matches, the first
    // in findChildren order that inherits the class wins.
    if (w)
        for (QWidget* child : w->findChildren<QWidget*>(QLatin1String(name)))
            if (child->inherits(className)) {
                c = child;
                break;
            }
    if (!c)
        qFatal("control %s not found", name);
    return c;
}

QLineEdit* box(QWidget* w, const char* name) { return ctl<QLineEdit>(w, name); }
ui::DataCombo* list(QWidget* w, const char* name) { return ctl<ui::DataCombo>(w, name); }
QPushButton* button(QWidget* w, const char* name) { return ctl<QPushButton>(w, name); }
ui::FlexGrid* grid(QWidget* w, const char* name) { return ctl<ui::FlexGrid>(w, name); }
QString recordText(QWidget* w) { return ctl<QLabel>(w, "Panel1")->text(); }
QString focusName(QWidget* w) { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }

QString lines(QWidget* w)
{
    ui::FlexGrid* g = grid(w);
    QStringList out;
    // Only columns 0 to 3 are read, whatever cols() reports; rows start at 1 to skip the header.
    for (int r = 1; r < g->rows(); ++r)
        out << QStringList{g->textMatrix(r, 0), g->textMatrix(r, 1), g->textMatrix(r, 2), g->textMatrix(r, 3)}.join(
            '|');
    return out.join('\n');
}

QString gridRows(ui::FlexGrid* g)
{
    QStringList out;
    for (int r = 1; r < g->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->cols(); ++c)
            cells << g->textMatrix(r, c);
        out << cells.join('|');
    }
    return out.join('\n');
}

int rowWith(ui::FlexGrid* g, int column, const QString& text)
{
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, column) == text)
            return r;
    // Row 0 is the header and never a data line, so 0 can stand for "not found".
    return 0;
}

QList<orders::ReportViewerWindow*> reportViewers()
{
    QList<orders::ReportViewerWindow*> out;
    // In a main window, in the order they were opened; then any shown on their
    // own (a window tested without its program's main window).
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QMdiArea* area : top->findChildren<QMdiArea*>())
            for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
                if (auto* v = qobject_cast<orders::ReportViewerWindow*>(sub->widget()); v && sub->isVisible())
                    out << v;
    // A viewer inside an MDI sub-window has a parent and is not top-level, so this second pass
    // adds only viewers shown on their own.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<orders::ReportViewerWindow*>(w); v && v->isVisible())
            out << v;
    return out;
}

QStringList messages()
{
    QStringList out;
    for (const ui::Prompt& p : ui::MessageBox::recorded())
        out << p.text;
    return out;
}

QStringList& unexpectedLists()
{
    // The function-local static lives across tests, so beginWindowTest clears it at each start.
    static QStringList titles;
    return titles;
}

void expectNoList()
{
    // This replaces whatever hook was set before; each list reaching it has its title noted and is
    // closed with Esc in its search box.
    ui::SearchList::setShowHook([](ui::SearchList& s) {
        unexpectedLists() << s.title();
        QTest::keyClick(s.searchBox(), Qt::Key_Escape);
    });
}

void onNextList(std::function<void(ui::SearchList&)> body)
{
    ui::SearchList::setShowHook([body](ui::SearchList& s) {
        // The hook is put back to expectNoList before the body runs, so only the first list shown
        // reaches the body, and a list the body itself opens is noted as unexpected.
        expectNoList();
        body(s);
        if (s.isVisible())
            QTest::keyClick(s.searchBox(), Qt::Key_Escape);
    });
}

void activate(QWidget* control)
{
    QWidget* top = control->window();
    if (top->isActiveWindow())
        return;
    top->activateWindow();
    // This waits up to 2 s; a timeout only warns, and the caller's click or typing still goes
    // ahead.
    if (!QTest::qWaitFor([top] { return top->isActiveWindow(); }, 2000))
        qWarning("window %s did not become active", qPrintable(top->objectName()));
}

void click(QAbstractButton* b)
{
    activate(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

void clickLine(ui::FlexGrid* g, int gridRow, int column)
{
    activate(g);
    // Model rows leave out the header, so grid row 3 is model row 2; scrolling first makes the
    // cell's visualRect lie inside the viewport.
    g->scrollTo(g->model()->index(gridRow - 1, column));
    const QRect r = g->visualRect(g->model()->index(gridRow - 1, column));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

void doubleClickLine(ui::FlexGrid* g, int gridRow, int column)
{
    clickLine(g, gridRow, column);
    const QRect r = g->visualRect(g->model()->index(gridRow - 1, column));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

void doubleClickLine(QWidget* w, int gridRow, int column) { doubleClickLine(grid(w), gridRow, column); }

void clickCell(QWidget* w, int gridRow, int column) { clickLine(grid(w), gridRow, column); }

void typeRate(QWidget* w, int gridRow, const QString& rate)
{
    clickCell(w, gridRow, 3);
    // Column 3 is the rate cell; the test fails here when the click did not leave focus in the
    // cell editor txt_Grid.
    QCOMPARE(QApplication::focusWidget(), box(w, "txt_Grid"));
    typeAtFocus(rate);
    keyAtFocus(Qt::Key_Return);
}

void pageByKeyboard(report::ReportViewer* viewer)
{
    QVERIFY(viewer);
    QVERIFY(viewer->pageCount() >= 3);
    QCOMPARE(QApplication::focusWidget(), viewer->focusProxy());
    QCOMPARE(viewer->currentPage(), 1);
    // Each turn is a key and the page expected after it: from page 3, PageUp gives 2, Ctrl+End
    // gives pageCount(), Ctrl+Home gives 1, and a further PageUp stays on 1.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
    } turns[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 2},  {Qt::Key_PageDown, Qt::NoModifier, 3},
        {Qt::Key_PageUp, Qt::NoModifier, 2},    {Qt::Key_End, Qt::ControlModifier, viewer->pageCount()},
        {Qt::Key_Home, Qt::ControlModifier, 1}, {Qt::Key_PageUp, Qt::NoModifier, 1},
    };
    for (const auto& turn : turns) {
        keyAtFocus(turn.key, turn.modifiers);
        QCOMPARE(viewer->currentPage(), turn.page);
    }
    // On the first page the buttons back are disabled: Tab goes from the page
    // to "next page", then "last page"; Space presses the focused one.
    keyAtFocus(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdNextPage"));
    keyAtFocus(Qt::Key_Space);
    QCOMPARE(viewer->currentPage(), 2);
    keyAtFocus(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdLastPage"));
    // Each Shift+Tab moves focus one button back from cmdLastPage, and each step is checked by
    // name.
    for (const char* back : {"cmdNextPage", "cmdPreviousPage", "cmdFirstPage"}) {
        keyAtFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(back));
    }
    // The page keys act wherever the keyboard is in the viewer.
    keyAtFocus(Qt::Key_PageDown);
    QCOMPARE(viewer->currentPage(), 3);
    // After the backward Tabs the focus is on cmdFirstPage, so Space presses it and the viewer
    // returns from page 3 to page 1.
    keyAtFocus(Qt::Key_Space);
    QCOMPARE(viewer->currentPage(), 1);
}

void typeInto(QWidget* control, const QString& text)
{
    activate(control);
    // MouseFocusReason gives the control the focus reason it would get from a click.
    control->setFocus(Qt::MouseFocusReason);
    typeKeys(control, text);
}

QList<QStringList> printedSlip(QWidget* w)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
    // The sink captures pdf by reference and is emptied again before return, so it does not
    // outlive dir.
    report::Report::setPrintSink([&pdf](const report::Report& r) { r.renderToPdf(pdf); });
    auto* autoPrint = ctl<QCheckBox>(w, "chk_AutoPrint");
    // The box is clicked only when unticked, since a click on a ticked box would untick it.
    if (!autoPrint->isChecked())
        click(autoPrint);
    click(button(w, "cmd_Print"));
    report::Report::setPrintSink({});
    // The PDF is read while dir still exists; dir removes it when the function returns.
    return pdfFilePages(pdf);
}

qint64 storeOrder(const QString& db, const QString& no, int status, int type, const QString& remarks,
                  const QStringList& orderLines)
{
    test::execSqlite(
        db, QStringLiteral("INSERT INTO Orders (OrderNo, OrderDate, PatientID, DoctorID, RoomID, PanelCompanyID, "
                           "Remarks, OrderType, Status, LoginID) VALUES ('%1', '2026-03-09 00:00:00.000', 102, 1, 2, "
                           "1, '%2', %3, %4, 1)")
                .arg(no, remarks)
                .arg(type)
                .arg(status));
    // The new order's id is read back as the largest OrderID in the table.
    const qint64 id = test::querySqlite(db, QStringLiteral("SELECT MAX(OrderID) FROM Orders")).toLongLong();
    for (const QString& l : orderLines) {
        // A line "5:120:night" gives ItemID 5, Qty 120 and Notes 'night'; the rate part goes into
        // Qty.
        const QStringList p = l.split(':');
        test::execSqlite(
            db, QStringLiteral("INSERT INTO OrdersDetail (OrderID, ItemID, Qty, Notes) VALUES (%1, %2, %3, '%4')")
                    .arg(id)
                    .arg(p[0], p[1], p[2]));
    }
    return id;
}

std::unique_ptr<TestEnv> beginWindowTest()
{
    auto env = std::make_unique<TestEnv>();
    // The database becomes the main connection before any window opens.
    env->openAsMain();
    unexpectedLists().clear();
    expectNoList();
    return env;
}

std::unique_ptr<TestEnv> beginWindowTest(shell::ProgramKind program, QDate serverDate, int user)
{
    auto env = beginWindowTest();
    // These globals are set after the common start, so every window shown later sees this program,
    // date and user.
    shell::setCurrentProgram(shell::programInfo(program));
    shell::ServerDate = serverDate;
    shell::CurrentUserCode = user;
    return env;
}

void endWindowTest(std::unique_ptr<TestEnv>& env, std::initializer_list<shell::ProgramKind> programs)
{
    // Both results are copied before the teardown and compared only after it, so a failing
    // comparison still leaves the windows closed and the database dropped.
    ui::SearchList::setShowHook({});
    const QStringList unexpected = unexpectedLists();
    const int unusedAnswers = TestEnv::unusedAnswers();
    delete shell::MainWindow::instance();
    for (shell::ProgramKind program : programs) {
        shell::WindowRegistry& registry = shell::WindowRegistry::of(program);
        // Every window the registry lists as open for each named program is looked up and deleted.
        for (const QString& name : registry.openWindows())
            delete registry.find(name);
    }
    shell::frmSplash::unload();
    env.reset();
    QCOMPARE(unexpected, QStringList());
    QCOMPARE(unusedAnswers, 0);
}

void endWindowTest(shell::ProgramKind program, std::unique_ptr<TestEnv>& env) { endWindowTest(env, {program}); }

QWidget* showWindow(shell::ProgramKind program, const QString& name)
{
    return shell::WindowRegistry::of(program).show(name);
}

QWidget* openMainWindow(shell::ProgramKind kind)
{
    shell::setCurrentProgram(shell::programInfo(kind));
    shell::showMainWindow(kind);
    shell::MainWindow* w = shell::MainWindow::instance();
    // A missing instance, or IsLoaded not turning true within 5 s, gives nullptr.
    if (!w || !QTest::qWaitFor([w] { return w->IsLoaded; }, 5000))
        return nullptr;
    return w;
}

} // namespace ward::test
