#pragma once
// What page designs draw tables with: text styles measured once, texts broken
// into the lines they take in a cell's width, boxes of text and rules. Every
// part measures and draws alike: given no painter it only returns the height
// it takes, so a design's pagination and its drawing can never disagree.
// Coordinates and sizes are in tenths of a point (see Report.h).
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QPainter;

namespace ward::report {

// A font at a size in tenths of a point and the colour of its text, with what
// pagination asks of it again and again measured once. Made when a page is
// first laid out (measuring needs the application's fonts).
class TextStyle {
public:
    TextStyle(int size, bool bold, bool italic, const QColor& ink);

    const QFont& font() const { return font_; }
    const QColor& ink() const { return ink_; }
    double lineSpacing() const { return lineSpacing_; }
    // The advance of a printable ASCII character (from the blank to '~').
    double asciiAdvance(char16_t ch) const { return ascii_[ch - 0x20]; }

private:
    QFont font_;
    QColor ink_;
    double lineSpacing_ = 0;
    double ascii_[95] = {};
};

// The height of lines of text (at least one line).
double textHeight(const QStringList& lines, const TextStyle& style);

// True when the text surely takes one line in the width, decided without
// shaping it: printable ASCII only (so no line break), and the sum of its
// characters' advances fits with room to spare for kerning.
bool surelyOneLine(const QString& text, const TextStyle& style, double width);

// Breaks a text into the lines it takes in a given width: at its own line
// breaks, then between words, and inside a word only when the word alone is
// too wide. The same texts recur on thousands of lines of a list, so results
// are kept for the next ask.
QStringList wrap(const QString& text, const TextStyle& style, double width);

// The number of lines a text takes in the width (at least one).
qsizetype lineCount(const QString& text, const TextStyle& style, double width);

// Draws lines of text from (x, top) in a box of the given width; returns the
// height they take. Without a painter only measures.
double drawText(QPainter* p, const QStringList& lines, const TextStyle& style, double x, double top, double width,
                Qt::Alignment align = Qt::AlignLeft);
// The same for a text broken into the lines it takes in the width.
double drawText(QPainter* p, const QString& s, const TextStyle& style, double x, double top, double width,
                Qt::Alignment align = Qt::AlignLeft);

// A horizontal rule from x1 to x2 at y; nothing without a painter.
void drawRule(QPainter* p, double x1, double x2, double y, double weight, const QColor& color);

} // namespace ward::report
