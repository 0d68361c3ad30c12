// The pending and admitted lists, the pending-orders windows, the order-list
// reports and the item and choice lists.
#include "bench/Bench.h"
#include "counter/RegisterWindows.h"
#include "nursing/OrderEntryForm.h"
#include "nursing/WorkListWindow.h"
#include "orders/OrderFormBase.h"
#include "orders/PendingOrdersWindow.h"
#include "orders/SearchLists.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Timer.h"
#include "shell/Numbers.h"
#include "stations/AdmittedPatientsList.h"
#include "stations/RegisterWindows.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <stdexcept>

namespace ward::bench {

namespace {

// The lab-tests list window on one week: "Sho&w" runs the list statement,
// fills the order-list layout and its viewer shows the first page; the run
// ends when that page has been painted (the pages after it are laid out
// afterwards, from the event loop).
std::function<QString()> orderListShown(const std::shared_ptr<QPointer<orders::OrderListReportForm>>& form,
                                        const QDate& from, const QDate& to)
{
    return [form, from, to] {
        if (!*form) {
            *form = new orders::OrderListReportForm(*orders::orderListInstance(QStringLiteral("frm_LabTestView")));
            (*form)->resize(1200, 900);
            if (!showLoaded(form->data()))
                throw std::runtime_error("the list window did not finish its first activation");
        }
        orders::OrderListReportForm& w = **form;
        w.dtp_From->setDate(from);
        w.dtp_To->setDate(to);
        w.cmd_Show->click();
        QWidget* canvas = w.CRViewer->findChild<QWidget*>(QStringLiteral("pageCanvas"));
        if (!canvas)
            throw std::runtime_error("the viewer has no page canvas");
        // Paints what the window shows of the page now, as on screen (a grab
        // would render the whole page into a new pixmap besides).
        canvas->repaint();
        // The viewer lays out the pages after the first from the event loop:
        // asking for their count here would time that too.
        const int rows = w.CRViewer->reportSource()->recordCount();
        if (!w.CRViewer->pageCountKnown())
            return QStringLiteral("%1 rows, first page shown, the rest laid out afterwards").arg(rows);
        return QStringLiteral("%1 rows, %2 pages").arg(rows).arg(w.CRViewer->pageCount());
    };
}

// Between two runs the window's event loop runs, as while its user reads the
// page: the viewer lays out the other pages and the list shown before is
// released.
std::function<void()> orderListIdle(const std::shared_ptr<QPointer<orders::OrderListReportForm>>& form)
{
    return [form] {
        if (!*form)
            return;
        QElapsedTimer wait;
        wait.start();
        while (!(*form)->CRViewer->pageCountKnown() && wait.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
    };
}

// The item list of a nursing order entry window.
QString itemList(const char* windowName)
{
    return nursing::ItemListQuery(*nursing::orderEntryInstance(QLatin1String(windowName)));
}

} // namespace

// The statement a filtered order-list window runs on "Sho&w" for a date range
// and no patient or item: taken from the window itself, so that the bench
// times what its user waits for.
orders::OrderListReportForm::ListQuery windowListQuery(const QString& windowName, const QDate& from, const QDate& to)
{
    orders::OrderListReportForm w(*orders::orderListInstance(windowName));
    w.dtp_From->setDate(from);
    w.dtp_To->setDate(to);
    return w.BuildListQuery(shell::NumText(shell::Val(w.txt_PatientID->text())));
}

void listActions(const Samples& s)
{
    printHeader("Pending and admitted lists");
    measure(QStringLiteral("counter pending orders"), kList, statement(counter::pendingOrdersDesign().pendingSql));
    measure(QStringLiteral("laboratory pending orders"), kList,
            statement(stations::laboratoryPendingDesign().pendingSql));
    measure(QStringLiteral("pharmacy pending orders"), kList, statement(stations::pharmacyPendingDesign().pendingSql));
    measure(QStringLiteral("nursing admitted patients (work window)"), kList,
            statement(orders::AdmittedWithPackagesQuery() + orders::OpenAdmissionsCondition()));
    measure(QStringLiteral("counter admitted patients"), kList, statement(counter::pendingOrdersDesign().admittedSql));
    measure(QStringLiteral("laboratory admitted patients"), kList,
            statement(stations::laboratoryPendingDesign().admittedSql));
    measure(QStringLiteral("admitted-patients list"), kList,
            statement(stations::AdmittedPatientsList::admittedQuery()));

    printHeader("Pending-orders windows: both statements run, both grids filled and painted");
    // Ticks of the windows' timers would reload in the middle of the timing.
    ui::Timer::setDrivenByHand(true);
    const std::pair<const char*, const orders::PendingOrdersDesign*> windows[] = {
        {"counter pending-orders window reload", &counter::pendingOrdersDesign()},
        {"laboratory pending-orders window reload", &stations::laboratoryPendingDesign()},
        {"pharmacy pending-orders window reload", &stations::pharmacyPendingDesign()},
    };
    for (const auto& [label, design] : windows) {
        orders::PendingOrdersWindow w(*design);
        w.show();
        QCoreApplication::processEvents();
        measure(QString::fromLatin1(label), kList, [&w] {
            w.LoadPendingLists();
            QCoreApplication::processEvents();
            return QStringLiteral("%1 pending, %2 admitted").arg(w.Grid->rows() - 1).arg(w.Grid_P->rows() - 1);
        });
    }

    printHeader("Order-list reports (nested join Items RIGHT OUTER JOIN OrdersDetail ON .. ON ..)");
    const QDate to = s.anchorDay;
    const QDate from = to.addDays(-6);
    measure(QStringLiteral("order list by date range, one week, lab tests"), kList,
            statement(windowListQuery(QStringLiteral("frm_LabTestView"), from, to)));
    const auto listForm = std::make_shared<QPointer<orders::OrderListReportForm>>();
    measure(QStringLiteral("lab tests list window, one week: Show to first page painted"), kListShown,
            orderListShown(listForm, from, to), orderListIdle(listForm));
    measure(QStringLiteral("order list by date range, one week, services"), kList,
            statement(windowListQuery(QStringLiteral("frm_HSPView"), from, to)));
    // The patient list's statement for each patient, from the window itself.
    auto medicines =
        std::make_shared<orders::OrderListReportForm>(*orders::orderListInstance(QStringLiteral("frm_MedicineView")));
    measure(
        QStringLiteral("order list of one patient, medicines"), kList,
        rotating(s.busyPatients, [medicines](qint64 p) { return medicines->BuildListQuery(QString::number(p)).sql; }));

    printHeader("Item and choice lists");
    measure(QStringLiteral("lab tests list (category 7)"), kQuick, statement(itemList("frm_LabTests")));
    measure(QStringLiteral("x-rays list (category 4)"), kQuick, statement(itemList("frm_XRay")));
    measure(QStringLiteral("hospital services list (charges > 30)"), kQuick, statement(itemList("frm_HSPSrvs")));
    measure(QStringLiteral("room list"), kQuick, statement(orders::RoomListQuery()));
    measure(QStringLiteral("doctor list"), kQuick, statement(orders::DoctorListQuery()));
    measure(QStringLiteral("panel company list"), kQuick, statement(orders::PanelCompanyListQuery()));
    // The order windows' patient list is never enabled: it reads the row of
    // the patient it shows, not every patient.
    measure(QStringLiteral("patient list: the patient shown"), kQuick,
            [patients = s.busyPatients, next = std::make_shared<size_t>(0)] {
                const qint64 p = patients[(*next)++ % patients.size()];
                const auto rows = orders::ReadPatientListRows(conn(), QString::number(p));
                return rowsNote(rows ? rows->recordCount() : 0);
            });
    measure(QStringLiteral("items (medicines) list"), kList, statement(orders::ItemsQuery()));
}
} // namespace ward::bench
