// Keys typed on a real X server under a window manager, as they reach the
// nursing program through Qt's xcb input: an Alt chord that no button or menu
// title carries types nothing into the box that has the focus, and the menu
// bar runs what the keyboard marks in it.
#include "nursing/RegisterWindows.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/MessageBox.h"
#include "shell/MainWindow.h"
#include "shell/WindowRegistry.h"
#include "tests/support/DesktopDriver.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using namespace ward;
using namespace ward::test;
using shell::MainWindow;
using shell::ProgramKind;
using ui::Answer;

namespace {

const QString kExitQuestion = QStringLiteral("Are You Sure You Want to Exit.....");

// The nursing program with its work list, the frame maximised and active.
bool openNursing()
{
    if (!openProgram(ProgramKind::Nursing))
        return false;
    return QTest::qWaitFor([] { return MainWindow::instance()->isActiveWindow(); }, 5000) && settle();
}

} // namespace

class tst_DesktopKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void altChordTypesNothing();
    void menuBarRunsTheMarkedTitle_data();
    void menuBarRunsTheMarkedTitle();

private:
    std::unique_ptr<TestEnv> env_;
};

void tst_DesktopKeys::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on an X server (desktop-session.sh)");
    QVERIFY(windowManagerRuns());
    nursing::registerWindows();
}

void tst_DesktopKeys::cleanup()
{
    if (env_)
        endWindowTest(ProgramKind::Nursing, env_);
}

void tst_DesktopKeys::altChordTypesNothing()
{
    env_ = beginWindowTest(ProgramKind::Nursing);
    QVERIFY(openNursing());
    // "Medicine Order Entry" (F5), a patient, then the medicine notes.
    QVERIFY(xKeys(QStringLiteral("F5")));
    QWidget* w = loadedWindow(ProgramKind::Nursing, QStringLiteral("frm_MedicineOrder"));
    QVERIFY(w);
    QTRY_COMPARE(QApplication::focusWidget(), box(w, "txt_PatientID"));
    QVERIFY(xType(QStringLiteral("101")));
    QVERIFY(xKeys(QStringLiteral("Return")));
    QTRY_COMPARE(QApplication::focusWidget(), box(w, "txt_Notes"));
    QVERIFY(xType(QStringLiteral("paxelol")));
    QTRY_COMPARE(box(w, "txt_Notes")->text().toLower(), QStringLiteral("paxelol"));
    const QString typed = box(w, "txt_Notes")->text();

    // Letters that no button or menu title of the window carries.
    QVERIFY(xKeys(QStringLiteral("alt+h alt+z alt+k")));
    QVERIFY(settle());
    QCOMPARE(box(w, "txt_Notes")->text(), typed);
    QCOMPARE(QApplication::focusWidget(), box(w, "txt_Notes"));
    QCOMPARE(messages(), QStringList());
}

void tst_DesktopKeys::menuBarRunsTheMarkedTitle_data()
{
    QTest::addColumn<QString>("keys");
    // F10 marks the first title, Left goes round to " &Exit Program ", Enter runs it.
    QTest::newRow("F10, Left, Enter") << "F10 Left Return";
    // Alt alone enters the menu bar; E then runs the title that carries it.
    QTest::newRow("Alt, then E") << "alt e";
}

void tst_DesktopKeys::menuBarRunsTheMarkedTitle()
{
    QFETCH(QString, keys);
    env_ = beginWindowTest(ProgramKind::Nursing);
    QVERIFY(openNursing());
    const QStringList open = registry(ProgramKind::Nursing).openWindows();
    ui::MessageBox::scriptAnswer(Answer::No);
    QVERIFY(xKeys(keys));
    QTRY_COMPARE(messages(), QStringList{kExitQuestion});
    QCOMPARE(ui::MessageBox::last().title, QStringLiteral("Exit Confirmation"));
    // Answered No: nothing else happened, no order window opened.
    QVERIFY(settle());
    QCOMPARE(messages(), QStringList{kExitQuestion});
    QCOMPARE(registry(ProgramKind::Nursing).openWindows(), open);
    QCOMPARE(ui::endProgramCalls(), 0);
}

QTEST_MAIN(tst_DesktopKeys)
#include "tst_desktopkeys.moc"
