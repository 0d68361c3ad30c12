#pragma once
// frm_MedicineGrid of the nursing program: the medicine orders ("MO-"), the
// newest first, all of them (at most 500) or those of one patient, with each
// order's status; a click on a listed order previews all order lines of the
// typed patient on the slip layout. The window only reads.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shell/AppState.h"
#include "nursing/WindowParts.h"
#include "shell/WindowRegistry.h"

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ward::ui {
class FlexGrid;
}

namespace ward::nursing {

class MedicineOrdersList : public PlacedListWindow, public shell::ActivationHook {
    Q_OBJECT
public:
    explicit MedicineOrdersList(db::ConnectionPtr connection = shell::MainConnection, QWidget* parent = nullptr);
    ~MedicineOrdersList() override;

    QLabel* lbl_Caption = nullptr;
    QLineEdit* txt_PatientID = nullptr;
    QPushButton* cmd_Show = nullptr; // the window's default button
    QPushButton* Cmd_Close = nullptr;
    QFrame* Frame = nullptr;
    ui::FlexGrid* Grid = nullptr;

    bool IsLoaded = false;

    void SetupGrid();
    void SizeToMainWindow() override;
    void SetListCaption();
    QString MedicineOrdersSql() const;
    // The list's statement: the newest 500 medicine orders, of one patient
    // (digits) or, with an empty id, of all.
    static QString medicineOrdersQuery(const QString& patientId);
    void LoadMedicineOrders();
    void PrintPatientOrders(const QString& patient);

    // Each later activation gives the patient box the focus.
    void Activated() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FirstActivation() override;
    void Activate();
    void Grid_Click();

    db::Recordset rows_; // the row set of the last load
    bool placedOnce_ = false;
};

} // namespace ward::nursing
