// Saves orders into an embedded database as fast as it can: one station of
// the concurrency test. Usage: order_writer <db file> <prefix> <orders> <lines> <login id>
#include "orders/OrderRecords.h"

#include <QCoreApplication>
#include <cstdio>

using namespace ward;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 6) {
        std::fprintf(stderr, "usage: order_writer <db> <prefix> <orders> <lines> <login>\n");
        return 2;
    }
    try {
        auto c = db::Connection::create();
        c->setConnectionTimeout(60);
        c->open(QStringLiteral("Driver=SQL Server;Server=(embedded);Database=") + a[1]);
        const int orders = a[3].toInt(), lines = a[4].toInt(), login = a[5].toInt();
        for (int i = 0; i < orders; ++i) {
            orders::OrderHeader h;
            h.prefix = a[2];
            h.orderDate = QDate(2026, 12, 14);
            h.patientId = 1000 + login;
            h.remarks = QStringLiteral("station %1 order %2").arg(login).arg(i);
            h.status = 1;
            h.loginId = login;
            std::vector<orders::OrderLine> ls;
            for (int k = 0; k < lines; ++k) ls.push_back({QVariant(k + 1), 100.0 * (k + 1), QStringLiteral("LINE %1").arg(k)});
            orders::SaveOrder(*c, h, ls);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "order_writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
