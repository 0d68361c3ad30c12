// Start-up of the four programs: settings, connection string, time-outs and
// each way start-up can end (first window, settings window, error box).
#include "platform/db/Connection.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SettingsStore.h"
#include "shell/AppState.h"
#include "shell/MainWindow.h"
#include "shell/SplashWindow.h"
#include "shell/Startup.h"
#include "tests/support/FullDisk.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace ward;
using shell::ProgramKind;
using shell::StartupOutcome;

namespace {

// What the connections without database saw.
const test::RecordingBackend::Log& seen() { return test::RecordingBackend::log(); }

// Closes the next modal window with Esc and remembers its title.
QStringList g_modalTitles;
// Polls every 10 ms because the modal window opens inside shell::Main's own event loop, after this
// function has returned, so the closer must be armed before Main is called. Each arming closes and
// records one modal window only: the timer deletes itself after the first one. If no modal window
// ever appears, the timer keeps ticking until closeTopLevels finds it by its object name and
// deletes it.
void closeModalsWithEsc()
{
    // Parented to qApp as a direct child, which is exactly what the search in closeTopLevels looks
    // for.
    QTimer* t = new QTimer(qApp);
    t->setObjectName(QStringLiteral("closeModalsWithEsc"));
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t] {
        // With no modal window open this is null and the tick does nothing, so the timer simply
        // waits for the next one.
        if (QWidget* w = QApplication::activeModalWidget()) {
            g_modalTitles << w->windowTitle();
            QTest::keyClick(w, Qt::Key_Escape);
            // deleteLater, not delete, because this runs inside the timer's own timeout signal.
            t->deleteLater();
        }
    });
    t->start();
}

// FreeTDS registered as the "SQL Server" driver by the project's own script,
// for this test's private ODBC set-up, with the TDS version pinned.
bool useFreeTds(const test::TestEnv& env)
{
    // HOME and ODBCSYSINI point the script at the test's own folder, so the driver entry lands in
    // this test's ODBC set-up and not in the user's.
    QProcess script;
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    pe.insert(QStringLiteral("HOME"), env.dir());
    pe.insert(QStringLiteral("ODBCSYSINI"), env.dir());
    script.setProcessEnvironment(pe);
    script.start(test::sourcePath(QStringLiteral("scripts/register-freetds.sh")), {QStringLiteral("--user")});
    // waitForFinished also returns false when the script could not be started at all; callers turn
    // a false result into a skipped test.
    if (!script.waitForFinished(30000) || script.exitCode() != 0)
        return false;
    // Set only after the script succeeded, so the driver manager of every later connection in this
    // process reads the same private set-up; the ODBC tests unset ODBCSYSINI again themselves.
    qputenv("ODBCSYSINI", env.dir().toUtf8());
    qputenv("TDSVER", "7.4");
    return true;
}

// Runs after every test from cleanup, and also inside a test before a second start-up. The splash
// is never closed like the other windows; it is unloaded through frmSplash::unload, so the next
// test starts with no splash loaded.
void closeTopLevels()
{
    // A test that expected no modal window leaves no closer behind for the next.
    for (QTimer* t : qApp->findChildren<QTimer*>(QStringLiteral("closeModalsWithEsc"), Qt::FindDirectChildrenOnly))
        delete t;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() != QLatin1String("frmSplash"))
            w->close();
    shell::frmSplash::unload();
}

} // namespace

// init clears the recorded modal titles and cleanup closes windows and leftover closers, so no
// test sees the windows of an earlier one. Each *_data slot supplies the rows for the test of the
// same name.
class tst_Startup : public QObject {
    Q_OBJECT
private slots:
    void init() { g_modalTitles.clear(); }
    void cleanup() { closeTopLevels(); }

    void connectionString_data();
    void connectionString();
    void connectionStringValuesReadBackWhole_data();
    void connectionStringValuesReadBackWhole();
    void databasePathWithSemicolonOpens();
    void errorsLeadingToSettings_data();
    void errorsLeadingToSettings();
    void otherErrorsShowErrorBox();
    void closedConnectionOpensSettings();
    void emptyServerOpensSettingsWithoutConnecting();
    void successShowsFirstWindowWithProgramTimeout_data();
    void successShowsFirstWindowWithProgramTimeout();
    void nothingStoredTriesDefaultsAndMissingFileOpensSettings();
    void embeddedDatabaseOpensAndShowsFirstWindow();
    void unreadableSettingsFileShowsClearError();
    void missingDefaultsFileNeedsOnlyStoredValues_data();
    void missingDefaultsFileNeedsOnlyStoredValues();
    void settingsReadBackAsWritten_data();
    void settingsReadBackAsWritten();
    void notThisSystemsDatabaseOpensSettingsUntouched_data();
    void notThisSystemsDatabaseOpensSettingsUntouched();
    void lockedDatabaseIsAnErrorNotASetting();
    void unwritableDatabaseNamesWhatCannotBeWritten_data();
    void unwritableDatabaseNamesWhatCannotBeWritten();
    void fullDiskIsAnErrorNotASetting_data();
    void fullDiskIsAnErrorNotASetting();
    void unreachableOdbcServerOpensSettings();
    void unansweredOdbcServerIsAnErrorNotASetting();
    void heapKeepsRoomForTheNextList();
};

