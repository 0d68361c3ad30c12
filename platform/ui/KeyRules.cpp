#include "platform/ui/KeyRules.h"

#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcutEvent>
#include <QTextEdit>
#include <QValidator>
#include <algorithm>
#include <exception>

namespace ward::ui {

namespace {

// The text rules of one box, checked on every change however it comes (typing,
// paste, drop, the program's setText):
//  - a number box refuses a change unless the text stays digits, and in
//    amount boxes points (a point always passes: the amount is the text's
//    leading number, so ".5" is 0.5 and "2.5.1" is 2.5; deleting characters
//    always stays within that);
//  - a limited box holds at most that many characters: what a change adds
//    beyond it is cut where the change ended, between whole characters (a
//    character outside the basic plane is one character, never split). A
//    longer value the program puts in with showWhole stays whole until the
//    user shortens it.
class BoxTextValidator : public QValidator {
public:
    explicit BoxTextValidator(QObject* parent)
        : QValidator(parent)
    {}
    void setNumber(bool allowPoint)
    {
        pattern_.setPattern(allowPoint ? QStringLiteral("^[0-9.]*$") : QStringLiteral("^[0-9]*$"));
    }
    void setLimit(int limit) { limit_ = allowed_ = limit; }
    void allow(const QString& value) { allowed_ = std::max(limit_, int(KeyRules::characterCount(value))); }

    State validate(QString& input, int& pos) const override
    {
        if (!pattern_.pattern().isEmpty() && !pattern_.match(input).hasMatch())
            return Invalid;
        if (limit_ > 0) {
            qsizetype excess = KeyRules::characterCount(input) - allowed_;
            if (excess > 0) {
                // Whole characters before the cursor (the end of what came in).
                qsizetype end = std::clamp<qsizetype>(pos, 0, input.size());
                qsizetype start = end;
                for (; excess > 0 && start > 0; --excess)
                    start -=
                        (start >= 2 && input[start - 1].isLowSurrogate() && input[start - 2].isHighSurrogate()) ? 2 : 1;
                input.remove(start, end - start);
                pos = int(start);
                for (; excess > 0 && !input.isEmpty(); --excess)
                    input.chop(input.size() >= 2 && input.back().isLowSurrogate()
                                       && input[input.size() - 2].isHighSurrogate()
                                   ? 2
                                   : 1);
                pos = std::min(pos, int(input.size()));
            }
            allowed_ = std::max(limit_, int(KeyRules::characterCount(input)));
        }
        return Acceptable;
    }

private:
    QRegularExpression pattern_;
    int limit_ = 0;
    mutable int allowed_ = 0;
};

// The box's text rules, created on first use.
BoxTextValidator* boxRules(QLineEdit* box)
{
    if (auto* existing = dynamic_cast<BoxTextValidator*>(const_cast<QValidator*>(box->validator())))
        return existing;
    auto* rules = new BoxTextValidator(box);
    box->setValidator(rules);
    return rules;
}

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// Runs a window's callback; nothing may leave an event handler, so an error
// that the callback did not trap is shown instead of unwinding through Qt.
std::function<void(const std::exception&)>& untrappedErrorHandler()
{
    static std::function<void(const std::exception&)> handler;
    return handler;
}

void runGuarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        if (untrappedErrorHandler())
            untrappedErrorHandler()(e);
        else
            MessageBox::show(QString::fromStdString(e.what()), Icon::Critical, QStringLiteral("Error occured"));
    } catch (...) {
        qCritical("KeyRules: a window's key handler raised an unknown exception");
    }
}

// A click that first gives the button the focus, as a mouse click does: the
// windows' button rules act only for the button that is the active control.
std::function<void()> pressWithFocus(QAbstractButton* button)
{
    return [b = QPointer<QAbstractButton>(button)] {
        if (!b)
            return;
        b->setFocus(Qt::ShortcutFocusReason);
        if (b && b->isEnabled())
            b->click();
    };
}

// Swallows the Alt chords that reach the focused widget: the rule sits on the
// widget itself, so application-wide rules (the windows' access keys) and
// shortcuts (the menu titles) have seen the key first. Menus take letters
// with Alt as their own access keys and are left alone.
class AltChordRule : public QObject {
public:
    explicit AltChordRule(QApplication* app)
        : QObject(app)
    {
        setObjectName(QStringLiteral("AltChordRule"));
        connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { watch(now); });
        watch(QApplication::focusWidget());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || qobject_cast<QMenu*>(watched) || qobject_cast<QMenuBar*>(watched))
            return false;
        return KeyRules::isAltChord(static_cast<QKeyEvent*>(event));
    }

