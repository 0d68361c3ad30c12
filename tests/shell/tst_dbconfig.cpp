// The database settings window: what it shows with and without stored
// settings, saving exactly what was typed, closing without storing, failures of
// the store, and the connection test on a connection of its own.
#include "platform/db/Connection.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SettingsStore.h"
#include "shell/AppState.h"
#include "shell/DBConfigWindow.h"
#include "shell/Program.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace ward;
using shell::frm_DBConfig;
using shell::ProgramKind;

namespace {

// The last open any connection made since the recording began.
test::RecordingBackend::Open lastOpen()
{
    // With no open recorded, this returns a default Open, so callers compare its default fields
    // and do not call last() on an empty list.
    const auto& opens = test::RecordingBackend::log().opens;
    return opens.isEmpty() ? test::RecordingBackend::Open{} : opens.last();
}

QString stored(const QString& app, const QString& key)
{
    // An absent key reads back as "<never stored>". Tests can then tell an empty stored value from
    // a key that was never written.
    return ui::SettingsStore::read(app, QStringLiteral("SC"), key, QStringLiteral("<never stored>"));
}

// This reads the SettingsWindow section of the defaults, the source the window shows when nothing
// is stored.
QString shippedDefault(const QString& key) { return ui::Defaults::value(QStringLiteral("SettingsWindow"), key); }

// Replaces the selected text of the focused box by typing.
void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    // Ctrl+A selects the whole text, so the typing or Backspace below replaces it. Going through
    // keys keeps the box's own length limit in force.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

} // namespace

class tst_DBConfig : public QObject {
    Q_OBJECT

    frm_DBConfig* open(ProgramKind kind = ProgramKind::Nursing)
    {
        // The current program is set before the window opens. The window's settings name, default
        // database and message titles follow it.
        shell::setCurrentProgram(shell::programInfo(kind));
        frm_DBConfig* w = frm_DBConfig::showModeless();
        // A null window goes back to the caller, where QVERIFY catches it. Waiting for activation
        // makes the focus checks and key clicks reach the window.
        if (w && !QTest::qWaitForWindowActive(w))
            qWarning("settings window not active");
        return w;
    }

private slots:
    void cleanup()
    {
        // Opening again returns a window that is still alive, so deleting it here stops one test's
        // typing from carrying into the next.
        if (frm_DBConfig* w = frm_DBConfig::instance())
            delete w;
    }

    void defaultsWithNothingStored_data();
    void defaultsWithNothingStored();
    void defaultsComeFromTheDefaultsFile();
    void storedValuesShownAndPasswordMasked();
    void missingDefaultsFileNeedsOnlyStoredValues();
    void secondOpeningKeepsWhatIsTyped();
    void saveStoresExactlyWhatWasTyped();
    void saveFromTheModalWindow();
    void controlCharactersRefusedAtSave_data();
    void controlCharactersRefusedAtSave();
    void closeAndEscStoreNothing_data();
    void closeAndEscStoreNothing();
    void failingStoreShowsErrorAndStaysOpen();
    void unreadableStoreShowsErrorUnderProgramTitle();
    void testConnectionFailureShowsDriverDescription();
    void testConnectionSuccessOnItsOwnConnection();
};

void tst_DBConfig::defaultsWithNothingStored_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<QString>("database");
    // The default database name depends on the program.
    QTest::newRow("nursing") << int(ProgramKind::Nursing) << "Hospital";
    QTest::newRow("counter") << int(ProgramKind::Counter) << "Orvane";
    QTest::newRow("laboratory") << int(ProgramKind::Laboratory) << "Hospital";
    QTest::newRow("pharmacy") << int(ProgramKind::Pharmacy) << "Orvane";
}

