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

QString fieldText(const std::vector<QVariant>& row, Field field)
{
    if (size_t(field) >= row.size())
        return QString();
    const QVariant& v = row[size_t(field)];
    if (!v.isValid() || v.isNull())
        return QString();
    QString s = v.toString();
    const int width = fieldWidth(field);
    if (width > 0 && s.size() > width)
        s.truncate(width);
    return s;
}

QVariant fieldValue(const std::vector<QVariant>& row, Field field)
{
    if (size_t(field) >= row.size())
        return {};
    const QVariant& v = row[size_t(field)];
    if (!v.isValid() || v.isNull())
        return {};
    return v;
}

QVariant qtyValue(const std::vector<QVariant>& row)
{
    const QVariant v = fieldValue(row, Qty);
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
    std::vector<Row> copy;
    copy.reserve(size_t(rows.recordCount()));
    for (const auto& src : rows.data().rows) {
        Row& r = copy.emplace_back();
        r.orderId = fieldValue(src, OrderID);
        r.orderNo = fieldText(src, OrderNo);
        r.orderDate = fieldValue(src, OrderDate);
        r.patientName = fieldText(src, PatientName);
        r.partyTitle = fieldText(src, PartyTitle);
        // The room may carry the panel company on a second line.
        r.roomTitle = fieldText(src, RoomTitle);
        if (r.roomTitle.contains(QLatin1Char('\r')))
            r.roomTitle.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        r.itemId = fieldValue(src, ItemID);
        r.itemCode = fieldText(src, ItemCode);
        r.itemTitle = fieldText(src, ItemTitle);
        r.qty = qtyValue(src);
    }
    rows_ = std::move(copy);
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
