#include "orders/Navigation.h"
#include "platform/ui/MessageBox.h"
#include "shell/AppState.h"
#include "shell/Numbers.h"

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

// The next or previous row of a set whose counts are known: when nothing was
// written since the last call counted this set, and the window passed back
// that call's numbers, the neighbour's position follows from them: the next
// row's is the current one's plus the rows bearing the next key, the previous
// row's the current one's less the rows bearing the current key. Only the
// row is fetched. False when the counts are not known, or when the database
// changed while the row was fetched: the caller then counts.
bool stepWithoutCounting(db::Connection& c, bool next, const QString& counting, const QString& fetch,
                         const QString& key, const std::optional<db::DataStamp>& stamp, db::Recordset& rs, NavState& st)
{
    if (!stamp || !st.counted)
        return false;
    const NavState::Counted was = *st.counted;
    if (was.stamp != *stamp || was.counting != counting || was.currentRows <= 0 || was.position != st.position
        || was.maxKey != st.maxKey || was.minKey != st.minKey || was.currentKey != st.currentKey
        || was.filteredCount != st.filteredCount || was.tableCount != st.tableCount)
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
        st.position = next ? was.position + rowsWithKey(rs, key, st.currentKey) : was.position - was.currentRows;
    }
    remember(st, *stamp, counting, rs, key);
    return true;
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
// and largest key and the row's position in it.
void countAndFetch(db::Connection& c, const Statements& run, const QString& table, const QString& key,
                   const QString& tableWhere, db::Recordset& rs, NavState& st)
{
    st.position = 0;
    st.maxKey = 0;
    st.minKey = 0;
    st.currentKey = 0;
    st.counted.reset();

    st.tableCount = readNumber(c, QStringLiteral("Select Count(*)  as RecCount From ") + table + tableWhere,
                               QStringLiteral("RecCount"));

    st.filteredCount = readNumber(
        c, QStringLiteral(" Select Count(*) as RecCount From (") + run.set + QStringLiteral(") ZelTempTable "),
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
    // The position is the count of keys up to the current one, or the set's
    // count less the keys after it, in one statement so that both counts see
    // the same rows. Counting up to a key compares every key read with it;
    // counting from a key to the end does not and reads about three times as
    // many keys in the same time. So the keys after the current one are
    // counted unless it lies in the first quarter of the keys' range.
    const QString from = QStringLiteral(" From (") + run.set + QStringLiteral(") ZelTempTable ");
    if (3 * (st.currentKey - st.minKey) > st.maxKey - st.currentKey)
        st.position =
            readNumber(c,
                       QStringLiteral("Select (Select Count(*)") + from + QStringLiteral(") - Count(*) as RecCount")
                           + from + QStringLiteral("Where ") + key + QStringLiteral(">") + NumText(st.currentKey),
                       QStringLiteral("RecCount"));
    else
        st.position = readNumber(c,
                                 QStringLiteral("Select Count(*) as RecCount") + from + QStringLiteral("Where ") + key
                                     + QStringLiteral("<=") + NumText(st.currentKey),
                                 QStringLiteral("RecCount"));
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
    if ((action == NavigateNext || action == NavigatePrevious)
        && stepWithoutCounting(c, action == NavigateNext, counting, run.fetch, key, stamp, rs, st))
        return NavigateOutcome::Fetched;

    countAndFetch(c, run, table, key, tableWhere, rs, st);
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