void tst_DBConfig::defaultsWithNothingStored()
{
    QFETCH(int, program);
    QFETCH(QString, database);
    test::TestEnv env;
    frm_DBConfig* w = open(ProgramKind(program));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("DB Server Configuration"));
    QCOMPARE(w->lbl_Caption->text(), QStringLiteral("DB Server Configration"));
    // The window's own defaults, not those start-up tries ("Tarvel_..").
    QCOMPARE(w->txt_ServerName->text(), QStringLiteral("(embedded)"));
    QCOMPARE(w->txt_DBName->text(), database);
    QCOMPARE(w->txt_UserName->text(), QStringLiteral("sa"));
    // The password default comes from the defaults file and must not be empty.
    QCOMPARE(w->txt_Password->text(), shippedDefault(QStringLiteral("Password")));
    QVERIFY(!w->txt_Password->text().isEmpty());
    QCOMPARE(w->txt_DefaultPort->text(), QStringLiteral("1"));
    // Opening reads only: nothing is stored.
    QVERIFY(!QFileInfo::exists(ui::SettingsStore::filePath(shell::programInfo(ProgramKind(program)).settingsAppName)));
    // The server box has the focus with its text selected.
    QCOMPARE(QApplication::focusWidget(), w->txt_ServerName);
    QCOMPARE(w->txt_ServerName->selectedText(), QStringLiteral("(embedded)"));
    QVERIFY(ui::MessageBox::recorded().isEmpty());
}

void tst_DBConfig::defaultsComeFromTheDefaultsFile()
{
    test::TestEnv env;
    // In the INI text, the doubled backslash stands for one backslash. The database key carries
    // the Counter program's settings name as a suffix.
    const QString file = env.dir() + QStringLiteral("/site-defaults.ini");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[SettingsWindow]\nDBSN=WARDSRV\\\\SQL2\nUserName=ward_app\nPassword=Site-Secret\nPORT=1433\n"
            "DBName.Zyra_Tolvane=CounterDb\n");
    f.close();
    // The variable is set only while the window opens, since the defaults are read then. The old
    // value is put back so later tests read the usual defaults.
    const QByteArray previous = qgetenv("WARD_DEFAULTS_FILE");
    qputenv("WARD_DEFAULTS_FILE", file.toUtf8());
    frm_DBConfig* w = open(ProgramKind::Counter);
    qputenv("WARD_DEFAULTS_FILE", previous);
    QVERIFY(w);
    QCOMPARE(w->txt_ServerName->text(), QStringLiteral("WARDSRV\\SQL2"));
    QCOMPARE(w->txt_DBName->text(), QStringLiteral("CounterDb"));
    QCOMPARE(w->txt_UserName->text(), QStringLiteral("ward_app"));
    QCOMPARE(w->txt_Password->text(), QStringLiteral("Site-Secret"));
    QCOMPARE(w->txt_DefaultPort->text(), QStringLiteral("1433"));
}

