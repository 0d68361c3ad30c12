#include "shell/WindowRegistry.h"

#include "shell/ErrorGuard.h"
#include "shell/FormHelpers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <algorithm>
#include <map>

namespace ward::shell {

namespace {

QMdiSubWindow* subWindowOf(QWidget* window)
{
    if (!window)
        return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window))
        return sub;
    return qobject_cast<QMdiSubWindow*>(window->parentWidget());
}

// The frame's system menu closes the child window by the desktop's Close keys;
// on Linux these include Ctrl+W, which the main menu gives to "Shut Down".
// The child keeps its other Close key (Ctrl+F4).
void freeMenuShortcuts(QMdiSubWindow* sub)
{
    QMenu* menu = sub->systemMenu();
    if (!menu)
        return;
    const QKeySequence taken(Qt::CTRL | Qt::Key_W);
    for (QAction* action : menu->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        if (keys.removeAll(taken) > 0)
            action->setShortcuts(keys);
    }
}

// Marks a sub-window that stays behind all others.
constexpr char kKeptBehind[] = "wardKeptBehind";
// Marks the sub-window asked for by name (bringToFront): it stays in front,
// even one kept behind, until another window is activated.
constexpr char kAskedFor[] = "wardAskedFor";
// Marks a workspace whose child windows the rules below already follow.
constexpr char kWatched[] = "wardChildWindowsWatched";

bool staysBehind(const QMdiSubWindow* sub)
{
    return sub->property(kKeptBehind).toBool() && !sub->property(kAskedFor).toBool();
}

// The windows that stay behind all others go back to the bottom, keeping
// their order among themselves.
void restack(QMdiArea* area)
{
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder); // bottom first
    for (auto it = stack.crbegin(); it != stack.crend(); ++it)
        if (staysBehind(*it))
            (*it)->lower();
}

// The visible child window in front of all others once the workspace has
// raised the one it activates (when given) and the windows that stay behind
// have gone back.
QMdiSubWindow* frontWindow(QMdiArea* area, QMdiSubWindow* raised = nullptr)
{
    QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder); // bottom first
    if (raised && stack.removeOne(raised))
        stack.append(raised);
    // A minimised window is an icon: it covers nothing, unless it is the one
    // being activated.
    const auto shows = [raised](const QMdiSubWindow* sub) {
        return sub->isVisible() && (sub == raised || !sub->isMinimized());
    };
    for (auto it = stack.crbegin(); it != stack.crend(); ++it)
        if (shows(*it) && !staysBehind(*it))
            return *it;
    for (auto it = stack.crbegin(); it != stack.crend(); ++it)
        if (shows(*it))
            return *it;
    return nullptr;
}

// The window the user now works in has the keyboard: the focus stays where it
// is inside it, else goes back to the control that had it last, else to the
// window itself, so that its keys (Esc among them) reach the window's key
// rules even when none of its controls can take the focus.
void takeKeyboard(QWidget* window)
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == window || window->isAncestorOf(focus)))
        return;
    QWidget* last = window->focusWidget();
    if (last && last != window && window->isAncestorOf(last) && last->isEnabled() && last->isVisible())
        last->setFocus(Qt::OtherFocusReason);
    else
        window->setFocus(Qt::OtherFocusReason);
}

// The child window each workspace activated last.
QHash<const QMdiArea*, QPointer<QMdiSubWindow>>& lastActivated()
{
    static QHash<const QMdiArea*, QPointer<QMdiSubWindow>> windows;
    return windows;
}

// A child window became the workspace's active one. The window's activation
// steps run when the user moves to it from another child window, not when
// the program as a whole gets the keyboard back from another program.
void childActivated(QMdiArea* area, QMdiSubWindow* sub)
{
    if (!sub)
        return;
    // A window asked for by name stays in front until another is activated.
    for (QMdiSubWindow* other : area->subWindowList())
        if (other != sub)
            other->setProperty(kAskedFor, QVariant());
    // The window the user works in is the one in front: a window that stays
    // behind another never keeps the activation (a click on the part of it
    // that shows, or closing the window above, activated it), the window in
    // front takes it instead.
    if (QMdiSubWindow* front = frontWindow(area, sub); front && front != sub) {
        restack(area);
        area->setActiveSubWindow(front);
        return;
    }
    // The workspace raises the window it activates once this signal is
    // through: the windows that stay behind go back after that.
    restack(area);
    QMetaObject::invokeMethod(
        area, [area] { restack(area); }, Qt::QueuedConnection);
    QPointer<QMdiSubWindow>& last = lastActivated()[area];
    const bool anew = last != sub;
    last = sub;
    const QPointer<QWidget> window = sub->widget();
    if (!window)
        return;
    // A click or Tab that put the keyboard on one of the window's controls
    // activated it: that control keeps the keyboard.
    const QWidget* focus = QApplication::focusWidget();
    const bool controlChosen = focus && focus != window && window->isAncestorOf(focus);
    if (auto* hook = dynamic_cast<ActivationHook*>(window.data()); hook && anew && !controlChosen)
        Guarded([hook] { hook->Activated(); });
    if (window && area->currentSubWindow() == sub)
        takeKeyboard(window);
}

