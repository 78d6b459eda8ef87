#pragma once

#include <cstdint>
#include <memory>

#include <QMutex>

#include "platform/Accessibility.h"

class XcbSession;

// Window titles on X11 are readable by every client: no permission to ask for.
// The focused window of a process is the active window when it belongs to
// that process, else its topmost window. Windows that do not tell their
// process (no _NET_WM_PID, as with many Xt clients) are found as process 0
// while they are active.
class X11Accessibility final : public Accessibility
{
public:
    X11Accessibility();
    ~X11Accessibility() override;

    bool isTrusted() const override { return true; }
    void requestTrust() override { }
    std::optional<QString> focusedWindowTitle(qint64 pid) const override;
    std::optional<quint64> focusedWindow(qint64 pid) const override;
    std::optional<QRect> focusedWindowBounds(qint64 pid) const override;

private:
    // The focused window of that process; XCB_WINDOW_NONE when it has none. Under m_mutex.
    uint32_t windowOf(qint64 pid) const;

    mutable QMutex m_mutex;
    std::unique_ptr<XcbSession> m_session;
};