void tst_DBConfig::storedValuesShownAndPasswordMasked()
{
    test::TestEnv env;
    // Stored empty texts are shown as empty and do not fall back to defaults.
    env.writeSetting("Zyra_Assaro", "DBSN", "LABSRV\\SQLEXPRESS");
    env.writeSetting("Zyra_Assaro", "DBName", "Tarvel_19");
    env.writeSetting("Zyra_Assaro", "UserName", "");
    env.writeSetting("Zyra_Assaro", "Password", "Lab Pw;1");
    env.writeSetting("Zyra_Assaro", "PORT", "");
    // A value longer than the box's typing limit is shown whole.
    const QString longServer = QStringLiteral("a-very-long-host-name.hospital.example.org\\INSTANCE01");
    // This checks that the stored name really is longer than the 50-character limit the test
    // exercises.
    QVERIFY(longServer.size() > 50);
    // This setting is stored under the Pharmacy program's name and is read by the second opening
    // below.
    env.writeSetting("Zyra_Dosora", "DBSN", longServer);

    frm_DBConfig* w = open(ProgramKind::Laboratory);
    QVERIFY(w);
    QCOMPARE(w->txt_ServerName->text(), QStringLiteral("LABSRV\\SQLEXPRESS"));
    QCOMPARE(w->txt_DBName->text(), QStringLiteral("Tarvel_19"));
    QCOMPARE(w->txt_UserName->text(), QString());
    QCOMPARE(w->txt_Password->text(), QStringLiteral("Lab Pw;1"));
    QCOMPARE(w->txt_DefaultPort->text(), QString());
    QCOMPARE(w->txt_Password->echoMode(), QLineEdit::Password);
    // The masked display must not show any part of the password.
    QVERIFY(!w->txt_Password->displayText().contains(QStringLiteral("Lab")));
    delete w;

    w = open(ProgramKind::Pharmacy);
    QVERIFY(w);
    QCOMPARE(w->txt_ServerName->text(), longServer);
    // Typing stops at the limit of 50 characters; shortening still works.
    QTest::keyClick(w->txt_ServerName, Qt::Key_End);
    // The text is already over the limit, so no typed character is added.
    QTest::keyClicks(w->txt_ServerName, QStringLiteral("xyz"));
    QCOMPARE(w->txt_ServerName->text(), longServer);
    QTest::keyClick(w->txt_ServerName, Qt::Key_Backspace);
    QCOMPARE(w->txt_ServerName->text(), longServer.chopped(1));
    // Sixty typed characters over a selection keep the first 50.
    typeInto(w->txt_ServerName, QString(60, QLatin1Char('s')));
    QCOMPARE(w->txt_ServerName->text(), QString(50, QLatin1Char('s')));
    // A paste longer than the limit is cut to it, not dropped.
    QTest::keyClick(w->txt_ServerName, Qt::Key_A, Qt::ControlModifier);
    // 40 p plus 30 q pasted over the selection is cut to 50 characters: 40 p and 10 q.
    QGuiApplication::clipboard()->setText(QString(40, QLatin1Char('p')) + QString(30, QLatin1Char('q')));
    QTest::keyClick(w->txt_ServerName, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->txt_ServerName->text(), QString(40, QLatin1Char('p')) + QString(10, QLatin1Char('q')));
}

void tst_DBConfig::missingDefaultsFileNeedsOnlyStoredValues()
{
    test::TestEnv env;
    const QString missing = env.dir() + QStringLiteral("/no-defaults.ini");
    test::ScopedEnvironment defaults("WARD_DEFAULTS_FILE", missing);
    const QString app = QStringLiteral("Zyra_Tolvane");
    // Four of the five keys are stored, each holding its own name in lower case. PORT is the only
    // value that has to come from the missing file.
    for (const char* key : {"DBSN", "DBName", "UserName", "Password"})
        env.writeSetting(app, key, QString::fromLatin1(key).toLower());
    // One value never stored: the window says which file it needed, and shows
    // the values read before it.
    frm_DBConfig* w = open(ProgramKind::Counter);
    QVERIFY(w);
    // There is one critical message that names the file. The values read before it are shown, and
    // the port stays empty.
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    QCOMPARE(ui::MessageBox::last().text,
             QStringLiteral("The defaults file %1 is missing or cannot be read.").arg(missing));
    QCOMPARE(ui::MessageBox::last().icon, ui::Icon::Critical);
    QCOMPARE(w->txt_Password->text(), QStringLiteral("password"));
    QCOMPARE(w->txt_DefaultPort->text(), QString());
    delete w;
    // All five stored: the defaults file is not needed.
    ui::MessageBox::clearRecorded();
    // Once PORT is stored, all five values come from the store and no message appears.
    env.writeSetting(app, "PORT", "1433");
    w = open(ProgramKind::Counter);
    QVERIFY(w);
    QVERIFY(ui::MessageBox::recorded().isEmpty());
    QCOMPARE(w->txt_ServerName->text(), QStringLiteral("dbsn"));
    QCOMPARE(w->txt_DBName->text(), QStringLiteral("dbname"));
    QCOMPARE(w->txt_UserName->text(), QStringLiteral("username"));
    QCOMPARE(w->txt_Password->text(), QStringLiteral("password"));
    QCOMPARE(w->txt_DefaultPort->text(), QStringLiteral("1433"));
}

