// Configuration read at the main window's first activation, and the two rate
// look-ups, through the embedded database's statement layer.
#include "platform/db/DbError.h"
#include "platform/db/tsql/Translator.h"
#include "platform/ui/Clock.h"
#include "shell/AppState.h"
#include "shell/Configuration.h"
#include "shell/DateTimeText.h"
#include "shell/ErrorGuard.h"
#include "shell/Numbers.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"

#include <QtTest>
#include <limits>

using namespace ward;

// Each private slot ending in _data builds a table of rows; Qt runs its partner slot once per row,
// and that slot reads the row's columns with QFETCH.
class tst_Configuration : public QObject {
    Q_OBJECT
private slots:
    // Qt calls init before every row. The loads under test write into shared shell globals, so a
    // value left by an earlier row could otherwise pass a later comparison.
    void init()
    {
        // An invalid date lets companyTexts tell a freshly loaded ServerDate from none at all.
        shell::ServerDate = QDate();
        shell::AppCompanyName.clear();
        shell::AppLetterHeadFooter.clear();
    }
    void serverDate_data();
    void serverDate();
    void companyTexts_data();
    void companyTexts();
    void appConfigRowKindsAreChecked();
    void missingTableIsAnUntrappedError();
    void lookUps_data();
    void lookUps();
    void numberTexts_data();
    void numberTexts();
    void keysReadFromText_data();
    void keysReadFromText();
    void dateTimeTexts_data();
    void dateTimeTexts();
};

void tst_Configuration::serverDate_data()
{
    QTest::addColumn<QString>("sessionSql");
    QTest::addColumn<QDate>("expected");
    // Workstation clock: 2031-05-06; server clock: 2015-01-05 23:58.
    QTest::newRow("no current session: workstation date")
        << "UPDATE SessionInfo SET CurrentSession = 0" << QDate(2031, 5, 6);
    // Deleting every session row must act like having no current session: the date comes from the
    // workstation clock.
    QTest::newRow("no session rows at all") << "DELETE FROM SessionInfo" << QDate(2031, 5, 6);
    // An empty statement leaves the environment's session rows as they are. The row expects those
    // rows to have a current session, so the server's date is used.
    QTest::newRow("current session: server date") << "" << QDate(2015, 1, 5);
}

void tst_Configuration::serverDate()
{
    QFETCH(QString, sessionSql);
    QFETCH(QDate, expected);
    test::TestEnv env;
    // Only rows that carry a statement change SessionInfo, and they do it before the connection
    // opens.
    if (!sessionSql.isEmpty())
        test::execSqlite(env.dbPath(), sessionSql);
    // Both clocks are fixed before the connection opens and the configuration loads. Their dates
    // are sixteen years apart, so the comparison shows which clock was read.
    ui::Clock::set(QDateTime(QDate(2031, 5, 6), QTime(9, 0)));
    // ServerDate keeps only the date part of this time. 2015-01-05 23:58:01.250 must give
    // 2015-01-05.
    db::tsql::setServerNow(QDateTime(QDate(2015, 1, 5), QTime(23, 58, 1, 250)));
    env.openAsMain();
    shell::LoadConfiguration();
    QCOMPARE(shell::ServerDate, expected);
}

void tst_Configuration::companyTexts_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("footer");
    QTest::newRow("row")
        << "DELETE FROM CompanyInfo; INSERT INTO CompanyInfo VALUES ('City Care Hospital', 'Ring Road 4')"
        << "City Care Hospital"
        << "Ring Road 4";
    // A NULL column gives an empty text, not the default text used when there is no row.
    QTest::newRow("NULL footer stays empty")
        << "DELETE FROM CompanyInfo; INSERT INTO CompanyInfo VALUES ('City Care Hospital', NULL)"
        << "City Care Hospital"
        << "";
    QTest::newRow("NULL name stays empty")
        << "DELETE FROM CompanyInfo; INSERT INTO CompanyInfo VALUES (NULL, 'Ring Road 4')"
        << ""
        << "Ring Road 4";
    QTest::newRow("no row: default texts")
        << "DELETE FROM CompanyInfo" << shell::kDefaultCompanyName << shell::kDefaultLetterHeadFooter;
    // An empty gen_AppConfig table does not stop the company row from being read.
    QTest::newRow("empty app config is ignored")
        << "DELETE FROM gen_AppConfig; DELETE FROM CompanyInfo; INSERT INTO CompanyInfo VALUES ('A', 'B')"
        << "A"
        << "B";
}

void tst_Configuration::companyTexts()
{
    QFETCH(QString, sql);
    QFETCH(QString, name);
    QFETCH(QString, footer);
    test::TestEnv env;
    test::execSqlite(env.dbPath(), sql);
    env.openAsMain();
    shell::LoadConfiguration();
    QCOMPARE(shell::AppCompanyName, name);
    QCOMPARE(shell::AppLetterHeadFooter, footer);
    // Each row must also leave a valid ServerDate, so reading the company texts does not cut the
    // load short.
    QVERIFY(shell::ServerDate.isValid());
}

