#include "shell/Startup.h"
#include "data/Schema.h"
#include "platform/db/Connection.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/SettingsStore.h"
#include "shell/AppState.h"
#include "shell/DBConfigWindow.h"
#include "shell/FirstWindow.h"
#include "shell/FormHelpers.h"
#include "shell/SplashWindow.h"

#include <QCoreApplication>
#include <cstdlib>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ward::shell {

using ui::SettingsStore;

db::Connection& mainConnection()
{
    if (!MainConnection)
        throw db::DbError(db::ErrNotOpen, QStringLiteral("The database connection has not been made."));
    return *MainConnection;
}

QString buildConnectionString(const QString& server, const QString& database, const QString& user,
                              const QString& password, bool alwaysCredentials)
{
    // A value holding ";" (a file path, a password) goes in braces, so that
    // neither engine splits it.
    using db::connectionStringValue;
    QString cs = QStringLiteral("Driver=SQL Server;Server=") + connectionStringValue(server)
                 + QStringLiteral(";Database=") + connectionStringValue(database);
    if (alwaysCredentials || !user.isEmpty())
        cs += QStringLiteral(";Uid=") + connectionStringValue(user) + QStringLiteral(";Pwd=")
              + connectionStringValue(password);
    return cs;
}

bool isConnectionSettingsError(const QString& description)
{
    const QString d = description.toUpper();
    for (const char* phrase : {"cannot open database", "SQL Server does not exist", "Login failed for user"})
        if (d.contains(QString::fromLatin1(phrase).toUpper()))
            return true;
    return false;
}

// The programs read lists of tens of thousands of rows (patients, items, a
// week's orders), show them and let them go, again and again through a day.
// By default the allocator gives large blocks their own mappings and hands
// freed memory at the top of the heap back to the system, so every list is
// read into fresh pages, and each fresh page costs a fault on first touch (in
// a virtual machine a 50,000-row list spent about half its opening time on
// them). Freed memory is kept for the next list instead: large blocks come from
// the heap, and the heap is not trimmed.
void keepFreedMemoryForReuse()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

size_t heapBytesInUse()
{
#ifdef __GLIBC__
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

void keepHeapRoomFor(size_t bytes)
{
#ifdef __GLIBC__
    if (mallinfo2().fordblks >= bytes)
        return;
    // The whole size is taken at once, in blocks well under the mapping
    // threshold, so the heap grows by what its free memory lacks; each page is
    // touched once, and the blocks freed together join the heap's free memory,
    // which is not trimmed.
    constexpr size_t kBlock = 1024 * 1024;
    constexpr size_t kPage = 4096;
    std::vector<void*> blocks;
    for (size_t taken = 0; taken < bytes; taken += kBlock) {
        auto* block = static_cast<volatile char*>(std::malloc(kBlock));
        if (!block)
            break;
        for (size_t i = 0; i < kBlock; i += kPage)
            block[i] = 0;
        blocks.push_back(const_cast<char*>(block));
    }
    for (void* block : blocks)
        std::free(block);
#else
    (void)bytes;
#endif
}

namespace {

StartupOutcome settingsAndEnd(const ProgramInfo& p)
{
    if (p.splashFirst && frmSplash::exists())
        frmSplash::instance()->hide();
    frm_DBConfig::showModal();
    ui::endProgram(0);
    return StartupOutcome::SettingsShown;
}
} // namespace

StartupOutcome Main(ProgramKind kind)
{
    const ProgramInfo& p = programInfo(kind);
    setCurrentProgram(p);
    keepFreedMemoryForReuse();
    try {
        // 1. The splash paints before the connection is tried.
        if (p.splashFirst) {
            frmSplash::instance()->show();
            DoEvents();
        }
        // 2. The program's one connection; every embedded file it opens is
        // checked to be one of ours and brought up to date.
        schema::installOpenHook();
        MainConnection = db::Connection::create();
        // 3. Connection settings, with the start-up defaults.
        const QString app = p.settingsAppName;
        const QString defaults = QStringLiteral("Startup");
        ConnServerName = SettingsStore::readOrDefault(app, kSettingsSection, QStringLiteral("DBSN"), defaults,
                                                      QStringLiteral("DBSN"));
        ConnDatabaseName = SettingsStore::readOrDefault(app, kSettingsSection, QStringLiteral("DBName"), defaults,
                                                        QStringLiteral("DBName.") + app);
        ConnUserName = SettingsStore::readOrDefault(app, kSettingsSection, QStringLiteral("UserName"), defaults,
                                                    QStringLiteral("UserName"));
        ConnPassword = SettingsStore::readOrDefault(app, kSettingsSection, QStringLiteral("Password"), defaults,
                                                    QStringLiteral("Password"));
        DoEvents();
        // 4. No server: nothing to try.
        if (ConnServerName.isEmpty())
            return settingsAndEnd(p);
        // 5-7. Open with the program's time-out.
        MainConnection->setConnectionTimeout(p.connectionTimeout);
        MainConnection->open(
            buildConnectionString(ConnServerName, ConnDatabaseName, ConnUserName, ConnPassword, false));
        MainConnection->setCursorLocationClient();
        // 8. Still closed: the settings are not usable.
        if (MainConnection->state() == db::Connection::State::Closed)
            return settingsAndEnd(p);
        // 9. Hand over to the first window.
        if (p.splashFirst)
            frmSplash::instance()->hide();
        showFirstWindow(kind);
        DoEvents();
        return StartupOutcome::FirstWindowShown;
    } catch (const db::DbError& e) {
        if (isConnectionSettingsError(e.description()))
            return settingsAndEnd(p);
        if (frmSplash::exists())
            frmSplash::instance()->hide();
        ShowError(e.description());
        return StartupOutcome::ErrorShown;
    } catch (const std::exception& e) {
        if (frmSplash::exists())
            frmSplash::instance()->hide();
        ShowError(QString::fromUtf8(e.what()));
        return StartupOutcome::ErrorShown;
    }
}

} // namespace ward::shell
