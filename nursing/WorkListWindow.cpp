/*
 * Builds and runs the nursing work window. The constructor lays out the caption, eight order and
 * cancellation buttons in two rows, the exit button and two grids in a frame, and connects the
 * grid events. The first activation reads the admitted patients into Grid. Choosing a Grid row
 * reads that patient's open lines into Grid2, and double-clicking a Grid2 line sets its
 * OrderStatus to 1 after a confirmation. Buttons open registry windows by name, and only when
 * focused. Background clicks send the window behind; a background double-click opens the settings
 * window.
 */
#include "nursing/WorkListWindow.h"
#include "nursing/NursingStatements.h"
#include "nursing/WindowParts.h"
#include "orders/PendingOrdersWindow.h"

#include "platform/ui/EndProgram.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Units.h"
#include "shell/DBConfigWindow.h"
#include "shell/ErrorGuard.h"
#include "shell/FormHelpers.h"
#include "shell/MainWindow.h"
#include "shell/Numbers.h"
#include "shell/WindowRegistry.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace ward::nursing {

using shell::NumText;
using shell::Val;
using ui::setGeometryTwips;
using ui::vbColor;

namespace {

// All sizes are twips. Four button columns 1950 wide start at 4800, so they end at 12600, where
// the exit button begins.
constexpr int kButtonsLeft = 4800;
constexpr int kButtonWidth = 1950;
// Grid spans 120 to 4305 inside the frame; Grid2 starts at 4320, just below it.
constexpr int kGridHeight = 4185;
constexpr int kGrid2Top = 4320;
constexpr int kFrameTop = 540;
// The frame runs from 540 to 9790 at its design height.
constexpr int kFrameHeight = 9250;

} // namespace

// The constructor assigns the named button members by index in this table, so reordering it
// changes which member holds which button.
const std::vector<WorkListButton>& workListButtons()
{
    // Upper row the cancellations, lower row the orders, in the same columns.
    static const std::vector<WorkListButton> table = {
        {"Cmd_CancelMedicine", "Cancel Medicine", "frm_MedicineOrder2"},
        {"Cmd_CancelLabTest", "Cancel Lab Test", "frm_LabTests2"},
        {"Cmd_CancelXRay", "Cancel X-Ray", "frm_XRay2"},
        {"Cmd_CancelHSPService", "Cancel Hospital Service", "frm_HSPSrvs2"},
        {"Cmd_MedicineOrder", "&Medicine Order Entry", "frm_MedicineOrder"},
        {"Cmd_LabTests", "&Lab Test Entry", "frm_LabTests"},
        {"Cmd_XRay", "&X-Ray Entry", "frm_XRay"},
        {"Cmd_HospitalServices", "&Hospital Services Entry", "frm_HSPSrvs"},
    };
    return table;
}

