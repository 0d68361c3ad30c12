// The nursing program's login: which employee rows let a nurse in, who the
// user becomes, what a refused login shows and where the focus goes, the keys,
// and that nothing typed ever becomes statement text.
#include "platform/db/Connection.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/MessageBox.h"
#include "shell/AppState.h"
#include "shell/LoginWindow.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/SplashWindow.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace ward;
using shell::frm_Login;

namespace {

// CurrentUserCode is a qint16, and 100000 lies outside -32768..32767, so no accepted login can
// produce this code; rows use it to mean refused.
constexpr int kRefused = 100000; // no 16-bit code
// Compared word for word with the text of the refusal message.
const QString kFailedText =
    QStringLiteral("Invalid Password, Please know that Password is Case Sensitive. Now try again!");

using Sent = test::RecordingBackend::Statement;

// The statements that read the employees table.
QList<Sent> loginStatements()
{
    // Keeps only the statements whose text names the Employees table, case-insensitive, so any
    // other statement the program sends is not counted.
    QList<Sent> r;
    for (const Sent& s : test::RecordingBackend::log().statements)
        if (s.sql.contains(QStringLiteral("Employees"), Qt::CaseInsensitive))
            r << s;
    return r;
}

} // namespace

class tst_Login : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestEnv> env_;

    // Returns the window even when activation times out, because QVERIFY cannot be used in a
    // function that returns a value; the key checks that follow then fail instead.
    frm_Login* openLogin()
    {
        frm_Login* w = frm_Login::showWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("login window not active");
        return w;
    }

    // Types the login name, Enter, the password, Enter, and Enter on "OK".
    void logIn(frm_Login* w, const QString& name, const QString& password)
    {
        QCOMPARE(QApplication::focusWidget(), w->txt_LoginName);
        test::typeKeys(w->txt_LoginName, name);
        QTest::keyClick(w->txt_LoginName, Qt::Key_Return);
        // Enter in the login-name box moves focus to the password box.
        QCOMPARE(QApplication::focusWidget(), w->txt_Password);
        QTest::keyClicks(w->txt_Password, password);
        QTest::keyClick(w->txt_Password, Qt::Key_Return);
        // Enter in the password box moves focus to the OK button; Enter there submits.
        QCOMPARE(QApplication::focusWidget(), w->cmdOK);
        QTest::keyClick(w->cmdOK, Qt::Key_Return);
    }

private slots:
    void init()
    {
        // A fresh environment for each test, so rows added by one test never reach another.
        env_ = std::make_unique<test::TestEnv>();
        test::RecordingBackend::install();
        env_->openAsMain();
        // The login is tested for the nursing program; a successful login opens a main window of
        // that kind.
        shell::setCurrentProgram(shell::programInfo(shell::ProgramKind::Nursing));
        // CurrentUserCode 999 and CurrentUserName "NOBODY YET" are marker values that a refused or
        // cancelled login must leave untouched.
        shell::CurrentUserCode = 999;
        shell::CurrentUserName = QStringLiteral("NOBODY YET");
    }
    void cleanup()
    {
        // Deletes any window a test left open, so the next test starts with no login or main
        // window.
        if (frm_Login* w = frm_Login::instance())
            delete w;
        if (shell::MainWindow* m = shell::MainWindow::instance())
            delete m;
        // The splash is unloaded before the environment is reset.
        shell::frmSplash::unload();
        env_.reset();
    }

    void logins_data();
    void logins();
    void refusedLoginKeepsTextsAndPlacesFocus_data();
    void refusedLoginKeepsTextsAndPlacesFocus();
    void focusStaysWhereItWasPutAfterTheMessageBox();
    void retryAfterRefusalReplacesPassword();
    void accessKeysMoveToTheBoxes();
    void cancelAndEscEndTheProgram_data();
    void cancelAndEscEndTheProgram();
    void typedTextsNeverBecomeStatementText();
};

