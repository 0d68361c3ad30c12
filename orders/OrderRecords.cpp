#include "orders/OrderRecords.h"
#include "platform/db/DbError.h"

#include <QDateTime>

namespace ward::orders {


using db::DbError;

namespace {
QVariant nullInt() { return QVariant(QMetaType::fromType<int>()); }
QVariant keyOrNull(const QVariant& v) { return v.isValid() && !v.isNull() ? QVariant(v.toInt()) : nullInt(); }

qint64 wholeNumber(const QVariant& v, const char* what) {
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok) throw DbError(db::ErrConversion, QStringLiteral("%1 is not a number.").arg(QLatin1String(what)));
    return qint64(d);
}
} // namespace

QString nextSerialStatement(const QString& prefix, bool locked) {
    // The prefix is one of the program's constants, never typed text.
    return QStringLiteral("SELECT MAX(Right(OrderNo, Len(OrderNo)-3) + 1)  AS MxVNo FROM Orders")
           + (locked ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : QString())
           + QStringLiteral(" WHERE OrderNo Like '") + prefix + QStringLiteral("%' ");
}

qint64 NextOrderNo(db::Connection& c, const QString& prefix, bool locked) {
    db::Recordset rs = c.execute(nextSerialStatement(prefix, locked));
    if (rs.recordCount() > 0 && !rs.isNull(QStringLiteral("MxVNo"))) return wholeNumber(rs.value(QStringLiteral("MxVNo")), "MxVNo");
    return 1;
}

qint64 ReadIdentity(db::Connection& c) {
    db::Recordset rs = c.execute(kIdentityStatement);
    if (rs.recordCount() == 0 || rs.isNull(QStringLiteral("MxID")))
        throw DbError(db::ErrStatement, QStringLiteral("The new order's key could not be read back."));
    return wholeNumber(rs.value(QStringLiteral("MxID")), "MxID");
}

QString DisplaySerial(const QString& orderNo) { return orderNo.size() > 3 ? orderNo.mid(3) : QString(); }

SavedOrder SaveOrder(db::Connection& c, const OrderHeader& h, const std::vector<OrderLine>& lines) {
    db::Transaction tx(c);
    SavedOrder saved;
    saved.serial = NextOrderNo(c, h.prefix, true);
    saved.orderNo = h.prefix + QString::number(saved.serial);
    c.execute(QStringLiteral("INSERT INTO Orders (  OrderDate , OrderNo , PatientID , DoctorID , RoomID , PanelCompanyID , "
                             "Remarks , OrderType , Status , LoginID ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {QVariant(h.orderDate), saved.orderNo, h.patientId, keyOrNull(h.doctorId), keyOrNull(h.roomId),
               keyOrNull(h.panelCompanyId), h.remarks, h.orderType, h.status, h.loginId});
    saved.orderId = ReadIdentity(c);
    for (const OrderLine& l : lines) {
        c.execute(QStringLiteral("INSERT INTO OrdersDetail ( OrderID, ItemID, QTY, Notes) VALUES (?, ?, ?, ?)"),
                  {saved.orderId, keyOrNull(l.itemId), l.qty, l.notes});
    }
    tx.commit();
    return saved;
}

bool DeleteOrder(db::Connection& c, qint64 orderId, std::optional<int> onlyAtStatus) {
    db::Transaction tx(c);
    if (onlyAtStatus) {
        db::Recordset rs = c.execute(QStringLiteral("SELECT Status FROM Orders WITH (UPDLOCK, HOLDLOCK) WHERE OrderID=")
                                     + QString::number(orderId));
        if (rs.recordCount() == 0 || rs.isNull(QStringLiteral("Status")) || rs.value(QStringLiteral("Status")).toInt() != *onlyAtStatus)
            return false;
    }
    c.execute(QStringLiteral("Delete From OrdersDetail WHERE OrderID=") + QString::number(orderId));
    c.execute(QStringLiteral("Delete From Orders WHERE OrderID=") + QString::number(orderId));
    tx.commit();
    return true;
}

bool SetOrderStatus(db::Connection& conn, qint64 orderId, int fromStatus, int toStatus) {
    db::Transaction tx(conn);
    const QString id = QString::number(orderId);
    const db::Recordset rs = conn.execute(QStringLiteral("SELECT Status FROM Orders WITH (UPDLOCK, HOLDLOCK) WHERE OrderID=") + id);
    if (rs.recordCount() == 0 || rs.isNull(QStringLiteral("Status")) || rs.value(QStringLiteral("Status")).toInt() != fromStatus)
        return false;
    conn.execute(QStringLiteral("Update Orders SET Status = ") + QString::number(toStatus) + QStringLiteral(" WHERE OrderID=") + id
                 + QStringLiteral(" AND Status = ") + QString::number(fromStatus));
    tx.commit();
    return true;
}

} // namespace ward::orders
