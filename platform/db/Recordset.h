#pragma once
// A client-side row set: every row is fetched when the statement runs, so the
// row count is known at once. Values are QVariant; NULL is an invalid/null
// QVariant. Date-time columns come back as QDateTime.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace ward::db {

class Connection;

// The rows of a result, their cells kept in blocks of whole rows (about 64 KB
// each). Filling needs one allocation per block instead of one per row, and
// no block is ever moved or grown: a list of tens of thousands of rows is
// built and freed without copying cells or touching fresh memory twice. A row
// reads as a span of its cells.
class RowTable {
public:
    using Row = std::span<const QVariant>;

    RowTable() = default;
    RowTable(std::initializer_list<std::vector<QVariant>> rows)
    {
        for (const auto& r : rows)
            push_back(r);
    }
    RowTable(const RowTable& other) { *this = other; }
    RowTable& operator=(const RowTable& other)
    {
        if (this == &other)
            return *this;
        clear();
        for (size_t r = 0; r < other.size(); ++r) {
            const Row from = other[r];
            const std::span<QVariant> to = appendRow(from.size());
            std::copy(from.begin(), from.end(), to.begin());
        }
        return *this;
    }
    RowTable(RowTable&&) noexcept = default;
    RowTable& operator=(RowTable&&) noexcept = default;

    size_t size() const { return rows_; }
    bool empty() const { return rows_ == 0; }
    Row operator[](size_t row) const { return {cell(row), width_}; }
    std::span<QVariant> operator[](size_t row) { return {cell(row), width_}; }

    // Adds a row of `width` null cells and returns them to be filled. Every
    // row of a table has the width of its first row.
    std::span<QVariant> appendRow(size_t width)
    {
        if (rows_ == 0 && blocks_.empty()) {
            width_ = width;
            // Rows per block: a power of two, so a row's block is a shift away.
            const size_t fit = std::max<size_t>(1, kBlockCells / std::max<size_t>(1, width));
            shift_ = 0;
            while ((size_t(2) << shift_) <= fit)
                ++shift_;
        }
        Q_ASSERT(width == width_);
        const size_t perBlock = size_t(1) << shift_;
        if ((rows_ >> shift_) >= blocks_.size())
            blocks_.push_back(std::make_unique<QVariant[]>(perBlock * std::max<size_t>(1, width_)));
        ++rows_;
        return (*this)[rows_ - 1];
    }
    void push_back(const std::vector<QVariant>& row)
    {
        const std::span<QVariant> cells = appendRow(row.size());
        std::copy(row.begin(), row.end(), cells.begin());
    }
    // Keeps the first `rows` rows (a smaller count only).
    void truncate(size_t rows)
    {
        while (rows_ > rows) {
            for (QVariant& v : (*this)[rows_ - 1])
                v = QVariant();
            --rows_;
        }
        blocks_.resize((rows_ + (size_t(1) << shift_) - 1) >> shift_);
    }
    void clear()
    {
        blocks_.clear();
        rows_ = 0;
        width_ = 0;
        shift_ = 0;
    }

    class const_iterator {
    public:
        const_iterator(const RowTable* t, size_t row)
            : t_(t)
            , row_(row)
        {}
        Row operator*() const { return (*t_)[row_]; }
        const_iterator& operator++()
        {
            ++row_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return row_ == o.row_; }

    private:
        const RowTable* t_;
        size_t row_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, rows_}; }

private:
    static constexpr size_t kBlockCells = 2048; // 64 KB of cells
    QVariant* cell(size_t row) const
    {
        return blocks_[row >> shift_].get() + (row & ((size_t(1) << shift_) - 1)) * width_;
    }

    std::vector<std::unique_ptr<QVariant[]>> blocks_;
    size_t width_ = 0;
    size_t rows_ = 0;
    unsigned shift_ = 0;
};

struct ResultData {
    QStringList columns;
    RowTable rows;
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
    int absolutePosition() const { return pos_ + 1; } // 1-based, as the design counts
    void moveFirst() { pos_ = 0; }
    void moveLast() { pos_ = recordCount() - 1; }
    void moveNext()
    {
        if (pos_ < recordCount())
            ++pos_;
    }
    void movePrevious()
    {
        if (pos_ >= 0)
            --pos_;
    }
    void moveTo(int index0) { pos_ = index0; }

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

    const ResultData& data() const { return *data_; }

private:
    std::shared_ptr<ResultData> data_ = std::make_shared<ResultData>();
    int pos_ = 0;
    std::weak_ptr<Connection> origin_;
    QString sql_;
    QVariantList params_;
};

} // namespace ward::db
