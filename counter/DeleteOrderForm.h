#pragma once
// The counter's order deletion window: the counter order window widened to
// browse every order of every kind and status (newest first shown), look one
// up by kind and serial, preview its slip, delete it with all its lines, and,
// in its update state, remove lines, correct amounts and write the order's
// lines back (all lines deleted and one row inserted per grid line, so every
// line gets a new OrderDetailID and OrderStatus 0).
//
// Both writes run in one transaction each and only while the order still
// stands at the status it was shown with: an order that another station
// deleted or gave another status meanwhile is left as it is, with a message.
// The lines are written back only while they are still as the window showed
// them (the same lines, rates and done-marks); otherwise nothing is written.
#include "counter/CounterOrderForm.h"

#include <QComboBox>

namespace ward::counter {

// What the window says when another station changed the shown order's status meanwhile.
inline const QString kStatusChangedNotDeletedMessage =
    QStringLiteral("This Order's Status has meanwhile been changed by another station and it was not Deleted...");
inline const QString kStatusChangedLinesNotWrittenMessage = QStringLiteral(
    "This Order's Status has meanwhile been changed by another station and its Lines were not Updated...");
// What the window says when another station changed the shown order's lines meanwhile.
inline const QString kLinesChangedNotUpdatedMessage =
    QStringLiteral("This Order's Lines have meanwhile been changed by another station and were not Updated...");

// One entry of the kind list: its text and the order-number prefix it stands for.
struct OrderKind {
    QString entry;
    QString prefix;
};
// The kind list's entries, in list order.
const std::vector<OrderKind>& orderKinds();

// The window's instance values: the lab-test window's, with its own name and captions.
const CounterOrderInstance& deleteOrderInstance();

class DeleteOrderForm : public CounterOrderForm {
    Q_OBJECT
public:
    explicit DeleteOrderForm(db::ConnectionPtr connection = shell::MainConnection, QWidget* parent = nullptr);

    // The kind list right of the order number.
    QComboBox* Cbo_Type = nullptr;

    void FillCombo() override;

protected:
    // Every order: no prefix, no status condition.
    QString prefix() const override;
    QString prefixFilter() const override;
    orders::OrderLine orderLine(int gridRow) const override;
    void FirstActivationSteps() override;
    QList<QWidget*> browseButtons() const override;
    QList<QWidget*> tabOrder() const override;
    orders::DesignPlaces designPlaces() const override;
    void cmd_Close_Click() override;
    void EscapeElsewhere() override;
    void Grid_DblClick() override;
    void Cmd_Delete_Click() override;
    QString slipQuery() const override;
    // The slip of the shown order; a slip the database refuses is shown in
    // the error box and the window goes on.
    void PrintSlip() override;

    // "&Update Order" writes the order's lines back.
    bool SaveOrderDetail() override { return RewriteOrderDetail(); }
    QVariant shownStatus() const override;
    QString linesNotWrittenMessage() const override { return kStatusChangedLinesNotWrittenMessage; }
    QString linesChangedMessage() const override { return kLinesChangedNotUpdatedMessage; }
    void ShowAfterOrderLeft(double shownOrderId, orders::OrderStanding standing) override;

    // Deletes the order's lines and inserts one row per grid line, top to
    // bottom (inside UpdateOrder's transaction), while the stored lines are
    // still those the window loaded; false, with nothing written, otherwise.
    bool RewriteOrderDetail();
};

} // namespace ward::counter
