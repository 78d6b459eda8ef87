/*
 * Backs the clock interface with std::chrono system_clock and steady_clock, both as fractional
 * seconds; instance lazily creates one shared clock.
 */
#include "platform/Clock.h"

#include <chrono>

double SystemClock::now() const
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::steadyNow() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

SystemClock &SystemClock::instance()
{
    static SystemClock clock;
    return clock;
}
