#pragma once
// Runs the programs' SQL Server statements on the embedded SQLite database.
//
// Translator turns one statement of the SQL Server subset the programs send into
// SQLite text; the functions registered by registerFunctions() carry SQL Server's
// meaning of '+', LEN, RIGHT, LEFT, GETDATE and CONVERT at run time. Statements
// outside the subset are refused with DbError(ErrDialect) instead of being run
// half-translated. Errors SQL Server would raise while running (a text that does
// not convert to a number, ...) come back from sqlite3_step with SQL Server's
// message, e.g. "Conversion failed when converting the varchar value 'LT-abc' to
// data type int.".
#include "platform/db/DbError.h"
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace ward::db::tsql {

class Translator {
public:
    // datetime columns: names (any case) of columns whose declared type starts with DATETIME;
    // decimal columns: names of the money and decimal columns (a division with one is a
    // decimal division, also when the stored value is a whole number);
    // text columns: names of the columns that hold only text (LEFT of one is SQLite's substr)
    explicit Translator(QSet<QString> datetimeColumns, QSet<QString> decimalColumns = {},
                        QSet<QString> textColumns = {});

    // Translates one SQL Server statement into SQLite. Throws DbError(ErrDialect, message)
    // for anything outside the supported subset; never returns a half-translated statement.
    // Results (and refusals) are cached by statement text: a translation is a pure
    // function of the text.
    QString translate(const QString& tsql);

private:
    struct Entry {
        QString sql;
        QString error; // set when the statement is refused
    };
    QSet<QString> datetimeColumns_; // upper-cased
    QSet<QString> decimalColumns_;  // upper-cased
    QSet<QString> textColumns_;     // upper-cased
    QHash<QString, Entry> cache_;
    QMutex mutex_;
};

// The columns of every table and view by kind, read in one pass over the schema
// (the three sets below).
struct ColumnKinds {
    QSet<QString> datetime, decimal, text;
};
ColumnKinds columnKinds(sqlite3* db);
// Names of the columns whose declared type starts with DATETIME, in every table and view.
QSet<QString> datetimeColumns(sqlite3* db);
// Names of the columns declared NUMERIC, DECIMAL or MONEY, in every table and view.
QSet<QString> decimalColumns(sqlite3* db);
// Names of the columns of text affinity (a declared type with CHAR, CLOB or
// TEXT and without INT), leaving out every name that a table or view also has
// as a column of another affinity.
QSet<QString> textColumns(sqlite3* db);

// Registers tsql_add, tsql_len, tsql_right, tsql_left, tsql_getdate, tsql_convert,
// tsql_number and tsql_divisor on the connection, and replaces the NOCASE collation
// with SQL Server's rule (the case of every letter and trailing blanks ignored).
// Throws DbError(ErrStatement) when SQLite refuses.
void registerFunctions(sqlite3* db);

// The name SQL Server gives a result column ("ItemID", where SQLite says "ItemID:1"
// for a column of a join kept in parentheses).
QString resultColumnName(sqlite3_stmt* stmt, int column);

// Test override of GETDATE(); std::nullopt = the real local time.
void setServerNow(const std::optional<QDateTime>& t);

// 'YYYY-MM-DD HH:MM:SS.fff' in local time: the stored datetime form.
QString isoDateTime(const QDateTime& t);

} // namespace ward::db::tsql
