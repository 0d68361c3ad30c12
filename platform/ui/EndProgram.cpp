/*
 * Exits the process after flushing C streams, unless tests switch on observation, in which case
 * endProgram only counts its calls.
 */
#include "platform/ui/EndProgram.h"

#include <cstdio>
#include <cstdlib>

namespace ward::ui {

namespace {
bool g_observed = false;
int g_calls = 0;
} // namespace

void endProgramNow(int code)
{
    std::fflush(nullptr);
    std::exit(code);
}

void endProgram(int code)
{
    // While observed, endProgramNow is never reached.
    if (g_observed) {
        ++g_calls;
        return;
    }
    endProgramNow(code);
}

void setEndProgramObserved(bool observed) { g_observed = observed; }
int endProgramCalls() { return g_calls; }
void resetEndProgramCalls() { g_calls = 0; }

} // namespace ward::ui
