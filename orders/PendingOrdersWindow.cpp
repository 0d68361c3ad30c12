#include "orders/PendingOrdersWindow.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Units.h"
#include "shell/AppState.h"
#include "shell/DBConfigWindow.h"
#include "shell/DateTimeText.h"
#include "shell/ErrorGuard.h"
#include "shell/MainWindow.h"
#include "shell/Numbers.h"
#include "shell/WindowRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace ward::orders {

using namespace ward::shell;
using ui::setGeometryTwips;

namespace {

constexpr int kFirstTickMs = 1000;
constexpr int kTickMs = 50000;

constexpr int kFrameTop = 540;
constexpr int kFrameLeft = 30;
constexpr int kGridLeft = 30;
constexpr int kGridTop = 120;
constexpr int kGridBottom = 45;
constexpr int kFrameGap = 60;
constexpr int kMinAdmittedFrameHeight = 1500;
constexpr int kMinRowHeight = 200; // twips

// The button row at the top right: five places, left to right.
constexpr int kButtonTop = 60;
constexpr int kButtonWidth = 1950;
constexpr int kButtonHeight = 420;
constexpr int kButtonGap = 30;
constexpr int kButtonSlots = 5;
constexpr int kShowSlot = 3;
constexpr int kCloseSlot = 4;

const QColor kCaptionColour = ui::vbColor(0x00421D0D);
const QColor kGrey = ui::vbColor(0x00EBEBEB);

// The text of a field: empty for NULL, numbers as plain decimal text.
QString fieldText(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return NumText(v);
    default:
        return v.toString();
    }
}

QString dateTimeText(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    static const DateTimeText format(QStringLiteral("dd-MMM-yy hh:mm AP"));
    return format(v.toDateTime());
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    b->setFont(f);
    b->setAutoFillBackground(true);
    ui::setBackColor(b, kGrey);
    return b;
}

} // namespace

PendingOrdersWindow::PendingOrdersWindow(const PendingOrdersDesign& design, QWidget* parent)
    : QWidget(parent)
    , design_(design)
{
    setObjectName(QStringLiteral("frm_MedicineGrid"));
    setWindowTitle(QStringLiteral(" Search Window -"));
    mainWindow_ = MainWindow::instance();

    lbl_Caption = new QLabel(this);
    lbl_Caption->setObjectName(QStringLiteral("lbl_Caption"));
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPointSize(15);
    captionFont.setBold(true);
    lbl_Caption->setFont(captionFont);
    QPalette pal = lbl_Caption->palette();
    pal.setColor(QPalette::WindowText, kCaptionColour);
    lbl_Caption->setPalette(pal);

    for (const PendingButton& b : design_.orderButtons) {
        QPushButton* button = makeButton(this, b.name, b.caption);
        orderButtons_.push_back(button);
        connect(button, &QPushButton::clicked, this,
                [this, button, opens = b.opens] { Guarded([&] { OrderButton_Click(button, opens); }); });
    }
    cmd_Show = makeButton(this, QStringLiteral("cmd_Show"), QStringLiteral("Sho&w"));
    connect(cmd_Show, &QPushButton::clicked, this, [this] { Guarded([this] { cmd_Show_Click(); }); });
    Cmd_Close = makeButton(this, QStringLiteral("Cmd_Close"), QStringLiteral("&Exit"));
    connect(Cmd_Close, &QPushButton::clicked, this, [] { ui::endProgram(); });

    auto makeFrame = [this](const char* name) {
        auto* f = new QFrame(this);
        f->setObjectName(QLatin1String(name));
        f->setFrameShape(QFrame::Box);
        f->setFrameShadow(QFrame::Sunken);
        f->setAutoFillBackground(true);
        ui::setBackColor(f, kGrey);
        return f;
    };
    Frame = makeFrame("Frame");
    Grid = new ui::FlexGrid(Frame);
    Grid->setObjectName(QStringLiteral("Grid"));
    Frame1 = makeFrame("Frame1");
    Grid_P = new ui::FlexGrid(Frame1);
    Grid_P->setObjectName(QStringLiteral("Grid_P"));
    for (ui::FlexGrid* g : {Grid, Grid_P}) {
        // Neither grid marks or remembers a current row.
        g->setSelectionMode(QAbstractItemView::NoSelection);
    }

    TmrInitialize = new ui::Timer(this);
    TmrInitialize->setObjectName(QStringLiteral("TmrInitialize"));
    TmrInitialize->setInterval(kFirstTickMs);
    TmrInitialize->setEnabled(false);
    TmrInitialize->onTick([this] { TmrInitialize_Timer(); });

    // Tab order of the design.
    QList<QWidget*> tabOrder;
    for (const QString& name : design_.tabOrder)
        if (auto* w = findChild<QWidget*>(name))
            tabOrder << w;
    setTabIndexes(tabOrder);

    // Enter presses the focused button, anywhere else the default button
    // "Sho&w"; Esc presses the cancel button without moving the focus.
    ui::KeyRules* rules = InstallFormKeyRules(this);
    rules->setCancelButton(findChild<QPushButton*>(design_.cancelButton));
    rules->setFocusMover([this](QWidget*, QWidget*) {
        if (cmd_Show->isEnabled())
            cmd_Show->click();
    });

    // Load.
    Guarded([this] {
        ui::setBackgroundPicture(this, desktopPicture(QStringLiteral("reportGraphics")));
        IsLoaded = false;
        SetupGrids();
        SizeToMainWindow();
        DoEvents();
    });
    // The placement follows the main window's size.
    FollowMainWindowSize(this, mainWindow_, [this] { SizeToMainWindow(); });
}

