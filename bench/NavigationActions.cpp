// Record navigation over the browse queries of four order windows: newest,
// next, previous, first, last and a typed order number. Each window is made
// once to take its browse query and its number look-up from it.
#include "bench/Bench.h"
#include "bench/NativeDb.h"
#include "counter/DeleteOrderForm.h"
#include "nursing/MedicineOrderForm.h"
#include "nursing/OrderEntryForm.h"
#include "orders/Navigation.h"
#include "orders/OrderRecords.h"
#include "stations/DepartmentOrderForm.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace ward::bench {

namespace {

// Navigation over one window's base query.
struct NavSet {
    QString label;
    QString base;   // the window's browse query
    QString lookUp; // its key look-up of a typed number (the number bound to "?")
};

void navigationActions(const NavSet& set, NativeDb& native)
{
    const QString nav = QStringLiteral("navigate ") + set.label + QStringLiteral(": ");
    orders::NavState probeState;
    db::Recordset probe;
    orders::NavigateRecord(conn(), set.base, QString(), QStringLiteral("Orders"), QStringLiteral("OrderID"), probe,
                           probeState, orders::NavigateNewest);
    const qint64 setSize = qint64(probeState.filteredCount);
    std::printf("%s: %lld orders in the set of\n  \"%s\"\n", qPrintable(set.label), setSize, qPrintable(set.base));
    std::fflush(stdout);
    if (setSize == 0) {
        fail(nav + QStringLiteral("(empty set)"), kQuick, QStringLiteral("the set has no orders"));
        return;
    }

    // Keys spread over the set, for the steps that start somewhere in it.
    QString where;
    orders::GetWhereClause(set.base, where);
    std::vector<QVariantList> spread;
    const int want = g_runs + 1;
    for (int i = 0; i < want; ++i) {
        const qint64 offset = setSize * i / want;
        auto row = native.query(QStringLiteral("SELECT OrderID, OrderNo FROM Orders ") + where
                                    + QStringLiteral(" ORDER BY OrderID LIMIT 1 OFFSET ?"),
                                {offset});
        if (!row.empty())
            spread.push_back(row.front());
    }

    auto st = std::make_shared<orders::NavState>();
    auto rs = std::make_shared<db::Recordset>();
    auto go = [set, st, rs](qint32 action) {
        if (orders::NavigateRecord(conn(), set.base, QString(), QStringLiteral("Orders"), QStringLiteral("OrderID"),
                                   *rs, *st, action)
            != orders::NavigateOutcome::Fetched)
            throw std::runtime_error("navigation stopped at an end of the set");
        return rs->recordCount() == 1
                   ? QStringLiteral("position %1 of %2").arg(qint64(st->position)).arg(qint64(st->filteredCount))
                   : QStringLiteral("no row");
    };

    measure(nav + QStringLiteral("newest"), kQuick, [go] { return go(orders::NavigateNewest); });

    // Next and previous step on from where the last step left off, each run
    // with a new key, as when the user keeps pressing the button; at the end
    // of the set the walk starts again from the middle.
    const qint64 middleKey = spread[spread.size() / 2].value(0).toLongLong();
    measure(
        nav + QStringLiteral("next"), kQuick, [go] { return go(orders::NavigateNext); },
        [go, st, middleKey, first = std::make_shared<bool>(true)] {
            if (*first || !(st->currentKey < st->maxKey)) {
                go(qint32(middleKey));
                if (!(st->currentKey < st->maxKey))
                    go(orders::NavigateFirst);
                *first = false;
            }
        });
    measure(
        nav + QStringLiteral("previous"), kQuick, [go] { return go(orders::NavigatePrevious); },
        [go, st, middleKey, first = std::make_shared<bool>(true)] {
            if (*first || !(st->currentKey > st->minKey)) {
                go(qint32(middleKey));
                if (!(st->currentKey > st->minKey))
                    go(orders::NavigateLast);
                *first = false;
            }
        });
    measure(
        nav + QStringLiteral("first"), kQuick, [go] { return go(orders::NavigateFirst); },
        [go] { go(orders::NavigateNewest); });
    measure(
        nav + QStringLiteral("last"), kQuick, [go] { return go(orders::NavigateLast); },
        [go] { go(orders::NavigateNewest); });

    // A typed order number: the key's look-up, then the row with that key.
    auto next = std::make_shared<size_t>(0);
    measure(nav + QStringLiteral("go to typed order no."), kQuick, [set, spread, next, go] {
        const QVariantList& target = spread[(*next)++ % spread.size()];
        const QString orderNo = target.value(1).toString();
        // The window binds its prefix and the number as typed.
        const QString typed = orders::DisplaySerial(orderNo);
        db::Recordset key = conn().execute(set.lookUp, {orderNo.left(3) + typed});
        if (key.recordCount() == 0)
            throw std::runtime_error("typed number not found: " + typed.toStdString());
        return go(qint32(key.value(QStringLiteral("OrderID")).toLongLong()));
    });
}

// The browse query and number look-up of a window.
template <class W, class... Args>
NavSet windowSet(const QString& label, Args&&... args)
{
    W w(std::forward<Args>(args)...);
    return {label, w.browseQuery(), w.orderNoLookUpQuery()};
}

} // namespace

QString medicineWindowBrowseQuery()
{
    return nursing::MedicineOrderForm(nursing::medicineOrderInstances().front()).browseQuery();
}

void navigationActions(NativeDb& native)
{
    printHeader("Record navigation");
    navigationActions(windowSet<nursing::OrderEntryForm>(QStringLiteral("lab-test orders (nursing)"),
                                                         *nursing::orderEntryInstance(QStringLiteral("frm_LabTests"))),
                      native);
    navigationActions(windowSet<nursing::MedicineOrderForm>(QStringLiteral("medicine orders (nursing)"),
                                                            nursing::medicineOrderInstances().front()),
                      native);
    navigationActions(windowSet<stations::DepartmentOrderForm>(QStringLiteral("lab-test orders (laboratory)"),
                                                               stations::assaro::frm_LabOrder),
                      native);
    navigationActions(windowSet<counter::DeleteOrderForm>(QStringLiteral("all orders (deletion window)")), native);
}

} // namespace ward::bench
