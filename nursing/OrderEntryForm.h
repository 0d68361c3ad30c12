#pragma once
// The nursing station's order entry window: lab tests, X-rays and hospital
// services for an admitted patient, and their cancellations. Six windows
// share the design; each is one row of the instance table below, which holds
// everything in which they differ.
#include "shell/AppState.h"
#include "orders/OrderFormBase.h"

#include <QString>
#include <vector>

namespace ward::nursing {

// Where a chosen item's rate comes from.
enum class RateLookUp { SalePrice, DefaultRate };
// The search list that F1 opens in the item list.
enum class ItemSearch { Tests, HospitalServices };

struct OrderEntryInstance {
    QString windowName;                // the window's name in the program's registry
    orders::OrderFormLook look;        // captions, heading, colours, New caption
    QString linesHeader;               // grid column 2
    QString rateHeader;                // grid column 3
    QString prefix;                    // order-number prefix
    int status = orders::OrderPending; // Orders.Status written
    double sign = 1;                   // amounts written: rate times sign
    QString shownField;
    QString boundField;
    RateLookUp rateLookUp = RateLookUp::SalePrice;
    ItemSearch itemSearch = ItemSearch::Tests;
    int categoryId = 0;        // item category of the item list and the test search (services: none)
    QString missingMessage;    // Add without an item (critical icon)
    QString duplicateMessage;  // Add of an item already in the grid
    bool serviceLines = false; // lines join Items; the title is not trimmed
};

// The six windows, in the order lab tests, X-rays, services, then their
// cancellation twins.
const std::vector<OrderEntryInstance>& orderEntryInstances();
// The row of a window name, or nullptr.
const OrderEntryInstance* orderEntryInstance(const QString& windowName);
// The rows of a window's item list: its category's products, or the hospital services.
QString ItemListQuery(const OrderEntryInstance& instance);

class OrderEntryForm : public orders::OrderFormBase {
    Q_OBJECT
public:
    explicit OrderEntryForm(const OrderEntryInstance& instance, db::ConnectionPtr connection = shell::MainConnection,
                            QWidget* parent = nullptr);
    ~OrderEntryForm() override;

    const OrderEntryInstance& instance() const { return inst_; }
    bool isCancellation() const { return inst_.sign < 0; }

protected:
    QString prefix() const override { return inst_.prefix; }
    QVariantList gridHeader() const override;
    void FillItemList() override;
    bool MasterDataPresent() override;
    orders::OrderLine orderLine(int gridRow) const override;
    void EnterAfter(QWidget* control) override;
    void EscapeElsewhere() override;
    void Grid_DblClick() override;
    void cmd_AddEntry_Click() override;
    void cmd_ClearEntry_Click() override;

private:
    // The item title as a line text starts with it.
    QString lineTitle() const;
    bool ValidateEntry();
    void ClearEntry();
    void SearchItem() override;
    void dbc_Test_Change();

    OrderEntryInstance inst_;
};

} // namespace ward::nursing
