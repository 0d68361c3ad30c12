// Saving: the next order number, saves of a lab-test and a medicine order, and
// the deletes that remove those orders again.
#include "bench/Bench.h"
#include "orders/OrderRecords.h"

#include <memory>

namespace ward::bench {

namespace {

// Times reading the next LT- number twice: once alone, and once with the third argument true
// inside a transaction that is never committed and ends with each run.
void numberingActions()
{
    printHeader("Order numbers and saving");
    measure(QStringLiteral("next serial of \"LT-\""), kQuick,
            [] { return QStringLiteral("next %1").arg(orders::NextOrderNo(conn(), orders::LabTestOrderPrefix)); });
    measure(QStringLiteral("next serial of \"LT-\", locked in a transaction"), kQuick, [] {
        db::Transaction tx(conn());
        const qint64 n = orders::NextOrderNo(conn(), orders::LabTestOrderPrefix, true);
        return QStringLiteral("next %1 (begin, read, roll back)").arg(n);
    });
}

// The ids go into a shared vector because measure() holds its own copy of each lambda; every copy
// pushes into the same vector and this function returns it afterwards. The warm-up saves as well,
// so with 20 runs each save adds 21 orders, 42 in all.
std::vector<qint64> saveActions(const Samples& s)
{
    auto saved = std::make_shared<std::vector<qint64>>();
    orders::OrderHeader h;
    h.prefix = orders::XRayOrderPrefix;
    h.orderDate = s.anchorDay;
    h.patientId = qint32(s.patient);
    h.doctorId = s.doctor;
    h.roomId = s.room;
    h.panelCompanyId = s.panel;
    h.remarks = QStringLiteral("benchmark");
    h.loginId = 1;
    std::vector<orders::OrderLine> lines;
    // Each lab test becomes a line of product id, sale price and the upper-cased title followed by
    // one space.
    for (const QVariantList& t : s.labTests)
        lines.push_back({t.value(0), t.value(2).toDouble(), t.value(1).toString().toUpper() + QLatin1Char(' ')});
    measure(QStringLiteral("save a %1-line lab-test order (SaveOrder)").arg(lines.size()), kList, [saved, h, lines] {
        const orders::SavedOrder o = orders::SaveOrder(conn(), h, lines);
        saved->push_back(o.orderId);
        return o.orderNo;
    });
    // The medicine window's save: free-text lines with a quantity, no item key.
    orders::OrderHeader mh = h;
    mh.prefix = orders::MedicineOrderPrefix;
    std::vector<orders::OrderLine> medicines;
    for (int i = 1; i <= 10; ++i)
        medicines.push_back({QVariant(), double(i), QStringLiteral("MEDICINE %1 500MG TAB").arg(i)});
    measure(QStringLiteral("save a 10-line medicine order (SaveOrder)"), kList, [saved, mh, medicines] {
        const orders::SavedOrder o = orders::SaveOrder(conn(), mh, medicines);
        saved->push_back(o.orderId);
        return o.orderNo;
    });
    return *saved;
}

struct TableCounts {
    qint64 orders = 0;
    qint64 lines = 0;
};

// Counts taken through the main connection, so they see the saves and deletes made on it.
TableCounts tableCounts()
{
    return {countOf(QStringLiteral("SELECT COUNT(*) AS n FROM Orders")),
            countOf(QStringLiteral("SELECT COUNT(*) AS n FROM OrdersDetail"))};
}

// Deletes the orders the saves added, timing each delete, and checks that the
// tables hold what they held before the saves.
void deleteActions(const std::vector<qint64>& saved, const TableCounts& before)
{
    // With nothing saved there is nothing to delete and no count to check.
    if (saved.empty())
        return;
    // The index is shared by the warm-up and every timed run, so each call deletes the next saved
    // id in turn.
    auto next = std::make_shared<size_t>(0);
    // measure() runs the lambda runs + 1 times, so 42 saved ids give one warm-up and 41 timed
    // deletes, each id deleted exactly once.
    const int runs = int(saved.size()) - 1; // one for the warm-up
    measure(
        QStringLiteral("delete a saved order (DeleteOrder)"), kList,
        [saved, next] {
            orders::DeleteOrder(conn(), saved[(*next)++]);
            return QString();
        },
        {}, runs);
    QStringList ids;
    for (qint64 id : saved)
        ids << QString::number(id);
    // Counts how many of the saved ids still have a row in Orders.
    const qint64 left = countOf(QStringLiteral("SELECT COUNT(*) AS n FROM Orders WHERE OrderID IN (")
                                + ids.join(QLatin1Char(',')) + QStringLiteral(")"));
    const TableCounts after = tableCounts();
    // Fails unless every saved order is gone and both tables are back to their counts from before
    // the saves.
    if (left != 0 || after.orders != before.orders || after.lines != before.lines)
        fail(QStringLiteral("saved orders removed again"), kList,
             QStringLiteral("%1 of %2 saved orders left; orders %3 before, %4 after; lines %5 before, %6 after")
                 .arg(left)
                 .arg(saved.size())
                 .arg(before.orders)
                 .arg(after.orders)
                 .arg(before.lines)
                 .arg(after.lines));
}

} // namespace

void savingActions(const Samples& s)
{
    numberingActions();
    // Taken after the numbering actions and before the saves, so the comparison in deleteActions
    // covers only what the saves added.
    const TableCounts before = tableCounts();
    const std::vector<qint64> saved = saveActions(s);
    printHeader("Removing the saved orders");
    deleteActions(saved, before);
}

} // namespace ward::bench
