// Record navigation over the embedded database: walks through a set of orders
// (keys, position, counts, end-of-set messages, statements run), the exact
// statement texts, and how the top-level WHERE clause is found.
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shell/AppState.h"
#include "orders/Navigation.h"
#include "shell/Program.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

using namespace ward;
using namespace ward::shell;
using namespace ward::orders;

namespace {

// Keys 10..40 with gaps; the lab-test set at status 0 is {10, 20, 30, 40}.
const QString kOrders = QStringLiteral(
    "INSERT INTO Orders (OrderID, OrderNo, Status) VALUES "
    "(10, 'LT-1', 0), (15, 'XR-1', 0), (20, 'LT-2', 0), (25, 'LT-3', 1), (30, 'LT-4', 0), (40, 'LT-5', 0);");

const QString kLabBase = QStringLiteral(" SELECT * ") + QStringLiteral(" FROM Orders")
                         + QStringLiteral(" WHERE OrderNo Like 'LT-%' ") + QStringLiteral(" AND Status = 0 ");

struct Counts {
    double filtered, table, minKey, maxKey;
};
const Counts kLab{4, 4, 10, 40};
const Counts kNone{0, 0, 0, 0};

struct Step {
    QString before; // native SQL run before the call (the set changing elsewhere)
    qint32 action = 0;
    bool stops = false; // an end-of-set message, nothing changes
    QString message;
    int rows = 0; // rows in the row set
    double key = 0, position = 0;
    Counts counts{};
    int statements = 0;
};

// A row fetched after counting the set: the table count (and the set's own
// count unless the set is the table under its WHERE clause), the fetch, the
// largest and smallest key, and the position unless the keys tell it (the
// largest key, the smallest, a set without gaps).
Step go(qint32 action, double key, double position, int statements, Counts c = kLab)
{
    return Step{{}, action, false, {}, 1, key, position, c, statements};
}
// A call in a database nobody wrote to since the last call counted the set:
// the counts are known, only the row is fetched (and its position counted
// unless a step or the keys tell it).
Step known(qint32 action, double key, double position, Counts c = kLab, int statements = 1)
{
    return Step{{}, action, false, {}, 1, key, position, c, statements};
}
// A step to the next or previous row with known counts.
Step step(qint32 action, double key, double position, Counts c = kLab) { return known(action, key, position, c); }
// The set has rows, the condition selects none: no position statement.
Step miss(qint32 action, int statements, Counts c = kLab)
{
    return Step{{}, action, false, {}, 0, 0, 0, c, statements};
}
// An empty set: the counts and the fetch, or the fetch alone when known.
Step none(qint32 action, int statements) { return Step{{}, action, false, {}, 0, 0, 0, kNone, statements}; }
Step atLast() { return Step{{}, NavigateNext, true, kLastRecordMessage, 0, 0, 0, {}, 0}; }
Step atFirst() { return Step{{}, NavigatePrevious, true, kFirstRecordMessage, 0, 0, 0, {}, 0}; }
Step after(const QString& sql, Step s)
{
    s.before = sql;
    return s;
}

// A database holding `data`, opened as the program's connection, its
// statements recorded.
std::unique_ptr<test::TestEnv> recordedDatabase(const QString& data)
{
    auto env = std::make_unique<test::TestEnv>(false);
    if (!data.isEmpty())
        test::execSqlite(env->dbPath(), data);
    test::RecordingBackend::install();
    env->openAsMain();
    return env;
}

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(QList<Step>)

class tst_Navigation : public QObject {
    Q_OBJECT
private slots:
    void init() { setCurrentProgram(programInfo(ProgramKind::Laboratory)); }

    void walks_data();
    void walks();
    void statementTexts_data();
    void statementTexts();
    void noRowKeepsTheRowSetReadable();
    void stepCountsAgain_data();
    void stepCountsAgain();
    void getWhereClause_data();
    void getWhereClause();
};

void tst_Navigation::walks_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<Step>>("steps");

