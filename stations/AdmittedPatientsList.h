#pragma once
// The admitted-patients list: every open admission with its number, patient,
// room and doctor, read only. Reloaded by "Sho&w" (or Enter), closed by
// "&Close" (or Esc). Each program's window is one row of the instance table.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shell/AppState.h"

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace ward::ui {
class FlexGrid;
}

namespace ward::stations {

struct AdmittedPatientsInstance {
    QString windowName;        // the window's name in the program's registry
    int patientIdWidth = 1200; // "Patient ID" column, twips
};

namespace assaro {
extern const AdmittedPatientsInstance frm_mainGrid;
}
namespace dosora {
extern const AdmittedPatientsInstance frm_mainGrid;
}

class AdmittedPatientsList : public QWidget {
    Q_OBJECT
public:
    explicit AdmittedPatientsList(const AdmittedPatientsInstance& instance,
                                  db::ConnectionPtr connection = shell::MainConnection, QWidget* parent = nullptr);
    ~AdmittedPatientsList() override;

    QLabel* lbl_Caption = nullptr;
    QPushButton* cmd_Show = nullptr;  // the default button (Enter)
    QPushButton* Cmd_Close = nullptr; // the cancel button (Esc)
    QFrame* Frame = nullptr;
    ui::FlexGrid* Grid = nullptr;

    bool IsLoaded = false;
    QString BaseQuery;

    // The list's statement.
    static QString admittedQuery();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void FirstActivation();
    void LoadList();
    void SizeToMainWindow();
    void SizeParts();
    void SendBehind();

    AdmittedPatientsInstance inst_;
    db::ConnectionPtr connection_;
    db::Recordset rows_; // the last load, kept until the next one
    bool shownOnce_ = false;
};

} // namespace ward::stations
