#pragma once
// The controls of the order window design and their building: captions,
// fonts, colours, the design's hidden and read-only controls, and the table
// of places in twips. The order form (OrderFormBase) derives from it and
// gives the controls their behaviour; the design itself does nothing.
#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QWidget;

namespace ward::ui {
class DataCombo;
class FlexGrid;
} // namespace ward::ui

namespace ward::orders {

// Texts and colours of one window of the design (colours as &H00BBGGRR&).
struct OrderFormLook {
    QString caption; // window caption
    QString heading; // lbl_Caption
    quint32 headingColor = 0x00421D0D;
    QString linesLabel;                                // Label6, over the entry row
    QString newCaption;                                // cmd_New in browse state
    QString updateCaption = QStringLiteral("&Update"); // cmd_New in update state
    quint32 inputBackColor = 0x00C0FFFF;
    // The header lists take the input colour too, and every input box and
    // list of header and entry row this bold size (0: the window's own font).
    bool inputLists = false;
    qreal inputPointSize = 0;
    quint32 totalColor = 0x00FFFFFF; // digits of the total box (its background is black)
};

// Which optional controls a window of the design has.
struct OrderFormParts {
    bool panelCompany = true; // dbc_PanelCompany
    bool orderType = true;    // Cbo_OrderType
    bool itemList = true;     // dbc_Test
};

// The place of one control of the design, in twips within its frame; the
// empty name stands for the window itself (its size).
struct ControlPlace {
    const char* name;
    int left, top, width, height;
};
using DesignPlaces = std::vector<ControlPlace>;
// Replaces the places of the named controls (or adds them): a window that
// differs from the design's layout states only its differences.
void changePlaces(DesignPlaces& places, std::initializer_list<ControlPlace> changes);

class OrderFormDesign {
public:
    // --- controls (each is also its widget's objectName) ---
    QLabel* lbl_Caption = nullptr;
    QFrame* Frame2 = nullptr; // header frame
    QLineEdit* txt_PatientID = nullptr;
    ui::DataCombo* dbc_Patient = nullptr;
    QDateEdit* dtp_Date = nullptr;
    QLineEdit* txt_OrderNo = nullptr;
    QPushButton* cmd_GO = nullptr;
    ui::DataCombo* dbc_Doctor = nullptr;
    ui::DataCombo* dbc_Room = nullptr;
    ui::DataCombo* dbc_PanelCompany = nullptr; // null when the design has none
    QLineEdit* txt_Remarks = nullptr;
    QComboBox* Cbo_OrderType = nullptr; // null when the design has none
    QFrame* Frame1 = nullptr;           // lines frame
    QLabel* Label6 = nullptr;
    ui::DataCombo* dbc_Test = nullptr; // null when the design has none
    QLineEdit* txt_Notes = nullptr;
    QLabel* lbl_Quantity = nullptr;
    QLineEdit* txt_Qty = nullptr;
    QPushButton* cmd_AddEntry = nullptr;
    QPushButton* cmd_ClearEntry = nullptr;
    ui::FlexGrid* Grid = nullptr;
    QFrame* Frame4 = nullptr; // total frame
    QLabel* Label23 = nullptr;
    QLineEdit* txt_NetQty = nullptr;
    QFrame* Frame3 = nullptr; // button frame
    QPushButton* cmd_First = nullptr;
    QPushButton* cmd_Previous = nullptr;
    QPushButton* cmd_Next = nullptr;
    QPushButton* cmd_Last = nullptr;
    QPushButton* cmd_New = nullptr;
    QPushButton* Cmd_Delete = nullptr;
    QPushButton* cmd_Print = nullptr;
    QCheckBox* chk_AutoPrint = nullptr;
    QComboBox* cbo_PrintStyle = nullptr;
    QPushButton* cmd_Close = nullptr; // the window's cancel button (Esc)
    QStatusBar* stb_Message = nullptr;
    QLabel* stb_Panel1 = nullptr; // first panel of the status bar

    // The design's places of its controls.
    static DesignPlaces designTable();

protected:
    OrderFormDesign(const OrderFormLook& look, const OrderFormParts& parts);
    ~OrderFormDesign() = default;
    OrderFormDesign(const OrderFormDesign&) = delete;
    OrderFormDesign& operator=(const OrderFormDesign&) = delete;

    // Creates the controls on the form with their captions, fonts, colours
    // and states (the form's caption and background included).
    void buildControls(QWidget* form);
    // Puts the form's controls (found by name; a control the form lacks is
    // skipped) and the form's size where the places say.
    static void placeControls(QWidget* form, const DesignPlaces& places);

    const OrderFormLook& look() const { return look_; }
    const OrderFormParts& parts() const { return parts_; }

private:
    void buildHeaderFrame(QWidget* form);
    void buildLinesFrame(QWidget* form);
    void buildTotalFrame(QWidget* form);
    void buildButtonFrame(QWidget* form);
    void setDesignStates();

    OrderFormLook look_;
    OrderFormParts parts_;
};

} // namespace ward::orders
