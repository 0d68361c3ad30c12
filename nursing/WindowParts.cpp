/*
 * Builds the pieces the nursing list windows share: the font-and-colour setter, the caption label,
 * the grey grid frame, the list grids, and the cell texts that fill those grids from a row set.
 * PlacedListWindow places a list window without border over the main window. On its first show it
 * strips the sub-window frame, follows the main window's size and defers FirstActivation to the
 * event loop. Every later resize reruns the subclass's SizeToMainWindow.
 */
#include "nursing/WindowParts.h"

#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Units.h"
#include "shell/ErrorGuard.h"
#include "shell/FormHelpers.h"
#include "shell/MainWindow.h"
#include "shell/Numbers.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTimer>

namespace ward::nursing {

namespace {
// 200 twips is 10 points, since 1440 twips make an inch.
constexpr int kMinRowHeight = 200; // twips
}

void setTextLook(QWidget* control, const QString& family, qreal pointSize, bool bold, quint32 textColor)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    control->setFont(f);
    QPalette pal = control->palette();
    // vbColor turns the BBGGRR value into a Qt colour, so 0 gives black text.
    pal.setColor(QPalette::WindowText, ui::vbColor(textColor));
    control->setPalette(pal);
}

QLabel* makeCaptionLabel(QWidget* window)
{
    auto* label = new QLabel(window);
    label->setObjectName(QStringLiteral("lbl_Caption"));
    setTextLook(label, QStringLiteral("Arial"), 15, true, kNavy);
    return label;
}

QFrame* makeGridFrame(QWidget* window)
{
    auto* frame = new QFrame(window);
    frame->setObjectName(QStringLiteral("Frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    ui::setBackColor(frame, ui::vbColor(kGrey));
    return frame;
}

ui::FlexGrid* makeListGrid(QWidget* parent, const char* name, const QVariantList& header)
{
    auto* grid = new ui::FlexGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    shell::SetGridHeader(grid, header);
    grid->setWordWrap(true);
    grid->setRowHeightMin(kMinRowHeight);
    return grid;
}

QString cellText(const db::Recordset& rs, int row, const QString& field)
{
    const QVariant v = rs.at(row, field);
    // A NULL field gives an empty cell rather than the variant's text.
    return v.isNull() ? QString() : v.toString();
}

QString numberCell(const db::Recordset& rs, int row, const QString& field) { return shell::NumText(rs.at(row, field)); }

QString dateTimeCell(const db::Recordset& rs, int row, const QString& field, const shell::DateTimeText& format)
{
    const QDateTime dt = report::asDateTime(rs.at(row, field));
    // A value that does not read as a valid date and time is shown as its raw text instead of an
    // empty cell.
    return dt.isValid() ? format(dt) : cellText(rs, row, field);
}

void fillRows(ui::FlexGrid* grid, int n, const std::function<QStringList(int)>& cellsOf)
{
    // The grid asks for the cells row by row, left to right: each row's texts are made once.
    int madeRow = -1;
    // The lambda refers to these locals by reference, so setDataRows has to finish asking for
    // cells before fillRows returns. If it asks for rows out of order, the row is rebuilt, and a
    // column past the end of the list gives an empty text. Example: n = 3 asked row by row calls
    // cellsOf three times, not once per cell.
    QStringList cells;
    grid->setDataRows(n, [&](int row, int col) {
        if (row != madeRow) {
            cells = cellsOf(row);
            madeRow = row;
        }
        return cells.value(col);
    });
}

void makeBorderless(QWidget* window)
{
    // This does nothing unless the window sits directly in an MDI sub-window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
}

PlacedListWindow::PlacedListWindow(db::ConnectionPtr connection, QWidget* parent)
    : QWidget(parent)
    , connection_(std::move(connection))
{}

// A null connection, as passed to the constructor, falls back to the main connection.
db::Connection& PlacedListWindow::conn() const { return connection_ ? *connection_ : shell::mainConnection(); }

void PlacedListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The placement and the first activation are set up only on the first show; a window that is
    // hidden and shown again keeps its earlier setup.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    makeBorderless(this);
    shell::FollowMainWindowSize(this, shell::MainWindow::instance(), [this] { SizeToMainWindow(); });
    // A zero-delay timer runs after the current events are handled, so FirstActivation runs once
    // the window is on screen. Guarded catches its errors.
    QTimer::singleShot(0, this, [this] { shell::Guarded([this] { FirstActivation(); }); });
}

void PlacedListWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Placing the window resizes it once more, to the size it then has already.
    if (placing_)
        return;
    placing_ = true;
    SizeToMainWindow();
    placing_ = false;
}

} // namespace ward::nursing