// Rows that trace the quoting rules. An empty user drops both Uid and Pwd, even when a password is
// stored; an empty password still writes "Pwd=" with nothing after it. A value holding ";" or "}"
// is put in braces with every "}" doubled, so "p;w}d" becomes "{p;w}}d}".
void tst_Startup::connectionString_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected");
    QTest::newRow("user and password") << "sa"
                                       << "pw"
                                       << "Driver=SQL Server;Server=srv\\inst;Database=Tarvel_20;Uid=sa;Pwd=pw";
    QTest::newRow("empty user: no credentials") << ""
                                                << "pw"
                                                << "Driver=SQL Server;Server=srv\\inst;Database=Tarvel_20";
    QTest::newRow("user, empty password") << "nurse"
                                          << ""
                                          << "Driver=SQL Server;Server=srv\\inst;Database=Tarvel_20;Uid=nurse;Pwd=";
    // Values that would split the string go in braces, a "}" doubled.
    QTest::newRow("password with ; and }")
        << "sa"
        << "p;w}d"
        << "Driver=SQL Server;Server=srv\\inst;Database=Tarvel_20;Uid=sa;Pwd={p;w}}d}";
    // Blanks at either end also force braces. A leading "{" forces them too, but only "}" is
    // doubled, so "{x=1" becomes "{{x=1}".
    QTest::newRow("user with blanks at its ends, password with {")
        << " ward app "
        << "{x=1"
        << "Driver=SQL Server;Server=srv\\inst;Database=Tarvel_20;Uid={ ward app };Pwd={{x=1}";
    // "=", ",", "'" and blanks inside a value need no braces.
    QTest::newRow("plain values stay as they are") << "a b=c,d'e"
                                                   << "P'w=D,1 x"
                                                   << "Driver=SQL Server;Server=srv\\inst;Database=Tarvel_20;Uid=a "
                                                      "b=c,d'e;Pwd=P'w=D,1 x";
}

// The four values are stored under the nursing program's settings name. The recording backend
// notes each open instead of connecting, so exactly one open with the expected string must be
// seen, and ConnServerName must carry the stored DBSN unchanged.
void tst_Startup::connectionString()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    test::TestEnv env;
    env.writeSetting("Zyra_Wardora", "DBSN", "srv\\inst");
    env.writeSetting("Zyra_Wardora", "DBName", "Tarvel_20");
    env.writeSetting("Zyra_Wardora", "UserName", user);
    env.writeSetting("Zyra_Wardora", "Password", password);
    test::RecordingBackend::installWithoutDatabase();
    QCOMPARE(shell::Main(ProgramKind::Nursing), StartupOutcome::FirstWindowShown);
    QCOMPARE(seen().opens.size(), 1);
    QCOMPARE(seen().opens[0].connectionString, expected);
    QCOMPARE(shell::ConnServerName, QStringLiteral("srv\\inst"));
    // The settings file holds the password: nobody but its owner reads it.
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Masking with the group and other bits must leave nothing set, so neither group nor others
    // may read or write the file.
    QCOMPARE(QFileInfo(ui::SettingsStore::filePath("Zyra_Wardora")).permissions() & others, QFileDevice::Permissions());
}

// Each value hits a quoting case: empty, lone or doubled braces, blanks at the ends, text that
// looks like another key ("x=y;Pwd=z") and a path holding backslashes and ";".
void tst_Startup::connectionStringValuesReadBackWhole_data()
{
    QTest::addColumn<QString>("value");
    for (const char* v : {"plain", "", "a;b", "{a}", "a}}b", "}", "{", " lead", "trail ", " a;b} ", "x=y;Pwd=z",
                          "\\\\srv\\share\\ward;1.db"})
        QTest::newRow(v) << QString::fromLatin1(v);
}

