// The order slips on the report engine: both page designs read back from their PDF as text,
// cutting and NULLs, many pages, printing without a dialog, and the viewer.
#include "orders/SlipLayout.h"
#include "platform/report/ReportViewer.h"
#include "tests/support/PdfText.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace ward;
using ward::orders::slip::Layout;
using ward::report::Report;
using ward::report::ReportViewer;
using ward::test::pdfPages;

// Registers Layout as a metatype so QTest::addColumn<Layout> and QFETCH can carry it through the
// data-driven rows below.
Q_DECLARE_METATYPE(ward::orders::slip::Layout)

namespace {

// These three strings reach every report through filled(). The tests look for them as whole
// printed lines, and refillReplacesEverything checks that each one disappears after the report is
// filled again.
const QString Company = QStringLiteral("Shifa Care Hospital");
const QString Title = QStringLiteral("MEDICINE ORDER INVOICE");
const QString Footer = QStringLiteral("12 Hospital Road, Lahore - Phone 042-1234567");

// Gives the ten column names in the order the slip designs read them. Only the third name depends
// on entryTime, so the same rows can be bound under either date column name; pagesShowTheFilling
// passes when the designs bind by position.
QStringList contractColumns(bool entryTime)
{
    return {QStringLiteral("OrderID"),
            QStringLiteral("OrderNo"),
            entryTime ? QStringLiteral("EntryDateTime") : QStringLiteral("OrderDate"),
            QStringLiteral("PatientName"),
            QStringLiteral("PartyTitle"),
            QStringLiteral("RoomTitle"),
            QStringLiteral("ItemID"),
            QStringLiteral("ItemCode"),
            QStringLiteral("ItemTitle"),
            QStringLiteral("Qty")};
}

// Builds one row in the same ten-column order as contractColumns. Party and code are QVariant
// parameters so callers can pass a null QVariant() where a value is absent.
std::vector<QVariant> line(int orderId, const QString& orderNo, const QDateTime& date, const QString& patient,
                           const QVariant& party, const QString& room, int itemId, const QVariant& code,
                           const QString& title, double qty)
{
    return {orderId, orderNo, date, patient, party, room, itemId, code, title, qty};
}

// Two orders as a query without ORDER BY may return them: out of order. The
// room of the first holds a line break and the panel company; one line has no
// item code, one a negative quantity; the second order has no doctor.
db::Recordset sampleOrders(bool entryTime)
{
    // The two orders have distinct times so the absent list can prove that SlipA prints the date
    // only, while SlipB's heading carries the time as well.
    const QDateTime d1(QDate(2024, 3, 5), QTime(9, 30));
    const QDateTime d2(QDate(2024, 3, 6), QTime(14, 5));
    // The CRLF splits the room over two printed lines. In SlipA the second part lands after the
    // doctor, in SlipB on a line of its own, as the expected pages show.
    const QString room1 = QStringLiteral("Ward 3 Bed 12\r\nCrescent Insurance");
    const QString p1 = QStringLiteral("1001 - Amina Rahman");
    const QString p2 = QStringLiteral("1002 - Bilal Ahmed");
    const QString dr = QStringLiteral("Dr. Farid Qureshi");
    db::ResultData data;
    data.columns = contractColumns(entryTime);
    // The later order comes first, and order 101's lines are not in item-id order. The expected
    // slips print 101 first, with its lines numbered in row order: 5003, 5001, 5002. Its total is
    // -2 + 10 + 2.5 = 10.5.
    data.rows = {
        line(102, "000124", d2, p2, QVariant(), "Ward 1 Bed 4", 5010, "syr-amx-125", "Amoxicillin syrup 125 mg", 1),
        line(101, "000123", d1, p1, dr, room1, 5003, QVariant(), "Ceftriaxone 1 g injection", -2),
        line(101, "000123", d1, p1, dr, room1, 5001, "tab-pcm-500", "Paracetamol 500 mg tablet", 10),
        line(101, "000123", d1, p1, dr, room1, 5002, "lab-cbc", "Complete blood count", 2.5),
    };
    return db::Recordset(data);
}

// `orders` orders of `lines` lines each, one day apart.
db::Recordset manyOrders(int orders, int lines)
{
    // Every row uses the EntryDateTime variant of the columns.
    db::ResultData data;
    data.columns = contractColumns(true);
    for (int o = 0; o < orders; ++o) {
        // Order o is dated o days after the first, so each order carries a distinct date.
        const QDateTime when(QDate(2024, 1, 1).addDays(o), QTime(8, 0));
        // Order o gets number 500 + o padded to six digits (o = 3 gives "000503"), a patient text
        // with both %1 filled alike ("2003 - Patient 2003"), item id 9000 + 10*o + l and quantity
        // l + 1. An order of n lines therefore totals n(n+1)/2, which manyOrdersTakeSeveralPages
        // checks.
        for (int l = 0; l < lines; ++l)
            data.rows.push_back(line(1000 + o, QStringLiteral("%1").arg(500 + o, 6, 10, QLatin1Char('0')), when,
                                     QStringLiteral("%1 - Patient %1").arg(2000 + o), QStringLiteral("Dr. Saima Khan"),
                                     QStringLiteral("Ward 2"), 9000 + o * 10 + l, QStringLiteral("itm-%1").arg(l),
                                     QStringLiteral("Item number %1 of order %2").arg(l + 1).arg(o), l + 1));
    }
    return db::Recordset(data);
}

// Every call makes a new Report from the layout's design and fills it with a clone of the rows.
// Tests that compare two reports therefore get independent instances. The refill tests repeat the
// same steps: data source, discardSavedData, title, then the two values.
std::shared_ptr<Report> filled(Layout layout, const db::Recordset& rows, const QString& title = Title)
{
    auto r = std::make_shared<Report>(orders::slip::design(layout));
    r->setDataSource(rows.clone());
    r->discardSavedData();
    r->setReportTitle(title);
    r->setValue1(Company);
    r->setValue2(Footer);
    return r;
}

// Lines are joined with '\n' and pages with "\n\f\n". A search string without a form feed can
// therefore never match across a page break, while count() and indexOf() still see the whole
// document.
QString allText(const QList<QStringList>& pages)
{
    QStringList all;
    for (const QStringList& p : pages)
        all << p.join(QLatin1Char('\n'));
    return all.join(QLatin1String("\n\f\n"));
}

// Whether `expected` stand, each as a whole line, in this order on the page.
QString missingLine(const QStringList& page, const QStringList& expected)
{
    // Greedy forward scan: each expected line is looked for only after the previous match, and
    // other lines may sit between them. For page {B, A} and expected {A, B}, A matches at index 1,
    // the search for B starts at 2 and fails, so "B" is returned. An empty QString means every
    // line was found.
    int at = 0;
    for (const QString& e : expected) {
        while (at < page.size() && page.at(at) != e)
            ++at;
        if (at == page.size())
            return e;
        ++at;
    }
    return QString();
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT

private slots:
    // The print sink is static. A sink left set by one test could capture locals by reference that
    // no longer exist, so it is cleared before and after every test.
    void init() { Report::setPrintSink({}); }
    void cleanup() { Report::setPrintSink({}); }

    // ---- the two page designs ------------------------------------------

    void pagesShowTheFilling_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QList<QStringList>>("expected"); // lines per page, in order
        QTest::addColumn<QStringList>("absent");

        // SlipA gives one page per order. The second order has no doctor, so its line reads just
        // "Doctor". The Ceftriaxone line has a null code, so nothing prints between its number and
        // its title. The absent list shows SlipA prints no times, no page numbers and no "Orders:"
        // grand total.
        QTest::newRow("SlipA: one slip per order")
            << Layout::SlipA
            << QList<QStringList>{{Company, Title, "Order No. 000123 Date 05-Mar-2024",
                                   "Patient 1001 - Amina Rahman Room Ward 3 Bed 12",
                                   "Doctor Dr. Farid Qureshi Crescent Insurance", "S.No. Item Code Item Title Qty",
                                   "1 Ceftriaxone 1 g injection -2", "2 tab-pcm-500 Paracetamol 500 mg tablet 10",
                                   "3 lab-cbc Complete blood count 2.5", "Lines: 3 Total 10.5", Footer},
                                  {Company, Title, "Order No. 000124 Date 06-Mar-2024",
                                   "Patient 1002 - Bilal Ahmed Room Ward 1 Bed 4", "Doctor",
                                   "S.No. Item Code Item Title Qty", "1 syr-amx-125 Amoxicillin syrup 125 mg 1",
                                   "Lines: 1 Total 1", Footer}}
            << QStringList{"09:30", "14:05", "Page 1", "Orders:"};

        // SlipB puts both orders on one page under their own headings, with a grand total and a
        // numbered footer. "Total 10.5" must be absent: contains() is case-sensitive, so SlipB's
        // "Order total 10.5" does not match it, but SlipA's wording would.
        QTest::newRow("SlipB: one list, orders under their headings")
            << Layout::SlipB
            << QList<QStringList>{{Company, Title, "S.No. Item Code Item Title Qty",
                                   "Order No. 000123 Date 05-Mar-2024 09:30", "Patient 1001 - Amina Rahman",
                                   "Doctor Dr. Farid Qureshi Room Ward 3 Bed 12", "Crescent Insurance",
                                   "1 Ceftriaxone 1 g injection -2", "2 tab-pcm-500 Paracetamol 500 mg tablet 10",
                                   "3 lab-cbc Complete blood count 2.5", "Lines: 3 Order total 10.5",
                                   "Order No. 000124 Date 06-Mar-2024 14:05", "Patient 1002 - Bilal Ahmed",
                                   "Doctor Room Ward 1 Bed 4", "1 syr-amx-125 Amoxicillin syrup 125 mg 1",
                                   "Lines: 1 Order total 1", "Orders: 2 Lines: 4", Footer + " Page 1 of 1"}}
            << QStringList{"Total 10.5"};
    }
    void pagesShowTheFilling()
    {
        QFETCH(Layout, layout);
        QFETCH(QList<QStringList>, expected);
        QFETCH(QStringList, absent);
        // The order list's query names the date column EntryDateTime: bound by position all the same.
        const auto report = filled(layout, sampleOrders(layout == Layout::SlipB));
        const QList<QStringList> pages = pdfPages(*report);
        // The PDF's page count and pageCount() must both match the expected page list, so neither
        // can run ahead of the other.
        QCOMPARE(pages.size(), expected.size());
        QCOMPARE(report->pageCount(), expected.size());
        for (int i = 0; i < pages.size(); ++i) {
            const QString missing = missingLine(pages.at(i), expected.at(i));
            QVERIFY2(
                missing.isEmpty(),
                qPrintable(
                    QStringLiteral("page %1 lacks \"%2\" in:\n%3").arg(i + 1).arg(missing, pages.at(i).join('\n'))));
        }
        // Absent strings are checked across all pages at once, not page by page.
        const QString text = allText(pages);
        for (const QString& a : absent)
            QVERIFY2(!text.contains(a), qPrintable(a));
    }

