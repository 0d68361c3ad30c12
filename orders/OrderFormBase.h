#pragma once
// The order window design that the nursing order windows, the medicine
// window, the counter's order windows and the department order window share.
// Its jobs lie in three places:
//  - OrderFormDesign (OrderFormDesign.h) owns the controls: the header frame
//    (patient id, the four data-bound header lists, date, order number with
//    its "&?" look-up, remarks, order type), the lines frame (item list,
//    notes, amount, add and clear buttons, the line grid), the total box, the
//    button frame and the status bar with the "Record:n/m" text, and builds
//    and places them;
//  - the statements it sends come from OrderStatements.h;
//  - this class keeps the window state (IsLoaded, FormMode, BaseQuery, the
//    navigation state and the browse row set, read through accessors), runs
//    the modes and entry states, and writes: InitForm, SetupGrid, LoadData,
//    FillCombo, SetBaseQuery, SetEntryState, SetMode, ArrangeGrid,
//    ShowRecord, ShowDetail, ShowAdmission, NewOrder, NextOrderNo,
//    ValidateOrder, IsOrderValid, SaveOrder, ConfirmDelete, DeleteOrder,
//    browsing, the look-up by number and the closing rule "Current Entry
//    Must be Save or Cancel ? ".
//
// A window of the design derives from this class, builds its controls with
// buildDesign() in its constructor, says what it differs in through the
// virtual functions below, and calls load() at the end of its constructor.
// Every statement runs on the connection the window was created with: the
// program's main connection.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "orders/Navigation.h"
#include "orders/OrderRecords.h"
#include "orders/OrderFormDesign.h"
#include "orders/OrderStatements.h"
#include "shell/WindowRegistry.h"

#include <QString>
#include <QVariantList>
#include <QWidget>
#include <optional>
#include <type_traits>

namespace ward::ui {
class KeyRules;
} // namespace ward::ui

namespace ward::orders {

// What a window of the design browses, shows and writes: data of its
// instance row, which the window hands over in its constructor (setOrderData).
struct OrderFormData {
    // The table the lines' items are in: the line statement of ShowDetail.
    LineItems lineItems = LineItems::Products;
    // The field shown in grid column 0 for a stored line.
    QString lineKeyField = QStringLiteral("ItemID");
    // The status of the orders the window browses (none: every status).
    std::optional<int> browseStatus = int(OrderPending);
    // The status written with a new order.
    int writtenStatus = OrderPending;
};

// Shown when an order was taken up by another station between showing and deleting it.
inline const QString kOrderMovedOnMessage =
    QStringLiteral("This Order has meanwhile been taken up by another station and was not Deleted...");

class OrderFormBase : public QWidget, public shell::ActivationHook, public OrderFormDesign {
    Q_OBJECT
public:
    // The window's mode; the numbers are those the design's code compares with.
    enum class FormModes { Browse = 0, Update = 1, New = 2, Locked = 3 };
    Q_ENUM(FormModes)
    enum EntryStates { EntryOpen = 0, BrowseOpen = 1, ClearAll = 2 };

    ~OrderFormBase() override;

    // --- window state (read here, written by the window's procedures) ---
    // True once the first activation has run.
    bool IsLoaded() const { return isLoaded_; }
    FormModes FormMode() const { return formMode_; }
    const QString& BaseQuery() const { return baseQuery_; }
    // Passed to and from NavigateRecord.
    const NavState& Nav() const { return nav_; }
    // The current browse row set, kept until the next navigation.
    const db::Recordset& BrowseRows() const { return browseRows_; }

    qint64 CurrentOrderID() const { return qint64(nav_.currentKey); }
    // The text of the status bar's first panel.
    QString recordText() const;

    // The statements the window sends, as it composes them: its browse query
    // (SetBaseQuery) and the key look-up of a typed order number (the number,
    // prefix included, is bound to its "?").
    QString browseQuery() const { return OrderBrowseQuery(prefixFilter(), browseStatusFilter()); }
    QString orderNoLookUpQuery() const { return OrderNoLookUpQuery(browseStatusFilter()); }

