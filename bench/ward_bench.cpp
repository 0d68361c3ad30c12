// ward_bench: times the actions a user waits for on a hospital-sized embedded
// database and compares the T-SQL layer with the same queries written by hand
// for SQLite.
//
//   ward_bench [--db PATH] [--keep] [--runs N] [--only GROUP,...] [--cpu]
//
//   --db PATH   use the database at PATH; when there is no file there, build the
//               hospital database at PATH (and keep it)
//   --keep      keep the database built in the temporary folder
//   --runs N    timed runs per action (default 20), each after one warm-up run
//   --only G,.. run only these groups of actions: startup, saving, navigation,
//               orders, nursing, lists, departments, search, counter, deletion,
//               contention, overhead (saving also removes the saved orders)
//   --cpu       time the process's processor time instead of the wall clock:
//               steadier figures on a machine busy with other work (waits for
//               the disk or for other stations are then not counted)
//
// Prints one line per action (median and worst of the runs, the budget, OK or
// OVER), the layer's overhead per statement, and a summary. Exits with 0 when
// every measurement ran, whatever the figures; with 1 when one failed (an
// error, a row set that differs between the two ways of querying) and 2 on a
// bad command line.
//
// The database is changed while the benchmark runs: the timed saves add orders
// to it, and the timed deletes remove exactly those orders again.
#include "bench/Bench.h"
#include "bench/NativeDb.h"
#include "demodata/DemoData.h"
#include "data/Schema.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "shell/AppState.h"
#include "shell/Startup.h"

#include <sqlite3.h>

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <stdexcept>

using namespace ward;
using namespace ward::bench;

namespace {

// The off-screen platform warns about every dialog it sizes; the warning says
// nothing about the figures.
QtMessageHandler g_defaultHandler = nullptr;
void messageFilter(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (g_defaultHandler)
        g_defaultHandler(type, context, text);
}

int usage()
{
    std::fprintf(stderr, "usage: ward_bench [--db PATH] [--keep] [--runs N] [--only GROUP,...] [--cpu]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Without a display the windows are drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // As the programs do at start-up.
    shell::keepFreedMemoryForReuse();

    QElapsedTimer appTimer;
    appTimer.start();
    QApplication app(argc, argv);
    const double appMs = double(appTimer.nsecsElapsed()) / 1e6;
    g_defaultHandler = qInstallMessageHandler(messageFilter);

    QString dbPath;
    bool keep = false;
    QStringList only;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--db") && i + 1 < args.size())
            dbPath = args[++i];
        else if (args[i] == QLatin1String("--keep"))
            keep = true;
        else if (args[i] == QLatin1String("--cpu"))
            g_cpuTime = true;
        else if (args[i] == QLatin1String("--only") && i + 1 < args.size())
            only = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size()) {
            bool ok = false;
            g_runs = args[++i].toInt(&ok);
            if (!ok || g_runs < 1)
                return usage();
        } else
            return usage();
    }

    // Message boxes are recorded, not shown: a benchmark has nobody to answer them.
    ui::MessageBox::startRecording();

    try {
        std::optional<QTemporaryDir> temp;
        const bool inTemp = dbPath.isEmpty();
        if (inTemp) {
            temp.emplace();
            if (!temp->isValid())
                throw std::runtime_error("cannot create a temporary folder");
            temp->setAutoRemove(!keep);
            dbPath = temp->filePath(QStringLiteral("hospital.db"));
        }
        dbPath = QFileInfo(dbPath).absoluteFilePath();
        if (QFileInfo::exists(dbPath)) {
            std::printf("database: %s (existing)\n", qPrintable(dbPath));
        } else {
            std::printf("building the hospital database at %s ...\n", qPrintable(dbPath));
            std::fflush(stdout);
            QElapsedTimer t;
            t.start();
            demodata::createDatabase(dbPath, demodata::hospitalScale(), 1);
            std::printf("built in %.1f s%s\n", double(t.elapsed()) / 1000,
                        !inTemp || keep ? " (kept)" : " (removed at the end)");
        }

        // As start-up does, every file opened is checked and brought up to
        // date; a file of an earlier version is updated here, before anything
        // is timed.
        schema::installOpenHook();
        {
            db::ConnectionPtr c = db::Connection::create();
            c->setConnectionTimeout(600);
            c->open(QStringLiteral("Driver=SQL Server;Server=(embedded);Database=") + dbPath);
        }
        NativeDb native(dbPath);
        std::printf("rows: %lld orders, %lld lines, %lld patients (%lld admitted), %lld items\n",
                    native.scalar(QStringLiteral("SELECT count(*) FROM Orders")).toLongLong(),
                    native.scalar(QStringLiteral("SELECT count(*) FROM OrdersDetail")).toLongLong(),
                    native.scalar(QStringLiteral("SELECT count(*) FROM gen_PatientsInfo")).toLongLong(),
                    native
                        .scalar(QStringLiteral(
                            "SELECT count(DISTINCT PatientID) FROM data_PatientAdmitInfo WHERE DischargeDate IS NULL"))
                        .toLongLong(),
                    native.scalar(QStringLiteral("SELECT count(*) FROM Items")).toLongLong());
        const Samples samples = pickSamples(native, g_runs + 1);
        std::printf("%d timed runs per action after one warm-up; SQLite %s; Qt %s; Qt platform %s\n", g_runs,
                    sqlite3_libversion(), qVersion(), qPrintable(QGuiApplication::platformName()));
        std::fflush(stdout);

        const QString connectionString = QStringLiteral("Driver=SQL Server;Server=(embedded);Database=") + dbPath;
        auto wanted = [&only](const char* group) { return only.isEmpty() || only.contains(QLatin1String(group)); };
        // The actions after start-up work through the main connection it opens.
        startupActions(connectionString, appMs);

        if (wanted("saving"))
            savingActions(samples);
        if (wanted("navigation"))
            navigationActions(native);
        if (wanted("orders"))
            orderActions(samples);
        if (wanted("nursing"))
            nursingWindowActions(samples);
        if (wanted("lists"))
            listActions(samples);
        if (wanted("departments"))
            departmentActions();
        if (wanted("search"))
            searchActions(samples);
        if (wanted("counter"))
            counterWindowActions();
        if (wanted("deletion"))
            deletionWindowActions();
        if (wanted("contention"))
            contentionActions(dbPath);
        if (wanted("overhead"))
            overheadActions(native, samples);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "ward_bench: error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ward_bench: %s\n", e.what());
        return 1;
    }

    summary();
    if (shell::MainConnection)
        shell::MainConnection->close();
    return g_failed ? 1 : 0;
}
