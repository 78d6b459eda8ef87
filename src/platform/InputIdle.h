#pragma once

// How long the user has left keyboard and pointer alone. Safe to call from any thread.
class InputIdle
{
public:
    virtual ~InputIdle() = default;
    // Seconds since the last keyboard, pointer or wheel input of the session;
    // 0 when the desktop cannot tell.
    virtual double secondsSinceLastInput() const = 0;
};
