#include "shell/FormHelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QEvent>
#include <limits>
#include <utility>

#include "platform/ui/FlexGrid.h"
#include "shell/ErrorGuard.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace ward::shell {

namespace {

const char* const kTabIndex = "TabIndex";
const char* const kTabStop = "TabStop";

// Selects the whole text when the widget is a text box; false otherwise.
bool selectAllText(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->selectAll();
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->selectAll();
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        rich->selectAll();
        return true;
    }
    return false;
}

int tabIndexOf(const QObject* control)
{
    bool ok = false;
    const int index = control->property(kTabIndex).toInt(&ok);
    return ok ? index : -1;
}

class SelectOnFocusFilter : public QObject {
public:
    explicit SelectOnFocusFilter(QWidget* form)
        : QObject(form)
        , form_(form)
    {
        setObjectName(QStringLiteral("SelectTextOnFocus"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == form_) {
            // The window lost the keyboard: to a window of this program (a
            // message box, a search list), or to another program.
            if (event->type() == QEvent::ActivationChange && !form_->isActiveWindow())
                leftForOwnWindow_ = QApplication::activeWindow() != nullptr;
            return false;
        }
        if (event->type() == QEvent::FocusIn) {
            // The focus coming back after a message box selects the text as any
            // focus given does; coming back from a context menu or from another
            // program keeps the selection.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            const bool select = reason == Qt::ActiveWindowFocusReason ? std::exchange(leftForOwnWindow_, false)
                                                                      : reason != Qt::PopupFocusReason;
            if (select)
                SelectActiveText(form_);
        }
        return false;
    }

private:
    QWidget* form_;
    bool leftForOwnWindow_ = false;
};

// The MDI workspace the form lives in, and the widget that moves for it
// (its sub-window frame when it has one).
QMdiArea* mdiAreaOf(QWidget* form, QWidget** moving)
{
    *moving = form;
    auto* sub = qobject_cast<QMdiSubWindow*>(form);
    if (!sub)
        sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (sub) {
        *moving = sub;
        return sub->mdiArea();
    }
    QWidget* parent = form->parentWidget();
    if (!parent)
        return nullptr;
    if (auto* area = qobject_cast<QMdiArea*>(parent))
        return area;
    if (auto* area = qobject_cast<QMdiArea*>(parent->parentWidget()); area && area->viewport() == parent)
        return area;
    return nullptr;
}

// The inner area of the parent that holds child windows.
QSize innerSize(QWidget* parent, QMdiArea* formArea)
{
    QMdiArea* area = qobject_cast<QMdiArea*>(parent);
    if (auto* frame = qobject_cast<QMainWindow*>(parent); frame && !area)
        area = qobject_cast<QMdiArea*>(frame->centralWidget());
    if (area)
        return area->viewport()->size();
    if (parent)
        return parent->contentsRect().size();
    return formArea->viewport()->size();
}

} // namespace

