// The timing of the actions and the summary of their results.
#include "bench/Bench.h"
#include "platform/db/DbError.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace ward::bench {

// Timed runs per action; main overwrites it from --runs, and it is at least 1 when set there.
int g_runs = 20;
// Set by fail(); main returns 1 when it is true.
bool g_failed = false;

namespace {

// Every result in the order it was recorded; summary() walks this list.
std::vector<Result> g_results;

void printResult(const Result& r)
{
    // A failed result prints dashes for its figures; otherwise the verdict compares the worst run,
    // not the median, with the budget.
    if (r.failed) {
        std::printf("%-62s %10s %10s %7.0f  FAIL  %s\n", qPrintable(r.name), "-", "-", r.budget, qPrintable(r.note));
    } else {
        std::printf("%-62s %10.2f %10.2f %7.0f  %-4s  %s\n", qPrintable(r.name), r.median, r.worst, r.budget,
                    r.worst <= r.budget ? "OK" : "OVER", qPrintable(r.note));
    }
    std::fflush(stdout);
}

} // namespace

// Takes a copy so the caller's order is kept; for example {4, 1, 3, 2} sorts to 1, 2, 3, 4 and
// gives (2 + 3) / 2 = 2.5, an odd count gives the middle value, and no samples give 0.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printHeader(const char* title)
{
    std::printf("\n%s\n", title);
    std::printf("%-62s %10s %10s %7s  %-4s  %s\n", "action", "median ms", "worst ms", "budget", "", "");
    std::fflush(stdout);
}

// A failure is recorded and printed at once, and it makes main return 1.
void fail(const QString& name, double budget, const QString& why)
{
    Result r;
    r.name = name;
    r.budget = budget;
    r.failed = true;
    r.note = why;
    g_failed = true;
    g_results.push_back(r);
    printResult(r);
}

// The clock of measure(): the wall clock, or the process's processor time
// with --cpu.
bool g_cpuTime = false;
// The CPU clock counts processor time for the whole process; the wall clock is a static timer
// started on the first call, so only differences between two readings mean anything.
double nowMs()
{
    if (g_cpuTime) {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    }
    static QElapsedTimer wall;
    if (!wall.isValid())
        wall.start();
    return double(wall.nsecsElapsed()) / 1e6;
}

// Times `run` `runs` times after one warm-up run; `prepare` runs untimed before
// each run (also before the warm-up). `run` returns the note shown with the
// figures (row counts and the like), taken from the last run.
void measure(const QString& name, double budget, const std::function<QString()>& run,
             const std::function<void()>& prepare, int runs, bool warmUp)
{
    // A negative count stands for the default number of runs.
    if (runs < 0)
        runs = g_runs;
    try {
        // The warm-up's time and note are discarded; prepare still runs before it, as it does
        // before each timed run.
        if (warmUp) {
            if (prepare)
                prepare();
            run();
        }
        std::vector<double> ms;
        QString note;
        for (int i = 0; i < runs; ++i) {
            if (prepare)
                prepare();
            // The clock starts after prepare, so only run() is timed.
            const double start = nowMs();
            note = run();
            ms.push_back(nowMs() - start);
        }
        Result r;
        r.name = name;
        r.median = median(ms);
        // With zero runs both the median and the worst figure are 0.
        r.worst = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
        r.budget = budget;
        r.runs = runs;
        r.note = note;
        g_results.push_back(r);
        printResult(r);
    } catch (const db::DbError& e) {
        fail(name, budget, QStringLiteral("error %1: %2").arg(e.number()).arg(e.description()));
    } catch (const std::exception& e) {
        fail(name, budget, QString::fromUtf8(e.what()));
    }
}

// Stores a result without printing it.
void keepResult(const Result& r) { g_results.push_back(r); }

// A result measured elsewhere (samples collected by the caller).
void report(const QString& name, double budget, const std::vector<double>& ms, const QString& note)
{
    Result r;
    r.name = name;
    // The same figures that measure() computes, with the runs equal to the number of samples
    // given.
    r.median = median(ms);
    r.worst = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    r.budget = budget;
    r.runs = int(ms.size());
    r.note = note;
    g_results.push_back(r);
    printResult(r);
}

QString rowsNote(int n) { return QStringLiteral("%1 rows").arg(n); }

// ====================================================================== summary

void summary()
{
    std::printf("\nSummary\n");
    QStringList over, overhead, failed;
    int timed = 0, quick = 0;
    for (const Result& r : g_results) {
        if (r.failed) {
            failed << r.name;
            continue;
        }
        // Overhead results only compare their median with their budget as a percentage, drop the
        // ten-character "overhead: " prefix from their name, and are not counted among the timed
        // actions.
        if (r.name.startsWith(QStringLiteral("overhead: "))) {
            if (r.median > r.budget)
                overhead << QStringLiteral("%1 (%2%)").arg(r.name.mid(10)).arg(r.median, 0, 'f', 1);
            continue;
        }
        // Quick counts medians within kQuick; OVER uses the worst run, as the per-action lines do.
        ++timed;
        if (r.median <= kQuick)
            ++quick;
        if (r.worst > r.budget)
            over << QStringLiteral("%1 (worst %2 ms, budget %3)")
                        .arg(r.name)
                        .arg(r.worst, 0, 'f', 1)
                        .arg(r.budget, 0, 'f', 0);
    }
    std::printf("actions timed: %d; median within %.0f ms: %d of %d\n", timed, kQuick, quick, timed);
    if (over.isEmpty())
        std::printf("actions OVER budget: none\n");
    else {
        std::printf("actions OVER budget: %d\n", int(over.size()));
        for (const QString& o : over)
            std::printf("  %s\n", qPrintable(o));
    }
    if (overhead.isEmpty())
        std::printf("layer overhead OVER %.0f%%: none\n", kOverheadPercent);
    else {
        std::printf("layer overhead OVER %.0f%%: %d\n", kOverheadPercent, int(overhead.size()));
        for (const QString& o : overhead)
            std::printf("  %s\n", qPrintable(o));
    }
    // Failures are listed by name only; their reasons were printed when they happened.
    if (!failed.isEmpty()) {
        std::printf("FAILED: %d\n", int(failed.size()));
        for (const QString& f : failed)
            std::printf("  %s\n", qPrintable(f));
    }
    std::fflush(stdout);
}
} // namespace ward::bench
