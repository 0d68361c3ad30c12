#include "counter/CounterOrderForm.h"
#include "counter/CounterStatements.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "shell/Capitals.h"
#include "shell/Configuration.h"
#include "shell/ErrorGuard.h"
#include "shell/FormHelpers.h"
#include "shell/Numbers.h"
#include "orders/ReportPrinting.h"
#include "orders/SearchLists.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QValidator>

namespace ward::counter {

using orders::OrderFormBase;
using shell::Guarded;
using shell::NumText;
using shell::Val;

namespace {

constexpr int kRateColumn = 3;
// The cell editor takes at most this many characters.
constexpr int kRateEditorLength = 8;
constexpr quint32 kEditorForeColor = 0x00808000;

const QString kSlipTitle = QStringLiteral("MEDICINE ORDER INVOICE");

// The rate cell editor's text: a number or the start of one (digits with at
// most one point: "." and "12." pass on the way to ".5" and "12.5") of at most
// eight characters. Anything else, typed or pasted, is refused as a whole: a
// longer text is never cut to fit, and a second point never gets in.
class RateValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override
    {
        return text.size() <= kRateEditorLength && ui::KeyRules::isNumberStart(text) ? Acceptable : Invalid;
    }
};

void setBackColor(QWidget* w, quint32 color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ui::vbColor(color));
    w->setPalette(pal);
}

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

CounterOrderForm::CounterOrderForm(const CounterOrderInstance& instance, db::ConnectionPtr connection, QWidget* parent)
    : CounterOrderForm(instance, std::move(connection), parent, DeferLoad{})
{
    load();
}

CounterOrderForm::CounterOrderForm(const CounterOrderInstance& instance, db::ConnectionPtr connection, QWidget* parent,
                                   DeferLoad)
    : OrderFormBase(instance.look, orders::OrderFormParts{.panelCompany = false, .orderType = false, .itemList = true},
                    std::move(connection), parent)
    , inst_(instance)
{
    setObjectName(inst_.windowName);
    // The grid's column 0 holds the line's own key: the rates are written by it.
    setOrderData({.lineItems = inst_.lineItems, .lineKeyField = QStringLiteral("OrderDetailID")});
    buildDesign();

    // The completion buttons right of the grid; only the lab-test window shows
    // the upper one.
    Cmd_Complete = new QPushButton(QStringLiteral("Complete Order"), Frame1);
    Cmd_Complete->setObjectName(QStringLiteral("Cmd_Complete"));
    Cmd_CompleteHSP = new QPushButton(QStringLiteral("Complete Order"), Frame1);
    Cmd_CompleteHSP->setObjectName(QStringLiteral("Cmd_CompleteHSP"));
    for (QPushButton* b : {Cmd_Complete, Cmd_CompleteHSP}) {
        b->setAutoDefault(false);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    if (!inst_.sendsToLab) {
        Cmd_Complete->hide();
        Cmd_Complete->setEnabled(false);
    }

    // The rate cell editor: hidden until a rate cell is clicked or typed on.
    txt_Grid = new QLineEdit(Frame1);
    txt_Grid->setObjectName(QStringLiteral("txt_Grid"));
    txt_Grid->setFrame(false);
    txt_Grid->setAlignment(Qt::AlignCenter);
    txt_Grid->setValidator(new RateValidator(txt_Grid));
    {
        QFont f = txt_Grid->font();
        f.setBold(true);
        txt_Grid->setFont(f);
        QPalette pal = txt_Grid->palette();
        pal.setColor(QPalette::Base, ui::vbColor(inst_.editorBackColor));
        pal.setColor(QPalette::Text, ui::vbColor(kEditorForeColor));
        txt_Grid->setPalette(pal);
    }
    txt_Grid->hide();

    // The counter's differences from the design: no delete button, the print
    // controls and the rate box shown, the close button hidden (Esc still
    // presses it), the input colour on the lists and the grid too.
    Cmd_Delete->hide();
    lbl_Quantity->setText(QStringLiteral("Rate"));
    lbl_Quantity->show();
    txt_Qty->show();
    for (QWidget* w : std::initializer_list<QWidget*>{cmd_Print, chk_AutoPrint, cbo_PrintStyle}) {
        w->show();
        w->setEnabled(true);
    }
    cmd_Close->hide();
    cmd_Close->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{dbc_Patient, dbc_Doctor, dbc_Room, dbc_Test, Grid})
        setBackColor(w, inst_.look.inputBackColor);
    layoutDesign();
    shell::setTabIndexes(tabOrder());
    keyRules()->addNumberBox(txt_Qty, true);

    connect(Cmd_Complete, &QPushButton::clicked, this,
            [this] { Guarded([this] { CompleteOrder(orders::OrderSentToLab); }); });
    connect(Cmd_CompleteHSP, &QPushButton::clicked, this,
            [this] { Guarded([this] { CompleteOrder(orders::OrderCounterDone); }); });
    connect(cmd_Print, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            cmd_Print->setEnabled(false);
            PrintSlip();
            cmd_Print->setEnabled(true);
        });
    });
    connect(Grid, &QTableWidget::cellClicked, this, [this] {
        Guarded([this] {
            if (FormMode() != FormModes::Browse) {
                HideCellEditor();
                ShowCellEditor();
            }
        });
    });
    connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { HideCellEditor(); });
    connect(Grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { HideCellEditor(); });
    connect(txt_Grid, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A negative rate (a line of a cancellation) offers 0 instead.
        if (Val(text) < 0)
            txt_Grid->setText(QStringLiteral("0"));
    });
    connect(dbc_Test, &ui::DataCombo::changed, this, [this] { Guarded([this] { dbc_Test_Change(); }); });

    // The editor's and the grid's keys come before the window's key rules
    // (an application filter installed later sees events first).
    qApp->installEventFilter(this);
}

