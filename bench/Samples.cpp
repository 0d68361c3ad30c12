// The sample values the actions run on, picked from the database natively.
#include "bench/Bench.h"
#include "bench/NativeDb.h"

#include <algorithm>
#include <stdexcept>

namespace ward::bench {

namespace {

// Runs the query on the native database and collects the first column of each row as a 64-bit key,
// in row order; a query with no rows gives an empty vector.
std::vector<qint64> keys(NativeDb& n, const QString& sql)
{
    std::vector<qint64> out;
    for (const QVariantList& r : n.query(sql))
        out.push_back(r.value(0).toLongLong());
    return out;
}

// What a user would type to find a name: the start of two of its words.
QString typedWords(const QString& name)
{
    // Splits on spaces, dropping empty parts, then keeps the first four letters of the first word
    // and the first three of the second, lower-cased; for example "John Michael Smith" gives "john
    // mic", and a one-word name such as "Ali" gives "ali".
    const QStringList w = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString t = w.value(0).left(4).toLower();
    if (w.size() > 1)
        t += QLatin1Char(' ') + w.value(1).left(3).toLower();
    return t;
}

} // namespace

Samples pickSamples(NativeDb& n, int count)
{
    Samples s;
    // Only the first ten characters are parsed, so the stored text must begin with yyyy-MM-dd;
    // with no orders max() is NULL, the date is invalid and the throw below stops the run.
    const QString newest = n.scalar(QStringLiteral("SELECT max(EntryDateTime) FROM Orders")).toString();
    s.anchorDay = QDate::fromString(newest.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!s.anchorDay.isValid())
        throw std::runtime_error("the database holds no orders");

    // Patients still admitted, ranked by how many open lines (status 0) they have on orders
    // outside the MO- series, ties broken by patient id, at most count of them; main passes g_runs
    // + 1, one for each timed run plus the warm-up.
    s.busyPatients = keys(
        n, QStringLiteral("SELECT a.PatientID FROM data_PatientAdmitInfo a JOIN Orders o ON o.PatientID = a.PatientID "
                          "JOIN OrdersDetail d ON d.OrderID = o.OrderID "
                          "WHERE a.DischargeDate IS NULL AND d.OrderStatus = 0 AND o.OrderNo NOT LIKE 'MO-%' "
                          "GROUP BY a.PatientID ORDER BY count(*) DESC, a.PatientID LIMIT %1")
               .arg(count));
    if (s.busyPatients.empty())
        throw std::runtime_error("the database holds no admitted patient with open lines");
    s.patient = s.busyPatients.front();
    // The newest open admission of the busiest patient supplies doctor, room and panel; with no
    // such row those three fields keep whatever Samples starts them with.
    const auto adm =
        n.query(QStringLiteral("SELECT PartyID, RoomID, PanelCompanyID FROM data_PatientAdmitInfo "
                               "WHERE PatientID = ? AND DischargeDate IS NULL ORDER BY AdmitID DESC LIMIT 1"),
                {s.patient});
    if (!adm.empty()) {
        s.doctor = adm[0].value(0);
        s.room = adm[0].value(1);
        s.panel = adm[0].value(2);
    }
    // At most ten products of category 7 that are not discontinued, in id order; their id, title
    // and price become the lines of the timed lab-test save.
    s.labTests = n.query(QStringLiteral("SELECT ProductID, ProductTitle, SalePrice FROM gen_ProductsInfo "
                                        "WHERE CategoryID = 7 AND Discontinue = 0 ORDER BY ProductID LIMIT 10"));
    if (s.labTests.empty())
        throw std::runtime_error("the database holds no lab tests");

    // Newest orders first with the given status; after substitution '%2%' becomes, for example,
    // 'LT-%', a match on the number's prefix. Lab orders are taken with status 1, medicine and
    // service orders with status 0.
    auto recent = [&](const char* prefix, int status) {
        return keys(n, QStringLiteral("SELECT OrderID FROM Orders WHERE Status = %1 AND OrderNo LIKE '%2%' "
                                      "ORDER BY OrderID DESC LIMIT %3")
                           .arg(status)
                           .arg(QLatin1String(prefix))
                           .arg(count));
    };
    s.labOrders = recent("LT-", 1);
    s.medicineOrders = recent("MO-", 0);
    s.serviceOrders = recent("HS-", 0);
    if (s.labOrders.empty() || s.medicineOrders.empty() || s.serviceOrders.empty())
        throw std::runtime_error("the database holds no pending orders");

    // Search text comes from the names on the three oldest admissions that are still open.
    for (const QVariantList& r : n.query(QStringLiteral(
             "SELECT p.PatientName FROM data_PatientAdmitInfo a JOIN gen_PatientsInfo p ON p.PatientID = a.PatientID "
             "WHERE a.DischargeDate IS NULL ORDER BY a.AdmitID LIMIT 3")))
        s.patientWords.push_back(typedWords(r.value(0).toString()));
    // Item words come from three items starting at row min(1000, half the item count): 500 items
    // give offset 250, 5000 items give offset 1000, so a small table still yields rows.
    const qint64 items = n.scalar(QStringLiteral("SELECT count(*) FROM Items")).toLongLong();
    for (const QVariantList& r : n.query(QStringLiteral("SELECT ItemTitle FROM Items ORDER BY ItemID LIMIT 3 OFFSET ?"),
                                         {std::min<qint64>(1000, items / 2)}))
        s.itemWords.push_back(typedWords(r.value(0).toString()));
    return s;
}
} // namespace ward::bench
