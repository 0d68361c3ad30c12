#pragma once
// A client-side row set: every row is fetched when the statement runs, so the
// row count is known at once. Values are QVariant; NULL is an invalid/null
// QVariant. Date-time columns come back as QDateTime.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace ward::db {

class Connection;

struct ResultData {
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;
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
