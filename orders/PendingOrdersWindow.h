#pragma once
// The work window of the counter, the laboratory and the pharmacy
// (frm_MedicineGrid): the orders waiting for the station above the admitted
// patients, both reloaded on "Sho&w" and every 50 seconds with an alert sound
// while an order waits, and buttons that open the station's order windows by
// name. One design; what each program's window shows and opens is its row
// (PendingOrdersDesign), which the program's own library holds.
#include "shell/FormHelpers.h"
#include "shell/WindowRegistry.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class QMdiSubWindow;
class QPushButton;

namespace ward::ui {
class FlexGrid;
class Timer;
} // namespace ward::ui

namespace ward::orders {

// How a grid cell is made from the row set.
enum class CellSource {
    Field,          // the field's text; NULL gives an empty cell
    SerialAndField, // the row's serial from 1, ". ", then the field
    DateTimeField,  // the field as "dd-MMM-yy hh:mm AM/PM"; NULL gives an empty cell
};

struct PendingColumn {
    QString heading;
    int width = 0;     // twips; 0 hides the column
    int alignment = 0; // FlexGrid alignment code
    QString field;
    CellSource source = CellSource::Field;
};

struct PendingButton {
    QString name; // control name
    QString caption;
    QString opens; // window name in the program's registry
    int slot = 0;  // place in the button row, 0 to 4 from the left
};

struct PendingOrdersDesign {
    QString caption; // lbl_Caption from the first activation on
    std::vector<PendingButton> orderButtons;
    QString cancelButton;          // pressed by Esc
    std::vector<QString> tabOrder; // control names
    int pendingFrameHeight = 0;    // twips, least height of frame "Frame" (top 540)
    int admittedGridWidth = 0;     // twips, design width of Grid_P
    QString pendingSql;
    QString admittedSql;
    std::vector<PendingColumn> pendingColumns;
    std::vector<PendingColumn> admittedColumns;
};

// FlexGrid alignment codes the grids use.
inline constexpr int kAlignLeft = 1;
inline constexpr int kAlignCentre = 4;

// Pieces that several programs' rows share. The pending orders with their
// patient, doctor and room looked up by outer joins (the FROM clause); the
// order type as "NORMAL" or "EMERGENCY" (AS Status); the order by number.
QString PendingOrdersJoins();
QString PendingOrderTypeText();
QString PendingByOrderNo();
// The fields of a current admission that the admission statements select;
// the current admissions with their panel company and package, without their
// condition; that condition.
QString AdmissionFields();
QString AdmittedWithPackagesQuery();
QString OpenAdmissionsCondition();
// The pending-orders grid: order, patient, room, doctor and status, the last
// three widths per program.
std::vector<PendingColumn> pendingOrderColumns(int room, int doctor, int status);
// The admitted-patients grid of the counter and the pharmacy: the same
// columns, widths per program.
std::vector<PendingColumn> admittedWithPackageColumns(int date, int name, int room, int doctor, int panel, int package);

class PendingOrdersWindow : public QWidget, public shell::ActivationHook {
    Q_OBJECT
public:
    // The design row lives as long as the program (a static of its library).
    explicit PendingOrdersWindow(const PendingOrdersDesign& design, QWidget* parent = nullptr);
    ~PendingOrdersWindow() override;

    const PendingOrdersDesign& design() const { return design_; }

    // Controls of the design.
    QLabel* lbl_Caption = nullptr;
    QPushButton* cmd_Show = nullptr;
    QPushButton* Cmd_Close = nullptr;
    QFrame* Frame = nullptr;
    ui::FlexGrid* Grid = nullptr;
    QFrame* Frame1 = nullptr;
    ui::FlexGrid* Grid_P = nullptr;
    ui::Timer* TmrInitialize = nullptr;

    // False when loaded, true after the first activation.
    bool IsLoaded = false;

    // Procedures of the design.
    void SetupGrids();
    void SizeToMainWindow();
    void SetListCaption();
    void LoadPendingLists();
    QString PendingOrdersSql() const { return design_.pendingSql; }
    QString AdmittedPatientsSql() const { return design_.admittedSql; }

    // The alert sound: Wav/ALERT.wav in the program's folder, with the
    // platform's separators.
    static QString alertSoundPath();

    // Each later activation gives the focus to "Sho&w".
    void Activated() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void FirstActivation();
    void TmrInitialize_Timer();
    void OrderButton_Click(QPushButton* button, const QString& opens);
    void cmd_Show_Click();
    void focusShow();
    void placeControls(int widthTwips, int heightTwips);
    void fillGrid(ui::FlexGrid* grid, const std::vector<PendingColumn>& columns, const QString& sql);
    QMdiSubWindow* subWindow() const;

    const PendingOrdersDesign& design_;
    std::vector<QPushButton*> orderButtons_;
    bool shownOnce_ = false;
    QPointer<QWidget> mainWindow_;
};

} // namespace ward::orders
