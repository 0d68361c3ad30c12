#pragma once
// One database engine behind a Connection.
#include "platform/db/Recordset.h"
#include <QString>
#include <QVariantList>
#include <optional>

namespace ward::db {

// What a connection can tell of the database's content at one moment: two
// equal stamps mean that no row was written in between, by this connection or
// by any other.
struct DataStamp {
    qint64 others = 0; // commits of other connections seen
    qint64 own = 0;    // rows this connection wrote
    friend bool operator==(const DataStamp&, const DataStamp&) = default;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Opens with the whole connection string; throws DbError on failure.
    virtual void open(const QString& connectionString, int timeoutSeconds) = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    // Runs one statement in SQL Server's dialect with '?' parameters.
    virtual ResultData execute(const QString& sql, const QVariantList& params) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual QString name() const = 0;
    // The content's stamp now; none when the engine cannot tell.
    virtual std::optional<DataStamp> dataStamp() { return std::nullopt; }
};

} // namespace ward::db
