#pragma once
// SQL Server through unixODBC (QODBC): the connection string goes to the
// driver as the programs build it; the driver registered as "SQL Server"
// (FreeTDS on Linux) does the rest.
#include "platform/db/Backend.h"
#include <QString>

namespace ward::db {

class OdbcBackend : public Backend {
public:
    OdbcBackend();
    ~OdbcBackend() override;

    void open(const QString& connectionString, int timeoutSeconds) override;
    bool isOpen() const override;
    void close() override;
    ResultData execute(const QString& sql, const QVariantList& params) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    QString name() const override { return QStringLiteral("odbc"); }

    // The driver's own description, plus the phrase the start-up looks for when
    // the driver words "server not reachable" its own way; a time-out keeps
    // the driver's words, so that it is not taken for a wrong setting.
    static QString describeOpenFailure(const QString& driverText);

private:
    QString connName_;
};

} // namespace ward::db