void tst_Configuration::appConfigRowKindsAreChecked()
{
    test::TestEnv env;
    // NULLs are skipped; a text in a number column does not convert.
    test::execSqlite(env.dbPath(), "DELETE FROM gen_AppConfig; INSERT INTO gen_AppConfig (Cash) VALUES (NULL)");
    env.openAsMain();
    // The first load must succeed with only a NULL in the row. Only after the text 'wide' is
    // placed in a number column must a load throw.
    shell::LoadConfiguration();
    test::execSqlite(env.dbPath(), "UPDATE gen_AppConfig SET LabReportTopMargin = 'wide'");
    // The name is cleared between the loads, so any name set by the throwing load would show up in
    // the comparison below.
    shell::AppCompanyName.clear();
    QVERIFY_THROWS_EXCEPTION(db::DbError, shell::LoadConfiguration());
    QCOMPARE(shell::AppCompanyName, QString()); // nothing further was set
}

void tst_Configuration::missingTableIsAnUntrappedError()
{
    test::TestEnv env;
    test::execSqlite(env.dbPath(), "DROP TABLE CompanyInfo");
    env.openAsMain();
    // Guarded returns false when the call inside it fails. The failure must reach the user as one
    // critical message with the SQLite error text and one request to end the program, and no
    // exception may reach the test.
    QVERIFY(!shell::Guarded([] { shell::LoadConfiguration(); }));
    QCOMPARE(ui::MessageBox::recorded().size(), 1);
    QVERIFY2(ui::MessageBox::last().text.contains(QStringLiteral("no such table: CompanyInfo")),
             qPrintable(ui::MessageBox::last().text));
    QCOMPARE(ui::MessageBox::last().icon, ui::Icon::Critical);
    QCOMPARE(ui::endProgramCalls(), 1);
}

void tst_Configuration::lookUps_data()
{
    QTest::addColumn<bool>("product");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");
    // Look-ups return text. The whole price 1500 has no decimal part, and 1000.5 keeps its single
    // decimal.
    QTest::newRow("price") << true << 9001 << "1500";
    QTest::newRow("decimal price") << true << 9002 << "1000.5";
    // A NULL value and a missing id both give an empty text, so a caller cannot tell them apart.
    QTest::newRow("NULL price") << true << 9003 << "";
    QTest::newRow("no such product") << true << 999999 << "";
    QTest::newRow("rate") << false << 9001 << "250";
    QTest::newRow("NULL rate") << false << 9002 << "";
    QTest::newRow("no such charge") << false << 999999 << "";
}

void tst_Configuration::lookUps()
{
    QFETCH(bool, product);
    QFETCH(int, id);
    QFETCH(QString, expected);
    test::TestEnv env;
    // Products and charges both use ids 9001 and 9002, so only the product flag decides which
    // table answers.
    test::execSqlite(
        env.dbPath(),
        "INSERT INTO gen_ProductsInfo (ProductID, ProductTitle, ProductCode, SalePrice, CategoryID, GroupID, "
        "Discontinue) VALUES "
        "(9001, 'T1', 'C1', 1500, 7, 1, 0), (9002, 'T2', 'C2', 1000.5, 4, 1, 0), (9003, 'T3', 'C3', NULL, 7, 1, 0);"
        "INSERT INTO gen_ChargesInfo (ChargesID, ChargesTitle, DefaultRate, Remarks, Discontinue) VALUES "
        "(9001, 'S1', 250, NULL, 0), (9002, 'S2', NULL, NULL, 0);");
    env.openAsMain();
    QCOMPARE(product ? shell::GetSalePrice(id) : shell::GetDefaultRate(id), expected);
}

void tst_Configuration::numberTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 1500.0 << "1500";
    QTest::newRow("negative") << -2.5 << "-2.5";
    QTest::newRow("ten characters") << 1234567.89 << "1234567.89";
    // In a double, 0.1 + 0.2 is 0.30000000000000004; the expected text drops the noise digits.
    QTest::newRow("sum noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("ten decimals") << 0.0123456789 << "0.0123456789";
    QTest::newRow("thirteen decimals") << 0.1234567891234 << "0.1234567891234";
    // Very small values are written in full decimal form, with no exponent.
    QTest::newRow("small") << 1e-12 << "0.000000000001";
    // Whole numbers keep every digit, however large.
    QTest::newRow("10^15") << 1e15 << "1000000000000000";
    QTest::newRow("-10^16") << -1e16 << "-10000000000000000";
    QTest::newRow("2^60") << 1152921504606846976.0 << "1152921504606846976";
    // 1e300 is expected as a 1 followed by 300 zeros, with no exponent form.
    QTest::newRow("10^300") << 1e300 << QString("1" + QString(300, '0'));
    QTest::newRow("large with decimals") << 123456789012.375 << "123456789012.375";
}

