/*
 * Builds each program's main window from the menu table installed for its kind. It also keeps a
 * per-kind cache of drawn pictures and a file-wide record of the lock and insert key states. The
 * constructor builds the menu, status bar and workspace, then runs FormLoad. The first activation
 * runs FormActivate once: it comes from a WindowActivate event or, failing that, from a zero-delay
 * timer queued on show, and it records the window size, loads the configuration, sets the title
 * and opens the work window. An application-wide event filter passes key events to noteKey, and
 * activation re-reads Caps Lock and Num Lock from X11; both refresh the status bar panels.
 */
#include "shell/FormHelpers.h"
#include "shell/MainWindow.h"

#include "platform/ui/Clock.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Units.h"
#include "shell/AppState.h"
#include "shell/Configuration.h"
#include "shell/ErrorGuard.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <map>
#include <xcb/xcb.h>

namespace ward::shell {

namespace {

using Kind = ui::MenuBar::Kind;

// A function-local static, created on the first call, so setProgramMenu and programMenu share one
// map whichever of them runs first.
std::map<ProgramKind, ProgramMenu>& programMenus()
{
    static std::map<ProgramKind, ProgramMenu> menus;
    return menus;
}

QString text(const char* s) { return QString::fromUtf8(s); }

// ---- Pictures -------------------------------------------------------------

// A vertical gradient strip: shown as a window background it tiles across
// the window's width.
QPixmap gradientPicture(int width, int height, const QColor& top, const QColor& bottom)
{
    // The pixmap is not cleared first; the gradient fill covers every pixel.
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(pixmap.rect(), g);
    return pixmap;
}

// A small square mark.
QPixmap markPicture(int size, const QColor& fill, const QColor& line)
{
    // Cleared to transparent so the corners outside the rounded rectangle stay see-through.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0, fill.lighter(130));
    g.setColorAt(1, fill);
    p.setBrush(g);
    p.setPen(QPen(line, 1));
    // The half-pixel offset centres the 1-pixel pen on pixel rows, so the edge stays inside the
    // pixmap: for size 32 the outline runs from 0.5 to 31.5.
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 4, 4);
    return pixmap;
}

// The program's icon: a cross on a rounded square.
QIcon programIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x6f, 0xb2));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setBrush(Qt::white);
    // Both bars are 6 wide and centred on 16: the vertical bar spans x 13 to 19, the horizontal
    // one y 13 to 19, each 20 long from 6 to 26.
    p.drawRect(13, 6, 6, 20);
    p.drawRect(6, 13, 20, 6);
    return QIcon(pixmap);
}

ImageList buildDesktopImages(ProgramKind kind)
{
    ImageList list;
    list.add(QStringLiteral("formGraphicsSmall"),
             gradientPicture(16, 400, QColor(0xf4, 0xf8, 0xfc), QColor(0xd6, 0xe4, 0xf0)));
    list.add(QStringLiteral("formGraphicsLarge2"),
             gradientPicture(16, 1200, QColor(0xf6, 0xf6, 0xee), QColor(0xdc, 0xe2, 0xcc)));
    list.add(QStringLiteral("formGraphicsLarge"),
             gradientPicture(16, 1200, QColor(0xf2, 0xf6, 0xfa), QColor(0xc8, 0xd8, 0xe8)));
    list.add(QStringLiteral("formGraphicsMedium2"),
             gradientPicture(16, 800, QColor(0xf8, 0xf4, 0xee), QColor(0xe4, 0xd8, 0xc8)));
    list.add(QStringLiteral("formGraphicsMedium"),
             gradientPicture(16, 800, QColor(0xf0, 0xf6, 0xf4), QColor(0xcc, 0xe2, 0xdc)));
    list.add(QStringLiteral("formGraphicsMedium3"),
             gradientPicture(16, 800, QColor(0xf4, 0xf2, 0xf8), QColor(0xdc, 0xd8, 0xec)));
    list.add(QStringLiteral("reportGraphics"),
             gradientPicture(16, 1200, QColor(0xfa, 0xfc, 0xfe), QColor(0xd2, 0xe0, 0xee)));
    // Only programs whose info sets mainPicture get a "main" entry; for the others
    // desktopPicture("main") yields a null picture.
    if (programInfo(kind).mainPicture)
        list.add(QStringLiteral("main"), gradientPicture(16, 1200, QColor(0xff, 0xff, 0xff), QColor(0xe0, 0xec, 0xf6)));
    list.add(QStringLiteral("lt"), markPicture(32, QColor(0x3c, 0x8d, 0xbc), QColor(0x1f, 0x4e, 0x79)));
    list.add(QStringLiteral("x8BI"), markPicture(32, QColor(0x6a, 0xa8, 0x4f), QColor(0x38, 0x5e, 0x28)));
    return list;
}

