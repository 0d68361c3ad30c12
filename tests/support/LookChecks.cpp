/*
 * Finds texts that a user would see cut off or wrongly broken, and controls lying outside their
 * parents, in a window's widgets. cutTexts visits each shown widget that is not inside a composite
 * control and picks a check by type. Each check computes the room the style gives the text,
 * measures the text with the widget's font, and appends a message to a shared list. Wrapped texts
 * are also rendered into a TextDevice, whose TextRecorder keeps the drawn text items, to test that
 * lines break only between words. outOfView walks each button's and item view's parents up to the
 * viewport.
 */
#include "tests/support/LookChecks.h"

#include "platform/ui/FlexGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QValidator>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <map>

namespace ward::test {

namespace {

// A caption as drawn: "&&" is one "&", a single "&" marks the access key.
QString shownCaption(const QString& caption)
{
    // An "&" followed by any character is dropped and that character is kept, so "Save && &Quit"
    // gives "Save & Quit"; a lone "&" at the end stays.
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

// Adds only the nearest named ancestor inside the window, skipping the scroll area's viewport: an
// unnamed line edit inside "form" gives "form.QLineEdit".
QString nameOf(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && p->objectName() != QLatin1String("qt_scrollarea_viewport")) {
            name = p->objectName() + QLatin1Char('.') + name;
            break;
        }
    return name;
}

// The text in the room: one line, or wrapped into the room's height.
void check(QStringList& out, const QString& what, const QFont& font, const QString& text, const QRect& room, bool wrap)
{
    // Blank text cannot be cut.
    if (text.trimmed().isEmpty())
        return;
    const QFontMetrics fm(font);
    // Measured at the room's width with a height of 100000, which stands in for no limit. Width
    // overflows when a line or an unbreakable word is too long; height overflows when there are
    // too many lines.
    if (wrap || text.contains(u'\n')) {
        const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), wrap ? int(Qt::TextWordWrap) : 0, text);
        if (need.width() > room.width() || need.height() > room.height())
            out << QStringLiteral("%1 '%2' needs %3x%4 px, has %5x%6")
                       .arg(what, text)
                       .arg(need.width())
                       .arg(need.height())
                       .arg(room.width())
                       .arg(room.height());
        return;
    }
    // On one line only the horizontal advance is compared; the height is not checked.
    const int need = fm.horizontalAdvance(text);
    if (need > room.width())
        out << QStringLiteral("%1 '%2' needs %3 px, has %4").arg(what, text).arg(need).arg(room.width());
}

// A paint device that keeps the texts painted on it and where: what a control
// draws, read back as the user sees it.
class TextRecorder : public QPaintEngine {
public:
    // Drawing calls other than text are discarded; only text items and the current transform are
    // kept.
    TextRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // The transform is tracked so positions are recorded in device coordinates: a child painted
    // with an offset lands where it sits in the widget.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QPointF at = transform_.map(p);
        // The baseline is rounded to an int so items on one line group together in lines(); x
        // stays fractional for ordering.
        items.push_back({qRound(at.y()), at.x(), item.text()});
    }
    Type type() const override { return QPaintEngine::User; }

    struct Item {
        int baseline;
        qreal x;
        QString text;
    };
    std::vector<Item> items;

private:
    QTransform transform_;
};

