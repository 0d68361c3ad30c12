// Slips on screen and on the printer: the message for an order without lines,
// printing at once with "Auto Print", and a new viewer window for every preview.
#include "orders/ReportPrinting.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/MessageBox.h"
#include "shell/AppState.h"
#include "shell/Program.h"
#include "shell/WindowRegistry.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowDriver.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinterInfo>
#include <QtTest>

using namespace ward;
using namespace ward::test;
using report::Report;

namespace {

// The ten columns of the slip for the lines of one order.
const QString kSlipSql = QStringLiteral(
    "SELECT OrdersDetail.OrderID, Right(Orders.OrderNo, Len(Orders.OrderNo) - 3) AS OrderNo, Orders.OrderDate, "
    "'P' AS PatientName, '' AS PartyTitle, '' AS RoomTitle, OrdersDetail.OrderDetailID AS ItemID, '' AS ItemCode, "
    "OrdersDetail.Notes AS ItemTitle, OrdersDetail.Qty FROM Orders INNER JOIN OrdersDetail ON Orders.OrderID = "
    "OrdersDetail.OrderID WHERE Orders.OrderID = ?");

// Keeps only MDI sub-windows whose widget is named frm_ReportViewer, so other windows in the area
// are never counted as viewers.
QList<QMdiSubWindow*> viewers(QMdiArea& area)
{
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* sub : area.subWindowList())
        if (sub->widget() && sub->widget()->objectName() == QLatin1String("frm_ReportViewer"))
            out << sub;
    return out;
}

} // namespace