WorkListWindow::WorkListWindow(db::ConnectionPtr connection, QWidget* parent)
    : PlacedListWindow(std::move(connection), parent)
{
    setObjectName(QStringLiteral("frm_mainGrid"));
    setWindowTitle(QStringLiteral(" Search Window -"));
    setAutoFillBackground(true);
    ui::setBackColor(this, vbColor(kGrey));

    lbl_Caption = makeCaptionLabel(this);
    setGeometryTwips(lbl_Caption, 120, 60, kButtonsLeft - 240, 390);

    QList<QPushButton*> buttons;
    int column = 0;
    for (const WorkListButton& b : workListButtons()) {
        // Captions are UTF-8 literals; the & marks the Alt shortcut letter.
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QLatin1String(b.button));
        setTextLook(button, QStringLiteral("MS Sans Serif"), 8.25, true, 0);
        ui::setBackColor(button, vbColor(kGrey));
        // Without auto-default, Enter does not press a focused button, so keyPressEvent decides
        // Enter's handling.
        button->setAutoDefault(false);
        // Indexes 0–3 go in the upper row at 30, indexes 4–7 in the lower row at 270, with x taken
        // from column % 4. Example: index 5, Cmd_LabTests, lands at x = 4800 + 1950 = 6750, y =
        // 270.
        const bool upper = column < 4;
        setGeometryTwips(button, kButtonsLeft + (column % 4) * kButtonWidth, upper ? 30 : 270, kButtonWidth, 240);
        // The window name is copied into the lambda, so it outlives the table iteration.
        const QString window = QString::fromUtf8(b.window);
        connect(button, &QPushButton::clicked, this,
                [this, button, window] { shell::Guarded([&] { OpenWindowOf(button, window); }); });
        buttons << button;
        ++column;
    }
    // These indexes follow the order of workListButtons().
    Cmd_CancelMedicine = buttons[0];
    Cmd_CancelLabTest = buttons[1];
    Cmd_CancelXRay = buttons[2];
    Cmd_CancelHSPService = buttons[3];
    Cmd_MedicineOrder = buttons[4];
    Cmd_LabTests = buttons[5];
    Cmd_XRay = buttons[6];
    Cmd_HospitalServices = buttons[7];

    cmd_Show = new QPushButton(QStringLiteral("Show"), this);
    cmd_Show->setObjectName(QStringLiteral("cmd_Show"));
    // It stays hidden but still takes a place in the tab order below.
    cmd_Show->hide();

    Cmd_Close = new QPushButton(QStringLiteral("&Exit - Logout"), this);
    Cmd_Close->setObjectName(QStringLiteral("Cmd_Close"));
    setTextLook(Cmd_Close, QStringLiteral("MS Sans Serif"), 8.25, true, 0);
    ui::setBackColor(Cmd_Close, vbColor(kGrey));
    Cmd_Close->setAutoDefault(false);
    // At 480 twips high and top 30, the exit button spans both button rows in a fifth column.
    setGeometryTwips(Cmd_Close, kButtonsLeft + 4 * kButtonWidth, 30, 1500, 480);
    connect(Cmd_Close, &QPushButton::clicked, this, [] { ui::endProgram(); });

    Frame = makeGridFrame(this);
    // SetupGrids parents the grids to Frame, so the frame has to exist first.
    SetupGrids();
    setGeometryTwips(Frame, 0, kFrameTop, 15000, kFrameHeight);
    setGeometryTwips(Grid, 30, 120, 14950, kGridHeight);
    // The line grid ends inside the frame.
    setGeometryTwips(Grid2, 30, kGrid2Top, 14950, kFrameHeight - kGrid2Top - 60);

    // This sets the tab order; Cmd_CancelMedicine comes last, after the grids.
    shell::setTabIndexes({lbl_Caption, Cmd_MedicineOrder, Cmd_LabTests, Cmd_XRay, Cmd_HospitalServices, cmd_Show,
                          Cmd_CancelLabTest, Cmd_CancelXRay, Cmd_CancelHSPService, Cmd_Close, Frame, Grid, Grid2,
                          Cmd_CancelMedicine});
    ui::KeyRules* keys = shell::InstallFormKeyRules(this, false);
    // Esc presses this button without moving the focus, so OpenWindowOf then ignores it.
    keys->setCancelButton(Cmd_CancelHSPService);

    connect(Grid, &QTableWidget::cellClicked, this, [this] { shell::Guarded([this] { ShowPendingLines(); }); });
    // Any move of the current cell, even to another column of the same row, reloads the lines.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int col, int oldRow, int oldCol) {
        if (row != oldRow || col != oldCol)
            shell::Guarded([this] { ShowPendingLines(); });
    });
    // A double-click on a Grid2 line asks to mark it done.
    connect(Grid2, &QTableWidget::cellDoubleClicked, this, [this] { shell::Guarded([this] { MarkLineDone(); }); });

    // Load.
    shell::Guarded([this] {
        ui::setBackgroundPicture(this, shell::desktopPicture(QStringLiteral("reportGraphics")));
        // This leaves the admission list for FirstActivation to load.
        IsLoaded = false;
        shell::DoEvents();
    });
}

WorkListWindow::~WorkListWindow() = default;

void WorkListWindow::SetupGrids()
{
    // The header is (caption, width, alignment) triples. Adm.ID has width 0, and column 3, PT.ID,
    // is read by ShowPendingLines.
    Grid = makeListGrid(Frame, "Grid", {QStringLiteral("Adm.#"),          900,  1, QStringLiteral("Adm.ID"),  0,    1,
                                        QStringLiteral("Adm. Date Time"), 2000, 4, QStringLiteral("PT.ID"),   1100, 4,
                                        QStringLiteral("Patient Name"),   4200, 1, QStringLiteral("Room No"), 1900, 1,
                                        QStringLiteral("Doctor Name"),    1900, 1, QStringLiteral("Panel"),   1500, 4,
                                        QStringLiteral("Package"),        1500, 4});
    // Column 1, Order.ID, has width 0 and holds the key MarkLineDone updates. Order# appears
    // twice: column 2 with width 0 and column 7 shown.
    Grid2 = makeListGrid(Frame, "Grid2",
                         {QStringLiteral("Sr.#"),
                          500,
                          1,
                          QStringLiteral("Order.ID"),
                          0,
                          1,
                          QStringLiteral("Order#"),
                          0,
                          4,
                          QStringLiteral("PT.ID"),
                          1100,
                          4,
                          QStringLiteral("Patient Name"),
                          4200,
                          1,
                          QStringLiteral("Room No"),
                          1900,
                          1,
                          QStringLiteral("Doctor Name"),
                          0,
                          1,
                          QStringLiteral("Order#"),
                          1400,
                          4,
                          QStringLiteral("Entry Date Time"),
                          2100,
                          1,
                          QStringLiteral("Notes"),
                          4000,
                          1,
                          QStringLiteral("Value"),
                          1000,
                          4});
}