CounterOrderForm::~CounterOrderForm() { qApp->removeEventFilter(this); }

// ---------------------------------------------------------------- design

QVariantList CounterOrderForm::gridHeader() const
{
    return {QStringLiteral("ItemID"),
            0,
            1,
            QStringLiteral("Sr.#"),
            900,
            4,
            QStringLiteral("Lab Test Detail"),
            10000,
            1,
            QStringLiteral("RATE"),
            inst_.rateWidth,
            4};
}

orders::DesignPlaces CounterOrderForm::designPlaces() const
{
    // The header and the button bar side by side over the lines; the grid
    // covers the line-entry row; the completion buttons and the total right
    // of the grid.
    orders::DesignPlaces places = OrderFormBase::designPlaces();
    orders::changePlaces(places, {
                                     {"", 0, 0, 14700, 8835},
                                     {"Frame2", 60, 420, 7320, 1140},
                                     {"Label2", 4560, 30, 1200, 210},
                                     {"dtp_Date", 4560, 240, 1200, 315},
                                     {"Label3", 5790, 30, 900, 210},
                                     {"txt_OrderNo", 5790, 240, 900, 315},
                                     {"cmd_GO", 6720, 210, 480, 375},
                                     {"Label8", 3540, 570, 3660, 210},
                                     {"txt_Remarks", 3540, 780, 3660, 315},
                                     {"Frame3", 7440, 420, 7200, 1140},
                                     {"cmd_First", 60, 120, 600, 450},
                                     {"cmd_Previous", 660, 120, 600, 450},
                                     {"cmd_Next", 1260, 120, 600, 450},
                                     {"cmd_Last", 1860, 120, 600, 450},
                                     {"cmd_New", 2580, 120, 1500, 900},
                                     {"cmd_Print", 4200, 120, 1200, 450},
                                     {"chk_AutoPrint", 4200, 660, 1200, 255},
                                     {"cbo_PrintStyle", 5520, 120, 1560, 315},
                                     {"cmd_Close", 5520, 600, 1200, 450},
                                     {"Frame1", 60, 1590, 14580, 6930},
                                     {"txt_Notes", 5580, 360, 3960, 315},
                                     {"lbl_Quantity", 9600, 150, 960, 195},
                                     {"txt_Qty", 9600, 360, 960, 315},
                                     {"cmd_AddEntry", 10620, 330, 900, 360},
                                     {"cmd_ClearEntry", 11580, 330, 780, 360},
                                     {"Grid", 120, 150, 12240, 6700},
                                     {"Cmd_Complete", 12420, 150, 2085, 1815},
                                     {"Cmd_CompleteHSP", 12420, 2025, 2085, 1815},
                                     {"Frame4", 12480, 5490, 2085, 1140},
                                     {"Label23", 60, 30, 1965, 210},
                                     {"txt_NetQty", 60, 255, 1965, 840},
                                     {"stb_Message", 0, 8535, 14700, 300},
                                 });
    return places;
}

