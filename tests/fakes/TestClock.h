#pragma once

#include "platform/Clock.h"

// A clock that stands still until a test moves it. Setting it is setting the
// wall clock, which the steady clock does not follow; advancing it is time
// passing, which both do.
class TestClock final : public Clock
{
public:
    explicit TestClock(double start = 1'780'000'000.0) : m_now(start) { }
    double now() const override { return m_now; }
    double steadyNow() const override { return m_steady; }
    void set(double seconds) { m_now = seconds; }
    void advance(double seconds)
    {
        m_now += seconds;
        m_steady += seconds;
    }

private:
    double m_now;
    double m_steady = 1000.0;
};
