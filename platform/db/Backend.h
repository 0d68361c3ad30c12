#pragma once
// One database engine behind a Connection.
#include "platform/db/Recordset.h"
#include <QString>
#include <QVariantList>

namespace ward::db {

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
};

} // namespace ward::db
