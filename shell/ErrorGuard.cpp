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
    if (MainConnection && MainConnection->inTransaction()) {
        try {
            MainConnection->rollbackTrans();
        } catch (...) {
        }
    }
}
} // namespace

void HandleUntrappedError(int number, const QString& description)
{
    rollBackOpenWork();
    ui::MessageBox::show(untrappedErrorText(number, description), ui::Icon::Critical);
    ui::endProgram(1);
}

void HandleUntrappedError(const std::exception& e)
{
    auto* d = dynamic_cast<const db::DbError*>(&e);
    if (d && d->isLockTimeout()) {
        rollBackOpenWork();
        ui::MessageBox::show(QString::fromLatin1(kDatabaseBusyMessage), ui::Icon::Information);
        return;
    }
    if (d)
        HandleUntrappedError(d->number(), d->description());
    else
        HandleUntrappedError(db::ErrStatement, QString::fromUtf8(e.what()));
}

} // namespace ward::shell
