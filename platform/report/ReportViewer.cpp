#include "platform/report/ReportViewer.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>
#include <cmath>

namespace ward::report {

namespace {
constexpr int CanvasMargin = 12;   // grey border around the sheet, in pixels
constexpr double ScreenDpi = 96.0; // 100 % shows the sheet at its real size on a 96-dpi screen
constexpr int MinZoom = 10;
constexpr int MaxZoom = 500;
constexpr int ZoomChoices[] = {ReportViewer::PageWidthZoom, 50, 75, 100, 120, 150, 200};
// Pages laid out per step from the event loop: about a millisecond's work.
constexpr int PagesPerStep = 100;

QString zoomText(int zoom)
{
    return zoom == ReportViewer::PageWidthZoom ? QStringLiteral("Page Width") : QStringLiteral("%1%").arg(zoom);
}
} // namespace

// The sheet on its grey desk.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(ReportViewer* viewer)
        : viewer_(viewer)
    {
        setObjectName(QStringLiteral("pageCanvas"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        viewer_->sync();
        if (viewer_->shownPages_ == 0)
            return;
        const QRectF sheet(CanvasMargin, CanvasMargin, viewer_->pageWidthPx(), viewer_->pageHeightPx());
        p.fillRect(sheet.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.fillRect(sheet, Qt::white);
        viewer_->paintCurrentPage(p, sheet);
    }

private:
    ReportViewer* viewer_;
};

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent)
{
    zoom_ = PageWidthZoom;

    // The page area first: the window's Tab order reaches it before the page
    // buttons and the zoom list.
    canvas_ = new PageCanvas(this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pageArea"));
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // Always there, so fitting the page's width cannot make it come and go.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setWidget(canvas_);
    scroll_->viewport()->installEventFilter(this);
    // Given the keyboard, the viewer hands it to the page area, whose keys scroll the page.
    setFocusProxy(scroll_);

    auto makeButton = [this](const char* name, QStyle::StandardPixmap icon, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        b->setAutoRaise(true);
        return b;
    };
    first_ = makeButton("cmdFirstPage", QStyle::SP_MediaSkipBackward, QStringLiteral("First page"));
    previous_ = makeButton("cmdPreviousPage", QStyle::SP_MediaSeekBackward, QStringLiteral("Previous page"));
    next_ = makeButton("cmdNextPage", QStyle::SP_MediaSeekForward, QStringLiteral("Next page"));
    last_ = makeButton("cmdLastPage", QStyle::SP_MediaSkipForward, QStringLiteral("Last page"));
    connect(first_, &QToolButton::clicked, this, &ReportViewer::showFirstPage);
    connect(previous_, &QToolButton::clicked, this, &ReportViewer::showPreviousPage);
    connect(next_, &QToolButton::clicked, this, &ReportViewer::showNextPage);
    connect(last_, &QToolButton::clicked, this, &ReportViewer::showLastPage);

    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    pageLabel_->setMinimumWidth(110);
    pageLabel_->setAlignment(Qt::AlignCenter);

    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cboZoom"));
    for (int z : ZoomChoices)
        zoomBox_->addItem(zoomText(z), z);
    connect(zoomBox_, &QComboBox::activated, this, &ReportViewer::zoomChosen);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    bar->addWidget(first_);
    bar->addWidget(previous_);
    bar->addWidget(pageLabel_);
    bar->addWidget(next_);
    bar->addWidget(last_);
    bar->addStretch(1);
    bar->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    bar->addWidget(zoomBox_);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addLayout(bar);
    box->addWidget(scroll_, 1);

    // The keyboard: Tab goes from the page to the page buttons and the zoom
    // list; wherever the keyboard is in the viewer, PageDown and PageUp turn
    // to the next and the previous page, Ctrl+Home and Ctrl+End to the first
    // and the last.
    for (QWidget* w : tabStops()) {
        if (w != scroll_)
            w->setFocusPolicy(Qt::StrongFocus);
        w->installEventFilter(this);
    }
    const std::pair<QKeyCombination, void (ReportViewer::*)()> pageKeys[] = {
        {QKeyCombination(Qt::Key_PageDown), &ReportViewer::showNextPage},
        {QKeyCombination(Qt::Key_PageUp), &ReportViewer::showPreviousPage},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Home), &ReportViewer::showFirstPage},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_End), &ReportViewer::showLastPage},
    };
    for (const auto& [key, turn] : pageKeys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, turn);
    }

    updateCanvasSize();
    updateControls();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReportSource(std::shared_ptr<Report> report)
{
    report_ = std::move(report);
    viewing_ = false;
    shownPages_ = 0;
    countKnown_ = false;
    current_ = -1;
    updateControls();
    canvas_->update();
}

void ReportViewer::viewReport()
{
    viewing_ = report_ != nullptr;
    seenRevision_ = report_ ? report_->revision() : 0;
    shownPages_ = 0;
    countKnown_ = false;
    if (viewing_)
        adoptPages(0);
    current_ = shownPages_ > 0 ? 0 : -1;
    updateCanvasSize();
    updateControls();
    scroll_->verticalScrollBar()->setValue(0);
    canvas_->update();
}

void ReportViewer::refresh()
{
    if (!viewing_)
        return;
    seenRevision_ = report_->revision();
    adoptPages(std::max(current_, 0));
    const int count = shownPages_;
    current_ = count == 0 ? -1 : std::clamp(current_, 0, count - 1);
    updateControls();
    canvas_->update();
}

