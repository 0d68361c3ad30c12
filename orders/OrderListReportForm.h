#pragma once
// The order-list report windows: a list of order lines of one kind
// (medicines, hospital services, X-rays, lab tests) laid out on the order-list
// layout in a viewer inside the window. The patient lists filter by patient
// alone; the filtered lists add an item list (F1 search) and a date range, the
// patient optional there. One class; each window is a row of
// orderListInstances(), and each program registers the rows its menu opens.
#include "platform/report/Report.h"
#include "shell/WindowRegistry.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ward::ui {
class DataCombo;
class KeyRules;
} // namespace ward::ui

namespace ward::report {
class ReportViewer;
}

namespace ward::shell {
class WindowRegistry;
}

namespace ward::orders {

// The search list F1 opens in a filtered list's item list.
enum class OrderListItemSearch { None, Tests, HospitalServices };

struct OrderListInstance {
    QString windowName;      // the window's name in the program's registry
    QString title;           // lbl_Caption
    QString nameColumns;     // the query's columns from the patient's name to the item code
    QString numberCondition; // which order numbers the list takes
    QString joinEnd;         // what follows the last join of the query
    bool filtered = false;   // item list and date range; the patient optional
    QString itemLabel = {};  // filtered lists: the item list's label
    QString itemQuery = {};  // filtered lists: the item list's rows
    QString shownField = {};
    QString boundField = {};
    OrderListItemSearch itemSearch = OrderListItemSearch::None;
    QString searchCategories = {}; // category list of the test search
    QString reportTitle;           // the layout's title
    int viewerTop = 570;           // twips: the viewer below the banner
};

const std::vector<OrderListInstance>& orderListInstances();
const OrderListInstance* orderListInstance(const QString& windowName);

// Registers the named order-list windows in a program's registry.
void registerOrderListWindows(shell::WindowRegistry& registry, const QStringList& windowNames);

class OrderListReportForm : public QWidget, public shell::ActivationHook {
    Q_OBJECT
public:
    explicit OrderListReportForm(const OrderListInstance& instance, QWidget* parent = nullptr);
    ~OrderListReportForm() override;

    const OrderListInstance& instance() const { return inst_; }

    // Controls of the design (dbc_Test, dtp_From and dtp_To in the filtered lists only).
    QLabel* Img1 = nullptr;
    QLabel* lbl_Caption = nullptr;
    QLabel* lbl_PatientID = nullptr;
    QLineEdit* txt_PatientID = nullptr;
    QLabel* lbl_Test = nullptr;
    ui::DataCombo* dbc_Test = nullptr;
    QLabel* lbl_From = nullptr;
    QDateEdit* dtp_From = nullptr;
    QLabel* lbl_To = nullptr;
    QDateEdit* dtp_To = nullptr;
    QPushButton* cmd_Show = nullptr;
    QPushButton* Cmd_Close = nullptr;
    report::ReportViewer* CRViewer = nullptr;

    bool IsLoaded = false;

    // The list statement for a patient number text and its bound parameters.
    struct ListQuery {
        QString sql;
        QVariantList params;
    };
    ListQuery BuildListQuery(const QString& patient) const;

    // Each later activation gives the patient box the focus.
    void Activated() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDesign();
    void FormLoad();
    void FormActivate();
    void SetListCaption();
    void InitFilters();
    void FillTestCombo();
    void SizeToMainWindow();
    void ShowReport(const QString& patient);
    void SearchPatient();
    void SearchItem();

    const OrderListInstance& inst_;
    ui::KeyRules* keys_ = nullptr;
    bool shownOnce_ = false;
};

} // namespace ward::orders
