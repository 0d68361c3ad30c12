#pragma once
// The two order tables every program meets in: status values, prefixes,
// numbering, and the writes that create or remove one order as a whole.
#include "platform/db/Connection.h"
#include "orders/OrderStatements.h"
#include <QDate>
#include <QString>
#include <QVariant>
#include <map>
#include <vector>

namespace ward::orders {

// Order-number prefixes.
inline const QString LabTestOrderPrefix = QStringLiteral("LT-");
inline const QString XRayOrderPrefix = QStringLiteral("XR-");
inline const QString ServiceOrderPrefix = QStringLiteral("HS-");
inline const QString MedicineOrderPrefix = QStringLiteral("MO-");

// Orders.Status
enum OrderStatus : int {
    OrderPending = 0,
    OrderSentToLab = 1,    // lab-test orders
    OrderPharmacyDone = 1, // medicine orders
    OrderLabDone = 2,
    OrderCounterDone = 3,
};

// Orders.OrderType
enum OrderType : int { OrderTypeNormal = 0, OrderTypeEmergency = 1 };

// OrdersDetail.OrderStatus
enum LineStatus : int { LinePending = 0, LineDone = 1 };

// The next serial of a prefix (nextSerialStatement), 1 when it has none yet.
qint64 NextOrderNo(db::Connection& c, const QString& prefix, bool locked = false);

// The key of the order row just inserted on this connection.
inline const QString kIdentityStatement = QStringLiteral("SELECT @@IDENTITY AS MxID");
qint64 ReadIdentity(db::Connection& c);

// The serial shown for an order number: the number without its prefix.
QString DisplaySerial(const QString& orderNo);

struct OrderHeader {
    QString prefix;
    QDate orderDate;
    qint64 patientId = 0;
    QVariant doctorId; // null when not selected
    QVariant roomId;
    QVariant panelCompanyId;
    QString remarks;
    int orderType = OrderTypeNormal;
    int status = OrderPending;
    int loginId = 0;
};

struct OrderLine {
    QVariant itemId; // null for medicine lines
    double qty = 0;  // rate or quantity, negative on cancellations
    QString notes;   // the whole line text
};

struct SavedOrder {
    qint64 serial = 0;
    qint64 orderId = 0;
    QString orderNo;
};

// Writes header and lines in one transaction, with the serial taken inside it
// under the write lock, so two stations never write one number twice.
SavedOrder SaveOrder(db::Connection& c, const OrderHeader& header, const std::vector<OrderLine>& lines);

// Inserts one OrdersDetail row per line for an order (inside the caller's
// transaction); each row gets a new OrderDetailID and the default OrderStatus.
void InsertOrderLines(db::Connection& c, qint64 orderId, const std::vector<OrderLine>& lines);

// Deletes an order's lines, then the order, in one transaction.
void DeleteOrder(db::Connection& c, qint64 orderId);

// Where an order stands against the status a window expects it at.
enum class OrderStanding {
    AtStatus, // still at the status
    MovedOn,  // another station has given it another status
    Gone,     // another station has deleted it
};

// Takes the order's row under the write lock and says where it stands; call it
// inside the write transaction whose writes depend on the answer.
OrderStanding LockOrderAtStatus(db::Connection& c, qint64 orderId, int status);
// The same against the status value an order was shown with; a NULL value
// expects a NULL status.
OrderStanding LockOrderAtStatus(db::Connection& c, qint64 orderId, const QVariant& status);

// Deletes an order's lines, then the order, in one transaction, only while it
// still stands at the status value it was shown with; otherwise nothing is
// deleted. Returns where the order stood (AtStatus: it was deleted).
OrderStanding DeleteOrderAtStatus(db::Connection& c, qint64 orderId, const QVariant& status);

// Moves an order from one status to another in one transaction, only while it
// still stands at `fromStatus`; otherwise nothing is written. Returns where the
// order stood (AtStatus: the new status was written).
OrderStanding SetOrderStatus(db::Connection& c, qint64 orderId, int fromStatus, int toStatus);

// True when two values read from one column are the same (both NULL, or equal).
inline bool SameStoredValue(const QVariant& a, const QVariant& b)
{
    return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

// One line of an order as stored: its amount and its done-mark, as the
// database gives them.
struct StoredLine {
    QVariant qty;    // OrdersDetail.Qty
    QVariant status; // OrdersDetail.OrderStatus
    friend bool operator==(const StoredLine& a, const StoredLine& b)
    {
        return SameStoredValue(a.qty, b.qty) && SameStoredValue(a.status, b.status);
    }
};
// An order's lines by their OrderDetailID.
using StoredLines = std::map<qint64, StoredLine>;
// The order's lines as stored now. A window reads them before it shows the
// lines, so that a write may later test that they are still as shown; with
// `locked` (inside the write transaction) the lines stay as read until the
// transaction ends.
StoredLines ReadOrderLines(db::Connection& c, qint64 orderId, bool locked = false);

// The ordering of every statement that shows or rewrites an order's lines: the
// order they were entered in, by their key. (An index on the order and the
// done-mark would otherwise give the open lines first, and a done-mark would
// move a line.)
inline const QString kLinesAsEntered = QStringLiteral(" ORDER BY OrdersDetail.OrderDetailID ");

// What an order window says when another station acted on the order it shows.
inline const QString kOrderNotCompletedMessage =
    QStringLiteral("This Order has meanwhile been taken up by another station and was not Completed...");
inline const QString kOrderDeletedMessage =
    QStringLiteral("This Order has meanwhile been Deleted by another station and nothing was Saved...");

// What an order window says when the order number looked up names no order of
// the window, and the question it asks before it completes the order shown.
inline const QString kOrderNoNotFoundMessage = QStringLiteral("Sorry.. This Order No Not Found...");
inline const QString kCompleteQuestion = QStringLiteral("Are you sure want to Complete this ORDER Record...");

} // namespace ward::orders