// ---- Lock and insert states -----------------------------------------------

KeyStates g_keyStates;

// X11 modifier bits of a key event's state.
constexpr quint32 kX11LockMask = 0x02;
constexpr quint32 kX11NumLockMask = 0x10; // Mod2, where every common layout puts Num Lock

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Reads Caps Lock and Num Lock as the windowing system has them now, where it
// can tell: on X11 from the pointer query's modifier state. Elsewhere (the
// offscreen platform, say) nothing is read and the states follow the keys
// that reach the program. Returns true when a state changed.
bool readLockStates()
{
    // On other platforms nothing is read and false is returned, leaving the states to noteKey.
    if (!onX11())
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return false;
    // The pointer query on the root window returns the current modifier mask; xcb allocates the
    // reply, so it is released with free.
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root), nullptr);
    if (!reply)
        return false;
    const KeyStates before = g_keyStates;
    g_keyStates.capsLock = reply->mask & kX11LockMask;
    g_keyStates.numLock = reply->mask & kX11NumLockMask;
    free(reply);
    // Only Caps Lock and Num Lock are compared, the two states this function can change.
    return before.capsLock != g_keyStates.capsLock || before.numLock != g_keyStates.numLock;
}

// Reads one key event that the windowing system delivered to a window.
// Returns true when a state changed.
bool noteKey(const QKeyEvent* key)
{
    const KeyStates before = g_keyStates;
    const bool press = key->type() == QEvent::KeyPress;
    const bool repeat = key->isAutoRepeat();
    const int k = key->key();
    // X11 reports the modifiers as they were before this event. A fresh Caps Lock press therefore
    // stores the inverse of the lock bit, and any other key copies the bit as it stands. Example:
    // with Caps off (bit clear), pressing Caps Lock sets capsLock true. Its release is neither a
    // press nor another key, so nothing changes. The next 'a' arrives with the bit set and keeps
    // it true.
    if (onX11()) {
        // The state comes before the event: the lock key's own press toggles it.
        const quint32 mods = key->nativeModifiers();
        if (k == Qt::Key_CapsLock) {
            // Auto-repeated presses are skipped, so holding a lock key does not flip the state on
            // each repeat.
            if (press && !repeat)
                g_keyStates.capsLock = !(mods & kX11LockMask);
        } else {
            g_keyStates.capsLock = mods & kX11LockMask;
        }
        if (k == Qt::Key_NumLock) {
            if (press && !repeat)
                g_keyStates.numLock = !(mods & kX11NumLockMask);
        } else {
            g_keyStates.numLock = mods & kX11NumLockMask;
        }
    } else if (press && !repeat) {
        if (k == Qt::Key_CapsLock)
            g_keyStates.capsLock = !g_keyStates.capsLock;
        if (k == Qt::Key_NumLock)
            g_keyStates.numLock = !g_keyStates.numLock;
    }
    // Scroll Lock and Insert are never read from the system on any platform; they only toggle
    // here.
    if (press && !repeat) {
        if (k == Qt::Key_ScrollLock)
            g_keyStates.scrollLock = !g_keyStates.scrollLock;
        if (k == Qt::Key_Insert)
            g_keyStates.insert = !g_keyStates.insert;
    }
    return before.capsLock != g_keyStates.capsLock || before.numLock != g_keyStates.numLock
           || before.insert != g_keyStates.insert || before.scrollLock != g_keyStates.scrollLock;
}

