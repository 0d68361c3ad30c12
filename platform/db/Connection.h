#pragma once
// ADO-style connection: open with a connection string and a time-out, run
// statements as text with bound parameters, client-side row sets, transactions.
//
// The connection string's Server picks the engine: "(embedded)" selects the
// embedded SQLite database (Database is then a file, absolute or relative to
// the program's folder); any other server goes through ODBC.
#include "platform/db/Backend.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include <QMap>
#include <QString>
#include <functional>
#include <memory>

namespace ward::db {

inline const QString kEmbeddedServer = QStringLiteral("(embedded)");

// Parses "Key=Value;Key=Value" (keys case-insensitive, upper-cased in the map).
// A value in braces, "{...}" with "}}" standing for "}", is taken whole, ";"
// and blanks included, as ODBC drivers read it.
QMap<QString, QString> parseConnectionString(const QString& connectionString);
// A value as it goes into a connection string: in braces (each "}" doubled)
// when it holds ";", "{" or "}" or starts or ends with a blank; otherwise as it is.
QString connectionStringValue(const QString& value);

class Connection : public std::enable_shared_from_this<Connection> {
public:
    enum class State { Closed, Open };
    using BackendFactory = std::function<std::unique_ptr<Backend>(const QMap<QString, QString>& parts)>;

    static std::shared_ptr<Connection> create();
    ~Connection();

    void setConnectionTimeout(int seconds) { timeout_ = seconds; }
    int connectionTimeout() const { return timeout_; }
    // Row sets are always client-side; kept so callers can follow the design's steps.
    void setCursorLocationClient() {}

    void open(const QString& connectionString);
    void close();
    State state() const;
    bool isOpen() const { return state() == State::Open; }
    QString backendName() const;

    Recordset execute(const QString& sql, const QVariantList& params = {});
    // The content's stamp now (see DataStamp); none when closed or when the
    // engine cannot tell.
    std::optional<DataStamp> dataStamp();

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return inTransaction_; }

    // Tests replace the engine chosen for a connection string.
    static void setBackendFactory(BackendFactory factory);
    static BackendFactory defaultBackendFactory();

private:
    Connection() = default;
    std::unique_ptr<Backend> backend_;
    int timeout_ = 15;
    bool inTransaction_ = false;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// Rolls back on scope exit unless committed: one order's writes, all or nothing.
class Transaction {
public:
    explicit Transaction(Connection& c)
        : c_(c)
    {
        c_.beginTrans();
    }
    ~Transaction();
    void commit()
    {
        c_.commitTrans();
        done_ = true;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& c_;
    bool done_ = false;
};

} // namespace ward::db