void tst_Login::logins_data()
{
    QTest::addColumn<QString>("extraSql");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code"); // kRefused: the login is refused
    QTest::addColumn<QString>("user");

    // Inserted rows use the column order code, name, login name, password, then a last column
    // where 1 marks the employee as discontinued.
    QTest::newRow("stored case") << ""
                                 << "ayesha"
                                 << "Pass1" << 1 << "NURSE AYESHA";
    // Login names match regardless of case; passwords must match exactly, as the "password in
    // other case" row shows.
    QTest::newRow("login name in capitals") << ""
                                            << "AYESHA"
                                            << "Pass1" << 1 << "NURSE AYESHA";
    QTest::newRow("login name mixed case") << ""
                                           << "aYeShA"
                                           << "Pass1" << 1 << "NURSE AYESHA";
    QTest::newRow("password in other case") << ""
                                            << "ayesha"
                                            << "PASS1" << kRefused << "";
    QTest::newRow("wrong password") << ""
                                    << "ayesha"
                                    << "Pass2" << kRefused << "";
    QTest::newRow("unknown login name") << ""
                                        << "nobody"
                                        << "Pass1" << kRefused << "";
    // Case-insensitive matching also covers accented letters: "zoë" matches the stored "ZOË".
    QTest::newRow("accented login name in other case")
        << QStringLiteral("INSERT INTO Employees VALUES (11, 'Nurse Zo\u00eb', 'ZO\u00cb', 'Zoe1', 0)")
        << QStringLiteral("zo\u00eb") << "Zoe1" << 11 << QStringLiteral("NURSE ZO\u00cb");
    // A trailing blank is kept, and "ayesha " does not match "ayesha".
    QTest::newRow("login name with a trailing blank") << ""
                                                      << "ayesha "
                                                      << "Pass1" << kRefused << "";
    QTest::newRow("discontinued") << ""
                                  << "former"
                                  << "Gone1" << kRefused << "";
    // When two usable rows share a login name, the later one decides: code 4, not the earlier
    // match.
    QTest::newRow("same login name twice: the later row wins") << ""
                                                               << "SHARED"
                                                               << "Same1" << 4 << "NURSE CAMILA";
    QTest::newRow("empty name and password match empty stored texts") << ""
                                                                      << ""
                                                                      << "" << 5 << "WARD TRAINEE";
    // A row whose login name is NULL does not match an empty typed name, so the earlier empty-text
    // row with code 5 still wins.
    QTest::newRow("a NULL login name never matches") << "INSERT INTO Employees VALUES (9, 'Nurse Nolan', NULL, '', 0)"
                                                     << ""
                                                     << "" << 5 << "WARD TRAINEE";
    QTest::newRow("a NULL password never matches") << ""
                                                   << "dalia"
                                                   << "" << kRefused << "";
    // A discontinued duplicate is never the deciding row, so the earlier active row with code 1
    // still logs in.
    QTest::newRow("a later discontinued duplicate does not decide")
        << "INSERT INTO Employees VALUES (8, 'Nurse Later', 'AYESHA', 'Pass1', 1)"
        << "ayesha"
        << "Pass1" << 1 << "NURSE AYESHA";
    QTest::newRow("negative code within 16 bits")
        << "INSERT INTO Employees VALUES (-7, 'night nurse ines', 'Night', 'N1ght', 0)"
        << "night"
        << "N1ght" << -7 << "NIGHT NURSE INES";
    QTest::newRow("largest 16-bit code") << "INSERT INTO Employees VALUES (32767, 'Nurse Max', 'max', 'Max1', 0)"
                                         << "max"
                                         << "Max1" << 32767 << "NURSE MAX";
    // 32768 does not fit in a qint16, so the row is refused instead of being wrapped or truncated.
    QTest::newRow("code outside 16 bits is refused")
        << "INSERT INTO Employees VALUES (32768, 'Nurse Big', 'big', 'Big1', 0)"
        << "big"
        << "Big1" << kRefused << "";
    QTest::newRow("NULL name is refused") << "INSERT INTO Employees VALUES (10, NULL, 'anon', 'Anon1', 0)"
                                          << "anon"
                                          << "Anon1" << kRefused << "";
    // The later row decides and has a code that does not fit 16 bits; the login is refused and
    // falls back to no earlier row.
    QTest::newRow("the deciding row unusable: refused, no earlier row taken instead")
        << "INSERT INTO Employees VALUES (40000, 'Nurse Big', 'Ayesha', 'Pass1', 0)"
        << "ayesha"
        << "Pass1" << kRefused << "";
    QTest::newRow("empty table") << "DELETE FROM Employees"
                                 << "ayesha"
                                 << "Pass1" << kRefused << "";
}