// A child window whose frame lies partly outside the workspace (it was
// opened, centred, while the frame was smaller than the window) comes back
// into it when the workspace changes size: its title bar never stays above
// the frame, and it lies wholly within the workspace once there is room.
void keepWithin(QMdiArea* area)
{
    const QSize room = area->viewport()->size();
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (!sub->isVisible() || sub->isMaximized() || sub->isMinimized())
            continue;
        const QRect g = sub->geometry();
        const QPoint within(qBound(0, g.x(), qMax(0, room.width() - g.width())),
                            qBound(0, g.y(), qMax(0, room.height() - g.height())));
        if (within != g.topLeft()
            && (g.x() < 0 || g.y() < 0 || g.right() >= room.width() || g.bottom() >= room.height()))
            sub->move(within);
    }
}

// The active child window has the keyboard whenever the frame is the active
// window: when no control has it, or only the child window's frame or the
// workspace itself (the control that had it was disabled, as the department
// window's buttons are once its last order is completed, and the frame came
// back from a message box), the window takes it back, so that its keys (Esc
// among them) keep working without a Tab first. The menu bar keeps it.
void keyboardToActiveChild(QMdiArea* area)
{
    if (!area->window()->isActiveWindow() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    QMdiSubWindow* sub = area->activeSubWindow();
    if (!sub || !sub->widget())
        return;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus != sub && focus != area && focus != area->viewport())
        return;
    takeKeyboard(sub->widget());
}

// Watches the workspace's size and the frame's keyboard.
class WorkspaceWatcher : public QObject {
public:
    explicit WorkspaceWatcher(QMdiArea* area)
        : QObject(area)
        , area_(area)
    {
        area->viewport()->installEventFilter(this);
        area->window()->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (!now || qobject_cast<QMdiSubWindow*>(now) || now == area_ || now == area_->viewport())
                keyboardLater();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == area_->viewport() && event->type() == QEvent::Resize)
            keepWithin(area_);
        if (watched == area_->window() && event->type() == QEvent::WindowActivate)
            keyboardLater();
        return QObject::eventFilter(watched, event);
    }

private:
    // Once the events now waiting have run: the focus may be on its way.
    void keyboardLater()
    {
        QMetaObject::invokeMethod(
            this, [this] { keyboardToActiveChild(area_); }, Qt::QueuedConnection);
    }

    QMdiArea* area_;
};

// The workspace's rules for its child windows: closing one goes back to the
// one worked in before it; activating one never maximises it (only a window
// that opens maximised is); each activation goes through childActivated;
// the child windows stay within the workspace as it changes size.
void watchWorkspace(QMdiArea* area)
{
    if (!area || area->property(kWatched).toBool())
        return;
    area->setProperty(kWatched, true);
    new WorkspaceWatcher(area);
    area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    QObject::connect(area, &QMdiArea::subWindowActivated, area,
                     [area](QMdiSubWindow* sub) { childActivated(area, sub); });
    QObject::connect(area, &QObject::destroyed, [area] { lastActivated().remove(area); });
}

// A window standing on its own: its activations by the window system.
class ActivationWatcher : public QObject {
public:
    explicit ActivationWatcher(QWidget* window)
        : QObject(window)
        , window_(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && tracker_.activatedAnew(window_, event))
            if (auto* hook = dynamic_cast<ActivationHook*>(window_))
                Guarded([hook] { hook->Activated(); });
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    ActivationTracker tracker_;
};

// Places a new window in the workspace (or on its own) and shows it; it is
// destroyed when it closes.
QMdiSubWindow* placeAndShow(QWidget* window, QMdiArea* workspace, WindowPlacement placement)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (placement == WindowPlacement::Child && workspace) {
        watchWorkspace(workspace);
        // A window that set its own size or place keeps them inside the
        // workspace: the size is the window's, the frame grows around it.
        const bool sized = window->testAttribute(Qt::WA_Resized);
        const bool placed = window->testAttribute(Qt::WA_Moved);
        const QSize size = window->size();
        const QPoint place = window->pos();
        QMdiSubWindow* sub = workspace->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        freeMenuShortcuts(sub);
        if (placed)
            sub->move(place);
        // The sub-window frame goes with the window: closing the window from
        // inside (its own close button) takes the frame along.
        // Queued, so that a frame already on its way out is left alone.
        QObject::connect(window, &QObject::destroyed, sub,
                         [sub] { QMetaObject::invokeMethod(sub, &QWidget::close, Qt::QueuedConnection); });
        sub->show();
        if (sized)
            sub->resize(size + (sub->size() - window->size()));
        workspace->setActiveSubWindow(sub);
        return sub;
    }
    if (dynamic_cast<ActivationHook*>(window))
        new ActivationWatcher(window);
    window->show();
    window->raise();
    window->activateWindow();
    return nullptr;
}

} // namespace

WindowRegistry& WindowRegistry::of(ProgramKind kind)
{
    static std::map<ProgramKind, WindowRegistry> registries;
    return registries[kind];
}

