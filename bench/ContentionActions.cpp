// Stations saving into the file at once, each a process of its own.
#include "bench/Bench.h"
#include "orders/OrderRecords.h"

#include <QFileInfo>
#include <QProcess>

#include <memory>

namespace ward::bench {

// Stations saving into the file at once, each a process of its own
// (order_writer, built beside ward_bench): the wait for the write lock is part
// of every save. A save that cannot get the lock within the stations' time-out
// of 30 s fails; none may, and no station may wait over 10 s for one save.
constexpr double kContendedSave = 10000;

void contentionActions(const QString& dbPath)
{
    printHeader("Saving under contention");
    const int stations = 16, perStation = 40, lines = 10, firstLogin = 9001;
    const QString name =
        QStringLiteral("%1 stations saving %2 %3-line orders each at once").arg(stations).arg(perStation).arg(lines);
    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/order_writer");
    if (!QFileInfo::exists(writer)) {
        fail(name, kContendedSave, QStringLiteral("no %1 (build the order_writer target)").arg(writer));
        return;
    }
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int s = 0; s < stations; ++s) {
        auto p = std::make_unique<QProcess>();
        p->start(writer, {dbPath, orders::LabTestOrderPrefix, QString::number(perStation), QString::number(lines),
                          QString::number(firstLogin + s), QStringLiteral("30")});
        procs.push_back(std::move(p));
    }
    std::vector<double> worst;
    int saves = 0, failed = 0, slowStations = 0;
    QStringList problems;
    for (auto& p : procs) {
        p->waitForFinished(-1);
        // "saves <n> failed <n> worst-ms <ms> median-ms <ms>"
        const QStringList f = QString::fromUtf8(p->readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        if (f.size() != 8) {
            problems << QString::fromUtf8(p->readAllStandardError()).simplified().left(200);
            continue;
        }
        saves += f[1].toInt();
        failed += f[3].toInt();
        worst.push_back(f[5].toDouble());
        if (worst.back() > 10000)
            ++slowStations;
    }
    // The stations' orders go again (untimed).
    const QString theirs = QStringLiteral("(SELECT OrderID FROM Orders WHERE LoginID BETWEEN %1 AND %2)")
                               .arg(firstLogin)
                               .arg(firstLogin + stations - 1);
    conn().execute(QStringLiteral("DELETE FROM OrdersDetail WHERE OrderID IN ") + theirs);
    conn().execute(QStringLiteral("DELETE FROM Orders WHERE OrderID IN ") + theirs);
    const QString note =
        QStringLiteral(
            "%1 saves, %2 failed; stations waiting over 10 s: %3 of %4 (median and worst of the stations' worst save)")
            .arg(saves)
            .arg(failed)
            .arg(slowStations)
            .arg(stations);
    if (!problems.isEmpty() || failed > 0 || saves != stations * perStation)
        fail(name, kContendedSave, note + QStringLiteral("; ") + problems.join(QStringLiteral("; ")));
    else
        report(name, kContendedSave, worst, note);
}
} // namespace ward::bench