// Numbers as plain decimal text, without digits a double does not hold.
// A key read from a text: whole numbers with every digit, anything else by
// its value, out of range to the nearest end.
void tst_Configuration::keysReadFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("key");
    // Texts whose value does not fit a qint64 give these ends of the range.
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    QTest::newRow("whole") << "42" << qint64(42);
    // Blanks anywhere are skipped, and reading stops at the first other non-digit. So " 1 2 "
    // gives 12 and "7x" gives 7.
    QTest::newRow("blanks inside") << " 1 2 " << qint64(12);
    QTest::newRow("text after the digits") << "7x" << qint64(7);
    // Texts with no digits, and the empty text, give 0.
    QTest::newRow("no digits") << "abc" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    // 2^53 + 1 would round to 2^53 in a double, so the digits must be read as an integer.
    QTest::newRow("beyond a double's whole numbers") << "9007199254740993" << qint64(9007199254740993LL);
    QTest::newRow("negative beyond a double's") << "-9007199254740993" << qint64(-9007199254740993LL);
    // A fraction is cut toward zero: 12.9 gives 12. An exponent is applied by value: 1.5e3 gives
    // 1500.
    QTest::newRow("fraction") << "12.9" << qint64(12);
    QTest::newRow("exponent") << "1.5e3" << qint64(1500);
    QTest::newRow("exponent beyond the range") << "1e20" << max;
    QTest::newRow("fraction with an exponent beyond") << "12.5e20" << max;
    QTest::newRow("negative exponent beyond") << "-1e20" << min;
    QTest::newRow("digits beyond the range") << "99999999999999999999" << max;
}

void tst_Configuration::keysReadFromText()
{
    QFETCH(QString, text);
    QFETCH(qint64, key);
    // Each row compares KeyVal's result with the expected key.
    QCOMPARE(shell::KeyVal(text), key);
}

void tst_Configuration::numberTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(shell::NumText(value), text);
}

void tst_Configuration::dateTimeTexts_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QDateTime>("sample");
    QTest::addColumn<QString>("sampleText");
    // 00:07:09 tests midnight, which the 12-hour patterns show as 12 AM. 13:45 shows as 01 PM.
    const QDateTime midnight(QDate(2026, 3, 5), QTime(0, 7, 9));
    const QDateTime afternoon(QDate(2009, 12, 31), QTime(13, 45, 0));
    QTest::newRow("lists") << "dd-MMM-yy hh:mm AP" << midnight << "05-Mar-26 12:07 AM";
    QTest::newRow("medicine orders") << "dd-MMM-yyyy hh:mm AP" << afternoon << "31-Dec-2009 01:45 PM";
    QTest::newRow("work lines") << "M/d/yyyy h:mm:ss AP" << midnight << "3/5/2026 12:07:09 AM";
    QTest::newRow("24-hour clock") << "d.M.yy H:m:s" << afternoon << "31.12.09 13:45:0";
    // HH keeps the 24-hour value 13 even when an am/pm marker is in the pattern.
    QTest::newRow("24-hour beside am/pm") << "HH:mm ap" << afternoon << "13:45 pm";
    // Day and month names and quoted literal text must also match the C locale.
    QTest::newRow("left to the locale") << "dddd d MMMM 'at' hh" << afternoon << "Thursday 31 December at 13";
}

// Fixed-pattern date texts: letter for letter what the C locale writes, every
// month, the hours around noon and midnight, short years and one-digit fields.
void tst_Configuration::dateTimeTexts()
{
    QFETCH(QString, pattern);
    QFETCH(QDateTime, sample);
    QFETCH(QString, sampleText);
    const shell::DateTimeText text(pattern);
    QCOMPARE(text(sample), sampleText);
    // An invalid date-time gives an empty text.
    QCOMPARE(text(QDateTime()), QString());
    // The day month + 17 runs from 18 to 29, which every month, February included, has. The
    // minutes month * 4 reach at most 48. Years 7 and 999 test short years, and the hours cover
    // both sides of noon and midnight: 4 × 12 × 6 = 288 comparisons with QLocale::c().
    for (int year : {7, 999, 2000, 2026})
        for (int month = 1; month <= 12; ++month)
            for (int hour : {0, 1, 11, 12, 13, 23}) {
                const QDateTime t(QDate(year, month, month + 17), QTime(hour, month * 4, month));
                QCOMPARE(text(t), QLocale::c().toString(t, pattern));
            }
}

QTEST_MAIN(tst_Configuration)
#include "tst_configuration.moc"
