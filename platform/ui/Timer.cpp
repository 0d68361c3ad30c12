/*
 * Wraps a QTimer whose timeouts all go through fire(), which runs the handler only while enabled.
 * setInterval and setEnabled both stop the QTimer and then restart it through restart().
 */
#include "platform/ui/Timer.h"

#include <QTimer>

namespace ward::ui {

namespace {
bool g_byHand = false;
}

Timer::Timer(QObject* parent)
    : QObject(parent)
    , timer_(new QTimer(this))
{
    connect(timer_, &QTimer::timeout, this, [this] { fire(); });
}

Timer::~Timer() = default;

void Timer::setInterval(int ms)
{
    interval_ = qMax(0, ms);
    restart();
}

void Timer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    restart();
}

void Timer::restart()
{
    timer_->stop();
    // An interval of 0 or hand-driven mode leaves the QTimer stopped, but fire() still works.
    if (enabled_ && interval_ > 0 && !g_byHand)
        timer_->start(interval_);
}

bool Timer::fire()
{
    if (!enabled_)
        return false;
    if (handler_)
        handler_();
    return true;
}

void Timer::setDrivenByHand(bool byHand) { g_byHand = byHand; }
bool Timer::drivenByHand() { return g_byHand; }

} // namespace ward::ui
