#pragma once
// The nursing station's medicine order window: free-text medicine lines with a
// quantity for an admitted patient, saved as one "MO-" order at status 0 whose
// lines carry the text and the quantity and no item key. A variant of the
// order-form base: header, states, browsing, finding, deleting and closing are
// the base's; the lines, their checks and the total (a count of lines) are its
// own. Two windows share it, the medicine order and its cancellation twin,
// which stores every quantity negative.
#include "shell/AppState.h"
#include "orders/OrderFormBase.h"

#include <QString>
#include <vector>

class QLabel;

namespace ward::nursing {

struct MedicineOrderInstance {
    QString windowName; // the window's name in the program's registry
    QString caption;    // window caption
    QString heading;    // lbl_Caption
    quint32 headingColor = 0;
    QString notesLabel;     // label of txt_Notes
    QString linesHeader;    // grid column 2
    quint32 totalColor = 0; // digits of the total box
    double sign = 1;        // quantities written: the typed quantity times sign
};

// The medicine order window, then its cancellation twin.
const std::vector<MedicineOrderInstance>& medicineOrderInstances();

class MedicineOrderForm : public orders::OrderFormBase {
    Q_OBJECT
public:
    explicit MedicineOrderForm(const MedicineOrderInstance& instance,
                               db::ConnectionPtr connection = shell::MainConnection, QWidget* parent = nullptr);
    ~MedicineOrderForm() override;

    const MedicineOrderInstance& instance() const { return inst_; }

    QLabel* Label7 = nullptr; // "Press F1 for Medicine Search List"

protected:
    QString prefix() const override { return orders::MedicineOrderPrefix; }
    QVariantList gridHeader() const override;
    QList<QWidget*> entryControls() const override;
    void CalcTotal() override;
    orders::OrderLine orderLine(int gridRow) const override;
    orders::DesignPlaces designPlaces() const override;
    void EnterAfter(QWidget* control) override;
    void EscapeElsewhere() override;
    void Grid_DblClick() override;
    void cmd_AddEntry_Click() override;
    void cmd_ClearEntry_Click() override;

private:
    bool ValidateEntry();
    void ClearEntry();
    void SearchMedicine();
    // After F1 or Enter in the notes box: on to the quantity when a medicine is written.
    void NotesDone();

    MedicineOrderInstance inst_;
};

} // namespace ward::nursing
