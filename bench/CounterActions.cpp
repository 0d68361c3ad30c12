// The counter's X-ray order window on the hospital's pending orders:
// opening, a step, a completion, a rate write, a slip to the viewer and to PDF.
#include "bench/Bench.h"
#include "counter/CounterOrderForm.h"
#include "orders/ReportPrinting.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace ward::bench {

// The counter's lab-test window on the hospital's pending lab-test orders:
// opening, a step, a completion, a rate write, a slip to the viewer and to PDF.
// Every order it completes or re-rates is put back afterwards.
void counterWindowActions()
{
    printHeader("Counter order window (X-rays)");
    const counter::CounterOrderInstance& lab = *counter::counterOrderInstance(QStringLiteral("frm_XRayOrder"));
    auto openWindow = [&lab] {
        auto w = std::make_unique<counter::CounterOrderForm>(lab);
        if (!showLoaded(w.get()))
            throw std::runtime_error("the counter window did not finish its first activation");
        return w;
    };
    const QString pending = QString::number(
        countOf(QStringLiteral("SELECT count(*) FROM Orders WHERE OrderNo LIKE 'XR-%' AND Status = 0")));
    measure(QStringLiteral("open on its first pending order"), kList, [&] {
        auto w = openWindow();
        return w->recordText() + QStringLiteral(" of ") + pending;
    });

    auto w = openWindow();
    bool forward = true;
    measure(QStringLiteral("navigation step (next / previous)"), kQuick, [&] {
        (forward ? w->findChild<QPushButton*>(QStringLiteral("cmd_Next"))
                 : w->findChild<QPushButton*>(QStringLiteral("cmd_Previous")))
            ->click();
        forward = !forward;
        return w->recordText();
    });

    // Completion: each run completes the order shown; all go back to pending.
    std::vector<qint64> completed;
    measure(QStringLiteral("completion (status 3, next order shown)"), kQuick, [&] {
        completed.push_back(w->CurrentOrderID());
        ui::MessageBox::scriptAnswer(ui::Answer::Yes);
        w->Cmd_CompleteHSP->click();
        return w->recordText();
    });
    for (qint64 id : completed)
        conn().execute(QStringLiteral("UPDATE Orders SET Status = 0 WHERE OrderID = ") + QString::number(id));

    // Rate write: the first line's rate changed in the update state, then "&Update Order".
    auto* grid = w->findChild<ui::FlexGrid*>(QStringLiteral("Grid"));
    auto* update = w->findChild<QPushButton*>(QStringLiteral("cmd_New"));
    for (int i = 0; i < 100 && grid->rows() < 2; ++i)
        w->findChild<QPushButton*>(QStringLiteral("cmd_Next"))->click();
    if (grid->rows() < 2)
        throw std::runtime_error("no pending X-ray order with lines");
    const qint64 rated = w->CurrentOrderID();
    const db::Recordset oldRates = conn().execute(
        QStringLiteral("SELECT OrderDetailID, Qty FROM OrdersDetail WHERE OrderID = ") + QString::number(rated));
    int rate = 100;
    measure(
        QStringLiteral("rate write (one line changed, \"&Update Order\")"), kQuick,
        [&] {
            update->click();
            return QStringLiteral("%1 lines").arg(grid->rows() - 1);
        },
        [&] {
            update->click(); // "&Edit Order"
            grid->setTextMatrix(1, 3, QString::number(++rate));
        });
    for (int i = 0; i < oldRates.recordCount(); ++i)
        conn().execute(QStringLiteral("UPDATE OrdersDetail SET Qty = ?  WHERE OrderDetailID = ?"),
                       {oldRates.at(i, QStringLiteral("Qty")), oldRates.at(i, QStringLiteral("OrderDetailID"))});

    // "&Print" to the first page painted in a new viewer window.
    auto* print = w->findChild<QPushButton*>(QStringLiteral("cmd_Print"));
    measure(QStringLiteral("\"&Print\" to the slip's first page painted in the viewer"), kList, [&] {
        print->click();
        orders::ReportViewerWindow* viewer = nullptr;
        for (QWidget* any : QApplication::allWidgets()) // a child of the main window's workspace, or on its own
            if (auto* v = qobject_cast<orders::ReportViewerWindow*>(any))
                viewer = v;
        if (!viewer)
            throw std::runtime_error(("no viewer window opened: " + ui::MessageBox::last().text).toStdString());
        viewer->grab(); // renders the window with the viewer's first page
        delete viewer;
        return QStringLiteral("%1 lines").arg(grid->rows() - 1);
    });
    w.reset();

    // A 10-line slip printed to a PDF file ("Auto Print", the printer being a PDF writer).
    orders::OrderHeader h;
    h.prefix = orders::XRayOrderPrefix; // an X-ray order, which the window finds by its number
    h.orderDate = QDate::currentDate();
    h.patientId =
        qint32(conn().execute(QStringLiteral("SELECT MIN(PatientID) AS P FROM gen_PatientsInfo")).value(0).toInt());
    std::vector<orders::OrderLine> tenLines;
    for (int i = 1; i <= 10; ++i)
        tenLines.push_back({QVariant(i), 100.0 * i, QStringLiteral("X-RAY LINE %1").arg(i)});
    const orders::SavedOrder ten = orders::SaveOrder(conn(), h, tenLines);
    QTemporaryDir pdfDir;
    const QString pdf = pdfDir.filePath(QStringLiteral("slip.pdf"));
    const report::Report::PrintSink previous =
        report::Report::setPrintSink([&pdf](const report::Report& r) { r.renderToPdf(pdf); });
    {
        auto slipWindow = openWindow();
        slipWindow->txt_OrderNo->setText(QString::number(ten.serial)); // the look-up by number
        slipWindow->cmd_GO->click();
        if (slipWindow->findChild<ui::FlexGrid*>(QStringLiteral("Grid"))->rows() != 11)
            throw std::runtime_error("the window did not show the 10-line order");
        slipWindow->chk_AutoPrint->setChecked(true);
        measure(QStringLiteral("10-line slip printed to a PDF file"), 200, [&] {
            slipWindow->cmd_Print->click();
            return QStringLiteral("%1 bytes").arg(QFileInfo(pdf).size());
        });
    }
    report::Report::setPrintSink(previous);
    orders::DeleteOrder(conn(), ten.orderId);
}
} // namespace ward::bench
