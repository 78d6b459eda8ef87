#pragma once

// The one source of the current time. Nothing else in the program reads the
// wall clock, so tests can move time by hand.
class Clock
{
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC, with fraction.
    virtual double now() const = 0;
    // Seconds from some fixed moment, on a clock that only runs forward:
    // for how long something has lasted, which setting the wall clock (by
    // hand, or by time synchronisation) must not stretch or cut.
    virtual double steadyNow() const = 0;
};

class SystemClock final : public Clock
{
public:
    double now() const override;
    double steadyNow() const override;
    // The program's clock, shared by everything that has no other one injected.
    static SystemClock &instance();
};
