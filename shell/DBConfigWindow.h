#pragma once
#include "shell/FormHelpers.h"
// The database settings window: the program's five connection settings
// (server, database, user, password, port), a connection test with the values
// typed, and storing them in the per-user settings store. Stored values take
// effect at the program's next start.
//
// One instance per program. Start-up opens it modally when no usable
// connection can be made (the program then ends); a work window opens it
// without blocking while the program goes on with its existing connection.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace ward::shell {

class frm_DBConfig : public QDialog {
    Q_OBJECT
public:
    // Shows the window modally (start-up) and returns when it closes.
    static void showModal();
    // Shows the window without blocking, creating it when it is not loaded;
    // an open window is brought to the front without reading the store again.
    static frm_DBConfig* showModeless();
    // The loaded window, or nullptr.
    static frm_DBConfig* instance();

    ~frm_DBConfig() override;

    // Fills the five boxes from the settings store (the window's own defaults
    // apply to values never stored). A failure is shown; boxes filled before
    // it keep their values.
    void LoadSettings();
    // Stores the five boxes as typed, asks for a restart and closes the window.
    // A failure is shown in the error box and the window stays open. A box
    // holding a tab, line break or other control character (which the store
    // would not give back as typed) is refused with a message; nothing is stored.
    void SaveSettings();

    bool IsLoaded = false;

    QLabel* lbl_Caption = nullptr;
    QLineEdit* txt_ServerName = nullptr;
    QLineEdit* txt_DBName = nullptr;
    QLineEdit* txt_UserName = nullptr;
    QLineEdit* txt_Password = nullptr;
    QLineEdit* txt_DefaultPort = nullptr;
    QPushButton* cmd_Save = nullptr;
    QPushButton* cmd_Test = nullptr;
    QPushButton* cmd_Close = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    explicit frm_DBConfig(QWidget* parent = nullptr);
    void Form_Activate();
    void cmd_Save_Click();
    void cmd_Test_Click();
    void cmd_Close_Click();

    ActivationTracker activation_;
};

} // namespace ward::shell
