#include "counter/DeleteOrderForm.h"
#include "counter/CounterStatements.h"

#include "platform/db/DbError.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "shell/FormHelpers.h"
#include "shell/Numbers.h"
#include "orders/ReportPrinting.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ward::counter {

using shell::NumText;
using shell::Val;

const std::vector<OrderKind>& orderKinds()
{
    static const std::vector<OrderKind> kinds{
        {QStringLiteral("Lab Order"), orders::LabTestOrderPrefix},
        {QStringLiteral("X-Ray Order"), orders::XRayOrderPrefix},
        {QStringLiteral("Service Order"), orders::ServiceOrderPrefix},
        {QStringLiteral("Medicine Order"), orders::MedicineOrderPrefix},
    };
    return kinds;
}

const CounterOrderInstance& deleteOrderInstance()
{
    static const CounterOrderInstance instance = [] {
        CounterOrderInstance i = *counterOrderInstance(QStringLiteral("frm_LabOrder"));
        i.windowName = QStringLiteral("frm_DelOrder");
        i.look.caption = QStringLiteral(" Order Deletion");
        i.look.heading = QStringLiteral("Order Deletion");
        i.sendsToLab = false;
        return i;
    }();
    return instance;
}

DeleteOrderForm::DeleteOrderForm(db::ConnectionPtr connection, QWidget* parent)
    : CounterOrderForm(deleteOrderInstance(), std::move(connection), parent, DeferLoad{})
{
    // Every order, whatever its status; grid column 0 holds the line's item id
    // (empty when it has none), as the lines are written anew from it.
    setOrderData({.lineItems = orders::LineItems::Products,
                  .lineKeyField = QStringLiteral("ItemID"),
                  .browseStatus = std::nullopt});
    Cbo_Type = new QComboBox(Frame2);
    Cbo_Type->setObjectName(QStringLiteral("Cbo_Type"));
    Cbo_Type->setEditable(false);
    {
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(9.75);
        f.setBold(true);
        Cbo_Type->setFont(f);
    }

    // The delete and close buttons shown; no completion buttons.
    Cmd_Delete->setObjectName(QStringLiteral("cmd_Delete"));
    Cmd_Delete->show();
    Cmd_Delete->setEnabled(true);
    cmd_Close->show();
    cmd_Close->setEnabled(true);
    for (QPushButton* b : {Cmd_Complete, Cmd_CompleteHSP}) {
        b->hide();
        b->setEnabled(false);
    }
    layoutDesign();
    shell::setTabIndexes(tabOrder());
    load();
}

// ---------------------------------------------------------------- design

orders::DesignPlaces DeleteOrderForm::designPlaces() const
{
    // The header frame widened for the kind list, which shows each of its
    // entries whole (the patient's name gives it room); the button bar holds
    // the delete and close buttons beside the print controls.
    orders::DesignPlaces places = CounterOrderForm::designPlaces();
    orders::changePlaces(places, {
                                     {"Frame2", 60, 420, 8760, 1140},
                                     {"Label4", 1110, 30, 3030, 210},
                                     {"dbc_Patient", 1110, 240, 3030, 315},
                                     {"Label2", 4170, 30, 1200, 210},
                                     {"dtp_Date", 4170, 240, 1200, 315},
                                     {"Label3", 5400, 30, 900, 210},
                                     {"txt_OrderNo", 5400, 240, 900, 315},
                                     {"Cbo_Type", 6330, 240, 1830, 315},
                                     {"cmd_GO", 8190, 210, 480, 375},
                                     {"Label8", 3540, 570, 5130, 210},
                                     {"txt_Remarks", 3540, 780, 5130, 315},
                                     {"Frame3", 8880, 420, 5790, 1140},
                                     {"cmd_First", 60, 120, 480, 450},
                                     {"cmd_Previous", 540, 120, 480, 450},
                                     {"cmd_Next", 1020, 120, 480, 450},
                                     {"cmd_Last", 1500, 120, 480, 450},
                                     {"cmd_New", 2040, 120, 1050, 900},
                                     {"cmd_Delete", 3150, 120, 1020, 450},
                                     {"cmd_Print", 3150, 600, 1020, 420},
                                     // The print style's one entry shows whole.
                                     {"chk_AutoPrint", 4230, 120, 1500, 255},
                                     {"cbo_PrintStyle", 4230, 390, 1500, 315},
                                     {"cmd_Close", 4230, 720, 1500, 360},
                                 });
    return places;
}

QList<QWidget*> DeleteOrderForm::tabOrder() const
{
    return {txt_PatientID, dbc_Patient,   dtp_Date,       txt_OrderNo, Cbo_Type,     cmd_GO,         dbc_Doctor,
            dbc_Room,      txt_Remarks,   txt_Notes,      txt_Qty,     cmd_AddEntry, cmd_ClearEntry, Grid,
            txt_NetQty,    cmd_First,     cmd_Previous,   cmd_Next,    cmd_Last,     cmd_New,        Cmd_Delete,
            cmd_Print,     chk_AutoPrint, cbo_PrintStyle, cmd_Close,   txt_Grid,     dbc_Test};
}

