/*
 * Holds a report's filling (the rows, the title and two values) and has its PageDesign lay out the
 * pages lazily. Every setter goes through changed(), which bumps the revision and drops the
 * laid-out pages, so the next pages() call lays out from the current filling. PDF and printer
 * output both go through paintAllPages, which scales each page from tenths of a point onto device
 * pixels through drawPage. A process-wide print sink can divert printOut.
 */
#include "platform/report/Report.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace ward::report {

namespace {

// A function-local static, created on first use and shared by every Report.
Report::PrintSink& printSink()
{
    static Report::PrintSink sink;
    return sink;
}

} // namespace

Report::Report(std::shared_ptr<const PageDesign> design)
    : design_(std::move(design))
{}
Report::~Report() = default;

void Report::changed()
{
    ++revision_;
    pages_.reset();
}

void Report::setDataSource(const db::Recordset& rows)
{
    // Kept as given: a design reads the columns as it needs them.
    source_ = rows.clone();
    changed();
}

void Report::discardSavedData()
{
    // The pages are laid out from the data source; forget any laid out so far.
    changed();
}

void Report::setReportTitle(const QString& title)
{
    title_ = title;
    changed();
}

void Report::setValue1(const QString& value)
{
    value1_ = value;
    changed();
}

void Report::setValue2(const QString& value)
{
    value2_ = value;
    changed();
}

const LaidOutPages& Report::pages() const
{
    // pages_ is mutable so that const callers can trigger the layout. It stays until the next
    // changed().
    if (!pages_)
        pages_ = design_->layOut(*this);
    return *pages_;
}

int Report::pageCount() const { return pages().pageCount(); }
int Report::layOutPages(int count) const { return pages().layOutPages(count); }
bool Report::pageCountKnown() const { return pages().complete(); }

QSizeF Report::pageSizePoints() { return {PageWidth / 10.0, PageHeight / 10.0}; }

void Report::drawPage(QPainter& painter, int index, const QRectF& target) const
{
    painter.save();
    painter.translate(target.topLeft());
    // A 1200 dpi sheet is 595.28 pt * 1200 / 72 = 9921.3 px wide against PageWidth 5952.76, a
    // factor of 1200 / 720 = 1.667.
    painter.scale(target.width() / PageWidth, target.height() / PageHeight);
    pages().drawPage(painter, index);
    painter.restore();
}

bool Report::paintAllPages(QPagedPaintDevice& device, double dpi) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF sheet(0, 0, pageSizePoints().width() * dpi / 72.0, pageSizePoints().height() * dpi / 72.0);
    // pageCount() lays out every page before the first one is drawn.
    const int count = pageCount();
    for (int i = 0; i < count; ++i) {
        // A new page is started only between pages, so no blank sheet comes first.
        if (i > 0)
            device.newPage();
        drawPage(painter, i, sheet);
    }
    return painter.end();
}

void Report::renderToPdf(const QString& file) const
{
    QPdfWriter pdf(file);
    // Zero margins, like setFullPage on the printer, put the painter's origin at the sheet's
    // corner.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    pdf.setResolution(1200);
    pdf.setTitle(title_);
    pdf.setCreator(QStringLiteral("Ward Orders"));
    if (!paintAllPages(pdf, pdf.resolution()))
        throw ReportError(QStringLiteral("The file %1 could not be written.").arg(QFileInfo(file).absoluteFilePath()));
}

void Report::printOut()
{
    // An empty std::function tests false, so the printer is used.
    if (const PrintSink& sink = printSink()) {
        sink(*this);
        return;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw ReportError(QStringLiteral("No printer is installed."));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setDocName(title_);
    if (!paintAllPages(printer, printer.resolution()))
        throw ReportError(QStringLiteral("The printer %1 is not available.").arg(info.printerName()));
}

Report::PrintSink Report::setPrintSink(PrintSink sink)
{
    // The current sink is moved out before the new one is stored, and the previous sink is
    // returned to the caller.
    PrintSink old = std::move(printSink());
    printSink() = std::move(sink);
    return old;
}

QDateTime asDateTime(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    default:
        break;
    }
    const QString s = v.toString().trimmed();
    // Tried in order: ISO with milliseconds, then space-separated with and without milliseconds,
    // then a date alone taken at its midnight.
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

} // namespace ward::report
