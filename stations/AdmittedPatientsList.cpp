/*
 * Shows the open admissions in a read-only grid inside a borderless child window sized to the main
 * window. The constructor builds the caption, two buttons and the framed grid in twips, wires
 * Enter, Esc and the buttons, and lays out the grid header; the caption and the query stay unset
 * until the first show. The first show event defers FirstActivation to the event loop, which sets
 * the query, sizes the parts, loads the rows and sends the window behind its siblings. IsLoaded is
 * the shared gate: resizes and main-window size changes lay out the parts only once it is set.
 */
#include "stations/AdmittedPatientsList.h"
#include "stations/StationStatements.h"

#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Units.h"
#include "shell/ErrorGuard.h"
#include "shell/FormHelpers.h"
#include "shell/MainWindow.h"
#include "shell/Numbers.h"
#include "shell/WindowRegistry.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace ward::stations {

using shell::Guarded;

namespace {

// One background colour shared by both buttons and the grid's frame.
constexpr quint32 kPanelColor = 0x00EBEBEB;

// Auto-default is off so that Enter is handled only by the key rules set up in the constructor.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    b->setFont(f);
    ui::setBackColor(b, ui::vbColor(kPanelColor));
    return b;
}

} // namespace

// The statement comes from the station's statement collection; FirstActivation copies it into
// BaseQuery, which every later load reuses.
QString AdmittedPatientsList::admittedQuery() { return AdmittedPatientsListQuery(); }

AdmittedPatientsList::AdmittedPatientsList(const AdmittedPatientsInstance& instance, db::ConnectionPtr connection,
                                           QWidget* parent)
    : QWidget(parent)
    , inst_(instance)
    , connection_(std::move(connection))
{
    // The object name is the instance's registry name, so each program's copy of this window
    // carries its own name.
    setObjectName(inst_.windowName);
    setWindowTitle(QStringLiteral(" Search Window -"));
    ui::resizeTwips(this, 15000, 8505);

    // The caption gets its text only in FirstActivation, then shrinks to fit it.
    lbl_Caption = new QLabel(this);
    lbl_Caption->setObjectName(QStringLiteral("lbl_Caption"));
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(15);
        f.setBold(true);
        lbl_Caption->setFont(f);
        QPalette pal = lbl_Caption->palette();
        pal.setColor(QPalette::WindowText, ui::vbColor(0x00421D0D));
        lbl_Caption->setPalette(pal);
    }
    ui::setGeometryTwips(lbl_Caption, 120, 60, 6000, 390);
    cmd_Show = makeButton(this, "cmd_Show", QStringLiteral("Sho&w"));
    ui::setGeometryTwips(cmd_Show, 6300, 60, 1200, 420);
    Cmd_Close = makeButton(this, "Cmd_Close", QStringLiteral("&Close"));
    ui::setGeometryTwips(Cmd_Close, 7560, 60, 1200, 420);

    Frame = new QFrame(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    Frame->setFrameShape(QFrame::StyledPanel);
    Frame->setAutoFillBackground(true);
    ui::setBackColor(Frame, ui::vbColor(kPanelColor));
    Grid = new ui::FlexGrid(Frame);
    Grid->setObjectName(QStringLiteral("Grid"));
    ui::moveTwips(Frame, 0, 540);
    ui::moveTwips(Grid, 30, 120);

    shell::setTabIndexes({cmd_Show, Cmd_Close, Grid});

    // Enter presses the focused button, anywhere else "Sho&w"; Esc "&Close".
    ui::KeyRules* keys = ui::installKeyRules(this);
    keys->setCancelButton(Cmd_Close);
    keys->setEnterMovesFocus(true);
    // The mover ignores both widgets it is given and clicks Show instead of moving the focus.
    keys->setFocusMover([this](QWidget*, QWidget*) { cmd_Show->click(); });

    connect(cmd_Show, &QPushButton::clicked, this, [this] {
        // The grid takes the focus only when the load returns without throwing.
        Guarded([this] {
            LoadList();
            Grid->setFocus(Qt::OtherFocusReason);
        });
    });
    connect(Cmd_Close, &QPushButton::clicked, this, [this] { close(); });

    // Load.
    Guarded([this] {
        ui::setBackgroundPicture(this, shell::desktopPicture(QStringLiteral("reportGraphics")));
        // Until FirstActivation sets this, resize and main-window size changes leave the frame and
        // the grid at their design sizes.
        IsLoaded = false;
        // The pharmacy's "Patient ID" column is narrower than a header's usual minimum.
        Grid->horizontalHeader()->setMinimumSectionSize(1);
        // The entries come in threes: caption, width in twips, and a third value. The first
        // column, at width 0, receives AdmitID, because LoadList fills columns in this same order.
        shell::SetGridHeader(Grid, {QStringLiteral("VoucherID"),
                                    0,
                                    1,
                                    QStringLiteral("Adm. #"),
                                    1200,
                                    4,
                                    QStringLiteral("Patient ID"),
                                    inst_.patientIdWidth,
                                    4,
                                    QStringLiteral("Patient Name"),
                                    5000,
                                    1,
                                    QStringLiteral("Room No"),
                                    2700,
                                    1,
                                    QStringLiteral("Doctor Name"),
                                    2700,
                                    1,
                                    QStringLiteral("Current Status"),
                                    2000,
                                    4});
        Grid->setWordWrap(true);
        Grid->setRowHeightMin(200);
        shell::DoEvents();
    });
}

