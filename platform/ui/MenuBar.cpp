#include "platform/ui/MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>
#include <utility>

namespace ward::ui {

namespace {

const char* const kKeyProperty = "menuKey";
const char* const kBoldProperty = "menuBold";
const char* const kHighlightProperty = "menuHighlight";

// Bold type and the highlight colour for an entry that asks for them. The
// highlight colour replaces the menu-text colour; a selected entry keeps the
// style's selection colours so it stays readable.
void applyLook(QStyleOptionMenuItem* option, const QAction* action, const QPalette& palette)
{
    if (!action)
        return;
    if (action->property(kBoldProperty).toBool())
        option->font.setBold(true);
    if (action->property(kHighlightProperty).toBool()) {
        const QColor colour = palette.color(QPalette::Active, QPalette::Highlight);
        for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            option->palette.setColor(role, colour);
    }
}

// A drop-down list that draws its entries with their looks.
class KeyedList : public QMenu {
public:
    KeyedList(const QString& title, QWidget* parent)
        : QMenu(title, parent)
    {}

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override
    {
        QMenu::initStyleOption(option, action);
        applyLook(option, action, palette());
    }
};

// The bar's own entries: styles draw a bar entry with the bar's font, so the
// entry's font (bold) is put on the painter and the entry made wide enough.
class BarLookStyle : public QProxyStyle {
public:
    // Alt pressed and released alone moves the keyboard to the bar, on every
    // desktop: the bar's titles give way to a window's buttons of the same
    // access letter, and this keeps the bar reachable from the keyboard.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuBarItem) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                painter->save();
                painter->setFont(item->font);
                QProxyStyle::drawControl(element, option, painter, widget);
                painter->restore();
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuBarItem && widget) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option); item && item->font.bold()) {
                const int normal = widget->fontMetrics().size(Qt::TextShowMnemonic, item->text).width();
                const int bold = QFontMetrics(item->font).size(Qt::TextShowMnemonic, item->text).width();
                result.rwidth() += qMax(0, bold - normal);
            }
        }
        return result;
    }
};

} // namespace

MenuBar::MenuBar(QWidget* parent)
    : QMenuBar(parent)
{
    // The bar stays inside the window on every desktop.
    setNativeMenuBar(false);
    auto* style = new BarLookStyle;
    style->setParent(this);
    setStyle(style);
    // F10 opens the first list, as Alt alone reaches the bar.
    if (parent) {
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), parent);
        connect(f10, &QShortcut::activated, this, &MenuBar::openFirstList);
    }
}

void MenuBar::openFirstList()
{
    // The bar takes the keyboard, so that it keeps the keys (Enter, the
    // letters, the arrows) once the list closes, and gives it back where it
    // came from.
    if (!hasFocus()) {
        QWidget* focus = QApplication::focusWidget();
        returnFocus_ = focus != this ? focus : nullptr;
        setFocus(Qt::MenuBarFocusReason);
    }
    for (QAction* a : actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
            setActiveAction(a);
            return;
        }
}

void MenuBar::giveKeyboardBack()
{
    QPointer<QWidget> target = std::exchange(returnFocus_, nullptr);
    if (target && hasFocus())
        target->setFocus(Qt::MenuBarFocusReason);
}

void MenuBar::focusOutEvent(QFocusEvent* event)
{
    // Moving on to a list keeps the way back; the keyboard gone elsewhere does not.
    if (event->reason() != Qt::PopupFocusReason)
        returnFocus_ = nullptr;
    QMenuBar::focusOutEvent(event);
}

QAction* MenuBar::topItemFor(const QKeyEvent* event) const
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier && mods != Qt::AltModifier)
        return nullptr;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QAction* marked = activeAction();
        return mods == Qt::NoModifier && marked && !marked->menu() ? marked : nullptr;
    }
    if (event->text().size() != 1 || !event->text().at(0).isLetterOrNumber())
        return nullptr;
    // The letter runs a title only when no other title carries it.
    const QKeySequence letter =
        QKeySequence::mnemonic(QStringLiteral("&") + event->text().at(0).toUpper()); // Alt+letter
    QAction* found = nullptr;
    for (QAction* a : actions()) {
        if (!a->isVisible() || a->isSeparator() || QKeySequence::mnemonic(a->text()) != letter)
            continue;
        if (found)
            return nullptr;
        found = a;
    }
    return found && !found->menu() ? found : nullptr;
}

