// The search lists: opening, filtering per keystroke, clearing the box.
#include "bench/Bench.h"
#include "orders/SearchLists.h"
#include "platform/ui/SearchList.h"

#include <stdexcept>

namespace ward::bench {

namespace {

void searchListActions(const QString& label, const std::function<void(ui::SearchList&)>& setUp,
                       const std::vector<QString>& words)
{
    // Without sample text neither the open nor the typing is timed; the list is recorded as
    // failed.
    if (words.empty()) {
        fail(label, kList, QStringLiteral("no sample text to type"));
        return;
    }
    // One shared control serves every list; the set-up given by the caller reconfigures it before
    // each open.
    ui::SearchList& c = orders::SearchControl();
    // Opening: the set-up, the query, the grid filled and painted.
    measure(
        label + QStringLiteral(": open"), kList,
        [&c, setUp] {
            // The timed open covers the set-up, the load, show() and the events that paint the
            // grid.
            setUp(c);
            const int n = c.load();
            c.show();
            QCoreApplication::processEvents();
            return rowsNote(n);
        },
        [&c] {
            // Runs untimed before the warm-up and before each timed open, so every open starts
            // from a hidden control.
            c.hide();
            QCoreApplication::processEvents();
        });

    // Typing: one more letter per keystroke, the grid repainted after each;
    // then the box cleared, which shows every row again.
    std::vector<double> keystrokes;
    std::vector<double> clears;
    int shownLast = 0;
    // One timer restarted for each keystroke; processEvents() inside the timed span counts the
    // repaint that follows the filter.
    QElapsedTimer t;
    try {
        const int total = c.totalRowCount();
        auto type = [&](const QString& text, std::vector<double>& into) {
            t.start();
            c.setFilterText(text);
            QCoreApplication::processEvents();
            into.push_back(double(t.nsecsElapsed()) / 1e6);
        };
        // A warm-up of one letter and a clear, whose times go into a vector that is never
        // reported.
        std::vector<double> warm;
        type(words.front().left(1), warm);
        type(QString(), warm);
        // Rounds cycle through the words until at least g_runs keystrokes are recorded; each word
        // is typed one letter at a time, so "john mic" gives 8 keystrokes and, with 20 runs, three
        // rounds give 24 keystrokes and 3 clears.
        for (int round = 0; int(keystrokes.size()) < g_runs; ++round) {
            const QString& w = words[size_t(round) % words.size()];
            for (int i = 1; i <= w.size(); ++i)
                type(w.left(i), keystrokes);
            // The rows still shown after the whole word, read before the clear; the report shows
            // the value from the last round.
            shownLast = c.visibleRowCount();
            type(QString(), clears);
            // A clear that does not bring back every row ends the typing with the failure recorded
            // in the catch below.
            if (c.visibleRowCount() != total)
                throw std::runtime_error("clearing the box did not show every row again");
        }
        report(label + QStringLiteral(": filter per keystroke"), kQuick, keystrokes,
               QStringLiteral("%1 rows; \"%2\" leaves %3").arg(total).arg(words.back()).arg(shownLast));
        report(label + QStringLiteral(": clear the search box"), kQuick, clears, rowsNote(total));
    } catch (const std::exception& e) {
        fail(label + QStringLiteral(": filter per keystroke"), kQuick, QString::fromUtf8(e.what()));
    }
    // Hidden whether the typing succeeded or failed, so the next list opens from a hidden control.
    c.hide();
    QCoreApplication::processEvents();
}

} // namespace

void searchActions(const Samples& s)
{
    printHeader("Search lists");
    searchListActions(QStringLiteral("admitted patients search list"), orders::SetUpAdmittedPatients, s.patientWords);
    searchListActions(QStringLiteral("items search list"), orders::SetUpItems, s.itemWords);
    measure(QStringLiteral("lab tests search list: open"), kList, [] {
        ui::SearchList& c = orders::SearchControl();
        // Only the open is timed for lab tests and hospital services; no typing is measured for
        // them.
        orders::SetUpTests(c, QStringLiteral("7"), QString());
        return rowsNote(c.load());
    });
    measure(QStringLiteral("hospital services search list: open"), kList, [] {
        ui::SearchList& c = orders::SearchControl();
        orders::SetUpHospitalServices(c);
        return rowsNote(c.load());
    });
}
} // namespace ward::bench