void tst_Login::logins()
{
    QFETCH(QString, extraSql);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, code);
    QFETCH(QString, user);
    // The extra SQL is applied to the database file before the window opens and the table is read.
    if (!extraSql.isEmpty())
        test::execSqlite(env_->dbPath(), extraSql);

    frm_Login* w = openLogin();
    QCOMPARE(w->windowTitle(), QStringLiteral("User Login Password Information"));
    QCOMPARE(w->txt_Password->echoMode(), QLineEdit::Password);
    logIn(w, name, password);

    // One statement, with the typed login name as its parameter.
    const QList<Sent> sent = loginStatements();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].sql, frm_Login::kEmployeesQuery);
    // The login name is sent as typed, with no trimming or case change, as the only parameter; the
    // password is never sent.
    QCOMPARE(sent[0].params, QVariantList{name});

    if (code == kRefused) {
        QCOMPARE(ui::MessageBox::recorded().size(), 1);
        const ui::Prompt p = ui::MessageBox::last();
        QCOMPARE(p.text, kFailedText);
        QCOMPARE(p.title, QStringLiteral("Login Failed"));
        QCOMPARE(p.icon, ui::Icon::Information);
        // A refused login leaves the current user exactly as init set it.
        QCOMPARE(shell::CurrentUserCode, qint16(999));
        QCOMPARE(shell::CurrentUserName, QStringLiteral("NOBODY YET"));
        // After pending events settle, the login window is still the open one and no main window
        // exists.
        QVERIFY(test::settle());
        QCOMPARE(frm_Login::instance(), w);
        QVERIFY(w->isVisible());
        QVERIFY(!shell::MainWindow::instance());
        return;
    }
    QCOMPARE(shell::CurrentUserCode, qint16(code));
    QCOMPARE(shell::CurrentUserName, user);
    for (const ui::Prompt& p : ui::MessageBox::recorded())
        QVERIFY2(p.title != QStringLiteral("Login Failed"), qPrintable(p.text));
    // The login window and the splash are unloaded; the main window is open
    // and names the nurse in capitals.
    QTRY_VERIFY(!frm_Login::instance());
    QVERIFY(!shell::frmSplash::exists());
    shell::MainWindow* main = shell::MainWindow::instance();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QCOMPARE(main->kind(), shell::ProgramKind::Nursing);
    // The main window title carries the user's name in capitals; QTRY allows it to be set later.
    QTRY_VERIFY2(main->windowTitle().contains(user), qPrintable(main->windowTitle()));
    QCOMPARE(ui::endProgramCalls(), 0);
}

void tst_Login::refusedLoginKeepsTextsAndPlacesFocus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("focusInPassword");
    // After a refusal with a login name typed, focus goes to the password box with its text
    // selected; with no login name it goes to the login-name box.
    QTest::newRow("login name typed: password box, text selected") << "ayesha"
                                                                   << "pass1" << true;
    QTest::newRow("login name empty: login-name box") << ""
                                                      << "Pass1" << false;
}