QList<QWidget*> CounterOrderForm::tabOrder() const
{
    return {txt_PatientID,  dbc_Patient,  dtp_Date,     txt_OrderNo,     cmd_GO,         dbc_Doctor, dbc_Room,
            txt_Remarks,    txt_Notes,    txt_Qty,      cmd_AddEntry,    cmd_ClearEntry, Grid,       txt_NetQty,
            cmd_First,      cmd_Previous, cmd_Next,     cmd_Last,        cmd_New,        cmd_Print,  chk_AutoPrint,
            cbo_PrintStyle, cmd_Close,    Cmd_Complete, Cmd_CompleteHSP, txt_Grid,       dbc_Test};
}

QList<QWidget*> CounterOrderForm::entryControls() const
{
    // The item list and the remarks box are never disabled.
    return {txt_PatientID, txt_Notes, txt_Qty, cmd_AddEntry, cmd_ClearEntry};
}

QList<QWidget*> CounterOrderForm::browseButtons() const
{
    return {cmd_First, cmd_Previous, cmd_Next, cmd_Last, cmd_Print, Cmd_Complete, Cmd_CompleteHSP};
}

void CounterOrderForm::FillCombo()
{
    // The first activation follows the Load at once: the lists the Load has
    // just filled (tens of thousands of patients) are not read a second time.
    if (listsFilledThisOpening())
        return;
    cbo_PrintStyle->clear();
    cbo_PrintStyle->addItem(QStringLiteral("Lab Test Order"));
    cbo_PrintStyle->setCurrentIndex(0);
    OrderFormBase::FillCombo();
}

QString CounterOrderForm::prefixFilter() const { return CounterPrefixFilter(inst_.prefix); }

void CounterOrderForm::FillItemList()
{
    bindList(dbc_Test, orders::CategoryItemListQuery(inst_.categoryId), QStringLiteral("ProductTitle"),
             QStringLiteral("ProductID"));
}

void CounterOrderForm::FirstActivationSteps()
{
    Navigate(orders::NavigateFirst);
    ShowRecord();
    shell::DoEvents();
    focusIfEnabled(cmd_Next);
}

void CounterOrderForm::Activated()
{
    // Every activation after the first ends on the next-order button.
    if (IsLoaded())
        focusIfEnabled(cmd_Next);
}

// ---------------------------------------------------------------- showing

void CounterOrderForm::ShowRecord()
{
    HideCellEditor();
    LoadedLines.clear();
    OrderFormBase::ShowRecord();
    if (BrowseRows().recordCount() == 0)
        return;
    // A type other than normal or emergency keeps the captions of the order before.
    const QString typeField = QStringLiteral("OrderType");
    if (BrowseRows().isNull(typeField))
        return;
    const int type = BrowseRows().value(typeField).toInt();
    if (type == orders::OrderTypeNormal)
        setCompletionCaptions(QStringLiteral("NORMAL"));
    else if (type == orders::OrderTypeEmergency)
        setCompletionCaptions(QStringLiteral("EMERGENCY"));
}

