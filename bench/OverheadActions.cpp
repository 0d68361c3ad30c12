// The T-SQL layer's overhead against the same queries written by hand for
// SQLite, and what translating a new statement text costs.
#include "bench/Bench.h"
#include "bench/NativeDb.h"
#include "counter/RegisterWindows.h"
#include "orders/Navigation.h"
#include "orders/OrderFormBase.h"
#include "orders/OrderRecords.h"
#include "orders/PendingOrdersWindow.h"
#include "orders/SearchLists.h"
#include "nursing/WorkListWindow.h"
#include "platform/db/DbError.h"
#include "stations/DepartmentOrderForm.h"
#include "stations/RegisterWindows.h"

#include <QSet>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace ward::bench {

namespace {

// One statement measured three ways, each callable returning its row count. check returns a
// description of how the native and layer rows differ, or empty when they match. translated may be
// left empty, as navigationComparison leaves it.
struct Comparison {
    QString name;
    std::function<int()> layer;      // through Connection::execute; returns rows
    std::function<int()> native;     // hand-written SQLite; returns rows
    std::function<int()> translated; // the layer's SQLite text run natively (may be empty)
    std::function<QString()> check;  // empty when both give the same rows
};

void compare(const Comparison& cmp)
{
    try {
        // A row mismatch fails the comparison before any timing, so a fast but wrong hand-written
        // query can't pass the budget.
        if (const QString why = cmp.check(); !why.isEmpty()) {
            fail(QStringLiteral("overhead: ") + cmp.name, kOverheadPercent, QStringLiteral("rows differ: ") + why);
            return;
        }
        // Warm each way (translation and prepared statements cached), then
        // alternate so that all see the same machine state.
        cmp.layer();
        cmp.native();
        // If the translated text, stepped natively, gives another row count than the hand-written
        // query, the runtime_error thrown here is caught below and reported as a failure.
        if (cmp.translated && cmp.translated() != cmp.native())
            throw std::runtime_error("the translated text run natively gives another number of rows");
        // At least 30 rounds whatever g_runs is. Each round times native, then translated when
        // present, then layer, always in that order.
        const int runs = std::max(g_runs, 30);
        std::vector<double> a, b, c;
        int rows = 0;
        QElapsedTimer t;
        for (int i = 0; i < runs; ++i) {
            t.start();
            rows = cmp.native();
            // Times are converted from nanoseconds to milliseconds. a holds the by-hand times, c
            // the translated ones and b the layer's.
            a.push_back(double(t.nsecsElapsed()) / 1e6);
            if (cmp.translated) {
                t.start();
                cmp.translated();
                c.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            t.start();
            cmp.layer();
            b.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const double na = median(a), nb = median(b);
        // Overhead is how far the layer's median exceeds the by-hand median, as a percent. By hand
        // 2.0 ms and layer 2.3 ms give 15%. A by-hand median of 0 gives 0% instead of a division
        // by zero.
        const double percent = na > 0 ? (nb - na) / na * 100 : 0;
        // Without a translated callable, the column shows a dash.
        const QString translated = c.empty() ? QStringLiteral("-") : QString::number(median(c), 'f', 3);
        // The printed row count is the one the last by-hand run returned. The line reads OK when
        // the percent is at or under kOverheadPercent.
        std::printf("%-48s %9.3f %10s %9.3f %8.1f%% %6.0f%%  %-4s  %d rows\n", qPrintable(cmp.name), na,
                    qPrintable(translated), nb, percent, kOverheadPercent, percent <= kOverheadPercent ? "OK" : "OVER",
                    rows);
        Result r;
        r.name = QStringLiteral("overhead: ") + cmp.name;
        // The kept result has a single figure, so the percent serves as both median and worst.
        r.median = percent;
        r.worst = percent;
        r.budget = kOverheadPercent;
        keepResult(r);
        std::fflush(stdout);
    } catch (const db::DbError& e) {
        fail(QStringLiteral("overhead: ") + cmp.name, kOverheadPercent,
             QStringLiteral("error %1: %2").arg(e.number()).arg(e.description()));
    } catch (const std::exception& e) {
        fail(QStringLiteral("overhead: ") + cmp.name, kOverheadPercent, QString::fromUtf8(e.what()));
    }
}

// A statement both ways: the layer's text, and the hand-written SQLite text
// with its parameters.
Comparison statementComparison(NativeDb& n, const QString& name, const QString& tsql, const QString& sqlite,
                               const QVariantList& params, bool ordered, const QVariantList& tsqlParams = {})
{
    // Both native statements are prepared here, once. st comes from the hand-written text and is
    // used only by check. tr comes from the layer's translation of the T-SQL on the native
    // connection. A prepare failure throws from this function.
    auto st = std::make_shared<NativeStatement>(n.handle(), sqlite);
    auto tr = std::make_shared<NativeStatement>(n.handle(), n.translate(tsql));
    Comparison c;
    c.name = name;
    // params go with the hand-written text and tsqlParams with the T-SQL, since the two texts may
    // take their values differently, as the date-range list does.
    c.layer = [tsql, tsqlParams] { return conn().execute(tsql, tsqlParams).recordCount(); };
    // By hand means the SQLite text run untranslated through hand(), with its rows built as a row
    // set.
    c.native = [sqlite, params] { return int(hand().executeUntranslated(sqlite, params).rows.size()); };
    c.translated = [tr, tsqlParams] {
        // bind resets tr first, so each call steps the statement again from its first row.
        tr->bind(tsqlParams);
        return tr->run();
    };
    // check runs the hand-written statement and the layer's statement once each. It compares their
    // rows as text, in order or as multisets according to ordered.
    c.check = [st, params, tsql, tsqlParams, ordered] {
        st->bind(params);
        return compareRows(st->rows(), layerRows(conn().execute(tsql, tsqlParams)), ordered);
    };
    return c;
}

// One "next" step of the medicine window both ways: the five statements a step
// sends when it counts the set (its set is the table under its WHERE clause,
// counted once), from the same state each time (the counts the last call left
// are dropped, so the step does not take them from there).
Comparison navigationComparison(NativeDb& n)
{
    const QString base = medicineWindowBrowseQuery();
    // where is the window's set written out by hand, so the native statements cover the same
    // orders as the layer's navigation over base.
    const QString where = QStringLiteral(" WHERE OrderNo LIKE 'MO-%' AND Status = 0");
    orders::NavState start;
    db::Recordset rs;
    // Going to the newest row fills start, including filteredCount, the set's size.
    orders::NavigateRecord(conn(), base, QString(), QStringLiteral("Orders"), QStringLiteral("OrderID"), rs, start,
                           orders::NavigateNewest);
    // The key in the middle of the set by OrderID. With 1000 orders the offset is 500, which gives
    // the 501st smallest key.
    const qint64 middle = n.scalar(QStringLiteral("SELECT OrderID FROM Orders") + where
                                       + QStringLiteral(" ORDER BY OrderID LIMIT 1 OFFSET ?"),
                                   {qint64(start.filteredCount / 2)})
                              .toLongLong();
    // Passing the key as the action moves start onto that row, so a next step from there doesn't
    // stop at an end of the set.
    orders::NavigateRecord(conn(), base, QString(), QStringLiteral("Orders"), QStringLiteral("OrderID"), rs, start,
                           qint32(middle));

    // These statements mirror the step: count the set, fetch the row with the smallest key after
    // the current one, then the set's max, its min and the position. Preparing them checks their
    // text early. native sends their text through hand(), and check steps fetch.
    auto count = std::make_shared<NativeStatement>(n.handle(), QStringLiteral("SELECT count(*) FROM Orders") + where);
    auto fetch = std::make_shared<NativeStatement>(
        n.handle(), QStringLiteral("SELECT * FROM Orders") + where
                        + QStringLiteral(" AND OrderID = (SELECT min(OrderID) FROM Orders") + where
                        + QStringLiteral(" AND OrderID > ?)"));
    auto max = std::make_shared<NativeStatement>(n.handle(), QStringLiteral("SELECT max(OrderID) FROM Orders") + where);
    auto min = std::make_shared<NativeStatement>(n.handle(), QStringLiteral("SELECT min(OrderID) FROM Orders") + where);
    // From the middle of the set the position is the set's count less the keys
    // after the row the step fetches.
    auto position = std::make_shared<NativeStatement>(
        n.handle(), QStringLiteral("SELECT (SELECT count(*) FROM Orders") + where
                        + QStringLiteral(") - count(*) FROM Orders") + where + QStringLiteral(" AND OrderID > ?"));
    // from is the key start sits on, and fetched is the key the step lands on, which the position
    // is counted from. With 1000 in the set and 499 keys after fetched, the position is 501.
    const QVariantList from{qint64(start.currentKey)};
    // The next key of the set: the row the step fetches.
    const QVariantList fetched{
        n.scalar(QStringLiteral("SELECT min(OrderID) FROM Orders") + where + QStringLiteral(" AND OrderID > ?"), from)};

    Comparison c;
    c.name = QStringLiteral("navigation next (medicine window, 5 statements)");
    // The counts must be dropped before the lambdas below copy start. Each layer run copies start
    // again, so every run counts the set, as its native side does, from the same middle row.
    start.counted.reset();
    c.layer = [base, start] {
        orders::NavState st = start;
        db::Recordset r;
        orders::NavigateRecord(conn(), base, QString(), QStringLiteral("Orders"), QStringLiteral("OrderID"), r, st,
                               orders::NavigateNext);
        return r.recordCount();
    };
    // The native side sends the five statements in the step's order and returns the fetch's row
    // count; the other results are dropped.
    c.native = [count, fetch, max, min, position, from, fetched] {
        hand().executeUntranslated(count->text());
        const int rows = int(hand().executeUntranslated(fetch->text(), from).rows.size());
        hand().executeUntranslated(max->text());
        hand().executeUntranslated(min->text());
        hand().executeUntranslated(position->text(), fetched);
        return rows;
    };
    // One layer step, with its row compared in order against the fetch bound to from.
    c.check = [base, start, fetch, from] {
        orders::NavState st = start;
        db::Recordset r;
        orders::NavigateRecord(conn(), base, QString(), QStringLiteral("Orders"), QStringLiteral("OrderID"), r, st,
                               orders::NavigateNext);
        fetch->bind(from);
        return compareRows(fetch->rows(), layerRows(r), true);
    };
    return c;
}

// What a statement text costs the first time the layer sees it: the
// translation (SQLite's prepare comes on top). Every navigation step with a
// new key, every order's lines or slip of another order sends a new text.
void translationCosts(NativeDb& n, const Samples& s)
{
    // Each text is translated max(g_runs, 30) + 1 times, each time by a new Translator, so nothing
    // is cached from earlier runs. The first run is left out of the figures. Only translate is
    // timed, not the Translator's construction.
    std::printf("\nTranslation of a text the layer has not seen yet (no cache), median of %d runs\n",
                std::max(g_runs, 30));
    std::printf("%-48s %9s %9s\n", "statement", "median ms", "worst ms");
    // The datetime column set is read from the database once, outside the timed loop, and handed
    // to every fresh Translator.
    const QSet<QString> datetimes = db::tsql::datetimeColumns(n.handle());
    // A seven-day range that ends on the anchor day: from is six days before it.
    const QDate to = s.anchorDay, from = to.addDays(-6);
    orders::NavState last;
    // The step starts from the key of the last sampled medicine order.
    last.currentKey = double(s.medicineOrders.back());
    // The fetch statement of a "next" step.
    const QString step =
        orders::NavigateFetchStatement(medicineWindowBrowseQuery(), QString(), QStringLiteral("Orders"),
                                       QStringLiteral("OrderID"), last, orders::NavigateNext);
    const std::vector<std::pair<QString, QString>> texts{
        {QStringLiteral("next serial of \"LT-\""), orders::nextSerialStatement(orders::LabTestOrderPrefix, false)},
        {QStringLiteral("navigation next: the row's fetch"), step},
        {QStringLiteral("an order's lines (products)"),
         orders::productLinesQuery() + QString::number(s.labOrders.front())},
        {QStringLiteral("order slip"),
         stations::DepartmentSlipQuery(stations::assaro::frm_LabOrder, s.labOrders.front())},
        {QStringLiteral("order list by date range (nested join)"),
         windowListQuery(QStringLiteral("frm_LabTestView"), from, to).sql},
    };
    for (const auto& [name, text] : texts) {
        try {
            std::vector<double> ms;
            QElapsedTimer t;
            for (int i = 0; i <= std::max(g_runs, 30); ++i) {
                db::tsql::Translator fresh(datetimes);
                t.start();
                fresh.translate(text);
                // The run at i = 0 is translated but not kept, so ms ends with at least 30 times
                // and max_element always finds an element.
                if (i > 0)
                    ms.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            std::printf("%-48s %9.3f %9.3f\n", qPrintable(name), median(ms), *std::max_element(ms.begin(), ms.end()));
        } catch (const db::DbError& e) {
            // A translation error is reported with budget 0, and the loop goes on to the next
            // text.
            fail(QStringLiteral("translate: ") + name, 0,
                 QStringLiteral("error %1: %2").arg(e.number()).arg(e.description()));
        }
    }
    std::fflush(stdout);
}

void comparisons(NativeDb& n, const Samples& s)
{
    std::printf(
        "\nT-SQL layer overhead against the same query written by hand for SQLite (median of %d alternating runs)\n",
        std::max(g_runs, 30));
    std::printf(
        "(by hand: the query written for SQLite, run untranslated by the embedded backend, rows built as a row set;\n"
        " translated: the layer's SQLite text stepped natively, no row set; layer: Connection::execute)\n");
    std::printf("%-48s %9s %10s %9s %9s %7s\n", "statement", "by hand", "translated", "layer", "overhead", "budget");
    std::fflush(stdout);

    // Each comparison pairs the program's T-SQL with the same query written for SQLite. The
    // boolean argument, ordered, says whether the rows must match in order.
    compare(statementComparison(
        n, QStringLiteral("next serial of \"LT-\""), orders::nextSerialStatement(orders::LabTestOrderPrefix, false),
        // By hand too, the index answers only when every number of the prefix is
        // digits within int; otherwise every number is read.
        QStringLiteral(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM Orders WHERE upper(substr(OrderNo, 1, 3)) = 'LT-' "
            "AND (substr(OrderNo, 4) GLOB '*[^0-9]*') = 1) OR (SELECT max(CAST(substr(OrderNo, 4) AS INTEGER)) "
            "FROM Orders WHERE upper(substr(OrderNo, 1, 3)) = 'LT-' AND (substr(OrderNo, 4) GLOB '*[^0-9]*') = 0) "
            "> 2147483647 "
            "THEN (SELECT max(CAST(substr(OrderNo, 4) AS INTEGER) + 1) FROM Orders WHERE OrderNo LIKE 'LT-%') "
            "ELSE (SELECT max(CAST(substr(OrderNo, 4) AS INTEGER)) + 1 FROM Orders WHERE upper(substr(OrderNo, 1, "
            "3)) = 'LT-' AND (substr(OrderNo, 4) GLOB '*[^0-9]*') = 0) END AS "
            "MxVNo"),
        {}, true));
    compare(navigationComparison(n));
    // The hand-written text takes s.patient as a bound parameter, while the layer's text has the
    // number written into it.
    compare(statementComparison(
        n, QStringLiteral("work list of one patient"),
        nursing::WorkListWindow::pendingLinesQuery(QString::number(s.patient)),
        QStringLiteral(
            "SELECT OrderID, OrderDetailID, OrderNo, PatientID, PatientName, PartyTitle, RoomTitle, PanelCompanyName, "
            "EntryDateTime, Notes, Qty FROM vw_Order WHERE PatientID = ? AND OrderStatus = 0 "
            "AND OrderNo NOT LIKE '%MO-%' ORDER BY EntryDateTime DESC, OrderDetailID LIMIT 100"),
        {s.patient}, false));
    // The slip of the first sampled lab order, bound as the hand-written text's only parameter.
    compare(statementComparison(
        n, QStringLiteral("order slip (lab test)"),
        stations::DepartmentSlipQuery(stations::assaro::frm_LabOrder, s.labOrders.front()),
        QStringLiteral(
            "SELECT d.OrderID, substr(o.OrderNo, 4) AS OrderNo, o.OrderDate, "
            "o.PatientID || ' - ' || p.PatientName AS PatientName, pa.PartyTitle, "
            "COALESCE(r.RoomTitle, '') || CASE WHEN pc.PanelCompanyName IS NULL THEN '' ELSE char(13, 10) || "
            "pc.PanelCompanyName END "
            "AS RoomTitle, "
            "d.OrderDetailID AS ItemID, CASE WHEN gp.ProductCode IS NULL THEN '' ELSE gp.ProductCode END AS ItemCode, "
            "d.Notes AS ItemTitle, d.Qty "
            "FROM OrdersDetail d JOIN Orders o ON o.OrderID = d.OrderID "
            "LEFT JOIN PanelCompany pc ON pc.PanelCompanyID = o.PanelCompanyID "
            "LEFT JOIN gen_RoomInfo r ON r.RoomID = o.RoomID "
            "LEFT JOIN gen_PatientsInfo p ON p.PatientID = o.PatientID "
            "LEFT JOIN gen_PartiesInfo pa ON pa.PartyID = o.DoctorID "
            "LEFT JOIN gen_ProductsInfo gp ON gp.ProductID = d.ItemID "
            "WHERE d.OrderID = ? ORDER BY d.OrderDetailID"),
        {s.labOrders.front()}, false));
    compare(statementComparison(
        n, QStringLiteral("laboratory pending orders"), stations::laboratoryPendingDesign().pendingSql,
        QStringLiteral("SELECT o.OrderID, substr(o.OrderNo, 4) AS OrderNo, o.OrderDate, o.PatientID, p.PatientName, "
                       "pa.PartyTitle AS DoctorName, r.RoomTitle, "
                       "CASE WHEN o.OrderType = 0 THEN 'NORMAL' ELSE 'EMERGENCY' END AS Status "
                       "FROM Orders o LEFT JOIN gen_RoomInfo r ON r.RoomID = o.RoomID "
                       "LEFT JOIN gen_PartiesInfo pa ON pa.PartyID = o.DoctorID "
                       "LEFT JOIN gen_PatientsInfo p ON p.PatientID = o.PatientID "
                       "WHERE o.Status = 1 AND o.OrderNo LIKE 'LT-%' ORDER BY o.OrderNo"),
        {}, true));
    compare(statementComparison(
        n, QStringLiteral("counter pending orders"), counter::pendingOrdersDesign().pendingSql,
        QStringLiteral(
            "SELECT o.OrderID, o.OrderNo, o.OrderDate, o.PatientID, p.PatientName, pa.PartyTitle AS DoctorName, "
            "r.RoomTitle, "
            "CASE WHEN o.OrderType = 0 THEN 'NORMAL' ELSE 'EMERGENCY' END AS Status, "
            "CASE substr(o.OrderNo, 1, 2) WHEN 'LT' THEN 'LAB TESTS' WHEN 'HS' THEN 'SERVICES' ELSE 'X-RAYS' END AS "
            "VType "
            "FROM Orders o LEFT JOIN gen_RoomInfo r ON r.RoomID = o.RoomID "
            "LEFT JOIN gen_PartiesInfo pa ON pa.PartyID = o.DoctorID "
            "LEFT JOIN gen_PatientsInfo p ON p.PatientID = o.PatientID "
            "WHERE o.Status = 0 AND (o.OrderNo LIKE 'LT-%' OR o.OrderNo LIKE 'HS-%' OR o.OrderNo LIKE 'XR-%') "
            "ORDER BY o.OrderNo"),
        {}, true));
    // The items list takes no parameters either way.
    compare(statementComparison(n, QStringLiteral("items (medicines) list"), orders::ItemsQuery(),
                                QStringLiteral("SELECT ItemTitle AS Item_Title, ItemCode AS Item_Code, ItemID, "
                                               "ItemTitle || ' ' || ItemCode AS Search FROM Items"),
                                {}, true));
    // The hand-written text gets the range as two text bounds: midnight of from, and midnight of
    // the day after to. Since the upper bound uses <, the whole of to's day is included. The
    // layer's text gets list.params instead.
    const QDate to = s.anchorDay, from = to.addDays(-6);
    const orders::OrderListReportForm::ListQuery list = windowListQuery(QStringLiteral("frm_LabTestView"), from, to);
    compare(statementComparison(
        n, QStringLiteral("order list by date range (nested join)"), list.sql,
        QStringLiteral("SELECT d.OrderID, substr(o.OrderNo, 4) AS OrderNo, o.EntryDateTime, "
                       "o.PatientID || ' - ' || p.PatientName AS PatientName, pa.PartyTitle, r.RoomTitle, "
                       "d.OrderDetailID AS ItemID, '' AS ItemCode, d.Notes AS ItemTitle, d.Qty "
                       "FROM Orders o LEFT JOIN gen_RoomInfo r ON r.RoomID = o.RoomID "
                       "LEFT JOIN gen_PartiesInfo pa ON pa.PartyID = o.DoctorID "
                       "LEFT JOIN gen_PatientsInfo p ON p.PatientID = o.PatientID "
                       "LEFT JOIN OrdersDetail d ON d.OrderID = o.OrderID "
                       "WHERE o.OrderNo LIKE 'LT-%' AND o.EntryDateTime >= ? AND o.EntryDateTime < ?"),
        {from.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000"),
         to.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000")},
        false, list.params));
}

} // namespace

void overheadActions(NativeDb& native, const Samples& s)
{
    // The overhead table is printed first, then the translation costs.
    comparisons(native, s);
    translationCosts(native, s);
}

} // namespace ward::bench
