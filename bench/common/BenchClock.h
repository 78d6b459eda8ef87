#pragma once

#include "platform/Clock.h"

// A clock that moves only when the benchmark moves it, from a fixed moment.
class BenchClock final : public Clock
{
public:
    static constexpr double start = 1'780'000'000.0;

    double now() const override { return m_now; }
    double steadyNow() const override { return m_now - start; }
    void advance(double seconds) { m_now += seconds; }

private:
    double m_now = start;
};