void WorkListWindow::SizeToMainWindow()
{
    shell::MainWindow* main = shell::MainWindow::instance();
    // Before the main window exists, the window is not placed.
    if (!main)
        return;
    shell::SizeToMainWindow(this, main->size());
    // The frame is 200 twips narrower than the main window and the grids 250 narrower. Example: a
    // 15000-twip main window gives a 14800 frame and 14750 grids.
    const int w = ui::pxToTwips(main->width());
    // The frame keeps its design height where the window has room for it.
    const int frameHeight = shell::HeightInMainWindow(main->size(), kFrameTop, kFrameHeight, kGrid2Top + 900);
    ui::resizeTwips(Frame, w - 200, frameHeight);
    ui::resizeTwips(Grid, w - 250, kGridHeight);
    // Grid2 follows the frame height. Example: at the design height 9250 it gets 9250 − 4320 − 60
    // = 4870.
    ui::resizeTwips(Grid2, w - 250, frameHeight - kGrid2Top - 60);
}

void WorkListWindow::SetListCaption() { lbl_Caption->setText(QStringLiteral("Admitted Patients List...")); }

QString WorkListWindow::pendingLinesQuery(const QString& patientId) { return PendingLinesQuery(patientId); }

void WorkListWindow::SetAdmissionSql() { admissionSql_ = orders::AdmittedWithPackagesQuery(); }

void WorkListWindow::LoadAdmittedPatients()
{
    // SetAdmissionSql has to run first, or only the condition is executed; FirstActivation keeps
    // that order.
    const db::Recordset rs = conn().execute(admissionSql_ + orders::OpenAdmissionsCondition());
    // Filling the grid is no choice of a patient: the lines wait for a click.
    const QSignalBlocker quiet(Grid);
    // The format is built once and kept for later loads.
    static const shell::DateTimeText admitFormat(QStringLiteral("dd-MMM-yy hh:mm AP"));
    fillRows(Grid, rs.recordCount(), [&rs](int i) {
        // Nine texts, one per Grid column. Example: the third record's first cell is "3. "
        // followed by its AdmitVNo.
        return QStringList{QString::number(i + 1) + QStringLiteral(". ") + cellText(rs, i, QStringLiteral("AdmitVNo")),
                           numberCell(rs, i, QStringLiteral("AdmitID")),
                           dateTimeCell(rs, i, QStringLiteral("AdmitDate"), admitFormat),
                           numberCell(rs, i, QStringLiteral("PatientID")),
                           cellText(rs, i, QStringLiteral("PatientName")),
                           cellText(rs, i, QStringLiteral("RoomTitle")),
                           cellText(rs, i, QStringLiteral("DoctorName")),
                           cellText(rs, i, QStringLiteral("Status")),
                           cellText(rs, i, QStringLiteral("PackageName"))};
    });
}

