// Saves orders into an embedded database as fast as it can: one station of
// the concurrency tests and of ward_bench's contention row.
// Usage: order_writer <db file> <prefix> <orders> <lines> <login id> [time-out s]
// The time-out (60 s unless given) is the connection's and the save's wait for
// the write lock. A save that cannot get the database within it is counted and
// the station goes on with the next one, as a nurse would try again. At the end it
// prints "saves <n> failed <n> worst-ms <ms> median-ms <ms>" and exits with 1
// when a save failed.
#include "orders/OrderRecords.h"
#include "platform/db/DbError.h"
#include "platform/db/EmbeddedBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace ward;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 6 && a.size() != 7) {
        std::fprintf(stderr, "usage: order_writer <db> <prefix> <orders> <lines> <login> [time-out s]\n");
        return 2;
    }
    int failed = 0;
    std::vector<double> ms;
    try {
        const int timeout = a.size() == 7 ? a[6].toInt() : 60;
        db::EmbeddedBackend::setLockWait(timeout * 1000);
        auto c = db::Connection::create();
        c->setConnectionTimeout(timeout);
        c->open(QStringLiteral("Driver=SQL Server;Server=(embedded);Database=") + db::connectionStringValue(a[1]));
        const int orders = a[3].toInt(), lines = a[4].toInt(), login = a[5].toInt();
        QElapsedTimer t;
        for (int i = 0; i < orders; ++i) {
            orders::OrderHeader h;
            h.prefix = a[2];
            h.orderDate = QDate(2026, 12, 14);
            h.patientId = 1000 + login;
            h.remarks = QStringLiteral("station %1 order %2").arg(login).arg(i);
            h.status = 1;
            h.loginId = login;
            std::vector<orders::OrderLine> ls;
            for (int k = 0; k < lines; ++k)
                ls.push_back({QVariant(k + 1), 100.0 * (k + 1), QStringLiteral("LINE %1").arg(k)});
            t.start();
            try {
                orders::SaveOrder(*c, h, ls);
            } catch (const db::DbError& e) {
                if (!e.isLockTimeout())
                    throw;
                ++failed;
                std::fprintf(stderr, "order_writer: save %d: %s\n", i, e.what());
            }
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "order_writer: %s\n", e.what());
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("saves %d failed %d worst-ms %.1f median-ms %.1f\n", int(ms.size()), failed,
                ms.empty() ? 0.0 : ms.back(), ms.empty() ? 0.0 : ms[ms.size() / 2]);
    return failed > 0 ? 1 : 0;
}