void tst_Login::refusedLoginKeepsTextsAndPlacesFocus()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, focusInPassword);
    frm_Login* w = openLogin();
    QTest::keyClicks(w->txt_LoginName, name);
    w->txt_Password->setFocus();
    QTest::keyClicks(w->txt_Password, password);
    // A mouse click on OK submits without the Enter path, so focus is still in the password box
    // before the message.
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);

    QCOMPARE(ui::MessageBox::last().text, kFailedText);
    QCOMPARE(w->txt_LoginName->text(), name);
    QCOMPARE(w->txt_Password->text(), password);
    // Settling lets the window's activation after the message run; it must not move focus away
    // again.
    QVERIFY(test::settle()); // the window's activation after the message changes nothing
    if (focusInPassword) {
        QCOMPARE(QApplication::focusWidget(), w->txt_Password);
        QCOMPARE(w->txt_Password->selectedText(), password);
    } else {
        QCOMPARE(QApplication::focusWidget(), w->txt_LoginName);
    }
}

void tst_Login::focusStaysWhereItWasPutAfterTheMessageBox()
{
    // A real message box this time: the login window loses the focus to it and
    // gets it back when it closes, which is no new activation of the window.
    ui::MessageBox::stopRecording();
    frm_Login* w = openLogin();
    QTest::keyClicks(w->txt_LoginName, QStringLiteral("ayesha"));
    w->txt_Password->setFocus();
    QTest::keyClicks(w->txt_Password, QStringLiteral("wrong"));
    QString shown;
    // Polls every 10 ms for the active modal message box, since nothing else can run code while
    // the box waits in its own event loop.
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Waits until the box is the active window, so the Return key reaches it and not the login
        // window.
        if (!box || !box->isActiveWindow())
            return;
        closer.stop();
        shown = box->windowTitle() + QStringLiteral(": ") + box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    closer.start();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shown, QStringLiteral("Login Failed: ") + kFailedText);
    // The window manager hands the focus back to the login window.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(test::settle());
    QCOMPARE(QApplication::focusWidget(), w->txt_Password);
    QCOMPARE(w->txt_Password->selectedText(), QStringLiteral("wrong"));
}

void tst_Login::retryAfterRefusalReplacesPassword()
{
    frm_Login* w = openLogin();
    logIn(w, QStringLiteral("Ayesha"), QStringLiteral("pass1"));
    QCOMPARE(ui::MessageBox::last().text, kFailedText);
    // The selected password is replaced by what is typed next.
    QTest::keyClicks(w->txt_Password, QStringLiteral("Pass1"));
    QCOMPARE(w->txt_Password->text(), QStringLiteral("Pass1"));
    QTest::keyClick(w->txt_Password, Qt::Key_Return);
    QTest::keyClick(w->cmdOK, Qt::Key_Return);
    QCOMPARE(shell::CurrentUserCode, qint16(1));
    QCOMPARE(shell::CurrentUserName, QStringLiteral("NURSE AYESHA"));
    // Each attempt sends its own read of the employees table; nothing from the refused attempt is
    // reused.
    QCOMPARE(loginStatements().size(), 2); // each attempt reads the table anew
    QTRY_VERIFY(!frm_Login::instance());
}

void tst_Login::accessKeysMoveToTheBoxes()
{
    frm_Login* w = openLogin();
    // The label keeps the object name "lblLabels(0)", parentheses included.
    QCOMPARE(w->lblLabels0->objectName(), QStringLiteral("lblLabels(0)"));
    QCOMPARE(w->lblLabels0->text(), QStringLiteral("&User Name :"));
    QCOMPARE(w->lblLabels1->text(), QStringLiteral("&Password :"));
    QTest::keyClicks(w->txt_LoginName, QStringLiteral("ayesha"));
    // Alt+P, from the "&Password :" label, moves focus to the password box, and Alt+U moves it
    // back.
    QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), w->txt_Password);
    QTest::keyClick(w, Qt::Key_U, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), w->txt_LoginName);
    // Reaching the login-name box by its access key selects its whole text.
    QCOMPARE(w->txt_LoginName->selectedText(), QStringLiteral("ayesha"));
    QVERIFY(ui::MessageBox::recorded().isEmpty());
}

