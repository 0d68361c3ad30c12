#include "platform/ui/KeyRules.h"

#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QValidator>
#include <exception>

namespace ward::ui {

namespace {

// Guards number boxes against text that arrives other than by typing (paste,
// drop): such a change is refused unless the text stays digits with at most
// one point in amount boxes. Deleting characters always stays within that.
class NumberTextValidator : public QValidator {
public:
    NumberTextValidator(bool allowPoint, QObject* parent)
        : QValidator(parent)
        , pattern_(allowPoint ? QStringLiteral("^[0-9]*\\.?[0-9]*$") : QStringLiteral("^[0-9]*$"))
    {
    }
    State validate(QString& input, int&) const override
    {
        return pattern_.match(input).hasMatch() ? Acceptable : Invalid;
    }

private:
    QRegularExpression pattern_;
};

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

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

} // namespace

void KeyRules::setUntrappedErrorHandler(std::function<void(const std::exception&)> handler)
{
    untrappedErrorHandler() = std::move(handler);
}

KeyRules::KeyRules(QWidget* window)
    : QObject(window)
    , window_(window)
{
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
    box->setValidator(new NumberTextValidator(allowPoint, box));
}

bool KeyRules::isNumberText(const QString& text, bool allowPoint)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression amount(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return (allowPoint ? amount : whole).match(text).hasMatch();
}

const KeyRules::SearchBox* KeyRules::searchBox(const QWidget* control) const
{
    for (const SearchBox& sb : searchBoxes_)
        if (sb.box && sb.box.data() == control)
            return &sb;
    return nullptr;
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
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return {};

    if (key->key() == Qt::Key_Escape) {
        if (cancel_ && cancel_->isEnabled())
            return [button = cancel_] { if (button) button->click(); };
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
            return [b = QPointer<QPushButton>(button)] { if (b) b->click(); };
        return {};
    }
    if (!enterMovesFocus_ && default_ && default_->isEnabled())
        return [button = default_] { if (button) button->click(); };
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
            return false;   // Backspace, Delete, Enter, Tab and the like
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
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    if (!window_ || !watched->isWidgetType())
        return false;
    auto* control = static_cast<QWidget*>(watched);
    if (control != window_ && !window_->isAncestorOf(control))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);

    if (type == QEvent::ShortcutOverride) {
        // Claim the keys the rules handle, so that no menu shortcut takes them.
        if (actionFor(control, key)) {
            event->accept();
            return true;
        }
        return false;
    }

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
