#include "platform/db/Recordset.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace ward::db {

ResultRows::ResultRows(std::initializer_list<std::vector<QVariant>> rows)
{
    for (const std::vector<QVariant>& row : rows)
        push_back(row);
}

ResultRows::ResultRows(const ResultRows& other) { *this = other; }

ResultRows& ResultRows::operator=(const ResultRows& other)
{
    if (this == &other)
        return *this;
    ResultRows copy;
    copy.setWidth(other.width_);
    for (size_t r = 0; r < other.count_; ++r) {
        const std::span<const QVariant> from = other[r];
        std::copy(from.begin(), from.end(), copy.appendRow().begin());
    }
    *this = std::move(copy);
    return *this;
}

void ResultRows::setWidth(size_t width)
{
    Q_ASSERT(count_ == 0);
    if (count_ != 0)
        return;
    width_ = width;
    rowsPerBlock_ = width == 0 ? kBlockCells : std::max<size_t>(1, kBlockCells / width);
}

std::span<QVariant> ResultRows::appendRow()
{
    if (count_ == blocks_.size() * rowsPerBlock_)
        blocks_.push_back(std::make_unique<QVariant[]>(rowsPerBlock_ * std::max<size_t>(width_, 1)));
    ++count_;
    return (*this)[count_ - 1];
}

void ResultRows::push_back(const std::vector<QVariant>& row)
{
    if (row.size() > width_) {
        // A wider row widens every row before it.
        ResultRows wider;
        wider.setWidth(row.size());
        for (size_t r = 0; r < count_; ++r) {
            const std::span<const QVariant> old = std::as_const(*this)[r];
            std::copy(old.begin(), old.end(), wider.appendRow().begin());
        }
        *this = std::move(wider);
    }
    const std::span<QVariant> cells = appendRow();
    std::copy(row.begin(), row.end(), cells.begin());
}

void ResultRows::resize(size_t rows)
{
    while (count_ < rows)
        appendRow();
    for (size_t r = rows; r < count_; ++r)
        for (QVariant& v : (*this)[r])
            v = QVariant();
    count_ = std::min(count_, rows);
    blocks_.resize((count_ + rowsPerBlock_ - 1) / rowsPerBlock_);
}

Recordset::Recordset(ResultData data, std::weak_ptr<Connection> origin, QString sql, QVariantList params)
    : data_(std::make_shared<ResultData>(std::move(data)))
    , origin_(std::move(origin))
    , sql_(std::move(sql))
    , params_(std::move(params))
{}

int Recordset::columnIndex(const QString& field) const
{
    const auto& cols = data_->columns;
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::value(int column) const
{
    if (bof() || eof())
        throw DbError(ErrNoCurrentRow,
                      QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    if (column < 0 || column >= fieldCount())
        throw DbError(
            ErrNoField,
            QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    const std::span<const QVariant> row = data_->rows[size_t(pos_)];
    return size_t(column) < row.size() ? row[size_t(column)] : QVariant();
}

QVariant Recordset::value(const QString& field) const
{
    int c = columnIndex(field);
    if (c < 0)
        throw DbError(
            ErrNoField,
            QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: ")
                + field);
    return value(c);
}

bool Recordset::isNull(const QString& field) const
{
    QVariant v = value(field);
    return !v.isValid() || v.isNull();
}

QVariant Recordset::at(int row, const QString& field) const
{
    int c = columnIndex(field);
    if (c < 0)
        throw DbError(
            ErrNoField,
            QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: ")
                + field);
    if (row < 0 || row >= recordCount())
        throw DbError(ErrNoCurrentRow,
                      QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    const std::span<const QVariant> cells = data_->rows[size_t(row)];
    return size_t(c) < cells.size() ? cells[size_t(c)] : QVariant();
}

Recordset Recordset::clone() const
{
    Recordset r = *this; // shares the rows, own cursor
    r.pos_ = 0;
    return r;
}

void Recordset::requery()
{
    auto c = origin_.lock();
    if (!c)
        throw DbError(ErrNotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    Recordset fresh = c->execute(sql_, params_);
    data_ = fresh.data_;
    pos_ = 0;
}

void Recordset::reorderRows(const std::vector<size_t>& order)
{
    if (data_.use_count() > 1)
        data_ = std::make_shared<ResultData>(*data_);
    ResultRows reordered;
    reordered.setWidth(data_->rows.width());
    for (size_t r : order) {
        const std::span<QVariant> from = data_->rows[r];
        std::move(from.begin(), from.end(), reordered.appendRow().begin());
    }
    data_->rows = std::move(reordered);
    pos_ = 0;
}

} // namespace ward::db
