#include "platform/db/Recordset.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace ward::db {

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
    return data_->rows[size_t(pos_)][size_t(column)];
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
    return data_->rows[size_t(row)][size_t(c)];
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

} // namespace ward::db