class tst_ReportPrinting : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The report viewers open in this area, because it is registered as the workspace below.
        env_ = beginWindowTest(shell::ProgramKind::Counter);
        conn_ = shell::MainConnection;
        area_ = std::make_unique<QMdiArea>();
        area_->show();
        shell::WindowRegistry::current().setWorkspace(area_.get());
        // These become the report's value1 and value2, as the printed string in
        // autoPrintGoesToThePrinterWithoutViewer shows.
        shell::AppCompanyName = QStringLiteral("City Hospital");
        shell::AppLetterHeadFooter = QStringLiteral("Main Road 1");
        // order_ gets two lines whose titles keep a trailing space ("CBC "), and empty_ gets none.
        // The query drops the first three characters of the order number, so "LT-7" prints as "7".
        order_ = storeOrder(env_->dbPath(), QStringLiteral("LT-7"), 0, 0, {}, {"1:1500:CBC ", "5:250.5:HBA1C "});
        empty_ = storeOrder(env_->dbPath(), QStringLiteral("LT-8"), 0);
    }
    void cleanup()
    {
        // The print sink captures test locals by reference, so it is cleared before the area and
        // the test environment go away.
        Report::setPrintSink({});
        area_.reset();
        endWindowTest(shell::ProgramKind::Counter, env_);
    }

    void orderWithoutLinesSaysNoData()
    {
        // The last argument false asks for a preview. With no lines, an information box titled
        // "Preview Report" appears instead of a viewer.
        orders::PrintSlip(*conn_, kSlipSql, {empty_}, QStringLiteral("MEDICINE ORDER INVOICE"), false);
        QCOMPARE(messages(), QStringList{"No Data Found To Preview Report...."});
        QCOMPARE(ui::MessageBox::last().title, QStringLiteral("Preview Report"));
        QCOMPARE(ui::MessageBox::last().icon, ui::Icon::Information);
        QVERIFY(viewers(*area_).isEmpty());
    }

    void autoPrintGoesToThePrinterWithoutViewer()
    {
        QStringList printed;
        // Each printed report is reduced to title/value1/value2/rows. The rows come from
        // orders::slip::rows(), written as order number, title and quantity.
        Report::setPrintSink([&](const Report& r) {
            QStringList rows;
            for (const orders::slip::Row& row : orders::slip::rows(r))
                rows << row.orderNo + '|' + row.itemTitle + '|' + row.qty.toString();
            printed << r.reportTitle() + '/' + r.value1() + '/' + r.value2() + '/' + rows.join(',');
        });
        orders::PrintSlip(*conn_, kSlipSql, {order_}, QStringLiteral("MEDICINE ORDER INVOICE"), true);
        QCOMPARE(printed, QStringList{"MEDICINE ORDER INVOICE/City Hospital/Main Road 1/7|CBC |1500,7|HBA1C |250.5"});
        QVERIFY(viewers(*area_).isEmpty());
        QVERIFY(messages().isEmpty());
    }

    void missingPrinterIsReportedAndTheProgramRunsOn()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        // The test reaching the checks below shows PrintSlip reports the missing printer with a
        // critical message and lets no exception escape.
        orders::PrintSlip(*conn_, kSlipSql, {order_}, QStringLiteral("MEDICINE ORDER INVOICE"), true);
        QCOMPARE(messages(), QStringList{"No printer is installed."});
        QCOMPARE(ui::MessageBox::last().icon, ui::Icon::Critical);
    }

    void everyPreviewIsANewViewerOnTheOneLayout()
    {
        // Two previews must open two viewer windows, both showing the one shared rpt_SlipA()
        // report. Its record count of 2 is the two lines of order_.
        orders::PrintSlip(*conn_, kSlipSql, {order_}, QStringLiteral("MEDICINE ORDER INVOICE"), false);
        orders::PrintSlip(*conn_, kSlipSql, {order_}, QStringLiteral("MEDICINE ORDER INVOICE"), false);
        const QList<QMdiSubWindow*> open = viewers(*area_);
        QCOMPARE(open.size(), 2);
        for (QMdiSubWindow* sub : open) {
            auto* viewer = sub->widget()->findChild<report::ReportViewer*>(QStringLiteral("CRViewer"));
            QVERIFY(viewer);
            QCOMPARE(sub->widget()->windowTitle(), QStringLiteral("Report Viewer"));
            QCOMPARE(viewer->reportSource(), orders::rpt_SlipA());
            // The offscreen screen is 800 pixels (12000 twips) wide: the page's whole width.
            QCOMPARE(viewer->zoom(), int(report::ReportViewer::PageWidthZoom));
            QCOMPARE(viewer->geometry(), sub->widget()->rect());
        }
        QCOMPARE(orders::rpt_SlipA()->recordCount(), 2);
        // The newest viewer opens maximised in front.
        QCOMPARE(area_->activeSubWindow(), open.last());
        QVERIFY(open.last()->isMaximized());

        // Esc closes the viewer that has the keyboard.
        QWidget* first = open.first()->widget();
        area_->setActiveSubWindow(open.first());
        QTest::keyClick(first, Qt::Key_Escape);
        // Closing happens through events, so QTRY waits for the count to drop.
        QTRY_COMPARE(viewers(*area_).size(), 1);
    }

    // A preview of several pages is paged by keyboard.
    void previewPagedByKeyboard()
    {
        QStringList many;
        // 150 lines make the preview long enough to span several pages.
        for (int i = 1; i <= 150; ++i)
            many << QStringLiteral("1:%1:LINE %1").arg(i);
        const qint64 big = storeOrder(env_->dbPath(), QStringLiteral("LT-9"), 0, 0, {}, many);
        orders::PrintSlip(*conn_, kSlipSql, {big}, QStringLiteral("MEDICINE ORDER INVOICE"), false);
        QCOMPARE(viewers(*area_).size(), 1);
        QWidget* window = viewers(*area_).first()->widget();
        activate(window);
        pageByKeyboard(window->findChild<report::ReportViewer*>(QStringLiteral("CRViewer")));
    }

    void patientOrdersWithoutRowsShowNothing()
    {
        // Unlike PrintSlip, an order without lines shows neither a message nor a viewer here. An
        // order with lines opens one viewer.
        orders::PrintPatientOrders(*conn_, kSlipSql, {empty_}, QStringLiteral("MEDICINE ORDER INVOICE"));
        QVERIFY(messages().isEmpty());
        QVERIFY(viewers(*area_).isEmpty());
        orders::PrintPatientOrders(*conn_, kSlipSql, {order_}, QStringLiteral("MEDICINE ORDER INVOICE"));
        QCOMPARE(viewers(*area_).size(), 1);
    }

private:
    std::unique_ptr<TestEnv> env_;
    db::ConnectionPtr conn_;
    std::unique_ptr<QMdiArea> area_;
    qint64 order_ = 0;
    qint64 empty_ = 0;
};

QTEST_MAIN(tst_ReportPrinting)
#include "tst_reportprinting.moc"
