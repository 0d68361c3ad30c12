#pragma once
// A window's timer: an interval in milliseconds, enabled or not, and a tick
// handler, on the event loop's thread. When ticks are driven by hand (tests),
// no real timer runs: the test fires the ticks itself and reads the interval
// and enabled state instead of waiting for them.
#include <QObject>
#include <functional>

class QTimer;

namespace ward::ui {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    ~Timer() override;

    int interval() const { return interval_; }
    // A running timer starts counting the new interval from now.
    void setInterval(int ms);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    void onTick(std::function<void()> handler) { handler_ = std::move(handler); }
    // Runs one tick now, as the timer would when its interval has passed
    // (only while enabled). Returns false when the timer is disabled.
    bool fire();

    // Test mode on/off: timers created or (re)started while it is on count no
    // time, their ticks come only from fire().
    static void setDrivenByHand(bool byHand);
    static bool drivenByHand();

private:
    void restart();

    QTimer* timer_ = nullptr;
    int interval_ = 0;
    bool enabled_ = false;
    std::function<void()> handler_;
};

} // namespace ward::ui
