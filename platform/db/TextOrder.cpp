#include "platform/db/TextOrder.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <vector>

namespace ward::db {

namespace {

// Writes c in UTF-8 at out, returning the end.
char* putUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// The folded text in UTF-8, appended to key: UTF-8 bytes order as their
// characters do, which is how the database's collation compares folded
// characters.
void appendTextOrderKey(QByteArray& key, QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    const qsizetype start = key.size();
    // Room for four bytes per UTF-16 unit, more than any character or its
    // folding takes.
    key.resize(start + 4 * n);
    char* const begin = key.data() + start;
    char* out = begin;
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            *out++ = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            continue;
        }
        if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        out = putUtf8(out, QChar::toCaseFolded(c));
    }
    key.truncate(start + (out - begin));
}

} // namespace

QByteArray textOrderKey(QStringView text)
{
    QByteArray key;
    key.reserve(text.size() + text.size() / 2);
    appendTextOrderKey(key, text);
    return key;
}

Recordset sortedByText(Recordset rows, const QString& field)
{
    const int column = rows.columnIndex(field);
    if (column < 0)
        throw DbError(
            ErrNoField,
            QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: ")
                + field);
    // Every row's key in one buffer, and its first eight bytes as a number so
    // that most comparisons are one integer comparison.
    struct Entry {
        quint64 head;
        qsizetype from;
        qsizetype size;
        size_t row;
        bool isNull;
    };
    const ResultRows& in = rows.data().rows;
    std::vector<Entry> entries;
    entries.reserve(in.size());
    QByteArray keys;
    for (size_t r = 0; r < in.size(); ++r) {
        const QVariant& v = in[r][size_t(column)];
        Entry e{0, keys.size(), 0, r, v.isNull()};
        if (!e.isNull) {
            if (v.metaType().id() == QMetaType::QString)
                appendTextOrderKey(keys, *static_cast<const QString*>(v.constData()));
            else
                appendTextOrderKey(keys, v.toString());
            e.size = keys.size() - e.from;
            for (qsizetype i = 0; i < 8; ++i)
                e.head = (e.head << 8) | (i < e.size ? quint8(keys[e.from + i]) : 0);
        }
        entries.push_back(e);
    }
    const QByteArrayView all(keys);
    std::stable_sort(entries.begin(), entries.end(), [&all](const Entry& a, const Entry& b) {
        if (a.isNull != b.isNull)
            return a.isNull;
        if (a.head != b.head)
            return a.head < b.head;
        return all.sliced(a.from, a.size) < all.sliced(b.from, b.size);
    });
    std::vector<size_t> order;
    order.reserve(entries.size());
    for (const Entry& e : entries)
        order.push_back(e.row);
    rows.reorderRows(order);
    return rows;
}

} // namespace ward::db