void MenuBar::keyPressEvent(QKeyEvent* event)
{
    QAction* item = hasFocus() ? topItemFor(event) : nullptr;
    if (!item || !item->isEnabled()) {
        QMenuBar::keyPressEvent(event);
        // Esc that leaves the bar.
        if (event->key() == Qt::Key_Escape && !activeAction())
            giveKeyboardBack();
        return;
    }
    event->accept();
    // The keyboard goes back where it was before the item runs, as after a
    // click: a question the item asks comes back to that control.
    QKeyEvent leave(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QMenuBar::keyPressEvent(&leave);
    giveKeyboardBack();
    item->trigger();
}

QAction* MenuBar::makeAction(const Entry& e)
{
    QAction* action = nullptr;
    switch (e.kind) {
    case Kind::TopList: {
        auto* list = new KeyedList(e.caption, this);
        list->setObjectName(e.key);
        // Every separator of the table is drawn, the last one of a list too
        // (the toolkit would hide it).
        list->setSeparatorsCollapsible(false);
        action = addMenu(list);
        lastList_ = list;
        lastListKey_ = e.key;
        const QString key = e.key;
        connect(list, &QMenu::aboutToShow, this, [this, key] { emit itemClick(key); });
        break;
    }
    case Kind::TopItem:
        action = addAction(e.caption);
        break;
    case Kind::Item: {
        Q_ASSERT(lastList_);
        if (!lastList_)
            return nullptr;
        // The text after the tab is what the list shows beside the caption.
        action =
            lastList_->addAction(e.shortcutText.isEmpty() ? e.caption : e.caption + QLatin1Char('\t') + e.shortcutText);
        applyShortcut(action, e.shortcutText);
        break;
    }
    case Kind::Separator:
        Q_ASSERT(lastList_);
        if (!lastList_)
            return nullptr;
        action = lastList_->addSeparator();
        break;
    }
    action->setObjectName(e.key);
    action->setProperty(kKeyProperty, e.key);
    action->setProperty(kBoldProperty, e.look.bold);
    action->setProperty(kHighlightProperty, e.look.highlight);
    if (e.look.bold) {
        QFont f = action->font();
        f.setBold(true);
        action->setFont(f);
    }
    if (e.kind == Kind::TopItem || e.kind == Kind::Item) {
        const QString key = e.key;
        connect(action, &QAction::triggered, this, [this, key] {
            giveKeyboardBack();
            emit itemClick(key);
        });
    }
    return action;
}

void MenuBar::applyShortcut(QAction* action, const QString& shortcutText)
{
    if (!action)
        return;
    if (shortcutsActive_ && !shortcutText.isEmpty())
        action->setShortcut(QKeySequence::fromString(shortcutText, QKeySequence::PortableText));
    else
        action->setShortcut(QKeySequence());
}

void MenuBar::addTopList(const QString& key, const QString& caption, Look look)
{
    Entry e{Kind::TopList, key, caption, QString(), look, QString()};
    actions_ << makeAction(e);
    entries_ << e;
}

void MenuBar::addTopItem(const QString& key, const QString& caption, Look look)
{
    Entry e{Kind::TopItem, key, caption, QString(), look, QString()};
    actions_ << makeAction(e);
    entries_ << e;
    lastList_ = nullptr;
    lastListKey_.clear();
}

void MenuBar::addItem(const QString& key, const QString& caption, const QString& shortcutText, Look look)
{
    Entry e{Kind::Item, key, caption, shortcutText, look, lastListKey_};
    actions_ << makeAction(e);
    entries_ << e;
}

void MenuBar::addSeparator(const QString& key)
{
    Entry e{Kind::Separator, key, QString(), QString(), Look{}, lastListKey_};
    actions_ << makeAction(e);
    entries_ << e;
}

QList<MenuBar::Entry> MenuBar::entries() const { return entries_; }

bool MenuBar::contains(const QString& key) const
{
    for (const Entry& e : entries_)
        if (e.key == key)
            return true;
    return false;
}

MenuBar::Entry MenuBar::entry(const QString& key) const
{
    for (const Entry& e : entries_)
        if (e.key == key)
            return e;
    return {};
}

QAction* MenuBar::action(const QString& key) const
{
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_.at(i).key == key)
            return actions_.value(i);
    return nullptr;
}

QMenu* MenuBar::list(const QString& key) const
{
    QAction* a = action(key);
    return a ? a->menu() : nullptr;
}

void MenuBar::setShortcutsActive(bool active)
{
    shortcutsActive_ = active;
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_.at(i).kind == Kind::Item)
            applyShortcut(actions_.value(i), entries_.at(i).shortcutText);
}

void MenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenuBar::initStyleOption(option, action);
    applyLook(option, action, palette());
}

} // namespace ward::ui
