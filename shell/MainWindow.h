#pragma once
// The main window of each program: a maximised frame whose child windows are
// the program's work, order and list windows, with the program's menu bar and
// status bar. One class serves the four programs; what each program's window
// shows and opens is the program's menu table (ProgramMenu), which the
// program's own library installs with its windows.
#include "platform/ui/MenuBar.h"
#include "shell/Program.h"

#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLabel;
class QMdiArea;
class QStatusBar;
class QTimer;

namespace ward::shell {

// What a menu entry does when it is clicked.
enum class MenuAction {
    Nothing,    // separators, top lists, items without a window
    ShowWindow, // shows the named window of the program
    ShutDown,   // ends the program at once
    Exit,       // asks, then ends the program at once
};

// One entry of a program's menu, in the order the entries appear.
struct MenuRow {
    ui::MenuBar::Kind kind;
    const char* caption;
    const char* key;
    const char* shortcut;
    ui::MenuBar::Look look;
    MenuAction action;
    const char* window; // the window name in the program's registry (ShowWindow)
};

inline constexpr ui::MenuBar::Look kMenuNormal{};
inline constexpr ui::MenuBar::Look kMenuBold{true, false};
inline constexpr ui::MenuBar::Look kMenuHighlight{false, true};
inline constexpr ui::MenuBar::Look kMenuBoldHighlight{true, true};

// A program's menu and the work window its main window opens at the first
// activation.
struct ProgramMenu {
    const char* workWindow;
    QList<MenuRow> rows;
};

// Installs the program's menu (its library does so when it registers its
// windows); the main window reads it when it is created. Without one the main
// window has an empty menu and opens no work window.
void setProgramMenu(ProgramKind kind, const ProgramMenu& menu);
const ProgramMenu& programMenu(ProgramKind kind);

// A small keyed picture store (the main window's image list). The pictures
// are drawn in code.
class ImageList {
public:
    void add(const QString& key, const QPixmap& picture);
    bool contains(const QString& key) const { return keys_.contains(key); }
    // The picture of the key; a null picture for an unknown key.
    QPixmap picture(const QString& key) const;
    QStringList keys() const { return keys_; }
    int count() const { return int(keys_.size()); }

private:
    QStringList keys_;
    QList<QPixmap> pictures_;
};

// The image list img_Desktop of a program's main window. It can be read
// whether or not the main window is open (the settings window reads it at
// start-up).
const ImageList& desktopImages(ProgramKind kind);
// A picture of the running program's img_Desktop, e.g. "reportGraphics".
QPixmap desktopPicture(const QString& key);

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(ProgramKind kind, QWidget* parent = nullptr);
    ~MainWindow() override;

    ProgramKind kind() const { return kind_; }
    // The work window opened at the first activation.
    QString workWindowName() const;

    // The open main window, or nullptr.
    static MainWindow* instance();

    // Controls of the design.
    ui::MenuBar* SmartMenu = nullptr;
    QStatusBar* sbStatusBar = nullptr;
    QMdiArea* workspace = nullptr; // where the child windows live
    const ImageList* img_Desktop = nullptr;

    // A status bar panel, 1 to 7 from the left.
    QLabel* panel(int index) const;

    // False when loaded, true after the first activation.
    bool IsLoaded = false;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormLoad();
    void FormActivate();
    void SetTitle();
    void SmartMenu_ItemClick(const QString& key);
    void ExitProgram();
    void updateClock();
    void updateKeyStates();

    ProgramKind kind_;
    QList<QLabel*> panels_;
    QTimer* clockTimer_ = nullptr;
    bool activationStarted_ = false;
};

// Shows the program's main window (once per run; a second call brings it to
// the front): by Main in the counter, laboratory and pharmacy programs, by the
// login window in the nursing program.
void showMainWindow(ProgramKind kind);

// The main window's title after its first activation.
QString mainWindowTitle(ProgramKind kind);

// The lock and insert states shown in the status bar. Caps Lock and Num Lock
// are read from the windowing system's modifier state that comes with every
// key event (X11); elsewhere, and for Scroll Lock and Insert, each press of
// the key toggles the state, which starts off.
struct KeyStates {
    bool capsLock = false;
    bool numLock = false;
    bool insert = false;
    bool scrollLock = false;
};
KeyStates keyStates();

} // namespace ward::shell
