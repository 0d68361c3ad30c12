/*
 * Builds the medicine orders list window and fills it on demand. The constructor lays out the
 * patient box, the Show and Close buttons and an eight-column grid inside a frame, then sizes
 * everything to the main window. Show runs the statement from MedicineOrdersSql through the
 * connection and copies each record into one grid row. A click on a data row prints the slip for
 * the patient typed in the box. Activation sets the caption once, tracked by IsLoaded, and then
 * gives the patient box the focus.
 */
#include "nursing/MedicineOrdersList.h"
#include "nursing/NursingStatements.h"
#include "nursing/WindowParts.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Units.h"
#include "shell/ErrorGuard.h"
#include "shell/FormHelpers.h"
#include "shell/MainWindow.h"
#include "shell/Numbers.h"
#include "orders/ReportPrinting.h"
#include "orders/SearchLists.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace ward::nursing {

using shell::NumText;
using shell::Val;
using ui::setGeometryTwips;
using ui::vbColor;

namespace {
// Top of the frame in twips; SizeToMainWindow passes it on so the frame's height is worked out
// from where the frame starts.
constexpr int kFrameTop = 600;
}

MedicineOrdersList::MedicineOrdersList(db::ConnectionPtr connection, QWidget* parent)
    : PlacedListWindow(std::move(connection), parent)
{
    setObjectName(QStringLiteral("frm_MedicineGrid"));
    setWindowTitle(QStringLiteral("Medicine Orders List"));
    setAutoFillBackground(true);
    ui::setBackColor(this, vbColor(kGrey));

    lbl_Caption = makeCaptionLabel(this);
    setGeometryTwips(lbl_Caption, 120, 120, 6000, 390);

    auto* label = new QLabel(QStringLiteral("Patient ID"), this);
    label->setObjectName(QStringLiteral("Label1"));
    setGeometryTwips(label, 6300, 30, 1300, 210);
    txt_PatientID = new QLineEdit(this);
    txt_PatientID->setObjectName(QStringLiteral("txt_PatientID"));
    txt_PatientID->setMaxLength(9);
    txt_PatientID->setAlignment(Qt::AlignCenter);
    setTextLook(txt_PatientID, QStringLiteral("MS Sans Serif"), 9.75, true, 0);
    {
        QPalette pal = txt_PatientID->palette();
        pal.setColor(QPalette::Base, vbColor(kLightGreen));
        pal.setColor(QPalette::Text, Qt::black);
        txt_PatientID->setPalette(pal);
    }
    setGeometryTwips(txt_PatientID, 6300, 240, 1300, 315);
    cmd_Show = new QPushButton(QStringLiteral("Sho&w"), this);
    cmd_Show->setObjectName(QStringLiteral("cmd_Show"));
    setGeometryTwips(cmd_Show, 7700, 180, 1200, 400);
    Cmd_Close = new QPushButton(QStringLiteral("&Close"), this);
    Cmd_Close->setObjectName(QStringLiteral("Cmd_Close"));
    setGeometryTwips(Cmd_Close, 9000, 180, 1200, 400);

    Frame = makeGridFrame(this);
    SetupGrid();
    setGeometryTwips(Frame, 0, kFrameTop, 15000, 9250);
    setGeometryTwips(Grid, 30, 90, 14950, 9100);

    shell::setTabIndexes({txt_PatientID, cmd_Show, Cmd_Close, Frame, Grid});
    ui::KeyRules* keys = shell::InstallFormKeyRules(this, false);
    keys->addNumberBox(txt_PatientID);
    // F1 in the patient box opens the admitted patients' search list and writes the chosen id into
    // the box.
    keys->addSearchBox(txt_PatientID, [this] {
        shell::Guarded([this] {
            orders::SearchAdmittedPatients();
            txt_PatientID->setText(orders::SearchListResult());
        });
    });

    connect(cmd_Show, &QPushButton::clicked, this, [this] {
        shell::Guarded([this] {
            LoadMedicineOrders();
            Grid->setFocus(Qt::OtherFocusReason);
        });
    });
    // Inside the MDI area the sub-window is closed, so its frame goes with the form; shown on its
    // own, the form closes itself.
    connect(Cmd_Close, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    connect(txt_PatientID, &QLineEdit::textChanged, this, [this] {
        // What the nurse types empties the list until Show is pressed again.
        if (window()->focusWidget() == txt_PatientID)
            Grid->setRows(1);
    });
    connect(Grid, &QTableWidget::cellClicked, this, [this] { shell::Guarded([this] { Grid_Click(); }); });

    // Load.
    shell::Guarded([this] {
        ui::setBackgroundPicture(this, shell::desktopPicture(QStringLiteral("reportGraphics")));
        // Activate reads this flag: until the first activation has set the caption, Activated does
        // nothing.
        IsLoaded = false;
        SizeToMainWindow();
        shell::DoEvents();
    });
}

MedicineOrdersList::~MedicineOrdersList() = default;

void MedicineOrdersList::SetupGrid()
{
    // Eight columns, in the order LoadMedicineOrders fills them; the first has zero width and
    // carries the OrderID.
    Grid =
        makeListGrid(Frame, "Grid", {QStringLiteral("VoucherID"),   0,    1, QStringLiteral("Order #"),      1000, 4,
                                     QStringLiteral("Pt-ID"),       1000, 4, QStringLiteral("Patient Name"), 4000, 1,
                                     QStringLiteral("Room No"),     2500, 1, QStringLiteral("Doctor Name"),  2000, 1,
                                     QStringLiteral("Date / Time"), 2700, 4, QStringLiteral("Status"),       1700, 4});
}

void MedicineOrdersList::SizeToMainWindow()
{
    shell::MainWindow* main = shell::MainWindow::instance();
    if (!main)
        return;
    shell::SizeToMainWindow(this, main->size());
    // Widths follow the main window. At 12000 twips wide, the frame gets 11800 and the grid 11750,
    // 50 narrower so it fits inside the frame.
    const int w = ui::pxToTwips(main->width());
    // The frame keeps its design height where the window has room for it.
    const int frameHeight = shell::HeightInMainWindow(main->size(), kFrameTop, 9250);
    ui::resizeTwips(Frame, w - 200, frameHeight);
    // The grid stays 150 twips shorter than the frame, as in the design (9250 against 9100).
    ui::resizeTwips(Grid, w - 250, frameHeight - 150);
}

void MedicineOrdersList::SetListCaption()
{
    lbl_Caption->setText(QStringLiteral("Pharmacy Pending Medicine Orders List..."));
}

QString MedicineOrdersList::MedicineOrdersSql() const
{
    // The box takes digits only; its number value goes in as plain digits.
    const QString patient = txt_PatientID->text().trimmed();
    // An empty box asks for every patient; otherwise Val then NumText rewrite the typed text as
    // the number it reads as before it goes into the statement.
    return medicineOrdersQuery(patient.isEmpty() ? QString() : NumText(Val(patient)));
}

QString MedicineOrdersList::medicineOrdersQuery(const QString& patientId) { return MedicineOrdersQuery(patientId); }

void MedicineOrdersList::LoadMedicineOrders()
{
    // The record set stays in rows_ after the grid is filled.
    rows_ = conn().execute(MedicineOrdersSql());
    const db::Recordset& rs = rows_;
    // Built once and shared by every load.
    static const shell::DateTimeText entryFormat(QStringLiteral("dd-MMM-yyyy hh:mm AP"));
    // Each record becomes one row, its cells in the grid's column order, from OrderID in the
    // zero-width column to the PENDING or COMPLETED status text.
    fillRows(Grid, rs.recordCount(), [&rs](int i) {
        return QStringList{numberCell(rs, i, QStringLiteral("OrderID")),
                           cellText(rs, i, QStringLiteral("OrderNo")),
                           numberCell(rs, i, QStringLiteral("PatientID")),
                           cellText(rs, i, QStringLiteral("PatientName")),
                           cellText(rs, i, QStringLiteral("RoomTitle")),
                           cellText(rs, i, QStringLiteral("DoctorName")),
                           dateTimeCell(rs, i, QStringLiteral("EntryDateTime"), entryFormat),
                           cellText(rs, i, QStringLiteral("Status"))};
    });
}

void MedicineOrdersList::PrintPatientOrders(const QString& patient)
{
    // Nothing is printed while the patient box is empty.
    if (patient.isEmpty())
        return;
    const QString sql = PatientMedicineSlipQuery();
    // The typed patient goes in as a parameter, as the number it reads as.
    orders::PrintPatientOrders(conn(), sql, {qint64(Val(patient))}, QStringLiteral("MEDICINE ORDER INVOICE"));
}

void MedicineOrdersList::Grid_Click()
{
    // Row 0 is the header, so only a click on a listed order prints; the patient printed is the
    // one typed in the box, not one read from the clicked row.
    if (Grid->row() > 0)
        PrintPatientOrders(txt_PatientID->text().trimmed());
}

void MedicineOrdersList::Activate()
{
    // The caption is set only on the first activation; later ones just move the focus.
    if (!IsLoaded) {
        shell::DoEvents();
        SetListCaption();
        IsLoaded = true;
    }
    // A disabled box cannot take the focus, so it is skipped.
    if (txt_PatientID->isEnabled())
        txt_PatientID->setFocus(Qt::OtherFocusReason);
}

void MedicineOrdersList::FirstActivation() { Activate(); }

void MedicineOrdersList::showEvent(QShowEvent* event)
{
    PlacedListWindow::showEvent(event);
    // Only the first show resizes the window; later shows keep whatever size it has by then.
    if (placedOnce_)
        return;
    placedOnce_ = true;
    SizeToMainWindow();
}

void MedicineOrdersList::Activated()
{
    // Before FirstActivation has run, activation is left to it.
    if (IsLoaded)
        Activate();
}

void MedicineOrdersList::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button (the key rules), else the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmd_Show->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ward::nursing
