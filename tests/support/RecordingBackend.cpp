/*
 * Every recording engine appends to one static log, then either forwards each call to the engine
 * it wraps or, with none, answers from g_noDatabase. Both install functions clear the log and
 * replace the connection factory, so only connections created afterwards record.
 */
#include "tests/support/RecordingBackend.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace ward::test {

namespace {

// How a connection without database answers its open.
struct NoDatabase {
    QString failure;
    bool staysClosed = false;
};
// Read at each open rather than copied into the engine, so the latest installWithoutDatabase call
// decides how every engine without database opens.
NoDatabase g_noDatabase;

} // namespace

QStringList RecordingBackend::Log::texts() const
{
    QStringList r;
    for (const Statement& s : statements)
        r << s.sql;
    return r;
}

void RecordingBackend::Log::clear()
{
    opens.clear();
    statements.clear();
}

RecordingBackend::Log& RecordingBackend::log()
{
    static Log l;
    return l;
}

void RecordingBackend::install()
{
    log().clear();
    db::Connection::setBackendFactory([](const QMap<QString, QString>& parts) {
        // Wraps whatever the ordinary factory builds for the same connection parts, so statements
        // really run while being recorded.
        return std::make_unique<RecordingBackend>(db::Connection::defaultBackendFactory()(parts));
    });
}

void RecordingBackend::installWithoutDatabase(const QString& failure, bool staysClosed)
{
    log().clear();
    g_noDatabase = {failure, staysClosed};
    db::Connection::setBackendFactory(
        [](const QMap<QString, QString>&) { return std::make_unique<RecordingBackend>(nullptr); });
}

RecordingBackend::RecordingBackend(std::unique_ptr<db::Backend> inner)
    : inner_(std::move(inner))
{}
RecordingBackend::~RecordingBackend() = default;

void RecordingBackend::open(const QString& connectionString, int timeoutSeconds)
{
    log().opens.append({connectionString, timeoutSeconds});
    if (inner_) {
        inner_->open(connectionString, timeoutSeconds);
        return;
    }
    // A failure text wins over staysClosed: with both given, the open throws and open_ keeps its
    // previous value.
    if (!g_noDatabase.failure.isEmpty())
        throw db::DbError(db::ErrCannotOpen, g_noDatabase.failure);
    open_ = !g_noDatabase.staysClosed;
}

bool RecordingBackend::isOpen() const { return inner_ ? inner_->isOpen() : open_; }

void RecordingBackend::close()
{
    if (inner_)
        inner_->close();
    open_ = false;
}

db::ResultData RecordingBackend::execute(const QString& sql, const QVariantList& params)
{
    log().statements.append({sql, params});
    // Statements are recorded even without a database; they then return an empty result.
    return inner_ ? inner_->execute(sql, params) : db::ResultData{};
}

void RecordingBackend::begin()
{
    if (inner_)
        inner_->begin();
}
void RecordingBackend::commit()
{
    if (inner_)
        inner_->commit();
}
void RecordingBackend::rollback()
{
    if (inner_)
        inner_->rollback();
}

std::optional<db::DataStamp> RecordingBackend::dataStamp() { return inner_ ? inner_->dataStamp() : std::nullopt; }

QString RecordingBackend::name() const { return inner_ ? inner_->name() : QStringLiteral("no database"); }

} // namespace ward::test
