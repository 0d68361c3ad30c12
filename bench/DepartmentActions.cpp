// The laboratory's and the pharmacy's windows: opening, steps, completion,
// and the admitted-patients list.
#include "bench/Bench.h"
#include "orders/OrderRecords.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "stations/AdmittedPatientsList.h"
#include "stations/DepartmentOrderForm.h"

#include <QPointer>
#include <QPushButton>

#include <memory>
#include <stdexcept>

namespace ward::bench {

// Times the laboratory window and then the pharmacy window, each opened, stepped and completing
// orders, and then the admitted-patients list; every order completed here is set back to its
// window's waiting status.
void departmentActions()
{
    printHeader("Laboratory and pharmacy windows");
    // A shared QPointer lets the open runs, their untimed prepare step and the later step runs all
    // reach the same window; it turns null when the window is deleted, so a second delete does
    // nothing.
    auto window = std::make_shared<QPointer<stations::DepartmentOrderForm>>();
    auto dropWindow = [window] {
        delete window->data();
        QCoreApplication::processEvents();
    };
    for (const stations::DepartmentOrderInstance* inst :
         {&stations::assaro::frm_LabOrder, &stations::dosora::frm_MedicineOrder}) {
        const QString name = inst->windowName;
        // The prepare step deletes the window of the run before, so the window from the last timed
        // run stays open for the next, previous and completion runs.
        measure(
            QStringLiteral("department window open (%1, on the oldest order)").arg(name), kList,
            [window, inst] {
                *window = new stations::DepartmentOrderForm(*inst);
                if (!showLoaded(window->data()))
                    throw std::runtime_error("the window did not finish loading");
                return (*window)->recordText();
            },
            dropWindow);
        measure(QStringLiteral("department window: next order (%1)").arg(name), kQuick, [window] {
            (*window)->findChild<QPushButton*>(QStringLiteral("cmd_Next"))->click();
            return (*window)->recordText();
        });
        measure(QStringLiteral("department window: previous order (%1)").arg(name), kQuick, [window] {
            (*window)->findChild<QPushButton*>(QStringLiteral("cmd_Previous"))->click();
            return (*window)->recordText();
        });
        // Each run completes the order shown; the orders go back to waiting afterwards.
        auto completed = std::make_shared<QStringList>();
        // The order IDs are kept as text so they can be joined into one IN list: orders 12 and 15
        // give "IN (12,15)".
        measure(QStringLiteral("department window: completion (%1)").arg(name), kQuick, [window, completed] {
            completed->append(QString::number((*window)->CurrentOrderID()));
            ui::MessageBox::scriptAnswer(ui::Answer::Yes);
            (*window)->Cmd_Complete->click();
            return (*window)->recordText();
        });
        dropWindow();
        // Only the completion question may have been shown; any other last message counts as a
        // failed measurement, and no message at all passes.
        if (!ui::MessageBox::recorded().isEmpty() && ui::MessageBox::last().text != orders::kCompleteQuestion)
            fail(QStringLiteral("department window (%1)").arg(name), kQuick,
                 QStringLiteral("message: ") + ui::MessageBox::last().text);
        // Clearing here means the next department's check sees only its own messages.
        ui::MessageBox::clearRecorded();
        // With nothing completed, the UPDATE is skipped rather than run with an empty "IN ()".
        if (!completed->isEmpty())
            conn().execute(QStringLiteral("UPDATE Orders SET Status = ") + QString::number(inst->waitingStatus)
                           + QStringLiteral(" WHERE OrderID IN (") + completed->join(QLatin1Char(','))
                           + QStringLiteral(")"));
    }

    auto list = std::make_shared<QPointer<stations::AdmittedPatientsList>>();
    // The budget here is half of kList, 50 ms.
    measure(
        QStringLiteral("admitted-patients list open (all open admissions)"), kList / 2,
        [list] {
            *list = new stations::AdmittedPatientsList(stations::dosora::frm_mainGrid);
            if (!showLoaded(list->data()))
                throw std::runtime_error("the list did not finish loading");
            return rowsNote((*list)->Grid->rows() - 1);
        },
        [list] {
            delete list->data();
            QCoreApplication::processEvents();
        });
    // The list from the last timed run is never dropped by the prepare step, so it is deleted
    // here.
    delete list->data();
}
} // namespace ward::bench
