/*
 * Measures text for table cells, breaks it into lines and draws it. Every drawing function returns
 * the height it takes, and with a null painter it only returns that height, so pagination and
 * drawing go through the same code. TextStyle measures the line spacing and the advance of each
 * printable ASCII character once. surelyOneLine uses those advances to skip shaping short ASCII
 * texts. Other texts go to QTextLayout through wrapText, and wrap keeps the results in one
 * process-wide cache that lineCount and the string overload of drawText share.
 */
#include "platform/report/PagePainter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <unordered_map>

namespace ward::report {

namespace {

// CR LF and lone CR become LF first, so each paragraph is split once. A paragraph of blanks only
// gives one empty line. Trailing empty lines are dropped, but at least one line is kept: "a\n\n"
// gives "a", "", "" and then just "a".
QStringList wrapText(const QString& text, const TextStyle& style, double width)
{
    QStringList out;
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QFont& f = style.font();
    for (const QString& para : normal.split(QLatin1Char('\n'))) {
        if (para.trimmed().isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout tl(para, f);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        tl.setTextOption(opt);
        tl.beginLayout();
        // Each line's width must be set before the next createLine. Trailing blanks are cut from
        // each piece so right and centred alignment are not shifted by spaces.
        for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
            line.setLineWidth(width);
            const QString piece = para.mid(line.textStart(), line.textLength());
            qsizetype end = piece.size();
            while (end > 0 && piece.at(end - 1).isSpace())
                --end;
            out << piece.left(end);
        }
        tl.endLayout();
    }
    while (out.size() > 1 && out.last().isEmpty())
        out.removeLast();
    if (out.isEmpty())
        out << QString();
    return out;
}

} // namespace

TextStyle::TextStyle(int size, bool bold, bool italic, const QColor& ink)
    : font_(QStringLiteral("DejaVu Sans"))
    , ink_(ink)
{
    font_.setStyleHint(QFont::SansSerif);
    // Sizes are in tenths of a point; unhinted glyphs scale evenly to any device.
    font_.setPixelSize(size);
    font_.setBold(bold);
    font_.setItalic(italic);
    font_.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF fm(font_);
    lineSpacing_ = fm.lineSpacing();
    // ascii_ has 95 entries, from ' ' at index 0 to '~' at index 94.
    for (char ch = ' '; ch <= '~'; ++ch)
        ascii_[ch - ' '] = fm.horizontalAdvance(QLatin1Char(ch));
}

double textHeight(const QStringList& lines, const TextStyle& style)
{
    return std::max<qsizetype>(1, lines.size()) * style.lineSpacing();
}

bool surelyOneLine(const QString& text, const TextStyle& style, double width)
{
    // A 5% margin leaves room for kerning, which the summed advances do not include.
    const double room = width * 0.95;
    double sum = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // Control characters (line breaks among them) and non-ASCII characters fall through to
        // full shaping. asciiAdvance is only valid for 0x20 to 0x7E.
        if (u < 0x20 || u > 0x7E)
            return false;
        sum += style.asciiAdvance(u);
        if (sum > room)
            return false;
    }
    return true;
}

QStringList wrap(const QString& text, const TextStyle& style, double width)
{
    if (surelyOneLine(text, style, width)) {
        // Trims the same way wrapText does, so the shortcut and full wrapping give identical
        // lines.
        if (text.trimmed().isEmpty())
            return {QString()};
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1).isSpace())
            --end;
        return {text.left(end)};
    }
    struct Key {
        QString text;
        const TextStyle* style;
        double width;
        bool operator==(const Key& o) const { return style == o.style && width == o.width && text == o.text; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            return qHash(k.text) ^ std::hash<const TextStyle*>()(k.style) * 31 ^ std::hash<double>()(k.width);
        }
    };
    // Keyed by the TextStyle's address, not by its font, so each style object has its own entries.
    // The whole cache is dropped once it holds more than 20000 entries.
    static std::unordered_map<Key, QStringList, KeyHash> cache;
    if (cache.size() > 20000)
        cache.clear();
    Key key{text, &style, width};
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(std::move(key), wrapText(text, style, width)).first;
    return it->second;
}

qsizetype lineCount(const QString& text, const TextStyle& style, double width)
{
    if (surelyOneLine(text, style, width))
        return 1;
    return std::max<qsizetype>(1, wrap(text, style, width).size());
}

double drawText(QPainter* p, const QStringList& lines, const TextStyle& style, double x, double top, double width,
                Qt::Alignment align)
{
    const double ls = style.lineSpacing();
    if (p) {
        const QFontMetricsF fm(style.font());
        p->setFont(style.font());
        p->setPen(style.ink());
        double base = top + fm.ascent();
        for (const QString& line : lines) {
            double lx = x;
            if (align & Qt::AlignRight)
                lx = x + width - fm.horizontalAdvance(line);
            else if (align & Qt::AlignHCenter)
                lx = x + (width - fm.horizontalAdvance(line)) / 2;
            p->drawText(QPointF(lx, base), line);
            base += ls;
        }
    }
    // An empty list still counts as one line, matching textHeight and lineCount.
    return std::max<qsizetype>(1, lines.size()) * ls;
}

double drawText(QPainter* p, const QString& s, const TextStyle& style, double x, double top, double width,
                Qt::Alignment align)
{
    if (!p)
        return double(lineCount(s, style, width)) * style.lineSpacing();
    return drawText(p, wrap(s, style, width), style, x, top, width, align);
}

void drawRule(QPainter* p, double x1, double x2, double y, double weight, const QColor& color)
{
    if (!p)
        return;
    QPen pen(color, weight);
    pen.setCapStyle(Qt::FlatCap);
    p->setPen(pen);
    p->drawLine(QPointF(x1, y), QPointF(x2, y));
}

} // namespace ward::report
