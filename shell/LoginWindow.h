#pragma once
#include "shell/FormHelpers.h"
// The nursing program's login: a login name and a password checked against
// the employees table. A successful login keeps the employee's code and name
// for the rest of the run (CurrentUserCode, CurrentUserName) and opens the
// nursing main window; "Cancel" ends the program.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ward::shell {

class frm_Login : public QWidget {
    Q_OBJECT
public:
    // Shows the login window (not modally), creating it when it is not loaded.
    static frm_Login* showWindow();
    // The loaded login window, or nullptr.
    static frm_Login* instance();

    ~frm_Login() override;

    QLabel* lblLabels0 = nullptr; // "lblLabels(0)"
    QLineEdit* txt_LoginName = nullptr;
    QLabel* lblLabels1 = nullptr; // "lblLabels(1)"
    QLineEdit* txt_Password = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The statement that reads the employees who may log in with a login
    // name; the typed name is its one parameter.
    static const QString kEmployeesQuery;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    frm_Login();
    void Form_Activate();
    void cmdOK_Click();
    void cmdCancel_Click();

    ActivationTracker activation_;
    bool unloading_ = false;
};

} // namespace ward::shell