void CounterOrderForm::ShowDetail()
{
    // Read before the grid's own statement: a line that another station
    // changes in between then counts as changed meanwhile, never as the
    // cashier's own correction.
    LoadedLines = orders::ReadOrderLines(conn(), CurrentOrderID());
    OrderFormBase::ShowDetail();
}

void CounterOrderForm::setCompletionCaptions(const QString& word)
{
    const QString rest = QStringLiteral("\n\nORDER\n\n") + word;
    Cmd_Complete->setText(QStringLiteral("SENT TO LAB") + rest);
    Cmd_CompleteHSP->setText(QStringLiteral("Complete Hospital") + rest);
}

// ---------------------------------------------------------------- completion

void CounterOrderForm::CompleteOrder(int status)
{
    if (FormMode() != FormModes::Browse)
        return;
    CompleteShownOrder(orders::OrderPending, status);
}

// ---------------------------------------------------------------- rate correction

void CounterOrderForm::cmd_New_Click()
{
    if (FormMode() == FormModes::Browse) {
        setFormMode(SetMode(FormModes::Update));
        SetEntryState(EntryOpen);
        return;
    }
    HideCellEditor();
    if (UpdateOrder()) {
        RequeryBrowseRows();
        setFormMode(SetMode(FormModes::Browse));
        SetEntryState(BrowseOpen);
        ShowRecord();
        ShowDetail();
        shell::DoEvents();
    }
}

bool CounterOrderForm::UpdateOrder()
{
    if (BrowseRows().recordCount() == 0)
        return true; // no order shown: nothing to write
    const double shown = Nav().currentKey;
    orders::OrderStanding standing;
    {
        // The lines are written only while the order still stands where it
        // was shown, and only as far as they are still as shown.
        db::Transaction tx(conn());
        standing = orders::LockOrderAtStatus(conn(), qint64(shown), shownStatus());
        if (standing == orders::OrderStanding::AtStatus && SaveOrderDetail()) {
            tx.commit();
            return true;
        }
    }
    setFormMode(SetMode(FormModes::Browse));
    SetEntryState(BrowseOpen);
    if (standing == orders::OrderStanding::AtStatus) {
        ui::MessageBox::show(linesChangedMessage(), ui::Icon::Information);
        ShowOrderAfresh(shown);
        return false;
    }
    SayOrderLeft(standing, linesNotWrittenMessage());
    ShowAfterOrderLeft(shown, standing);
    return false;
}

void CounterOrderForm::ShowAfterOrderLeft(double shownOrderId, orders::OrderStanding)
{
    ShowNextAfterLeaving(shownOrderId);
}

void CounterOrderForm::ShowOrderAfresh(double shownOrderId)
{
    Navigate(qint32(shownOrderId));
    setFormMode(SetMode(FormModes::Browse));
    ShowRecord();
}

bool CounterOrderForm::SaveOrderDetail()
{
    // A line's rate counts as the cashier's correction where the grid's rate
    // differs from the one loaded (an unchanged rate keeps every decimal it
    // has, and a line the cashier left alone is not written at all). Each
    // correction is written only where the stored rate, read under the
    // transaction's write lock, is still the loaded one: when another station
    // corrected that line or rewrote the order's lines meanwhile, nothing is
    // written.
    const qint64 orderId = CurrentOrderID();
    const orders::StoredLines stored = orders::ReadOrderLines(conn(), orderId, true);
    std::vector<std::pair<qint64, QString>> corrections;
    for (int r = 1; r < Grid->rows(); ++r) {
        // A line taken in through the entry row (serial 0) holds an item id, not a line id.
        if (Grid->textMatrix(r, 1) == QLatin1String("0"))
            continue;
        const qint64 lineId = shell::KeyVal(Grid->textMatrix(r, 0));
        const auto loaded = LoadedLines.find(lineId);
        if (loaded == LoadedLines.end())
            continue;
        const QString rate = NumText(Val(Grid->textMatrix(r, kRateColumn)));
        if (rate == NumText(loaded->second.qty))
            continue;
        const auto now = stored.find(lineId);
        if (now == stored.end() || !orders::SameStoredValue(now->second.qty, loaded->second.qty))
            return false;
        corrections.emplace_back(lineId, rate);
    }
    for (const auto& [lineId, rate] : corrections)
        conn().execute(LineRateUpdate(rate, lineId, orderId));
    return true;
}