// Metrics come from the widget, so fonts lay out as they do on screen; depth is 32 and the pixel
// ratio is 1.
class TextDevice : public QPaintDevice {
public:
    explicit TextDevice(const QWidget* w)
        : w_(w)
    {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    // The painted texts, one per baseline, top to bottom.
    QStringList lines() const
    {
        // std::map keeps baselines ascending, that is top to bottom. Items on one baseline are
        // sorted by x and joined: "world" at x 40 and "hello " at x 0 give "hello world".
        std::map<int, std::vector<TextRecorder::Item>> byLine;
        for (const TextRecorder::Item& i : engine_.items)
            byLine[i.baseline].push_back(i);
        QStringList out;
        for (auto& [baseline, items] : byLine) {
            std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
            QString line;
            for (const auto& i : items)
                line += i.text;
            out << line;
        }
        return out;
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return w_->width();
        case PdmHeight:
            return w_->height();
        case PdmWidthMM:
            return w_->widthMM();
        case PdmHeightMM:
            return w_->heightMM();
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
            return w_->logicalDpiX();
        case PdmDpiY:
            return w_->logicalDpiY();
        case PdmPhysicalDpiX:
            return w_->physicalDpiX();
        case PdmPhysicalDpiY:
            return w_->physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget* w_;
    mutable TextRecorder engine_;
};

// A text drawn on several lines breaks only between words: each drawn line
// holds whole words of the text, in order.
void checkBreaks(QStringList& out, QWidget* w, const QString& text)
{
    // Renders the widget with its children into the recorder, not onto the screen.
    TextDevice device(w);
    w->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    const QStringList lines = device.lines();
    // A single line has no break to check.
    if (lines.size() < 2)
        return;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
    // next counts the text's words matched so far. If "open file" is drawn as "open fi" / "le",
    // then "fi" differs from "file" and is reported. Drawn words past the end of the text are
    // reported too.
    qsizetype next = 0;
    for (const QString& line : lines) {
        for (const QString& word : line.split(blanks, Qt::SkipEmptyParts)) {
            if (next >= words.size() || words[next] != word) {
                out << QStringLiteral("%1 '%2' breaks inside a word: '%3'").arg(nameOf(w), text, lines.join("' / '"));
                return;
            }
            ++next;
        }
    }
}

// The longest value a number box takes: as many digits as its rules let in;
// 0 for a box that takes other text too, or any number of digits.
int longestNumber(const QLineEdit* e)
{
    // No validator means no limit on what is typed, so there is no longest value.
    const QValidator* v = e->validator();
    if (!v)
        return 0;
    // A validator that does not reject a letter takes other text, so the box is not a number box.
    QString letter = QStringLiteral("x");
    int pos = 1;
    if (v->validate(letter, pos) != QValidator::Invalid)
        return 0;
    constexpr int kUnlimited = 40;
    int longest = 0;
    // Tries n eights for n up to maxLength or 40 and stops at the first one rejected or shortened
    // by the validator. With five digits allowed, n = 6 fails, so the result is 5.
    for (int n = 1; n <= std::min(kUnlimited, e->maxLength()); ++n) {
        QString digits(n, u'8');
        int at = n;
        if (v->validate(digits, at) == QValidator::Invalid || digits.size() < n)
            break;
        longest = n;
    }
    // Reaching 40 means no limit was found, which is reported as 0.
    return longest >= kUnlimited ? 0 : longest;
}

// Visible relative to the window, even if the window is not on screen, and with a nonzero size.
bool shown(const QWidget* w, const QWidget* window)
{
    return w->isVisibleTo(window) && w->width() > 0 && w->height() > 0;
}

// A part of a composite control (a grid's corner button, a picker's box) is
// measured with its control.
bool partOfControl(const QWidget* w, const QWidget* window)
{
    // Only ancestors below the window count.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

void checkLabel(QStringList& out, QLabel* l)
{
    // Plain font metrics cannot measure rich text, so it is skipped.
    if (l->textFormat() == Qt::RichText || l->text().isEmpty())
        return;
    // Room is the contents rect with the label's margin removed on each side.
    QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    // A negative indent is computed from the frame: half an "x" wide when framed, otherwise 0. The
    // indent is then taken off the width only.
    const int indent =
        l->indent() >= 0 ? l->indent() : (l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(u'x') / 2 : 0);
    room.setWidth(room.width() - indent);
    // Only a label with a buddy treats "&" as an access-key marker.
    const QString text = l->buddy() ? shownCaption(l->text()) : l->text();
    check(out, nameOf(l), l->font(), text, room, l->wordWrap());
    if (l->wordWrap())
        checkBreaks(out, l, text);
}

void checkButton(QStringList& out, QAbstractButton* b)
{
    if (b->text().isEmpty())
        return;
    // The option is filled in as the button's own paint would fill it, so the style returns the
    // same contents rect.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    if (auto* push = qobject_cast<QPushButton*>(b)) {
        if (push->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        if (push->isFlat())
            opt.features |= QStyleOptionButton::Flat;
    }
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b))
        contents = QStyle::SE_RadioButtonContents;
    // The style draws the caption inside the button's frame.
    const QRect room = b->style()->subElementRect(contents, &opt, b);
    // Wrapping comes from a dynamic "wordWrap" property; a button without one is measured on one
    // line.
    const bool wrap = b->property("wordWrap").toBool();
    check(out, nameOf(b), b->font(), shownCaption(b->text()), room, wrap);
    if (wrap)
        checkBreaks(out, b, shownCaption(b->text()));
}

// A line edit's room for its text: inside its frame, its text margins and
// the small margin it keeps on either side.
QRect lineEditRoom(QLineEdit* e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    r = r.marginsRemoved(e->textMargins());
    return r.adjusted(2, 0, -2, 0);
}

void checkCombo(QStringList& out, QComboBox* c, bool filled)
{
    // The editable branch checks no entries: it only reports an unfocused field whose cursor is
    // not at the start while its text is wider than its room.
    if (c->isEditable()) {
        // A list the user is not in shows the start of a text too long for it.
        QLineEdit* e = c->lineEdit();
        if (e && !c->hasFocus() && e->cursorPosition() != 0
            && e->fontMetrics().horizontalAdvance(e->text()) > lineEditRoom(e).width())
            out << QStringLiteral("%1 '%2' shows its end").arg(nameOf(c), e->text());
        return;
    }
    if (c->currentText().isEmpty())
        return;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    // Measured as a non-editable field, since this branch only handles non-editable combos.
    opt.editable = false;
    opt.currentText = c->currentText();
    opt.frame = c->hasFrame();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    check(out, nameOf(c), c->font(), c->currentText(), field, false);
    // When filled, every other entry is checked against the same field, since choosing it would
    // show it there.
    if (!filled)
        return;
    for (int i = 0; i < c->count(); ++i)
        if (i != c->currentIndex())
            check(out, nameOf(c) + QStringLiteral(" entry"), c->font(), c->itemText(i), field, false);
}

// Called only when filled. It checks that the longest number the box takes, for example "88888"
// for five digits, fits its room.
void checkNumberBox(QStringList& out, QLineEdit* e)
{
    if (const int longest = longestNumber(e))
        check(out, nameOf(e) + QStringLiteral(" filled"), e->font(), QString(longest, u'8'), lineEditRoom(e), false);
}

void checkSpinBox(QStringList& out, QAbstractSpinBox* s)
{
    // The spin box's inner line edit holds its text and font; without one there is nothing to
    // measure.
    auto* e = s->findChild<QLineEdit*>();
    if (!e)
        return;
    check(out, nameOf(s), e->font(), e->text(), lineEditRoom(e), false);
}

void checkGrid(QStringList& out, ui::FlexGrid* g, bool withCells)
{
    QHeaderView* header = g->horizontalHeader();
    QStyleOptionHeader opt;
    opt.initFrom(header);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, header);
    // Cell text keeps the focus frame's margin plus 1 px on each side.
    const int cellMargin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    // The columns fit the grid: it never scrolls sideways.
    int columns = 0;
    // Hidden columns take no width.
    for (int col = 0; col < g->cols(); ++col)
        if (!g->isColumnHidden(col))
            columns += g->columnWidth(col);
    if (columns > g->viewport()->width())
        out << QStringLiteral("%1 columns are %2 px wide, the grid shows %3")
                   .arg(nameOf(g))
                   .arg(columns)
                   .arg(g->viewport()->width());
    for (int col = 0; col < g->cols(); ++col) {
        if (g->isColumnHidden(col) || g->columnWidth(col) <= 0)
            continue;
        const QString what = nameOf(g) + QStringLiteral(" column %1").arg(col);
        // Row 0 of textMatrix holds the header texts; the header's room is the section less its
        // margin on both sides.
        check(out, what + QStringLiteral(" header"), header->font(), g->textMatrix(0, col),
              QRect(0, 0, header->sectionSize(col) - 2 * margin, header->height()), false);
        if (!withCells)
            continue;
        // Matrix row r is the grid's row r - 1, hence rowHeight(row - 1).
        for (int row = 1; row < g->rows(); ++row)
            check(out, what + QStringLiteral(" row %1").arg(row), g->font(), g->textMatrix(row, col),
                  QRect(0, 0, g->columnWidth(col) - 2 * cellMargin, g->rowHeight(row - 1)), false);
    }
}

