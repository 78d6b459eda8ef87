#include "platform/x11/X11Accessibility.h"

#include "platform/x11/XcbSession.h"

X11Accessibility::X11Accessibility() : m_session(std::make_unique<XcbSession>()) { }

X11Accessibility::~X11Accessibility() = default;

std::optional<QString> X11Accessibility::focusedWindowTitle(qint64 pid) const
{
    QMutexLocker lock(&m_mutex);
    const xcb_window_t window = windowOf(pid);
    if (window == XCB_WINDOW_NONE)
        return std::nullopt;
    return m_session->title(window);
}

std::optional<quint64> X11Accessibility::focusedWindow(qint64 pid) const
{
    QMutexLocker lock(&m_mutex);
    const xcb_window_t window = windowOf(pid);
    if (window == XCB_WINDOW_NONE)
        return std::nullopt;
    return window;
}

std::optional<QRect> X11Accessibility::focusedWindowBounds(qint64 pid) const
{
    QMutexLocker lock(&m_mutex);
    const xcb_window_t window = windowOf(pid);
    if (window == XCB_WINDOW_NONE)
        return std::nullopt;
    return m_session->bounds(window);
}

xcb_window_t X11Accessibility::windowOf(qint64 pid) const
{
    if (!m_session->isConnected() || pid < 0)
        return XCB_WINDOW_NONE;
    const xcb_window_t active = m_session->activeWindow();
    if (active != XCB_WINDOW_NONE && m_session->pid(active) == pid)
        return active;
    if (pid == 0)
        return XCB_WINDOW_NONE;
    for (const xcb_window_t window : m_session->clientsTopFirst()) {
        if (m_session->pid(window) == pid)
            return window;
    }
    return XCB_WINDOW_NONE;
}
