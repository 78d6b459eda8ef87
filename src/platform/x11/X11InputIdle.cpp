#include "platform/x11/X11InputIdle.h"

#include <cstdlib>

#include <xcb/screensaver.h>

#include "platform/x11/XcbSession.h"

X11InputIdle::X11InputIdle() : m_session(std::make_unique<XcbSession>()) { }

X11InputIdle::~X11InputIdle() = default;

double X11InputIdle::secondsSinceLastInput() const
{
    QMutexLocker lock(&m_mutex);
    if (!m_session->isConnected())
        return 0.0;
    const auto cookie = xcb_screensaver_query_info(m_session->connection(), m_session->root());
    xcb_screensaver_query_info_reply_t *reply
        = xcb_screensaver_query_info_reply(m_session->connection(), cookie, nullptr);
    if (!reply)
        return 0.0;
    const double seconds = reply->ms_since_user_input / 1000.0;
    std::free(reply);
    return seconds;
}