    // Fills the order-type list and binds the data-bound lists.
    virtual void FillCombo();

protected:
    OrderFormBase(const OrderFormLook& look, const OrderFormParts& parts, db::ConnectionPtr connection,
                  QWidget* parent = nullptr);

    // Creates the controls, their look, tab order and key rules; the
    // constructor of a window calls it first.
    void buildDesign();
    // Load: background, IsLoaded false, InitForm; the constructor of a window
    // calls it last.
    void load();

    // --- what a window of the design says and does differently ---
    virtual QString prefix() const = 0;
    // The prefix piece of the browse query.
    virtual QString prefixFilter() const { return OrderPrefixFilter(prefix()); }
    // The status piece of the browse query.
    QString browseStatusFilter() const { return OrderStatusFilter(data_.browseStatus); }
    // What the window browses, shows and writes; a window sets it before load().
    void setOrderData(const OrderFormData& data) { data_ = data; }
    const OrderFormData& orderData() const { return data_; }
    // (caption, width, alignment) triples of the line grid.
    virtual QVariantList gridHeader() const = 0;
    // Binds the item list (after the header lists).
    virtual void FillItemList() {}
    // The item list's search (F1 in the list, Enter while it names no item):
    // the chosen id becomes the list's bound value.
    virtual void SearchItem() {}
    // Master data the first activation needs; false closes the window (the
    // function has shown its message).
    virtual bool MasterDataPresent();
    // "Select Count(*) ..." of a table: false, with the message, when it is empty.
    bool TableHasRows(const QString& table, const QString& messageWhenEmpty);
    // What the first activation does after LoadData.
    virtual void FirstActivationSteps();
    // The controls opened by SetEntryState(0) and closed by SetEntryState(1).
    virtual QList<QWidget*> entryControls() const;
    // Where the entry of lines starts (Enter in the patient id box goes there).
    virtual QWidget* entryStartControl() const;
    // Focus of the order-number and empty-lines checks.
    virtual QWidget* linesFocusControl() const { return entryStartControl(); }
    // The grid's total into txt_NetQty.
    virtual void CalcTotal();
    // One stored line per grid row (1-based grid rows).
    virtual OrderLine orderLine(int gridRow) const;
    // The buttons that act on the order shown: enabled in browse state while
    // the set holds orders, disabled otherwise and in the other states.
    virtual QList<QWidget*> browseButtons() const;
    // The tab order of the window.
    virtual QList<QWidget*> tabOrder() const;
    // The window's grid position, (top, height) in twips within Frame1, per mode.
    virtual void ArrangeGrid();
    // The controls' places; a window that differs returns the design's table
    // with its changes (changePlaces).
    virtual DesignPlaces designPlaces() const;
    void layoutDesign();
    // Enter in a control: before the focus moves on (the control's KeyDown)
    // and after it (the control's KeyPress).
    virtual void EnterBefore(QWidget* control);
    virtual void EnterAfter(QWidget* control);
    // Click of cmd_Close (or Esc). Browsing, it closes the window. While an
    // order is entered, a half-typed line is cleared first; then Esc from
    // another control does what EscapeElsewhere says, and the button itself
    // asks whether to drop the order.
    virtual void cmd_Close_Click();
    // Esc from a control other than cmd_Close while an order is entered, with
    // no half-typed line.
    virtual void EscapeElsewhere() {}
    // Double-click on the grid.
    virtual void Grid_DblClick() {}
    // Click of cmd_AddEntry / cmd_ClearEntry.
    virtual void cmd_AddEntry_Click() {}
    virtual void cmd_ClearEntry_Click() {}