void tst_Startup::connectionStringValuesReadBackWhole()
{
    // What start-up writes, each engine reads back value for value.
    QFETCH(QString, value);
    // The same value is used as server and password, and as database with ";db" appended, so every
    // row also carries a ";" inside a value.
    const QString cs =
        shell::buildConnectionString(value, value + QStringLiteral(";db"), QStringLiteral("u"), value, false);
    const QMap<QString, QString> parts = db::parseConnectionString(cs);
    QCOMPARE(parts.value(QStringLiteral("DRIVER")), QStringLiteral("SQL Server"));
    QCOMPARE(parts.value(QStringLiteral("SERVER")), value);
    QCOMPARE(parts.value(QStringLiteral("DATABASE")), value + QStringLiteral(";db"));
    QCOMPARE(parts.value(QStringLiteral("UID")), QStringLiteral("u"));
    QCOMPARE(parts.value(QStringLiteral("PWD")), value);
    // Exactly five keys: a value such as "x=y;Pwd=z" must neither add a key of its own nor replace
    // PWD.
    QCOMPARE(parts.size(), 5);
}

void tst_Startup::databasePathWithSemicolonOpens()
{
    // run.sh's settings script points the programs at a file whose path holds
    // ";", "{" and "}"; the embedded engine opens that very file.
    test::TestEnv env;
    // The folder name holds ";", a blank and braces, so the path is quoted in the connection
    // string through more than the file name.
    const QString dir = env.dir() + QStringLiteral("/ward;site {a}");
    QVERIFY(QDir().mkpath(dir));
    const QString file = test::createDatabase(dir, QStringLiteral("orders;1}.db"));
    // The script gets the database path as its argument and writes the settings from it; it must
    // exit with 0.
    QCOMPARE(QProcess::execute(test::sourcePath("scripts/demo-settings.sh"), {file}), 0);
    env.writeSetting("Zyra_Tolvane", "Password", "Se;cret}");
    closeModalsWithEsc(); // a split path would open the settings window
    QCOMPARE(shell::Main(ProgramKind::Counter), StartupOutcome::FirstWindowShown);
    QVERIFY(ui::MessageBox::recorded().isEmpty());
    QVERIFY(shell::MainConnection && shell::MainConnection->isOpen());
    QCOMPARE(shell::MainConnection->backendName(), QStringLiteral("embedded"));
    // The row is written through the program's connection and read back with a separate query on
    // the file. Finding "MARK" proves that the connection opened this very file and not a file at
    // a path cut short at a ";".
    shell::MainConnection->execute(QStringLiteral("INSERT INTO gen_RoomInfo (RoomID, RoomTitle) VALUES (99, 'MARK')"));
    QCOMPARE(test::querySqlite(file, QStringLiteral("SELECT RoomTitle FROM gen_RoomInfo WHERE RoomID = 99")),
             QStringLiteral("MARK"));
    // Windows and the splash are closed before the file is removed.
    closeTopLevels();
    // A file that is not there: the reason names the whole path and never the password.
    QVERIFY(QFile::remove(file));
    auto c = db::Connection::create();
    QString description;
    try {
        c->open(shell::buildConnectionString(QStringLiteral("(embedded)"), file, QStringLiteral("sa"),
                                             QStringLiteral("Se;cret}"), true));
    } catch (const db::DbError& e) {
        description = e.description();
    }
    // The description is compared whole, so any fragment of "Se;cret}" in it, or a cut-off path,
    // fails the test.
    QCOMPARE(description, QStringLiteral("Cannot open database \"%1\": the file %1 does not exist.").arg(file));
}

// Each description holds one of three phrases, "cannot open database", "login failed" or "sql
// server does not exist", in a different case or inside longer driver text. All of them must be
// taken as a settings problem.
void tst_Startup::errorsLeadingToSettings_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<QString>("description");
    QTest::newRow("cannot open database, driver prefix")
        << int(ProgramKind::Nursing)
        << "[ODBC Driver][SQL Server]Cannot open database \"Tarvel_20\" requested by the login. The login failed.";
    QTest::newRow("login failed inside a longer message")
        << int(ProgramKind::Counter) << "[FreeTDS][SQL Server]Login failed for user 'sa'. (18456)";
    QTest::newRow("login failed, other case") << int(ProgramKind::Laboratory) << "LOGIN FAILED FOR USER 'sa'";
    QTest::newRow("server does not exist, lower case")
        << int(ProgramKind::Pharmacy) << "[dbnetlib]sql server does not exist or access denied.";
    QTest::newRow("cannot open database, mixed case") << int(ProgramKind::Counter) << "error: CaNNoT OpEn DaTaBaSe x";
}

// The backend fails its open with the row's description. Main must show the settings window once,
// closed here with Esc, call endProgram once and show no error box.
void tst_Startup::errorsLeadingToSettings()
{
    QFETCH(int, program);
    QFETCH(QString, description);
    test::TestEnv env;
    test::RecordingBackend::installWithoutDatabase(description);
    closeModalsWithEsc();
    QCOMPARE(shell::Main(ProgramKind(program)), StartupOutcome::SettingsShown);
    QCOMPARE(g_modalTitles, QStringList{QStringLiteral("DB Server Configuration")});
    QCOMPARE(ui::endProgramCalls(), 1);
    QVERIFY(ui::MessageBox::recorded().isEmpty());
    // The splash never stays on screen behind the settings window.
    QVERIFY(!shell::frmSplash::exists() || !shell::frmSplash::instance()->isVisible());
    if (ProgramKind(program) == ProgramKind::Nursing)
        QVERIFY(!shell::frmSplash::exists());
}

