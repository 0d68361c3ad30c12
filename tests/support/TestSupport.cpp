/*
 * Test database and environment support. Raw SQLite helpers create, fill, query and lock a
 * database file. TestEnv builds a fresh database in a temporary directory and resets the UI and
 * database layers' global test switches both when it starts and when it ends. Key helpers type
 * into widgets, and settle() drains the event queue. End steps registered with addEndStep run in
 * registration order at the end of each TestEnv.
 */
#include "tests/support/TestSupport.h"
#include "data/Schema.h"
#include "platform/db/tsql/Translator.h"
#include "platform/ui/Clock.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SettingsStore.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Timer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ward::test {

QString sourcePath(const QString& relative) { return QStringLiteral(WARD_SOURCE_DIR "/") + relative; }

namespace {

std::vector<void (*)()>& endSteps()
{
    // Function-local static, so registrations made from other files' static initialisers find the
    // list already built whatever the initialisation order.
    static std::vector<void (*)()> steps;
    return steps;
}

sqlite3* openRaw(const QString& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK) {
        // sqlite3_open can return a handle even when it fails; the handle carries the message and
        // must still be closed.
        std::string m = db ? sqlite3_errmsg(db) : "open failed";
        sqlite3_close(db);
        throw std::runtime_error(m);
    }
    // Waits up to 30 s for a lock held by another connection, such as a HeldLock, instead of
    // failing at once with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 30000);
    // Text compares, and text indexes are written, as in the programs.
    db::tsql::registerFunctions(db);
    return db;
}
} // namespace

void execSqlite(const QString& dbFile, const QString& sql)
{
    sqlite3* db = openRaw(dbFile);
    char* err = nullptr;
    // sqlite3_exec runs the script's statements in turn and stops at the first error; earlier
    // statements stay applied unless the script wraps them in a transaction.
    int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    std::string m = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("sqlite: " + m);
}

void execSqliteFile(const QString& dbFile, const QString& sqlFile)
{
    QFile f(sqlFile);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + sqlFile.toStdString());
    execSqlite(dbFile, QString::fromUtf8(f.readAll()));
}

QString queryRows(const QString& dbFile, const QString& sql)
{
    sqlite3* db = openRaw(dbFile);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::string m = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("sqlite: " + m);
    }
    QStringList rows;
    int rc = SQLITE_ROW;
    // Columns are joined with '|', with NULL spelled out, and rows are joined with newlines: a row
    // of 2 and a null gives "2|NULL".
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList f;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            f << (sqlite3_column_type(st, c) == SQLITE_NULL
                      ? QStringLiteral("NULL")
                      : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
        rows << f.join(QLatin1Char('|'));
    }
    // The message and extended code are read before the statement and connection are released,
    // since both would be gone afterwards.
    const std::string m =
        rc == SQLITE_DONE ? std::string()
                          : std::string(sqlite3_errmsg(db)) + " (" + std::to_string(sqlite3_extended_errcode(db)) + ")";
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (rc != SQLITE_DONE)
        throw std::runtime_error("sqlite: " + m);
    return rows.join(QLatin1Char('\n'));
}

QString querySqlite(const QString& dbFile, const QString& sql)
{
    QString r = queryRows(dbFile, sql);
    // Only the first column of the first row is kept; a NULL there gives a null string, and no
    // rows at all give an empty one.
    QString first = r.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('|'), 0, 0);
    return first == QLatin1String("NULL") ? QString() : first;
}

HeldLock::HeldLock(const QString& dbFile)
{
    sqlite3* db = openRaw(dbFile);
    db_ = db;
    char* err = nullptr;
    // BEGIN EXCLUSIVE takes the write lock at once; it is held until the destructor rolls back, so
    // other connections wait or fail with a busy error.
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, &err) != SQLITE_OK) {
        std::string m = err ? err : "lock failed";
        sqlite3_free(err);
        sqlite3_close(db);
        db_ = nullptr;
        throw std::runtime_error("sqlite: " + m);
    }
}

