#include "platform/db/Recordset.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QDateTime>

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace ward::db {

namespace {

// 'YYYY-MM-DD HH:MM:SS.fff', the form the database stores date-times in.
bool looksLikeStoredDateTime(const char* t, int n)
{
    if (n != 23)
        return false;
    static const char shape[] = "dddd-dd-dd dd:dd:dd.ddd";
    for (int i = 0; i < 23; ++i) {
        if (shape[i] == 'd') {
            if (t[i] < '0' || t[i] > '9')
                return false;
        } else if (t[i] != shape[i])
            return false;
    }
    return true;
}

QDateTime parseStoredDateTime(const char* t)
{
    auto num = [t](int a, int len) {
        int v = 0;
        for (int i = a; i < a + len; ++i)
            v = v * 10 + (t[i] - '0');
        return v;
    };
    return QDateTime(QDate(num(0, 4), num(5, 2), num(8, 2)), QTime(num(11, 2), num(14, 2), num(17, 2), num(20, 3)));
}

// A cell not made yet is NULL and holds nothing to release: its value is
// constructed in place rather than assigned, which a list of hundreds of
// thousands of cells notices.
template <typename T>
void makeCell(QVariant& cell, const T& value)
{
    new (&cell) QVariant(value);
}

} // namespace

// A cell as the database gave it. Made: the block's value is the cell's (NULL
// until set); the other kinds still have to be made into the value.
struct ResultRows::ReadCell {
    enum Kind : quint8 { Made, Integer, Real, Text, Blob };
    Kind kind = Made;
    // A text kept for its column (1 and up; 0: not kept): every cell with
    // its bytes shares one value.
    quint16 kept = 0;
    qint32 size = 0; // bytes of a text or blob
    union {
        qint64 integer;
        double real;
        const char* bytes;
    } v{0};
};

struct ResultRows::Block {
    std::unique_ptr<QVariant[]> cells; // the values, made when the block is first read
    std::unique_ptr<ReadCell[]> read;  // the cells as read; none for rows given as values
};

// The texts of the rows read and the values made of them. Lists repeat their
// texts: an order's number, entry time, patient, doctor and room on each of its
// lines, a test's title on thousands of lines. A text equal to the column's
// text in the row before, or to one the column keeps, is stored once, and the
// value made of it (the string, the date-time placed in the local zone) is
// shared by every cell holding it. Values are implicitly shared, so a caller
// that changes one changes its own copy.
struct ResultRows::Columns {
    static constexpr size_t kChunk = 64 * 1024;
    static constexpr size_t kMaxKept = 1024;
    static constexpr int kMaxKeptLength = 256;
    static constexpr int kTrial = 512; // lookups after which a column's share of repeats is judged

    struct Column {
        bool dateTimes = false;
        // While reading: the text of the row before and the texts kept.
        const char* last = nullptr;
        qint32 lastSize = 0;
        quint16 lastKept = 0;
        bool keeping = true;
        int lookups = 0;
        int hits = 0;
        std::unordered_map<std::string_view, std::pair<const char*, quint16>> kept;
        // While making values: the value made last and those of the kept texts.
        const char* lastMade = nullptr;
        qint32 lastMadeSize = 0;
        QVariant lastValue;
        std::vector<QVariant> made; // by kept text, NULL until made
    };

    explicit Columns(size_t width)
        : columns(width)
    {}

    // A copy of the bytes that lives as long as the row set.
    const char* store(const char* bytes, size_t size)
    {
        if (size == 0)
            return "";
        if (size > room) {
            if (size > kChunk / 4) {
                chunks.push_back(std::make_unique_for_overwrite<char[]>(size));
                std::memcpy(chunks.back().get(), bytes, size);
                return chunks.back().get();
            }
            chunks.push_back(std::make_unique_for_overwrite<char[]>(kChunk));
            next = chunks.back().get();
            room = kChunk;
        }
        char* at = next;
        std::memcpy(at, bytes, size);
        next += size;
        room -= size;
        return at;
    }

    void read(size_t column, ReadCell& cell, const char* bytes, int size)
    {
        Column& k = columns[column];
        cell.kind = ReadCell::Text;
        cell.size = size;
        if (k.last && k.lastSize == size && std::memcmp(k.last, bytes, size_t(size)) == 0) {
            cell.v.bytes = k.last;
            cell.kept = k.lastKept;
            return;
        }
        const char* stored = nullptr;
        quint16 kept = 0;
        if (k.keeping) {
            const auto it = k.kept.find(std::string_view(bytes, size_t(size)));
            if (it != k.kept.end()) {
                stored = it->second.first;
                kept = it->second.second;
                ++k.hits;
            }
        }
        if (!stored) {
            stored = store(bytes, size_t(size));
            if (k.keeping && k.kept.size() < kMaxKept && size <= kMaxKeptLength) {
                kept = quint16(k.kept.size() + 1);
                k.kept.emplace(std::string_view(stored, size_t(size)), std::make_pair(stored, kept));
            }
        }
        // A column of ever new texts (numbers, times) stops looking them up.
        if (k.keeping && ++k.lookups == kTrial) {
            k.keeping = k.hits * 2 >= k.lookups;
            k.lookups = k.hits = 0;
        }
        k.last = stored;
        k.lastSize = size;
        k.lastKept = kept;
        cell.v.bytes = stored;
        cell.kept = kept;
    }

    void make(size_t column, const ReadCell& cell, QVariant& value)
    {
        Column& k = columns[column];
        if (cell.v.bytes == k.lastMade && cell.size == k.lastMadeSize) {
            makeCell(value, k.lastValue);
            return;
        }
        if (cell.kept) {
            if (k.made.size() < cell.kept)
                k.made.resize(k.kept.size());
            const QVariant& made = k.made[cell.kept - 1];
            if (made.isValid()) {
                makeCell(value, made);
                k.lastMade = cell.v.bytes;
                k.lastMadeSize = cell.size;
                k.lastValue = made;
                return;
            }
        }
        if (k.dateTimes && looksLikeStoredDateTime(cell.v.bytes, cell.size))
            makeCell(value, parseStoredDateTime(cell.v.bytes));
        else
            makeCell(value, QString::fromUtf8(cell.v.bytes, cell.size));
        if (cell.kept)
            k.made[cell.kept - 1] = value;
        k.lastMade = cell.v.bytes;
        k.lastMadeSize = cell.size;
        k.lastValue = value;
    }

    std::vector<Column> columns;
    std::vector<std::unique_ptr<char[]>> chunks;
    char* next = nullptr;
    size_t room = 0;
};

ResultRows::ResultRows() = default;
ResultRows::~ResultRows() = default;
ResultRows::ResultRows(ResultRows&&) noexcept = default;
ResultRows& ResultRows::operator=(ResultRows&&) noexcept = default;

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
    columns_.reset();
}

