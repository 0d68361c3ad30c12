// The data-bound list's key look-up: a key selects the first row whose key
// reads the same, as text or as the same number.
#include "platform/ui/DataCombo.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QtTest>

using namespace ward;

class tst_DataCombo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { env_.reset(); }
    void keySelectsFirstMatchingRow_data();
    void keySelectsFirstMatchingRow();
    void entriesFollowTheBoundRows();
    void longTextShowsItsStart();
    void readerReadsOneKeyUntilMoreIsNeeded_data();
    void readerReadsOneKeyUntilMoreIsNeeded();

private:
    std::unique_ptr<test::TestEnv> env_;
    db::Recordset rows_;
};

void tst_DataCombo::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    rows_ = env_->open()->execute(QStringLiteral(
        "SELECT 'A1' AS K, 'a' AS T UNION ALL SELECT 7, 'b' UNION ALL SELECT '007', 'c' UNION ALL SELECT 2.5, 'd' "
        "UNION ALL SELECT 7, 'e' UNION ALL SELECT NULL, 'f' UNION ALL SELECT 'x 9', 'g'"));
    QCOMPARE(rows_.recordCount(), 7);
}

void tst_DataCombo::keySelectsFirstMatchingRow_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("row");
    QTest::newRow("text key") << "A1" << 0;
    QTest::newRow("number: the first of two rows") << "7" << 1;
    QTest::newRow("zeros in front: the same number, an earlier row than its own text") << "007" << 1;
    QTest::newRow("blanks around the number") << " 7 " << 1;
    QTest::newRow("decimal") << "2.5" << 3;
    QTest::newRow("text that holds a number is no number") << "9" << -1;
    QTest::newRow("that text itself") << "x 9" << 6;
    QTest::newRow("no such key") << "8" << -1;
    QTest::newRow("empty key") << "" << -1;
}

void tst_DataCombo::keySelectsFirstMatchingRow()
{
    QFETCH(QString, key);
    QFETCH(int, row);
    ui::DataCombo list;
    list.setRowSource(rows_, QStringLiteral("T"), QStringLiteral("K"));
    list.setBoundText(QStringLiteral("A1")); // a key found before: the index is built once
    list.setBoundText(key);
    QCOMPARE(list.currentIndex(), row);
    QCOMPARE(list.text(), row < 0 ? QString() : QString(QChar('a' + row)));
}

void tst_DataCombo::entriesFollowTheBoundRows()
{
    // The entries are the list field of every row, in order (a NULL shows as
    // an empty entry); binding again replaces them, clearing leaves none.
    ui::DataCombo list;
    list.setRowSource(rows_, QStringLiteral("K"), QStringLiteral("T"));
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.itemText(i);
    QCOMPARE(entries.join('|'), QStringLiteral("A1|7|007|2.5|7||x 9"));
    list.setRowSource(rows_, QStringLiteral("T"), QStringLiteral("K"));
    QCOMPARE(list.count(), 7);
    QCOMPARE(list.itemText(6), QStringLiteral("g"));
    // Typing an entry's text selects its row.
    QTest::keyClicks(list.lineEdit(), "E");
    QCOMPARE(list.selectedRow(), 4);
    QCOMPARE(list.boundText(), QStringLiteral("7"));
    list.clearRowSource();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.text(), QString());
    QVERIFY(!list.hasSelectedItem());
}

// Rows read on demand: a key set reads that key's rows only, and the list
// shows what it would show bound to every row; whatever needs more (typing,
// enabling, the drop-down, the row count) reads them all and keeps the
// selection on the whole list's first row of the key.
void tst_DataCombo::readerReadsOneKeyUntilMoreIsNeeded_data()
{
    QTest::addColumn<QString>("need");
    QTest::newRow("a text typed") << "type";
    QTest::newRow("enabled") << "enable";
    QTest::newRow("dropped down") << "popup";
    QTest::newRow("row count") << "count";
}

void tst_DataCombo::readerReadsOneKeyUntilMoreIsNeeded()
{
    QFETCH(QString, need);
    int allReads = 0;
    QStringList keyReads;
    const db::Recordset rows = rows_;
    ui::DataCombo list;
    list.setEnabled(false);
    list.setRowReader({[&] {
                           ++allReads;
                           return rows;
                       },
                       [&](const QString& key) -> std::optional<db::Recordset> {
                           keyReads << key;
                           // The rows bearing the number 7, in the list's order.
                           if (key.trimmed() != QLatin1String("7"))
                               return std::nullopt;
                           return env_->open()->execute(QStringLiteral("SELECT 7 AS K, 'b' AS T UNION ALL SELECT "
                                                                       "7, 'e'"));
                       }},
                      QStringLiteral("T"), QStringLiteral("K"));
    list.setBoundText(QStringLiteral("7"));
    list.setBoundText(QStringLiteral("7"));
    QCOMPARE(list.text(), QStringLiteral("b"));
    QCOMPARE(list.boundText(), QStringLiteral("7"));
    QCOMPARE(keyReads, QStringList{"7"});
    QCOMPARE(allReads, 0);
    // A key the reader cannot tell reads the whole list.
    list.setBoundText(QStringLiteral("A1"));
    QCOMPARE(list.text(), QStringLiteral("a"));
    QCOMPARE(allReads, 1);
    QVERIFY(list.holdsAllRows());

    list.setRowReader({[&] {
                           ++allReads;
                           return rows;
                       },
                       [&](const QString&) -> std::optional<db::Recordset> {
                           return env_->open()->execute(QStringLiteral("SELECT 7 AS K, 'b' AS T"));
                       }},
                      QStringLiteral("T"), QStringLiteral("K"));
    list.setBoundText(QStringLiteral("7"));
    allReads = 0;
    if (need == QLatin1String("type")) {
        list.setEnabled(true);
        list.lineEdit()->clear();
        QTest::keyClicks(list.lineEdit(), "E");
        QCOMPARE(list.selectedRow(), 4);
    } else if (need == QLatin1String("enable")) {
        list.setEnabled(true);
        QCOMPARE(list.selectedRow(), 1);
    } else if (need == QLatin1String("popup")) {
        list.showPopup();
        QCOMPARE(list.count(), 7);
        list.hidePopup();
        QCOMPARE(list.selectedRow(), 1);
    } else {
        QCOMPARE(list.rowCount(), 7);
        QCOMPARE(list.selectedRow(), 1);
    }
    QCOMPARE(allReads, 1);
    QCOMPARE(list.boundText(), QStringLiteral("7"));
    QCOMPARE(list.text(), need == QLatin1String("type") ? QStringLiteral("E") : QStringLiteral("b"));
}

QTEST_MAIN(tst_DataCombo)
#include "tst_datacombo.moc"

// A name wider than the list, set by the window while the user is elsewhere,
// is shown from its start (the box scrolls to its cursor).
void tst_DataCombo::longTextShowsItsStart()
{
    ui::DataCombo list;
    list.resize(60, 22);
    list.setRowSource(env_->open()->execute(QStringLiteral("SELECT 1 AS K, 'National Health Assurance Trust' AS T")),
                      QStringLiteral("T"), QStringLiteral("K"));
    list.setBoundText(QStringLiteral("1"));
    QCOMPARE(list.text(), QStringLiteral("National Health Assurance Trust"));
    QCOMPARE(list.lineEdit()->cursorPosition(), 0);
    list.setText(QStringLiteral("Another Rather Long Panel Company Name"));
    QCOMPARE(list.lineEdit()->cursorPosition(), 0);
}
