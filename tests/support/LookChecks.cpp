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
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace ward::test {

namespace {

// A caption as drawn: "&&" is one "&", a single "&" marks the access key.
QString shownCaption(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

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
    if (text.trimmed().isEmpty())
        return;
    const QFontMetrics fm(font);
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
    const int need = fm.horizontalAdvance(text);
    if (need > room.width())
        out << QStringLiteral("%1 '%2' needs %3 px, has %4").arg(what, text).arg(need).arg(room.width());
}

bool shown(const QWidget* w, const QWidget* window)
{
    return w->isVisibleTo(window) && w->width() > 0 && w->height() > 0;
}

// A part of a composite control (a grid's corner button, a picker's box) is
// measured with its control.
bool partOfControl(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

void checkLabel(QStringList& out, QLabel* l)
{
    if (l->textFormat() == Qt::RichText || l->text().isEmpty())
        return;
    QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const int indent =
        l->indent() >= 0 ? l->indent() : (l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(u'x') / 2 : 0);
    room.setWidth(room.width() - indent);
    const QString text = l->buddy() ? shownCaption(l->text()) : l->text();
    check(out, nameOf(l), l->font(), text, room, l->wordWrap());
}

void checkButton(QStringList& out, QAbstractButton* b)
{
    if (b->text().isEmpty())
        return;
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
    check(out, nameOf(b), b->font(), shownCaption(b->text()), room, b->property("wordWrap").toBool());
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

void checkCombo(QStringList& out, QComboBox* c)
{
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
    opt.editable = false;
    opt.currentText = c->currentText();
    opt.frame = c->hasFrame();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    check(out, nameOf(c), c->font(), c->currentText(), field, false);
}

void checkSpinBox(QStringList& out, QAbstractSpinBox* s)
{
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
    const int cellMargin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    // The columns fit the grid: it never scrolls sideways.
    int columns = 0;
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
        check(out, what + QStringLiteral(" header"), header->font(), g->textMatrix(0, col),
              QRect(0, 0, header->sectionSize(col) - 2 * margin, header->height()), false);
        if (!withCells)
            continue;
        for (int row = 1; row < g->rows(); ++row)
            check(out, what + QStringLiteral(" row %1").arg(row), g->font(), g->textMatrix(row, col),
                  QRect(0, 0, g->columnWidth(col) - 2 * cellMargin, g->rowHeight(row - 1)), false);
    }
}

// The widget's rect in the coordinates of one of its parents.
QRect rectIn(QWidget* w, QWidget* parent) { return QRect(w->mapTo(parent, QPoint(0, 0)), w->size()); }

} // namespace

QStringList cutTexts(QWidget* window, bool withCells)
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
            checkCombo(out, c);
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            checkSpinBox(out, s);
        else if (auto* g = qobject_cast<ui::FlexGrid*>(w))
            checkGrid(out, g, withCells);
    }
    return out;
}

QStringList outOfView(QWidget* window, QWidget* viewport)
{
    QStringList out;
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w)) && shown(w, window)
            && !partOfControl(w, window))
            controls << w;
    for (QWidget* w : controls) {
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
