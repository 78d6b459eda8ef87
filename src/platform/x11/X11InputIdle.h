#pragma once

#include <memory>

#include <QMutex>

#include "platform/InputIdle.h"

class XcbSession;

// Idle time from the MIT-SCREEN-SAVER extension. The server resets it on any
// input event: besides keys, pointer motion and the wheel, a click without
// motion or a lone modifier key also counts as input here.
class X11InputIdle final : public InputIdle
{
public:
    X11InputIdle();
    ~X11InputIdle() override;

    double secondsSinceLastInput() const override;

private:
    mutable QMutex m_mutex;
    std::unique_ptr<XcbSession> m_session;
};
