#pragma once
// What the benchmark's files share: the budgets, the timing of an action and
// its results, the sample values the actions run on, the connections, and one
// entry per group of actions (each group in a file of its own).
//
// The statements timed are the windows' own: each comes from the builder its
// window calls, or from a window made for the purpose, never from a copy.
#include "orders/OrderFormBase.h"
#include "orders/OrderListReportForm.h"
#include "platform/db/Connection.h"
#include "platform/db/EmbeddedBackend.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <vector>

namespace ward::bench {

class NativeDb;

// ---------------------------------------------------------------- budgets
// Every action a user waits for within 100 ms, most within 20 ms; a program
// start-up to a usable main window within 1 s; the T-SQL layer's overhead
// against hand-written SQLite under 10%.
constexpr double kQuick = 20;      // one record: a number, a step, an order's lines, a keystroke
constexpr double kList = 100;      // a list or report filled, a save, a window opened
constexpr double kWorkList = 50;   // the nursing work list and the medicine orders list filled
constexpr double kStartup = 1000;  // program start to a usable main window
constexpr double kListShown = 150; // an order list's "Show" to its first page on screen
constexpr double kOverheadPercent = 10;

// Timed runs per action (--runs).
extern int g_runs;
// A measurement failed (an error, a row set that differs between two ways).
extern bool g_failed;
// Processor time instead of the wall clock (--cpu).
extern bool g_cpuTime;

// ---------------------------------------------------------------- timing
struct Result {
    QString name;
    double median = 0;
    double worst = 0;
    double budget = 0;
    int runs = 0;
    QString note;
    bool failed = false;
};

double median(std::vector<double> v);
void printHeader(const char* title);
// A failed measurement: printed, and counted in the summary.
void fail(const QString& name, double budget, const QString& why);
// Times `run` `runs` times after one warm-up run; `prepare` runs untimed before
// each run (also before the warm-up). `run` returns the note shown with the
// figures (row counts and the like), taken from the last run.
void measure(const QString& name, double budget, const std::function<QString()>& run,
             const std::function<void()>& prepare = {}, int runs = -1, bool warmUp = true);
// A result measured elsewhere (samples collected by the caller).
void report(const QString& name, double budget, const std::vector<double>& ms, const QString& note);
// A result kept for the summary without printing it (the overhead lines print their own).
void keepResult(const Result& r);
QString rowsNote(int n);
// Counts what is over budget, and lists it.
void summary();

// ---------------------------------------------------------------- samples
struct Samples {
    QDate anchorDay;                    // the day of the newest order
    std::vector<qint64> busyPatients;   // admitted patients with the most open lines
    qint64 patient = 0;                 // the first of them
    QVariant doctor, room, panel;       // of that patient's admission
    std::vector<QVariantList> labTests; // ProductID, ProductTitle, SalePrice
    std::vector<qint64> labOrders;      // recent lab-test orders (laboratory pending)
    std::vector<qint64> medicineOrders; // recent pending medicine orders
    std::vector<qint64> serviceOrders;  // recent pending service orders
    std::vector<QString> patientWords;  // words typed into the patient lists
    std::vector<QString> itemWords;     // words typed into the item list
};

Samples pickSamples(NativeDb& n, int count);

// ---------------------------------------------------------------- connections and statements
// The program's main connection, opened by the start-up actions.
db::Connection& conn();
// The hand-written side of the overhead comparison runs on an embedded backend
// of its own, untranslated, with its rows built exactly as the layer builds them.
db::EmbeddedBackend& hand();

// The first value of a statement's first row as a number (a count).
qint64 countOf(const QString& sql);
// Runs a statement and returns its row count as the note.
std::function<QString()> statement(const QString& sql, const QVariantList& params = {});
std::function<QString()> statement(const orders::OrderListReportForm::ListQuery& q);
// Runs a statement per run over a list of values (each run a different text,
// as when a user goes from one patient or order to the next).
std::function<QString()> rotating(std::vector<qint64> values, std::function<QString(qint64)> text);

// The statement a filtered order-list window runs on "Sho&w" for a date range
// and no patient or item: taken from the window itself.
orders::OrderListReportForm::ListQuery windowListQuery(const QString& windowName, const QDate& from, const QDate& to);
// The browse query of the nursing medicine window, taken from the window.
QString medicineWindowBrowseQuery();

// Shows a window and lets its first activation run; false when it did not
// finish within 10 s.
template <class W>
bool showLoaded(W* w)
{
    w->show();
    QElapsedTimer wait;
    wait.start();
    while (!orders::FirstActivationDone(w) && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return orders::FirstActivationDone(w);
}

// ---------------------------------------------------------------- the groups of actions
void startupActions(const QString& connectionString, double appMs); // always runs: opens conn()
void savingActions(const Samples& s);                               // saving (and removing the saves)
void navigationActions(NativeDb& native);                           // navigation
void orderActions(const Samples& s);                                // orders
void nursingWindowActions(const Samples& s);                        // nursing
void listActions(const Samples& s);                                 // lists
void departmentActions();                                           // departments
void searchActions(const Samples& s);                               // search
void counterWindowActions();                                        // counter
void deletionWindowActions();                                       // deletion
void contentionActions(const QString& dbPath);                      // contention
void overheadActions(NativeDb& native, const Samples& s);           // overhead

} // namespace ward::bench