    // The lab set is the table under its WHERE clause: one count, then the
    // fetch and the two keys (4 statements); a position not told by the keys
    // is one statement more.
    QTest::newRow("first, next to the end, previous to the start") << kOrders << kLabBase << QString()
                                                                   << QList<Step>{go(NavigateNewest, 40, 4, 4),
                                                                                  known(NavigateFirst, 10, 1),
                                                                                  step(NavigateNext, 20, 2),
                                                                                  step(NavigateNext, 30, 3),
                                                                                  step(NavigateNext, 40, 4),
                                                                                  atLast(),
                                                                                  atLast(),
                                                                                  step(NavigatePrevious, 30, 3),
                                                                                  step(NavigatePrevious, 20, 2),
                                                                                  step(NavigatePrevious, 10, 1),
                                                                                  atFirst()};

    QTest::newRow("last and newest") << kOrders << kLabBase << QString()
                                     << QList<Step>{go(NavigateNewest, 40, 4, 4), known(NavigateFirst, 10, 1),
                                                    known(NavigateLast, 40, 4), step(NavigatePrevious, 30, 3),
                                                    known(NavigateNewest, 40, 4)};

    QTest::newRow("newest is the largest key even when added last")
        << kOrders << kLabBase << QString()
        << QList<Step>{go(NavigateNewest, 40, 4, 4),
                       after("INSERT INTO Orders (OrderID, OrderNo, Status) VALUES (50, 'LT-6', 0);",
                             go(NavigateNewest, 50, 5, 4, {5, 5, 10, 50}))};

    QTest::newRow("a given key") << kOrders << kLabBase << QString()
                                 << QList<Step>{go(NavigateNewest, 40, 4, 4), known(20, 20, 2, kLab, 2),
                                                step(NavigateNext, 30, 3), known(10, 10, 1)};

    QTest::newRow("a given key not in the set")
        << kOrders << kLabBase << QString()
        << QList<Step>{go(NavigateNewest, 40, 4, 4),
                       known(20, 20, 2, kLab, 2),
                       miss(15, 1),  // an X-ray order: in the table, not in the set
                       miss(25, 1),  // a lab-test order of another status
                       miss(999, 1), // in no table at all
                       atFirst(),    // current key 0 is below the smallest key
                       go(NavigateNext, 10, 1, 4),
                       known(NavigateLast, 40, 4)};

    QTest::newRow("a negative action that is not one of the five is a key")
        << kOrders + "INSERT INTO Orders (OrderID, OrderNo, Status) VALUES (-7, 'LT-0', 0);" << kLabBase << QString()
        << QList<Step>{go(-7, -7, 1, 4, {5, 5, -7, 40}), step(NavigateNext, 10, 2, {5, 5, -7, 40}),
                       miss(-5, 1, {5, 5, -7, 40})};

    // Another station writes between two calls: the counts follow.
    QTest::newRow("stale keys after the set changed elsewhere")
        << kOrders << kLabBase << QString()
        << QList<Step>{go(NavigateNewest, 40, 4, 4),
                       after("DELETE FROM Orders WHERE OrderID = 10;", miss(NavigateFirst, 4, {3, 3, 20, 40})),
                       known(NavigateFirst, 20, 1, {3, 3, 20, 40}), step(NavigateNext, 30, 2, {3, 3, 20, 40}),
                       // the next neighbour leaves the set: no row, then next starts over
                       after("DELETE FROM Orders WHERE OrderID = 40;", miss(NavigateNext, 4, {2, 2, 20, 30})),
                       go(NavigateNext, 20, 1, 4, {2, 2, 20, 30}), known(NavigateLast, 30, 2, {2, 2, 20, 30})};

    QTest::newRow("the set becomes empty")
        << kOrders << kLabBase << QString()
        << QList<Step>{go(NavigateNewest, 40, 4, 4),
                       step(NavigatePrevious, 30, 3),
                       after("UPDATE Orders SET Status = 1 WHERE OrderNo LIKE 'LT-%';", none(NavigateNext, 2)),
                       none(NavigateNewest, 1),
                       none(NavigateFirst, 1),
                       none(NavigateLast, 1),
                       atLast(),
                       atFirst()};

