#pragma once
// frm_mainGrid, the nursing program's work window: the admitted patients
// above, the chosen patient's open lab-test, X-ray and service lines below
// (never medicine lines), newest first; a double-click on a line marks it
// done. Its buttons open the four order windows and the four cancellation
// windows by name, or end the program; a double-click on its background opens
// the settings window. The main window shows it at its first activation.
#include "platform/db/Connection.h"
#include "shell/AppState.h"
#include "nursing/WindowParts.h"

#include <QString>
#include <QWidget>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

namespace ward::ui {
class FlexGrid;
}

namespace ward::nursing {

// The window each button of the work list opens (button name, window name).
struct WorkListButton {
    const char* button;
    const char* caption;
    const char* window;
};
const std::vector<WorkListButton>& workListButtons();

// What the done-mark says when the line it marks no longer exists: another
// station deleted its order, or the counter rewrote the order's lines.
inline const QString kLineGoneMessage =
    QStringLiteral("This Line has meanwhile been Deleted by another station and was not Marked Done...");

class WorkListWindow : public PlacedListWindow {
    Q_OBJECT
public:
    explicit WorkListWindow(db::ConnectionPtr connection = shell::MainConnection, QWidget* parent = nullptr);
    ~WorkListWindow() override;

    QLabel* lbl_Caption = nullptr;
    QPushButton* Cmd_CancelMedicine = nullptr;
    QPushButton* Cmd_CancelLabTest = nullptr;
    QPushButton* Cmd_CancelXRay = nullptr;
    QPushButton* Cmd_CancelHSPService = nullptr; // the window's cancel button (Esc)
    QPushButton* Cmd_MedicineOrder = nullptr;
    QPushButton* Cmd_LabTests = nullptr;
    QPushButton* Cmd_XRay = nullptr;
    QPushButton* Cmd_HospitalServices = nullptr;
    QPushButton* cmd_Show = nullptr;  // hidden
    QPushButton* Cmd_Close = nullptr; // "&Exit - Logout"
    QFrame* Frame = nullptr;
    ui::FlexGrid* Grid = nullptr;  // admitted patients
    ui::FlexGrid* Grid2 = nullptr; // the chosen patient's open lines

    bool IsLoaded = false;

    // The procedures of the window.
    void SetupGrids();
    void SizeToMainWindow() override;
    void SetListCaption();
    void SetAdmissionSql();
    // The open lines of one patient (ShowPendingLines). The admissions are
    // those of the pending windows (orders::AdmittedWithPackagesQuery with
    // orders::OpenAdmissionsCondition).
    static QString pendingLinesQuery(const QString& patientId);
    void LoadAdmittedPatients();
    void ShowPendingLines();
    void MarkLineDone();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FirstActivation() override;
    void OpenWindowOf(QPushButton* button, const QString& window);
    void SendBehind();

    QString admissionSql_;
};

} // namespace ward::nursing
