#pragma once
// Inside the report engine: the pages of one filling, laid out once and drawn
// as often as asked (printer, PDF, viewer). Coordinates are in tenths of a
// point (1/720 inch) on an A4 sheet.
#include "platform/report/Report.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

class QPainter;

namespace ward::report {

// The lines of one order, in the order they are printed.
struct OrderGroup {
    std::vector<int> rows; // indices into Report::rows()
};

// A horizontal strip of a page.
struct Band {
    enum Kind { OrderHeader, TableHeader, Line, OrderTotal, ListTotal };
    Kind kind;
    double y = 0;
    double height = 0;
    int group = -1;         // index into LaidOutPages::groups
    int line = -1;          // Line: position of the line in its group (0-based)
    bool continued = false; // OrderHeader: the order began on an earlier page
};

struct Page {
    int group = -1;         // SlipA: the order this slip page belongs to
    bool continued = false; // SlipA: not the slip's first page
    std::vector<Band> bands;
};

// Texts of one row broken into the lines they take in their table cells.
struct WrappedRow {
    QStringList code;
    QStringList title;
};

struct LaidOutPages {
    std::vector<OrderGroup> groups;
    std::vector<Page> pages;
};

namespace layout {

constexpr double PageWidth = 210.0 / 25.4 * 720.0;
constexpr double PageHeight = 297.0 / 25.4 * 720.0;

// Lays out the current filling of the report in its design.
LaidOutPages layOut(const Report& report);

// Draws one page; the painter's coordinates are tenths of a point with the
// sheet's top-left corner at the origin.
void drawPage(QPainter& painter, const Report& report, const LaidOutPages& pages, int index);

// A database value as a date and time: a date-time, a date (its midnight) or
// the stored text "yyyy-MM-dd hh:mm:ss.zzz"; invalid for NULL or other text.
QDateTime asDateTime(const QVariant& v);

// Texts as the pages print them.
QString formatDate(const QVariant& value, Layout layout);
QString formatQty(const QVariant& value);

} // namespace layout
} // namespace ward::report
