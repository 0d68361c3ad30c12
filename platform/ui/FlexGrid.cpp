/*
 * Wraps QTableWidget so that grid row 0 is the horizontal header and grid row r is table row r -
 * 1, a translation done in cell, ensureCell and textMatrix. Rows filled by setDataRows keep their
 * texts in plain_ without table items, and FlexGridDelegate draws those texts until ensureCell
 * creates an item seeded from them. alignmentFor turns the per-column codes in alignments_ into Qt
 * flags. One optional fit column is shrunk by fitColumn whenever a column width or the viewport
 * changes.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/ui/Units.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace ward::ui {

// Draws the cells that have no table item from the grid's plain texts.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid* grid)
        : QStyledItemDelegate(grid)
        , grid_(grid)
    {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // An empty plain_ means no setDataRows fill; a cell with an item draws from the item, so
        // only itemless cells fall back to the plain text.
        if (grid_->plain_.isEmpty() || grid_->item(index.row(), index.column()))
            return;
        const QString text = grid_->plainText(index.row(), index.column());
        if (text.isEmpty())
            return;
        option->text = text;
        option->features |= QStyleOptionViewItem::HasDisplay;
        // Alignment is worked out per text, so in a general column "12" goes right and "ab" goes
        // left.
        option->displayAlignment = grid_->alignmentFor(index.column(), text);
    }

private:
    FlexGrid* grid_;
};

FlexGrid::FlexGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // A grid is one tab stop: Tab leaves it for the next control instead of
    // walking its cells (which would move the current row).
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setItemDelegate(new FlexGridDelegate(this));
    // The plain texts stay with their rows when rows come and go.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // Only an insert inside the filled range adds entries: with 3 plain rows, inserting rows
        // 1..2 adds two empty lists at 1 and shifts old row 1 to 3. Appended rows get no entry,
        // which plainText reads as empty.
        if (!plain_.isEmpty() && first < plain_.size())
            plain_.insert(first, last - first + 1, QStringList());
    });
    // Removing table rows 1..4 from 3 plain rows removes min(3, 5) - 1 = 2 entries.
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (first < plain_.size())
            plain_.remove(first, qMin(int(plain_.size()), last + 1) - first);
    });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { plain_.clear(); });
    // Columns first, so the default is a 2 x 2 grid: one header row and one data row.
    setCols(2);
    setRows(2);
}

FlexGrid::~FlexGrid()
{
    // The model goes after this object's members; it must not reach them.
    disconnect(model(), nullptr, this, nullptr);
}

QString FlexGrid::plainText(int dataRow, int col) const
{
    if (dataRow < 0 || dataRow >= plain_.size())
        return {};
    return plain_.at(dataRow).value(col);
}

int FlexGrid::cols() const { return columnCount(); }

void FlexGrid::setCols(int cols)
{
    cols = qMax(0, cols);
    const int old = columnCount();
    setColumnCount(cols);
    alignments_.resize(cols);
    // Only newly added columns get AlignGeneral and a fresh header item; existing columns keep
    // their codes and headers.
    for (int c = old; c < cols; ++c) {
        alignments_[c] = AlignGeneral;
        // An empty header item, so that a new column shows no number.
        auto* header = new QTableWidgetItem;
        header->setTextAlignment(alignmentFor(c, {}));
        setHorizontalHeaderItem(c, header);
    }
}

// rowCount counts data rows only; the header adds one, so rows() is at least 1.
int FlexGrid::rows() const { return rowCount() + 1; }

// setRows(0) and setRows(1) both leave no data rows.
void FlexGrid::setRows(int rows) { setRowCount(qMax(1, rows) - 1); }

bool FlexGrid::inRange(int row, int col) const { return row >= 0 && row < rows() && col >= 0 && col < cols(); }

QTableWidgetItem* FlexGrid::cell(int row, int col) const
{
    if (!inRange(row, col))
        return nullptr;
    return row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
}

QTableWidgetItem* FlexGrid::ensureCell(int row, int col)
{
    if (!inRange(row, col)) {
        qWarning("FlexGrid: cell (%d, %d) outside %d rows, %d columns", row, col, rows(), cols());
        return nullptr;
    }
    if (QTableWidgetItem* existing = cell(row, col))
        return existing;
    // A new data item starts from the plain text, so writing or colouring a cell keeps the text
    // drawn so far.
    auto* created = new QTableWidgetItem(row > 0 ? plainText(row - 1, col) : QString());
    created->setTextAlignment(alignmentFor(col, created->text()));
    if (row == 0)
        setHorizontalHeaderItem(col, created);
    else
        setItem(row - 1, col, created);
    return created;
}

QString FlexGrid::textMatrix(int row, int col) const
{
    if (const QTableWidgetItem* it = cell(row, col))
        return it->text();
    return row > 0 ? plainText(row - 1, col) : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (QTableWidgetItem* it = ensureCell(row, col)) {
        it->setText(text);
        // Only general columns re-align on each write; other codes were applied when the item was
        // made or by setColAlignment.
        if (alignments_.value(col) == AlignGeneral)
            it->setTextAlignment(alignmentFor(col, text));
    }
}

int FlexGrid::colWidth(int col) const
{
    // A hidden column reports 0, matching setColWidth(0), which hides it.
    if (col < 0 || col >= cols() || isColumnHidden(col))
        return 0;
    return static_cast<int>(pxToTwips(columnWidth(col)));
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        return;
    if (twips <= 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        setColumnWidth(col, twipsToPx(twips));
        // The width given to the fit column becomes the ceiling that fitColumn never grows it
        // past.
        if (col == fitColumn_)
            fitColumnWidth_ = columnWidth(col);
    }
    // Any column's new width changes what the fitted column may take.
    fitColumn();
}

void FlexGrid::setFitColumn(int col)
{
    fitColumn_ = col;
    // The width the column has when chosen becomes its ceiling; an out-of-range column gives 0.
    fitColumnWidth_ = col >= 0 && col < cols() ? columnWidth(col) : 0;
    fitColumn();
}

void FlexGrid::fitColumn()
{
    if (fitColumn_ < 0 || fitColumn_ >= cols() || isColumnHidden(fitColumn_))
        return;
    int others = 0;
    for (int col = 0; col < cols(); ++col)
        if (col != fitColumn_ && !isColumnHidden(col))
            others += columnWidth(col);
    // Viewport 500, other columns 350 and ceiling 200 give 150; other columns 550 give -50, bound
    // up to 1; a ceiling of 0 bounds it to 1.
    setColumnWidth(fitColumn_, qBound(1, viewport()->width() - others, qMax(1, fitColumnWidth_)));
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // The viewport narrows when the vertical scroll bar shows.
    fitColumn();
}

void FlexGrid::setRowHeightMin(int twips)
{
    const int minimum = twipsToPx(twips);
    verticalHeader()->setMinimumSectionSize(minimum);
    // The default height never drops below the font height plus 4 pixels, even when the minimum is
    // smaller.
    verticalHeader()->setDefaultSectionSize(qMax(minimum, fontMetrics().height() + 4));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setFixedHeight(2 * minimum);
}

int FlexGrid::colAlignment(int col) const { return alignments_.value(col, AlignGeneral); }

Qt::Alignment FlexGrid::alignmentFor(int col, const QString& text) const
{
    int code = alignments_.value(col, AlignGeneral);
    // Codes outside 0..8, AlignGeneral among them, pick by content: text that parses as a double
    // after trimming goes right-centre, anything else (empty included) left-centre.
    if (code < AlignLeftTop || code > AlignRightBottom) {
        bool number = false;
        text.trimmed().toDouble(&number);
        code = number ? AlignRightCenter : AlignLeftCenter;
    }
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // code / 3 picks the horizontal flag and code % 3 the vertical one, so 7 gives AlignRight |
    // AlignVCenter.
    return horizontal[code / 3] | vertical[code % 3];
}

void FlexGrid::setColAlignment(int col, int code)
{
    if (col < 0 || col >= cols())
        return;
    alignments_[col] = code;
    // Only cells with items are re-aligned here; the delegate aligns itemless plain cells when it
    // draws them.
    for (int r = 0; r < rows(); ++r) {
        if (QTableWidgetItem* it = cell(r, col))
            it->setTextAlignment(alignmentFor(col, it->text()));
    }
}

// currentRow() is -1 with no current cell, so row() then returns 0.
int FlexGrid::row() const { return currentRow() + 1; }

void FlexGrid::setRow(int row)
{
    // Row 0, the header, cannot become current; rows out of range are ignored.
    if (row >= 1 && row < rows())
        setCurrentCell(row - 1, qMax(0, currentColumn()));
}

int FlexGrid::col() const { return qMax(0, currentColumn()); }

void FlexGrid::setCol(int col)
{
    if (col >= 0 && col < cols())
        setCurrentCell(qMax(0, currentRow()), col);
}

void FlexGrid::setDataRows(int count, const std::function<QString(int, int)>& cellText)
{
    // Repaints are held off while the table is rebuilt, and the caller's update state is restored
    // afterwards.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    clearSelection();
    // Dropping to zero rows first deletes every existing item, so no old item hides a new plain
    // text.
    setRowCount(0);
    plain_.clear();
    count = qMax(0, count);
    // The rowsInserted handler skips these rows because plain_ is still empty; plain_ is assigned
    // only after the loop.
    setRowCount(count);
    const int columns = cols();
    QList<QStringList> texts;
    texts.reserve(count);
    for (int r = 0; r < count; ++r) {
        QStringList row;
        row.reserve(columns);
        // cellText is called count x columns times; columns added later have no plain text.
        for (int c = 0; c < columns; ++c)
            row << cellText(r, c);
        texts << std::move(row);
    }
    plain_ = std::move(texts);
    setUpdatesEnabled(updates);
    viewport()->update();
}

QColor FlexGrid::cellForeColor(int row, int col) const
{
    const QTableWidgetItem* it = cell(row, col);
    // A foreground set through setCellForeColor wins; otherwise the palette gives ButtonText for
    // the header and Text for data rows.
    if (it && it->foreground().style() != Qt::NoBrush)
        return it->foreground().color();
    return palette().color(row == 0 ? QPalette::ButtonText : QPalette::Text);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color)
{
    if (QTableWidgetItem* it = ensureCell(row, col))
        it->setForeground(color);
}

} // namespace ward::ui
