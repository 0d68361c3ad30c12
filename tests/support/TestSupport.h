#pragma once
// Test harness: a fresh embedded database per test (schema + small fixture),
// a private settings folder, recorded message boxes, an observed program end,
// window timers whose ticks the test fires (ui::Timer::fire) and sound
// requests counted from zero.
#include "platform/db/Connection.h"
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QWidget;

namespace ward::test {

// A file of the source tree.
QString sourcePath(const QString& relative);

// Runs native SQLite text on a database file (created when missing).
void execSqlite(const QString& dbFile, const QString& sql);
void execSqliteFile(const QString& dbFile, const QString& sqlFile);
// One value of a native SQLite query, for assertions ("" for NULL).
QString querySqlite(const QString& dbFile, const QString& sql);
// All rows of a native query, fields joined by '|', rows by '\n'; NULL as "NULL".
QString queryRows(const QString& dbFile, const QString& sql);

// Creates a database from data/schema.sql and, when asked, tests/support/fixture.sql.
QString createDatabase(const QString& dir, const QString& name = QStringLiteral("ward.db"), bool withFixture = true);

// The embedded connection string of a database file.
QString embeddedConnectionString(const QString& dbFile);

// Another connection that holds an exclusive lock on a database file (in
// rollback-journal mode) until it is destroyed: nobody else can read it.
class HeldLock {
public:
    explicit HeldLock(const QString& dbFile);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    void* db_ = nullptr;
};

// Sets an environment variable for its lifetime, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QString& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    QByteArray previous_;
    bool wasSet_;
};

// Lets the event loop run until a marker posted now has been delivered: every
// event already waiting, and every event those post in turn, has been handled.
// For "nothing happens" checks; false when the marker did not arrive within 5 s.
bool settle();

class TestEnv {
public:
    explicit TestEnv(bool withFixture = true);
    ~TestEnv();
    QString dir() const { return tmp_.path(); }
    QString dbPath() const { return db_; }
    // An open embedded connection on the test database; a lock held by another
    // connection is waited for timeoutSeconds (the connection's default when 0).
    db::ConnectionPtr open(int timeoutSeconds = 0) const;
    // Makes the test database the program's main connection (shell layer and
    // above: ShellSupport.cpp).
    db::ConnectionPtr openAsMain(int timeoutSeconds = 0) const;
    // Stores a setting of a program as the settings window would.
    void writeSetting(const QString& app, const QString& key, const QString& value) const;
    // Scripted message-box answers that were not used (a test fails on them).
    static int unusedAnswers();
    // A step every test environment runs when it ends, after its own check:
    // the support of a higher layer adds what it resets (the shell's main
    // connection, see ShellSupport.cpp).
    static void addEndStep(void (*step)());

private:
    QTemporaryDir tmp_;
    QString db_;
};

// Key presses for each character (letters beyond ASCII as key events carrying their text).
void typeKeys(QWidget* control, const QString& text);
// Keys as the keyboard sends them: each to the widget that has the focus when
// it comes (QApplication::focusWidget()); with none focused the key is not
// sent and the test fails.
void typeAtFocus(const QString& text);
void keyAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key where the keyboard sends it while a menu's list may be open: to the
// open list (QApplication::activePopupWidget()), else to the focused widget.
void keyAtKeyboard(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Alt pressed and released alone, two events, as the window system sends them.
void tapAlt();

// While it lives, each recorded message box also shows a modal window that
// takes the keyboard, as a real message box does; it closes at the next turn
// of the event loop, and the window that asked is inactive until the test
// activates it again.
class MessageBoxesTakeTheKeyboard {
public:
    MessageBoxesTakeTheKeyboard();
    ~MessageBoxesTakeTheKeyboard();
    MessageBoxesTakeTheKeyboard(const MessageBoxesTakeTheKeyboard&) = delete;
    MessageBoxesTakeTheKeyboard& operator=(const MessageBoxesTakeTheKeyboard&) = delete;
};

} // namespace ward::test