    QTest::newRow("an empty set") << QString() << kLabBase << QString()
                                  << QList<Step>{none(NavigateNewest, 2), atLast(),   atFirst(), none(NavigateFirst, 1),
                                                 none(NavigateLast, 1),   none(12, 1)};

    QTest::newRow("one row") << kOrders << " SELECT * FROM Orders WHERE OrderNo Like 'XR-%' AND Status = 0 "
                             << QString()
                             << QList<Step>{go(NavigateNewest, 15, 1, 4, {1, 1, 15, 15}),
                                            atLast(),
                                            atFirst(),
                                            known(NavigateFirst, 15, 1, {1, 1, 15, 15}),
                                            known(NavigateLast, 15, 1, {1, 1, 15, 15}),
                                            known(15, 15, 1, {1, 1, 15, 15})};

    QTest::newRow("where in lower case") << kOrders << " select * from Orders where OrderNo like 'LT-%' and Status = 0 "
                                         << QString()
                                         << QList<Step>{go(NavigateNewest, 40, 4, 4), step(NavigatePrevious, 30, 3),
                                                        step(NavigatePrevious, 20, 2), step(NavigateNext, 30, 3),
                                                        known(NavigateFirst, 10, 1)};

    QTest::newRow("where in mixed case") << kOrders << " Select * From Orders wHeRe OrderNo Like 'LT-%' And Status = 0"
                                         << QString()
                                         << QList<Step>{go(NavigateNewest, 40, 4, 4), step(NavigatePrevious, 30, 3),
                                                        known(NavigateLast, 40, 4)};

    // Keys without gaps: a key's position is its distance from the smallest
    // key, counted by nobody; a gap made elsewhere counts positions again.
    const QString dense = "INSERT INTO Orders (OrderID, OrderNo, Status) VALUES (11, 'LT-11', 0), (12, 'LT-12', 0), "
                          "(13, 'LT-13', 0), (14, 'LT-14', 0);";
    const QString wholeTable = " SELECT *  FROM Orders  WHERE 0=0 ";
    QTest::newRow("the whole table, keys without gaps")
        << dense << wholeTable << QString()
        << QList<Step>{go(NavigateNewest, 14, 4, 4, {4, 4, 11, 14}),
                       known(12, 12, 2, {4, 4, 11, 14}),
                       known(13, 13, 3, {4, 4, 11, 14}),
                       known(NavigateFirst, 11, 1, {4, 4, 11, 14}),
                       after("DELETE FROM Orders WHERE OrderID = 12;", go(13, 13, 2, 5, {3, 3, 11, 14})),
                       known(14, 14, 3, {3, 3, 11, 14}),
                       known(13, 13, 2, {3, 3, 11, 14}, 2)};

    // The only WHERE is inside a derived table: the base query counts as having
    // none, so the newest and neighbour look-ups and the table count run over
    // the whole table, and the set is counted on its own. Key 25 (status 1)
    // lies between 20 and 30 but not in the set.
    const Counts inner{5, 6, 10, 40};
    QTest::newRow("where inside parentheses is not the base query's")
        << kOrders << " SELECT * FROM (SELECT * FROM Orders WHERE Status = 0) Orders " << QString()
        << QList<Step>{go(NavigateNewest, 40, 5, 5, inner), step(NavigatePrevious, 30, 4, inner),
                       miss(NavigatePrevious, 1, inner),    go(NavigateNext, 10, 1, 5, inner),
                       step(NavigateNext, 15, 2, inner),    step(NavigateNext, 20, 3, inner),
                       miss(NavigateNext, 1, inner)};

