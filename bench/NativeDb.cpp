// Native SQLite connections: sample values, and the hand-written side of the
// layer's overhead comparison.
#include "bench/NativeDb.h"

#include <algorithm>

namespace ward::bench {

volatile std::uint64_t NativeStatement::sink_ = 0;

// A row set of the layer as text, in the same form as NativeStatement::rows().
std::vector<QStringList> layerRows(const db::Recordset& rs)
{
    std::vector<QStringList> out;
    for (const auto& r : rs.data().rows) {
        QStringList row;
        for (const QVariant& v : r) {
            if (!v.isValid() || v.isNull()) {
                row << QStringLiteral("<null>");
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::QDateTime:
                row << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                row << NativeStatement::numberText(v.toDouble());
                break;
            default:
                row << v.toString();
                break;
            }
        }
        out.push_back(row);
    }
    return out;
}

// Compares two row sets; `ordered` false compares them as multisets (a
// statement without ORDER BY may return its rows in any order).
QString compareRows(std::vector<QStringList> a, std::vector<QStringList> b, bool ordered)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 rows by hand, %2 through the layer").arg(a.size()).arg(b.size());
    if (!ordered) {
        auto less = [](const QStringList& x, const QStringList& y) { return x.join(QChar(1)) < y.join(QChar(1)); };
        std::sort(a.begin(), a.end(), less);
        std::sort(b.begin(), b.end(), less);
    }
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return QStringLiteral("row %1 differs: [%2] by hand, [%3] through the layer")
                .arg(i + 1)
                .arg(a[i].join(QStringLiteral(" | ")), b[i].join(QStringLiteral(" | ")));
    return {};
}
} // namespace ward::bench
