#include "shell/WindowRegistry.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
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

// Places a new window in the workspace (or on its own) and shows it; it is
// destroyed when it closes.
QMdiSubWindow* placeAndShow(QWidget* window, QMdiArea* workspace, WindowPlacement placement)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (placement == WindowPlacement::Child && workspace) {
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

void WindowRegistry::setWorkspace(QMdiArea* workspace) { workspace_ = workspace; }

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

} // namespace ward::shell