    void fieldsAreCutToTheirWidths_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("width");
        // Each of the six cut fields with its width in characters. Both layouts get all six,
        // making twelve rows.
        const struct {
            int field;
            int width;
            const char* name;
        } fields[] = {
            {orders::slip::OrderNo, 10, "OrderNo"},        {orders::slip::PatientName, 108, "PatientName"},
            {orders::slip::PartyTitle, 100, "PartyTitle"}, {orders::slip::RoomTitle, 50, "RoomTitle"},
            {orders::slip::ItemCode, 20, "ItemCode"},      {orders::slip::ItemTitle, 100, "ItemTitle"},
        };
        for (Layout layout : {Layout::SlipA, Layout::SlipB})
            for (const auto& f : fields)
                QTest::addRow("%s %s", layout == Layout::SlipA ? "SlipA" : "SlipB", f.name)
                    << layout << f.field << f.width;
    }
    void fieldsAreCutToTheirWidths()
    {
        QFETCH(Layout, layout);
        QFETCH(int, field);
        QFETCH(int, width);
        // The slip's declared width must equal the table's, so the check below tests that very
        // width. The Field value also serves as the column index in the row edited below.
        QCOMPARE(orders::slip::fieldWidth(orders::slip::Field(field)), width);
        // Exactly `width` characters that must all print, then a tail that must not.
        QString kept;
        // OrderNo and ItemCode print as a single token, so they get a digit run ("1234567890" for
        // width 10). The other fields get 8-character words: width 20 gives "w01abcd w02abcd w03a"
        // after truncation.
        const bool oneWord = field == orders::slip::OrderNo || field == orders::slip::ItemCode;
        for (int i = 1; kept.size() < width; ++i)
            kept += oneWord ? QString::number(i % 10) : QStringLiteral("w%1abcd ").arg(i, 2, 10, QLatin1Char('0'));
        kept.truncate(width);
        db::Recordset rows = sampleOrders(false);
        db::ResultData data = rows.data();
        // resize(2) keeps the first row (order 000124) and the Ceftriaxone line of 000123, so
        // rows[1] is a line of the first order.
        data.rows.resize(2); // order 000124 and one line of 000123
        // The tail is glued straight onto the last kept character, as in "w03aQZXTAIL". The cut
        // must fall exactly at `width`: "w03a" must print, and "QZX" must not.
        data.rows[1][size_t(field)] = kept + QStringLiteral("QZXTAIL");
        const auto report = filled(layout, db::Recordset(data));
        const QString text = allText(pdfPages(*report));
        // Without this check, an empty render would pass the absence check below without proving
        // anything.
        QVERIFY(!text.isEmpty());
        QVERIFY2(!text.contains(QStringLiteral("QZX")), qPrintable(text));
        for (const QString& word : kept.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" missing in\n") + text));
    }

    void nullsPrintEmpty()
    {
        db::ResultData data;
        data.columns = contractColumns(false);
        // Only the order id, the item id and the title are set. The null Qty must add up to a
        // total of 0, and the other fields must print as nothing, leaving just their captions.
        data.rows = {{101, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 1, QVariant(),
                      QStringLiteral("Only the title"), QVariant()}};
        for (Layout layout : {Layout::SlipA, Layout::SlipB}) {
            const auto report = filled(layout, db::Recordset(data));
            const QList<QStringList> pages = pdfPages(*report);
            QCOMPARE(pages.size(), 1);
            // Room sits on the patient line in SlipA but on the doctor line in SlipB. The totals
            // line also differs: "Total" in SlipA, "Order total" in SlipB.
            const QStringList expected =
                layout == Layout::SlipA
                    ? QStringList{"Order No. Date", "Patient Room", "Doctor", "1 Only the title", "Lines: 1 Total 0"}
                    : QStringList{"Order No. Date", "Patient", "Doctor Room", "1 Only the title",
                                  "Lines: 1 Order total 0"};
            const QString missing = missingLine(pages.first(), expected);
            QVERIFY2(missing.isEmpty(),
                     qPrintable(missing + QStringLiteral(" missing in\n") + pages.first().join('\n')));
        }
    }

    void manyOrdersTakeSeveralPages_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<int>("orders");
        QTest::addColumn<int>("linesPerOrder");
        // With 40 orders of 3 lines the SlipB list spans pages. Each 90-line case pushes a single
        // order past one page, so it needs a continued heading.
        QTest::newRow("SlipB: a list over many pages") << Layout::SlipB << 40 << 3;
        QTest::newRow("SlipB: one long order") << Layout::SlipB << 1 << 90;
        QTest::newRow("SlipA: a slip per order") << Layout::SlipA << 6 << 2;
        QTest::newRow("SlipA: one long order") << Layout::SlipA << 1 << 90;
    }
    void manyOrdersTakeSeveralPages()
    {
        QFETCH(Layout, layout);
        QFETCH(int, orders);
        QFETCH(int, linesPerOrder);
        const auto report = filled(layout, manyOrders(orders, linesPerOrder));
        const QList<QStringList> pages = pdfPages(*report);
        QCOMPARE(pages.size(), report->pageCount());
        QVERIFY(pages.size() >= 2);
        // Each short order gets exactly one SlipA page. A 90-line order overflows onto several
        // pages, so the one-page-per-order count is only checked below 10 lines.
        if (layout == Layout::SlipA && linesPerOrder < 10)
            QCOMPARE(pages.size(), orders);

        // Every page carries the company and the title; the list numbers its pages.
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY(pages.at(i).contains(Company));
            QVERIFY(pages.at(i).contains(Title) || pages.at(i).contains(Title + QStringLiteral(" (continued)")));
            const QString number = QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size());
            // Only SlipB numbers its pages. For SlipA the last line must not end with "Page i of
            // n".
            QCOMPARE(pages.at(i).last().endsWith(number), layout == Layout::SlipB);
        }
        // Every line prints once, in order, under its order's heading.
        const QString text = allText(pages);
        // `at` only moves forward, so headings and lines must appear in document order.
        int at = 0;
        for (int o = 0; o < orders; ++o) {
            const QString no = QStringLiteral("Order No. %1").arg(500 + o, 6, 10, QLatin1Char('0'));
            const int head = text.indexOf(no, at);
            QVERIFY2(head >= at, qPrintable(no));
            at = head;
            for (int l = 0; l < linesPerOrder; ++l) {
                // The string holds the serial, code, title and quantity: l = 0, o = 2 gives "1
                // itm-0 Item number 1 of order 2 1". The search uses pos > at because the heading
                // itself sits at `at`. count() == 1 catches a line printed twice around a page
                // break.
                const QString item = QStringLiteral("%1 itm-%2 Item number %1 of order %3 %1").arg(l + 1).arg(l).arg(o);
                const int pos = text.indexOf(item, at);
                QVERIFY2(pos > at, qPrintable(item));
                QCOMPARE(text.count(item), 1);
                at = pos;
            }
        }
        // SlipB ends with the grand total "Orders: n Lines: n*m". SlipA ends with the last order's
        // own totals: m = 2 gives "Lines: 2 Total 3", and m = 90 gives "Lines: 90 Total 4095".
        const QString closing =
            layout == Layout::SlipB
                ? QStringLiteral("Orders: %1 Lines: %2").arg(orders).arg(orders * linesPerOrder)
                : QStringLiteral("Lines: %1 Total %2").arg(linesPerOrder).arg(linesPerOrder * (linesPerOrder + 1) / 2);
        QVERIFY2(text.indexOf(closing, at) > at, qPrintable(closing));
        // A long order goes on under a heading that says so.
        if (orders == 1)
            QVERIFY(text.contains(QStringLiteral("(continued)")));
    }

    void linesOfAnOrderComeTogether()
    {
        // Lines as a query may return them: an order's lines apart, its id once
        // as a number and once as its text; lines without an id go by their
        // order number.
        const QDateTime d1(QDate(2024, 3, 5), QTime(9, 30));
        const QDateTime d2(QDate(2024, 3, 6), QTime(10, 0));
        const QDateTime d3(QDate(2024, 3, 7), QTime(11, 0));
        const QString p1 = QStringLiteral("1001 - Amina Rahman");
        const QString p2 = QStringLiteral("1002 - Bilal Ahmed");
        std::vector<QVariant> asText = line(101, "000101", d1, p1, QVariant(), "Ward 3", 5002, "b", "Second test", 1);
        // The same order id as a string must still join order 101.
        asText[0] = QStringLiteral("101");
        std::vector<QVariant> noId1 = line(0, "000200", d3, p2, QVariant(), "Ward 1", 7002, "d", "Fourth test", 1);
        std::vector<QVariant> noId2 = line(0, "000200", d3, p2, QVariant(), "Ward 1", 7001, "c", "Third test", 1);
        // Without an id, these two lines can only be grouped by their shared order number
        // "000200".
        noId1[0] = QVariant();
        noId2[0] = QVariant();
        db::ResultData data;
        data.columns = contractColumns(true);
        data.rows = {
            line(101, "000101", d1, p1, QVariant(), "Ward 3", 5003, "c", "Third test", 1),
            noId1,
            line(102, "000102", d2, p2, QVariant(), "Ward 1", 6001, "a", "First test", 1),
            asText,
            noId2,
            line(101, "000101", d1, p1, QVariant(), "Ward 3", 5001, "a", "First test", 1),
        };
        const auto report = filled(Layout::SlipB, db::Recordset(data));
        const QString text = allText(pdfPages(*report));
        // Exactly three headings: the string id did not make a fourth order, and the two id-less
        // lines made one order rather than two.
        QCOMPARE(text.count(QStringLiteral("Order No.")), 3);
        int at = 0;
        // Within an order, the lines keep the order of the rows given.
        for (const char* expected : {"Order No. 000101", "1 c Third test", "2 b Second test", "3 a First test",
                                     "Lines: 3", "Order No. 000102", "1 a First test", "Lines: 1", "Order No. 000200",
                                     "1 d Fourth test", "2 c Third test", "Lines: 2", "Orders: 3 Lines: 6"}) {
            const int pos = text.indexOf(QLatin1String(expected), at);
            QVERIFY2(pos >= at, expected);
            // at = pos + 1 lets the next search start just past this match, so "Lines: 3" is found
            // after order 101's lines and not reused for a later order.
            at = pos + 1;
        }
    }

    void refillReplacesEverything()
    {
        auto report = filled(Layout::SlipA, sampleOrders(false));
        QCOMPARE(report->pageCount(), 2);
        // The setters below must raise revision(), the value that tells a refilled report apart
        // from its earlier state.
        const quint64 before = report->revision();
        report->setDataSource(manyOrders(1, 1));
        report->discardSavedData();
        report->setReportTitle(QStringLiteral("LAB TESTS ORDER INVOICE"));
        report->setValue1(QStringLiteral("Other Company"));
        report->setValue2(QStringLiteral("Other footer"));
        QVERIFY(report->revision() > before);
        const QString text = allText(pdfPages(*report));
        // The old two-page layout must be dropped: one order of one line gives one page.
        QCOMPARE(report->pageCount(), 1);
        for (const char* s : {"LAB TESTS ORDER INVOICE", "Other Company", "Other footer", "Order No. 000500"})
            QVERIFY2(text.contains(s), qPrintable(s));
        // Nothing from the first filling, neither the header texts nor the old order number, may
        // survive the refill.
        for (const QString& s : {Title, Company, Footer, QStringLiteral("000123")})
            QVERIFY2(!text.contains(s), qPrintable(s));
    }

    // ---- printing ------------------------------------------------------

    void printOutPrintsWithoutAnyDialog()
    {
        QTemporaryDir dir;
        QList<const Report*> printed;
        QStringList texts;
        // The sink receives the report that would go to the printer. Rendering it to PDF text here
        // shows what every page would carry, and the pointer shows it is the same instance that
        // was printed.
        Report::setPrintSink([&](const Report& r) {
            printed << &r;
            // What the printer would get: every page.
            texts << allText(pdfPages(r));
        });
        auto report = filled(Layout::SlipA, sampleOrders(false));
        // A dialog or any other window would raise the count of top-level widgets, so the count is
        // taken before printing.
        const int widgetsBefore = QApplication::topLevelWidgets().size();
        report->printOut();
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.first(), report.get());
        QVERIFY(texts.first().contains(QStringLiteral("Order No. 000123")));
        QVERIFY(texts.first().contains(QStringLiteral("Order No. 000124")));
        QCOMPARE(QApplication::topLevelWidgets().size(), widgetsBefore); // no dialog, no window
        QVERIFY(!QApplication::activeModalWidget());
    }

    void printOutWithoutPrinterIsAnError()
    {
        // The error can only arise when no default printer exists, so the test is skipped on
        // machines that have one.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        auto report = filled(Layout::SlipA, sampleOrders(false));
        try {
            report->printOut();
            QFAIL("printing without a printer went through");
        } catch (const report::ReportError& e) {
            // The exact message is checked because tst_reportprinting expects the same text to be
            // shown to the user.
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("No printer is installed."));
        }
    }

    void pdfThatCannotBeWrittenIsAnError()
    {
        auto report = filled(Layout::SlipB, sampleOrders(true));
        // The directory does not exist, so the file cannot be created and renderToPdf must throw
        // rather than return quietly.
        QVERIFY_THROWS_EXCEPTION(report::ReportError, report->renderToPdf(QStringLiteral("/nonexistent-dir/x/r.pdf")));
    }

    // ---- the viewer ----------------------------------------------------

    void viewerZoom_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("viewerWidth");
        QTest::addColumn<int>("pageWidth"); // -1: the viewer's page area less its margins
        // Zoom 1 means page width, shown as "Page Width". Fixed zooms scale 794 px at 100 % and
        // are rounded: 120 % gives 952. A zoom of 3 is raised to 10 %, giving 79.
        QTest::newRow("page width, narrow viewer") << 1 << 700 << -1;
        QTest::newRow("page width, wide viewer") << 1 << 1400 << -1;
        QTest::newRow("150 %") << 150 << 700 << 1191; // 595.28 pt at 96 dpi x 1.5
        QTest::newRow("100 %") << 100 << 700 << 794;
        QTest::newRow("120 %") << 120 << 1400 << 952;
        QTest::newRow("below the smallest") << 3 << 700 << 79; // 10 %
    }
    void viewerZoom()
    {
        QFETCH(int, zoom);
        QFETCH(int, viewerWidth);
        QFETCH(int, pageWidth);
        ReportViewer viewer;
        viewer.resize(viewerWidth, 600);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.setReportSource(filled(Layout::SlipA, sampleOrders(false)));
        viewer.viewReport();
        viewer.setZoom(zoom);
        auto* area = viewer.findChild<QScrollArea*>(QStringLiteral("pageArea"));
        auto* canvas = viewer.findChild<QWidget*>(QStringLiteral("pageCanvas"));
        QVERIFY(area && canvas);
        // The canvas keeps 24 px around the page, 12 px on each side (the offset
        // viewerShowsThePrintedDrawing crops at). At page width, the page therefore fills the
        // viewport less those 24 px.
        const int expected = pageWidth >= 0 ? pageWidth : area->viewport()->width() - 24;
        QCOMPARE(viewer.pageWidthPx(), expected);
        QCOMPARE(canvas->width(), expected + 24);
        // Height follows A4's 210 by 297 proportion to within a pixel of rounding.
        QVERIFY(qAbs(viewer.pageHeightPx() - expected * 297.0 / 210.0) <= 1.0); // A4 proportions
        QCOMPARE(viewer.zoom(), zoom == 3 ? 10 : zoom);
        if (zoom == 1) {
            // Page width follows the viewer's width.
            viewer.resize(viewerWidth + 200, 600);
            // The resize is handled through events, so QTRY waits. The page must then grow by
            // exactly the 200 px added.
            QTRY_COMPARE(viewer.pageWidthPx(), area->viewport()->width() - 24);
            QCOMPARE(viewer.pageWidthPx(), expected + 200);
        }
        const auto* box = viewer.findChild<QComboBox*>(QStringLiteral("cboZoom"));
        QCOMPARE(box->currentText(),
                 zoom == 1 ? QStringLiteral("Page Width") : QStringLiteral("%1%").arg(viewer.zoom()));
    }

    void viewerShowsThePrintedDrawing()
    {
        ReportViewer viewer;
        viewer.resize(900, 700);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        auto report = filled(Layout::SlipB, sampleOrders(true));
        viewer.setReportSource(report);
        viewer.viewReport();
        viewer.setZoom(100);
        auto* canvas = viewer.findChild<QWidget*>(QStringLiteral("pageCanvas"));
        // The canvas is grabbed and the 12 px margin is cropped off, leaving only the page in the
        // same pixel format as the image drawn below.
        const QImage shown = canvas->grab()
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32)
                                 .copy(12, 12, viewer.pageWidthPx(), viewer.pageHeightPx());
        QImage drawn(viewer.pageWidthPx(), viewer.pageHeightPx(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter p(&drawn);
            // drawPage paints page 0 onto white at the viewer's page size. The test then requires
            // the screen to match it pixel for pixel.
            report->drawPage(p, 0, QRectF(0, 0, drawn.width(), drawn.height()));
        }
        QCOMPARE(shown.size(), drawn.size());
        QVERIFY(shown == drawn);
        // And it is not a blank sheet.
        int dark = 0;
        // Every other pixel in both directions is sampled. More than 200 dark samples shows real
        // text was drawn, so the equality above cannot pass on two blank sheets.
        for (int y = 0; y < drawn.height(); y += 2)
            for (int x = 0; x < drawn.width(); x += 2)
                dark += qGray(drawn.pixel(x, y)) < 128;
        QVERIFY(dark > 200);
    }

    void viewerNavigatesPages()
    {
        ReportViewer viewer;
        viewer.resize(800, 600);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        // Before any report is set, the viewer reports no pages and no current page.
        QCOMPARE(viewer.pageCount(), 0);
        QCOMPARE(viewer.currentPage(), 0);
        auto report = filled(Layout::SlipB, manyOrders(40, 3));
        const int count = report->pageCount();
        QVERIFY(count >= 4);
        viewer.setReportSource(report);
        viewer.viewReport();
        QCOMPARE(viewer.pageCount(), count);
        QCOMPARE(viewer.currentPage(), 1);

        auto button = [&](const char* name) { return viewer.findChild<QToolButton*>(QLatin1String(name)); };
        const auto* label = viewer.findChild<QLabel*>(QStringLiteral("lblPage"));
        // The steps include no-op clicks: Previous on page 1 and Next on the last page act on
        // disabled buttons and must leave the page unchanged.
        const struct {
            const char* button;
            int page;
        } steps[] = {
            {"cmdNextPage", 2},  {"cmdNextPage", 3},     {"cmdLastPage", count}, {"cmdPreviousPage", count - 1},
            {"cmdFirstPage", 1}, {"cmdPreviousPage", 1}, {"cmdLastPage", count}, {"cmdNextPage", count},
        };
        for (const auto& step : steps) {
            QToolButton* b = button(step.button);
            QVERIFY(b);
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(viewer.currentPage(), step.page);
            QCOMPARE(label->text(), QStringLiteral("Page %1 of %2").arg(step.page).arg(count));
            // First and Previous are enabled only past page 1, Next and Last only before the last
            // page.
            QCOMPARE(button("cmdFirstPage")->isEnabled(), step.page > 1);
            QCOMPARE(button("cmdPreviousPage")->isEnabled(), step.page > 1);
            QCOMPARE(button("cmdNextPage")->isEnabled(), step.page < count);
            QCOMPARE(button("cmdLastPage")->isEnabled(), step.page < count);
        }
        viewer.showPage(2);
        QCOMPARE(viewer.currentPage(), 2);
        // Viewing again starts from the first page.
        viewer.viewReport();
        QCOMPARE(viewer.currentPage(), 1);
    }

    // A long list shows its first page at once; the other pages are laid out
    // in steps from the event loop, after which the viewer counts them as a
    // list laid out whole does, and prints the same pages.
    void viewerShowsFirstPageBeforeTheRest_data()
    {
        QTest::addColumn<int>("orders");
        QTest::newRow("a few pages") << 40;
        QTest::newRow("more pages than one step lays out") << 1200;
    }
    void viewerShowsFirstPageBeforeTheRest()
    {
        QFETCH(int, orders);
        // Calling pageCount() on a separate report forces its whole layout. That total is what the
        // stepped viewer must reach in the end.
        const int whole = filled(Layout::SlipB, manyOrders(orders, 3))->pageCount();
        auto report = filled(Layout::SlipB, manyOrders(orders, 3));
        ReportViewer viewer;
        viewer.resize(800, 600);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.setReportSource(report);
        viewer.viewReport();
        auto* canvas = viewer.findChild<QWidget*>(QStringLiteral("pageCanvas"));
        // The repaint draws the first page at once, before the event loop has laid out any further
        // step.
        canvas->repaint();
        const auto* label = viewer.findChild<QLabel*>(QStringLiteral("lblPage"));
        QVERIFY(!viewer.pageCountKnown());
        QVERIFY(!report->pageCountKnown());
        QCOMPARE(viewer.currentPage(), 1);
        // While the total is unknown the label shows only the page number, yet Next stays enabled.
        QCOMPARE(label->text(), QStringLiteral("Page 1"));
        QVERIFY(viewer.findChild<QToolButton*>(QStringLiteral("cmdNextPage"))->isEnabled());
        const QImage early = canvas->grab().toImage();

        QTRY_VERIFY(viewer.pageCountKnown());
        QCOMPARE(viewer.pageCount(), whole);
        QCOMPARE(label->text(), QStringLiteral("Page 1 of %1").arg(whole));
        QCOMPARE(viewer.currentPage(), 1);
        // The page shown now numbers itself among all pages.
        QVERIFY(canvas->grab().toImage() != early);
        QCOMPARE(report->pageCount(), whole);
        // Comparing the PDFs of two reports is only done for lists of fewer than 20 pages.
        if (whole < 20)
            QCOMPARE(pdfPages(*report), pdfPages(*filled(Layout::SlipB, manyOrders(orders, 3))));
    }

    // The last page asked for before the steps have ended lays out the rest.
    void lastPageBeforeTheCountIsKnown()
    {
        // The viewer is never shown, so no event loop step runs before showLastPage.
        auto report = filled(Layout::SlipB, manyOrders(1200, 3));
        ReportViewer viewer;
        viewer.setReportSource(report);
        viewer.viewReport();
        QVERIFY(!viewer.pageCountKnown());
        // showLastPage lays out the remaining pages at once, so the count is known right after it
        // returns.
        viewer.showLastPage();
        QVERIFY(viewer.pageCountKnown());
        const int count = filled(Layout::SlipB, manyOrders(1200, 3))->pageCount();
        QCOMPARE(viewer.currentPage(), count);
        QCOMPARE(viewer.findChild<QLabel*>(QStringLiteral("lblPage"))->text(),
                 QStringLiteral("Page %1 of %1").arg(count));
    }

    void refillIsSeenByViewersOfTheSameInstance()
    {
        auto report = filled(Layout::SlipB, manyOrders(40, 3));
        const int manyPages = report->pageCount();
        ReportViewer earlier;
        ReportViewer other;
        for (ReportViewer* v : {&earlier, &other}) {
            v->resize(800, 600);
            v->show();
            QVERIFY(QTest::qWaitForWindowExposed(v));
            v->setReportSource(report);
            v->viewReport();
            // Both viewers sit on the last page, so dropping to one page must also pull them back
            // to page 1.
            v->showLastPage();
            QCOMPARE(v->currentPage(), manyPages);
        }
        auto* canvas = earlier.findChild<QWidget*>(QStringLiteral("pageCanvas"));
        const QImage before = canvas->grab().toImage();

        // The same instance is filled again, as the next print does.
        report->setDataSource(manyOrders(1, 2));
        report->discardSavedData();
        report->setReportTitle(QStringLiteral("X-RAYS ORDER INVOICE"));
        QCOMPARE(report->pageCount(), 1);
        // The viewer still holds the old count until it next looks at the report.
        QCOMPARE(earlier.pageCount(), manyPages); // not yet looked at again

        // One viewer is refreshed, the other simply repaints.
        earlier.refresh();
        QCOMPARE(earlier.pageCount(), 1);
        QCOMPARE(earlier.currentPage(), 1);
        QVERIFY(canvas->grab().toImage() != before);
        other.findChild<QWidget*>(QStringLiteral("pageCanvas"))->repaint();
        QCOMPARE(other.pageCount(), 1);
        QCOMPARE(other.currentPage(), 1);
        QCOMPARE(other.findChild<QLabel*>(QStringLiteral("lblPage"))->text(), QStringLiteral("Page 1 of 1"));
        // Refreshing keeps the same shared report instance as the viewer's source.
        QCOMPARE(earlier.reportSource(), report);
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
