// ward_makedb: creates an embedded ward-order database file.
//
//   ward_makedb <path> [--demo|--hospital] [--scale N] [--seed N]
//
// --scale N multiplies the hospital's patients, past admissions and orders by
// N (--scale 10: 500,000 patients and 10,000,000 orders, a file of about 4 GB);
// it implies --hospital.
//
// Prints one line with the row counts and the seconds the build took.

#include "DemoData.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <stdexcept>

namespace {

int usage()
{
    // Exit code 2 marks a wrong command line, kept apart from 1, which marks a build or reopen
    // failure.
    std::fprintf(stderr, "usage: ward_makedb <path> [--demo|--hospital] [--scale N] [--seed N]\n");
    return 2;
}

long long count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    // -1 stands for a count that could not be read. Finalizing a null statement is harmless, so a
    // failed prepare needs no separate path.
    long long n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // mid(1) drops the program name.
    const QStringList args = app.arguments().mid(1);

    QString path;
    bool hospital = false;
    int times = 1;
    unsigned seed = 1;
    // Options may come in any order, and of --demo, --hospital and --scale the last one decides
    // the scale. For example, "--scale 3 --demo" builds the demo file, and the 3 has no effect.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--demo")) {
            hospital = false;
        } else if (a == QLatin1String("--hospital")) {
            hospital = true;
        } else if (a == QLatin1String("--scale")) {
            bool ok = false;
            if (i + 1 < args.size())
                times = args[++i].toInt(&ok);
            // ok stays false when the value is missing, so a trailing --scale is rejected, as are
            // 0, negative numbers and non-numbers.
            if (!ok || times < 1)
                return usage();
            hospital = true;
        } else if (a == QLatin1String("--seed")) {
            bool ok = false;
            if (i + 1 < args.size())
                seed = args[++i].toUInt(&ok);
            if (!ok)
                return usage();
        } else if (a.startsWith(QLatin1String("--")) || !path.isEmpty()) {
            return usage();
        } else {
            path = a;
        }
    }
    if (path.isEmpty())
        return usage();

    QElapsedTimer timer;
    timer.start();
    try {
        using namespace ward::demodata;
        createDatabase(path, hospital ? hospitalScale(times) : demoScale(), seed);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ward_makedb: %s\n", e.what());
        return 1;
    }
    // The time covers only the build, not the reopening and counting below.
    const double seconds = double(timer.elapsed()) / 1000.0;

    sqlite3* db = nullptr;
    // The file is reopened read-only just for counting. sqlite may allocate a handle even when
    // opening fails, hence the close on that path.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "ward_makedb: cannot reopen %s\n", qPrintable(path));
        sqlite3_close(db);
        return 1;
    }
    std::printf("%s: %lld patients (%lld admitted), %lld admissions, %lld items, %lld products, %lld charges, "
                "%lld orders, %lld lines in %.2f s\n",
                qPrintable(path), count(db, "SELECT COUNT(*) FROM gen_PatientsInfo"),
                count(db, "SELECT COUNT(DISTINCT PatientID) FROM data_PatientAdmitInfo WHERE DischargeDate IS NULL"),
                count(db, "SELECT COUNT(*) FROM data_PatientAdmitInfo"), count(db, "SELECT COUNT(*) FROM Items"),
                count(db, "SELECT COUNT(*) FROM gen_ProductsInfo"), count(db, "SELECT COUNT(*) FROM gen_ChargesInfo"),
                count(db, "SELECT COUNT(*) FROM Orders"), count(db, "SELECT COUNT(*) FROM OrdersDetail"), seconds);
    sqlite3_close(db);
    return 0;
}