    // --- the design's procedures ---
    void InitForm();
    void SetupGrid();
    void LoadData();
    void SetBaseQuery();
    void SetEntryState(int state);
    // Sets the buttons for a mode and returns it (the caller keeps it with setFormMode).
    virtual FormModes SetMode(FormModes mode);
    void setFormMode(FormModes mode) { formMode_ = mode; }
    // Reads the shown order's row again (after the window wrote it).
    void RequeryBrowseRows() { browseRows_.requery(); }
    virtual void ShowRecord();
    virtual void ShowDetail();
    void ShowAdmission(double patientId);
    void NewOrder();
    qint64 NextOrderNo();
    bool ValidateOrder();
    bool IsOrderValid() { return ValidateOrder(); }
    bool SaveOrder();
    bool ConfirmDelete();
    void DeleteOrder();
    // Cancelling a new order: back to the order shown before it.
    void CancelEntry();
    // "Cancel the Current Orders???" (Yes the default): Yes cancels the new order.
    void AskCancelEntry();

    // Navigation of the buttons, the look-up by number, New/Save, Delete.
    void Navigate(qint32 action);
    // Completion of the order shown: asks "Are you sure want to Complete this
    // ORDER Record...", moves the order from one status to the next only while
    // it still stands at the first (another station may have taken it up or
    // deleted it meanwhile, which the window then says), and shows the order
    // next to it in the set, or the empty window.
    void CompleteShownOrder(int fromStatus, int toStatus);
    // Tells the user that another station moved the order on or deleted it.
    static void SayOrderLeft(OrderStanding standing, const QString& movedOnMessage);
    // After the shown order left the set: its neighbour, or the empty window.
    void ShowNextAfterLeaving(double leftOrderId);
    void cmd_GO_Click();
    virtual void cmd_New_Click();
    virtual void Cmd_Delete_Click();

    // The patient search (F1, Enter in an empty box): the chosen id becomes the box's text.
    void SearchPatient();

    // Helpers.
    db::Connection& conn() const;
    void setRecordText(const QString& text);
    void bindList(ui::DataCombo* list, const QString& sql, const QString& listField, const QString& boundColumn);
    void bindList(ui::DataCombo* list, const db::Recordset& rows, const QString& listField, const QString& boundColumn);
    // True when the lists were filled by this opening's Load and the first
    // activation, which follows at once, would read them again (a window that
    // fills its lists once per opening skips that second fill).
    bool listsFilledThisOpening();
    // True while the control (or its inner editor) is the window's active control.
    bool isActiveControl(const QWidget* control) const;
    static void focusIfEnabled(QWidget* control);
    // Puts an amount the window found itself (a price, a line taken back) into
    // txt_Qty whole: the box's limit holds for what is typed, not for that.
    void showQty(const QString& value);

    // Each activation after the first; the first runs its own steps
    // (FirstActivationSteps). Nothing happens here unless a design says so.
    void Activated() override {}

    ui::KeyRules* keyRules() const { return keys_; }

    // The item list's LostFocus (a text that names no item goes).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool isLoaded_ = false;
    OrderFormData data_;
    FormModes formMode_ = FormModes::Browse;
    QString baseQuery_;
    NavState nav_;
    db::Recordset browseRows_;
    bool listsFilled_ = false;
    void FirstActivation();
    void txt_PatientID_Change();
    void enterKey(QWidget* control);
    void installKeys();
    void connectEvents();

    db::ConnectionPtr connection_;
    ui::KeyRules* keys_ = nullptr;
    bool shownOnce_ = false;
};

// Whether a window's first activation has run, for code that opens windows of
// several designs: an order form tells through IsLoaded(), the other designs
// keep IsLoaded as a field.
template <class W>
bool FirstActivationDone(const W* w)
{
    if constexpr (std::is_base_of_v<OrderFormBase, W>)
        return w->IsLoaded();
    else
        return w->IsLoaded;
}

// The text of a single-line box as it is stored: pasted line breaks and tabs
// become blanks.
QString SingleLine(const QString& text);

} // namespace ward::orders
