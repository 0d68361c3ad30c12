/*
 * Implements the ward's medicine order window on top of OrderFormBase, in two configured
 * instances: a plain order and a cancelling one whose quantities are saved negated. The
 * constructor hands the base a look and parts built from the instance, adds the search hint and
 * the quantity box before layout, then loads the form. A medicine line is free text, typed or
 * picked from the search list into the notes box and given a quantity. ValidateEntry checks it, it
 * is appended to Grid, and CalcTotal shows the line count. In New mode a double-click takes a line
 * back into the entry row, and orderLine turns each grid row into an order line without an item
 * key.
 */
#include "nursing/MedicineOrderForm.h"
#include "nursing/WindowParts.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "shell/Capitals.h"
#include "shell/ErrorGuard.h"
#include "shell/FormHelpers.h"
#include "shell/Numbers.h"
#include "orders/SearchLists.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ward::nursing {

using shell::NumText;
using shell::Val;

namespace {

constexpr quint32 kSearchHintColor = 0x00800000;

orders::OrderFormLook lookOf(const MedicineOrderInstance& i)
{
    orders::OrderFormLook look;
    look.caption = i.caption;
    look.heading = i.heading;
    look.headingColor = i.headingColor;
    look.linesLabel = i.notesLabel;
    look.newCaption = QStringLiteral("Make &New Order");
    look.inputBackColor = kLightGreen;
    look.inputLists = true;
    look.inputPointSize = 9.75;
    look.totalColor = i.totalColor;
    return look;
}

orders::OrderFormParts medicineParts()
{
    orders::OrderFormParts p;
    p.itemList = false; // a medicine line is free text
    return p;
}

} // namespace

const std::vector<MedicineOrderInstance>& medicineOrderInstances()
{
    // The two instances differ only in wording, colours and sign. The sign is 1 for orders and -1
    // for cancellations, and orderLine applies it to every quantity.
    static const std::vector<MedicineOrderInstance> table = {
        {
            .windowName = QStringLiteral("frm_MedicineOrder"),
            .caption = QStringLiteral(" Medicine Order"),
            .heading = QStringLiteral("Medicine Order"),
            .headingColor = kNavy,
            .notesLabel = QStringLiteral("Medicine Notes / Detail Remarks"),
            .linesHeader = QStringLiteral("Medicine Detail"),
            .totalColor = kWhite,
            .sign = 1,
        },
        {
            .windowName = QStringLiteral("frm_MedicineOrder2"),
            .caption = QStringLiteral(" Cancel * Medicine Order"),
            .heading = QStringLiteral("Cancel * Medicine Order"),
            .headingColor = kBlue,
            .notesLabel = QStringLiteral("Cancel Medicine Notes / Detail Remarks"),
            .linesHeader = QStringLiteral("Cancel * Medicine Detail"),
            .totalColor = kRed,
            .sign = -1,
        },
    };
    return table;
}

MedicineOrderForm::MedicineOrderForm(const MedicineOrderInstance& instance, db::ConnectionPtr connection,
                                     QWidget* parent)
    : OrderFormBase(lookOf(instance), medicineParts(), std::move(connection), parent)
    , inst_(instance)
{
    setObjectName(inst_.windowName);
    setOrderData({.lineItems = orders::LineItems::Items, .lineKeyField = QStringLiteral("OrderDetailID")});
    buildDesign();

    Label7 = new QLabel(QStringLiteral("Press F1 for Medicine Search List"), Frame1);
    Label7->setObjectName(QStringLiteral("Label7"));
    setTextLook(Label7, QStringLiteral("MS Sans Serif"), 12, true, kSearchHintColor);
    Label23->setText(QStringLiteral("Total Items"));
    // The quantity box is typed in this window.
    lbl_Quantity->show();
    txt_Qty->show();
    // The hint label and the quantity controls are created and shown before layoutDesign, so the
    // places designPlaces gives Label7 and txt_Qty can be applied to them.
    layoutDesign();

    keyRules()->addNumberBox(txt_Qty, true);
    keyRules()->addSearchBox(txt_Notes, [this] { shell::Guarded([this] { SearchMedicine(); }); });
    shell::SelectTextOnFocus(this, {txt_Qty});

    load();
}

MedicineOrderForm::~MedicineOrderForm() = default;

QVariantList MedicineOrderForm::gridHeader() const
{
    // Values come in threes per column: a title, a width and a third value. ItemID has width 0, so
    // column 0 keeps the serial out of sight while Sr.#, the medicine text and QTY show.
    return {QStringLiteral("ItemID"), 0,    1, QStringLiteral("Sr.#"), 900,  4,
            inst_.linesHeader,        7755, 1, QStringLiteral("QTY"),  1500, 4};
}

orders::DesignPlaces MedicineOrderForm::designPlaces() const
{
    // No item list: the notes box takes its place, the search hint stands
    // over it beside the box's label. The patient id and the quantity boxes
    // show all their nine digits in the windows' bold input font.
    orders::DesignPlaces places = OrderFormBase::designPlaces();
    // Reading each set of four numbers as left, top, width and height, the notes box ends at 120 +
    // 7200 = 7320, just short of the quantity column at 7380. Label6 ends at 120 + 3300 = 3420,
    // just before the hint at 3480.
    orders::changePlaces(places, {
                                     {"Label21", 60, 30, 1095, 210},
                                     {"txt_PatientID", 60, 240, 1095, 315},
                                     {"Label4", 1185, 30, 3345, 210},
                                     {"dbc_Patient", 1185, 240, 3345, 315},
                                     {"Label6", 120, 150, 3300, 195},
                                     {"Label7", 3480, 60, 3840, 285},
                                     {"txt_Notes", 120, 360, 7200, 315},
                                     {"lbl_Quantity", 7380, 150, 1200, 195},
                                     {"txt_Qty", 7380, 360, 1200, 315},
                                 });
    return places;
}

