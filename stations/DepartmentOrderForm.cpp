#include "stations/DepartmentOrderForm.h"
#include "stations/StationStatements.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shell/ErrorGuard.h"
#include "shell/FormHelpers.h"
#include "shell/Numbers.h"
#include "orders/ReportPrinting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ward::stations {

using shell::Guarded;

DepartmentOrderForm::DepartmentOrderForm(const DepartmentOrderInstance& instance, db::ConnectionPtr connection,
                                         QWidget* parent)
    : OrderFormBase(instance.look, orders::OrderFormParts{.panelCompany = false, .orderType = false, .itemList = false},
                    std::move(connection), parent)
    , inst_(instance)
{
    setObjectName(inst_.windowName);
    setOrderData({.lineItems = orders::LineItems::Items,
                  .lineKeyField = QStringLiteral("OrderDetailID"),
                  .browseStatus = inst_.waitingStatus});
    buildDesign();

    // The completion button and the total stand right of the grid, in the lines frame.
    Cmd_Complete = new QPushButton(QStringLiteral("Complete Order"), Frame1);
    Cmd_Complete->setObjectName(QStringLiteral("Cmd_Complete"));
    Cmd_Complete->setAutoDefault(false);
    {
        QFont f = Cmd_Complete->font();
        f.setBold(true);
        f.setPointSizeF(12);
        Cmd_Complete->setFont(f);
    }
    Frame4->setParent(Frame1);
    Frame4->show();
    Label23->setText(QStringLiteral("Total Items"));
    layoutDesign();
    Frame3->raise();
    shell::setTabIndexes(tabOrder());

    // The window only browses: no new order, no deletion; Esc still closes it
    // through the hidden cancel button.
    for (QWidget* w : std::initializer_list<QWidget*>{cmd_New, Cmd_Delete, cmd_Close})
        w->hide();
    Cmd_Delete->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cmd_Print, chk_AutoPrint, cbo_PrintStyle}) {
        w->show();
        w->setEnabled(true);
    }
    chk_AutoPrint->setChecked(inst_.autoPrint);
    txt_Remarks->setEnabled(true);

    connect(Cmd_Complete, &QPushButton::clicked, this, [this] { Guarded([this] { Cmd_Complete_Click(); }); });
    connect(cmd_Print, &QPushButton::clicked, this, [this] { Guarded([this] { cmd_Print_Click(); }); });

    load();
}

DepartmentOrderForm::~DepartmentOrderForm() = default;

QVariantList DepartmentOrderForm::gridHeader() const
{
    return {QStringLiteral("ItemID"), 0,    1, QStringLiteral("Sr.#"), 900,  4,
            inst_.linesHeader,        7200, 1, QStringLiteral("QTY"),  1500, 4};
}

void DepartmentOrderForm::FillCombo()
{
    // The first activation follows the Load at once: the lists the Load has
    // just filled (every patient) are not read a second time.
    if (!listsFilledThisOpening())
        OrderFormBase::FillCombo();
}

void DepartmentOrderForm::FillItemList()
{
    // The window has no item list; its print-style list is filled here, with
    // the header lists.
    cbo_PrintStyle->clear();
    cbo_PrintStyle->addItem(inst_.printStyle);
    cbo_PrintStyle->setCurrentIndex(0);
}

void DepartmentOrderForm::FirstActivationSteps()
{
    // The oldest waiting order first.
    Navigate(orders::NavigateFirst);
    ShowRecord();
    shell::DoEvents();
    Activated();
}

QList<QWidget*> DepartmentOrderForm::entryControls() const
{
    // The remarks box takes typing in browse state too; nothing typed there is stored.
    return {txt_PatientID, txt_Notes, txt_Qty, cmd_AddEntry, cmd_ClearEntry};
}

void DepartmentOrderForm::CalcTotal() { txt_NetQty->setText(shell::NumText(double(Grid->rows() - 1))); }

