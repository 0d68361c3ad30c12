// The order a search list shows its rows in (SearchList::displayOrder), a
// pure function of the rows: one table of cases.
#include "platform/db/Recordset.h"
#include "platform/ui/SearchList.h"

#include <QtTest>

using namespace ward;

namespace {

// Rows of (search field, third field); an invalid QVariant is NULL.
db::ResultData rowsOf(const QVariantList& search, const QVariantList& third)
{
    // Both columns are always named here; only the row values vary between cases.
    db::ResultData data;
    data.columns = {QStringLiteral("Searcher"), QStringLiteral("Name")};
    // The row count follows search, so third must hold at least as many entries as search or at()
    // reads past its end.
    for (qsizetype i = 0; i < search.size(); ++i)
        data.rows.push_back({search.at(i), third.at(i)});
    return data;
}

} // namespace

// One data-driven test: order_data builds the table of cases and order runs each row once.
class tst_SearchListOrder : public QObject {
    Q_OBJECT
private slots:
    void order_data();
    void order();
};

void tst_SearchListOrder::order_data()
{
    QTest::addColumn<QVariantList>("search");
    QTest::addColumn<QVariantList>("third");
    QTest::addColumn<bool>("withThird");
    QTest::addColumn<QList<int>>("expected");

    // A default-constructed QVariant is invalid, and rowsOf stores it as a NULL search field.
    const QVariant null;
    // With withThird false the third column passed is -1, so the expected order is the rows' own
    // order whatever their values.
    QTest::newRow("no third field: the query's order")
        << QVariantList{"c", "a", "b"} << QVariantList{"z", "y", "x"} << false << QList<int>{0, 1, 2};
    // Ignoring case, "Alpha" (row 1) sorts before "alpha2" (row 2), which sorts before "beta" (row
    // 0).
    QTest::newRow("texts ignoring case") << QVariantList{"1", "2", "3"} << QVariantList{"beta", "Alpha", "alpha2"}
                                         << true << QList<int>{1, 2, 0};
    // Numbers come first by value, 2.5 (row 2) before 10 (row 1), then texts ignoring case, "A"
    // (row 3) before "b" (row 0).
    QTest::newRow("numbers by value before texts")
        << QVariantList{"1", "2", "3", "4"} << QVariantList{"b", 10, 2.5, "A"} << true << QList<int>{2, 1, 3, 0};
    // The three third fields are equal ignoring case, so the search texts decide: "A smith", "b
    // smith", "c smith".
    QTest::newRow("same text: by the search text")
        << QVariantList{"c smith", "A smith", "b smith"} << QVariantList{"Smith", "SMITH", "smith"} << true
        << QList<int>{1, 2, 0};
    // Rows equal in both fields ignoring case keep their original indices, so the order has to be
    // stable.
    QTest::newRow("same text and search text: the query's order")
        << QVariantList{"same", "Same", "same"} << QVariantList{"X", "x", "X"} << true << QList<int>{0, 1, 2};
    // Row 0 has no search text, so its third field "k" stands in; "a k" sorts before "k", which
    // puts row 1 first.
    QTest::newRow("NULL search field: searched by the third field")
        << QVariantList{null, "a k"} << QVariantList{"k", "K"} << true << QList<int>{1, 0};
    // Comparison goes past the eighth letter: "abcdefgh" is shortest, then "ABCDEFGHa", then
    // "abcdefghZ", since a comes before z ignoring case.
    QTest::newRow("texts alike in their first eight letters")
        << QVariantList{"1", "2", "3"} << QVariantList{"abcdefghZ", "abcdefgh", "ABCDEFGHa"} << true
        << QList<int>{1, 2, 0};
    // 7 and 7.0 are equal values, so 3 (row 2) comes first and the search texts "a" and "b" then
    // order rows 1 and 0.
    QTest::newRow("numbers of the same value: by the search text")
        << QVariantList{"b", "a", "c"} << QVariantList{7, 7.0, 3} << true << QList<int>{2, 1, 0};
    // An empty result gives an empty order.
    QTest::newRow("no rows") << QVariantList{} << QVariantList{} << true << QList<int>{};
}

void tst_SearchListOrder::order()
{
    QFETCH(QVariantList, search);
    QFETCH(QVariantList, third);
    QFETCH(bool, withThird);
    QFETCH(QList<int>, expected);
    const db::ResultData rows = rowsOf(search, third);
    // Column 0 is the search field; the third column is 1, or -1 when there is none.
    const std::vector<int> order = ui::SearchList::displayOrder(rows, 0, withThird ? 1 : -1);
    // The std::vector is copied into a QList so QCOMPARE can print both sides on a mismatch.
    QCOMPARE(QList<int>(order.begin(), order.end()), expected);
}

// QTEST_MAIN creates the application object the test needs and runs every private slot.
QTEST_MAIN(tst_SearchListOrder)
#include "tst_searchlistorder.moc"