    QTest::newRow("newest misses when the table's largest key is not in the set")
        << kOrders + "INSERT INTO Orders (OrderID, OrderNo, Status) VALUES (60, 'LT-9', 1);"
        << " SELECT * FROM (SELECT * FROM Orders WHERE Status = 0) Orders " << QString()
        << QList<Step>{miss(NavigateNewest, 5, {5, 7, 10, 40})};

    // A filter narrows a base query without WHERE: the table count is the whole
    // table, newest fetches the whole narrowed set, neighbours stay in the filter.
    const Counts filtered{4, 6, 10, 40};
    QTest::newRow("a filter query narrows the set")
        << kOrders << " SELECT * FROM Orders"
        << " SELECT OrderID FROM Orders WHERE OrderNo Like 'LT-%' AND Status = 0 "
        << QList<Step>{Step{{}, NavigateNewest, false, {}, 4, 10, 1, filtered, 5},
                       step(NavigateNext, 20, 2, filtered),
                       step(NavigateNext, 30, 3, filtered),
                       step(NavigateNext, 40, 4, filtered),
                       atLast(),
                       step(NavigatePrevious, 30, 3, filtered),
                       known(NavigateFirst, 10, 1, filtered),
                       atFirst(),
                       known(NavigateLast, 40, 4, filtered),
                       miss(15, 1, filtered),
                       miss(25, 1, filtered),
                       known(30, 30, 3, filtered, 2)};
}

void tst_Navigation::walks()
{
    QFETCH(QString, data);
    QFETCH(QString, base);
    QFETCH(QString, filter);
    QFETCH(QList<Step>, steps);

    const auto env = recordedDatabase(data);

    db::Recordset rs;
    NavState st;
    int step = 0;
    for (const Step& s : steps) {
        ++step;
        const QByteArray where =
            QByteArray("step ") + QByteArray::number(step) + " (action " + QByteArray::number(s.action) + ")";
        if (!s.before.isEmpty())
            test::execSqlite(env->dbPath(), s.before);
        test::RecordingBackend::log().clear();
        ui::MessageBox::clearRecorded();
        const NavState was = st;
        const int wasRows = rs.recordCount();
        const QVariant wasKey = rs.recordCount() > 0 ? rs.at(0, "OrderID") : QVariant();

        // As a window does: the end-of-set message is the window's to show.
        ShowNavigateOutcome(NavigateRecord(base, filter, "Orders", "OrderID", rs, st, s.action));

        const QStringList run = test::RecordingBackend::log().texts();
        QVERIFY2(run.size() == s.statements, where + ": statements run: " + run.join(" | ").toUtf8());
        if (s.stops) {
            QVERIFY2(ui::MessageBox::recorded().size() == 1, where);
            const ui::Prompt p = ui::MessageBox::last();
            QCOMPARE(p.text, s.message);
            QVERIFY(!programInfo(ProgramKind::Laboratory).title.isEmpty());
            QCOMPARE(p.title, programInfo(ProgramKind::Laboratory).title);
            QCOMPARE(p.icon, ui::Icon::Information);
            QCOMPARE(p.buttons, ui::Buttons::Ok);
            QVERIFY2(st.position == was.position && st.maxKey == was.maxKey && st.minKey == was.minKey
                         && st.currentKey == was.currentKey && st.filteredCount == was.filteredCount
                         && st.tableCount == was.tableCount,
                     where + ": numbers changed");
            QVERIFY2(rs.recordCount() == wasRows, where);
            if (wasRows > 0)
                QCOMPARE(rs.at(0, "OrderID"), wasKey);
            continue;
        }
        QVERIFY2(ui::MessageBox::recorded().isEmpty(), where + ": " + ui::MessageBox::last().text.toUtf8());
        QVERIFY2(rs.recordCount() == s.rows, where + ": rows " + QByteArray::number(rs.recordCount()));
        QVERIFY2(st.currentKey == s.key, where + ": current key " + QByteArray::number(st.currentKey));
        QVERIFY2(st.position == s.position, where + ": position " + QByteArray::number(st.position));
        QVERIFY2(st.filteredCount == s.counts.filtered, where + ": filtered " + QByteArray::number(st.filteredCount));
        QVERIFY2(st.tableCount == s.counts.table, where + ": table " + QByteArray::number(st.tableCount));
        QVERIFY2(st.minKey == s.counts.minKey, where + ": min " + QByteArray::number(st.minKey));
        QVERIFY2(st.maxKey == s.counts.maxKey, where + ": max " + QByteArray::number(st.maxKey));
        if (s.rows > 0) {
            // The row set is positioned on the row the current key came from.
            QCOMPARE(rs.value("OrderID").toDouble(), s.key);
            QVERIFY(!rs.value("OrderNo").toString().isEmpty());
        }
    }
}

