#pragma once
// The department order window of the laboratory and the pharmacy: the order
// form held in its browse state for good. It shows one order waiting for the
// department at a time, browses the waiting orders, finds one by its number,
// prints its slip and completes it (moves it to the department's next
// status). Each program's window is one row of the instance table.
#include "shell/AppState.h"
#include "orders/OrderFormBase.h"
#include "stations/StationStatements.h"

#include <QString>

namespace ward::stations {

struct DepartmentOrderInstance {
    QString windowName;                                    // the window's name in the program's registry
    orders::OrderFormLook look;                            // caption, heading, label over the covered entry row
    QString prefix;                                        // order-number prefix of the orders shown
    int waitingStatus = 0;                                 // Orders.Status of the orders shown
    int completedStatus = 0;                               // Orders.Status the completion writes
    QString linesHeader;                                   // grid column 2
    QString printStyle;                                    // the one entry of cbo_PrintStyle
    bool autoPrint = false;                                // chk_AutoPrint when the window opens
    SlipItemCode slipItemCode = SlipItemCode::None;        // the slip's ItemCode column
    SlipLineOrder slipOrdering = SlipLineOrder::AsEntered; // the order of the slip's lines
    QString slipTitle;
};

// The laboratory's window (Assaro) and the pharmacy's (Dosora).
namespace assaro {
extern const DepartmentOrderInstance frm_LabOrder;
}
namespace dosora {
extern const DepartmentOrderInstance frm_MedicineOrder;
}

// The slip statement of an order for a department: ten columns, one row per line.
QString DepartmentSlipQuery(const DepartmentOrderInstance& instance, qint64 orderId);

class DepartmentOrderForm : public orders::OrderFormBase {
    Q_OBJECT
public:
    explicit DepartmentOrderForm(const DepartmentOrderInstance& instance,
                                 db::ConnectionPtr connection = shell::MainConnection, QWidget* parent = nullptr);
    ~DepartmentOrderForm() override;

    QPushButton* Cmd_Complete = nullptr;

    const DepartmentOrderInstance& instance() const { return inst_; }

    // Every activation: the focus goes to ">" when it can take it.
    void Activated() override;

protected:
    QString prefix() const override { return inst_.prefix; }
    QVariantList gridHeader() const override;
    void FillCombo() override;
    void FillItemList() override;
    void FirstActivationSteps() override;
    QList<QWidget*> entryControls() const override;
    void CalcTotal() override;
    QList<QWidget*> tabOrder() const override;
    orders::DesignPlaces designPlaces() const override;
    FormModes SetMode(FormModes mode) override;
    void ShowRecord() override;

private:
    void Cmd_Complete_Click();
    void cmd_Print_Click();

    DepartmentOrderInstance inst_;
};

} // namespace ward::stations