// QPointer turns null once the window is deleted on close, so MainWindow::instance() returns
// nullptr afterwards.
QPointer<MainWindow> g_mainWindow;

} // namespace

// ---- ImageList ------------------------------------------------------------

void ImageList::add(const QString& key, const QPixmap& picture)
{
    // A repeated key replaces the picture in place, keeping its position; keys_ and pictures_ stay
    // the same length with matching indices.
    const qsizetype i = keys_.indexOf(key);
    if (i >= 0) {
        pictures_[i] = picture;
        return;
    }
    keys_ << key;
    pictures_ << picture;
}

QPixmap ImageList::picture(const QString& key) const
{
    const qsizetype i = keys_.indexOf(key);
    return i >= 0 ? pictures_.at(i) : QPixmap();
}

void setProgramMenu(ProgramKind kind, const ProgramMenu& menu) { programMenus()[kind] = menu; }

const ProgramMenu& programMenu(ProgramKind kind)
{
    // The fallback has an empty work window name and no rows, so the main window gets an empty
    // menu and opens nothing at first activation.
    static const ProgramMenu none{"", {}};
    const auto it = programMenus().find(kind);
    return it == programMenus().end() ? none : it->second;
}

const ImageList& desktopImages(ProgramKind kind)
{
    // Built on the first request for a kind and kept for the run. std::map insertions do not move
    // existing entries, so the references handed out, such as img_Desktop, stay valid.
    static std::map<ProgramKind, ImageList> lists;
    auto it = lists.find(kind);
    if (it == lists.end())
        it = lists.emplace(kind, buildDesktopImages(kind)).first;
    return it->second;
}

QPixmap desktopPicture(const QString& key) { return desktopImages(currentProgram().kind).picture(key); }

KeyStates keyStates() { return g_keyStates; }

QString mainWindowTitle(ProgramKind kind)
{
    const ProgramInfo& p = programInfo(kind);
    // With the user form, a caption C, user U and version V give "C < User : U > < Version : V >".
    // The other form ends with " - < Server :  " followed by ConnServerName and " >".
    if (p.titleForm == TitleForm::UserAndVersion)
        return p.mainCaption + QStringLiteral(" < User : ") + CurrentUserName + QStringLiteral(" > < Version : ")
               + versionText() + QStringLiteral(" >");
    return p.mainCaption + QStringLiteral(" < Version : ") + versionText() + QStringLiteral(" > - < Server :  ")
           + ConnServerName + QStringLiteral(" >");
}

// ---- MainWindow -----------------------------------------------------------