// A time-out matches none of the settings phrases, so the driver text appears verbatim in one
// critical error box. endProgram is not called, the splash is hidden, and no modal window is left
// behind.
void tst_Startup::otherErrorsShowErrorBox()
{
    test::TestEnv env;
    test::RecordingBackend::installWithoutDatabase(QStringLiteral("[FreeTDS][SQL Server]Login timeout expired"));
    QCOMPARE(shell::Main(ProgramKind::Counter), StartupOutcome::ErrorShown);
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    const ui::Prompt p = ui::MessageBox::last();
    QCOMPARE(p.text, QStringLiteral("[FreeTDS][SQL Server]Login timeout expired"));
    QCOMPARE(p.title, QStringLiteral("Error occured"));
    QCOMPARE(p.icon, ui::Icon::Critical);
    QCOMPARE(ui::endProgramCalls(), 0);
    QVERIFY(!shell::frmSplash::instance()->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// No error text is given, yet after its one open Main still ends in the settings window and calls
// endProgram once.
void tst_Startup::closedConnectionOpensSettings()
{
    test::TestEnv env;
    test::RecordingBackend::installWithoutDatabase({}, true);
    closeModalsWithEsc();
    QCOMPARE(shell::Main(ProgramKind::Laboratory), StartupOutcome::SettingsShown);
    QCOMPARE(seen().opens.size(), 1);
    QCOMPARE(g_modalTitles.size(), 1);
    QCOMPARE(ui::endProgramCalls(), 1);
}

// An empty stored DBSN sends Main straight to the settings window: not a single open is tried.
void tst_Startup::emptyServerOpensSettingsWithoutConnecting()
{
    test::TestEnv env;
    env.writeSetting("Zyra_Dosora", "DBSN", "");
    test::RecordingBackend::installWithoutDatabase();
    closeModalsWithEsc();
    QCOMPARE(shell::Main(ProgramKind::Pharmacy), StartupOutcome::SettingsShown);
    QCOMPARE(seen().opens.size(), 0);
    QCOMPARE(g_modalTitles.size(), 1);
    QCOMPARE(ui::endProgramCalls(), 1);
}

// Nursing and laboratory connect with a 30 s time-out, counter and pharmacy with 120 s. Each
// program has its own default database name and its own first window, found by object name.
void tst_Startup::successShowsFirstWindowWithProgramTimeout_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("firstWindow");
    QTest::newRow("nursing") << int(ProgramKind::Nursing) << 30 << "Tarvel_20"
                             << "frm_Login";
    QTest::newRow("counter") << int(ProgramKind::Counter) << 120 << "Tarvel_15"
                             << "frm_Main_CNTR";
    QTest::newRow("laboratory") << int(ProgramKind::Laboratory) << 30 << "Tarvel_19"
                                << "frm_Main_LAB";
    QTest::newRow("pharmacy") << int(ProgramKind::Pharmacy) << 120 << "Tarvel_19"
                              << "frm_Main_PH";
}

// With nothing stored, the string is built from the start-up defaults: server "(embedded)", user
// "sa" and the default password.
void tst_Startup::successShowsFirstWindowWithProgramTimeout()
{
    QFETCH(int, program);
    QFETCH(int, timeout);
    QFETCH(QString, database);
    QFETCH(QString, firstWindow);
    test::TestEnv env;
    test::RecordingBackend::installWithoutDatabase();
    QCOMPARE(shell::Main(ProgramKind(program)), StartupOutcome::FirstWindowShown);
    QCOMPARE(seen().opens.size(), 1);
    QCOMPARE(seen().opens[0].timeout, timeout);
    // Nothing stored: the start-up defaults.
    QCOMPARE(seen().opens[0].connectionString, QStringLiteral("Driver=SQL Server;Server=(embedded);Database=")
                                                   + database + QStringLiteral(";Uid=sa;Pwd=vorquil"));
    // The first window is the visible top-level widget whose object name matches the row; if
    // several match, the last one found is kept.
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == firstWindow)
            shown = w;
    QVERIFY2(shown, qPrintable(firstWindow));
    if (ProgramKind(program) != ProgramKind::Nursing) {
        // The splash was shown while connecting and is hidden now, still loaded.
        QVERIFY(shell::frmSplash::exists());
        QVERIFY(!shell::frmSplash::instance()->isVisible());
        // The loaded splash keeps its filled-in version label and its picture even while hidden.
        QCOMPARE(shell::frmSplash::instance()->lblVersion->text(), QStringLiteral("Version 1.0.0"));
        QVERIFY(!shell::frmSplash::instance()->img_Desktop->picture(QStringLiteral("reportGraphics")).isNull());
    } else {
        QVERIFY(!shell::frmSplash::exists());
    }
}

