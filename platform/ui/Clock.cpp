/*
 * now() returns the time given to set() until reset(), otherwise the system clock.
 */
#include "platform/ui/Clock.h"

namespace ward::ui {

namespace {
std::optional<QDateTime> g_fixed;
}

QDateTime Clock::now() { return g_fixed ? *g_fixed : QDateTime::currentDateTime(); }
void Clock::set(const QDateTime& fixed) { g_fixed = fixed; }
void Clock::reset() { g_fixed.reset(); }

} // namespace ward::ui
