#pragma once
// Driving real windows in tests as a user would: finding controls by their
// names, clicking, typing key by key, reading grids, status texts and the
// recorded message boxes, answering search lists, and storing orders as
// another station would.
#include "shell/Program.h"
#include "orders/OrderFormBase.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtTest>
#include <functional>
#include <initializer_list>
#include <memory>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ward::orders {
class ReportViewerWindow;
} // namespace ward::orders

namespace ward::report {
class ReportViewer;
} // namespace ward::report

namespace ward::ui {
class DataCombo;
class FlexGrid;
class SearchList;
} // namespace ward::ui

namespace ward::test {

// The named child control of a window; the test stops when there is none.
template <class T>
T* ctl(QWidget* w, const char* name);
QWidget* findControl(QWidget* w, const char* name, const char* className);

template <class T>
T* ctl(QWidget* w, const char* name)
{
    return static_cast<T*>(findControl(w, name, T::staticMetaObject.className()));
}
QLineEdit* box(QWidget* w, const char* name);
ui::DataCombo* list(QWidget* w, const char* name);
QPushButton* button(QWidget* w, const char* name);
ui::FlexGrid* grid(QWidget* w, const char* name = "Grid");
// The status bar's first panel ("Record:n/m").
QString recordText(QWidget* w);
// The object name of the window's focused control.
QString focusName(QWidget* w);

// The grid's data lines, columns 0..3 joined by '|', one per line.
QString lines(QWidget* w);
// All data lines of a grid, every column joined by '|', one per line.
QString gridRows(ui::FlexGrid* g);
// The first data line (1-based grid row) of a grid whose column holds the text; 0 when none.
int rowWith(ui::FlexGrid* g, int column, const QString& text);

// The texts of the recorded message boxes, in order.
QStringList messages();

// The report viewer windows on screen, oldest first.
QList<orders::ReportViewerWindow*> reportViewers();
// Pages a report viewer whose page area has the keyboard, with keys sent where
// the keyboard sends them: PageDown, PageUp, Ctrl+End and Ctrl+Home turn the
// pages, and Tab reaches the page buttons. The report has 3 pages or more.
void pageByKeyboard(report::ReportViewer* viewer);

// Search lists: a list no test step expects is noted (unexpectedLists()) and
// closed at once; onNextList runs the body on the next list shown and closes
// it with Esc when the body leaves it open.
void expectNoList();
QStringList& unexpectedLists();
void onNextList(std::function<void(ui::SearchList&)> body);

// The user works in the control's window: it becomes the active window first.
void activate(QWidget* control);
void click(QAbstractButton* b);
// A click on a cell (1-based grid row) of the window's grid.
void clickCell(QWidget* w, int gridRow, int column);
// In the update state of a counter window: a click on a line's rate cell, the
// rate typed into the cell editor txt_Grid, and Enter.
void typeRate(QWidget* w, int gridRow, const QString& rate);
// A click then a double click on a data line (1-based grid row) of the window's grid.
void doubleClickLine(QWidget* w, int gridRow, int column = 2);
// A click on a data line (1-based grid row) of a grid, scrolled into view; and a
// click then a double click there.
void clickLine(ui::FlexGrid* g, int gridRow, int column);
void doubleClickLine(ui::FlexGrid* g, int gridRow, int column);
// Types into a control after giving it the focus, as after clicking it.
void typeInto(QWidget* control, const QString& text);

// The order window's slip printed with "Auto Print" ticked (the window's
// "chk_AutoPrint" and "cmd_Print"), read back from its PDF: the lines of each
// page (PdfText); the print sink is left empty.
QList<QStringList> printedSlip(QWidget* w);

// An order written by another station: number, status, order type, remarks,
// lines "item:rate:notes"; patient 102, doctor 1, room 2, panel company 1, date
// 2026-03-09. Returns its OrderID.
qint64 storeOrder(const QString& db, const QString& no, int status, int type = 0, const QString& remarks = {},
                  const QStringList& orderLines = {});

// Makes the program the running one, opens its main window and waits for its
// first activation; nullptr when it did not finish within 5 s.
QWidget* openMainWindow(shell::ProgramKind kind);

// The frame every window test shares. Its start: a fresh database as the main
// connection, no search list expected (one nobody expects is noted and closed).
std::unique_ptr<TestEnv> beginWindowTest();
// The start of a window test of a program: besides, the program current, the
// server date and the logged-in user set.
std::unique_ptr<TestEnv> beginWindowTest(shell::ProgramKind program, QDate serverDate = QDate(2026, 3, 10),
                                         int user = 3);
// Its end: the main window, the open windows of the programs and the splash
// closed, the database dropped; the test fails on a search list nobody expected
// or a scripted answer left unused.
void endWindowTest(std::unique_ptr<TestEnv>& env, std::initializer_list<shell::ProgramKind> programs = {});
void endWindowTest(shell::ProgramKind program, std::unique_ptr<TestEnv>& env);
// Shows a window of the program by name and waits for its first activation;
// nullptr when it is not of the class or does not load.
template <class T>
T* openLoaded(shell::ProgramKind program, const QString& name);
QWidget* showWindow(shell::ProgramKind program, const QString& name);

template <class T>
T* openLoaded(shell::ProgramKind program, const QString& name)
{
    auto* w = qobject_cast<T*>(showWindow(program, name));
    if (!w || !QTest::qWaitFor([w] { return orders::FirstActivationDone(w); }, 5000))
        return nullptr;
    return w;
}

} // namespace ward::test
