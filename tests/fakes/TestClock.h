#pragma once

#include "platform/Clock.h"

// A clock that stands still until a test moves it.
class TestClock final : public Clock
{
public:
    explicit TestClock(double start = 1'780'000'000.0) : m_now(start) {}
    double now() const override { return m_now; }
    void set(double seconds) { m_now = seconds; }
    void advance(double seconds) { m_now += seconds; }

private:
    double m_now;
};
