#include "orders/SlipLayout.h"
#include "platform/report/PagePainter.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>

// Each page part is one function that both measures and draws (the page
// painter's way): given no painter it only returns the height it takes, so
// pagination and drawing can never disagree.

namespace ward::orders::slip {

using report::asDateTime;
using report::PageHeight;
using report::PageWidth;
using report::Report;

namespace {

// A field of a row of the data source: NULL and a missing column alike as an
// invalid value.
const QVariant& present(const QVariant& v)
{
    static const QVariant null;
    return !v.isValid() || v.isNull() ? null : v;
}

const QVariant& cellValue(std::span<const QVariant> row, Field field)
{
    static const QVariant null;
    return size_t(field) < row.size() ? present(row[size_t(field)]) : null;
}

// One field of a source row, without making the row's other values.
const QVariant& sourceValue(const Report& report, int index, Field field)
{
    return present(report.dataSource().data().rows.cell(size_t(index), size_t(field)));
}

// A field holding a whole number, read without making the row's values.
std::optional<qint64> sourceInteger(const Report& report, int index, Field field)
{
    return report.dataSource().data().rows.integer(size_t(index), size_t(field));
}

QString textOf(const QVariant& v, Field field)
{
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

QString cellText(std::span<const QVariant> row, Field field) { return textOf(cellValue(row, field), field); }

QVariant qtyOf(const QVariant& v)
{
    if (!v.isValid())
        return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

std::span<const QVariant> sourceRow(const Report& report, int index)
{
    return report.dataSource().data().rows[size_t(index)];
}

// The pages of one filling laid out in a design. Coordinates are in tenths of
// a point on the A4 sheet.

// The lines of one order, in the order they are printed.
struct OrderGroup {
    std::vector<int> rows; // indices into the data source
};

// A horizontal strip of a page.
struct Band {
    enum Kind { OrderHeader, TableHeader, Line, OrderTotal, ListTotal };
    Kind kind;
    double y = 0;
    double height = 0;
    int group = -1;         // index into Pages::groups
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

struct Pages {
    std::vector<OrderGroup> groups;
    std::vector<Page> pages;
};

QString formatDate(const QVariant& value, Layout layout);
QString formatQty(const QVariant& value);

constexpr double MarginX = 420;
constexpr double MarginTop = 400;
constexpr double MarginBottom = 380;
constexpr double ContentWidth = PageWidth - 2 * MarginX;
constexpr double CellPadX = 45;
constexpr double CellPadY = 32;

// Columns of the lines table (SlipA and SlipB).
constexpr double SerialWidth = 480;
constexpr double CodeWidth = 1300;
// The amounts column holds a total of twelve characters in the bold cell
// style on one line (an order of nine-character amounts).
constexpr double QtyWidth = 900;
constexpr double TitleWidth = ContentWidth - SerialWidth - CodeWidth - QtyWidth;
constexpr double SerialX = MarginX;
constexpr double CodeX = SerialX + SerialWidth;
constexpr double TitleX = CodeX + CodeWidth;
constexpr double QtyX = TitleX + TitleWidth;

const QColor Ink(0x20, 0x20, 0x20);
const QColor Rule(0x40, 0x40, 0x40);
const QColor Hairline(0xC8, 0xC8, 0xC8);
const QColor HeadShade(0xE4, 0xE4, 0xE4);
const QColor OrderShade(0xF2, 0xF2, 0xF2);

enum class Style { Company, Title, ListCompany, ListTitle, Label, Text, TableHead, Cell, CellBold, Small, SmallItalic };

const report::TextStyle& style(Style s)
{
    static const report::TextStyle styles[] = {
        {170, true, false, Ink}, // Company
        {125, true, false, Ink}, // Title
        {140, true, false, Ink}, // ListCompany
        {110, true, false, Ink}, // ListTitle
        {90, true, false, Ink},  // Label
        {90, false, false, Ink}, // Text
        {85, true, false, Ink},  // TableHead
        {90, false, false, Ink}, // Cell
        {90, true, false, Ink},  // CellBold
        {80, false, false, Ink}, // Small
        {80, false, true, Ink},  // SmallItalic
    };
    return styles[int(s)];
}

// The page painter's parts in the slips' styles.
double lineSpacing(Style s) { return style(s).lineSpacing(); }
double textHeight(const QStringList& lines, Style s) { return report::textHeight(lines, style(s)); }
bool surelyOneLine(const QString& text, Style s, double width) { return report::surelyOneLine(text, style(s), width); }
QStringList wrap(const QString& text, Style s, double width) { return report::wrap(text, style(s), width); }
qsizetype lineCount(const QString& text, Style s, double width) { return report::lineCount(text, style(s), width); }
double text(QPainter* p, const QStringList& lines, Style s, double x, double top, double width,
            Qt::Alignment align = Qt::AlignLeft)
{
    return report::drawText(p, lines, style(s), x, top, width, align);
}
double text(QPainter* p, const QString& str, Style s, double x, double top, double width,
            Qt::Alignment align = Qt::AlignLeft)
{
    return report::drawText(p, str, style(s), x, top, width, align);
}
void rule(QPainter* p, double x1, double x2, double y, double weight, const QColor& color = Rule)
{
    report::drawRule(p, x1, x2, y, weight, color);
}

// The number of lines a row's text field takes: a text the field holds whole
// is read in place, without a copy.
qsizetype fieldLineCount(const Report& report, int row, Field field, Style style, double width)
{
    const QVariant& v = fieldValue(report, row, field);
    if (v.typeId() == QMetaType::QString) {
        const QString& s = *static_cast<const QString*>(v.constData());
        const int limit = fieldWidth(field);
        if ((limit <= 0 || s.size() <= limit) && surelyOneLine(s, style, width))
            return 1;
    }
    return lineCount(fieldText(report, row, field), style, width);
}

// A caption and its value side by side; returns the height taken.
double field(QPainter* p, const QString& label, const QString& value, double x, double top, double labelWidth,
             double valueWidth)
{
    const double h1 = text(p, label, Style::Label, x, top, labelWidth);
    const double h2 = text(p, value, Style::Text, x + labelWidth, top, valueWidth);
    return std::max(h1, h2);
}

QString asText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    return v.toString();
}

double qtyValue(const QVariant& v) { return v.isValid() ? v.toDouble() : 0.0; }

QString formatNumber(double value)
{
    QString s = QLocale::c().toString(value, 'f', 2);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// ---------------------------------------------------------------------------
// What every part of a page needs.

struct Ctx {
    const Report& report;
    const Pages& pages;
    Layout layout;
    int rowIndex(int group, int line) const { return pages.groups[size_t(group)].rows[size_t(line)]; }
    Row row(int group, int line) const { return slip::row(report, rowIndex(group, line)); }
    std::optional<Row> firstRow(int group) const
    {
        if (group < 0 || pages.groups[size_t(group)].rows.empty())
            return std::nullopt;
        return row(group, 0);
    }
    int lineCount(int group) const { return int(pages.groups[size_t(group)].rows.size()); }
    double groupTotal(int group) const
    {
        double sum = 0;
        for (int r : pages.groups[size_t(group)].rows)
            sum += qtyValue(qty(report, r));
        return sum;
    }
};

// ---------------------------------------------------------------------------
// Bands shared by both designs: the table's column captions and one line.

double tableHeader(QPainter* p)
{
    const double h = lineSpacing(Style::TableHead) + 2 * CellPadY;
    if (!p)
        return h;
    // Drawn relative to the band's top (the caller translates).
    p->fillRect(QRectF(MarginX, 0, ContentWidth, h), HeadShade);
    text(p, {QStringLiteral("S.No.")}, Style::TableHead, SerialX + CellPadX, CellPadY, SerialWidth - 2 * CellPadX,
         Qt::AlignHCenter);
    text(p, {QStringLiteral("Item Code")}, Style::TableHead, CodeX + CellPadX, CellPadY, CodeWidth - 2 * CellPadX);
    text(p, {QStringLiteral("Item Title")}, Style::TableHead, TitleX + CellPadX, CellPadY, TitleWidth - 2 * CellPadX);
    text(p, {QStringLiteral("Qty")}, Style::TableHead, QtyX + CellPadX, CellPadY, QtyWidth - 2 * CellPadX,
         Qt::AlignRight);
    rule(p, MarginX, MarginX + ContentWidth, h, 8);
    return h;
}

double lineBand(QPainter* p, const Ctx& c, int group, int line)
{
    const int rowIndex = c.rowIndex(group, line);
    // Pagination only counts lines; the texts are broken into lines when the
    // page that holds them is drawn.
    if (!p) {
        const qsizetype lines =
            std::max(fieldLineCount(c.report, rowIndex, ItemCode, Style::Cell, CodeWidth - 2 * CellPadX),
                     fieldLineCount(c.report, rowIndex, ItemTitle, Style::Cell, TitleWidth - 2 * CellPadX));
        return double(lines) * lineSpacing(Style::Cell) + 2 * CellPadY;
    }
    const Row r = slip::row(c.report, rowIndex);
    const WrappedRow w{wrap(r.itemCode, Style::Cell, CodeWidth - 2 * CellPadX),
                       wrap(r.itemTitle, Style::Cell, TitleWidth - 2 * CellPadX)};
    const double h = std::max(textHeight(w.code, Style::Cell), textHeight(w.title, Style::Cell)) + 2 * CellPadY;
    text(p, {QString::number(line + 1)}, Style::Cell, SerialX + CellPadX, CellPadY, SerialWidth - 2 * CellPadX,
         Qt::AlignHCenter);
    text(p, w.code, Style::Cell, CodeX + CellPadX, CellPadY, CodeWidth - 2 * CellPadX);
    text(p, w.title, Style::Cell, TitleX + CellPadX, CellPadY, TitleWidth - 2 * CellPadX);
    text(p, {formatQty(r.qty)}, Style::Cell, QtyX + CellPadX, CellPadY, QtyWidth - 2 * CellPadX, Qt::AlignRight);
    rule(p, MarginX, MarginX + ContentWidth, h, 4, Hairline);
    return h;
}

// The closing band of one order: number of lines and the sum of the quantities.
double orderTotal(QPainter* p, const Ctx& c, int group, const QString& caption)
{
    const double top = 50;
    const double h = top + lineSpacing(Style::CellBold) + 2 * CellPadY;
    if (!p)
        return h;
    rule(p, QtyX, MarginX + ContentWidth, 14, 6);
    rule(p, QtyX, MarginX + ContentWidth, 36, 6);
    text(p, {QStringLiteral("Lines: %1").arg(c.lineCount(group))}, Style::Text, SerialX + CellPadX, top + CellPadY,
         SerialWidth + CodeWidth - 2 * CellPadX);
    text(p, {caption}, Style::CellBold, TitleX + CellPadX, top + CellPadY, TitleWidth - 2 * CellPadX, Qt::AlignRight);
    text(p, {formatNumber(c.groupTotal(group))}, Style::CellBold, QtyX + CellPadX, top + CellPadY,
         QtyWidth - 2 * CellPadX, Qt::AlignRight);
    return h;
}

// ---------------------------------------------------------------------------
// SlipA: an order slip. The company and the title head the sheet, then the
// order's particulars, the lines as a table with their total, and the
// letter-head footer at the foot of the sheet.

double slipHeader(QPainter* p, const Ctx& c, const Page& page)
{
    double y = MarginTop;
    y += text(p, c.report.value1(), Style::Company, MarginX, y, ContentWidth, Qt::AlignHCenter);
    y += 50;
    QString title = c.report.reportTitle();
    if (page.continued)
        title += QStringLiteral(" (continued)");
    y += text(p, title, Style::Title, MarginX, y, ContentWidth, Qt::AlignHCenter);
    y += 70;
    rule(p, MarginX, MarginX + ContentWidth, y, 14);
    y += 120;

    const std::optional<Row> r = c.firstRow(page.group);
    const Layout lay = Layout::SlipA;
    const double leftWidth = ContentWidth * 0.6;
    const double leftLabel = 1050;
    const double rightX = MarginX + leftWidth;
    const double rightLabel = 700;
    const double gap = 45;
    double left = y;
    left += field(p, QStringLiteral("Order No."), r ? r->orderNo : QString(), MarginX, left, leftLabel,
                  leftWidth - leftLabel - 150)
            + gap;
    left += field(p, QStringLiteral("Patient"), r ? r->patientName : QString(), MarginX, left, leftLabel,
                  leftWidth - leftLabel - 150)
            + gap;
    left += field(p, QStringLiteral("Doctor"), r ? r->partyTitle : QString(), MarginX, left, leftLabel,
                  leftWidth - leftLabel - 150)
            + gap;
    double right = y;
    right += field(p, QStringLiteral("Date"), r ? formatDate(r->orderDate, lay) : QString(), rightX, right, rightLabel,
                   ContentWidth - leftWidth - rightLabel)
             + gap;
    right += field(p, QStringLiteral("Room"), r ? r->roomTitle : QString(), rightX, right, rightLabel,
                   ContentWidth - leftWidth - rightLabel)
             + gap;
    return std::max(left, right) + 80;
}

// The letter-head footer at the foot of every slip page; returns its height.
double slipFooter(QPainter* p, const Ctx& c)
{
    const QStringList lines = wrap(c.report.value2(), Style::SmallItalic, ContentWidth);
    const double h = 60 + textHeight(lines, Style::SmallItalic);
    if (p) {
        const double top = PageHeight - MarginBottom - h;
        rule(p, MarginX, MarginX + ContentWidth, top, 8);
        text(p, lines, Style::SmallItalic, MarginX, top + 60, ContentWidth, Qt::AlignHCenter);
    }
    return h;
}

// ---------------------------------------------------------------------------
// SlipB: an order list. A slim heading with the company and the title on
// every page, the table's captions, each order as a shaded heading with its
// lines and its total, and the footer with the page number.

double listHeader(QPainter* p, const Ctx& c)
{
    double y = MarginTop;
    y += text(p, c.report.value1(), Style::ListCompany, MarginX, y, ContentWidth);
    y += 30;
    y += text(p, c.report.reportTitle(), Style::ListTitle, MarginX, y, ContentWidth);
    y += 50;
    rule(p, MarginX, MarginX + ContentWidth, y, 14);
    return y + 90;
}

double listFooter(QPainter* p, const Ctx& c, int index, int count)
{
    const double pageNoWidth = 1600;
    const QStringList lines = wrap(c.report.value2(), Style::SmallItalic, ContentWidth - pageNoWidth);
    const double h = 60 + std::max(textHeight(lines, Style::SmallItalic), lineSpacing(Style::Small));
    if (p) {
        const double top = PageHeight - MarginBottom - h;
        rule(p, MarginX, MarginX + ContentWidth, top, 8);
        text(p, lines, Style::SmallItalic, MarginX, top + 60, ContentWidth - pageNoWidth);
        // A count of 0: the pages after this one are not laid out yet.
        const QString number = count > 0 ? QStringLiteral("Page %1 of %2").arg(index + 1).arg(count)
                                         : QStringLiteral("Page %1").arg(index + 1);
        text(p, {number}, Style::Small, MarginX + ContentWidth - pageNoWidth, top + 60, pageNoWidth, Qt::AlignRight);
    }
    return h;
}

// An order's heading in the list: number, entry time, patient, doctor, room.
double orderHeader(QPainter* p, const Ctx& c, int group, bool continued)
{
    // Only the fields the heading shows: every order's heading is measured.
    const int first = c.rowIndex(group, 0);
    struct {
        QString orderNo, patientName, partyTitle, roomTitle;
        QVariant orderDate;
    } r{fieldText(c.report, first, OrderNo), fieldText(c.report, first, PatientName),
        fieldText(c.report, first, PartyTitle), fieldText(c.report, first, RoomTitle),
        fieldValue(c.report, first, OrderDate)};
    const double top = 90; // space above the box
    const double pad = 45;
    const double x = MarginX + 60;
    const double leftWidth = ContentWidth * 0.58;
    const double rightX = MarginX + leftWidth;
    const double rightWidth = ContentWidth - leftWidth - 60;
    const double leftLabel = 900;
    const double rightLabel = 700;
    const double gap = 20;

    // Measure first (the box is filled before the text goes on it).
    auto rows = [&](QPainter* q) {
        double y = top + pad;
        QString number = r.orderNo;
        if (continued)
            number += QStringLiteral(" (continued)");
        const double a = field(q, QStringLiteral("Order No."), number, x, y, leftLabel, leftWidth - leftLabel - 150);
        const double b = field(q, QStringLiteral("Date"), formatDate(r.orderDate, Layout::SlipB), rightX, y, rightLabel,
                               rightWidth - rightLabel);
        y += std::max(a, b) + gap;
        y += field(q, QStringLiteral("Patient"), r.patientName, x, y, leftLabel, ContentWidth - leftLabel - 120) + gap;
        const QString& room = r.roomTitle; // the panel company stays on its own line
        const double d = field(q, QStringLiteral("Doctor"), r.partyTitle, x, y, leftLabel, leftWidth - leftLabel - 150);
        const double e = field(q, QStringLiteral("Room"), room, rightX, y, rightLabel, rightWidth - rightLabel);
        y += std::max(d, e);
        return y + pad;
    };
    const double h = rows(nullptr);
    if (p) {
        const QRectF box(MarginX, top, ContentWidth, h - top);
        p->fillRect(box, OrderShade);
        p->setPen(QPen(Hairline, 6));
        p->setBrush(Qt::NoBrush);
        p->drawRect(box);
        rows(p);
    }
    return h + 30;
}

double listTotal(QPainter* p, const Ctx& c)
{
    const double top = 120;
    const double h = top + 40 + lineSpacing(Style::Label);
    if (p) {
        rule(p, MarginX, MarginX + ContentWidth, top, 10);
        const int orders = int(c.pages.groups.size());
        const int lines = c.report.recordCount();
        text(p, {QStringLiteral("Orders: %1    Lines: %2").arg(orders).arg(lines)}, Style::Label, MarginX, top + 40,
             ContentWidth);
    }
    return h;
}

// ---------------------------------------------------------------------------

double band(QPainter* p, const Ctx& c, const Band& b)
{
    const bool slip = c.layout == Layout::SlipA;
    switch (b.kind) {
    case Band::TableHeader:
        return tableHeader(p);
    case Band::Line:
        return lineBand(p, c, b.group, b.line);
    case Band::OrderHeader:
        return orderHeader(p, c, b.group, b.continued);
    case Band::OrderTotal:
        return orderTotal(p, c, b.group, slip ? QStringLiteral("Total") : QStringLiteral("Order total"));
    case Band::ListTotal:
        return listTotal(p, c);
    }
    return 0;
}

std::vector<OrderGroup> groupRows(const Report& report)
{
    // One group per order, in order of date and then order id; an order's lines
    // in the order of the rows given (the query orders them where it matters:
    // the pharmacy's slip by the lines' text).
    // An order is known by its id (the id's text), a row without one by its
    // number. Ids are mostly whole numbers: those are looked up as numbers.
    QHash<qint64, int> byNumber;
    QHash<QString, int> byText;
    std::vector<OrderGroup> groups;
    auto idOf = [](const QVariant& v, bool& ok) {
        ok = v.isValid() && !v.isNull();
        return ok ? v.toLongLong(&ok) : 0;
    };
    int previous = -1; // the group of the row before: an order's lines mostly come together
    bool previousHasNumber = false;
    qint64 previousNumber = 0;
    const int count = report.recordCount();
    for (int i = 0; i < count; ++i) {
        const std::optional<qint64> wholeId = sourceInteger(report, i, OrderID);
        const QVariant& orderId = wholeId ? QVariant() : fieldValue(report, i, OrderID);
        const bool hasId = wholeId || orderId.isValid();
        bool numeric = wholeId.has_value();
        qint64 number = wholeId.value_or(0);
        if (!numeric && hasId && orderId.typeId() == QMetaType::LongLong) {
            number = orderId.toLongLong();
            numeric = true;
        } else if (!numeric && hasId) {
            // An id whose text is a whole number is the same order as that number.
            const QString t = orderId.toString();
            number = t.toLongLong(&numeric);
            numeric = numeric && QString::number(number) == t;
        }
        int group = -1;
        if (numeric && previousHasNumber && number == previousNumber) {
            group = previous;
        } else if (numeric) {
            auto it = byNumber.find(number);
            if (it == byNumber.end())
                it = byNumber.insert(number, int(groups.size()));
            group = it.value();
        } else {
            const QString key = hasId ? QStringLiteral("#") + orderId.toString()
                                      : QStringLiteral("no:") + fieldText(report, i, OrderNo);
            auto it = byText.find(key);
            if (it == byText.end())
                it = byText.insert(key, int(groups.size()));
            group = it.value();
        }
        if (group == int(groups.size()))
            groups.push_back({});
        groups[size_t(group)].rows.push_back(i);
        previous = group;
        previousHasNumber = numeric;
        previousNumber = number;
    }
    // Each order's sort key, read once from its first line.
    struct SortKey {
        bool dated = false;
        qint64 when = 0;
        bool hasId = false;
        qint64 id = 0;
    };
    std::vector<SortKey> keys(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        const int first = groups[g].rows.front();
        const QDateTime dt = asDateTime(fieldValue(report, first, OrderDate));
        keys[g].dated = dt.isValid();
        // The wall-clock time as stored: no time-zone look-up per order.
        keys[g].when = keys[g].dated ? dt.date().toJulianDay() * 86400000 + dt.time().msecsSinceStartOfDay() : 0;
        const std::optional<qint64> wholeId = sourceInteger(report, first, OrderID);
        keys[g].hasId = wholeId.has_value();
        keys[g].id = wholeId ? *wholeId : idOf(fieldValue(report, first, OrderID), keys[g].hasId);
    }
    std::vector<int> order(groups.size());
    for (size_t g = 0; g < order.size(); ++g)
        order[g] = int(g);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const SortKey& ka = keys[size_t(a)];
        const SortKey& kb = keys[size_t(b)];
        if (ka.dated != kb.dated)
            return ka.dated;
        if (ka.when != kb.when)
            return ka.when < kb.when;
        if (ka.hasId != kb.hasId)
            return ka.hasId;
        return ka.hasId && ka.id < kb.id;
    });
    std::vector<OrderGroup> sorted;
    sorted.reserve(groups.size());
    for (int g : order)
        sorted.push_back(std::move(groups[size_t(g)]));
    return sorted;
}

// Stacks bands on pages: a page takes bands while they fit above its footer.
class Stacker {
public:
    Stacker(Pages& out, const Ctx& c, double bottom)
        : out_(out)
        , c_(c)
        , bottom_(bottom)
    {}

    void newPage(int group, bool continued, double top)
    {
        out_.pages.push_back({});
        out_.pages.back().group = group;
        out_.pages.back().continued = continued;
        y_ = top;
        hasContent_ = false;
    }
    double height(Band b) const { return band(nullptr, c_, b); }
    // Whether `h` more fits on the current page.
    bool fits(double h) const { return y_ + h <= bottom_; }
    // A page that holds only its captions takes whatever comes, so a band
    // taller than a page cannot stall the layout.
    bool hasContent() const { return hasContent_; }
    void add(Band b, bool content = true) { add(b, height(b), content); }
    // Adds a band whose height the caller has measured already.
    void add(Band b, double h, bool content = true)
    {
        b.y = y_;
        b.height = h;
        y_ += b.height;
        out_.pages.back().bands.push_back(b);
        hasContent_ = hasContent_ || content;
    }

private:
    Pages& out_;
    const Ctx& c_;
    double bottom_;
    double y_ = 0;
    bool hasContent_ = false;
};

void layOutSlip(Pages& out, const Ctx& c)
{
    const double bottom = PageHeight - MarginBottom - slipFooter(nullptr, c) - 80;
    Stacker s(out, c, bottom);
    auto startPage = [&](int group, bool continued) {
        Page probe;
        probe.group = group;
        probe.continued = continued;
        s.newPage(group, continued, slipHeader(nullptr, c, probe));
        s.add({Band::TableHeader}, false);
    };
    if (out.groups.empty()) {
        startPage(-1, false);
        return;
    }
    for (int g = 0; g < int(out.groups.size()); ++g) {
        startPage(g, false);
        const int n = c.lineCount(g);
        const double total = s.height({Band::OrderTotal, 0, 0, g});
        for (int i = 0; i < n; ++i) {
            const Band line{Band::Line, 0, 0, g, i};
            // The last line stays with the total.
            const double need = s.height(line) + (i == n - 1 ? total : 0);
            if (!s.fits(need) && s.hasContent())
                startPage(g, true);
            s.add(line);
        }
        s.add({Band::OrderTotal, 0, 0, g});
    }
}

// The list's layout, carried on a page at a time: a hospital's week is
// thousands of pages, and the first is shown before the last is laid out.
// Each band is measured once.
class ListLayout {
public:
    ListLayout(Pages& out, const Ctx& c)
        : out_(out)
        , c_(c)
        // The footer's height does not depend on the page number's digits.
        , s_(out, c, PageHeight - MarginBottom - listFooter(nullptr, c, 0, 1) - 60)
        , top_(listHeader(nullptr, c))
        , total_(orderTotal(nullptr, c, 0, QString())) // the same for every order
    {
        startPage();
    }

    bool finished() const { return finished_; }
    // Lays out until the first `count` pages are whole (the page after them
    // begun) or the list has ended.
    void layOutUntil(size_t count)
    {
        while (!finished_ && out_.pages.size() <= count)
            step();
    }

private:
    void startPage()
    {
        s_.newPage(-1, false, top_);
        s_.add({Band::TableHeader}, false);
    }

    // Places the next order heading, line, order total or the list's total.
    void step()
    {
        if (group_ == int(out_.groups.size())) {
            const Band summary{Band::ListTotal};
            if (!s_.fits(s_.height(summary)) && s_.hasContent())
                startPage();
            s_.add(summary);
            finished_ = true;
            return;
        }
        const int g = group_;
        const int n = c_.lineCount(g);
        if (line_ < 0) {
            const Band head{Band::OrderHeader, 0, 0, g};
            const double headHeight = s_.height(head);
            // An order's heading goes on with at least its first line.
            lineHeight_ = s_.height({Band::Line, 0, 0, g, 0});
            if (!s_.fits(headHeight + lineHeight_ + (n == 1 ? total_ : 0)) && s_.hasContent())
                startPage();
            s_.add(head, headHeight);
            line_ = 0;
            return;
        }
        if (line_ < n) {
            const Band line{Band::Line, 0, 0, g, line_};
            if (line_ > 0)
                lineHeight_ = s_.height(line);
            const double need = lineHeight_ + (line_ == n - 1 ? total_ : 0);
            if (!s_.fits(need) && s_.hasContent()) {
                startPage();
                s_.add({Band::OrderHeader, 0, 0, g, -1, true});
            }
            s_.add(line, lineHeight_);
            ++line_;
            return;
        }
        s_.add({Band::OrderTotal, 0, 0, g}, total_);
        ++group_;
        line_ = -1;
    }

    Pages& out_;
    const Ctx& c_;
    Stacker s_;
    double top_;
    double total_;
    int group_ = 0;
    int line_ = -1; // the next line of the order; -1 before its heading
    double lineHeight_ = 0;
    bool finished_ = false;
};

QString formatDate(const QVariant& value, Layout layout)
{
    const QDateTime dt = asDateTime(value);
    if (!dt.isValid())
        return asText(value);
    const QDate d = dt.date();
    if (d.year() >= 1000 && d.year() <= 9999) {
        // What the C locale writes for these patterns, without its pattern parser
        // (a list formats a date for every order it measures).
        static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const QTime t = dt.time();
        // "dd-MMM-yyyy", then " hh:mm" on a list; written digit by digit.
        char out[17];
        auto two = [&out](int at, int v) {
            out[at] = char('0' + v / 10);
            out[at + 1] = char('0' + v % 10);
        };
        two(0, d.day());
        out[2] = '-';
        std::memcpy(out + 3, months[d.month() - 1], 3);
        out[6] = '-';
        two(7, d.year() / 100);
        two(9, d.year() % 100);
        if (layout == Layout::SlipA)
            return QString::fromLatin1(out, 11);
        out[11] = ' ';
        two(12, t.hour());
        out[14] = ':';
        two(15, t.minute());
        return QString::fromLatin1(out, 17);
    }
    return QLocale::c().toString(dt, layout == Layout::SlipA ? QStringLiteral("dd-MMM-yyyy")
                                                             : QStringLiteral("dd-MMM-yyyy hh:mm"));
}

QString formatQty(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    return formatNumber(value.toDouble());
}

void drawPage(QPainter& painter, const Report& report, Layout layout, const Pages& pages, int index, int count)
{
    if (index < 0 || index >= int(pages.pages.size()))
        return;
    const Page& page = pages.pages[size_t(index)];
    const Ctx c{report, pages, layout};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (layout == Layout::SlipA) {
        slipHeader(&painter, c, page);
        slipFooter(&painter, c);
    } else {
        listHeader(&painter, c);
        listFooter(&painter, c, index, count);
    }
    for (const Band& b : page.bands) {
        painter.save();
        painter.translate(0, b.y);
        band(&painter, c, b);
        painter.restore();
    }
    painter.restore();
}

// A slip is laid out whole at once; a list a page at a time, as far as it is
// asked for.
class LaidOutSlips : public report::LaidOutPages {
public:
    LaidOutSlips(const Report& report, Layout layout)
        : report_(report)
        , layout_(layout)
    {
        pages_.groups = groupRows(report);
        if (layout == Layout::SlipA)
            layOutSlip(pages_, ctx_);
        else
            list_.emplace(pages_, ctx_);
    }
    int pageCount() const override
    {
        layOutUntil(std::numeric_limits<size_t>::max());
        return int(pages_.pages.size());
    }
    int layOutPages(int count) const override
    {
        layOutUntil(size_t(std::max(count, 0)));
        return complete() ? int(pages_.pages.size()) : int(pages_.pages.size()) - 1;
    }
    bool complete() const override { return !list_ || list_->finished(); }
    void drawPage(QPainter& painter, int index) const override
    {
        layOutUntil(size_t(std::max(index, 0)) + 1);
        // A list's footer numbers the page among all pages; until the last is
        // laid out, the number of pages is not known and the page drawn is
        // drawn again when it is.
        slip::drawPage(painter, report_, layout_, pages_, index, complete() ? int(pages_.pages.size()) : 0);
    }

private:
    void layOutUntil(size_t count) const
    {
        if (list_)
            list_->layOutUntil(count);
    }

    const Report& report_;
    Layout layout_;
    mutable Pages pages_;
    const Ctx ctx_{report_, pages_, layout_};
    mutable std::optional<ListLayout> list_;
};

class SlipDesign : public report::PageDesign {
public:
    explicit SlipDesign(Layout layout)
        : layout_(layout)
    {}
    Layout layout() const { return layout_; }
    std::unique_ptr<report::LaidOutPages> layOut(const Report& report) const override
    {
        return std::make_unique<LaidOutSlips>(report, layout_);
    }

private:
    Layout layout_;
};

} // namespace

std::shared_ptr<const report::PageDesign> design(Layout layout)
{
    static const auto slipA = std::make_shared<const SlipDesign>(Layout::SlipA);
    static const auto slipB = std::make_shared<const SlipDesign>(Layout::SlipB);
    return layout == Layout::SlipA ? slipA : slipB;
}

Layout layoutOf(const Report& report)
{
    const auto* d = dynamic_cast<const SlipDesign*>(&report.design());
    return d ? d->layout() : Layout::SlipA;
}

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

Row row(const Report& report, int index)
{
    const std::span<const QVariant> src = sourceRow(report, index);
    Row r;
    r.orderId = cellValue(src, OrderID);
    r.orderNo = cellText(src, OrderNo);
    r.orderDate = cellValue(src, OrderDate);
    r.patientName = cellText(src, PatientName);
    r.partyTitle = cellText(src, PartyTitle);
    r.roomTitle = cellText(src, RoomTitle);
    r.itemId = cellValue(src, ItemID);
    r.itemCode = cellText(src, ItemCode);
    r.itemTitle = cellText(src, ItemTitle);
    r.qty = qtyOf(cellValue(src, Qty));
    return r;
}

std::vector<Row> rows(const Report& report)
{
    std::vector<Row> all;
    all.reserve(size_t(report.recordCount()));
    for (int i = 0; i < report.recordCount(); ++i)
        all.push_back(row(report, i));
    return all;
}

QString fieldText(const Report& report, int index, Field field)
{
    return textOf(sourceValue(report, index, field), field);
}

const QVariant& fieldValue(const Report& report, int index, Field field) { return sourceValue(report, index, field); }

QVariant qty(const Report& report, int index) { return qtyOf(sourceValue(report, index, Qty)); }

} // namespace ward::orders::slip