ResultRows::Block& ResultRows::blockWithValues(size_t row) const
{
    Block& b = blocks_[row / rowsPerBlock_];
    if (!b.cells)
        b.cells = std::make_unique<QVariant[]>(rowsPerBlock_ * std::max<size_t>(width_, 1));
    return b;
}

QVariant& ResultRows::madeCell(Block& b, size_t i, size_t column) const
{
    QVariant& value = b.cells[i];
    if (!b.read)
        return value;
    ReadCell& cell = b.read[i];
    switch (cell.kind) {
    case ReadCell::Made:
        return value;
    case ReadCell::Integer:
        makeCell(value, qlonglong(cell.v.integer));
        break;
    case ReadCell::Real:
        makeCell(value, cell.v.real);
        break;
    case ReadCell::Text:
        columns_->make(column, cell, value);
        break;
    case ReadCell::Blob:
        makeCell(value, QByteArray(cell.v.bytes, cell.size));
        break;
    }
    cell.kind = ReadCell::Made;
    return value;
}

const QVariant& ResultRows::cell(size_t row, size_t column) const
{
    static const QVariant null;
    if (row >= count_ || column >= width_)
        return null;
    return madeCell(blockWithValues(row), (row % rowsPerBlock_) * width_ + column, column);
}

std::optional<qint64> ResultRows::integer(size_t row, size_t column) const
{
    if (row >= count_ || column >= width_)
        return std::nullopt;
    const Block& b = blocks_[row / rowsPerBlock_];
    const size_t i = (row % rowsPerBlock_) * width_ + column;
    if (b.read && b.read[i].kind == ReadCell::Integer)
        return b.read[i].v.integer;
    if (b.read && b.read[i].kind != ReadCell::Made)
        return std::nullopt;
    if (!b.cells || b.cells[i].typeId() != QMetaType::LongLong)
        return std::nullopt;
    return b.cells[i].toLongLong();
}

std::span<QVariant> ResultRows::rowCells(size_t row) const
{
    Block& b = blockWithValues(row);
    const size_t first = (row % rowsPerBlock_) * width_;
    for (size_t c = 0; c < width_; ++c)
        madeCell(b, first + c, c);
    return {b.cells.get() + first, width_};
}

ResultRows::Block& ResultRows::lastBlockFor(bool read)
{
    if (count_ == blocks_.size() * rowsPerBlock_)
        blocks_.emplace_back();
    Block& b = blocks_.back();
    const size_t cells = rowsPerBlock_ * std::max<size_t>(width_, 1);
    if (read && !b.read)
        b.read = std::make_unique<ReadCell[]>(cells);
    if (!read && !b.cells)
        b.cells = std::make_unique<QVariant[]>(cells);
    return b;
}

std::span<QVariant> ResultRows::appendRow()
{
    lastBlockFor(false);
    ++count_;
    return (*this)[count_ - 1];
}

void ResultRows::setDateTimeColumns(const std::vector<bool>& columns)
{
    if (!columns_)
        columns_ = std::make_unique<Columns>(width_);
    for (size_t c = 0; c < width_ && c < columns.size(); ++c)
        columns_->columns[c].dateTimes = columns[c];
}

void ResultRows::appendReadRow()
{
    if (!columns_)
        columns_ = std::make_unique<Columns>(width_);
    Block& b = lastBlockFor(true);
    readRow_ = b.read.get() + (count_ % rowsPerBlock_) * width_;
    ++count_;
}

ResultRows::ReadCell& ResultRows::readCell(size_t column) { return readRow_[column]; }

void ResultRows::setInteger(size_t column, qint64 value)
{
    ReadCell& cell = readCell(column);
    cell.kind = ReadCell::Integer;
    cell.v.integer = value;
}

void ResultRows::setReal(size_t column, double value)
{
    ReadCell& cell = readCell(column);
    cell.kind = ReadCell::Real;
    cell.v.real = value;
}

void ResultRows::setText(size_t column, const char* bytes, int size)
{
    columns_->read(column, readCell(column), bytes, size);
}

void ResultRows::setBlob(size_t column, const void* bytes, int size)
{
    ReadCell& cell = readCell(column);
    cell.kind = ReadCell::Blob;
    cell.size = size;
    cell.v.bytes = columns_->store(static_cast<const char*>(bytes), size_t(size));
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
    return data_->rows.cell(size_t(pos_), size_t(column));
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
    return data_->rows.cell(size_t(row), size_t(c));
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
