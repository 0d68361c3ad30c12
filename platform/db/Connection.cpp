#include "platform/db/Connection.h"
#include "platform/db/EmbeddedBackend.h"
#include "platform/db/OdbcBackend.h"

namespace ward::db {

namespace {
Connection::BackendFactory& factorySlot()
{
    static Connection::BackendFactory f = Connection::defaultBackendFactory();
    return f;
}
} // namespace

QMap<QString, QString> parseConnectionString(const QString& cs)
{
    QMap<QString, QString> parts;
    for (const QString& piece : cs.split(QLatin1Char(';'))) {
        int eq = piece.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        parts.insert(piece.left(eq).trimmed().toUpper(), piece.mid(eq + 1));
    }
    return parts;
}

std::shared_ptr<Connection> Connection::create() { return std::shared_ptr<Connection>(new Connection()); }

Connection::~Connection()
{
    if (backend_ && inTransaction_) {
        try {
            backend_->rollback();
        } catch (...) {
        }
    }
}

Connection::BackendFactory Connection::defaultBackendFactory()
{
    return [](const QMap<QString, QString>& parts) -> std::unique_ptr<Backend> {
        if (parts.value(QStringLiteral("SERVER")).trimmed().compare(kEmbeddedServer, Qt::CaseInsensitive) == 0)
            return std::make_unique<EmbeddedBackend>();
        return std::make_unique<OdbcBackend>();
    };
}

void Connection::setBackendFactory(BackendFactory factory)
{
    factorySlot() = factory ? std::move(factory) : defaultBackendFactory();
}

void Connection::open(const QString& connectionString)
{
    if (backend_ && backend_->isOpen())
        throw DbError(ErrNotOpen, QStringLiteral("Operation is not allowed when the object is open."));
    backend_ = factorySlot()(parseConnectionString(connectionString));
    inTransaction_ = false;
    backend_->open(connectionString, timeout_);
}

void Connection::close()
{
    if (backend_)
        backend_->close();
    inTransaction_ = false;
}

Connection::State Connection::state() const { return backend_ && backend_->isOpen() ? State::Open : State::Closed; }

QString Connection::backendName() const { return backend_ ? backend_->name() : QString(); }

Recordset Connection::execute(const QString& sql, const QVariantList& params)
{
    if (state() != State::Open)
        throw DbError(ErrNotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    return Recordset(backend_->execute(sql, params), weak_from_this(), sql, params);
}

std::optional<DataStamp> Connection::dataStamp()
{
    return state() == State::Open ? backend_->dataStamp() : std::nullopt;
}

void Connection::beginTrans()
{
    if (state() != State::Open)
        throw DbError(ErrNotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    if (inTransaction_)
        throw DbError(ErrTransaction, QStringLiteral("A transaction is already open on this connection."));
    backend_->begin();
    inTransaction_ = true;
}

void Connection::commitTrans()
{
    if (!inTransaction_)
        throw DbError(ErrTransaction, QStringLiteral("No transaction is active."));
    inTransaction_ = false;
    backend_->commit();
}

void Connection::rollbackTrans()
{
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    backend_->rollback();
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            c_.rollbackTrans();
        } catch (...) {
        }
    }
}

} // namespace ward::db
