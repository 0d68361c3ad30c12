#include "orders/Navigation.h"
#include "platform/ui/MessageBox.h"
#include "shell/AppState.h"
#include "shell/Numbers.h"

#include <QRegularExpression>

namespace ward::orders {

using namespace ward::shell;

namespace {

const QString kWhere = QStringLiteral(" WHERE ");

double readNumber(db::Connection& c, const QString& sql, const QString& column)
{
    db::Recordset r = c.execute(sql);
    if (r.recordCount() == 0 || r.isNull(column))
        return 0;
    return r.value(column).toDouble();
}

// The rows of the row set that bear the current key.
int rowsWithKey(const db::Recordset& rs, const QString& key, double currentKey)
{
    const int column = rs.columnIndex(key);
    int n = 0;
    for (const std::span<const QVariant> row : rs.data().rows)
        if (column >= 0 && !row[size_t(column)].isNull() && row[size_t(column)].toDouble() == currentKey)
            ++n;
    return n;
}

void remember(NavState& st, const db::DataStamp& stamp, const QString& counting, const db::Recordset& rs,
              const QString& key)
{
    st.counted = NavState::Counted{stamp,
                                   counting,
                                   st.position,
                                   st.maxKey,
                                   st.minKey,
                                   st.currentKey,
                                   st.filteredCount,
                                   st.tableCount,
                                   rs.recordCount() > 0 ? rowsWithKey(rs, key, st.currentKey) : 0};
}

// The counts of the set are those the last call took: nothing was written
// since it counted this set, and the window passed back its numbers.
bool countsKnown(const NavState& st, const QString& counting, const std::optional<db::DataStamp>& stamp)
{
    if (!stamp || !st.counted)
        return false;
    const NavState::Counted& was = *st.counted;
    return was.stamp == *stamp && was.counting == counting && was.maxKey == st.maxKey && was.minKey == st.minKey
           && was.filteredCount == st.filteredCount && was.tableCount == st.tableCount;
}

// The position of the current key in a set whose counts and smallest and
// largest key are known, without counting where the keys tell it: keys are
// the table's identity values (distinct, never NULL), so the largest key's
// position is the set's count and the smallest key's the rows bearing it; and
// a set that holds as many keys as its range has whole numbers holds each of
// them, so a key's position is its distance from the smallest key. Any other
// position is counted: the keys up to the current one, or the set less the
// keys after it, in one statement so that both counts see the same rows.
// Counting up to a key compares every key read with it; counting from a key to
// the end does not and reads about three times as many keys in the same time.
// So the keys after the current one are counted unless it lies in the first
// quarter of the keys' range.
double positionOf(db::Connection& c, const QString& set, const QString& key, const NavState& st, int rowsWithCurrent)
{
    if (st.currentKey == st.maxKey)
        return st.filteredCount;
    if (st.currentKey == st.minKey)
        return rowsWithCurrent;
    if (st.filteredCount == st.maxKey - st.minKey + 1)
        return st.currentKey - st.minKey + 1;
    const QString from = QStringLiteral(" From (") + set + QStringLiteral(") ZelTempTable ");
    if (3 * (st.currentKey - st.minKey) > st.maxKey - st.currentKey)
        return readNumber(c,
                          QStringLiteral("Select (Select Count(*)") + from + QStringLiteral(") - Count(*) as RecCount")
                              + from + QStringLiteral("Where ") + key + QStringLiteral(">") + NumText(st.currentKey),
                          QStringLiteral("RecCount"));
    return readNumber(c,
                      QStringLiteral("Select Count(*) as RecCount") + from + QStringLiteral("Where ") + key
                          + QStringLiteral("<=") + NumText(st.currentKey),
                      QStringLiteral("RecCount"));
}

// A row of a set whose counts are known (countsKnown): only the row is
// fetched. The next row's position is the current one's plus the rows bearing
// the next key, the previous row's the current one's less the rows bearing the
// current key; any other row's position comes from positionOf. False when the
// database changed while the row was fetched, or when a step starts from a row
// the last call did not fetch: the caller then counts.
bool fetchWithKnownCounts(db::Connection& c, qint32 action, const QString& set, const QString& counting,
                          const QString& fetch, const QString& key, const db::DataStamp& stamp, db::Recordset& rs,
                          NavState& st)
{
    const NavState::Counted was = *st.counted;
    const bool step = action == NavigateNext || action == NavigatePrevious;
    if (step && (was.currentRows <= 0 || was.position != st.position || was.currentKey != st.currentKey))
        return false;
    db::Recordset row = c.execute(fetch);
    // Written to while the row was fetched: count everything again.
    if (c.dataStamp() != stamp)
        return false;
    rs = row;
    st.currentKey = 0;
    st.position = 0;
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        st.currentKey = rs.isNull(key) ? 0 : rs.value(key).toDouble();
        const int rows = rowsWithKey(rs, key, st.currentKey);
        if (action == NavigateNext)
            st.position = was.position + rows;
        else if (action == NavigatePrevious)
            st.position = was.position - was.currentRows;
        else
            st.position = positionOf(c, set, key, st, rows);
    }
    remember(st, stamp, counting, rs, key);
    return true;
}

// A base query that is every column of the table under its own WHERE clause
// (or none): its set is the rows the table count counts.
bool isWholeTableSelect(const QString& baseQuery, const QString& table, qsizetype whereStart)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*select\s+\*\s+from\s+(\w+)\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QStringView(baseQuery).left(whereStart));
    return m.hasMatch() && m.capturedView(1).compare(table, Qt::CaseInsensitive) == 0;
}

} // namespace