// ---------------------------------------------------------------- the cell editor

void CounterOrderForm::ShowCellEditor()
{
    if (Grid->rows() <= 1 || Grid->col() != kRateColumn)
        return;
    const QRect cell = Grid->visualRect(Grid->model()->index(Grid->row() - 1, kRateColumn));
    const QPoint at = Grid->viewport()->mapTo(Frame1, cell.topLeft());
    txt_Grid->setGeometry(QRect(at, cell.size()));
    txt_Grid->setAlignment(Qt::AlignCenter);
    // What the editor shows on getting the focus: the cell's text, all selected.
    txt_Grid->setText(Grid->textMatrix(Grid->row(), kRateColumn));
    txt_Grid->selectAll();
    txt_Grid->show();
    txt_Grid->raise();
    txt_Grid->setFocus(Qt::OtherFocusReason);
}

void CounterOrderForm::HideCellEditor()
{
    if (txt_Grid && txt_Grid->isVisible())
        txt_Grid->hide();
}

void CounterOrderForm::TakeCellEditor()
{
    Grid->setTextMatrix(Grid->row(), kRateColumn, txt_Grid->text());
    CalcTotal();
    HideCellEditor();
}

void CounterOrderForm::NextRateCell()
{
    if (Grid->col() != kRateColumn)
        return;
    if (Grid->row() < Grid->rows() - 1) {
        Grid->setRow(Grid->row() + 1);
        ShowCellEditor();
    } else {
        focusIfEnabled(cmd_New);
    }
}

void CounterOrderForm::PreviousRateCell()
{
    if (Grid->col() != kRateColumn)
        return;
    if (Grid->row() > 1) {
        Grid->setRow(Grid->row() - 1);
        ShowCellEditor();
    } else {
        focusIfEnabled(cmd_New);
    }
}

bool CounterOrderForm::cellEditorKey(int key)
{
    const bool forward = isEnterKey(key) || key == Qt::Key_Right || key == Qt::Key_Down;
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    if (key == Qt::Key_Escape) {
        HideCellEditor();
        Grid->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!forward && !back)
        return false;
    if (FormMode() != FormModes::Browse && Grid->rows() > 1) {
        TakeCellEditor();
        if (forward)
            NextRateCell();
        else
            PreviousRateCell();
    }
    return true;
}

bool CounterOrderForm::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (watched == txt_Grid) {
        if (type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(e);
            if (key->modifiers() & ~Qt::KeypadModifier)
                return false;
            bool handled = false;
            Guarded([&] { handled = cellEditorKey(key->key()); });
            return handled;
        }
        if (type == QEvent::ShortcutOverride) {
            // Enter and Esc belong to the editor, not to the window's rules.
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (isEnterKey(k) || k == Qt::Key_Escape) {
                e->accept();
                return true;
            }
        }
        if (type == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            HideCellEditor(); // what was typed is not written
        return false;
    }
    if (watched == Grid && type == QEvent::KeyPress && FormMode() != FormModes::Browse) {
        // A character typed on the grid opens the editor on the current cell;
        // an Alt or Ctrl chord is no character (Alt+U is "&Update Order").
        const auto* key = static_cast<QKeyEvent*>(e);
        if (ui::KeyRules::isCharacterKey(key)) {
            Guarded([this] {
                HideCellEditor();
                ShowCellEditor();
            });
            return true;
        }
        return false;
    }
    return OrderFormBase::eventFilter(watched, e);
}

// ---------------------------------------------------------------- the line-entry row

