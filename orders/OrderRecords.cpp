/*
 * Handles the order-table writes. A new order takes its serial from the prefix's current maximum
 * under the write lock, inserts the header, reads back the identity key and inserts its lines, all
 * before one commit. Status changes and deletes first lock the order row through
 * LockOrderAtStatus. They write only while the order still stands at the status the caller
 * expects, so a station acting on an out-of-date view writes nothing.
 */
#include "orders/OrderRecords.h"
#include "orders/OrderStatements.h"
#include "platform/db/DbError.h"

#include <QDateTime>

namespace ward::orders {

using db::DbError;

namespace {
QVariant nullInt() { return QVariant(QMetaType::fromType<int>()); }
// A present key is bound as a 64-bit integer. An invalid or null one, such as an unselected
// doctor, is bound as a typed int null.
QVariant keyOrNull(const QVariant& v) { return v.isValid() && !v.isNull() ? QVariant(v.toLongLong()) : nullInt(); }

// Reads the value as a double and truncates it toward zero, so 42.0 gives 42. A value that is not
// numeric throws DbError naming the column.
qint64 wholeNumber(const QVariant& v, const char* what)
{
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok)
        throw DbError(db::ErrConversion, QStringLiteral("%1 is not a number.").arg(QLatin1String(what)));
    return qint64(d);
}
} // namespace

qint64 NextOrderNo(db::Connection& c, const QString& prefix, bool locked)
{
    db::Recordset rs = c.execute(nextSerialStatement(prefix, locked));
    // MAX over no matching rows still gives one row holding NULL, so a prefix with no orders yet
    // starts at 1.
    if (rs.recordCount() > 0 && !rs.isNull(QStringLiteral("MxVNo")))
        return wholeNumber(rs.value(QStringLiteral("MxVNo")), "MxVNo");
    return 1;
}

qint64 ReadIdentity(db::Connection& c)
{
    db::Recordset rs = c.execute(kIdentityStatement);
    if (rs.recordCount() == 0 || rs.isNull(QStringLiteral("MxID")))
        throw DbError(db::ErrStatement, QStringLiteral("The new order's key could not be read back."));
    return wholeNumber(rs.value(QStringLiteral("MxID")), "MxID");
}

// Drops the three-character prefix, so "LT-41" gives "41". A number of three characters or fewer
// gives an empty text.
QString DisplaySerial(const QString& orderNo) { return orderNo.size() > 3 ? orderNo.mid(3) : QString(); }

SavedOrder SaveOrder(db::Connection& c, const OrderHeader& h, const std::vector<OrderLine>& lines)
{
    db::Transaction tx(c);
    SavedOrder saved;
    // The serial is read with locked set, inside tx, so another station's locked read waits for
    // this commit. With prefix "LT-" and serial 42, the order number is "LT-42".
    saved.serial = NextOrderNo(c, h.prefix, true);
    saved.orderNo = h.prefix + QString::number(saved.serial);
    c.execute(OrderInsertStatement(),
              {QVariant(h.orderDate), saved.orderNo, h.patientId, keyOrNull(h.doctorId), keyOrNull(h.roomId),
               keyOrNull(h.panelCompanyId), h.remarks, h.orderType, h.status, h.loginId});
    // @@IDENTITY is read on this connection straight after the header insert and before the lines,
    // which need the new key as their OrderID.
    saved.orderId = ReadIdentity(c);
    InsertOrderLines(c, saved.orderId, lines);
    // Commit is reached only after every write has returned; a thrown DbError skips it.
    tx.commit();
    return saved;
}

void InsertOrderLines(db::Connection& c, qint64 orderId, const std::vector<OrderLine>& lines)
{
    for (const OrderLine& l : lines) {
        c.execute(OrderLineInsertStatement(), {orderId, keyOrNull(l.itemId), l.qty, l.notes});
    }
}

OrderStanding LockOrderAtStatus(db::Connection& c, qint64 orderId, int status)
{
    return LockOrderAtStatus(c, orderId, QVariant(status));
}

OrderStanding LockOrderAtStatus(db::Connection& c, qint64 orderId, const QVariant& status)
{
    db::Recordset rs = c.execute(LockedStatusQuery(orderId));
    if (rs.recordCount() == 0)
        return OrderStanding::Gone;
    const bool storedNull = rs.isNull(QStringLiteral("Status"));
    const bool shownNull = !status.isValid() || status.isNull();
    // A stored NULL against a shown 0 gives MovedOn, and so does a stored 1 against a shown 2.
    // NULL against NULL, or 2 against 2, gives AtStatus.
    if (storedNull != shownNull || (!storedNull && rs.value(QStringLiteral("Status")).toInt() != status.toInt()))
        return OrderStanding::MovedOn;
    return OrderStanding::AtStatus;
}

StoredLines ReadOrderLines(db::Connection& c, qint64 orderId, bool locked)
{
    const db::Recordset rs = c.execute(StoredLinesQuery(orderId, locked));
    StoredLines lines;
    // The lines are keyed by OrderDetailID. Qty and OrderStatus stay QVariants so a NULL stays
    // distinct from 0 when StoredLine values are compared.
    for (int i = 0; i < rs.recordCount(); ++i)
        lines[rs.at(i, QStringLiteral("OrderDetailID")).toLongLong()] =
            StoredLine{rs.at(i, QStringLiteral("Qty")), rs.at(i, QStringLiteral("OrderStatus"))};
    return lines;
}

OrderStanding SetOrderStatus(db::Connection& c, qint64 orderId, int fromStatus, int toStatus)
{
    db::Transaction tx(c);
    const OrderStanding standing = LockOrderAtStatus(c, orderId, fromStatus);
    // Returns before the update and before commit, so a moved or deleted order gets no new status.
    if (standing != OrderStanding::AtStatus)
        return standing;
    c.execute(OrderStatusUpdate(toStatus, orderId));
    tx.commit();
    return standing;
}

namespace {
void deleteOrderRows(db::Connection& c, qint64 orderId)
{
    // The lines are deleted before their order row, in the caller's transaction.
    c.execute(OrderLinesDeleteStatement(orderId));
    c.execute(OrderDeleteStatement(orderId));
}
} // namespace

void DeleteOrder(db::Connection& c, qint64 orderId)
{
    db::Transaction tx(c);
    deleteOrderRows(c, orderId);
    tx.commit();
}

OrderStanding DeleteOrderAtStatus(db::Connection& c, qint64 orderId, const QVariant& status)
{
    db::Transaction tx(c);
    const OrderStanding standing = LockOrderAtStatus(c, orderId, status);
    if (standing != OrderStanding::AtStatus)
        return standing;
    deleteOrderRows(c, orderId);
    tx.commit();
    return standing;
}

} // namespace ward::orders
