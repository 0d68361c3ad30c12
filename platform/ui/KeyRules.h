#pragma once
#include <exception>
// The windows' keyboard conventions, one object per window:
//  - Enter (Return or keypad Enter) moves the focus onward from the control
//    that has it, for windows that see every key before their controls; on a
//    push button it clicks the button, in a multi-line text box it stays a
//    new line; where it does not move the focus it clicks the window's
//    default button, if the window has one;
//  - Esc clicks the window's cancel button when that is enabled, shown or not;
//  - F1 in a box with a search list runs the box's search; such a box can also
//    run it on Enter while it is empty. The keys of a box inside a composite
//    control (a data-bound list's editor) arrive at the control that has the
//    focus for it: the rule is found through the box's focus proxy;
//  - an access key (Alt and the letter marked with "&" in a button's caption)
//    is a click that first gives the button the focus, as a mouse click does.
//    While the window is the active one its buttons' access keys come before
//    the menu bar's titles of the same letter; the menu bar stays reachable by
//    mouse, by Alt alone or F10, and by its items' shortcut keys;
//  - number boxes take only keys after which their text is still a number
//    (digits; amount boxes also "." whatever the text holds already: what
//    counts is the text's leading number), Backspace and the editing keys;
//    pasted or dropped text that would not leave a number is refused;
//  - limited boxes hold a number of characters, not UTF-16 units: typed or
//    pasted text beyond the limit is cut to it, never inside a character;
//  - Tab and Shift+Tab leave a date box in one press, whichever part of the
//    date (day, month, year) the caret is in.
// Besides, for the whole program (the first window's rules install it): an
// Alt chord never types its letter. Alt and a letter that no button or menu
// title takes reaches the focused box as a key with the letter's text; the
// rule swallows it there, after every window rule and shortcut has passed it
// by. Ctrl+Alt is left alone (AltGr on some layouts).
// The rules see the keys of every control inside the window before the
// control does.
#include <QAbstractButton>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QKeyEvent;

namespace ward::ui {

class KeyRules : public QObject {
    Q_OBJECT
public:
    // What happens to an error a window's callback did not trap (the program's
    // rule for untrapped errors); without one it is shown in an error box.
    static void setUntrappedErrorHandler(std::function<void(const std::exception&)> handler);

    // Finds "onward" from a control; the shell sets its tab-order rule.
    using FocusMover = std::function<void(QWidget* window, QWidget* control)>;

    // Owned by the window and removed with it.
    explicit KeyRules(QWidget* window);
    ~KeyRules() override;

    QWidget* window() const { return window_; }

    void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }
    bool enterMovesFocus() const { return enterMovesFocus_; }
    void setFocusMover(FocusMover mover) { mover_ = std::move(mover); }

    void setCancelButton(QAbstractButton* button) { cancel_ = button; }
    QAbstractButton* cancelButton() const { return cancel_; }
    // Where Enter does not move the focus: Enter outside a push button clicks
    // this button when it is enabled.
    void setDefaultButton(QAbstractButton* button) { default_ = button; }

    void addSearchBox(QLineEdit* box, std::function<void()> search, bool enterWhenEmpty = false);
    // Makes the box a number box: whole numbers, or amounts when allowPoint.
    void addNumberBox(QLineEdit* box, bool allowPoint = false);

    // Limits the box to a number of characters (see above).
    void limitCharacters(QLineEdit* box, int limit);
    // Puts a value into a box whole, even when it is longer than the box's
    // limit; the user can shorten it, not lengthen it.
    static void showWhole(QLineEdit* box, const QString& value);
    // Characters of a text: a pair of surrogates counts once.
    static qsizetype characterCount(const QString& text);
    // QLineEdit's maxLength when it sets no limit.
    static constexpr int kNoLengthLimit = 32767;

    // True when the text is one that number boxes take: digits, and in amount
    // boxes points anywhere (the box's amount is the text's leading number).
    static bool isNumberText(const QString& text, bool allowPoint);
    // True when the text is a number or the start of one: digits with at most
    // one point ("", ".", "12." and ".5" are; "2.5." and ".." are not).
    static bool isNumberStart(const QString& text);
    // A key that types a character: it carries printable text and neither
    // Ctrl, Alt nor Meta (Shift is part of typing).
    static bool isCharacterKey(const QKeyEvent* key);
    // Alt (without Ctrl or Meta) and a key that carries printable text.
    static bool isAltChord(const QKeyEvent* key);
    // Installs the program-wide rule that swallows Alt chords no shortcut
    // took (see above); once per application, later calls do nothing.
    static void swallowUnclaimedAltChords();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SearchBox {
        QPointer<QLineEdit> box;
        std::function<void()> search;
        bool enterWhenEmpty;
    };
    struct NumberBox {
        QPointer<QLineEdit> box;
        bool allowPoint;
    };

    // The action the key would take on the control, or none.
    std::function<void()> actionFor(QWidget* control, const QKeyEvent* key);
    // The enabled, shown button of the window whose access key the key is.
    QAbstractButton* accessKeyButton(const QKeyEvent* key) const;
    // True when the window is the one the user works in: its top-level window
    // is active and, inside a workspace, its sub-window is the active one.
    bool isActiveWindow() const;
    const SearchBox* searchBox(const QWidget* control) const;
    const NumberBox* numberBox(const QWidget* control) const;
    bool refusesTyping(const NumberBox& nb, const QKeyEvent* key) const;

    QPointer<QWidget> window_;
    bool enterMovesFocus_ = false;
    FocusMover mover_;
    QPointer<QAbstractButton> cancel_;
    QPointer<QAbstractButton> default_;
    std::vector<SearchBox> searchBoxes_;
    std::vector<NumberBox> numberBoxes_;
};

// The window's key rules, created on first use.
KeyRules* installKeyRules(QWidget* window);

} // namespace ward::ui