bool GetWhereClause(const QString& query, QString& where)
{
    const qsizetype n = query.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (QStringView(query).mid(i, kWhere.size()).compare(kWhere, Qt::CaseInsensitive) != 0)
            continue;
        // Parentheses count from here to the end, quoted literals included:
        // equal counts mean this WHERE is not inside an open parenthesis.
        qsizetype open = 0, close = 0;
        for (qsizetype j = i; j < n; ++j) {
            if (query[j] == QLatin1Char('('))
                ++open;
            else if (query[j] == QLatin1Char(')'))
                ++close;
        }
        if (open == close) {
            where = query.mid(i);
            return true;
        }
    }
    return false;
}

namespace {

// The statements of one call: the set (the base query, narrowed by the filter
// query when there is one) and the statement that fetches the chosen row.
struct Statements {
    QString set;
    QString fetch;
};

// The condition that picks the row, from the keys the window passed back;
// empty for the newest row of a filtered set (the whole set is fetched).
QString rowCondition(qint32 action, const NavState& st, const QString& table, const QString& key, const QString& where,
                     bool hasWhere, const QString& filterQuery)
{
    const QString keyColumn = table + QStringLiteral(".") + key;
    const QString tableWhere = hasWhere ? where : QString();
    switch (action) {
    case NavigateNewest:
        if (filterQuery.isEmpty())
            return keyColumn + QStringLiteral("=(Select Max(") + key + QStringLiteral(") From ") + table + tableWhere
                   + QStringLiteral(")");
        return QString();
    case NavigateFirst:
        return keyColumn + QStringLiteral("=") + NumText(st.minKey);
    case NavigateLast:
        return keyColumn + QStringLiteral("=") + NumText(st.maxKey);
    case NavigateNext:
    case NavigatePrevious: {
        const bool next = action == NavigateNext;
        const QString join = hasWhere ? where + QStringLiteral(" AND ") : QStringLiteral(" Where ");
        const QString inFilter = filterQuery.isEmpty()
                                     ? QString()
                                     : key + QStringLiteral(" IN (Select ") + key + QStringLiteral(" From (")
                                           + filterQuery + QStringLiteral(") ZelTempTable01 ) AND ");
        return keyColumn + (next ? QStringLiteral("=(Select MIN(") : QStringLiteral("=(Select MAX(")) + key
               + QStringLiteral(") From ") + table + join + inFilter + key
               + (next ? QStringLiteral(">") : QStringLiteral("<")) + NumText(st.currentKey) + QStringLiteral(")");
    }
    default:
        return keyColumn + QStringLiteral("=") + NumText(double(action));
    }
}

Statements statementsOf(const QString& baseQuery, const QString& filterQuery, const QString& key, bool hasWhere,
                        const QString& cond)
{
    if (filterQuery.isEmpty())
        return {baseQuery, cond.isEmpty()
                               ? baseQuery
                               : baseQuery + (hasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + cond};
    const QString set = baseQuery + QStringLiteral(" Where ") + key + QStringLiteral(" IN (Select ") + key
                        + QStringLiteral(" From (") + filterQuery + QStringLiteral(") ZelTempTable)");
    return {set, cond.isEmpty() ? set : set + QStringLiteral(" AND ") + cond};
}

// Counts the table and the set, fetches the row and reads the set's smallest
// and largest key and the row's position in it. A set that is the table under
// its own WHERE clause has the table count as its count.
void countAndFetch(db::Connection& c, const Statements& run, const QString& table, const QString& key,
                   const QString& tableWhere, bool wholeTable, db::Recordset& rs, NavState& st)
{
    st.position = 0;
    st.maxKey = 0;
    st.minKey = 0;
    st.currentKey = 0;
    st.counted.reset();

    st.tableCount = readNumber(c, QStringLiteral("Select Count(*)  as RecCount From ") + table + tableWhere,
                               QStringLiteral("RecCount"));

    st.filteredCount = wholeTable ? st.tableCount
                                  : readNumber(c,
                                               QStringLiteral(" Select Count(*) as RecCount From (") + run.set
                                                   + QStringLiteral(") ZelTempTable "),
                                               QStringLiteral("RecCount"));

    rs = c.execute(run.fetch);

    if (st.filteredCount <= 0)
        return;
    st.maxKey = readNumber(c,
                           QStringLiteral("Select MAX(") + key + QStringLiteral(") as MxID From (") + run.set
                               + QStringLiteral(") ZelTempTable "),
                           QStringLiteral("MxID"));
    st.minKey = readNumber(c,
                           QStringLiteral("Select MIN(") + key + QStringLiteral(")as MnID From (") + run.set
                               + QStringLiteral(") ZelTempTable "),
                           QStringLiteral("MnID"));
    // No row selected (the key has left the set, or was never in it): the
    // current key and position stay 0 and the position is not counted.
    if (rs.recordCount() == 0)
        return;
    rs.moveFirst();
    st.currentKey = rs.isNull(key) ? 0 : rs.value(key).toDouble();
    st.position = positionOf(c, run.set, key, st, rowsWithKey(rs, key, st.currentKey));
}

} // namespace

QString NavigateFetchStatement(const QString& baseQuery, const QString& filterQuery, const QString& table,
                               const QString& key, const NavState& st, qint32 action)
{
    QString where;
    const bool hasWhere = GetWhereClause(baseQuery, where);
    return statementsOf(baseQuery, filterQuery, key, hasWhere,
                        rowCondition(action, st, table, key, where, hasWhere, filterQuery))
        .fetch;
}

NavigateOutcome NavigateRecord(db::Connection& c, const QString& baseQuery, const QString& filterQuery,
                               const QString& table, const QString& key, db::Recordset& rs, NavState& st, qint32 action)
{
    // At the end of the set: no statement runs, nothing changes.
    if (action == NavigateNext && !(st.currentKey < st.maxKey))
        return NavigateOutcome::AtLastRecord;
    if (action == NavigatePrevious && !(st.currentKey > st.minKey))
        return NavigateOutcome::AtFirstRecord;

    QString where;
    const bool hasWhere = GetWhereClause(baseQuery, where);
    const QString tableWhere = hasWhere ? where : QString();
    const Statements run = statementsOf(baseQuery, filterQuery, key, hasWhere,
                                        rowCondition(action, st, table, key, where, hasWhere, filterQuery));

    // Taken before anything is counted: a write from now on shows at the next call.
    const std::optional<db::DataStamp> stamp = c.dataStamp();
    const QString counting = table + QStringLiteral(" ") + key + QStringLiteral(" ") + run.set;
    if (countsKnown(st, counting, stamp)
        && fetchWithKnownCounts(c, action, run.set, counting, run.fetch, key, *stamp, rs, st))
        return NavigateOutcome::Fetched;

    const bool wholeTable =
        filterQuery.isEmpty()
        && isWholeTableSelect(baseQuery, table, hasWhere ? baseQuery.size() - where.size() : baseQuery.size());
    countAndFetch(c, run, table, key, tableWhere, wholeTable, rs, st);
    if (stamp)
        remember(st, *stamp, counting, rs, key);
    return NavigateOutcome::Fetched;
}

void ShowNavigateOutcome(NavigateOutcome outcome)
{
    if (outcome == NavigateOutcome::AtLastRecord)
        ui::MessageBox::show(kLastRecordMessage, ui::Icon::Information);
    else if (outcome == NavigateOutcome::AtFirstRecord)
        ui::MessageBox::show(kFirstRecordMessage, ui::Icon::Information);
}

NavigateOutcome NavigateRecord(const QString& baseQuery, const QString& filterQuery, const QString& table,
                               const QString& key, db::Recordset& rs, NavState& st, qint32 action)
{
    return NavigateRecord(mainConnection(), baseQuery, filterQuery, table, key, rs, st, action);
}

} // namespace ward::orders