QList<QWidget*> MedicineOrderForm::entryControls() const
{
    // The remarks box stays open in both states (browse-state typing is never written).
    return QList<QWidget*>{txt_PatientID, Cbo_OrderType, txt_Notes, txt_Qty, cmd_AddEntry, cmd_ClearEntry};
}

// Row 0 is the header, so the total is the line count: a grid of four rows shows 3.
void MedicineOrderForm::CalcTotal() { txt_NetQty->setText(QString::number(Grid->rows() - 1)); }

orders::OrderLine MedicineOrderForm::orderLine(int gridRow) const
{
    orders::OrderLine line = OrderFormBase::orderLine(gridRow);
    line.itemId = QVariant(); // no item key: the line is its text
    // For the cancel instance, a quantity of 2 is saved as -2.
    line.qty *= inst_.sign;
    return line;
}

// ---------------------------------------------------------------- the entry row

void MedicineOrderForm::SearchMedicine()
{
    // The search list's result replaces the notes text. NotesDone then moves on to the quantity
    // only if something came back.
    orders::SearchItems();
    txt_Notes->setText(orders::SearchListResult());
    shell::DoEvents();
    NotesDone();
}

void MedicineOrderForm::NotesDone()
{
    focusIfEnabled(txt_Notes->text().trimmed().isEmpty() ? static_cast<QWidget*>(txt_Notes) : txt_Qty);
    shell::DoEvents();
}

bool MedicineOrderForm::ValidateEntry()
{
    if (txt_Notes->text().trimmed().isEmpty()) {
        ui::MessageBox::show(QStringLiteral(" Medicine Details Notes is Missing..."), ui::Icon::Critical);
        focusIfEnabled(txt_Notes);
        return false;
    }
    // Anything Val reads as zero or less is rejected, and the box is emptied for retyping.
    if (Val(txt_Qty->text()) <= 0) {
        ui::MessageBox::show(QStringLiteral("Medicine QTY is Missing..."), ui::Icon::Information);
        txt_Qty->clear();
        focusIfEnabled(txt_Qty);
        return false;
    }
    return true;
}

void MedicineOrderForm::ClearEntry()
{
    txt_Notes->clear();
    // The quantity returns to 1 after each line, so pressing Enter on an untouched quantity box
    // adds one.
    txt_Qty->setText(QStringLiteral("1"));
    focusIfEnabled(txt_Notes);
}

void MedicineOrderForm::cmd_AddEntry_Click()
{
    if (!ValidateEntry())
        return;
    // The serial follows the count of lines shown in the total box.
    const double shown = Val(txt_NetQty->text());
    // With the total box at 0 the first line gets serial 1; with 3 lines shown the next line gets
    // 4. The serial goes into both the hidden column 0 and the Sr.# column.
    const QString serial = NumText(shown == 0 ? 1 : shown + 1);
    const int row = Grid->rows();
    Grid->setRows(row + 1);
    Grid->setTextMatrix(row, 0, serial);
    Grid->setTextMatrix(row, 1, serial);
    Grid->setTextMatrix(row, 2, shell::Capitals(txt_Notes->text().trimmed()));
    Grid->setTextMatrix(row, 3, NumText(Val(txt_Qty->text())));
    CalcTotal();
    ClearEntry();
}

void MedicineOrderForm::cmd_ClearEntry_Click() { ClearEntry(); }

void MedicineOrderForm::Grid_DblClick()
{
    // Lines can only be taken back for editing while a new order is being entered.
    if (FormMode() != FormModes::New)
        return;
    // Taking a line back would overwrite a half-typed entry, so that entry must be added or
    // cleared first.
    if (!txt_Notes->text().isEmpty()) {
        ui::MessageBox::show(QStringLiteral("First Clear the above entry...."), ui::Icon::Information);
        return;
    }
    const int row = Grid->row();
    // Row 0 is the header and cannot be taken back.
    if (row < 1 || row >= Grid->rows())
        return;
    txt_Notes->setText(Grid->textMatrix(row, 2).trimmed());
    showQty(NumText(Val(Grid->textMatrix(row, 3))));
    // Taking back the only line cuts the grid down to its header row instead of removing a row.
    if (Grid->rows() == 2)
        Grid->setRows(1);
    else
        Grid->removeRow(row - 1);
    CalcTotal();
    focusIfEnabled(txt_Notes);
}

// ---------------------------------------------------------------- keys, closing

void MedicineOrderForm::EnterAfter(QWidget* control)
{
    // Enter moves from the notes box to the quantity box, and from the quantity box it adds the
    // line. Every other control keeps the base behaviour.
    if (control == txt_Notes) {
        NotesDone();
        return;
    }
    if (control == txt_Qty) {
        cmd_AddEntry_Click();
        return;
    }
    OrderFormBase::EnterAfter(control);
}

// Esc from another control asks whether to close the window.
void MedicineOrderForm::EscapeElsewhere()
{
    // Any answer but Yes leaves the order as it is and returns to the notes box.
    if (ui::MessageBox::show(QStringLiteral("Close the Current Order Form???"), ui::Icon::Question,
                             QStringLiteral("Close Order"), ui::Buttons::YesNo, ui::Answer::Yes)
        == ui::Answer::Yes) {
        setFormMode(SetMode(FormModes::Browse));
        close();
    } else {
        focusIfEnabled(txt_Notes);
    }
}

} // namespace ward::nursing
