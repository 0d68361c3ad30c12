#pragma once
// Printing of order slips and lists over the two page layouts: the program's
// one instance of each layout, filling a layout from a row set of the
// ten-column data contract, the slip procedure of the order windows, and the
// report viewer window that shows a slip on screen.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shell/WindowRegistry.h"
#include "orders/SlipLayout.h"

#include <QString>
#include <QVariantList>
#include <QWidget>
#include <vector>

namespace ward::report {
class ReportViewer;
}

namespace ward::orders {

// The program's one instance of each layout; every print fills it again, so
// viewers opened earlier show what the latest fill put into it.
report::ReportPtr rpt_SlipA();
report::ReportPtr rpt_SlipB();

// Fills a layout: a copy of the rows as its data source, saved data discarded,
// the title, the company name as value 1 and the letter-head footer as value 2.
void FillReport(report::Report& layout, const db::Recordset& rows, const QString& title);

// True on a screen wider than 15000 twips.
bool IsWideScreen();

// The zoom a new slip viewer opens with: 150 on a screen wider than 15000
// twips, otherwise the page's whole width.
int SlipViewerZoom();

// Where an order line's item code comes from, by the kind of its order: the
// table its ItemID names (lab-test and X-ray lines name products, service
// lines charges, medicine lines items), that table's key column, and its code
// column ("''" where the table has no code, as charges have none).
struct LineCodeSource {
    QString prefix;
    QString table;
    QString key;
    QString column;
};
const std::vector<LineCodeSource>& lineCodeSources();
// The source for an order number's kind (by its prefix); nullptr for none.
const LineCodeSource* lineCodeSourceOf(const QString& orderNo);
// For a statement over the lines of orders of any kind, with Orders and
// OrdersDetail in its FROM clause: the joins to append to that clause, and the
// column that gives each line the code of its own item ('' when it has none).
QString lineCodeJoins();
QString lineCodeColumn();

// The RoomTitle column of every order slip (with gen_RoomInfo and PanelCompany
// in the statement's FROM clause): the room always, and under it, on its own
// line, the panel company when the order has one.
QString slipRoomTitleColumn();

inline const QString kNoDataToPreviewMessage = QStringLiteral("No Data Found To Preview Report....");
inline const QString kPreviewReportTitle = QStringLiteral("Preview Report");

// The order windows' slip: runs the slip statement (ten columns, one row per
// line of the order shown); with no row it says "No Data Found To Preview
// Report...."; otherwise it fills rpt_SlipA with the title and either prints
// it at once (autoPrint, default printer, no dialog) or opens a new report
// viewer window on it. A printer that is missing or fails is reported in a
// message box and the program runs on.
void PrintSlip(db::Connection& conn, const QString& sql, const QVariantList& params, const QString& title,
               bool autoPrint);

// A patient's order lines on rpt_SlipA in a new viewer window; nothing happens
// when the statement returns no row.
void PrintPatientOrders(db::Connection& conn, const QString& sql, const QVariantList& params, const QString& title);

// frm_ReportViewer: a child window holding one report viewer on the report it
// was given (Temp). It opens maximised with the keyboard in its page area; Esc
// closes it; several can be open.
class ReportViewerWindow : public QWidget, public shell::ActivationHook {
    Q_OBJECT
public:
    explicit ReportViewerWindow(report::ReportPtr report, QWidget* parent = nullptr);

    report::ReportPtr Temp;
    report::ReportViewer* CRViewer = nullptr;

    // Creates a viewer window on the report, shows it in the program's
    // workspace (maximised) and sets its zoom.
    static ReportViewerWindow* open(report::ReportPtr report, int zoom);

    // Each activation, the first included, gives the page area the keyboard
    // unless a control of the window has it.
    void Activated() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ward::orders