void tst_DBConfig::secondOpeningKeepsWhatIsTyped()
{
    test::TestEnv env;
    frm_DBConfig* w = open();
    typeInto(w->txt_DBName, QStringLiteral("Typed_Not_Saved"));
    env.writeSetting("Zyra_Wardora", "DBName", "Stored_Meanwhile");
    // Opening again returns the same window and does not read the store again, so the typed text
    // outlives the value stored in the meantime.
    QCOMPARE(frm_DBConfig::showModeless(), w);
    QCOMPARE(w->txt_DBName->text(), QStringLiteral("Typed_Not_Saved"));
    // Closed and opened again, it reads the store anew.
    QTest::mouseClick(w->cmd_Close, Qt::LeftButton);
    // QTRY_VERIFY waits while events run until the window is gone.
    QTRY_VERIFY(!frm_DBConfig::instance());
    w = open();
    QCOMPARE(w->txt_DBName->text(), QStringLiteral("Stored_Meanwhile"));
}

void tst_DBConfig::saveStoresExactlyWhatWasTyped()
{
    test::TestEnv env;
    frm_DBConfig* w = open(ProgramKind::Counter);
    QVERIFY(w);
    // Enter moves from box to box; each box selects its text, so typing replaces it.
    QCOMPARE(QApplication::focusWidget(), w->txt_ServerName);
    // The server text starts out selected, so the typed text replaces it. The trailing blank and
    // backslash must be stored as typed.
    QTest::keyClicks(w->txt_ServerName, QStringLiteral("CNTR-PC\\SQL 2019 "));
    QTest::keyClick(w->txt_ServerName, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->txt_DBName);
    QCOMPARE(w->txt_DBName->selectedText(), QStringLiteral("Orvane"));
    QTest::keyClicks(w->txt_DBName, QStringLiteral("Tarvel_15"));
    QTest::keyClick(w->txt_DBName, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->txt_UserName);
    // Delete removes the selected user name and leaves it empty.
    QTest::keyClick(w->txt_UserName, Qt::Key_Delete); // an empty user name
    QTest::keyClick(w->txt_UserName, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->txt_Password);
    QTest::keyClicks(w->txt_Password, QStringLiteral("P'w;D=1"));
    QTest::keyClick(w->txt_Password, Qt::Key_Return);
    // The port box comes last in tab order, after the buttons.
    QCOMPARE(QApplication::focusWidget(), w->cmd_Save);
    typeInto(w->txt_DefaultPort, QStringLiteral("1433"));

    QTest::mouseClick(w->cmd_Save, Qt::LeftButton);

    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    const ui::Prompt p = ui::MessageBox::last();
    QCOMPARE(p.text, QStringLiteral("Please restart the application for new changes effect"));
    QCOMPARE(p.icon, ui::Icon::Information);
    // Messages carry the current program's title.
    QCOMPARE(p.title, QStringLiteral("Tolvane Cash Counter"));
    QTRY_VERIFY(!frm_DBConfig::instance());
    const QString app = QStringLiteral("Zyra_Tolvane");
    // The stored server name still ends with the blank that was typed.
    QCOMPARE(stored(app, "DBSN"), QStringLiteral("CNTR-PC\\SQL 2019 "));
    QCOMPARE(stored(app, "DBName"), QStringLiteral("Tarvel_15"));
    // An empty box is stored as an empty value, not left unwritten.
    QCOMPARE(stored(app, "UserName"), QString());
    QCOMPARE(stored(app, "Password"), QStringLiteral("P'w;D=1"));
    QCOMPARE(stored(app, "PORT"), QStringLiteral("1433"));
    // Only this program's settings were written.
    QVERIFY(!QFileInfo::exists(ui::SettingsStore::filePath(QStringLiteral("Zyra_Wardora"))));
    QCOMPARE(ui::endProgramCalls(), 0);
}