void tst_Startup::nothingStoredTriesDefaultsAndMissingFileOpensSettings()
{
    // The real embedded backend: the default database file does not exist.
    test::TestEnv env;
    closeModalsWithEsc();
    // A missing default file counts as a settings problem, unlike the locked, unwritable or
    // full-disk files further down.
    QCOMPARE(shell::Main(ProgramKind::Nursing), StartupOutcome::SettingsShown);
    QCOMPARE(g_modalTitles, QStringList{QStringLiteral("DB Server Configuration")});
    QCOMPARE(ui::endProgramCalls(), 1);
}

void tst_Startup::embeddedDatabaseOpensAndShowsFirstWindow()
{
    test::TestEnv env;
    env.writeSetting("Zyra_Tolvane", "DBSN", "(embedded)");
    // DBName holds the full path to the test's real database file.
    env.writeSetting("Zyra_Tolvane", "DBName", env.dbPath());
    QCOMPARE(shell::Main(ProgramKind::Counter), StartupOutcome::FirstWindowShown);
    QVERIFY(shell::MainConnection && shell::MainConnection->isOpen());
    QCOMPARE(shell::MainConnection->backendName(), QStringLiteral("embedded"));
    QVERIFY(ui::MessageBox::recorded().isEmpty());
}

void tst_Startup::unreadableSettingsFileShowsClearError()
{
    test::TestEnv env;
    env.writeSetting("Zyra_Assaro", "DBSN", "x");
    const QString path = ui::SettingsStore::filePath("Zyra_Assaro");
    QFile::remove(path);
    QDir().mkpath(path); // a folder where the file should be: cannot be read
    // Failing to read the settings file is not a connection problem: it ends in the error box, not
    // the settings window. The text must say "cannot be read" and name the path.
    QCOMPARE(shell::Main(ProgramKind::Laboratory), StartupOutcome::ErrorShown);
    QCOMPARE(ui::MessageBox::last().title, QStringLiteral("Error occured"));
    QVERIFY2(ui::MessageBox::last().text.contains(QStringLiteral("cannot be read")),
             qPrintable(ui::MessageBox::last().text));
    QVERIFY(ui::MessageBox::last().text.contains(path));
}

void tst_Startup::missingDefaultsFileNeedsOnlyStoredValues_data()
{
    QTest::addColumn<QStringList>("storedKeys");
    QTest::newRow("all four stored") << QStringList{"DBSN", "DBName", "UserName", "Password"};
    QTest::newRow("password never stored") << QStringList{"DBSN", "DBName", "UserName"};
    QTest::newRow("nothing stored") << QStringList{};
}

void tst_Startup::missingDefaultsFileNeedsOnlyStoredValues()
{
    // The defaults file is read only for a value that was never stored.
    QFETCH(QStringList, storedKeys);
    test::TestEnv env;
    const QString missing = env.dir() + QStringLiteral("/no-defaults.ini");
    // Points the defaults file at a path that does not exist, for the length of this test.
    test::ScopedEnvironment defaults("WARD_DEFAULTS_FILE", missing);
    const QString app = QStringLiteral("Zyra_Dosora");
    for (const QString& key : storedKeys)
        env.writeSetting(app, key, key == QLatin1String("DBSN") ? QStringLiteral("PHARMSRV") : key.toLower());
    test::RecordingBackend::installWithoutDatabase();
    // With all four values stored, the missing defaults file is never read: the string is built
    // from the stored values alone and no box appears.
    if (storedKeys.size() == 4) {
        QCOMPARE(shell::Main(ProgramKind::Pharmacy), StartupOutcome::FirstWindowShown);
        QVERIFY(ui::MessageBox::recorded().isEmpty());
        QCOMPARE(seen().opens.size(), 1);
        QCOMPARE(seen().opens[0].connectionString,
                 QStringLiteral("Driver=SQL Server;Server=PHARMSRV;Database=dbname;Uid=username;Pwd=password"));
        return;
    }
    // A value that has neither a stored value nor a default: the error box names the file.
    QCOMPARE(shell::Main(ProgramKind::Pharmacy), StartupOutcome::ErrorShown);
    QCOMPARE(seen().opens.size(), 0);
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    QCOMPARE(ui::MessageBox::last().text,
             QStringLiteral("The defaults file %1 is missing or cannot be read.").arg(missing));
    QCOMPARE(ui::MessageBox::last().title, QStringLiteral("Error occured"));
    QCOMPARE(ui::endProgramCalls(), 0);
}