MainWindow::MainWindow(ProgramKind kind, QWidget* parent)
    : QMainWindow(parent)
    , kind_(kind)
{
    // The title from the program info lasts only until SetTitle replaces it at the first
    // activation.
    setObjectName(programInfo(kind).mainWindowName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(programInfo(kind).title);
    setWindowIcon(programIcon());
    ui::setBackColor(this, ui::vbColor(0x00FFFFFF));

    workspace = new QMdiArea(this);
    workspace->setObjectName(QStringLiteral("workspace"));
    // The design background: white with a soft gradient.
    QLinearGradient background(0, 0, 0, 900);
    background.setColorAt(0, ui::vbColor(0x00FFFFFF));
    background.setColorAt(1, QColor(0xe4, 0xee, 0xf6));
    workspace->setBackground(background);
    setCentralWidget(workspace);

    SmartMenu = new ui::MenuBar(this);
    SmartMenu->setObjectName(QStringLiteral("SmartMenu"));
    // Rows are added in table order; each row's key is what SmartMenu_ItemClick later matches
    // against.
    for (const MenuRow& m : programMenu(kind).rows) {
        switch (m.kind) {
        case Kind::TopList:
            SmartMenu->addTopList(text(m.key), text(m.caption), m.look);
            break;
        case Kind::TopItem:
            SmartMenu->addTopItem(text(m.key), text(m.caption), m.look);
            break;
        case Kind::Item:
            SmartMenu->addItem(text(m.key), text(m.caption), text(m.shortcut), m.look);
            break;
        case Kind::Separator:
            SmartMenu->addSeparator(text(m.key));
            break;
        }
    }
    setMenuBar(SmartMenu);
    connect(SmartMenu, &ui::MenuBar::itemClick, this,
            [this](const QString& key) { Guarded([&] { SmartMenu_ItemClick(key); }); });

    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    // Seven panels; only panel 1 gets stretch 1 and takes the spare width. Panel number n is
    // panels_[n - 1], so panels_[3] is panel 4, "CAPS".
    for (int i = 1; i <= 7; ++i) {
        auto* label = new QLabel(sbStatusBar);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        // Permanent panels: a menu item's status tip does not hide them.
        sbStatusBar->addPermanentWidget(label, i == 1 ? 1 : 0);
        panels_ << label;
    }
    panels_[3]->setText(QStringLiteral("CAPS"));
    panels_[4]->setText(QStringLiteral("NUM"));
    panels_[5]->setText(QStringLiteral("INS"));
    panels_[6]->setText(QStringLiteral("SCRL"));
    setStatusBar(sbStatusBar);

    // Points into the per-kind cache, which outlives this window.
    img_Desktop = &desktopImages(kind);

    clockTimer_ = new QTimer(this);
    clockTimer_->setInterval(1000);
    connect(clockTimer_, &QTimer::timeout, this, [this] { updateClock(); });
    clockTimer_->start();

    // The program's window registry opens its windows inside this workspace from now on.
    WindowRegistry::of(kind).setWorkspace(workspace);
    // The filter sees every object's events, so keys pressed in any window update the states; the
    // destructor removes it.
    qApp->installEventFilter(this);
    g_mainWindow = this;

    Guarded([this] { FormLoad(); });
}

MainWindow::~MainWindow()
{
    // Guards the case where the window is destroyed after the application object.
    if (qApp)
        qApp->removeEventFilter(this);
}

MainWindow* MainWindow::instance() { return g_mainWindow; }

QString MainWindow::workWindowName() const { return text(programMenu(kind_).workWindow); }

// QList::value returns nullptr outside 0 to 6, so panel(0) or panel(8) gives nullptr.
QLabel* MainWindow::panel(int index) const { return panels_.value(index - 1); }

void MainWindow::FormLoad()
{
    panels_[0]->setText(programInfo(kind_).title);
    panels_[1]->setText(ui::Clock::today().toString(QStringLiteral("dddd, dd MMMM, yyyy")));
    updateClock();
    readLockStates();
    updateKeyStates();
    IsLoaded = false;
    DoEvents();
    if (ui::FileExists(QStringLiteral("main.jpg")))
        ui::setBackgroundPicture(workspace, QCoreApplication::applicationDirPath() + QStringLiteral("/main.jpg"));
}

void MainWindow::FormActivate()
{
    // The flag is set before any work, so an activation arriving while this runs, or the showEvent
    // timer, finds it set and returns.
    if (activationStarted_)
        return; // later activations do nothing
    activationStarted_ = true;
    // A maximised window fills the screen's work area; the desktop may apply
    // that size after the window is shown, so it is taken from the screen.
    QSize size = frameGeometry().size();
    // Example: maximised on a screen whose work area is 1920 by 1040 pixels, the stored size is
    // that area converted to twips, whatever frame size the window has at this moment.
    if ((windowState() & Qt::WindowMaximized) && screen())
        size = screen()->availableGeometry().size();
    MainWindowWidth = ui::pxToTwips(size.width());
    MainWindowHeight = ui::pxToTwips(size.height());
    LoadConfiguration();
    SetTitle();
    IsLoaded = true;
    // The work window covers the client area and stays behind the windows
    // opened over it.
    keepBehind(WindowRegistry::of(kind_).show(workWindowName()));
}

void MainWindow::SetTitle() { setWindowTitle(mainWindowTitle(kind_)); }

void MainWindow::SmartMenu_ItemClick(const QString& key)
{
    // The table is searched in order; a key with no row does nothing.
    for (const MenuRow& m : programMenu(kind_).rows) {
        if (text(m.key) != key)
            continue;
        switch (m.action) {
        case MenuAction::Nothing:
            break;
        case MenuAction::ShowWindow:
            WindowRegistry::of(kind_).show(text(m.window));
            break;
        // ShutDown ends without asking; Exit goes through the Yes/No confirmation.
        case MenuAction::ShutDown:
            ui::endProgram();
            break;
        case MenuAction::Exit:
            ExitProgram();
            break;
        }
        return; // the first equal key decides
    }
}

void MainWindow::ExitProgram()
{
    // Yes is the default answer; any other answer leaves the program running.
    const ui::Answer answer =
        ui::MessageBox::show(QStringLiteral("Are You Sure You Want to Exit....."), ui::Icon::Question,
                             QStringLiteral("Exit Confirmation"), ui::Buttons::YesNo, ui::Answer::Yes);
    if (answer == ui::Answer::Yes)
        ui::endProgram();
}

void MainWindow::updateClock()
{
    // The clock panel follows the time; the date panel keeps the date of the load.
    panels_[2]->setText(QLocale::c().toString(ui::Clock::now().time(), QStringLiteral("h:mm AP")));
}

void MainWindow::updateKeyStates()
{
    const KeyStates s = keyStates();
    // A panel is enabled while its state is on, so its text looks greyed out while off.
    panels_[3]->setEnabled(s.capsLock);
    panels_[4]->setEnabled(s.numLock);
    panels_[5]->setEnabled(s.insert);
    panels_[6]->setEnabled(s.scrollLock);
}

bool MainWindow::event(QEvent* event)
{
    // The lock keys may have changed while another program had the keyboard.
    if (event->type() == QEvent::WindowActivate && readLockStates())
        updateKeyStates();
    // The base class handles the activation first, so FormActivate runs with the window already
    // active; later activations only refresh the lock states.
    if (event->type() == QEvent::WindowActivate && !activationStarted_) {
        const bool result = QMainWindow::event(event);
        Guarded([this] { FormActivate(); });
        return result;
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Key events as the windowing system delivers them reach a window first,
    // once each, whichever widget has the focus.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWindowType()) {
        if (noteKey(static_cast<QKeyEvent*>(event)))
            updateKeyStates();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first activation also runs when the desktop does not hand the new
    // window the focus.
    if (!activationStarted_)
        QTimer::singleShot(0, this, [this] {
            // Checked again because a WindowActivate may have run FormActivate between queuing and
            // firing.
            if (!activationStarted_)
                Guarded([this] { FormActivate(); });
        });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // agreed stays false if Guarded stops on an error, so an error also keeps the window open.
    bool agreed = false;
    Guarded([&] {
        // Every child window is asked before any closes: one that refuses
        // keeps them all, and the frame, open.
        if (!childWindowsAgreeToClose(workspace))
            return;
        // Visible child windows are closed in creation order only after all have agreed; a close
        // that still fails stops the loop and the frame stays open.
        for (QMdiSubWindow* sub : workspace->subWindowList(QMdiArea::CreationOrder))
            if (sub->isVisible() && !sub->close())
                return;
        agreed = true;
    });
    if (!agreed) {
        event->ignore();
        return;
    }
    event->accept();
    ui::endProgram();
}

void showMainWindow(ProgramKind kind)
{
    // A window of the same kind is reused; for another kind a new one is built, and its
    // constructor makes it the instance.
    if (MainWindow* w = MainWindow::instance(); w && w->kind() == kind) {
        w->show();
        w->raise();
        w->activateWindow();
        return;
    }
    auto* w = new MainWindow(kind);
    // Shown maximised; its first activation then runs FormActivate.
    w->showMaximized();
}

} // namespace ward::shell
