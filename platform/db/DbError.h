#pragma once
// Errors raised by the database layer: a number and the driver's description,
// as the programs show them ("Error occured" box, untrapped-error box).
#include <QString>
#include <stdexcept>

namespace ward::db {

class DbError : public std::runtime_error {
public:
    // What kind of failure it was, where a program acts on the kind.
    enum class Kind {
        Other,
        // The database stayed locked by another station's work past the time-out:
        // nothing was written, and the same work may succeed when tried again.
        LockTimeout,
        // The database's disk (or the server's file for it) had no room for
        // the write: nothing was written, and the same work may succeed once
        // there is room.
        DiskFull,
    };

    DbError(int number, const QString& description, Kind kind = Kind::Other)
        : std::runtime_error(description.toStdString())
        , number_(number)
        , description_(description)
        , kind_(kind)
    {}
    int number() const { return number_; }
    const QString& description() const { return description_; }
    Kind kind() const { return kind_; }
    bool isLockTimeout() const { return kind_ == Kind::LockTimeout; }
    bool isDiskFull() const { return kind_ == Kind::DiskFull; }

private:
    int number_;
    QString description_;
    Kind kind_;
};

// Error numbers used by our own layer (driver errors keep the driver's native code).
enum ErrorNumber : int {
    ErrCannotOpen = -2147467259, // opening the database failed
    ErrNotOpen = 3704,           // operation on a closed connection
    ErrDialect = 5001,           // statement outside the supported T-SQL subset
    ErrStatement = 5002,         // statement failed on the embedded backend
    ErrConversion = 245,         // value does not convert (as the server reports it)
    ErrTransaction = 5003,       // transaction misuse (commit without begin, ...)
    ErrNoField = 3265,           // field name not in the row set
    ErrNoCurrentRow = 3021,      // BOF or EOF is true
    ErrSettings = 5010,          // settings store unreadable / unwritable
    ErrServerLockTimeout = 1222, // SQL Server: "Lock request time out period exceeded."
    ErrServerFileFull = 1105,    // SQL Server: "Could not allocate space for object ... filegroup is full."
    ErrServerLogFull = 9002,     // SQL Server: "The transaction log for database ... is full."
};

} // namespace ward::db