// Three writers: a hand-made INI file, the test environment's writer (labelled "window"), and the
// demo script. The values hold commas, ";", backslashes, quotes and blanks at the ends, which an
// INI reader could treat specially.
void tst_Startup::settingsReadBackAsWritten_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::newRow("by hand") << "hand"
                             << "127.0.0.1,1433"
                             << "/a,b.db"
                             << "a;b";
    QTest::newRow("by hand, instance name") << "hand"
                                            << "WARDSRV\\SQL2"
                                            << "Tarvel_20"
                                            << "x=y";
    QTest::newRow("by the window") << "window"
                                   << "srv\\inst,1433"
                                   << "/a,b;c \"d\".db"
                                   << " a;b ";
    QTest::newRow("by run.sh") << "script"
                               << "(embedded)"
                               << "/demo,1/x;y\\z \"q\".db"
                               << "";
}

void tst_Startup::settingsReadBackAsWritten()
{
    QFETCH(QString, writer);
    QFETCH(QString, server);
    QFETCH(QString, database);
    QFETCH(QString, user);
    test::TestEnv env;
    const QString app = QStringLiteral("Zyra_Wardora");
    if (writer == QLatin1String("hand")) {
        QDir().mkpath(QFileInfo(ui::SettingsStore::filePath(app)).absolutePath());
        QFile f(ui::SettingsStore::filePath(app));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The hand-made file stores no Password, only the [SC] section with three keys.
        f.write(QStringLiteral("[SC]\nDBSN=%1\nDBName=%2\nUserName=%3\n").arg(server, database, user).toUtf8());
    } else if (writer == QLatin1String("window")) {
        env.writeSetting(app, "DBSN", server);
        env.writeSetting(app, "DBName", database);
        env.writeSetting(app, "UserName", user);
    } else {
        // The script takes only the database path, so server and user come from what it writes
        // itself.
        QCOMPARE(QProcess::execute(test::sourcePath("scripts/demo-settings.sh"), {database}), 0);
    }
    test::RecordingBackend::installWithoutDatabase();
    QCOMPARE(shell::Main(ProgramKind::Nursing), StartupOutcome::FirstWindowShown);
    // The globals must equal the written text exactly, character for character.
    QCOMPARE(shell::ConnServerName, server);
    QCOMPARE(shell::ConnDatabaseName, database);
    // An empty user reads back as the default "sa".
    QCOMPARE(shell::ConnUserName, user.isEmpty() ? QStringLiteral("sa") : user); // run.sh leaves the default user
}

// A zero-length file, a text file of 4096 "x" bytes, and a valid SQLite file holding another
// program's table.
void tst_Startup::notThisSystemsDatabaseOpensSettingsUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty file") << "empty";
    QTest::newRow("text file") << "text";
    QTest::newRow("another program's database") << "sqlite";
}

void tst_Startup::notThisSystemsDatabaseOpensSettingsUntouched()
{
    QFETCH(QString, kind);
    test::TestEnv env;
    const QString file = env.dir() + QStringLiteral("/other.db");
    if (kind == QLatin1String("sqlite")) {
        test::execSqlite(file, QStringLiteral("CREATE TABLE Notes (Body TEXT); INSERT INTO Notes VALUES ('kept');"));
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("text"))
            f.write(QByteArray(4096, 'x'));
    }
    // The bytes are captured before start-up, so the check afterwards can prove nothing was
    // written to the file.
    QFile before(file);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    env.writeSetting("Zyra_Wardora", "DBName", file);
    closeModalsWithEsc();
    QCOMPARE(shell::Main(ProgramKind::Nursing), StartupOutcome::SettingsShown);
    QCOMPARE(g_modalTitles, QStringList{QStringLiteral("DB Server Configuration")});
    // Checked without writing: the file is byte for byte as it was, not switched to WAL.
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
    // No "-wal" file may appear next to the database, because the check must not switch the file
    // to write-ahead logging.
    QVERIFY(!QFileInfo::exists(file + QStringLiteral("-wal")));
    // The backend's own words, as the settings path takes them.
    auto c = db::Connection::create();
    try {
        c->open(test::embeddedConnectionString(file));
        // Reached only if open does not throw; an open that succeeds fails the test here.
        QFAIL("opened");
    } catch (const db::DbError& e) {
        QCOMPARE(
            e.description(),
            QStringLiteral("Cannot open database \"%1\": the file %1 is not a database of this system.").arg(file));
    }
}

