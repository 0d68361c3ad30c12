/*
 * Holds the program's two shared slip layouts and the routines that print through them. PrintSlip
 * and PrintPatientOrders run a statement, fill rpt_SlipA through FillReport, and then either print
 * it or pass it to ReportViewerWindow::open. The line-code helpers build SQL from lineCodeSources.
 * codeTables merges sources that share a table, so each table is joined only once under a numbered
 * alias. lineCodeJoins and lineCodeColumn both walk that merged list in the same order, so the
 * aliases in the joins always match those in the column.
 */
#include "orders/ReportPrinting.h"

#include "platform/report/ReportViewer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "shell/AppState.h"
#include "shell/WindowRegistry.h"
#include "orders/OrderRecords.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>

namespace ward::orders {

report::ReportPtr rpt_SlipA()
{
    // The static local is built on the first call; every later call returns the same pointer, so
    // all callers fill and view one Report.
    static const report::ReportPtr layout = std::make_shared<report::Report>(slip::design(slip::Layout::SlipA));
    return layout;
}

report::ReportPtr rpt_SlipB()
{
    static const report::ReportPtr layout = std::make_shared<report::Report>(slip::design(slip::Layout::SlipB));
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

const std::vector<LineCodeSource>& lineCodeSources()
{
    // Lab-test and X-ray lines both name vw_ProductsInfo, so codeTables folds them into a single
    // join. The service source's "''" column keeps charges out of the joins.
    static const std::vector<LineCodeSource> sources{
        {LabTestOrderPrefix, QStringLiteral("vw_ProductsInfo"), QStringLiteral("ProductID"),
         QStringLiteral("ProductCode")},
        {XRayOrderPrefix, QStringLiteral("vw_ProductsInfo"), QStringLiteral("ProductID"),
         QStringLiteral("ProductCode")},
        {ServiceOrderPrefix, QStringLiteral("gen_ChargesInfo"), QStringLiteral("ChargesID"), QStringLiteral("''")},
        {MedicineOrderPrefix, QStringLiteral("Items"), QStringLiteral("ItemID"), QStringLiteral("ItemCode")},
    };
    return sources;
}

const LineCodeSource* lineCodeSourceOf(const QString& orderNo)
{
    // The first source whose prefix starts the number wins, so the order of lineCodeSources
    // decides between overlapping prefixes.
    for (const LineCodeSource& s : lineCodeSources())
        if (orderNo.startsWith(s.prefix))
            return &s;
    return nullptr;
}

namespace {

// The tables that hold codes, each with the prefixes of the orders whose lines name it.
std::vector<std::pair<const LineCodeSource*, QStringList>> codeTables()
{
    std::vector<std::pair<const LineCodeSource*, QStringList>> tables;
    for (const LineCodeSource& s : lineCodeSources()) {
        // A source without a code column gets no join; its lines fall through to the trailing ''
        // that lineCodeColumn adds.
        if (s.column == QLatin1String("''"))
            continue;
        // Sources are grouped by table name. With the four sources above, the X-ray prefix is
        // appended to the lab-test entry and the service source is skipped. That leaves two
        // entries: vw_ProductsInfo with two prefixes, and Items with one.
        auto it = std::find_if(tables.begin(), tables.end(), [&s](const auto& t) { return t.first->table == s.table; });
        if (it == tables.end())
            tables.push_back({&s, {s.prefix}});
        else
            it->second << s.prefix;
    }
    return tables;
}

// Aliases are numbered from 1: index 0 gives LineCode1.
QString codeAlias(size_t i) { return QStringLiteral("LineCode") + QString::number(i + 1); }

} // namespace

QString lineCodeJoins()
{
    // Each table joined on the line's ItemID only for the orders whose lines name it.
    QString joins;
    const auto tables = codeTables();
    for (size_t i = 0; i < tables.size(); ++i) {
        const LineCodeSource& s = *tables[i].first;
        QStringList prefixes;
        for (const QString& p : tables[i].second)
            prefixes << QStringLiteral("'") + p + QStringLiteral("'");
        // The prefix test compares the first three characters of the order number. It stops an
        // ItemID of one kind of order from matching a row in another kind's table.
        joins += QStringLiteral(" LEFT OUTER JOIN ") + s.table + QStringLiteral(" AS ") + codeAlias(i)
                 + QStringLiteral(" ON ") + codeAlias(i) + QStringLiteral(".") + s.key
                 + QStringLiteral(" = OrdersDetail.ItemID AND LEFT(Orders.OrderNo, 3) IN (")
                 + prefixes.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    return joins;
}

QString lineCodeColumn()
{
    QStringList codes;
    const auto tables = codeTables();
    for (size_t i = 0; i < tables.size(); ++i)
        codes << codeAlias(i) + QStringLiteral(".") + tables[i].first->column;
    // The trailing '' makes the column empty rather than NULL when no join matched. Example:
    // COALESCE(LineCode1.ProductCode, LineCode2.ItemCode, '').
    codes << QStringLiteral("''");
    return QStringLiteral("COALESCE(") + codes.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString slipRoomTitleColumn()
{
    // COALESCE on the room keeps a missing room from making the whole concatenation NULL. The CASE
    // adds the CR LF and the company only when one exists; SlipLayout turns that CR LF into a line
    // break.
    return QStringLiteral("COALESCE(gen_RoomInfo.RoomTitle, '') + CASE WHEN PanelCompany.PanelCompanyName IS NULL "
                          "THEN '' ELSE '\r\n' + PanelCompany.PanelCompanyName END AS RoomTitle");
}

bool IsWideScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the check returns false, so the viewer falls back to page-width zoom.
    return screen && ui::pxToTwips(screen->geometry().width()) > 15000;
}

int SlipViewerZoom() { return IsWideScreen() ? 150 : report::ReportViewer::PageWidthZoom; }

void PrintSlip(db::Connection& conn, const QString& sql, const QVariantList& params, const QString& title,
               bool autoPrint)
{
    const db::Recordset rows = conn.execute(sql, params);
    // On an empty result the shared layout is not filled, so it keeps whatever the previous fill
    // put into it.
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
    // Unlike PrintSlip, an empty result shows no message.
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
    // Closing the window deletes it. The layout itself lives on, since rpt_SlipA still holds it.
    setAttribute(Qt::WA_DeleteOnClose);
    CRViewer = new report::ReportViewer(this);
    CRViewer->setObjectName(QStringLiteral("CRViewer"));
    CRViewer->setReportSource(Temp);
    CRViewer->viewReport();
}

ReportViewerWindow* ReportViewerWindow::open(report::ReportPtr report, int zoom)
{
    auto* window = new ReportViewerWindow(std::move(report));
    // Inside the workspace the window is maximised as a sub-window; without one it is shown and
    // maximised as a top-level window.
    if (QMdiSubWindow* sub = shell::showChildWindow(window))
        sub->showMaximized();
    else
        window->showMaximized();
    window->CRViewer->setZoom(zoom);
    return window;
}

void ReportViewerWindow::Activated()
{
    const QWidget* focus = QApplication::focusWidget();
    // The page area takes the focus only when the focus is outside this window, so a control of
    // the window that already has it keeps it.
    if (!focus || !isAncestorOf(focus))
        CRViewer->setFocus(Qt::OtherFocusReason);
}

void ReportViewerWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The viewer has no layout manager, so each resize stretches it over the whole window.
    CRViewer->setGeometry(0, 0, width(), height());
}

void ReportViewerWindow::keyPressEvent(QKeyEvent* event)
{
    // The viewer's own controls pass keys they do not use up to the window.
    if (event->key() == Qt::Key_Escape) {
        // In the workspace the window is wrapped in a QMdiSubWindow, so that sub-window is the one
        // closed.
        if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ward::orders