PendingOrdersWindow::~PendingOrdersWindow() = default;

QString PendingOrdersWindow::alertSoundPath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/Wav/ALERT.wav"));
}

QMdiSubWindow* PendingOrdersWindow::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

// ---------------------------------------------------------------- set-up and placement

void PendingOrdersWindow::SetupGrids()
{
    auto setup = [](ui::FlexGrid* grid, const std::vector<PendingColumn>& columns) {
        QVariantList header;
        for (const PendingColumn& c : columns)
            header << c.heading << c.width << c.alignment;
        SetGridHeader(grid, header);
        grid->setWordWrap(true);
        grid->setRowHeightMin(kMinRowHeight);
    };
    setup(Grid, design_.pendingColumns);
    setup(Grid_P, design_.admittedColumns);
}

void PendingOrdersWindow::SizeToMainWindow()
{
    // From the main window's current size; without one the window keeps its own.
    QSize mainSize = mainWindow_ ? mainWindow_->size() : QSize();
    if (mainSize.isValid() && !mainSize.isEmpty())
        shell::SizeToMainWindow(this, mainSize);
    else
        mainSize = size() + ui::twipsSize(175, 1400);
    placeControls(int(ui::pxToTwips(mainSize.width())), int(ui::pxToTwips(mainSize.height())));
    DoEvents();
}

void PendingOrdersWindow::placeControls(int W, int H)
{
    const int width = W - 175;
    const int height = H - 1400;
    lbl_Caption->move(ui::twipsToPx(120), ui::twipsToPx(120));
    lbl_Caption->adjustSize();

    // The button row ends at the window's right edge.
    const int rowLeft = width - 120 - kButtonSlots * kButtonWidth - (kButtonSlots - 1) * kButtonGap;
    auto place = [&](QPushButton* b, int slot) {
        setGeometryTwips(b, rowLeft + slot * (kButtonWidth + kButtonGap), kButtonTop, kButtonWidth, kButtonHeight);
    };
    for (size_t i = 0; i < orderButtons_.size(); ++i)
        place(orderButtons_[i], design_.orderButtons[i].slot);
    place(cmd_Show, kShowSlot);
    place(Cmd_Close, kCloseSlot);

    // Frames as wide as the main window less 200 twips, the pending grid less
    // 250. Each grid lies wholly inside its frame and scrolls, so every row can
    // be reached. The pending frame keeps at least its design height and takes
    // nearly half of the window's height below the buttons; the
    // admitted-patients frame fills the rest down to the window's bottom edge.
    const int below = height - kFrameTop - kFrameGap;
    const int pendingHeight = qMax(design_.pendingFrameHeight, below * 45 / 100);
    const int admittedTop = kFrameTop + pendingHeight + kFrameGap;
    const int admittedHeight = qMax(kMinAdmittedFrameHeight, height - admittedTop - kFrameGap);
    setGeometryTwips(Frame, kFrameLeft, kFrameTop, W - 200, pendingHeight);
    setGeometryTwips(Grid, kGridLeft, kGridTop, W - 250, pendingHeight - kGridTop - kGridBottom);
    setGeometryTwips(Frame1, kFrameLeft, admittedTop, W - 200, admittedHeight);
    setGeometryTwips(Grid_P, kGridLeft, kGridTop, qMin(design_.admittedGridWidth, W - 250),
                     admittedHeight - kGridTop - kGridBottom);
}

void PendingOrdersWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The buttons and frames follow the size the window has, whatever gave it
    // that size, so that they never lie beyond its edges.
    placeControls(int(ui::pxToTwips(width())) + 175, int(ui::pxToTwips(height())) + 1400);
}

// ---------------------------------------------------------------- activation

void PendingOrdersWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    if (QMdiSubWindow* sub = subWindow()) {
        // Borderless, without title bar, covering the main window's client area.
        sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
        SizeToMainWindow();
    }
    QTimer::singleShot(0, this, [this] { Guarded([this] { FirstActivation(); }); });
}

void PendingOrdersWindow::FirstActivation()
{
    if (IsLoaded)
        return;
    DoEvents();
    SetListCaption();
    LoadPendingLists();
    IsLoaded = true;
    TmrInitialize->setEnabled(true);
    shell::sendBehind(this);
    focusShow();
}

void PendingOrdersWindow::Activated()
{
    if (IsLoaded)
        focusShow();
}

void PendingOrdersWindow::SetListCaption()
{
    lbl_Caption->setText(design_.caption);
    lbl_Caption->adjustSize();
}

void PendingOrdersWindow::focusShow()
{
    // Only while the user works in this window: the focus given to a control
    // of another child window would activate that window and take the
    // keyboard from the one being worked in.
    if (cmd_Show->isEnabled() && shell::isActiveChild(this))
        cmd_Show->setFocus(Qt::OtherFocusReason);
}

void PendingOrdersWindow::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (shell::OnOwnBackground(this, event))
        shell::sendBehind(this);
}

void PendingOrdersWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (!shell::OnOwnBackground(this, event))
        return;
    Guarded([this] {
        frm_DBConfig::showModeless();
        shell::sendBehind(this);
    });
}

// ---------------------------------------------------------------- reload

void PendingOrdersWindow::fillGrid(ui::FlexGrid* grid, const std::vector<PendingColumn>& columns, const QString& sql)
{
    const db::Recordset rs = mainConnection().execute(sql);
    // Column positions looked up once; a missing field is an error of the statement.
    std::vector<int> index;
    for (const PendingColumn& c : columns) {
        const int i = rs.columnIndex(c.field);
        if (i < 0)
            throw db::DbError(db::ErrNoField,
                              QStringLiteral("Item cannot be found in the collection corresponding to the "
                                             "requested name or ordinal."));
        index.push_back(i);
    }
    const auto& rows = rs.data().rows;
    grid->setDataRows(rs.recordCount(), [&](int r, int c) {
        const PendingColumn& column = columns[size_t(c)];
        const QVariant& v = rows[size_t(r)][size_t(index[size_t(c)])];
        switch (column.source) {
        case CellSource::SerialAndField:
            return QString::number(r + 1) + QStringLiteral(". ") + fieldText(v);
        case CellSource::DateTimeField:
            return dateTimeText(v);
        case CellSource::Field:
            break;
        }
        return fieldText(v);
    });
}

void PendingOrdersWindow::LoadPendingLists()
{
    fillGrid(Grid, design_.pendingColumns, PendingOrdersSql());
    fillGrid(Grid_P, design_.admittedColumns, AdmittedPatientsSql());
}

void PendingOrdersWindow::TmrInitialize_Timer()
{
    try {
        // The next tick comes 50 seconds from now, whatever this one meets.
        TmrInitialize->setEnabled(false);
        TmrInitialize->setInterval(kTickMs);
        TmrInitialize->setEnabled(true);
        LoadPendingLists();
        DoEvents();
        if (Grid->rows() - 1 >= 1) {
            ui::playSoundAsync(alertSoundPath());
            DoEvents();
            focusShow();
        }
    } catch (const db::DbError& e) {
        ShowError(e.description());
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
}

// ---------------------------------------------------------------- buttons

void PendingOrdersWindow::OrderButton_Click(QPushButton* button, const QString& opens)
{
    if (Grid->rows() - 1 < 1) {
        ui::MessageBox::show(QStringLiteral("Sorry, There is No Pending Order Detail..."), ui::Icon::Information);
        focusShow();
        return;
    }
    // Esc presses the cancel button without giving it the focus: then nothing opens.
    if (focusWidget() == button)
        WindowRegistry::current().show(opens);
}

void PendingOrdersWindow::cmd_Show_Click()
{
    LoadPendingLists();
    Grid->setFocus(Qt::OtherFocusReason);
}

} // namespace ward::orders