void tst_Navigation::statementTexts_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<qint32>("action");
    QTest::addColumn<QStringList>("expected");

    // Every call starts from minimum 10, maximum 40, current 20. A set that is
    // the table under its WHERE clause is counted once, by the table count.
    // The position is not counted for the largest or the smallest key;
    // otherwise it counts the keys up to the current one when that lies in the
    // first quarter of the keys' range, else the set less the keys after it.
    const auto tail = [](const QString& set, int key) {
        return "Select (Select Count(*) From " + set + ") - Count(*) as RecCount From " + set + "Where OrderID>"
               + QString::number(key);
    };
    const QString w = " WHERE OrderNo Like 'LT-%'  AND Status = 0 ";
    const QString set = "(" + kLabBase + ") ZelTempTable ";
    QTest::newRow("next with a top-level WHERE")
        << kLabBase << QString() << qint32(NavigateNext)
        << QStringList{"Select Count(*)  as RecCount From Orders" + w,
                       kLabBase + " AND Orders.OrderID=(Select MIN(OrderID) From Orders" + w + " AND OrderID>20)",
                       "Select MAX(OrderID) as MxID From " + set, "Select MIN(OrderID)as MnID From " + set,
                       tail(set, 30)};
    QTest::newRow("previous with a top-level WHERE: the smallest key")
        << kLabBase << QString() << qint32(NavigatePrevious)
        << QStringList{"Select Count(*)  as RecCount From Orders" + w,
                       kLabBase + " AND Orders.OrderID=(Select MAX(OrderID) From Orders" + w + " AND OrderID<20)",
                       "Select MAX(OrderID) as MxID From " + set, "Select MIN(OrderID)as MnID From " + set};

    const QString plain = " SELECT * FROM Orders";
    const QString plainSet = "(" + plain + ") ZelTempTable ";
    QTest::newRow("newest without WHERE")
        << plain << QString() << qint32(NavigateNewest)
        << QStringList{"Select Count(*)  as RecCount From Orders",
                       plain + " WHERE Orders.OrderID=(Select Max(OrderID) From Orders)",
                       "Select MAX(OrderID) as MxID From " + plainSet, "Select MIN(OrderID)as MnID From " + plainSet};
    QTest::newRow("next without WHERE")
        << plain << QString() << qint32(NavigateNext)
        << QStringList{"Select Count(*)  as RecCount From Orders",
                       plain + " WHERE Orders.OrderID=(Select MIN(OrderID) From Orders Where OrderID>20)",
                       "Select MAX(OrderID) as MxID From " + plainSet, "Select MIN(OrderID)as MnID From " + plainSet,
                       tail(plainSet, 25)};
    QTest::newRow("last") << kLabBase << QString() << qint32(NavigateLast)
                          << QStringList{"Select Count(*)  as RecCount From Orders" + w,
                                         kLabBase + " AND Orders.OrderID=40", "Select MAX(OrderID) as MxID From " + set,
                                         "Select MIN(OrderID)as MnID From " + set};
    QTest::newRow("a key not in the set: no position statement")
        << kLabBase << QString() << qint32(15)
        << QStringList{"Select Count(*)  as RecCount From Orders" + w, kLabBase + " AND Orders.OrderID=15",
                       "Select MAX(OrderID) as MxID From " + set, "Select MIN(OrderID)as MnID From " + set};

    const QString filter = " SELECT OrderID FROM Orders WHERE Status = 0 ";
    const QString narrowed = plain + " Where OrderID IN (Select OrderID From (" + filter + ") ZelTempTable)";
    const QString narrowedSet = "(" + narrowed + ") ZelTempTable ";
    QTest::newRow("filter: newest fetches the whole set")
        << plain << filter << qint32(NavigateNewest)
        << QStringList{"Select Count(*)  as RecCount From Orders", " Select Count(*) as RecCount From " + narrowedSet,
                       narrowed, "Select MAX(OrderID) as MxID From " + narrowedSet,
                       "Select MIN(OrderID)as MnID From " + narrowedSet};
    QTest::newRow("filter: next stays inside the filter")
        << plain << filter << qint32(NavigateNext)
        << QStringList{
               "Select Count(*)  as RecCount From Orders",
               " Select Count(*) as RecCount From " + narrowedSet,
               narrowed + " AND Orders.OrderID=(Select MIN(OrderID) From Orders Where OrderID IN (Select OrderID From ("
                   + filter + ") ZelTempTable01 ) AND OrderID>20)",
               "Select MAX(OrderID) as MxID From " + narrowedSet,
               "Select MIN(OrderID)as MnID From " + narrowedSet,
               tail(narrowedSet, 30)};
}

