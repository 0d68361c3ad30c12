#pragma once
// A client-side row set: every row is fetched when the statement runs, so the
// row count is known at once. Values are QVariant; NULL is an invalid/null
// QVariant. Date-time columns come back as QDateTime.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace ward::db {

class Connection;

// The rows of a result, their cells stored in blocks of many rows: a list of
// tens of thousands of rows takes a few hundred allocations instead of one per
// row, and growing it never moves the rows it holds. A row is a span of
// width() cells; a row given shorter is filled up with NULL.
class ResultRows {
public:
    ResultRows() = default;
    ResultRows(std::initializer_list<std::vector<QVariant>> rows);
    ResultRows(ResultRows&&) noexcept = default;
    ResultRows& operator=(ResultRows&&) noexcept = default;
    ResultRows(const ResultRows& other);
    ResultRows& operator=(const ResultRows& other);

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    size_t width() const { return width_; }
    std::span<const QVariant> operator[](size_t row) const { return {cell(row), width_}; }
    std::span<QVariant> operator[](size_t row) { return {cell(row), width_}; }

    // Sets the number of cells of each row; only while there is no row.
    void setWidth(size_t width);
    // Appends a row of NULL cells and returns it to be filled.
    std::span<QVariant> appendRow();
    void push_back(const std::vector<QVariant>& row);
    // Keeps the first `rows` rows, or adds rows of NULL cells up to that many.
    void resize(size_t rows);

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
    // Cells a block holds at most (about 64 KB), whole rows only.
    static constexpr size_t kBlockCells = 2048;
    QVariant* cell(size_t row) const { return blocks_[row / rowsPerBlock_].get() + (row % rowsPerBlock_) * width_; }

    std::vector<std::unique_ptr<QVariant[]>> blocks_;
    size_t width_ = 0;
    size_t rowsPerBlock_ = kBlockCells;
    size_t count_ = 0;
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
