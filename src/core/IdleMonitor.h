#pragma once

class InputIdle;

// Reads how long the user has been away from keyboard, pointer and wheel.
class IdleMonitor final
{
public:
    explicit IdleMonitor(const InputIdle &input);

    double secondsSinceLastInput() const;

private:
    const InputIdle &m_input;
};
