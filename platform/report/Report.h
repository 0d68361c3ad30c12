#pragma once
// The report engine of the four programs: two page designs over one data
// contract of ten columns, filled by a window, printed at once on the default
// printer or shown in a ReportViewer.
//
// The data contract, bound by column position (a query may name a column
// differently, e.g. EntryDateTime in the third place):
//   1 OrderID  2 OrderNo  3 OrderDate  4 PatientName  5 PartyTitle
//   6 RoomTitle  7 ItemID  8 ItemCode  9 ItemTitle  10 Qty
// Texts longer than the contract's widths are cut to them; NULL prints empty.
//
// Pages are drawn with QPainter only, so a PDF or a printer gets real text,
// and the viewer shows the very same drawing.
#include "platform/db/Recordset.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace ward::report {

// SlipA: an order slip, one slip per order. SlipB: an order list, lines
// grouped under their order, over as many pages as it takes.
enum class Layout { SlipA, SlipB };

// Positions of the contract's fields in the data source (0-based).
enum Field : int {
    OrderID = 0,
    OrderNo,
    OrderDate,
    PatientName,
    PartyTitle,
    RoomTitle,
    ItemID,
    ItemCode,
    ItemTitle,
    Qty,
    FieldCount
};

// Largest number of characters each text field holds; longer texts are cut.
int fieldWidth(Field field);

// An error of the engine or the printer (no printer, a file that cannot be
// written). Nothing traps it: it takes the program's path for untrapped errors.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString())
    {}
};

struct LaidOutPages;

class Report {
public:
    explicit Report(Layout layout);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    Layout layout() const { return layout_; }

    // Filling, as a window does it before printing or viewing.
    void setDataSource(const db::Recordset& rows); // keeps the rows (shared: a row set's rows never change)
    void discardSavedData();                       // drops the pages laid out from earlier data
    void setReportTitle(const QString& title);
    void setValue1(const QString& companyName);
    void setValue2(const QString& letterHeadFooter);

    QString reportTitle() const { return title_; }
    QString value1() const { return value1_; }
    QString value2() const { return value2_; }
    int recordCount() const { return source_.recordCount(); }

    // Counts every change of data, title or values; a viewer compares it to
    // notice that the instance it shows was filled again.
    quint64 revision() const { return revision_; }

    // Pages of the current filling (at least one).
    int pageCount() const;
    // A4 portrait, in points (1/72 inch).
    static QSizeF pageSizePoints();
    // Draws page `index` (0-based) scaled into `target`, which should have the
    // page's proportions. Printing, PDF and the viewer all use this.
    void drawPage(QPainter& painter, int index, const QRectF& target) const;

    // Prints all pages, one copy, on the default printer, with no dialog.
    // With a print sink installed the sink receives the report instead.
    // Throws ReportError "No printer is installed." when there is no printer.
    void printOut();
    // Writes all pages to a PDF file; throws ReportError when it cannot.
    void renderToPdf(const QString& file) const;
    // Draws all pages on a paged device (printer, PDF writer) whose painter
    // covers the whole sheet at `dpi` device pixels per inch. False when the
    // device could not be opened.
    bool paintAllPages(QPagedPaintDevice& device, double dpi) const;

    // Where printOut() sends a report instead of the printer: for tests and
    // for stations without a printer. Returns the sink it replaces; an empty
    // function restores printing.
    using PrintSink = std::function<void(const Report&)>;
    static PrintSink setPrintSink(PrintSink sink);

    // One row of the data source after binding, cutting and NULL handling.
    struct Row {
        QVariant orderId;
        QString orderNo;
        QVariant orderDate;
        QString patientName;
        QString partyTitle;
        QString roomTitle; // may hold a line break ("\n")
        QVariant itemId;
        QString itemCode;
        QString itemTitle;
        QVariant qty; // a double, or invalid for NULL / not a number
    };
    // Made from the data source when asked: a list of tens of thousands of rows
    // is laid out from the fields it needs, and only the rows of the pages
    // drawn are made in full.
    Row row(int index) const;
    // Every row made in full (a check of what a filling holds).
    std::vector<Row> rows() const;
    // One field of a row as the pages print it: a text cut to the field's
    // width (the room's line breaks as "\n"), empty for NULL.
    QString text(int index, Field field) const;
    // One field's value, invalid for NULL or a column the source lacks.
    const QVariant& value(int index, Field field) const;
    // The quantity as a double, invalid for NULL or not a number.
    QVariant qty(int index) const;

private:
    const LaidOutPages& pages() const;
    void changed();

    Layout layout_;
    db::Recordset source_;
    QString title_;
    QString value1_;
    QString value2_;
    quint64 revision_ = 0;
    mutable std::unique_ptr<LaidOutPages> pages_;
};

using ReportPtr = std::shared_ptr<Report>;

} // namespace ward::report