void setTabIndexes(const QList<QWidget*>& controls)
{
    int index = 0;
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (!control)
            continue;
        setTabIndex(control, index++);
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void setTabIndex(QWidget* control, int tabIndex)
{
    if (control)
        control->setProperty(kTabIndex, tabIndex);
}

void setTabStop(QWidget* control, bool tabStop)
{
    if (!control)
        return;
    control->setProperty(kTabStop, tabStop);
    const Qt::FocusPolicy policy = control->focusPolicy();
    if (tabStop && (policy & Qt::ClickFocus))
        control->setFocusPolicy(Qt::FocusPolicy(policy | Qt::TabFocus));
    else if (!tabStop)
        control->setFocusPolicy(Qt::FocusPolicy(policy & ~Qt::TabFocus));
}

bool IsTabStop(QObject* control)
{
    if (!control || !control->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(control);
    if (tabIndexOf(widget) <= -1)
        return false;
    const QVariant tabStop = widget->property(kTabStop);
    if (tabStop.isValid() && !tabStop.toBool())
        return false;
    return widget->isVisibleTo(widget->window()) && widget->isEnabled()
           && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

void FocusNextControl(QWidget* form, QWidget* control, int direction)
{
    // The window itself holding the focus stands before its first control
    // (after its last one going backward).
    const bool fromWindow = form && control == form;
    if (!form || (!fromWindow && !IsTabStop(control)))
        return;
    const bool forward = direction == 0;
    const int current = !fromWindow ? tabIndexOf(control) : forward ? -1 : std::numeric_limits<int>::max();

    QWidget* best = nullptr;
    int bestDistance = 0;
    const QList<QWidget*> controls = form->findChildren<QWidget*>();
    for (QWidget* candidate : controls) {
        if (candidate == control || !IsTabStop(candidate))
            continue;
        const int distance = forward ? tabIndexOf(candidate) - current : current - tabIndexOf(candidate);
        if (distance <= 0)
            continue;
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (!best)
        return;
    selectAllText(best);
    best->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void SelectActiveText(QWidget* form)
{
    if (form)
        selectAllText(form->focusWidget());
}

void SelectTextOnFocus(QWidget* form, const QList<QWidget*>& boxes)
{
    if (!form)
        return;
    // One filter per form; calling again covers boxes added since.
    QObject* filter = form->findChild<QObject*>(QStringLiteral("SelectTextOnFocus"), Qt::FindDirectChildrenOnly);
    if (!filter) {
        filter = new SelectOnFocusFilter(form);
        form->installEventFilter(filter);
    }
    for (QWidget* box : boxes)
        if (box)
            box->installEventFilter(filter);
}

void SelectTextOnFocus(QWidget* form)
{
    if (!form)
        return;
    QList<QWidget*> boxes;
    for (QWidget* child : form->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(child) || qobject_cast<QPlainTextEdit*>(child) || qobject_cast<QTextEdit*>(child))
            boxes << child;
    }
    SelectTextOnFocus(form, boxes);
}

ward::ui::KeyRules* InstallFormKeyRules(QWidget* form, bool enterMovesFocus)
{
    ward::ui::KeyRules::setUntrappedErrorHandler([](const std::exception& e) { HandleUntrappedError(e); });
    ward::ui::KeyRules* rules = ward::ui::installKeyRules(form);
    if (!rules)
        return nullptr;
    rules->setEnterMovesFocus(enterMovesFocus);
    // A box's length limit (QLineEdit::maxLength) counts characters.
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        if (box->maxLength() < ward::ui::KeyRules::kNoLengthLimit)
            rules->limitCharacters(box, box->maxLength());
    rules->setFocusMover([](QWidget* window, QWidget* control) {
        // Keys of a composite control (a spin box's editor, say) arrive at its inner part.
        QWidget* owner = control;
        while (owner && owner != window && !owner->property(kTabIndex).isValid())
            owner = owner->parentWidget();
        if (owner && owner != window)
            FocusNextControl(window, owner, 0);
    });
    return rules;
}

void SetGridHeader(ward::ui::FlexGrid* grid, const QVariantList& values)
{
    if (!grid)
        return;
    const int n = int(values.size());
    const int cols = (n - n % 3) / 3;
    grid->setRows(1);
    grid->setCols(cols);
    for (int c = 0; c < cols; ++c) {
        grid->setTextMatrix(0, c, values.at(3 * c).toString());
        grid->setColWidth(c, qRound(values.at(3 * c + 1).toDouble()));
        grid->setColAlignment(c, values.at(3 * c + 2).toInt());
    }
}

void ShowError(const QString& description)
{
    ward::ui::MessageBox::show(description, ward::ui::Icon::Critical, QStringLiteral("Error occured"),
                               ward::ui::Buttons::Ok);
}

void CenterForm(QWidget* form, QWidget* parent)
{
    if (!form)
        return;
    QWidget* moving = form;
    if (QMdiArea* area = mdiAreaOf(form, &moving)) {
        const QSize inner = innerSize(parent, area);
        moving->move(inner.width() / 2 - moving->width() / 2, inner.height() / 2 - moving->height() / 2);
        return;
    }
    QScreen* screen = form->screen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    const QSize outer = form->frameGeometry().size();
    QPoint topLeft(avail.x() + avail.width() / 2 - outer.width() / 2,
                   avail.y() + avail.height() / 2 - outer.height() / 2);
    if (!form->isWindow() && form->parentWidget())
        topLeft = form->parentWidget()->mapFromGlobal(topLeft);
    form->move(topLeft);
}

void SizeToMainWindow(QWidget* window, QSize mainWindowSizePx)
{
    if (!window)
        return;
    QWidget* target = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        target = sub;
    using ward::ui::pxToTwips;
    using ward::ui::twipsToPx;
    target->move(0, 0);
    target->resize(twipsToPx(pxToTwips(mainWindowSizePx.width()) - 175),
                   twipsToPx(pxToTwips(mainWindowSizePx.height()) - 1400));
    // Not yet in its frame: the size is the main window's of this moment, not
    // a size of its own that the frame must keep when it is shown (the window
    // manager may maximise the main window meanwhile); the window is placed
    // again once in its frame.
    if (target == window)
        window->setAttribute(Qt::WA_Resized, false);
}

int HeightInMainWindow(QSize mainWindowSizePx, int topTwips, int designHeightTwips, int minimumTwips)
{
    const int windowHeight = int(ward::ui::pxToTwips(mainWindowSizePx.height())) - 1400;
    return qMax(minimumTwips, qMin(designHeightTwips, windowHeight - topTwips - 60));
}

namespace {

class SizeFollower : public QObject {
public:
    SizeFollower(QWidget* window, QWidget* mainWindow, std::function<void()> place)
        : QObject(window)
        , window_(window)
        , mainWindow_(mainWindow)
        , place_(std::move(place))
    {
        mainWindow->installEventFilter(this);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == mainWindow_ && event->type() == QEvent::Resize)
            Guarded([this] { place_(); });
        // The window manager may have maximised the frame while the window
        // was being built, before this follower watched it, and whatever
        // shows the window may give it a size of its own: once it is on
        // screen it is placed again from the frame's size as it is then.
        if (watched == window_ && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                this, [this] { Guarded([this] { place_(); }); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    QObject* window_;
    QObject* mainWindow_;
    std::function<void()> place_;
};

} // namespace

bool OnOwnBackground(const QWidget* window, const QMouseEvent* event)
{
    return window && event && !window->childAt(event->position().toPoint());
}

void FollowMainWindowSize(QWidget* window, QWidget* mainWindow, std::function<void()> place)
{
    if (window && mainWindow)
        new SizeFollower(window, mainWindow, std::move(place));
}

bool ActivationTracker::activatedAnew(QWidget* window, QEvent* event)
{
    if (event->type() != QEvent::ActivationChange)
        return false;
    if (!window->isActiveWindow()) {
        QWidget* modal = QApplication::activeModalWidget();
        backFromMessage_ = modal && modal != window;
        return false;
    }
    return !std::exchange(backFromMessage_, false);
}

void DoEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace ward::shell
