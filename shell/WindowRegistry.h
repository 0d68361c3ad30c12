#pragma once
// The windows of one program by name. Every window but the report viewer
// exists at most once: showing it creates it on demand (through the factory
// its library registered) or brings the open one to the front with its state
// kept; closing it destroys it, so the next show loads it anew and repeats its
// set-up. Child windows live in the main window's workspace; windows that
// stand on their own (the settings window) are top-level windows.
#include "shell/Program.h"

#include <QHash>
#include <QMdiArea>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QMdiSubWindow;

namespace ward::shell {

enum class WindowPlacement {
    Child,    // inside the main window's workspace (a top-level window while there is none)
    TopLevel, // a window of its own
};

// Creates the window, without parent; the registry places and shows it.
using WindowFactory = std::function<QWidget*()>;

class WindowRegistry {
public:
    // The registry of a program; each program has its own, so window names of
    // different programs never meet.
    static WindowRegistry& of(ProgramKind kind);
    // The registry of the running program (currentProgram()).
    static WindowRegistry& current();

    // Registers (or replaces) the factory of a window name.
    void add(const QString& name, WindowFactory factory, WindowPlacement placement = WindowPlacement::Child);
    // Forgets a factory (an open window stays open until it closes).
    void remove(const QString& name);
    bool has(const QString& name) const;
    QStringList names() const;

    // Shows the window: the open one is brought to the front unchanged,
    // otherwise a new one is created, placed and shown. nullptr when no factory
    // is registered for the name (nothing happens then).
    QWidget* show(const QString& name);
    // The open window of that name, or nullptr.
    QWidget* find(const QString& name) const;
    // The names of the open windows, in the order they were opened.
    QStringList openWindows() const;

    // The workspace that child windows go into (the main window sets it).
    void setWorkspace(QMdiArea* workspace);
    QMdiArea* workspace() const { return workspace_; }

private:
    struct Slot {
        WindowFactory factory;
        WindowPlacement placement = WindowPlacement::Child;
        QPointer<QWidget> window;
        quint64 openedAt = 0;
        bool opening = false; // its factory is building it right now
    };
    QHash<QString, Slot> slots_;
    QPointer<QMdiArea> workspace_;
    quint64 openCounter_ = 0;
};

// A window that acts each time it becomes the window the user works in. The
// frame calls Activated() whenever the user moves to the window's sub-window
// from another child window (a menu item, a button, closing the window above
// it, a click on its frame); a window standing on its own gets the call when
// the window system activates it anew. No call comes when the program only
// gets the keyboard back (from a message box or another program), nor when a
// click on one of the window's controls activated it: that control keeps the
// keyboard.
class ActivationHook {
public:
    virtual ~ActivationHook() = default;
    virtual void Activated() = 0;
};

// Puts a window into the running program's workspace and shows it, without
// keeping it by name (each slip preview is a new report viewer window). A
// window of its own while there is no main window. The window is destroyed
// when it closes. Returns the sub-window frame, or nullptr outside a workspace.
QMdiSubWindow* showChildWindow(QWidget* window);

// Brings an open window to the front and activates it: its sub-window in the
// workspace, or the window itself. Asked for by name, even a window kept
// behind stays in front until another window is activated.
void bringToFront(QWidget* window);

// True when the user works in the window: inside the main window its
// sub-window is the workspace's current one; on its own it is the active
// window. A window that is not may change its lists, never the keyboard focus.
bool isActiveChild(const QWidget* window);

// Sends a window behind the other child windows, though never behind a window
// that stays behind them all (keepBehind). The window in front then has the
// keyboard.
void sendBehind(QWidget* window);

// The window stays behind every other child window for as long as it is open
// (the program's work window, which covers the main window's client area),
// unless asked for by name (bringToFront).
//
// One rule holds in every workspace: the active child window, which has the
// keyboard, is the one in front. A window behind another that gets activated
// (a click on the part of it that shows, closing the window above it) passes
// the activation on to the window in front.
void keepBehind(QWidget* window);

// Asks each child window of the workspace, in the order they were opened,
// whether it may close (its close handling runs, nothing closes) and stops at
// the first that refuses. True when every one agrees.
bool childWindowsAgreeToClose(QMdiArea* workspace);

} // namespace ward::shell