void tst_Navigation::statementTexts()
{
    QFETCH(QString, base);
    QFETCH(QString, filter);
    QFETCH(qint32, action);
    QFETCH(QStringList, expected);

    const auto env = recordedDatabase(kOrders);
    db::Recordset rs;
    NavState st;
    st.minKey = 10;
    st.maxKey = 40;
    st.currentKey = 20;
    NavigateRecord(base, filter, "Orders", "OrderID", rs, st, action);
    QCOMPARE(test::RecordingBackend::log().texts(), expected);
}

// A step takes its counts from the last call only while nothing was written
// and the set is the same: after this connection's own write, or on another
// set, the step counts again and the position is the true one.
void tst_Navigation::stepCountsAgain_data()
{
    QTest::addColumn<QString>("ownWrite");
    QTest::addColumn<QString>("stepBase");
    QTest::addColumn<double>("key");
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("filtered");

    // The X-ray order 15 becomes a lab-test order below the current key 20.
    QTest::newRow("after this connection's own write")
        << QStringLiteral("UPDATE Orders SET OrderNo = 'LT-7' WHERE OrderID = 15") << kLabBase << 30.0 << 4.0 << 5.0;
    QTest::newRow("on another set") << QString() << QStringLiteral(" SELECT * FROM Orders") << 25.0 << 4.0 << 6.0;
}

void tst_Navigation::stepCountsAgain()
{
    QFETCH(QString, ownWrite);
    QFETCH(QString, stepBase);
    QFETCH(double, key);
    QFETCH(double, position);
    QFETCH(double, filtered);

    const auto env = recordedDatabase(kOrders);
    db::Recordset rs;
    NavState st;
    NavigateRecord(kLabBase, {}, "Orders", "OrderID", rs, st, NavigateNewest);
    NavigateRecord(kLabBase, {}, "Orders", "OrderID", rs, st, 20);
    QCOMPARE(st.position, 2.0);
    if (!ownWrite.isEmpty())
        mainConnection().execute(ownWrite);
    test::RecordingBackend::log().clear();

    NavigateRecord(stepBase, {}, "Orders", "OrderID", rs, st, NavigateNext);
    // Counted again: the table count, the fetch, the two keys and the position.
    const QStringList run = test::RecordingBackend::log().texts();
    QCOMPARE(run.size(), 5);
    QVERIFY(run.first().startsWith("Select Count(*)  as RecCount From Orders"));
    QCOMPARE(st.currentKey, key);
    QCOMPARE(st.position, position);
    QCOMPARE(st.filteredCount, filtered);
}