void tst_DBConfig::saveFromTheModalWindow()
{
    test::TestEnv env;
    shell::setCurrentProgram(shell::programInfo(ProgramKind::Pharmacy));
    QStringList seen;
    QTimer driver;
    driver.setInterval(10);
    // showModal blocks in its own event loop, so this timer checks every 10 ms until the modal
    // window is active. It then stops before acting, so the keys are sent only once.
    connect(&driver, &QTimer::timeout, this, [&] {
        auto* w = qobject_cast<frm_DBConfig*>(QApplication::activeModalWidget());
        if (!w || !w->isActiveWindow())
            return;
        driver.stop();
        seen << w->txt_DBName->text();
        // Delete clears the selected server text, leaving an empty server name.
        QTest::keyClick(w->txt_ServerName, Qt::Key_Delete); // an empty server name
        QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);     // "&Save"
    });
    driver.start();
    frm_DBConfig::showModal(); // returns when the window has closed
    // The timer acted exactly once and saw the Pharmacy default database name.
    QCOMPARE(seen, QStringList{QStringLiteral("Orvane")});
    QVERIFY(!frm_DBConfig::instance());
    QCOMPARE(ui::MessageBox::last().text, QStringLiteral("Please restart the application for new changes effect"));
    // The empty server name is stored as an empty value.
    QCOMPARE(stored(QStringLiteral("Zyra_Dosora"), "DBSN"), QString());
    QCOMPARE(stored(QStringLiteral("Zyra_Dosora"), "DBName"), QStringLiteral("Orvane"));
}

void tst_DBConfig::controlCharactersRefusedAtSave_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("label");
    // Each row places one control character in one box. The label is the box's name as the refusal
    // message must show it.
    QTest::newRow("tab in the server name") << "txt_ServerName"
                                            << "DBSN"
                                            << "SRV\tX"
                                            << "Server Name";
    QTest::newRow("line break in the database name") << "txt_DBName"
                                                     << "DBName"
                                                     << "/data/ward\n.db"
                                                     << "DB Name";
    QTest::newRow("carriage return in the user name") << "txt_UserName"
                                                      << "UserName"
                                                      << "sa\r"
                                                      << "User Name";
    QTest::newRow("NUL in the password") << "txt_Password"
                                         << "Password" << QStringLiteral("pw") + QChar(0) + QStringLiteral("x")
                                         << "DB Password";
    QTest::newRow("escape in the port") << "txt_DefaultPort"
                                        << "PORT" << QStringLiteral("14") + QChar(0x1b) + QStringLiteral("33")
                                        << "Default Port";
}

