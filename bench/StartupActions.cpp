// Start-up: the counter program to a usable main window, and opening a
// connection. Always runs: it opens the main connection the other groups use.
#include "bench/Bench.h"
#include "counter/RegisterWindows.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shell/AppState.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/SplashWindow.h"

#include <memory>
#include <stdexcept>

namespace ward::bench {

namespace {

// Created only by startupActions, so hand() must not be called before start-up has run.
std::unique_ptr<db::EmbeddedBackend> g_hand;

} // namespace

// Valid only after startupActions has set MainConnection; every group that times statements goes
// through it.
db::Connection& conn() { return *shell::MainConnection; }

db::EmbeddedBackend& hand() { return *g_hand; }

// Reads the first column of the result as the count, so the SQL must return the count there.
qint64 countOf(const QString& sql) { return conn().execute(sql).value(0).toLongLong(); }

// The returned closure runs the statement again on every call and notes the number of records it
// returned.
std::function<QString()> statement(const QString& sql, const QVariantList& params)
{
    return [sql, params] { return rowsNote(conn().execute(sql, params).recordCount()); };
}
std::function<QString()> statement(const orders::OrderListReportForm::ListQuery& q)
{
    return statement(q.sql, q.params);
}

// Cycles through the copied values with a shared index: three values over 21 calls give v0, v1,
// v2, v0, and so on; values must not be empty, because the index is taken modulo its size.
std::function<QString()> rotating(std::vector<qint64> values, std::function<QString(qint64)> text)
{
    auto next = std::make_shared<size_t>(0);
    return [values, text, next] {
        const qint64 v = values[(*next)++ % values.size()];
        return rowsNote(conn().execute(text(v)).recordCount());
    };
}

void startupActions(const QString& connectionString, double appMs)
{
    printHeader("Start-up");
    // The counter program: splash, the one connection, the main window with
    // its first activation (configuration read, title set, menu and work
    // window). Its windows are registered first, as its main() does.
    counter::registerWindows();
    {
        const QString name = QStringLiteral("start-up to usable main window (counter, cold)");
        try {
            QElapsedTimer t;
            // The timer covers choosing the program, the splash, opening the main connection and
            // the main window until it reports itself loaded.
            t.start();
            shell::setCurrentProgram(shell::programInfo(shell::ProgramKind::Counter));
            const shell::ProgramInfo& p = shell::currentProgram();
            shell::frmSplash::instance()->show();
            QCoreApplication::processEvents();
            shell::MainConnection = db::Connection::create();
            shell::MainConnection->setConnectionTimeout(p.connectionTimeout);
            shell::MainConnection->open(connectionString);
            shell::frmSplash::instance()->hide();
            shell::showMainWindow(shell::ProgramKind::Counter);
            QElapsedTimer wait;
            wait.start();
            // Pumps events in slices of at most 5 ms until the main window exists with IsLoaded
            // set, or 10 s have passed.
            while (!(shell::MainWindow::instance() && shell::MainWindow::instance()->IsLoaded)
                   && wait.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::processEvents();
            // Read before the checks below, so the figure excludes the message-box check and the
            // hide.
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (!shell::MainWindow::instance() || !shell::MainWindow::instance()->IsLoaded)
                throw std::runtime_error("the main window did not finish its first activation within 10 s");
            if (!ui::MessageBox::recorded().isEmpty())
                throw std::runtime_error("start-up showed a message: " + ui::MessageBox::last().text.toStdString());
            // Reported as a single sample: the QApplication construction timed in main plus this
            // span.
            report(name, kStartup, {appMs + ms},
                   QStringLiteral("application object %1 ms + connection and main window %2 ms")
                       .arg(appMs, 0, 'f', 1)
                       .arg(ms, 0, 'f', 1));
            shell::MainWindow::instance()->hide();
            QCoreApplication::processEvents();
        } catch (const std::exception& e) {
            fail(name, kStartup, QString::fromUtf8(e.what()));
            // When the main connection is open, the failure is only recorded and the other groups
            // still run; otherwise it is rethrown, because every later group uses conn(), and main
            // exits with 1.
            if (!shell::MainConnection || !shell::MainConnection->isOpen())
                throw;
        }
    }
    g_hand = std::make_unique<db::EmbeddedBackend>();
    g_hand->open(connectionString, 30);
    // Shared so the untimed step can close the connection of the previous run; each timed run then
    // opens a fresh one, and the last one is closed after measure() returns.
    auto other = std::make_shared<db::ConnectionPtr>();
    measure(
        QStringLiteral("open a connection (embedded)"), kList,
        [other, connectionString] {
            *other = db::Connection::create();
            (*other)->open(connectionString);
            return QString();
        },
        [other] {
            if (*other)
                (*other)->close();
            other->reset();
        });
    if (*other)
        (*other)->close();
}
} // namespace ward::bench
