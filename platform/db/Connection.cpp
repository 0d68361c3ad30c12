/*
 * Turns connection strings into key/value maps, picks an engine for each connection through a
 * process-wide replaceable factory, and passes statements and transaction calls on to that engine.
 * The open state comes from the engine itself, while the connection keeps its own transaction flag
 * so that nested begins and unmatched commits are caught here. The destructor and Transaction roll
 * back any transaction still open, and ignore errors while doing so.
 */
#include "platform/db/Connection.h"
#include "platform/db/EmbeddedBackend.h"
#include "platform/db/OdbcBackend.h"

namespace ward::db {

namespace {
Connection::BackendFactory& factorySlot()
{
    // Built from the default factory on first use; setBackendFactory replaces it for every open
    // that comes after.
    static Connection::BackendFactory f = Connection::defaultBackendFactory();
    return f;
}
} // namespace

QMap<QString, QString> parseConnectionString(const QString& cs)
{
    QMap<QString, QString> parts;
    qsizetype i = 0;
    const qsizetype n = cs.size();
    while (i < n) {
        const qsizetype eq = cs.indexOf(QLatin1Char('='), i);
        const qsizetype semi = cs.indexOf(QLatin1Char(';'), i);
        if (eq < 0)
            break;
        // A piece with no "=" before its ";" is skipped: in "A;B=1", "A" is dropped and only B is
        // kept.
        if (semi >= 0 && semi < eq) { // a piece without "=": skipped
            i = semi + 1;
            continue;
        }
        // Keys are trimmed and upper-cased, so "server" and " SERVER" map to the same entry, and
        // the later value wins.
        const QString key = cs.mid(i, eq - i).trimmed().toUpper();
        qsizetype v = eq + 1;
        qsizetype lead = v;
        while (lead < n && cs[lead] == QLatin1Char(' '))
            ++lead;
        // Only blanks before the value are skipped when looking for a brace; an unbraced value
        // keeps its blanks.
        if (lead < n && cs[lead] == QLatin1Char('{')) {
            // Braced: up to the first "}" that is not doubled.
            QString value;
            qsizetype j = lead + 1;
            for (; j < n; ++j) {
                if (cs[j] == QLatin1Char('}')) {
                    // A doubled brace inside a braced value stands for one "}": "{a}}b}" gives
                    // "a}b".
                    if (j + 1 < n && cs[j + 1] == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        ++j;
                        continue;
                    }
                    break;
                }
                value += cs[j];
            }
            parts.insert(key, value);
            // Anything between the closing brace and the next ";" is dropped. With no closing
            // brace, j is n, no ";" is found, and parsing ends.
            const qsizetype next = cs.indexOf(QLatin1Char(';'), j);
            i = next < 0 ? n : next + 1;
            continue;
        }
        const qsizetype end = cs.indexOf(QLatin1Char(';'), v);
        parts.insert(key, cs.mid(v, end < 0 ? -1 : end - v));
        i = end < 0 ? n : end + 1;
    }
    return parts;
}

QString connectionStringValue(const QString& value)
{
    // An empty value has no blank at its ends, so it comes back unbraced.
    const bool blankAtEnd = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    if (!blankAtEnd && !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{'))
        && !value.contains(QLatin1Char('}')))
        return value;
    QString braced = value;
    braced.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + braced + QLatin1Char('}');
}

std::shared_ptr<Connection> Connection::create() { return std::shared_ptr<Connection>(new Connection()); }

Connection::~Connection()
{
    // A destructor must not throw, so rollback errors are swallowed.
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
    // An open engine is never replaced; a closed one is discarded and a new one is built.
    if (backend_ && backend_->isOpen())
        throw DbError(ErrNotOpen, QStringLiteral("Operation is not allowed when the object is open."));
    // The factory sees only the parsed parts, but the engine is given the whole original string.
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
    // The Recordset gets a weak reference to this connection, taken from the shared_ptr made by
    // create().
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
    // The flag is cleared before the commit, so a commit that throws still ends the transaction
    // here, and a later rollbackTrans does nothing.
    inTransaction_ = false;
    backend_->commit();
}

void Connection::rollbackTrans()
{
    // Rolling back with no transaction open is silently allowed, unlike a commit.
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    backend_->rollback();
}

Transaction::~Transaction()
{
    // done_ is set only after commit returns, so a failed commit still reaches rollbackTrans,
    // which then returns at once.
    if (!done_) {
        try {
            c_.rollbackTrans();
        } catch (...) {
        }
    }
}

} // namespace ward::db
