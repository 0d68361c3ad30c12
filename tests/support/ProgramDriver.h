#pragma once
// Driving whole programs (the tests of tests/programs and tests/road): a
// program's window registry, whether a window of any program has run its
// first activation, and opening a program with its work window loaded.
#include "shell/Program.h"

#include <QString>

class QMdiSubWindow;
class QWidget;

namespace ward::shell {
class WindowRegistry;
} // namespace ward::shell

namespace ward::test {

shell::WindowRegistry& registry(shell::ProgramKind kind);

// True once the window has run its first activation; a window without one
// counts once it is shown.
bool isLoaded(QWidget* w);

// The open window of the name once its first activation has run (within 5 s)
// and the events it posted have run; nullptr otherwise.
QWidget* loadedWindow(shell::ProgramKind kind, const QString& name);

// Makes the program the running one and opens its main window, which opens its
// work window; returns the work window once loaded, nullptr otherwise.
QWidget* openProgram(shell::ProgramKind kind);

// Stores orders that wait for the program's work window, numbered by the
// serial: a lab-test order for the laboratory (sent to it), a medicine order
// for the pharmacy, a lab-test and an X-ray order for the counter.
void storeWaiting(const QString& db, shell::ProgramKind kind, int serial);

// The child windows of the open main window's workspace.
QMdiSubWindow* subOf(const QWidget* window); // the sub-window frame of a child window
QWidget* activeChild();                      // the window of the active sub-window
QWidget* frontChild();                       // the window of the visible sub-window in front of all others
QString nameOf(const QWidget* w);            // its name, or "(none)"
// True when the widget that has the keyboard is the window or lies inside it.
bool hasKeyboard(const QWidget* window);

} // namespace ward::test