AdmittedPatientsList::~AdmittedPatientsList() = default;

void AdmittedPatientsList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Everything below runs on the first show only; later shows, such as after a restore, only
    // pass to QWidget.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // A borderless child of the main window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    shell::FollowMainWindowSize(this, shell::MainWindow::instance(), [this] {
        if (IsLoaded)
            SizeToMainWindow();
    });
    // The zero timer runs the first activation from the event loop, after this show event has
    // finished.
    QTimer::singleShot(0, this, [this] { Guarded([this] { FirstActivation(); }); });
}

void AdmittedPatientsList::FirstActivation()
{
    if (IsLoaded)
        return;
    BaseQuery = admittedQuery();
    SizeToMainWindow();
    shell::DoEvents();
    lbl_Caption->setText(QStringLiteral("Admitted Patients List..."));
    lbl_Caption->adjustSize();
    IsLoaded = true;
    LoadList();
    // Sending the window behind hands the keyboard to the child window in front, so the grid asks
    // for the focus only afterwards and only when it is enabled.
    SendBehind();
    if (Grid->isEnabled())
        Grid->setFocus(Qt::OtherFocusReason);
}

void AdmittedPatientsList::LoadList()
{
    // Without a connection of its own, the list reads through the program's main connection.
    db::Connection& c = connection_ ? *connection_ : shell::mainConnection();
    rows_ = c.execute(BaseQuery);
    static const char* const fields[] = {"AdmitID",   "AdmitVNo",   "PatientID", "PatientName",
                                         "RoomTitle", "DoctorName", "Status"};
    // Column positions looked up once; a missing field fails before the grid changes.
    int index[7];
    // For example, if the result has no RoomTitle field, index[4] is -1 and the throw happens
    // before setDataRows, so the grid keeps its old rows even though rows_ already holds the new
    // result.
    for (int col = 0; col < 7; ++col) {
        index[col] = rows_.columnIndex(QLatin1String(fields[col]));
        if (index[col] < 0)
            throw db::DbError(db::ErrNoField, QStringLiteral("Item cannot be found in the collection corresponding "
                                                             "to the requested name or ordinal: ")
                                                  + QLatin1String(fields[col]));
    }
    const auto& cells = rows_.data().rows;
    Grid->setDataRows(rows_.recordCount(), [&](int i, int col) {
        // Columns beyond the seven mapped fields stay blank.
        if (col >= 7)
            return QString();
        const QVariant& v = cells[size_t(i)][size_t(index[col])];
        const bool number =
            v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
        // A null cell shows as empty. Double, LongLong and Int values go through NumText, and
        // every other type goes through toString.
        return v.isNull() ? QString() : number ? shell::NumText(v) : v.toString();
    });
}

void AdmittedPatientsList::SizeToMainWindow()
{
    shell::MainWindow* main = shell::MainWindow::instance();
    // Without a main window there is nothing to size against, so the window keeps its current
    // size.
    if (!main)
        return;
    shell::SizeToMainWindow(this, main->size());
    SizeParts();
    shell::DoEvents();
}

void AdmittedPatientsList::SizeParts()
{
    shell::MainWindow* main = shell::MainWindow::instance();
    if (!main)
        return;
    // For example, a main window 15000 twips wide gives a frame 14800 twips wide and a grid 14750
    // twips wide. The grid is also 150 twips shorter than the frame.
    const double mainWidth = ui::pxToTwips(main->width());
    // The frame keeps its design height where the window has room for it.
    const int frameHeight = shell::HeightInMainWindow(main->size(), 540, 9250);
    ui::resizeTwips(Frame, mainWidth - 200, frameHeight);
    ui::resizeTwips(Grid, mainWidth - 250, frameHeight - 150);
}

void AdmittedPatientsList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (IsLoaded)
        SizeParts();
}

void AdmittedPatientsList::SendBehind() { shell::sendBehind(this); }

void AdmittedPatientsList::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // Only a press on the window's own background, not on one of its controls, sends it behind
    // again.
    if (shell::OnOwnBackground(this, event))
        SendBehind();
}

void AdmittedPatientsList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (!shell::OnOwnBackground(this, event))
        return;
    SendBehind();
}

} // namespace ward::stations