QList<QWidget*> DepartmentOrderForm::tabOrder() const
{
    return {txt_PatientID, dbc_Patient, dtp_Date,      txt_OrderNo,    cmd_GO,       dbc_Doctor,
            dbc_Room,      txt_Remarks, txt_Notes,     txt_Qty,        cmd_AddEntry, cmd_ClearEntry,
            Grid,          txt_NetQty,  cmd_First,     cmd_Previous,   cmd_Next,     cmd_Last,
            cmd_New,       cmd_Print,   chk_AutoPrint, cbo_PrintStyle, cmd_Close,    Cmd_Complete};
}

orders::DesignPlaces DepartmentOrderForm::designPlaces() const
{
    // No total frame beside the header: the header spans the window, the
    // grid leaves a column on its right for the completion button, the total
    // under it and the buttons under those.
    orders::DesignPlaces places = OrderFormBase::designPlaces();
    orders::changePlaces(places, {
                                     {"Frame2", 60, 420, 12060, 1140},        {"txt_Remarks", 3540, 780, 5220, 315},
                                     {"Label8", 3540, 570, 5220, 210},        {"Frame1", 60, 1590, 12060, 6930},
                                     {"Grid", 120, 150, 9660, 6700},          {"Cmd_Complete", 9840, 150, 2085, 1815},
                                     {"Frame4", 9840, 2040, 2085, 1140},      {"Label23", 60, 30, 1965, 210},
                                     {"txt_NetQty", 60, 255, 1965, 840},      {"Frame3", 9900, 4860, 2145, 3600},
                                     {"cmd_First", 60, 60, 480, 450},         {"cmd_Previous", 555, 60, 480, 450},
                                     {"cmd_Next", 1050, 60, 480, 450},        {"cmd_Last", 1545, 60, 480, 450},
                                     {"cmd_New", 60, 600, 1965, 495},         {"Cmd_Delete", 60, 600, 1965, 495},
                                     {"cmd_Print", 60, 1140, 1965, 495},      {"chk_AutoPrint", 60, 1710, 1965, 255},
                                     {"cbo_PrintStyle", 60, 2040, 1965, 315}, {"cmd_Close", 60, 2880, 1965, 495},
                                 });
    return places;
}

DepartmentOrderForm::FormModes DepartmentOrderForm::SetMode(FormModes mode)
{
    const FormModes set = OrderFormBase::SetMode(mode);
    Cmd_Delete->setEnabled(false);
    if (Cmd_Complete)
        Cmd_Complete->setEnabled(Nav().filteredCount > 0);
    return set;
}

void DepartmentOrderForm::ShowRecord()
{
    OrderFormBase::ShowRecord();
    if (BrowseRows().recordCount() == 0 || !Cmd_Complete)
        return;
    // The button names the kind of order; another type keeps the caption.
    const QVariant type = BrowseRows().value(QStringLiteral("OrderType"));
    const double kind = type.isNull() ? -1 : shell::Val(type.toString());
    if (kind == double(orders::OrderTypeNormal))
        Cmd_Complete->setText(QStringLiteral("COMPLETE\n\nORDER\n\nNORMAL"));
    else if (kind == double(orders::OrderTypeEmergency))
        Cmd_Complete->setText(QStringLiteral("COMPLETE\n\nORDER\n\nEMERGENCY"));
}

void DepartmentOrderForm::Cmd_Complete_Click() { CompleteShownOrder(inst_.waitingStatus, inst_.completedStatus); }

QString DepartmentSlipQuery(const DepartmentOrderInstance& inst, qint64 orderId)
{
    return DepartmentSlipStatement(inst.slipItemCode, inst.slipOrdering, orderId);
}

void DepartmentOrderForm::cmd_Print_Click()
{
    cmd_Print->setEnabled(false);
    orders::PrintSlip(conn(), DepartmentSlipQuery(inst_, CurrentOrderID()), {}, inst_.slipTitle,
                      chk_AutoPrint->isChecked());
    cmd_Print->setEnabled(true);
}

void DepartmentOrderForm::Activated()
{
    if (IsLoaded())
        focusIfEnabled(cmd_Next);
}

} // namespace ward::stations
