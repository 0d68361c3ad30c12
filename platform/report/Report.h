#pragma once
// The report engine of the four programs: the rows of a data source, a title
// and two values, laid out in pages by a page design, printed at once on the
// default printer, written to PDF or shown in a ReportViewer. The engine names
// no column: what the columns mean and how a page shows them is the design's.
//
// Pages are drawn with QPainter only, so a PDF or a printer gets real text,
// and the viewer shows the very same drawing.
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QPainter;
class QPagedPaintDevice;

namespace ward::report {

// An A4 portrait sheet in tenths of a point (1/720 inch), the unit pages are
// laid out and drawn in.
inline constexpr double PageWidth = 210.0 / 25.4 * 720.0;
inline constexpr double PageHeight = 297.0 / 25.4 * 720.0;

// An error of the engine or the printer (no printer, a file that cannot be
// written). Nothing traps it: it takes the program's path for untrapped errors.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString())
    {}
};

class Report;

// The pages of one filling, laid out once and drawn as often as asked
// (printer, PDF, viewer). A design may lay its pages out a part at a time, the
// first pages first: a viewer then shows the first page of a long list without
// waiting for the last.
class LaidOutPages {
public:
    virtual ~LaidOutPages() = default;
    // At least one; lays out whatever is not laid out yet.
    virtual int pageCount() const = 0;
    // Lays out at least the first `count` pages, or all when there are fewer;
    // returns how many pages are laid out whole.
    virtual int layOutPages(int count) const
    {
        (void)count;
        return pageCount();
    }
    // Whether every page is laid out, so that the count is known.
    virtual bool complete() const { return true; }
    // Draws page `index` (0-based), laying it out first when needed; the
    // painter's coordinates are tenths of a point with the sheet's top-left
    // corner at the origin.
    virtual void drawPage(QPainter& painter, int index) const = 0;
};

// How a report's rows become pages.
class PageDesign {
public:
    virtual ~PageDesign() = default;
    // Lays out the report's current filling. The pages may keep a reference to
    // the report: a report drops them whenever it is filled again.
    virtual std::unique_ptr<LaidOutPages> layOut(const Report& report) const = 0;
};

class Report {
public:
    explicit Report(std::shared_ptr<const PageDesign> design);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const PageDesign& design() const { return *design_; }

    // Filling, as a window does it before printing or viewing.
    void setDataSource(const db::Recordset& rows); // keeps the rows (shared: a row set's rows never change)
    void discardSavedData();                       // drops the pages laid out from earlier data
    void setReportTitle(const QString& title);
    void setValue1(const QString& value);
    void setValue2(const QString& value);

    const db::Recordset& dataSource() const { return source_; }
    QString reportTitle() const { return title_; }
    QString value1() const { return value1_; }
    QString value2() const { return value2_; }
    int recordCount() const { return source_.recordCount(); }

    // Counts every change of data, title or values; a viewer compares it to
    // notice that the instance it shows was filled again.
    quint64 revision() const { return revision_; }

    // Pages of the current filling (at least one), all laid out.
    int pageCount() const;
    // Lays out at least the first `count` pages of the current filling (all
    // when there are fewer) and returns how many are laid out whole.
    int layOutPages(int count) const;
    // Whether every page of the current filling is laid out.
    bool pageCountKnown() const;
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

private:
    const LaidOutPages& pages() const;
    void changed();

    std::shared_ptr<const PageDesign> design_;
    db::Recordset source_;
    QString title_;
    QString value1_;
    QString value2_;
    quint64 revision_ = 0;
    mutable std::unique_ptr<LaidOutPages> pages_;
};

using ReportPtr = std::shared_ptr<Report>;

// A database value as a date and time: a date-time, a date (its midnight) or
// the stored text "yyyy-MM-dd hh:mm:ss.zzz"; invalid for NULL or other text.
QDateTime asDateTime(const QVariant& v);

} // namespace ward::report
