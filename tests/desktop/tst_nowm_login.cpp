// The nursing program's login on an X server without a window manager, as
// the real program runs there: failed logins in a row, each "Login Failed"
// dismissed by Enter or by the mouse, never end the program, and the login
// window takes the next attempt.
#include "shell/Program.h"
#include "tests/support/DesktopDriver.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QtTest>

using namespace ward;
using namespace ward::test;

namespace {

const QString kLoginTitle = QStringLiteral("User Login Password Information");
const QString kFailedTitle = QStringLiteral("Login Failed");

bool shown(const QString& title) { return !xWindowsTitled(title).isEmpty(); }

} // namespace

class tst_NoWmLogin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void failedLoginsNeverEndTheProgram_data();
    void failedLoginsNeverEndTheProgram();

private:
    // Dismisses the "Login Failed" box the user's way.
    bool dismissFailed(const QString& by);

    std::unique_ptr<TestEnv> env_;
    std::unique_ptr<QProcess> program_;
};

void tst_NoWmLogin::initTestCase()
{
    QVERIFY2(!windowManagerRuns(), "runs on a bare X server (desktop-session.sh --no-wm)");
}

void tst_NoWmLogin::cleanup()
{
    if (program_ && program_->state() != QProcess::NotRunning) {
        program_->kill();
        program_->waitForFinished(5000);
    }
    program_.reset();
    env_.reset();
}

bool tst_NoWmLogin::dismissFailed(const QString& by)
{
    const QList<quint64> boxes = xWindowsTitled(kFailedTitle);
    if (boxes.size() != 1)
        return false;
    if (by == QLatin1String("Enter"))
        return xKeys(QStringLiteral("Return"), InputFor::AnotherProgram);
    // The box's one button, "OK", stands at its bottom right.
    const QRect box = xWindowGeometry(boxes.first());
    return xClickAt(box.bottomRight() - QPoint(45, 22), 1, InputFor::AnotherProgram);
}

void tst_NoWmLogin::failedLoginsNeverEndTheProgram_data()
{
    QTest::addColumn<QString>("by");
    QTest::newRow("dismissed by Enter") << "Enter";
    QTest::newRow("dismissed by the mouse") << "mouse";
}

void tst_NoWmLogin::failedLoginsNeverEndTheProgram()
{
    QFETCH(QString, by);
    env_ = std::make_unique<TestEnv>();
    env_->writeSetting(QStringLiteral("Zyra_Wardora"), QStringLiteral("DBSN"), QStringLiteral("(embedded)"));
    env_->writeSetting(QStringLiteral("Zyra_Wardora"), QStringLiteral("DBName"), env_->dbPath());
    program_ = std::make_unique<QProcess>();
    program_->setProcessChannelMode(QProcess::ForwardedChannels);
    program_->start(qEnvironmentVariable("WARD_TEST_BIN") + QStringLiteral("/Wardora"), QStringList());
    QVERIFY(program_->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(shown(kLoginTitle), 15000);

    // The login name, then twice a wrong password (case counts).
    QVERIFY(xType(QStringLiteral("ayesha"), InputFor::AnotherProgram));
    for (const QString& password : {QStringLiteral("pass1"), QStringLiteral("abc")}) {
        QVERIFY(xKeys(QStringLiteral("Return"), InputFor::AnotherProgram));
        QVERIFY(xType(password, InputFor::AnotherProgram));
        QVERIFY(xKeys(QStringLiteral("Return Return"), InputFor::AnotherProgram));
        QTRY_VERIFY_WITH_TIMEOUT(shown(kFailedTitle), 10000);
        QVERIFY(dismissFailed(by));
        QTRY_VERIFY_WITH_TIMEOUT(!shown(kFailedTitle), 10000);
        QCOMPARE(program_->state(), QProcess::Running);
        QVERIFY(shown(kLoginTitle));
        // The focus is back in the password box, its text selected; Enter
        // from the login-name box goes there too.
        QVERIFY(xKeys(QStringLiteral("shift+Tab"), InputFor::AnotherProgram));
    }

    // The window takes the next attempt: the right password logs in.
    QVERIFY(xKeys(QStringLiteral("Return"), InputFor::AnotherProgram));
    QVERIFY(xType(QStringLiteral("Pass1"), InputFor::AnotherProgram));
    QVERIFY(xKeys(QStringLiteral("Return Return"), InputFor::AnotherProgram));
    const QString mainTitle = QStringLiteral("Tarvel Nursing Station < User : NURSE AYESHA > < Version : ")
                              + shell::versionText() + QStringLiteral(" >");
    QTRY_VERIFY_WITH_TIMEOUT(shown(mainTitle), 15000);
    QCOMPARE(program_->state(), QProcess::Running);
}

QTEST_MAIN(tst_NoWmLogin)
#include "tst_nowm_login.moc"