WindowRegistry& WindowRegistry::current() { return of(currentProgram().kind); }

void WindowRegistry::add(const QString& name, WindowFactory factory, WindowPlacement placement)
{
    Slot& slot = slots_[name];
    slot.factory = std::move(factory);
    slot.placement = placement;
}

void WindowRegistry::remove(const QString& name)
{
    auto it = slots_.find(name);
    if (it == slots_.end())
        return;
    if (it->window)
        it->factory = nullptr; // keep track of the open window until it closes
    else
        slots_.erase(it);
}

bool WindowRegistry::has(const QString& name) const
{
    auto it = slots_.constFind(name);
    return it != slots_.constEnd() && it->factory;
}

QStringList WindowRegistry::names() const
{
    QStringList result;
    for (auto it = slots_.constBegin(); it != slots_.constEnd(); ++it)
        if (it->factory)
            result << it.key();
    result.sort();
    return result;
}

QWidget* WindowRegistry::show(const QString& name)
{
    auto it = slots_.find(name);
    if (it == slots_.end())
        return nullptr;
    if (it->window) {
        bringToFront(it->window);
        return it->window;
    }
    if (!it->factory || it->opening)
        return nullptr;                        // no window, or the one being built (a second request while it loads)
    const WindowFactory factory = it->factory; // the factory may register further windows
    const WindowPlacement placement = it->placement;
    it->opening = true;
    QWidget* window = nullptr;
    try {
        window = factory();
    } catch (...) {
        slots_[name].opening = false;
        throw;
    }
    slots_[name].opening = false;
    if (!window)
        return nullptr;
    if (window->objectName().isEmpty())
        window->setObjectName(name);
    Slot& slot = slots_[name];
    slot.window = window;
    slot.openedAt = ++openCounter_;
    placeAndShow(window, workspace_, placement);
    return window;
}

QWidget* WindowRegistry::find(const QString& name) const
{
    auto it = slots_.constFind(name);
    return it == slots_.constEnd() ? nullptr : it->window.data();
}

QStringList WindowRegistry::openWindows() const
{
    QList<std::pair<quint64, QString>> open;
    for (auto it = slots_.constBegin(); it != slots_.constEnd(); ++it)
        if (it->window)
            open.append({it->openedAt, it.key()});
    std::sort(open.begin(), open.end());
    QStringList result;
    for (const auto& [order, name] : open)
        result << name;
    return result;
}

void WindowRegistry::setWorkspace(QMdiArea* workspace)
{
    workspace_ = workspace;
    watchWorkspace(workspace);
}

QMdiSubWindow* showChildWindow(QWidget* window)
{
    if (!window)
        return nullptr;
    return placeAndShow(window, WindowRegistry::current().workspace(), WindowPlacement::Child);
}

void bringToFront(QWidget* window)
{
    if (!window)
        return;
    if (QMdiSubWindow* sub = subWindowOf(window); sub && sub->mdiArea()) {
        if (sub->isMinimized())
            sub->showNormal();
        sub->show();
        // Asked for by name, even a window that stays behind the others comes
        // to the front, and stays there until another window is activated.
        for (QMdiSubWindow* other : sub->mdiArea()->subWindowList())
            other->setProperty(kAskedFor, other == sub ? QVariant(true) : QVariant());
        sub->raise();
        sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

bool isActiveChild(const QWidget* window)
{
    if (!window)
        return false;
    if (QMdiSubWindow* sub = subWindowOf(const_cast<QWidget*>(window)); sub && sub->mdiArea())
        return sub->mdiArea()->currentSubWindow() == sub;
    return window->isActiveWindow();
}

void sendBehind(QWidget* window)
{
    if (!window)
        return;
    if (QMdiSubWindow* sub = subWindowOf(window); sub && sub->mdiArea()) {
        QMdiArea* area = sub->mdiArea();
        sub->setProperty(kAskedFor, QVariant());
        sub->lower();
        restack(area);
        // Sent behind, it gives the keyboard to the window now in front.
        if (area->activeSubWindow() == sub)
            if (QMdiSubWindow* front = frontWindow(area); front && front != sub)
                area->setActiveSubWindow(front);
        return;
    }
    // Platforms without a window stack (off-screen, minimal) cannot lower a
    // window and say so on every call: they are not asked.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    window->lower();
}

void keepBehind(QWidget* window)
{
    QMdiSubWindow* sub = subWindowOf(window);
    if (!sub || !sub->mdiArea())
        return;
    sendBehind(window);
    sub->setProperty(kKeptBehind, true);
    restack(sub->mdiArea());
}

bool childWindowsAgreeToClose(QMdiArea* workspace)
{
    if (!workspace)
        return true;
    for (QMdiSubWindow* sub : workspace->subWindowList(QMdiArea::CreationOrder)) {
        QWidget* window = sub->widget();
        if (!sub->isVisible() || !window)
            continue;
        // The window's close handling answers; nothing is closed by the question.
        QCloseEvent question;
        QCoreApplication::sendEvent(window, &question);
        if (!question.isAccepted())
            return false;
    }
    return true;
}

} // namespace ward::shell
