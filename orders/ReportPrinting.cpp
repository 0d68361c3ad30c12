#include "orders/ReportPrinting.h"

#include "platform/report/ReportViewer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "shell/AppState.h"
#include "shell/WindowRegistry.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QScreen>

namespace ward::orders {

report::ReportPtr rpt_SlipA()
{
    static const report::ReportPtr layout = std::make_shared<report::Report>(report::Layout::SlipA);
    return layout;
}

report::ReportPtr rpt_SlipB()
{
    static const report::ReportPtr layout = std::make_shared<report::Report>(report::Layout::SlipB);
    return layout;
}

void FillReport(report::Report& layout, const db::Recordset& rows, const QString& title)
{
    layout.setDataSource(rows);
    layout.discardSavedData();
    layout.setReportTitle(title);
    layout.setValue1(shell::AppCompanyName);
    layout.setValue2(shell::AppLetterHeadFooter);
}

bool IsWideScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && ui::pxToTwips(screen->geometry().width()) > 15000;
}

int SlipViewerZoom() { return IsWideScreen() ? 150 : report::ReportViewer::PageWidthZoom; }

void PrintSlip(db::Connection& conn, const QString& sql, const QVariantList& params, const QString& title,
               bool autoPrint)
{
    const db::Recordset rows = conn.execute(sql, params);
    if (rows.recordCount() == 0) {
        ui::MessageBox::show(kNoDataToPreviewMessage, ui::Icon::Information, kPreviewReportTitle);
        return;
    }
    const report::ReportPtr layout = rpt_SlipA();
    FillReport(*layout, rows, title);
    if (!autoPrint) {
        ReportViewerWindow::open(layout, SlipViewerZoom());
        return;
    }
    try {
        layout->printOut();
    } catch (const report::ReportError& e) {
        // A counter without a working printer keeps its program and its order.
        ui::MessageBox::show(QString::fromStdString(e.what()), ui::Icon::Critical);
    }
}

void PrintPatientOrders(db::Connection& conn, const QString& sql, const QVariantList& params, const QString& title)
{
    const db::Recordset rows = conn.execute(sql, params);
    if (rows.recordCount() == 0)
        return;
    const report::ReportPtr layout = rpt_SlipA();
    FillReport(*layout, rows, title);
    ReportViewerWindow::open(layout, SlipViewerZoom());
}

ReportViewerWindow::ReportViewerWindow(report::ReportPtr report, QWidget* parent)
    : QWidget(parent)
    , Temp(std::move(report))
{
    setObjectName(QStringLiteral("frm_ReportViewer"));
    setWindowTitle(QStringLiteral("Report Viewer"));
    setAutoFillBackground(true);
    ui::setBackColor(this, ui::vbColor(0x00EBEBEB));
    setAttribute(Qt::WA_DeleteOnClose);
    CRViewer = new report::ReportViewer(this);
    CRViewer->setObjectName(QStringLiteral("CRViewer"));
    CRViewer->setReportSource(Temp);
    CRViewer->viewReport();
}

ReportViewerWindow* ReportViewerWindow::open(report::ReportPtr report, int zoom)
{
    auto* window = new ReportViewerWindow(std::move(report));
    if (QMdiSubWindow* sub = shell::showChildWindow(window))
        sub->showMaximized();
    else
        window->showMaximized();
    window->CRViewer->setZoom(zoom);
    return window;
}

void ReportViewerWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    CRViewer->setGeometry(0, 0, width(), height());
}

void ReportViewerWindow::keyPressEvent(QKeyEvent* event)
{
    // The viewer's own controls pass keys they do not use up to the window.
    if (event->key() == Qt::Key_Escape) {
        if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ward::orders
