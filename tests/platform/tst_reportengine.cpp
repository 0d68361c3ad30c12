// The report engine on a design of its own: a report is laid out in the pages
// its design gives, printed as the design draws them (read back from the PDF),
// and laid out again when it is filled again; the page painter breaks a long
// text into the lines of its box.
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "tests/support/PdfText.h"

#include <QtTest>

using namespace ward;
using report::Report;

namespace {

// A plain list: the title on every page, then up to `perPage` rows, each the
// text of its first column in a box 3000 wide.
class ListDesign : public report::PageDesign {
public:
    explicit ListDesign(int perPage)
        : perPage_(perPage)
    {}

    std::unique_ptr<report::LaidOutPages> layOut(const Report& r) const override
    {
        return std::make_unique<Pages>(r, perPage_);
    }

private:
    class Pages : public report::LaidOutPages {
    public:
        Pages(const Report& r, int perPage)
            : report_(r)
            , perPage_(perPage)
        {}
        int pageCount() const override { return std::max(1, (report_.recordCount() + perPage_ - 1) / perPage_); }
        void drawPage(QPainter& painter, int index) const override
        {
            static const report::TextStyle style(100, false, false, Qt::black);
            double y = 500;
            y += report::drawText(&painter, report_.reportTitle(), style, 500, y, 8000);
            report::drawRule(&painter, 500, 8500, y, 10, Qt::black);
            const db::ResultData& data = report_.dataSource().data();
            for (int i = index * perPage_; i < std::min(report_.recordCount(), (index + 1) * perPage_); ++i)
                y += report::drawText(&painter, data.rows[size_t(i)][0].toString(), style, 500, y + 100, 3000);
        }

    private:
        const Report& report_;
        int perPage_;
    };
    int perPage_;
};

db::Recordset rowsOf(const QStringList& texts)
{
    db::ResultData data;
    data.columns = {QStringLiteral("Text")};
    for (const QString& t : texts)
        data.rows.push_back({t});
    return db::Recordset(data);
}

} // namespace

class tst_ReportEngine : public QObject {
    Q_OBJECT
private slots:
    void pagesAreTheDesigns();
    void aRefillIsLaidOutAgain();
    void longTextsBreakIntoTheirBox();
};

void tst_ReportEngine::pagesAreTheDesigns()
{
    Report r(std::make_shared<ListDesign>(2));
    r.setDataSource(rowsOf({"alpha", "beta", "gamma", "delta", "epsilon"}));
    r.setReportTitle(QStringLiteral("Greek letters"));
    QCOMPARE(r.pageCount(), 3);
    QCOMPARE(test::pdfPages(r), (QList<QStringList>{{"Greek letters", "alpha", "beta"},
                                                    {"Greek letters", "gamma", "delta"},
                                                    {"Greek letters", "epsilon"}}));
}

void tst_ReportEngine::aRefillIsLaidOutAgain()
{
    Report r(std::make_shared<ListDesign>(2));
    r.setDataSource(rowsOf({"one", "two", "three"}));
    QCOMPARE(r.pageCount(), 2);
    const quint64 before = r.revision();
    r.setDataSource(rowsOf({"four", "five", "six", "seven", "eight"}));
    QVERIFY(r.revision() > before);
    QCOMPARE(r.pageCount(), 3);
    QCOMPARE(test::pdfPages(r).last(), (QStringList{"eight"}));
    r.setDataSource(rowsOf({}));
    QCOMPARE(r.pageCount(), 1);
}

void tst_ReportEngine::longTextsBreakIntoTheirBox()
{
    const report::TextStyle style(100, false, false, Qt::black);
    const QString text = QStringLiteral("a text of many words that cannot stand on one line of a narrow box");
    const QStringList lines = report::wrap(text, style, 3000);
    QVERIFY(lines.size() > 1);
    QCOMPARE(lines.join(QLatin1Char(' ')), text);
    QCOMPARE(report::lineCount(text, style, 3000), lines.size());
    QCOMPARE(report::drawText(nullptr, text, style, 0, 0, 3000), lines.size() * style.lineSpacing());
    QCOMPARE(report::wrap(QStringLiteral("short"), style, 3000), QStringList{"short"});
    QCOMPARE(report::wrap(QStringLiteral("two\r\nlines"), style, 3000), (QStringList{"two", "lines"}));

    Report r(std::make_shared<ListDesign>(5));
    r.setDataSource(rowsOf({text}));
    // Untitled: the page holds the text's lines alone.
    QCOMPARE(test::pdfPages(r), QList<QStringList>{lines});
}

QTEST_MAIN(tst_ReportEngine)
#include "tst_reportengine.moc"
