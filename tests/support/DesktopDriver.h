#pragma once
// Input as a user's keyboard and mouse send it, for the desktop tests
// (tests/desktop, run on an X server of their own by desktop-session.sh):
// keys and clicks go through the X server's test extension (xdotool), so they
// travel the window manager's focus and Qt's xcb input, never posted straight
// to a widget. Input for this program returns once its windows have received
// it (within 5 s; false otherwise), so that a check made next sees its effect
// or its absence; input for another program returns once the server has it.
#include <QList>
#include <QPoint>
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace ward::test {

// True when the test runs on an X server with a window manager (false on a
// bare server, desktop-session.sh --no-wm).
bool windowManagerRuns();

enum class InputFor { ThisProgram, AnotherProgram };

// Keys by their X names, blank-separated, each with its modifiers:
// "alt+e", "F5", "Escape", "Return", "ctrl+shift+Home".
bool xKeys(const QString& keys, InputFor to = InputFor::ThisProgram);
// Types the text as key presses.
bool xType(const QString& text, InputFor to = InputFor::ThisProgram);
// Moves the pointer to the point of the widget (its centre by default) and
// clicks the left button count times (2: a double-click).
bool xClick(const QWidget* widget, QPoint at = QPoint(-1, -1), int count = 1);
// The same at a point of the screen.
bool xClickAt(QPoint global, int count = 1, InputFor to = InputFor::ThisProgram);

// Answers the next message box this program shows for real (not recorded)
// by a click on its button of the given text, through the X server; the
// box's text is added to the list given (which must outlive the box).
void clickInNextMessageBox(const QString& buttonText, QStringList* texts);

// Another program's window raised over a part of the screen and lowered
// again: a plain window of one colour, mapped until the server has drawn it,
// then taken away. Works on a connection of its own, so it may run on another
// thread while this program is busy. False when the server cannot be reached.
bool coverAndUncover(QRect globalArea, QRgb colour);
// Polls the screen at a point, from a connection of its own, until its
// colour is no longer the one given; false when it still is after the time.
bool xScreenLeaves(QPoint global, QRgb colour, int milliseconds);

// Top-level windows of any program on the display whose title is exactly the
// text, as X window ids (empty when none is mapped).
QList<quint64> xWindowsTitled(const QString& title);
// A window's place and size on the screen (its client area).
QRect xWindowGeometry(quint64 window);

} // namespace ward::test
