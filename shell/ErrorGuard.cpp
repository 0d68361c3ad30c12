/*
 * Turns an exception that escaped an event handler into one of two outcomes. A database lock
 * time-out or a full disk gives a try-again message and a normal return. Every other error rolls
 * back the main connection's open transaction, shows the run-time error box and ends the program
 * with code 1.
 */
#include "shell/ErrorGuard.h"
#include "platform/db/DbError.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/MessageBox.h"
#include "shell/AppState.h"

namespace ward::shell {

QString untrappedErrorText(int number, const QString& description)
{
    return QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(description);
}

namespace {
void rollBackOpenWork()
{
    // Errors raised by the rollback itself are swallowed, so the message box is still shown.
    if (MainConnection && MainConnection->inTransaction()) {
        try {
            MainConnection->rollbackTrans();
        } catch (...) {
        }
    }
}

// What is said after an error that wrote nothing and may pass when the same
// work is tried again; nullptr for an error that ends the program.
const char* tryAgainMessage(const db::DbError& e)
{
    switch (e.kind()) {
    case db::DbError::Kind::LockTimeout:
        return kDatabaseBusyMessage;
    case db::DbError::Kind::DiskFull:
        return kDiskFullMessage;
    case db::DbError::Kind::Other:
        break;
    }
    return nullptr;
}
} // namespace

void HandleUntrappedError(int number, const QString& description)
{
    // The rollback runs before the box, so no transaction stays open while the box waits.
    rollBackOpenWork();
    ui::MessageBox::show(untrappedErrorText(number, description), ui::Icon::Critical);
    ui::endProgram(1);
}

void HandleUntrappedError(const std::exception& e)
{
    auto* d = dynamic_cast<const db::DbError*>(&e);
    if (const char* tryAgain = d ? tryAgainMessage(*d) : nullptr) {
        rollBackOpenWork();
        ui::MessageBox::show(QString::fromLatin1(tryAgain), ui::Icon::Information);
        return;
    }
    // A database error keeps its own number. Any other exception is shown under db::ErrStatement
    // with its what() text.
    if (d)
        HandleUntrappedError(d->number(), d->description());
    else
        HandleUntrappedError(db::ErrStatement, QString::fromUtf8(e.what()));
}

} // namespace ward::shell