void WorkListWindow::ShowPendingLines()
{
    // Row 0 is the header, so a current row below 1 means no patient is chosen.
    const int current = Grid->row();
    if (current < 1)
        return;
    // The PT.ID cell passes through Val and NumText, so a number text, not the raw cell, goes into
    // the query.
    const QString patient = NumText(Val(Grid->textMatrix(current, 3)));
    // Grid2 is cut back to its header before the query, so a failing query leaves no lines of the
    // previous patient.
    Grid2->setRows(1);
    const db::Recordset rs = conn().execute(pendingLinesQuery(patient));
    static const shell::DateTimeText entryFormat(QStringLiteral("M/d/yyyy h:mm:ss AP"));
    // Eleven texts, one per Grid2 column; the order number fills both Order# columns.
    fillRows(Grid2, rs.recordCount(), [&rs](int i) {
        const QString orderNo = cellText(rs, i, QStringLiteral("OrderNo"));
        return QStringList{QString::number(i + 1),
                           numberCell(rs, i, QStringLiteral("OrderDetailID")),
                           orderNo,
                           numberCell(rs, i, QStringLiteral("PatientID")),
                           cellText(rs, i, QStringLiteral("PatientName")),
                           cellText(rs, i, QStringLiteral("RoomTitle")),
                           cellText(rs, i, QStringLiteral("PartyTitle")),
                           orderNo,
                           dateTimeCell(rs, i, QStringLiteral("EntryDateTime"), entryFormat),
                           cellText(rs, i, QStringLiteral("Notes")),
                           numberCell(rs, i, QStringLiteral("Qty"))};
    });
}

void WorkListWindow::MarkLineDone()
{
    const int current = Grid2->row();
    // The header row or no selection marks nothing.
    if (current < 1)
        return;
    // No is the default answer, so Enter on the box does not mark the line.
    if (ui::MessageBox::show(QStringLiteral("Are you sure you want to Update this Record Status...DONE!!!"),
                             ui::Icon::Information, QStringLiteral("Job Done Confirmation"), ui::Buttons::YesNo,
                             ui::Answer::No)
        != ui::Answer::Yes)
        return;
    // One statement outside any transaction: marking a line twice does no harm.
    const QString lineId = NumText(Val(Grid2->textMatrix(current, 1)));
    // lineId comes from the hidden Order.ID column, turned into a number text.
    conn().execute(QStringLiteral("Update OrdersDetail SET OrderStatus=1 WHERE OrderDetailID = ") + lineId);
    // Read after the mark: a line that is not there now was deleted, or
    // rewritten under a new key, by another station since the list was read,
    // and the mark reached no line. The nurse is told and sees the lines as
    // they now stand.
    const db::Recordset line = conn().execute(
        QStringLiteral("SELECT COUNT(*) AS LineCount FROM OrdersDetail WHERE OrderDetailID = ") + lineId);
    // An empty result is treated like a zero count.
    if (line.recordCount() == 0 || line.value(QStringLiteral("LineCount")).toInt() == 0) {
        ui::MessageBox::show(kLineGoneMessage, ui::Icon::Information);
        ShowPendingLines();
        return;
    }
    // Grid2->row() counts the header as row 0, and removeRow takes that row number less one.
    // Example: a header and 2 lines, marking row 2 removes row 1. When the last line is marked,
    // only the header is left.
    if (Grid2->rows() > 2)
        Grid2->removeRow(current - 1);
    else
        Grid2->setRows(1);
}

void WorkListWindow::OpenWindowOf(QPushButton* button, const QString& window)
{
    // Only a button that has the focus opens its window (Esc presses the
    // cancel button without moving the focus to it).
    if (this->window()->focusWidget() != button)
        return;
    // The window is looked up in the current program's registry, not the nursing one by name.
    shell::WindowRegistry::current().show(window);
}

void WorkListWindow::SendBehind() { shell::sendBehind(this); }

void WorkListWindow::FirstActivation()
{
    // A second call after a successful load does nothing.
    if (IsLoaded)
        return;
    SetAdmissionSql();
    SizeToMainWindow();
    shell::DoEvents();
    // IsLoaded is set before the load, so a failing load is not run again by a later call.
    SetListCaption();
    IsLoaded = true;
    LoadAdmittedPatients();
    SendBehind();
    // A disabled button cannot take the focus, so the call is skipped then.
    if (Cmd_MedicineOrder->isEnabled())
        Cmd_MedicineOrder->setFocus(Qt::OtherFocusReason);
}

void WorkListWindow::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // Only a click on the window's own background, not on a control, sends it behind.
    if (shell::OnOwnBackground(this, event))
        SendBehind();
}

void WorkListWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    // Double-clicks on controls do not open the settings window.
    if (!shell::OnOwnBackground(this, event))
        return;
    shell::Guarded([this] {
        shell::frm_DBConfig::showModeless();
        SendBehind();
    });
}

void WorkListWindow::keyPressEvent(QKeyEvent* event)
{
    // Only while the window itself has the focus: a key a control let go of
    // (the grids leave Enter alone) comes here too.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (focusWidget() == nullptr || focusWidget() == this)) {
        // Enter moves the focus to the next control in tab order.
        shell::FocusNextControl(this, this, 0);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ward::nursing