void CounterOrderForm::dbc_Test_Change()
{
    if (!isActiveControl(dbc_Test))
        return;
    showQty(dbc_Test->hasSelectedItem() ? shell::GetSalePrice(shell::KeyVal(dbc_Test->boundText()))
                                        : QStringLiteral("1"));
}

void CounterOrderForm::SearchItem()
{
    orders::SearchTests(QString::number(inst_.categoryId), QString());
    dbc_Test->setBoundText(orders::SearchListResult());
    shell::DoEvents();
}

bool CounterOrderForm::ValidateEntry()
{
    if (txt_Notes->text().trimmed().isEmpty()) {
        ui::MessageBox::show(QStringLiteral(" Medicine Details is Missing"), ui::Icon::Critical);
        focusIfEnabled(txt_Notes);
        return false;
    }
    if (Val(txt_Qty->text()) <= 0) {
        ui::MessageBox::show(QStringLiteral("Medicine QTY is Missing"), ui::Icon::Information);
        txt_Qty->clear();
        focusIfEnabled(txt_Qty);
        return false;
    }
    return true;
}

void CounterOrderForm::ClearEntry()
{
    txt_Notes->clear();
    txt_Qty->setText(QStringLiteral("1"));
    focusIfEnabled(txt_Notes);
}

void CounterOrderForm::cmd_AddEntry_Click()
{
    if (!ValidateEntry())
        return;
    const int row = Grid->rows();
    Grid->setRows(row + 1);
    Grid->setTextMatrix(row, 0,
                        dbc_Test->hasSelectedItem() ? NumText(Val(dbc_Test->boundText())) : QStringLiteral("0"));
    Grid->setTextMatrix(row, 1, QStringLiteral("0"));
    Grid->setTextMatrix(row, 2, shell::Capitals(txt_Notes->text().trimmed()));
    Grid->setTextMatrix(row, kRateColumn, NumText(Val(txt_Qty->text())));
    CalcTotal();
    ClearEntry();
}

void CounterOrderForm::cmd_ClearEntry_Click() { ClearEntry(); }

void CounterOrderForm::Grid_DblClick()
{
    if (FormMode() == FormModes::Browse)
        return;
    HideCellEditor();
    if (!txt_Notes->text().isEmpty()) {
        ui::MessageBox::show(QStringLiteral("First Clear the above entry...."), ui::Icon::Information);
        return;
    }
    TakeLineBack();
}

void CounterOrderForm::TakeLineBack()
{
    const int row = Grid->row();
    if (row < 1 || row >= Grid->rows())
        return;
    txt_Notes->setText(Grid->textMatrix(row, 2).trimmed());
    showQty(NumText(Val(Grid->textMatrix(row, kRateColumn))));
    if (Grid->rows() == 2)
        Grid->setRows(1);
    else
        Grid->removeRow(row - 1);
    CalcTotal();
}

// ---------------------------------------------------------------- keys, closing

void CounterOrderForm::EnterAfter(QWidget* control)
{
    if (control == txt_Qty) {
        cmd_AddEntry_Click();
        return;
    }
    OrderFormBase::EnterAfter(control);
}

void CounterOrderForm::cmd_Close_Click()
{
    if (FormMode() == FormModes::Browse) {
        close();
        return;
    }
    // The update state is left only through "&Update Order".
    if (!txt_Notes->text().isEmpty())
        ClearEntry();
    else
        focusIfEnabled(txt_Notes);
}

// ---------------------------------------------------------------- the slip

QString CounterOrderForm::slipQuery() const { return slipStatement(orders::lineCodeSourceOf(inst_.prefix)); }

QString CounterOrderForm::slipStatement(const orders::LineCodeSource* code) const
{
    return CounterSlipQuery(code, Nav().currentKey);
}

void CounterOrderForm::PrintSlip()
{
    orders::PrintSlip(conn(), slipQuery(), {}, kSlipTitle, chk_AutoPrint->isChecked());
}

} // namespace ward::counter
