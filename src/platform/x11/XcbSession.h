#pragma once

#include <optional>

#include <QList>
#include <QRect>
#include <QString>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include "platform/DesktopEntries.h"

// One connection to the X server with the EWMH atoms, and the window
// properties the sampler reads. Not shared between threads: every user opens
// its own.
class XcbSession
{
public:
    XcbSession();
    ~XcbSession();
    XcbSession(const XcbSession &) = delete;
    XcbSession &operator=(const XcbSession &) = delete;

    // False when there is no X server to talk to (no DISPLAY, a Wayland-only session).
    bool isConnected() const { return m_connection != nullptr; }
    xcb_connection_t *connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    xcb_atom_t activeWindowAtom() const { return m_ewmh._NET_ACTIVE_WINDOW; }
    xcb_atom_t clientListAtom() const { return m_ewmh._NET_CLIENT_LIST; }

    // XCB_WINDOW_NONE when no window has the focus.
    xcb_window_t activeWindow() const;
    // Managed windows, topmost first.
    QList<xcb_window_t> clientsTopFirst() const;
    // False once the window has been destroyed, which can be before the
    // window manager takes it off its lists.
    bool exists(xcb_window_t window) const;
    // _NET_WM_NAME, else WM_NAME (STRING, COMPOUND_TEXT or UTF8_STRING); none
    // when the window has neither.
    std::optional<QString> title(xcb_window_t window) const;
    // Where the window's content is on the screen (root coordinates), without
    // the frame the window manager draws around it; none once it is gone.
    std::optional<QRect> bounds(xcb_window_t window) const;
    // _NET_WM_PID; 0 when the window does not say.
    qint64 pid(xcb_window_t window) const;
    WindowIdentity identity(xcb_window_t window, qint64 pid) const;
    // True for a main window or a dialog of an application: its first
    // _NET_WM_WINDOW_TYPE is normal or dialog, or it names none (EWMH then
    // means one of the two). False for utility panels, menus, tooltips,
    // notifications, docks and the like, which serve a window rather than
    // being one the user works in.
    bool isApplicationWindow(xcb_window_t window) const;

private:
    xcb_connection_t *m_connection = nullptr;
    // The ewmh helpers take a non-const pointer even to read.
    mutable xcb_ewmh_connection_t m_ewmh {};
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_gtkApplicationId = XCB_ATOM_NONE;
    xcb_atom_t m_compoundText = XCB_ATOM_NONE;
};
