#pragma once
// Record navigation: how every order window browses its orders. The window
// keeps a base query over one table (a SELECT that returns the key column) and
// asks for the newest, first, previous, next or last row of that set, or for
// the row with a given key. The statements are composed as text and run one
// after another (no transaction), so the same texts serve SQL Server and the
// embedded database.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include <QString>
#include <optional>

namespace ward::orders {

// What NavigateRecord fetches; any other value is the key of the row to fetch.
enum NavigateAction : qint32 {
    NavigateNewest = 0,
    NavigateFirst = -1,
    NavigatePrevious = -2,
    NavigateNext = -3,
    NavigateLast = -4,
};

// The numbers a window holds between calls and passes back on the next one.
// All are whole numbers; all are 0 after a call on an empty set.
struct NavState {
    double position = 0;      // rows of the set whose key is not above the current key
    double maxKey = 0;        // largest key of the set (in-out)
    double minKey = 0;        // smallest key of the set (in-out)
    double currentKey = 0;    // key of the row in the row set (in-out)
    double filteredCount = 0; // rows in the set
    double tableCount = 0;    // rows of the table under the base query's WHERE clause

    // What the last call counted: the database's stamp before it counted, the
    // set (with its table and key), its numbers and the rows of the set
    // bearing the current key. A call on the same set, in a database nobody
    // wrote to since, takes the counts and the smallest and largest key from
    // here instead of counting again; a step to the next or previous row takes
    // its position from here too.
    struct Counted {
        db::DataStamp stamp;
        QString counting;
        double position, maxKey, minKey, currentKey, filteredCount, tableCount;
        int currentRows;
    };
    std::optional<Counted> counted;
};

// Finds the first " WHERE " (any letter case, a blank on both sides) that is
// not inside an unclosed parenthesis: the "(" and ")" from there to the end of
// the query balance. On success `where` becomes the query's text from the blank
// before the word to the end, in its own case; otherwise `where` is untouched.
bool GetWhereClause(const QString& query, QString& where);

// What a call did.
enum class NavigateOutcome {
    Fetched,       // the statements ran (the row set may hold no row, see below)
    AtLastRecord,  // next from the largest key: nothing ran, nothing changed
    AtFirstRecord, // previous from the smallest key: likewise
};

// Fetches one row of the set into `rs` and updates `st`.
//
// Next from the largest key, or previous from the smallest, runs nothing,
// changes nothing and says so (the window shows the message, see
// ShowNavigateOutcome).
//
// No row selected: when the set has rows but the condition selects none (a key
// that is not in the set, first/last with keys from an older state of the set,
// a neighbour that has left the set since the last call), `rs` holds no row,
// the counts and the smallest and largest key describe the set, and the current
// key and position are 0, as for an empty set. The window tells "no row" by
// rs.recordCount() == 0; a later next call then goes to the set's first row.
//
// Counts: a set that is the table under its own WHERE clause ("SELECT * FROM
// <table>" and that clause, no filter) has the table count as its count. Keys
// are the table's identity values (distinct, never NULL): the largest key's
// position is the set's count, the smallest key's is 1, and in a set without
// gaps in its keys a key's position is its distance from the smallest key;
// other positions are counted.
//
// Database errors are not caught here.
NavigateOutcome NavigateRecord(db::Connection& c, const QString& baseQuery, const QString& filterQuery,
                               const QString& table, const QString& key, db::Recordset& rs, NavState& st,
                               qint32 action);
// The same on the program's main connection.
NavigateOutcome NavigateRecord(const QString& baseQuery, const QString& filterQuery, const QString& table,
                               const QString& key, db::Recordset& rs, NavState& st, qint32 action);

// The statement that fetches the row an action moves to, as NavigateRecord
// composes it (for what times or checks it).
QString NavigateFetchStatement(const QString& baseQuery, const QString& filterQuery, const QString& table,
                               const QString& key, const NavState& st, qint32 action);

// The end-of-set message of an outcome, "You are at the Last Record..." or
// "You are at the First Record..." (information icon, the program's title);
// nothing for a fetched row.
void ShowNavigateOutcome(NavigateOutcome outcome);

// The two end-of-set messages (information icon, the program's title).
inline const QString kLastRecordMessage = QStringLiteral("You are at the Last Record...");
inline const QString kFirstRecordMessage = QStringLiteral("You are at the First Record...");

} // namespace ward::orders