HeldLock::~HeldLock()
{
    if (!db_)
        return;
    sqlite3_exec(static_cast<sqlite3*>(db_), "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(static_cast<sqlite3*>(db_));
}

QString createDatabase(const QString& dir, const QString& name, bool withFixture)
{
    const QString file = dir + QLatin1Char('/') + name;
    // Any existing file of that name is deleted first, so every database starts from the schema
    // alone, with fixture rows only when asked.
    QFile::remove(file);
    execSqliteFile(file, sourcePath(QStringLiteral("data/schema.sql")));
    if (withFixture)
        execSqliteFile(file, sourcePath(QStringLiteral("tests/support/fixture.sql")));
    return file;
}

QString embeddedConnectionString(const QString& dbFile)
{
    return QStringLiteral("Driver=SQL Server;Server=(embedded);Database=") + db::connectionStringValue(dbFile);
}

TestEnv::TestEnv(bool withFixture)
{
    // Settings are written under the temporary directory, so neither writeSetting nor the program
    // touches the user's own configuration.
    qputenv("XDG_CONFIG_HOME", (tmp_.path() + QStringLiteral("/config")).toUtf8());
    db_ = createDatabase(tmp_.path(), QStringLiteral("ward.db"), withFixture);
    ui::MessageBox::startRecording();
    ui::setEndProgramObserved(true);
    ui::resetEndProgramCalls();
    ui::Clock::reset();
    ui::Timer::setDrivenByHand(true);
    ui::resetSoundRequests();
    db::tsql::setServerNow(std::nullopt);
    // A null factory brings back the ordinary engines, undoing a RecordingBackend install left by
    // an earlier test.
    db::Connection::setBackendFactory(nullptr);
    // As start-up does: every embedded file opened is checked and brought up to date.
    schema::installOpenHook();
}

TestEnv::~TestEnv()
{
    // A scripted answer that no message box took means the test expected a
    // question the program never asked.
    if (const int unused = ui::MessageBox::unusedAnswers(); unused > 0 && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(QStringLiteral("%1 scripted message-box answer(s) left unused").arg(unused)), __FILE__,
                     __LINE__);
    // End steps run before the factory is reset and while the temporary directory still exists,
    // because members are destroyed only after this body.
    for (void (*step)() : endSteps())
        step();
    ui::MessageBox::stopRecording();
    ui::Clock::reset();
    db::tsql::setServerNow(std::nullopt);
    db::Connection::setBackendFactory(nullptr);
}

db::ConnectionPtr TestEnv::open(int timeoutSeconds) const
{
    auto c = db::Connection::create();
    if (timeoutSeconds > 0)
        c->setConnectionTimeout(timeoutSeconds);
    c->open(embeddedConnectionString(db_));
    return c;
}

void TestEnv::writeSetting(const QString& app, const QString& key, const QString& value) const
{
    ui::SettingsStore::save(app, QStringLiteral("SC"), key, value);
}

int TestEnv::unusedAnswers() { return ui::MessageBox::unusedAnswers(); }

ScopedEnvironment::ScopedEnvironment(const char* name, const QString& value)
    : name_(name)
    , previous_(qgetenv(name))
    , wasSet_(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value.toUtf8());
}

ScopedEnvironment::~ScopedEnvironment()
{
    // A variable that was set, even to an empty value, is restored; one that was not set is
    // removed again.
    if (wasSet_)
        qputenv(name_, previous_);
    else
        qunsetenv(name_);
}

void TestEnv::addEndStep(void (*step)()) { endSteps().push_back(step); }

bool settle()
{
    // The marker goes in at the lowest priority, so events of ordinary priority
    // posted while the queue is worked off are delivered before it.
    // Qt deletes a posted event once it has been delivered.
    struct Marker : QEvent {
        explicit Marker(std::shared_ptr<bool> seen)
            : QEvent(QEvent::User)
            , seen_(std::move(seen))
        {}
        ~Marker() override { *seen_ = true; }
        std::shared_ptr<bool> seen_;
    };
    // Qt owns the marker once it is posted, and the shared flag stays valid whether the marker or
    // this function ends first, for example when the wait times out.
    auto seen = std::make_shared<bool>(false);
    QCoreApplication::postEvent(QCoreApplication::instance(), new Marker(seen), Qt::LowEventPriority);
    QDeadlineTimer deadline(5000);
    // Works off events in slices of at most 10 ms until the marker has been deleted or 5 s have
    // passed; a timeout returns false.
    while (!*seen && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Windows closed with deleteLater() are gone too, as after any wait.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return *seen;
}

void typeKeys(QWidget* control, const QString& text)
{
    // One key event per character; one outside the basic plane arrives whole,
    // as a keyboard or input method delivers it.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A surrogate pair such as an emoji gives n = 2: it is sent as one two-unit text, and the
        // index then skips its low half.
        const qsizetype n = ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        if (ch.unicode() < 128)
            QTest::keyClick(control, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}

void typeAtFocus(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The focus is looked up before each character, because typing one may move it to another
        // control.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        QWidget* focus = QApplication::focusWidget();
        // On failure, QVERIFY2 fails the test and returns from this function, so the rest of the
        // text is not typed.
        QVERIFY2(focus, "no widget has the focus");
        typeKeys(focus, text.mid(i, n));
        i += n - 1;
    }
}

void keyAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no widget has the focus");
    QTest::keyClick(focus, key, modifiers);
}

void keyAtKeyboard(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // An open popup, a drop-down list for example, takes the key instead of the focus widget
    // beneath it.
    if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, key, modifiers);
    else
        keyAtFocus(key, modifiers);
}

void tapAlt()
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no widget has the focus");
    QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_Alt, QString(), Qt::AltModifier);
    // The focus is looked up again for the release, because the press may have moved it.
    QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key_Alt, QString(), Qt::NoModifier);
}

namespace {

// The recorded prompt shows a modal window over the active one and waits
// until it has the keyboard. It closes once the window that asked has gone on
// (at the next turn of the event loop): as on a real desktop, the keyboard
// comes back to that window only after the box has gone.
void showModalWhileAnswering(const ui::Prompt& prompt)
{
    auto* box = new QWidget(QApplication::activeWindow(), Qt::Dialog);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("recordedMessageBox"));
    box->setWindowTitle(prompt.title);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    box->activateWindow();
    QVERIFY(QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }));
    // The zero-delay timer fires only once control is back in the event loop, after the asking
    // code has carried on; with WA_DeleteOnClose, closing also deletes the box.
    QTimer::singleShot(0, box, &QWidget::close);
}

} // namespace

// The destructor clears the hook outright instead of restoring one that was set before.
MessageBoxesTakeTheKeyboard::MessageBoxesTakeTheKeyboard() { ui::MessageBox::setOnPrompt(&showModalWhileAnswering); }

MessageBoxesTakeTheKeyboard::~MessageBoxesTakeTheKeyboard() { ui::MessageBox::setOnPrompt(nullptr); }

} // namespace ward::test