// A call that selects no row leaves an empty row set, never a stale one, and
// reading it the way the windows do (row count first) is safe.
void tst_Navigation::noRowKeepsTheRowSetReadable()
{
    test::TestEnv env(false);
    test::execSqlite(env.dbPath(), kOrders);
    env.openAsMain();
    db::Recordset rs;
    NavState st;
    NavigateRecord(kLabBase, {}, "Orders", "OrderID", rs, st, NavigateNewest);
    QCOMPARE(rs.recordCount(), 1);
    NavigateRecord(kLabBase, {}, "Orders", "OrderID", rs, st, 777);
    QCOMPARE(rs.recordCount(), 0);
    QVERIFY(rs.eof());
    QCOMPARE(st.currentKey, 0.0);
    QCOMPARE(st.position, 0.0);
    QCOMPARE(st.filteredCount, 4.0);
    QVERIFY_THROWS_EXCEPTION(db::DbError, rs.value("OrderID"));
}

void tst_Navigation::getWhereClause_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("where");

    QTest::newRow("found") << " SELECT * FROM Orders WHERE OrderNo Like 'LT-%'  AND Status = 0 " << true
                           << " WHERE OrderNo Like 'LT-%'  AND Status = 0 ";
    QTest::newRow("lower case keeps its case")
        << " select * from Orders where Status = 0" << true << " where Status = 0";
    QTest::newRow("mixed case") << "SELECT * FROM Orders wHeRe (Status = 0)" << true << " wHeRe (Status = 0)";
    QTest::newRow("at the very start") << " WHERE x = 1" << true << " WHERE x = 1";
    QTest::newRow("first of two, parentheses after it balance")
        << " SELECT * FROM Orders WHERE OrderID IN (SELECT OrderID FROM OrdersDetail WHERE Qty > 1)" << true
        << " WHERE OrderID IN (SELECT OrderID FROM OrdersDetail WHERE Qty > 1)";
    QTest::newRow("only inside parentheses")
        << " SELECT * FROM (SELECT * FROM Orders WHERE Status = 0) Orders " << false << "untouched";
    QTest::newRow("inside parentheses, then top-level")
        << " SELECT * FROM (SELECT * FROM Orders WHERE Status = 0) T WHERE T.OrderID > 5" << true
        << " WHERE T.OrderID > 5";
    QTest::newRow("followed by a line break") << " SELECT * FROM Orders WHERE\nStatus = 0" << false << "untouched";
    QTest::newRow("after a line break") << " SELECT * FROM Orders\nWHERE Status = 0" << false << "untouched";
    QTest::newRow("followed by a parenthesis") << " SELECT * FROM Orders WHERE(Status = 0)" << false << "untouched";
    QTest::newRow("part of a longer word") << " SELECT * FROM Orders NOWHERE ELSEWHERE " << false << "untouched";
    QTest::newRow("tab instead of a blank") << " SELECT * FROM Orders\tWHERE Status = 0" << false << "untouched";
    QTest::newRow("a parenthesis inside a literal unbalances")
        << " SELECT * FROM Orders WHERE Remarks = ':-(' " << false << "untouched";
    QTest::newRow("a parenthesis inside a literal balances an inner WHERE")
        << " SELECT * FROM (SELECT * FROM Orders WHERE Remarks = '(') Orders" << true << " WHERE Remarks = '(') Orders";
    QTest::newRow("no WHERE") << " SELECT * FROM Orders" << false << "untouched";
    QTest::newRow("empty") << QString() << false << "untouched";
}

void tst_Navigation::getWhereClause()
{
    QFETCH(QString, query);
    QFETCH(bool, found);
    QFETCH(QString, where);
    QString w = QStringLiteral("untouched");
    QCOMPARE(GetWhereClause(query, w), found);
    QCOMPARE(w, where);
}

QTEST_MAIN(tst_Navigation)
#include "tst_navigation.moc"
