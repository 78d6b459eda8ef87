#pragma once

#include <atomic>

#include "platform/InputIdle.h"

// Idle time set by the test.
class FakeInputIdle final : public InputIdle
{
public:
    double secondsSinceLastInput() const override { return m_seconds.load(); }
    void set(double seconds) { m_seconds.store(seconds); }

private:
    std::atomic<double> m_seconds {0.0};
};