void tst_Startup::lockedDatabaseIsAnErrorNotASetting()
{
    // Another connection holds the file under an exclusive lock past the time-out.
    test::TestEnv env;
    // The lock lives until the end of the test, so the open below waits out its 1 s time-out.
    test::HeldLock lock(env.dbPath());
    auto c = db::Connection::create();
    c->setConnectionTimeout(1);
    QString description;
    try {
        c->open(test::embeddedConnectionString(env.dbPath()));
    } catch (const db::DbError& e) {
        description = e.description();
    }
    // The description names the path and the time-out in seconds, with the engine's own words in
    // parentheses.
    QCOMPARE(description,
             QStringLiteral(
                 "The database file %1 stayed locked by another program past the time-out of 1 s (database is locked).")
                 .arg(env.dbPath()));
    // Not a settings error, so Main would show the error box rather than the settings window.
    QVERIFY(!shell::isConnectionSettingsError(description));
}

namespace {
// Makes a folder or file unwritable even for root (immutable), or by its mode.
bool makeUnwritable(const QString& path, bool on)
{
    // Root ignores mode bits, so for root the immutable flag is set or cleared with chattr, and
    // success means exit code 0.
    if (geteuid() == 0)
        return QProcess::execute(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), path})
               == 0;
    // Otherwise only the owner's read and execute bits stay on. Turning it back off adds owner
    // write, clearing any group and other bits the path had.
    const QFileDevice::Permissions rx = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    return QFile::setPermissions(path, on ? rx : rx | QFileDevice::WriteOwner);
}
} // namespace

// In the expected text %1 is the file and %2 its folder. A read-only folder and a read-only file
// give different engine messages, and each description must name the right one.
void tst_Startup::unwritableDatabaseNamesWhatCannotBeWritten_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("read-only folder")
        << true << "unable to open database file: the folder %2 of the database file %1 cannot be written.";
    QTest::newRow("read-only file") << false << "attempt to write a readonly database: the file %1 cannot be written.";
}

void tst_Startup::unwritableDatabaseNamesWhatCannotBeWritten()
{
    QFETCH(bool, folder);
    QFETCH(QString, expected);
    test::TestEnv env;
    const QString dir = env.dir() + QStringLiteral("/locked");
    QVERIFY(QDir().mkpath(dir));
    const QString file = test::createDatabase(dir);
    const QString target = folder ? dir : file;
    // Where the path cannot be made unwritable, the test is skipped rather than run against a
    // writable file.
    if (!makeUnwritable(target, true))
        QSKIP("cannot make the database unwritable here");
    auto c = db::Connection::create();
    c->setConnectionTimeout(1);
    QString description;
    try {
        c->open(test::embeddedConnectionString(file));
    } catch (const db::DbError& e) {
        description = e.description();
    }
    // The connection is closed before write access comes back. Restoring before the compares
    // matters because a failed QCOMPARE returns at once and would otherwise leave the folder
    // unwritable for the environment's clean-up.
    c.reset();
    QVERIFY(makeUnwritable(target, false));
    QCOMPARE(description, expected.arg(file, dir));
    QVERIFY(!shell::isConnectionSettingsError(description));
}

void tst_Startup::fullDiskIsAnErrorNotASetting_data()
{
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("expected");
    // A file already in WAL mode, as after any run: reading it needs the log's
    // shared index, which cannot be made on the full disk.
    QTest::newRow("write-ahead log") << "wal"
                                     << "disk I/O error: the disk of the database file %1 has no room left.";
    // A new file: switching it to WAL writes to it.
    QTest::newRow("rollback journal") << "delete"
                                      << "database or disk is full: the disk of the database file %1 has no room "
                                         "left.";
}

void tst_Startup::fullDiskIsAnErrorNotASetting()
{
    // The settings are right; the disk has no room: the reason in the error
    // box, as for a database that cannot be written, not the settings window.
    QFETCH(QString, journal);
    QFETCH(QString, expected);
    test::TestEnv env;
    // Sets the journal mode of the real database file before the disk is filled.
    test::execSqlite(env.dbPath(), QStringLiteral("PRAGMA journal_mode=%1").arg(journal));
    // No shared index exists yet, so opening a file in WAL mode has to create one on the full
    // disk.
    QVERIFY(!QFileInfo::exists(env.dbPath() + QStringLiteral("-shm")));
    env.writeSetting("Zyra_Tolvane", "DBSN", "(embedded)");
    env.writeSetting("Zyra_Tolvane", "DBName", env.dbPath());
    closeModalsWithEsc();
    StartupOutcome outcome;
    {
        // The disk stays full only within this block. The connection is dropped inside it, so the
        // second start-up below begins with no connection held.
        test::FullDisk full;
        outcome = shell::Main(ProgramKind::Counter);
        shell::MainConnection.reset();
    }
    // No modal window appeared: the settings window was never shown.
    QCOMPARE(g_modalTitles, QStringList());
    QCOMPARE(outcome, StartupOutcome::ErrorShown);
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    QCOMPARE(ui::MessageBox::last().text, expected.arg(env.dbPath()));
    QCOMPARE(ui::MessageBox::last().title, QStringLiteral("Error occured"));
    QCOMPARE(ui::MessageBox::last().icon, ui::Icon::Critical);
    QCOMPARE(ui::endProgramCalls(), 0);
    // With room on the disk again, the same settings open the database.
    closeTopLevels();
    // Cleared so the empty check below applies only to the second start-up.
    ui::MessageBox::clearRecorded();
    QCOMPARE(shell::Main(ProgramKind::Counter), StartupOutcome::FirstWindowShown);
    QVERIFY(ui::MessageBox::recorded().isEmpty());
}