void tst_DBConfig::controlCharactersRefusedAtSave()
{
    // The store would give such a character back as an escape text, not as
    // pasted: the window refuses it and stores nothing.
    QFETCH(QString, boxName);
    QFETCH(QString, key);
    QFETCH(QString, pasted);
    QFETCH(QString, label);
    test::TestEnv env;
    const QString app = QStringLiteral("Zyra_Wardora");
    // A value already stored shows that a refused save overwrites nothing.
    env.writeSetting(app, "DBSN", "OLD-SRV");
    frm_DBConfig* w = open();
    QVERIFY(w);
    // The user name is typed first, so after mending, the check at the end shows that every box
    // was saved in the same press.
    typeInto(w->txt_UserName, QStringLiteral("typed"));
    auto* target = w->findChild<QLineEdit*>(boxName);
    QVERIFY(target);
    target->setFocus();
    test::keyAtFocus(Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(pasted);
    // Pasting gets around key filtering, so the control character reaches the box, as the next
    // comparison confirms.
    test::keyAtFocus(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(target->text(), pasted);
    QTest::mouseClick(w->cmd_Save, Qt::LeftButton);
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    const ui::Prompt p = ui::MessageBox::last();
    QCOMPARE(p.text, label
                         + QStringLiteral(" holds a Tab, Line Break or other Control Character. Please remove it and "
                                          "Save again..."));
    QCOMPARE(p.icon, ui::Icon::Information);
    QCOMPARE(p.title, QStringLiteral("Wardora Nursing Station"));
    // Nothing stored, the window open with the box to mend in focus.
    QCOMPARE(stored(app, "DBSN"), QStringLiteral("OLD-SRV"));
    // The user name was never written, so a refusal stores no box at all, not only the bad one.
    QCOMPARE(stored(app, "UserName"), QStringLiteral("<never stored>"));
    QVERIFY(test::settle());
    QCOMPARE(frm_DBConfig::instance(), w);
    QCOMPARE(QApplication::focusWidget(), target);
    // The whole bad text is selected, so typing replaces it.
    QCOMPARE(target->selectedText(), pasted);
    // Mended, the same press stores every box as it stands.
    ui::MessageBox::clearRecorded();
    QTest::keyClicks(target, QStringLiteral("mended"));
    QTest::mouseClick(w->cmd_Save, Qt::LeftButton);
    QCOMPARE(ui::MessageBox::last().text, QStringLiteral("Please restart the application for new changes effect"));
    QCOMPARE(stored(app, key), QStringLiteral("mended"));
    // In the user name row, the mended box is the user name box itself, so the check for the typed
    // text is skipped.
    if (key != QLatin1String("UserName"))
        QCOMPARE(stored(app, "UserName"), QStringLiteral("typed"));
}

void tst_DBConfig::closeAndEscStoreNothing_data()
{
    QTest::addColumn<bool>("useEsc");
    QTest::newRow("&Close") << false;
    QTest::newRow("Esc") << true;
}

void tst_DBConfig::closeAndEscStoreNothing()
{
    QFETCH(bool, useEsc);
    test::TestEnv env;
    env.writeSetting("Zyra_Wardora", "DBSN", "OLD-SRV");
    frm_DBConfig* w = open();
    // The typed server name replaces the selected OLD-SRV, and the password changes too. Neither
    // change may reach the store.
    QTest::keyClicks(w->txt_ServerName, QStringLiteral("NEW-SRV"));
    typeInto(w->txt_Password, QStringLiteral("changed"));
    if (useEsc)
        QTest::keyClick(w->txt_Password, Qt::Key_Escape);
    else
        QTest::mouseClick(w->cmd_Close, Qt::LeftButton);
    QTRY_VERIFY(!frm_DBConfig::instance());
    QCOMPARE(stored(QStringLiteral("Zyra_Wardora"), "DBSN"), QStringLiteral("OLD-SRV"));
    QCOMPARE(stored(QStringLiteral("Zyra_Wardora"), "Password"), QStringLiteral("<never stored>"));
    QVERIFY(ui::MessageBox::recorded().isEmpty());
    QCOMPARE(ui::endProgramCalls(), 0);
}

void tst_DBConfig::failingStoreShowsErrorAndStaysOpen()
{
    test::TestEnv env;
    frm_DBConfig* w = open();
    typeInto(w->txt_ServerName, QStringLiteral("NEW-SRV"));
    // A folder where the settings file should be: it cannot be written.
    const QString path = ui::SettingsStore::filePath(QStringLiteral("Zyra_Wardora"));
    QVERIFY(QDir().mkpath(path));
    QTest::mouseClick(w->cmd_Save, Qt::LeftButton);
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    const ui::Prompt p = ui::MessageBox::last();
    QCOMPARE(p.text, QStringLiteral("The settings file %1 cannot be written.").arg(path));
    QCOMPARE(p.title, QStringLiteral("Error occured"));
    QCOMPARE(p.icon, ui::Icon::Critical);
    // The wait cursor is removed even when the save fails.
    QCOMPARE(QApplication::overrideCursor(), nullptr); // the hourglass is gone
    QVERIFY(test::settle());
    QCOMPARE(frm_DBConfig::instance(), w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->txt_ServerName->text(), QStringLiteral("NEW-SRV"));
    // The failed save leaves the folder in place.
    QVERIFY(QFileInfo(path).isDir());
}

void tst_DBConfig::unreadableStoreShowsErrorUnderProgramTitle()
{
    test::TestEnv env;
    const QString path = ui::SettingsStore::filePath(QStringLiteral("Zyra_Assaro"));
    // A folder at the settings path makes reading fail while the window opens. The message then
    // carries the program's title, and the window still shows with an empty server box.
    QVERIFY(QDir().mkpath(path));
    frm_DBConfig* w = open(ProgramKind::Laboratory);
    QVERIFY(w);
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    const ui::Prompt p = ui::MessageBox::last();
    QCOMPARE(p.text, QStringLiteral("The settings file %1 cannot be read.").arg(path));
    QCOMPARE(p.title, QStringLiteral("Assaro Laboratory"));
    QCOMPARE(p.icon, ui::Icon::Critical);
    QVERIFY(w->isVisible());
    QCOMPARE(w->txt_ServerName->text(), QString());
}

void tst_DBConfig::testConnectionFailureShowsDriverDescription()
{
    test::TestEnv env;
    auto main = env.openAsMain();
    // The main connection opens before recording starts, so the log holds only the connections
    // that the Test button opens.
    test::RecordingBackend::install();
    frm_DBConfig* w = open();
    const QString missing = env.dir() + QStringLiteral("/no-such.db");
    typeInto(w->txt_ServerName, QStringLiteral("(embedded)"));
    typeInto(w->txt_DBName, missing);
    QTest::mouseClick(w->cmd_Test, Qt::LeftButton);
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    const ui::Prompt p = ui::MessageBox::last();
    // The message passes on the driver's description, naming the missing path twice.
    QCOMPARE(p.text, QStringLiteral("Cannot open database \"%1\": the file %1 does not exist.").arg(missing));
    QCOMPARE(p.title, QStringLiteral("Error occured"));
    QCOMPARE(p.icon, ui::Icon::Critical);
    // The test connection uses a 120-second timeout.
    QCOMPARE(lastOpen().timeout, 120);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(w->isVisible());
    // The test must not create the database file it failed to open.
    QVERIFY(!QFileInfo::exists(missing));
    // The main connection is neither replaced nor closed by the test.
    QCOMPARE(shell::MainConnection, main);
    QVERIFY(main->isOpen());
}

void tst_DBConfig::testConnectionSuccessOnItsOwnConnection()
{
    test::TestEnv env;
    auto main = env.openAsMain();
    test::RecordingBackend::install();
    frm_DBConfig* w = open(ProgramKind::Laboratory);
    typeInto(w->txt_ServerName, QStringLiteral("(embedded)"));
    typeInto(w->txt_DBName, env.dbPath());
    typeInto(w->txt_UserName, QString());
    typeInto(w->txt_Password, QString());
    // A port is typed here, but it does not appear in the connection string.
    typeInto(w->txt_DefaultPort, QStringLiteral("9999"));
    QTest::mouseClick(w->cmd_Test, Qt::LeftButton);
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    const ui::Prompt p = ui::MessageBox::last();
    QCOMPARE(p.text, QStringLiteral("Database server successfully tested..."));
    QCOMPARE(p.icon, ui::Icon::Information);
    QCOMPARE(p.title, QStringLiteral("Assaro Laboratory"));
    // Its own connection, 120 seconds, user and password parts always present,
    // no port.
    QCOMPARE(test::RecordingBackend::log().opens.size(), 1);
    QCOMPARE(lastOpen().timeout, 120);
    // Uid and Pwd stay in the connection string with empty values.
    QCOMPARE(lastOpen().connectionString, QStringLiteral("Driver=SQL Server;Server=(embedded);Database=") + env.dbPath()
                                              + QStringLiteral(";Uid=;Pwd="));
    QCOMPARE(shell::MainConnection, main);
    QVERIFY(main->isOpen());
    // The test stores nothing and leaves the window open.
    QVERIFY(!QFileInfo::exists(ui::SettingsStore::filePath(QStringLiteral("Zyra_Assaro"))));
    QVERIFY(test::settle());
    QCOMPARE(frm_DBConfig::instance(), w);
}

QTEST_MAIN(tst_DBConfig)
#include "tst_dbconfig.moc"
