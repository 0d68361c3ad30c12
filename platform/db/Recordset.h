#pragma once
// A client-side row set: every row is fetched when the statement runs, so the
// row count is known at once. Values are QVariant; NULL is an invalid/null
// QVariant. Date-time columns come back as QDateTime.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ward::db {

class Connection;

// The rows of a result, their cells stored in blocks of many rows: a list of
// tens of thousands of rows takes a few hundred allocations instead of one per
// row, and growing it never moves the rows it holds. A row is a span of
// width() cells; a row given shorter is filled up with NULL.
//
// Rows read from a database keep each cell as the database gave it (a number,
// or the text's bytes) and make the cell's value the first time the cell is
// read: a window that shows the first page of a long list makes the values of
// that page, not of every row, and a list nobody reads costs no values at all.
// The value is the same whenever it is made. Reading a cell may therefore
// change the row set's memory: a row set is used on one thread at a time.
class ResultRows {
public:
    ResultRows();
    ~ResultRows();
    ResultRows(std::initializer_list<std::vector<QVariant>> rows);
    ResultRows(ResultRows&&) noexcept;
    ResultRows& operator=(ResultRows&&) noexcept;
    ResultRows(const ResultRows& other);
    ResultRows& operator=(const ResultRows& other);

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    size_t width() const { return width_; }
    // A whole row, every cell made.
    std::span<const QVariant> operator[](size_t row) const { return rowCells(row); }
    std::span<QVariant> operator[](size_t row) { return rowCells(row); }
    // One cell, made when first read; the other cells of its row stay as read.
    const QVariant& cell(size_t row, size_t column) const;
    // The whole number a cell holds, read without making its value; nothing
    // when the cell holds anything else (NULL, a text, a decimal number).
    std::optional<qint64> integer(size_t row, size_t column) const;

    // Sets the number of cells of each row; only while there is no row.
    void setWidth(size_t width);
    // Appends a row of NULL cells and returns it to be filled.
    std::span<QVariant> appendRow();
    void push_back(const std::vector<QVariant>& row);
    // Keeps the first `rows` rows, or adds rows of NULL cells up to that many.
    void resize(size_t rows);

    // Rows as a database gives them. The columns whose texts become date-times
    // when they have the stored form 'YYYY-MM-DD HH:MM:SS.fff' (set after
    // setWidth, before the first row).
    void setDateTimeColumns(const std::vector<bool>& columns);
    // Appends a row of NULL cells, then filled by the set* calls below.
    void appendReadRow();
    void setInteger(size_t column, qint64 value);
    void setReal(size_t column, double value);
    // The bytes are UTF-8 text; they are copied.
    void setText(size_t column, const char* bytes, int size);
    void setBlob(size_t column, const void* bytes, int size);

    class const_iterator {
    public:
        using value_type = std::span<const QVariant>;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        const_iterator(const ResultRows* rows, size_t index)
            : rows_(rows)
            , index_(index)
        {}
        std::span<const QVariant> operator*() const { return (*rows_)[index_]; }
        const_iterator& operator++()
        {
            ++index_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        const ResultRows* rows_ = nullptr;
        size_t index_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

private:
    // Cells a block holds at most, whole rows only.
    static constexpr size_t kBlockCells = 2048;
    struct ReadCell;
    struct Block;
    struct Columns;

    std::span<QVariant> rowCells(size_t row) const;
    // The block of a row, its values' cells there (NULL until made).
    Block& blockWithValues(size_t row) const;
    // Cell i of a block, made when it is still as read.
    QVariant& madeCell(Block& b, size_t i, size_t column) const;
    Block& lastBlockFor(bool read);
    ReadCell& readCell(size_t column);

    mutable std::vector<Block> blocks_; // values are made on first read
    size_t width_ = 0;
    size_t rowsPerBlock_ = kBlockCells;
    size_t count_ = 0;
    std::unique_ptr<Columns> columns_; // texts as read and the values made of them
    ReadCell* readRow_ = nullptr;      // the cells of the row appendReadRow() appended last
};

struct ResultData {
    QStringList columns;
    ResultRows rows;
};

class Recordset {
public:
    Recordset() = default;
    Recordset(ResultData data, std::weak_ptr<Connection> origin = {}, QString sql = {}, QVariantList params = {});

    int recordCount() const { return int(data_->rows.size()); }
    int fieldCount() const { return int(data_->columns.size()); }
    QString fieldName(int i) const { return data_->columns.at(i); }
    const QStringList& fieldNames() const { return data_->columns; }

    // Cursor: positioned on the first row after a query (EOF when empty).
    bool bof() const { return pos_ < 0 || data_->rows.empty(); }
    bool eof() const { return pos_ >= recordCount() || data_->rows.empty(); }
    void moveFirst() { pos_ = 0; }
    void moveNext()
    {
        if (pos_ < recordCount())
            ++pos_;
    }

    // Field of the current row by name (case ignored). Throws DbError when the
    // name is unknown or there is no current row.
    QVariant value(const QString& field) const;
    QVariant value(int column) const;
    bool isNull(const QString& field) const;
    bool hasField(const QString& field) const { return columnIndex(field) >= 0; }
    int columnIndex(const QString& field) const;

    // Value in a given row (0-based) without moving the cursor.
    QVariant at(int row, const QString& field) const;

    // A second cursor over the same rows.
    Recordset clone() const;
    // Runs the statement again on its connection and replaces the rows.
    void requery();
    // Puts the rows in a new order: row i becomes the row at order[i], which
    // lists every row once. Other cursors over the same rows keep theirs; the
    // cursor goes to the first row.
    void reorderRows(const std::vector<size_t>& order);

    const ResultData& data() const { return *data_; }

private:
    std::shared_ptr<ResultData> data_ = std::make_shared<ResultData>();
    int pos_ = 0;
    std::weak_ptr<Connection> origin_;
    QString sql_;
    QVariantList params_;
};

} // namespace ward::db
