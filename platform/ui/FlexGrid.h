#pragma once
// A read-only grid whose row 0 is the header row, addressed the way the window
// designs address their grids: rows and columns counted with the header row,
// cell texts by (row, column), column widths in twips and alignment codes.
//
// The header row is drawn by the horizontal header, so the table's own row
// numbers (QTableWidget signals, currentRow()) are the grid's row minus one;
// use row()/col() for the grid's numbers. A grid is one tab stop: Tab and
// Shift+Tab move to the next or previous control, never from cell to cell.
#include <QColor>
#include <QTableWidget>
#include <QVector>
#include <functional>

namespace ward::ui {

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    // Column alignment codes (left/centre/right, each top/middle/bottom; 9 = general:
    // numbers to the right, other text to the left).
    enum AlignmentCode {
        AlignLeftTop = 0,
        AlignLeftCenter = 1,
        AlignLeftBottom = 2,
        AlignCenterTop = 3,
        AlignCenterCenter = 4,
        AlignCenterBottom = 5,
        AlignRightTop = 6,
        AlignRightCenter = 7,
        AlignRightBottom = 8,
        AlignGeneral = 9
    };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    int cols() const;
    void setCols(int cols);
    // Rows including the header row; never fewer than 1.
    int rows() const;
    void setRows(int rows);

    // Text of a cell; row 0 is the header. Out of range: empty / ignored.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Width in twips; 0 hides the column, which keeps its cells.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);

    // Rows at least this many twips high and never lower than one line of the
    // grid's font with its cell margins (a row lower than its text cuts the
    // text short with "..."); every data row alike. The header row is twice the
    // minimum, as the list designs set it.
    void setRowHeightMin(int twips);

    // The column gives up width, down to what the other shown columns leave in
    // the grid, so that the columns never make the grid scroll sideways (also
    // once the vertical scroll bar shows); it never grows past its own width.
    void setFitColumn(int col);

    int colAlignment(int col) const;
    void setColAlignment(int col, int code);

    // The current cell in grid numbers (row 0 when no data row is current).
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int col);

    // Replaces every data row at once with `count` rows whose texts come from
    // cellText(dataRow, col), dataRow counted from 0 (grid row dataRow + 1).
    // The same as cutting the grid back to its header and writing each cell,
    // for lists of thousands of rows: the texts are kept as plain strings and
    // drawn from there, a table item is made only for a cell that is written
    // or coloured later, and nothing repaints until the grid is filled.
    void setDataRows(int count, const std::function<QString(int dataRow, int col)>& cellText);

    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);

private:
    friend class FlexGridDelegate;
    QString plainText(int dataRow, int col) const;
    QTableWidgetItem* cell(int row, int col) const;
    QTableWidgetItem* ensureCell(int row, int col);
    bool inRange(int row, int col) const;
    Qt::Alignment alignmentFor(int col, const QString& text) const;

    void resizeEvent(QResizeEvent* event) override;
    void fitColumn();

    int fitColumn_ = -1;
    int fitColumnWidth_ = 0; // the fitted column's own width, pixels
    QVector<int> alignments_;
    // Texts of the rows filled by setDataRows, by data row; follows rows
    // inserted and removed.
    QList<QStringList> plain_;
};

} // namespace ward::ui