QList<QWidget*> DeleteOrderForm::browseButtons() const
{
    // The delete button is open in every state.
    return {cmd_First, cmd_Previous, cmd_Next, cmd_Last, cmd_Print};
}

void DeleteOrderForm::FillCombo()
{
    Cbo_Type->clear();
    for (const OrderKind& k : orderKinds())
        Cbo_Type->addItem(k.entry);
    Cbo_Type->setCurrentIndex(0);
    CounterOrderForm::FillCombo();
}

QString DeleteOrderForm::prefix() const
{
    const int i = Cbo_Type ? Cbo_Type->currentIndex() : 0;
    return orderKinds().at(i >= 0 && i < int(orderKinds().size()) ? i : 0).prefix;
}

void DeleteOrderForm::FirstActivationSteps()
{
    // The window stays on the newest order.
    shell::DoEvents();
    focusIfEnabled(cmd_Next);
}

// ---------------------------------------------------------------- deleting

QVariant DeleteOrderForm::shownStatus() const
{
    const QString status = QStringLiteral("Status");
    return BrowseRows().recordCount() == 0 || BrowseRows().isNull(status) ? QVariant() : BrowseRows().value(status);
}

void DeleteOrderForm::Cmd_Delete_Click()
{
    HideCellEditor();
    if (!ConfirmDelete())
        return;
    const double shown = Nav().currentKey;
    if (BrowseRows().recordCount() > 0) {
        const orders::OrderStanding standing = orders::DeleteOrderAtStatus(conn(), qint64(shown), shownStatus());
        SayOrderLeft(standing, kStatusChangedNotDeletedMessage);
        if (standing == orders::OrderStanding::MovedOn) {
            ShowAfterOrderLeft(shown, standing);
            return;
        }
    }
    // The order next to the deleted one (the entry fields keep their state).
    ShowNextAfterLeaving(shown);
}

void DeleteOrderForm::ShowAfterOrderLeft(double shownOrderId, orders::OrderStanding standing)
{
    if (standing == orders::OrderStanding::Gone) {
        ShowNextAfterLeaving(shownOrderId);
        return;
    }
    // Still in the set: shown again as it now stands.
    ShowOrderAfresh(shownOrderId);
}

// ---------------------------------------------------------------- the update state

void DeleteOrderForm::Grid_DblClick()
{
    if (FormMode() != FormModes::Update)
        return;
    HideCellEditor();
    if (!ConfirmDelete())
        return;
    TakeLineBack();
}

orders::OrderLine DeleteOrderForm::orderLine(int gridRow) const
{
    orders::OrderLine line = CounterOrderForm::orderLine(gridRow);
    if (Grid->textMatrix(gridRow, 0).isEmpty())
        line.itemId = QVariant(); // a line without an item keeps its NULL
    return line;
}

QString DeleteOrderForm::prefixFilter() const { return EveryOrderFilter(); }

bool DeleteOrderForm::RewriteOrderDetail()
{
    const qint64 orderId = qint64(Nav().currentKey);
    // Under the transaction's write lock: a rate corrected, a line marked done
    // or the lines rewritten by another station since they were shown would be
    // undone by the rewrite, so then nothing is written.
    if (orders::ReadOrderLines(conn(), orderId, true) != LoadedLines)
        return false;
    conn().execute(OrderLinesDelete(orderId));
    std::vector<orders::OrderLine> lines;
    const int rows = Grid->rows();
    for (int r = 1; r < rows; ++r)
        lines.push_back(orderLine(r));
    orders::InsertOrderLines(conn(), orderId, lines);
    shell::DoEvents();
    return true;
}

// Unlike the counter's order windows, the update state here can be dropped
// with the close button: the order-form base's rule.
void DeleteOrderForm::cmd_Close_Click() { OrderFormBase::cmd_Close_Click(); }

// Esc in another control goes to the notes box.
void DeleteOrderForm::EscapeElsewhere() { focusIfEnabled(txt_Notes); }

// ---------------------------------------------------------------- the slip

QString DeleteOrderForm::slipQuery() const
{
    // The item code comes from the table the shown order's lines name.
    const QString orderNo = BrowseRows().recordCount() == 0 || BrowseRows().isNull(QStringLiteral("OrderNo"))
                                ? QString()
                                : BrowseRows().value(QStringLiteral("OrderNo")).toString();
    return slipStatement(orders::lineCodeSourceOf(orderNo));
}

void DeleteOrderForm::PrintSlip()
{
    // This window lists every order, also rows no program of the system
    // writes: an order number shorter than its prefix makes the slip's
    // statement fail in the database. That is said, and the counter goes on.
    try {
        CounterOrderForm::PrintSlip();
    } catch (const db::DbError& e) {
        shell::ShowError(e.description());
    }
}

} // namespace ward::counter
