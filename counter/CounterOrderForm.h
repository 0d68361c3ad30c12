#pragma once
// The cash counter's order window: it browses the pending orders of one kind
// (hospital services, lab tests or X-rays), oldest first, lets the cashier
// correct the rates of an order's lines in a cell editor over the grid,
// prints the order slip, and ends the order's stay at the counter: a lab-test
// order is sent on to the laboratory, any order can be completed. It creates
// and deletes nothing and writes only line rates and the order's status.
//
// Three windows share the design; each is one row of the instance table
// (counterOrderInstances()), which holds everything in which they differ.
#include "shell/AppState.h"
#include "orders/OrderFormBase.h"

#include <QLineEdit>
#include <QString>
#include <vector>

namespace ward::orders {
struct LineCodeSource;
} // namespace ward::orders

namespace ward::counter {

struct CounterOrderInstance {
    QString windowName;                                        // the window's name in the counter's registry
    orders::OrderFormLook look;                                // captions, heading, line label, input colour
    QString prefix;                                            // order-number prefix ("&?" looks numbers up under it)
    int categoryId = 0;                                        // item category of the item list and of its search (F1)
    orders::LineItems lineItems = orders::LineItems::Products; // the table the lines' items are in
    int rateWidth = 1500;                                      // width of the "RATE" column, twips
    quint32 editorBackColor = 0x00C0FFFF;                      // back colour of the rate cell editor
    bool sendsToLab = false;                                   // shows Cmd_Complete ("SENT TO LAB", status 1)
};

// The three windows: hospital services, lab tests, X-rays.
const std::vector<CounterOrderInstance>& counterOrderInstances();
// The row of a window name, or nullptr.
const CounterOrderInstance* counterOrderInstance(const QString& windowName);

// What the window says when another station moved on the order whose rates it writes.
inline const QString kRatesNotUpdatedMessage =
    QStringLiteral("This Order has meanwhile been taken up by another station and its Rates were not Updated...");
// What the window says when another station changed or rewrote a line whose rate the cashier corrected.
inline const QString kLinesChangedRatesNotUpdatedMessage = QStringLiteral(
    "This Order's Lines have meanwhile been changed by another station and its Rates were not Updated...");

class CounterOrderForm : public orders::OrderFormBase {
    Q_OBJECT
public:
    explicit CounterOrderForm(const CounterOrderInstance& instance,
                              db::ConnectionPtr connection = shell::MainConnection, QWidget* parent = nullptr);
    ~CounterOrderForm() override;

protected:
    // A window that widens the design builds its own controls after these and
    // then loads itself (load()), so that the loading runs its procedures.
    struct DeferLoad {};
    CounterOrderForm(const CounterOrderInstance& instance, db::ConnectionPtr connection, QWidget* parent, DeferLoad);

public:
    const CounterOrderInstance& instance() const { return inst_; }

    // Right of the grid: send to the laboratory (upper), complete at the counter (lower).
    QPushButton* Cmd_Complete = nullptr;
    QPushButton* Cmd_CompleteHSP = nullptr;
    // The rate cell editor over the grid.
    QLineEdit* txt_Grid = nullptr;

    void FillCombo() override;
    // Every activation after the first: the focus goes to ">" when it can take it.
    void Activated() override;

protected:
    // --- what the counter's design differs in ---
    QString prefix() const override { return inst_.prefix; }
    QString prefixFilter() const override;
    QVariantList gridHeader() const override;
    void FillItemList() override;
    void FirstActivationSteps() override;
    QList<QWidget*> entryControls() const override;
    QWidget* entryStartControl() const override { return txt_Notes; }
    QList<QWidget*> browseButtons() const override;
    QList<QWidget*> tabOrder() const override;
    orders::DesignPlaces designPlaces() const override;
    void EnterAfter(QWidget* control) override;
    void cmd_Close_Click() override;
    void Grid_DblClick() override;
    void cmd_AddEntry_Click() override;
    void cmd_ClearEntry_Click() override;
    void ShowRecord() override;
    // Reads the order's lines as stored (LoadedLines), then shows them.
    void ShowDetail() override;

    // --- the counter's procedures ---
    // "&Edit Order" (browse state) and "&Update Order" (update state).
    void cmd_New_Click() override;
    // Writes the grid's lines while the order still stands at the status it
    // was shown with and its lines are still as shown; false (with the
    // message, nothing written, the order shown afresh) when another station
    // moved it on, deleted it or changed its lines.
    virtual bool UpdateOrder();
    // The rates the cashier changed, each only where the stored rate is still
    // the one the window loaded (inside UpdateOrder's transaction); false, with
    // nothing written, when a changed line was changed or removed meanwhile.
    virtual bool SaveOrderDetail();
    // The status the shown order is written at: the counter shows pending orders only.
    virtual QVariant shownStatus() const { return int(orders::OrderPending); }
    // What UpdateOrder says when another station gave the order another status.
    virtual QString linesNotWrittenMessage() const { return kRatesNotUpdatedMessage; }
    // What UpdateOrder says when SaveOrderDetail found the lines changed meanwhile.
    virtual QString linesChangedMessage() const { return kLinesChangedRatesNotUpdatedMessage; }
    // What the window shows after another station moved the shown order on
    // (MovedOn) or deleted it (Gone): the counter's set loses it either way.
    virtual void ShowAfterOrderLeft(double shownOrderId, orders::OrderStanding standing);
    // Shows the order again as it is now stored, in browse state.
    void ShowOrderAfresh(double shownOrderId);
    // Sends the order on (Cmd_Complete: status 1) or completes it (Cmd_CompleteHSP: status 3).
    virtual void CompleteOrder(int status);
    // The order slip of the order shown.
    virtual void PrintSlip();
    virtual QString slipQuery() const;
    // The slip statement with each line's item code taken from the table its
    // ItemID names (none: no code).
    QString slipStatement(const orders::LineCodeSource* code) const;
    bool ValidateEntry();
    void ClearEntry();
    // Takes the grid's current line back into the line-entry row (text and
    // amount) and removes it from the grid.
    void TakeLineBack();

    // The rate cell editor.
    void ShowCellEditor();
    void HideCellEditor();
    // Writes the editor's text into the current cell and updates the total.
    void TakeCellEditor();
    void NextRateCell();
    void PreviousRateCell();
    void SearchItem() override;
    void dbc_Test_Change();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The shown order's lines as they were stored when the window showed them.
    orders::StoredLines LoadedLines;

private:
    bool cellEditorKey(int key);
    void setCompletionCaptions(const QString& word);

    CounterOrderInstance inst_;
};

} // namespace ward::counter
