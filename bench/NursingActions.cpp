// The nursing work list and the medicine orders list, timed through their
// windows.
#include "bench/Bench.h"
#include "nursing/MedicineOrdersList.h"
#include "nursing/WorkListWindow.h"
#include "orders/ReportPrinting.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalBlocker>

#include <memory>

namespace ward::bench {

// The nursing work list and the medicine orders list, timed through their
// windows (statement, row set and grid fill).
void nursingWindowActions(const Samples& s)
{
    printHeader("Nursing work list and medicine orders list (windows)");
    auto work = std::make_shared<nursing::WorkListWindow>();
    work->SetAdmissionSql();
    // The work list window is made once and captured by every timed callable below, so each run
    // works on the same window and its grids.
    measure(QStringLiteral("work list: admitted patients"), kWorkList, [work] {
        work->LoadAdmittedPatients();
        // Grid row 0 is left out of every count and search here: counts are rows() less one, and
        // the search below starts at row 1.
        return QStringLiteral("%1 admissions").arg(work->Grid->rows() - 1);
    });
    // The grid rows of the busiest admitted patients.
    std::vector<qint64> rows;
    // For each busy patient, the first grid row whose column 3 holds the patient's number is kept,
    // and the inner loop stops there. A patient not on the list adds nothing. If no patient is
    // found, row 1 is used so the runs below still have a row.
    for (qint64 p : s.busyPatients)
        for (int r = 1; r < work->Grid->rows(); ++r)
            if (work->Grid->textMatrix(r, 3) == QString::number(p)) {
                rows.push_back(r);
                break;
            }
    if (rows.empty())
        rows.push_back(1);
    // Selects a grid row with Grid's signals blocked, so selecting loads nothing and the timed
    // step does the loading itself. The cell row passed is the kept row less one.
    auto choose = [work](qint64 row) {
        const QSignalBlocker quiet(work->Grid);
        work->Grid->setCurrentCell(int(row) - 1, 4);
    };
    // turn is shared with the two medicine-orders measurements below, so they go on counting from
    // where this one stopped.
    auto turn = std::make_shared<size_t>(0);
    measure(QStringLiteral("work list: one patient's open lines"), kQuick, [work, choose, rows, turn] {
        choose(rows[(*turn)++ % rows.size()]);
        work->ShowPendingLines();
        return QStringLiteral("%1 lines").arg(work->Grid2->rows() - 1);
    });
    // Done-marks on the first listed line of each busy patient; the lines are
    // opened again afterwards, so the database is left as it was.
    auto marked = std::make_shared<QStringList>();
    auto next = std::make_shared<size_t>(0);
    // The second callable prepares a run. It picks the next busy patient's row and loads its open
    // lines. It selects the first line with Grid2's signals blocked and records the text of
    // Grid2's cell (1, 1) in marked. Then it scripts a Yes for the next message box, so
    // MarkLineDone isn't held by a question. The timed callable reports the text recorded last.
    measure(
        QStringLiteral("work list: a done-mark"), kQuick,
        [work, marked] {
            work->MarkLineDone();
            return QStringLiteral("line %1").arg(marked->isEmpty() ? QString() : marked->last());
        },
        [work, choose, rows, next, marked] {
            choose(rows[(*next)++ % rows.size()]);
            work->ShowPendingLines();
            const QSignalBlocker quiet(work->Grid2);
            work->Grid2->setCurrentCell(0, 9);
            marked->push_back(work->Grid2->textMatrix(1, 1));
            ui::MessageBox::scriptAnswer(ui::Answer::Yes);
        });
    // Runs where Grid2 had no line leave empty text, and these are dropped so the IN list holds
    // only the recorded texts. The texts are joined by commas straight into the UPDATE, which sets
    // each marked line's OrderStatus back to 0.
    marked->removeAll(QString());
    if (!marked->isEmpty())
        conn().execute(QStringLiteral("UPDATE OrdersDetail SET OrderStatus = 0 WHERE OrderDetailID IN (")
                       + marked->join(',') + QStringLiteral(")"));

    auto list = std::make_shared<nursing::MedicineOrdersList>();
    measure(QStringLiteral("medicine orders list: all (top 500)"), kWorkList, [list] {
        // With txt_PatientID cleared, LoadMedicineOrders lists the orders of every patient.
        list->txt_PatientID->clear();
        list->LoadMedicineOrders();
        return QStringLiteral("%1 orders").arg(list->Grid->rows() - 1);
    });
    const std::vector<qint64> patients = s.busyPatients;
    measure(QStringLiteral("medicine orders list: one patient"), kQuick, [list, patients, turn] {
        // Each run types the next busy patient's number into txt_PatientID before loading.
        list->txt_PatientID->setText(QString::number(patients[(*turn)++ % patients.size()]));
        list->LoadMedicineOrders();
        return QStringLiteral("%1 orders").arg(list->Grid->rows() - 1);
    });
    // The preview: statement, layout filled, viewer window opened and its first page painted.
    auto viewers = [] {
        // Every ReportViewerWindow among the application's widgets.
        QList<orders::ReportViewerWindow*> out;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* v = qobject_cast<orders::ReportViewerWindow*>(w))
                out << v;
        return out;
    };
    measure(QStringLiteral("medicine orders list: patient preview, first page painted"), kList,
            [list, viewers, patients, turn] {
                list->PrintPatientOrders(QString::number(patients[(*turn)++ % patients.size()]));
                const QList<orders::ReportViewerWindow*> open = viewers();
                // No viewer window after printing means the patient had nothing to preview.
                if (open.isEmpty())
                    return QStringLiteral("no lines");
                // repaint paints at once rather than queuing a paint, so the first page's painting
                // falls inside the timed run.
                open.last()->CRViewer->repaint();
                const int pages = open.last()->CRViewer->pageCount();
                // All found viewers are deleted, so windows don't pile up and the next run finds
                // only its own.
                qDeleteAll(open);
                return QStringLiteral("%1 pages").arg(pages);
            });
}
} // namespace ward::bench
