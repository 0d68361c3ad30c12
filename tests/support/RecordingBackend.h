#pragma once
// A database engine that remembers what the program asked of it: every open
// (connection string, time-out) and every statement with its parameters. It
// passes the work on to the engine the connection string picks, or stands for
// a server that is not there (start-up tests: the open fails with a given
// driver text, or the connection stays closed).
#include "platform/db/Backend.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace ward::test {

class RecordingBackend : public db::Backend {
public:
    struct Open {
        QString connectionString;
        int timeout = -1;
    };
    struct Statement {
        QString sql;
        QVariantList params;
    };
    // What every recording backend saw since the last clear().
    struct Log {
        QList<Open> opens;
        QList<Statement> statements;
        // The statement texts in order.
        QStringList texts() const;
        void clear();
    };

    // Every connection opened from now on records into log(), which starts
    // empty. TestEnv puts the ordinary engines back at its end.
    static void install();
    // Every connection opened from now on has no database behind it: the open
    // is recorded, then throws the driver's description `failure` when it is
    // not empty, or leaves the connection closed when `staysClosed`, or
    // succeeds; statements return no rows.
    static void installWithoutDatabase(const QString& failure = {}, bool staysClosed = false);
    static Log& log();

    // inner: the engine doing the work; none for a connection without database.
    explicit RecordingBackend(std::unique_ptr<db::Backend> inner);
    ~RecordingBackend() override;

    void open(const QString& connectionString, int timeoutSeconds) override;
    bool isOpen() const override;
    void close() override;
    db::ResultData execute(const QString& sql, const QVariantList& params) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    QString name() const override;
    std::optional<db::DataStamp> dataStamp() override;

private:
    std::unique_ptr<db::Backend> inner_;
    bool open_ = false; // without database: whether the open "succeeded"
};

} // namespace ward::test
