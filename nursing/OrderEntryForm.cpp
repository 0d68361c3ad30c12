/*
 * Runs one of the order entry windows, taking everything that varies from the instance row it is
 * built with. The constructor picks product or item lines and the written status, builds the base
 * design and loads it. Add validates the chosen item, appends a grid line and retotals. A
 * double-click in New mode moves a line back into the entry row for editing. Each line the base
 * reads through orderLine has its amount multiplied by the instance's sign, so cancellations are
 * written negative.
 */
#include "nursing/OrderEntryForm.h"
#include "nursing/NursingStatements.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "shell/FormHelpers.h"
#include "shell/Capitals.h"
#include "shell/Configuration.h"
#include "shell/ErrorGuard.h"
#include "shell/Numbers.h"
#include "orders/SearchLists.h"

#include <QLineEdit>
#include <QPushButton>

namespace ward::nursing {

using shell::NumText;
using shell::Val;

OrderEntryForm::OrderEntryForm(const OrderEntryInstance& instance, db::ConnectionPtr connection, QWidget* parent)
    : OrderFormBase(instance.look, orders::OrderFormParts{}, std::move(connection), parent)
    , inst_(instance)
{
    setObjectName(inst_.windowName);
    // Service windows write their lines against Items, the others against Products; the written
    // status comes from the instance.
    setOrderData({.lineItems = inst_.serviceLines ? orders::LineItems::Items : orders::LineItems::Products,
                  .writtenStatus = inst_.status});
    buildDesign();

    // The item list: its Change event fetches the rate.
    connect(dbc_Test, &ui::DataCombo::changed, this, [this] { shell::Guarded([this] { dbc_Test_Change(); }); });

    load();
}

OrderEntryForm::~OrderEntryForm() = default;

QVariantList OrderEntryForm::gridHeader() const
{
    // Column 0 has zero width and holds the item key that ValidateEntry and Grid_DblClick read
    // back; column 3 holds the rate.
    return {QStringLiteral("ID"), 0,    1, QStringLiteral("Sr.#"), 900,  4,
            inst_.linesHeader,    8100, 1, inst_.rateHeader,       1400, 4};
}

QString ItemListQuery(const OrderEntryInstance& instance)
{
    return instance.itemSearch == ItemSearch::HospitalServices ? ServiceItemListQuery()
                                                               : orders::CategoryItemListQuery(instance.categoryId);
}

void OrderEntryForm::FillItemList() { bindList(dbc_Test, ItemListQuery(inst_), inst_.shownField, inst_.boundField); }

bool OrderEntryForm::MasterDataPresent()
{
    // The base's checks come first; a failure there stops before the products are counted.
    if (!OrderFormBase::MasterDataPresent())
        return false;
    // All six windows check the products, the hospital-service windows too.
    return TableHasRows(QStringLiteral("gen_ProductsInfo"),
                        QStringLiteral("No Test is Defined. Please First Make At least One Test..."));
}

orders::OrderLine OrderEntryForm::orderLine(int gridRow) const
{
    orders::OrderLine line = OrderFormBase::orderLine(gridRow);
    line.qty *= inst_.sign; // a cancellation writes the rate times -1
    return line;
}

// ---------------------------------------------------------------- the entry row

void OrderEntryForm::dbc_Test_Change()
{
    // Only changes the user makes in the list fetch a rate. When Grid_DblClick sets the key, the
    // grid has the focus, so the restored rate stays.
    if (!isActiveControl(dbc_Test))
        return;
    if (!dbc_Test->hasSelectedItem()) {
        // With no item chosen, the rate box goes back to 1.
        txt_Qty->setText(QStringLiteral("1"));
        return;
    }
    const qint64 id = shell::KeyVal(dbc_Test->boundText());
    // The instance decides whether the item's sale price or its default rate is shown.
    showQty(inst_.rateLookUp == RateLookUp::SalePrice ? shell::GetSalePrice(id) : shell::GetDefaultRate(id));
}

void OrderEntryForm::SearchItem()
{
    if (inst_.itemSearch == ItemSearch::Tests)
        orders::SearchTests(QString::number(inst_.categoryId), QString());
    else
        orders::SearchHospitalServices();
    dbc_Test->setBoundText(orders::SearchListResult());
}

bool OrderEntryForm::ValidateEntry()
{
    if (!dbc_Test->hasSelectedItem()) {
        ui::MessageBox::show(inst_.missingMessage, ui::Icon::Critical);
        focusIfEnabled(dbc_Test);
        return false;
    }
    // The key is matched against column 0 of every line from row 1 on, so each item can appear
    // only once per order.
    const QString key = dbc_Test->boundText();
    for (int r = 1; r < Grid->rows(); ++r) {
        if (Grid->textMatrix(r, 0) == key) {
            ui::MessageBox::show(inst_.duplicateMessage, ui::Icon::Information);
            focusIfEnabled(dbc_Test);
            return false;
        }
    }
    return true;
}

void OrderEntryForm::ClearEntry()
{
    txt_Notes->clear();
    dbc_Test->setText(QString());
    txt_Qty->setText(QStringLiteral("1"));
}

void OrderEntryForm::cmd_AddEntry_Click()
{
    if (!ValidateEntry())
        return;
    // For example, a header and two lines give rows() = 3, so the new line goes into row 3 with
    // serial 3 and the grid grows to 4 rows.
    const int row = Grid->rows(); // the lines so far plus 1: the new line's serial and grid row
    Grid->setRows(row + 1);
    const QString title = lineTitle();
    Grid->setTextMatrix(row, 0, NumText(Val(dbc_Test->boundText())));
    Grid->setTextMatrix(row, 1, QString::number(row));
    // The line text is the title, a blank and the trimmed note, put into capitals.
    Grid->setTextMatrix(row, 2, shell::Capitals(title + QStringLiteral(" ") + txt_Notes->text().trimmed()));
    // The rate column takes the rate box read as a number.
    Grid->setTextMatrix(row, 3, NumText(Val(txt_Qty->text())));
    // A cancellation shows its rates positive, in red, until it is saved.
    if (isCancellation())
        Grid->setCellForeColor(row, 3, ui::vbColor(0x000000FF));
    // After the total is updated, the entry row is cleared and the focus returns to the item list
    // for the next line.
    CalcTotal();
    ClearEntry();
    focusIfEnabled(dbc_Test);
    shell::DoEvents();
}

void OrderEntryForm::cmd_ClearEntry_Click() { ClearEntry(); }

QString OrderEntryForm::lineTitle() const
{
    // The service windows keep the service's title as it stands.
    return inst_.serviceLines ? dbc_Test->text() : dbc_Test->text().trimmed();
}

void OrderEntryForm::Grid_DblClick()
{
    // Lines can only be taken back while a new order is being written.
    if (FormMode() != FormModes::New)
        return;
    // A chosen item in the entry row would be overwritten, so the user is asked to clear it first.
    if (dbc_Test->hasSelectedItem()) {
        ui::MessageBox::show(QStringLiteral("First Clear the above entry...."), ui::Icon::Information);
        return;
    }
    const int row = Grid->row();
    // A click on the header row or outside the lines does nothing.
    if (row < 1 || row >= Grid->rows())
        return;
    const QString lineText = Grid->textMatrix(row, 2);
    const QString rate = Grid->textMatrix(row, 3);
    dbc_Test->setBoundText(Grid->textMatrix(row, 0));
    // The note: what follows the title and its blank, the title as Add wrote it
    // (a title stored with blanks around it would otherwise eat the note's start).
    txt_Notes->setText(lineText.mid(lineTitle().size() + 1, 150).trimmed());
    showQty(rate);
    // With only one line left, the grid shrinks to its header row.
    if (Grid->rows() == 2)
        Grid->setRows(1);
    else
        Grid->removeRow(row - 1);
    CalcTotal();
    focusIfEnabled(dbc_Test);
}

// ---------------------------------------------------------------- keys, closing

void OrderEntryForm::EnterAfter(QWidget* control)
{
    // Enter in the notes box adds the line, as the Add button does.
    if (control == txt_Notes) {
        cmd_AddEntry_Click();
        return;
    }
    OrderFormBase::EnterAfter(control);
}

// Esc from another control moves to the item list.
void OrderEntryForm::EscapeElsewhere() { focusIfEnabled(dbc_Test); }

} // namespace ward::nursing
