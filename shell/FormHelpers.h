#pragma once
#include <QList>
// Helpers every window uses: tab order by TabIndex, moving the focus on Enter,
// selecting a text box's text, grid headers, the error box, placing windows.
#include <QSize>
#include <QString>
#include <QVariantList>
#include <functional>
#include <initializer_list>

class QEvent;
class QMouseEvent;
class QObject;
class QWidget;

namespace ward::ui {
class FlexGrid;
class KeyRules;
} // namespace ward::ui

namespace ward::shell {

// Tab order. Each control carries an int property "TabIndex" and a bool
// property "TabStop" (true when absent). setTabIndexes numbers the controls
// 0, 1, 2, ... in the order given and sets Qt's focus chain the same way.
void setTabIndexes(const QList<QWidget*>& controls);
void setTabIndex(QWidget* control, int tabIndex);
// TabStop false: Tab and Enter pass the control by, a click still focuses it.
void setTabStop(QWidget* control, bool tabStop);

// True when the control has a TabIndex above -1, is visible (shown, or would
// be once its window is shown) and enabled, its TabStop is true and it takes
// the focus by Tab; anything else (labels, frames, nullptr) gives false.
bool IsTabStop(QObject* control);

// Moves the focus from the control to the form's tab stop with the nearest
// TabIndex after it (direction 0) or before it (any other value); of equal
// TabIndexes the one first among the form's controls wins. Nothing happens
// when the control is no tab stop or no such control exists. The form itself
// as the control (the window holds the focus, no control does) stands before
// its first control, or after its last going backward. A text box reached
// this way has its whole text selected.
void FocusNextControl(QWidget* form, QWidget* control, int direction);

// Selects the whole text of the form's active control when it is a text box.
void SelectActiveText(QWidget* form);
// Makes every text box of the form run SelectActiveText when it gets the
// focus (not when it comes back from a context menu or another window).
void SelectTextOnFocus(QWidget* form);
// The same for the given boxes of the form only.
void SelectTextOnFocus(QWidget* form, const QList<QWidget*>& boxes);

// The form's key rules with Enter moving the focus by FocusNextControl
// (from the focused control, or the nearest control around it that has a TabIndex).
// The maxLength set on the form's text boxes before the call becomes a limit
// in characters (KeyRules::limitCharacters).
ward::ui::KeyRules* InstallFormKeyRules(QWidget* form, bool enterMovesFocus = true);

// Values are triples (caption, width in twips, alignment code), one per
// column; one or two values left over are ignored. The grid keeps only its
// header row; a width of 0 hides the column.
void SetGridHeader(ward::ui::FlexGrid* grid, const QVariantList& values);

// The critical "Error occured" box with the description and OK.
void ShowError(const QString& description);

// A child window of the main frame (inside its QMdiArea) goes to the centre
// of the parent's inner area; any other window to the centre of its screen.
// The size is kept.
void CenterForm(QWidget* form, QWidget* parent);

// Moves the window to 0,0 of the frame and sizes it 175 twips narrower and
// 1400 twips shorter than the main window.
void SizeToMainWindow(QWidget* window, QSize mainWindowSizePx);

// The height of a part of a window that SizeToMainWindow places: its design
// height, or less where the window ends above the part's design bottom (the
// part then ends 60 twips above the window's bottom edge, so that it stays in
// view), but never less than the minimum. Twips.
int HeightInMainWindow(QSize mainWindowSizePx, int topTwips, int designHeightTwips, int minimumTwips = 900);

// True when a mouse event of the window fell on its own background: not on
// one of its controls, not even a label or a frame, which leave the mouse to
// the window they lie on.
bool OnOwnBackground(const QWidget* window, const QMouseEvent* event);

// Runs place every time the main window changes size, for as long as the
// window lives, and once more after each time the window is shown: a work or
// list window sized from the main window keeps up with it (maximised by the
// window manager, even while the window was being built, restored, or the
// desktop's size changed).
void FollowMainWindowSize(QWidget* window, QWidget* mainWindow, std::function<void()> place);

// Tells a window's activations apart from the moments it gets the focus back
// from one of its own message boxes. Call from changeEvent: true when the
// window became active anew (its activation steps run then).
class ActivationTracker {
public:
    bool activatedAnew(QWidget* window, QEvent* event);

private:
    bool backFromMessage_ = false;
};

// Lets pending window events run between the steps of a procedure so that
// windows repaint. Clicks and keys wait until the procedure has finished: a
// click taken in the middle of a save or a load could save an order twice or
// close the window under its own procedure.
void DoEvents();

} // namespace ward::shell