void tst_Startup::unreachableOdbcServerOpensSettings()
{
    // FreeTDS registered as the "SQL Server" driver in a private ODBC setup,
    // and a port on which nothing listens.
    test::TestEnv env;
    if (!useFreeTds(env))
        QSKIP("FreeTDS ODBC driver not installed");
    // Listening on port 0 makes the system choose a free port; closing the server right after
    // leaves a port where connections are refused.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close(); // nothing listens there now
    env.writeSetting("Zyra_Wardora", "DBSN", QStringLiteral("127.0.0.1,%1").arg(port));
    env.writeSetting("Zyra_Wardora", "DBName", "Tarvel_20");

    // The backend's own description keeps the driver text and names the case.
    auto c = db::Connection::create();
    c->setConnectionTimeout(5);
    QString description;
    try {
        c->open(shell::buildConnectionString(QStringLiteral("127.0.0.1,%1").arg(port), "Tarvel_20", "sa", "x", true));
    } catch (const db::DbError& e) {
        description = e.description();
    }
    // The driver's own text is kept alongside the phrase "SQL Server does not exist or access
    // denied", which is the phrase that sends Main to the settings window.
    QVERIFY2(description.contains(QStringLiteral("Adaptive Server is unavailable or does not exist")),
             qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("SQL Server does not exist or access denied")),
             qPrintable(description));

    QElapsedTimer timer;
    timer.start();
    closeModalsWithEsc();
    QCOMPARE(shell::Main(ProgramKind::Nursing), StartupOutcome::SettingsShown);
    // The nursing time-out is 30 s, so a refused port must be reported without waiting out the
    // whole time-out.
    QVERIFY(timer.elapsed() < 30000);
    QCOMPARE(g_modalTitles.size(), 1);
    qunsetenv("ODBCSYSINI");
}

void tst_Startup::unansweredOdbcServerIsAnErrorNotASetting()
{
    // A server that takes the connection and never answers: a time-out, not
    // a server that does not exist.
    test::TestEnv env;
    if (!useFreeTds(env))
        QSKIP("FreeTDS ODBC driver not installed");
    // The system completes connections into the listen backlog without accept ever being called,
    // so the client connects and then waits for an answer that never comes.
    QTcpServer silent; // the system accepts connections for it; nothing ever answers
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    auto c = db::Connection::create();
    c->setConnectionTimeout(2);
    QString description;
    try {
        c->open(shell::buildConnectionString(QStringLiteral("127.0.0.1,%1").arg(silent.serverPort()), "Tarvel_20", "sa",
                                             "x", true));
    } catch (const db::DbError& e) {
        description = e.description();
    }
    // Unset before the compares, so it happens even when one of them fails and returns.
    qunsetenv("ODBCSYSINI");
    QCOMPARE(
        description,
        QStringLiteral("[FreeTDS][SQL Server]Timeout expired [FreeTDS][SQL Server]Unable to connect to data source"));
    // A time-out is not a settings error, so Main would show the error box.
    QVERIFY(!shell::isConnectionSettingsError(description));
}

// After a list of some size is shown, the heap holds that much freed memory
// for the next one, and a second call finds the room already there.
void tst_Startup::heapKeepsRoomForTheNextList()
{
#ifdef __GLIBC__
    // Must run before measuring, so the freed room is kept in the heap instead of being given back
    // to the system.
    shell::keepFreedMemoryForReuse();
    constexpr size_t kList = 64 * 1024 * 1024;
    const size_t inUse = shell::heapBytesInUse();
    QVERIFY(inUse > 0);
    shell::keepHeapRoomFor(kList);
    // fordblks is glibc's count of free bytes held in the heap; it must cover the whole 64 MiB
    // list.
    QVERIFY(mallinfo2().fordblks >= kList);
    // Nothing was kept in use: the room is free memory.
    QVERIFY(shell::heapBytesInUse() < inUse + 1024 * 1024);
#else
    // mallinfo2 exists only under glibc, so elsewhere the test is skipped.
    QSKIP("the heap cannot be asked here");
#endif
}

// Creates the QApplication and runs every private slot in declaration order. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
