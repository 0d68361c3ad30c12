#include "platform/report/Report.h"
#include "platform/report/PageLayout.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace ward::report {

namespace {

Report::PrintSink& printSink()
{
    static Report::PrintSink sink;
    return sink;
}

const QVariant& fieldValue(std::span<const QVariant> row, Field field)
{
    static const QVariant null;
    if (size_t(field) >= row.size())
        return null;
    const QVariant& v = row[size_t(field)];
    return !v.isValid() || v.isNull() ? null : v;
}

QString fieldText(std::span<const QVariant> row, Field field)
{
    const QVariant& v = fieldValue(row, field);
    if (!v.isValid())
        return QString();
    QString s = v.toString();
    const int width = fieldWidth(field);
    if (width > 0 && s.size() > width)
        s.truncate(width);
    // The room may carry the panel company on a second line.
    if (field == RoomTitle && s.contains(QLatin1Char('\r')))
        s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QVariant qtyValue(std::span<const QVariant> row)
{
    const QVariant& v = fieldValue(row, Qty);
    if (!v.isValid())
        return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

} // namespace

int fieldWidth(Field field)
{
    switch (field) {
    case OrderNo:
        return 10;
    case PatientName:
        return 108;
    case PartyTitle:
        return 100;
    case RoomTitle:
        return 50;
    case ItemCode:
        return 20;
    case ItemTitle:
        return 100;
    default:
        return 0;
    }
}

Report::Report(Layout layout)
    : layout_(layout)
{}
Report::~Report() = default;

void Report::changed()
{
    ++revision_;
    pages_.reset();
}

void Report::setDataSource(const db::Recordset& rows)
{
    // Columns are bound by position, so a query may name them as it likes.
    source_ = rows.clone();
    changed();
}

Report::Row Report::row(int index) const
{
    const std::span<const QVariant> src = source_.data().rows[size_t(index)];
    Row r;
    r.orderId = fieldValue(src, OrderID);
    r.orderNo = fieldText(src, OrderNo);
    r.orderDate = fieldValue(src, OrderDate);
    r.patientName = fieldText(src, PatientName);
    r.partyTitle = fieldText(src, PartyTitle);
    r.roomTitle = fieldText(src, RoomTitle);
    r.itemId = fieldValue(src, ItemID);
    r.itemCode = fieldText(src, ItemCode);
    r.itemTitle = fieldText(src, ItemTitle);
    r.qty = qtyValue(src);
    return r;
}

std::vector<Report::Row> Report::rows() const
{
    std::vector<Row> all;
    all.reserve(size_t(recordCount()));
    for (int i = 0; i < recordCount(); ++i)
        all.push_back(row(i));
    return all;
}

QString Report::text(int index, Field field) const { return fieldText(source_.data().rows[size_t(index)], field); }

const QVariant& Report::value(int index, Field field) const
{
    return fieldValue(source_.data().rows[size_t(index)], field);
}

QVariant Report::qty(int index) const { return qtyValue(source_.data().rows[size_t(index)]); }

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

void Report::setValue1(const QString& companyName)
{
    value1_ = companyName;
    changed();
}

void Report::setValue2(const QString& letterHeadFooter)
{
    value2_ = letterHeadFooter;
    changed();
}

const LaidOutPages& Report::pages() const
{
    if (!pages_)
        pages_ = std::make_unique<LaidOutPages>(layout::layOut(*this));
    return *pages_;
}

int Report::pageCount() const { return int(pages().pages.size()); }

QSizeF Report::pageSizePoints() { return {layout::PageWidth / 10.0, layout::PageHeight / 10.0}; }

void Report::drawPage(QPainter& painter, int index, const QRectF& target) const
{
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / layout::PageWidth, target.height() / layout::PageHeight);
    layout::drawPage(painter, *this, pages(), index);
    painter.restore();
}

bool Report::paintAllPages(QPagedPaintDevice& device, double dpi) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF sheet(0, 0, pageSizePoints().width() * dpi / 72.0, pageSizePoints().height() * dpi / 72.0);
    const int count = pageCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            device.newPage();
        drawPage(painter, i, sheet);
    }
    return painter.end();
}

void Report::renderToPdf(const QString& file) const
{
    QPdfWriter pdf(file);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    pdf.setResolution(1200);
    pdf.setTitle(title_);
    pdf.setCreator(QStringLiteral("Ward Orders"));
    if (!paintAllPages(pdf, pdf.resolution()))
        throw ReportError(QStringLiteral("The file %1 could not be written.").arg(QFileInfo(file).absoluteFilePath()));
}

void Report::printOut()
{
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
    PrintSink old = std::move(printSink());
    printSink() = std::move(sink);
    return old;
}

} // namespace ward::report
