// The counter's order deletion window over every order of the hospital.
#include "bench/Bench.h"
#include "counter/DeleteOrderForm.h"

#include <QPushButton>

#include <memory>

namespace ward::bench {

// The counter's order deletion window over every order of the hospital:
// opening on the newest order, and a step through the window's buttons.
void deletionWindowActions()
{
    printHeader("Order deletion window (all orders)");
    auto openWindow = [] {
        auto w = std::make_unique<counter::DeleteOrderForm>();
        if (!showLoaded(w.get()))
            throw std::runtime_error("the deletion window did not finish its first activation");
        return w;
    };
    const QString all = QString::number(countOf(QStringLiteral("SELECT count(*) FROM Orders")));
    measure(QStringLiteral("deletion window open (on the newest order)"), kList, [&] {
        auto w = openWindow();
        return w->recordText() + QStringLiteral(" of ") + all;
    });
    auto w = openWindow();
    w->findChild<QPushButton*>(QStringLiteral("cmd_Previous"))->click();
    bool forward = true;
    measure(QStringLiteral("deletion window step (next / previous)"), kQuick, [&] {
        w->findChild<QPushButton*>(forward ? QStringLiteral("cmd_Next") : QStringLiteral("cmd_Previous"))->click();
        forward = !forward;
        return w->recordText();
    });
}
} // namespace ward::bench