private:
    void watch(QWidget* widget)
    {
        // Installing again moves the rule in front of the widget's own filters.
        if (widget)
            widget->installEventFilter(this);
    }
};

// The date box a control belongs to (its editor is a child of the box).
QDateTimeEdit* dateBoxOf(QWidget* control)
{
    if (auto* box = qobject_cast<QDateTimeEdit*>(control))
        return box;
    return control ? qobject_cast<QDateTimeEdit*>(control->parentWidget()) : nullptr;
}

// Tab in a date box steps from part to part of the date before it leaves the
// box: the caret goes to the last part first (the first for Shift+Tab), so
// the key leaves at once.
void leaveDateBoxInOnePress(QWidget* control, const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    const bool backward = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && !forward);
    QDateTimeEdit* box = (forward || backward) ? dateBoxOf(control) : nullptr;
    if (box && box->sectionCount() > 0)
        box->setCurrentSectionIndex(forward ? box->sectionCount() - 1 : 0);
}

} // namespace

void KeyRules::swallowUnclaimedAltChords()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app && !app->findChild<QObject*>(QStringLiteral("AltChordRule"), Qt::FindDirectChildrenOnly))
        new AltChordRule(app);
}

bool KeyRules::isCharacterKey(const QKeyEvent* key)
{
    return !key->text().isEmpty() && key->text().at(0).isPrint()
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool KeyRules::isAltChord(const QKeyEvent* key)
{
    return (key->modifiers() & Qt::AltModifier) && !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
           && !key->text().isEmpty() && key->text().at(0).isPrint();
}

void KeyRules::setUntrappedErrorHandler(std::function<void(const std::exception&)> handler)
{
    untrappedErrorHandler() = std::move(handler);
}

KeyRules::KeyRules(QWidget* window)
    : QObject(window)
    , window_(window)
{
    swallowUnclaimedAltChords();
    // Keys go to the focused control first; the application-wide filter lets
    // the window's rules see them before any control inside it does.
    if (auto* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

KeyRules::~KeyRules()
{
    if (auto* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void KeyRules::addSearchBox(QLineEdit* box, std::function<void()> search, bool enterWhenEmpty)
{
    if (box && search)
        searchBoxes_.push_back({box, std::move(search), enterWhenEmpty});
}

void KeyRules::addNumberBox(QLineEdit* box, bool allowPoint)
{
    if (!box)
        return;
    numberBoxes_.push_back({box, allowPoint});
    boxRules(box)->setNumber(allowPoint);
}

void KeyRules::limitCharacters(QLineEdit* box, int limit)
{
    if (!box || limit <= 0)
        return;
    // QLineEdit's own limit counts UTF-16 units and cuts a character outside
    // the basic plane in two: the box's rules count whole characters instead.
    box->setMaxLength(kNoLengthLimit);
    boxRules(box)->setLimit(limit);
    box->setText(box->text());
}

void KeyRules::showWhole(QLineEdit* box, const QString& value)
{
    if (auto* rules = dynamic_cast<BoxTextValidator*>(const_cast<QValidator*>(box->validator())))
        rules->allow(value);
    box->setText(value);
}

qsizetype KeyRules::characterCount(const QString& text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return n;
}

bool KeyRules::isNumberText(const QString& text, bool allowPoint)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression amount(QStringLiteral("^[0-9.]+$"));
    return (allowPoint ? amount : whole).match(text).hasMatch();
}

bool KeyRules::isNumberStart(const QString& text)
{
    static const QRegularExpression start(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    return start.match(text).hasMatch();
}

const KeyRules::SearchBox* KeyRules::searchBox(const QWidget* control) const
{
    // The editor of a composite control (a data-bound list) hands the focus,
    // and so its keys, to the control it belongs to.
    for (const SearchBox& sb : searchBoxes_)
        if (sb.box && (sb.box.data() == control || sb.box->focusProxy() == control))
            return &sb;
    return nullptr;
}

QAbstractButton* KeyRules::accessKeyButton(const QKeyEvent* key) const
{
    if (!window_ || (key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
    for (QAbstractButton* b : window_->findChildren<QAbstractButton*>())
        if (b->isEnabled() && b->isVisibleTo(window_) && QKeySequence::mnemonic(b->text()) == pressed)
            return b;
    return nullptr;
}

bool KeyRules::isActiveWindow() const
{
    if (!window_ || !window_->isVisible() || !window_->window()->isActiveWindow())
        return false;
    for (QWidget* w = window_; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    return true;
}

const KeyRules::NumberBox* KeyRules::numberBox(const QWidget* control) const
{
    for (const NumberBox& nb : numberBoxes_)
        if (nb.box && nb.box.data() == control)
            return &nb;
    return nullptr;
}

std::function<void()> KeyRules::actionFor(QWidget* control, const QKeyEvent* key)
{
    if (QAbstractButton* button = accessKeyButton(key))
        return pressWithFocus(button);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return {};

    if (key->key() == Qt::Key_Escape) {
        if (cancel_ && cancel_->isEnabled())
            return [button = cancel_] {
                if (button)
                    button->click();
            };
        return {};
    }

    const SearchBox* sb = searchBox(control);
    if (key->key() == Qt::Key_F1)
        return sb ? sb->search : std::function<void()>();

    if (!isEnter(key))
        return {};
    if (sb && sb->enterWhenEmpty && sb->box->text().trimmed().isEmpty())
        return sb->search;
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        if (button->isEnabled())
            return [b = QPointer<QPushButton>(button)] {
                if (b)
                    b->click();
            };
        return {};
    }
    if (!enterMovesFocus_ && default_ && default_->isEnabled())
        return [button = default_] {
            if (button)
                button->click();
        };
    if (!enterMovesFocus_ || !mover_)
        return {};
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control); plain && !plain->isReadOnly())
        return {};
    if (auto* rich = qobject_cast<QTextEdit*>(control); rich && !rich->isReadOnly())
        return {};
    return [mover = mover_, window = window_, target = QPointer<QWidget>(control)] {
        if (window && target)
            mover(window, target);
    };
}

bool KeyRules::refusesTyping(const NumberBox& nb, const QKeyEvent* key) const
{
    const QString typed = key->text();
    if (typed.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    for (const QChar ch : typed)
        if (!ch.isPrint())
            return false; // Backspace, Delete, Enter, Tab and the like
    if (nb.box->isReadOnly())
        return false;
    QString after = nb.box->text();
    if (nb.box->hasSelectedText())
        after.replace(nb.box->selectionStart(), nb.box->selectedText().size(), typed);
    else
        after.insert(nb.box->cursorPosition(), typed);
    return !isNumberText(after, nb.allowPoint);
}

bool KeyRules::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Shortcut) {
        // An access key that reached a button through the toolkit's shortcuts
        // (the rules below did not claim it): the same click with the focus.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (!window_ || !button || !window_->isAncestorOf(button) || !button->isEnabled()
            || shortcut->key() != QKeySequence::mnemonic(button->text())
            || (shortcut->isAmbiguous() && !isActiveWindow()))
            return false;
        runGuarded(pressWithFocus(button));
        return true;
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    if (!window_ || !watched->isWidgetType())
        return false;
    auto* control = static_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (control != window_ && !window_->isAncestorOf(control)) {
        // No control of the window has the focus (the frame around it has):
        // while it is the active window its access keys still act.
        QAbstractButton* button = control->isAncestorOf(window_) && isActiveWindow() ? accessKeyButton(key) : nullptr;
        if (!button)
            return false;
        if (type == QEvent::ShortcutOverride)
            event->accept();
        else
            runGuarded(pressWithFocus(button));
        return true;
    }

    if (type == QEvent::ShortcutOverride) {
        // Claim the keys the rules handle, so that no menu shortcut takes them.
        if (actionFor(control, key)) {
            event->accept();
            return true;
        }
        return false;
    }

    leaveDateBoxInOnePress(control, key);
    if (const NumberBox* nb = numberBox(control); nb && refusesTyping(*nb, key))
        return true;
    if (std::function<void()> action = actionFor(control, key)) {
        runGuarded(action);
        return true;
    }
    return false;
}

KeyRules* installKeyRules(QWidget* window)
{
    if (!window)
        return nullptr;
    if (auto* existing = window->findChild<KeyRules*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new KeyRules(window);
}

} // namespace ward::ui