void tst_Login::cancelAndEscEndTheProgram_data()
{
    QTest::addColumn<int>("how");
    // how: 0 clicks Cancel, 1 presses Esc in the login-name box, 2 presses Esc in the password
    // box.
    QTest::newRow("Cancel clicked") << 0;
    QTest::newRow("Esc in the login-name box") << 1;
    QTest::newRow("Esc in the password box") << 2;
}

void tst_Login::cancelAndEscEndTheProgram()
{
    QFETCH(int, how);
    frm_Login* w = openLogin();
    QTest::keyClicks(w->txt_LoginName, QStringLiteral("ayesha"));
    if (how == 0) {
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    } else {
        QLineEdit* box = how == 1 ? w->txt_LoginName : w->txt_Password;
        box->setFocus();
        // For how == 1 the text is appended to the login name already typed; only the Esc that
        // follows matters.
        QTest::keyClicks(box, QStringLiteral("Pass1"));
        QTest::keyClick(box, Qt::Key_Escape);
    }
    // Ending the program calls the end routine once, shows no message, sends no employees
    // statement and leaves the user unchanged.
    QCOMPARE(ui::endProgramCalls(), 1);
    QVERIFY(ui::MessageBox::recorded().isEmpty());
    QVERIFY(loginStatements().isEmpty());
    QCOMPARE(shell::CurrentUserCode, qint16(999));
    QVERIFY(!shell::MainWindow::instance());
}

void tst_Login::typedTextsNeverBecomeStatementText()
{
    // A snapshot of the whole table, compared at the end to show the login attempts changed no
    // rows.
    const QString before =
        test::queryRows(env_->dbPath(), QStringLiteral("SELECT * FROM Employees ORDER BY EmployeeCode"));
    // Quotes and OR that would change the statement if the text were pasted into its SQL; the
    // login must simply be refused.
    const QString attack = QStringLiteral("x' OR '1'='1");
    frm_Login* w = openLogin();
    logIn(w, attack, attack);
    QCOMPARE(ui::MessageBox::last().text, kFailedText);
    QCOMPARE(shell::CurrentUserCode, qint16(999));
    // A real login name goes the same way.
    w->txt_LoginName->setFocus();
    QTest::keyClicks(w->txt_LoginName, QStringLiteral("ayesha"));
    w->txt_Password->setFocus();
    QTest::keyClicks(w->txt_Password, QStringLiteral("Pass1"));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    QCOMPARE(shell::CurrentUserCode, qint16(1));

    const QList<Sent> sent = loginStatements();
    QCOMPARE(sent.size(), 2);
    // Checks every recorded statement, not only the employees reads, for the typed texts.
    for (const Sent& s : test::RecordingBackend::log().statements) {
        QVERIFY2(!s.sql.contains(QStringLiteral("OR '1'")), qPrintable(s.sql));
        QVERIFY2(!s.sql.contains(QStringLiteral("ayesha"), Qt::CaseInsensitive), qPrintable(s.sql));
        QVERIFY2(!s.sql.contains(QStringLiteral("Pass1")), qPrintable(s.sql));
    }
    // The login name is the one parameter; the password is never sent.
    QCOMPARE(sent[0].params, QVariantList{attack});
    QCOMPARE(sent[1].params, QVariantList{QStringLiteral("ayesha")});
    // The table is exactly as before, row for row.
    QCOMPARE(test::queryRows(env_->dbPath(), QStringLiteral("SELECT * FROM Employees ORDER BY EmployeeCode")), before);
}

QTEST_MAIN(tst_Login)
#include "tst_login.moc"