// The widget's rect in the coordinates of one of its parents.
QRect rectIn(QWidget* w, QWidget* parent) { return QRect(w->mapTo(parent, QPoint(0, 0)), w->size()); }

} // namespace

// Each widget gets only the first check whose type matches, so a QLabel is never also treated as
// something else. Line edits are checked only when filled. The list is empty when nothing is cut.
QStringList cutTexts(QWidget* window, bool withCells, bool filled)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!shown(w, window) || partOfControl(w, window))
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            checkLabel(out, l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            checkButton(out, b);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            checkCombo(out, c, filled);
        else if (auto* e = qobject_cast<QLineEdit*>(w); e && filled)
            checkNumberBox(out, e);
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            checkSpinBox(out, s);
        else if (auto* g = qobject_cast<ui::FlexGrid*>(w))
            checkGrid(out, g, withCells);
    }
    return out;
}

// Only buttons and item views are checked.
QStringList outOfView(QWidget* window, QWidget* viewport)
{
    QStringList out;
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w)) && shown(w, window)
            && !partOfControl(w, window))
            controls << w;
    for (QWidget* w : controls) {
        // Climbs the parents and reports the first one that does not fully contain the control,
        // with one message per control. A button at 90,10 sized 20x20 in a 100x50 parent ends at
        // 110 and is reported. The climb stops at the viewport, or at the top when the viewport is
        // not an ancestor.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            const QRect inParent = rectIn(w, p);
            if (!p->rect().contains(inParent)) {
                out << QStringLiteral("%1 at %2,%3 %4x%5 lies outside %6 (%7x%8)")
                           .arg(nameOf(w))
                           .arg(inParent.x())
                           .arg(inParent.y())
                           .arg(inParent.width())
                           .arg(inParent.height())
                           .arg(p == viewport ? QStringLiteral("the main window's workspace") : nameOf(p))
                           .arg(p->width())
                           .arg(p->height());
                break;
            }
            if (p == viewport)
                break;
        }
    }
    return out;
}

} // namespace ward::test
