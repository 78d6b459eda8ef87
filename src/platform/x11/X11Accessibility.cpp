#include "platform/x11/X11Accessibility.h"

#include "platform/x11/XcbSession.h"

X11Accessibility::X11Accessibility() : m_session(std::make_unique<XcbSession>()) { }

X11Accessibility::~X11Accessibility() = default;

std::optional<QString> X11Accessibility::focusedWindowTitle(qint64 pid) const
{
    QMutexLocker lock(&m_mutex);
    if (!m_session->isConnected() || pid < 0)
        return std::nullopt;
    const xcb_window_t active = m_session->activeWindow();
    if (active != XCB_WINDOW_NONE && m_session->pid(active) == pid)
        return m_session->title(active);
    if (pid == 0)
        return std::nullopt;
    for (const xcb_window_t window : m_session->clientsTopFirst()) {
        if (m_session->pid(window) == pid)
            return m_session->title(window);
    }
    return std::nullopt;
}