int ReportViewer::pageCount() const
{
    if (!countKnown_ && viewing_ && report_->revision() == seenRevision_)
        return report_->pageCount();
    return shownPages_;
}

void ReportViewer::adoptPages(int page)
{
    shownPages_ = report_->layOutPages(page + 1);
    countKnown_ = report_->pageCountKnown();
    if (!countKnown_ && !stepPlanned_) {
        stepPlanned_ = true;
        QTimer::singleShot(0, this, &ReportViewer::layOutStep);
    }
}

void ReportViewer::layOutStep()
{
    stepPlanned_ = false;
    if (!viewing_ || countKnown_)
        return;
    if (report_->revision() != seenRevision_) {
        sync();
        return;
    }
    adoptPages(shownPages_ + PagesPerStep);
    if (countKnown_) {
        // The page shown numbers itself among all pages now.
        updateControls();
        canvas_->update();
    }
}

void ReportViewer::sync()
{
    if (viewing_ && report_->revision() != seenRevision_)
        refresh();
}

void ReportViewer::setZoom(int zoom)
{
    zoom_ = zoom == PageWidthZoom ? PageWidthZoom : std::clamp(zoom, MinZoom, MaxZoom);
    int index = zoomBox_->findData(zoom_);
    if (index < 0) {
        // A zoom the list does not offer joins it in its place.
        int at = 1;
        while (at < zoomBox_->count() && zoomBox_->itemData(at).toInt() < zoom_)
            ++at;
        zoomBox_->insertItem(at, zoomText(zoom_), zoom_);
        index = at;
    }
    zoomBox_->setCurrentIndex(index);
    updateCanvasSize();
    canvas_->update();
}

void ReportViewer::zoomChosen(int index) { setZoom(zoomBox_->itemData(index).toInt()); }

double ReportViewer::pixelsPerPoint() const
{
    const double pageWidth = Report::pageSizePoints().width();
    if (zoom_ == PageWidthZoom) {
        const int available = scroll_->viewport()->width() - 2 * CanvasMargin;
        return std::max(available, 50) / pageWidth;
    }
    return ScreenDpi / 72.0 * zoom_ / 100.0;
}

int ReportViewer::pageWidthPx() const { return int(std::lround(Report::pageSizePoints().width() * pixelsPerPoint())); }
int ReportViewer::pageHeightPx() const
{
    return int(std::lround(Report::pageSizePoints().height() * pixelsPerPoint()));
}

void ReportViewer::updateCanvasSize()
{
    canvas_->resize(pageWidthPx() + 2 * CanvasMargin, pageHeightPx() + 2 * CanvasMargin);
}

void ReportViewer::updateControls()
{
    const int count = shownPages_;
    // Until the last page is laid out, the label tells the page alone.
    pageLabel_->setText(count == 0    ? QString()
                        : countKnown_ ? QStringLiteral("Page %1 of %2").arg(current_ + 1).arg(count)
                                      : QStringLiteral("Page %1").arg(current_ + 1));
    const bool more = current_ >= 0 && (current_ < count - 1 || !countKnown_);
    first_->setEnabled(current_ > 0);
    previous_->setEnabled(current_ > 0);
    next_->setEnabled(more);
    last_->setEnabled(more);
}

void ReportViewer::showPage(int page)
{
    sync();
    if (!viewing_)
        return;
    // A page not laid out yet is laid out now (the last page: all of them).
    if (page > shownPages_ && !countKnown_)
        adoptPages(page - 1);
    const int count = shownPages_;
    if (count == 0)
        return;
    const int target = std::clamp(page - 1, 0, count - 1);
    if (target == current_) {
        // Laying out may have ended: the label and the page's number tell the count.
        updateControls();
        canvas_->update();
        return;
    }
    current_ = target;
    updateControls();
    scroll_->verticalScrollBar()->setValue(0);
    canvas_->update();
}

void ReportViewer::showFirstPage() { showPage(1); }
void ReportViewer::showPreviousPage() { showPage(currentPage() - 1); }
void ReportViewer::showNextPage() { showPage(currentPage() + 1); }
void ReportViewer::showLastPage() { showPage(std::numeric_limits<int>::max()); }

void ReportViewer::paintCurrentPage(QPainter& painter, const QRectF& target)
{
    if (current_ >= 0)
        report_->drawPage(painter, current_, target);
}

QList<QWidget*> ReportViewer::tabStops() const { return {scroll_, first_, previous_, next_, last_, zoomBox_}; }

bool ReportViewer::tabWithin(QWidget* from, bool forward)
{
    // The viewer's own order, whatever the window's focus chain made of it
    // (the page area's inner parts, a move into a sub-window); Tab leaves the
    // viewer from its last usable stop, Shift+Tab from its first.
    const QList<QWidget*> stops = tabStops();
    const qsizetype at = stops.indexOf(from);
    if (at < 0)
        return false;
    for (qsizetype i = forward ? at + 1 : at - 1; i >= 0 && i < stops.size(); i += forward ? 1 : -1) {
        QWidget* stop = stops.at(i);
        if (stop->isEnabled() && stop->isVisibleTo(this)) {
            stop->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool ReportViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const bool backtab =
            key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
            return tabWithin(static_cast<QWidget*>(watched), !backtab);
    }
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && zoom_ == PageWidthZoom)
        updateCanvasSize();
    return QWidget::eventFilter(watched, event);
}

} // namespace ward::report
