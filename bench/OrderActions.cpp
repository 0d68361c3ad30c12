// An order's lines, a patient's admission, the work list's and the medicine
// orders list's statements of one patient, and the department windows' slips.
#include "bench/Bench.h"
#include "counter/CounterOrderForm.h"
#include "nursing/MedicineOrdersList.h"
#include "nursing/WorkListWindow.h"
#include "orders/OrderFormBase.h"
#include "stations/DepartmentOrderForm.h"

namespace ward::bench {

namespace {

// Decimal text of a key, appended to a statement so each run's text carries a literal number.
QString number(qint64 v) { return QString::number(v); }

} // namespace

void orderActions(const Samples& s)
{
    printHeader("Orders, work lists, slips");
    // Each statement is built by appending a sample order ID to the end of the query text, so the
    // query must end where an order ID can follow.
    measure(QStringLiteral("an order's lines: lab test (products)"), kQuick,
            rotating(s.labOrders, [](qint64 id) { return orders::productLinesQuery() + number(id); }));
    measure(QStringLiteral("an order's lines: medicine (items)"), kQuick,
            rotating(s.medicineOrders, [](qint64 id) { return orders::itemLinesQuery() + number(id); }));
    // Service lines come from the frm_HSPSrvs counter window's line items, turned into a statement
    // by LinesStatement.
    measure(QStringLiteral("an order's lines: service (charges)"), kQuick, rotating(s.serviceOrders, [](qint64 id) {
                return orders::LinesStatement(counter::counterOrderInstance(QStringLiteral("frm_HSPSrvs"))->lineItems)
                       + number(id);
            }));
    measure(QStringLiteral("admission look-up of a patient"), kQuick,
            rotating(s.busyPatients, [](qint64 p) { return orders::AdmissionQuery(number(p), true); }));
    measure(QStringLiteral("work list of one patient (vw_Order, top 100)"), kQuick,
            rotating(s.busyPatients, [](qint64 p) { return nursing::WorkListWindow::pendingLinesQuery(number(p)); }));
    // Held to kList rather than kQuick, as this list may return up to 500 rows.
    measure(QStringLiteral("medicine orders of one patient (top 500)"), kList, rotating(s.busyPatients, [](qint64 p) {
                return nursing::MedicineOrdersList::medicineOrdersQuery(number(p));
            }));
    measure(QStringLiteral("order slip: lab test"), kQuick, rotating(s.labOrders, [](qint64 id) {
                return stations::DepartmentSlipQuery(stations::assaro::frm_LabOrder, id);
            }));
    // The medicine slip uses the dosora medicine order form, whose slip orders its lines by notes.
    measure(QStringLiteral("order slip: medicine (ordered by notes)"), kQuick,
            rotating(s.medicineOrders,
                     [](qint64 id) { return stations::DepartmentSlipQuery(stations::dosora::frm_MedicineOrder, id); }));
}
} // namespace ward::bench
