#include "platform/x11/XcbSession.h"

#include <cstdlib>
#include <memory>

#include <QFile>
#include <QFileInfo>

#include <xcb/xcb_icccm.h>

#include "platform/x11/CompoundText.h"

namespace {

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

QString executableOf(qint64 pid)
{
    if (pid <= 0)
        return {};
    const QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (!target.isEmpty())
        return QFileInfo(target).fileName();
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromUtf8(comm.readAll()).trimmed();
    return {};
}

} // namespace

XcbSession::XcbSession()
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return;
    }
    xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(connection, &m_ewmh);
    if (!xcb_ewmh_init_atoms_replies(&m_ewmh, cookies, nullptr)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = m_ewmh.screens[screenNumber]->root;
    static const char gtkAtom[] = "_GTK_APPLICATION_ID";
    static const char compoundTextAtom[] = "COMPOUND_TEXT";
    const xcb_intern_atom_cookie_t gtkCookie = xcb_intern_atom(m_connection, 0, sizeof gtkAtom - 1, gtkAtom);
    const xcb_intern_atom_cookie_t compoundTextCookie
        = xcb_intern_atom(m_connection, 0, sizeof compoundTextAtom - 1, compoundTextAtom);
    if (Reply<xcb_intern_atom_reply_t> reply {xcb_intern_atom_reply(m_connection, gtkCookie, nullptr)})
        m_gtkApplicationId = reply->atom;
    if (Reply<xcb_intern_atom_reply_t> reply {xcb_intern_atom_reply(m_connection, compoundTextCookie, nullptr)})
        m_compoundText = reply->atom;
}

XcbSession::~XcbSession()
{
    if (!m_connection)
        return;
    xcb_ewmh_connection_wipe(&m_ewmh);
    xcb_disconnect(m_connection);
}

xcb_window_t XcbSession::activeWindow() const
{
    if (!m_connection)
        return XCB_WINDOW_NONE;
    xcb_window_t window = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_active_window_reply(&m_ewmh, xcb_ewmh_get_active_window(&m_ewmh, 0), &window, nullptr))
        return XCB_WINDOW_NONE;
    return window;
}

QList<xcb_window_t> XcbSession::clientsTopFirst() const
{
    QList<xcb_window_t> windows;
    if (!m_connection)
        return windows;
    xcb_ewmh_get_windows_reply_t reply;
    if (xcb_ewmh_get_client_list_stacking_reply(
            &m_ewmh, xcb_ewmh_get_client_list_stacking(&m_ewmh, 0), &reply, nullptr)) {
        // Stacking order is bottom to top.
        for (uint32_t i = reply.windows_len; i > 0; --i)
            windows.append(reply.windows[i - 1]);
        xcb_ewmh_get_windows_reply_wipe(&reply);
    } else if (xcb_ewmh_get_client_list_reply(&m_ewmh, xcb_ewmh_get_client_list(&m_ewmh, 0), &reply, nullptr)) {
        for (uint32_t i = 0; i < reply.windows_len; ++i)
            windows.append(reply.windows[i]);
        xcb_ewmh_get_windows_reply_wipe(&reply);
    }
    return windows;
}

bool XcbSession::exists(xcb_window_t window) const
{
    if (!m_connection || window == XCB_WINDOW_NONE)
        return false;
    Reply<xcb_get_window_attributes_reply_t> reply {
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr)};
    return reply != nullptr;
}

std::optional<QString> XcbSession::title(xcb_window_t window) const
{
    if (!m_connection || window == XCB_WINDOW_NONE)
        return std::nullopt;
    const auto netName = xcb_ewmh_get_wm_name(&m_ewmh, window);
    const auto wmName = xcb_icccm_get_wm_name(m_connection, window);
    xcb_ewmh_get_utf8_strings_reply_t utf8;
    if (xcb_ewmh_get_wm_name_reply(&m_ewmh, netName, &utf8, nullptr)) {
        QString text = QString::fromUtf8(utf8.strings, int(utf8.strings_len));
        while (text.endsWith(QChar(0)))
            text.chop(1);
        xcb_ewmh_get_utf8_strings_reply_wipe(&utf8);
        xcb_discard_reply(m_connection, wmName.sequence);
        return text;
    }
    xcb_icccm_get_text_property_reply_t prop;
    if (!xcb_icccm_get_wm_name_reply(m_connection, wmName, &prop, nullptr))
        return std::nullopt;
    // STRING is Latin-1 by the protocol; COMPOUND_TEXT is what Xlib writes for
    // any other text (xterm's titles); anything else is UTF-8 in practice.
    QString text;
    if (prop.encoding == XCB_ATOM_STRING)
        text = QString::fromLatin1(prop.name, int(prop.name_len));
    else if (prop.encoding == m_compoundText && m_compoundText != XCB_ATOM_NONE)
        text = decodeCompoundText(QByteArrayView(prop.name, prop.name_len));
    else
        text = QString::fromUtf8(prop.name, int(prop.name_len));
    xcb_icccm_get_text_property_reply_wipe(&prop);
    return text;
}

std::optional<QRect> XcbSession::bounds(xcb_window_t window) const
{
    if (!m_connection || window == XCB_WINDOW_NONE)
        return std::nullopt;
    const auto geometryCookie = xcb_get_geometry(m_connection, window);
    const auto originCookie = xcb_translate_coordinates(m_connection, window, m_root, 0, 0);
    const Reply<xcb_get_geometry_reply_t> geometry {xcb_get_geometry_reply(m_connection, geometryCookie, nullptr)};
    const Reply<xcb_translate_coordinates_reply_t> origin {
        xcb_translate_coordinates_reply(m_connection, originCookie, nullptr)};
    if (!geometry || !origin)
        return std::nullopt;
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

qint64 XcbSession::pid(xcb_window_t window) const
{
    if (!m_connection || window == XCB_WINDOW_NONE)
        return 0;
    uint32_t pid = 0;
    if (!xcb_ewmh_get_wm_pid_reply(&m_ewmh, xcb_ewmh_get_wm_pid(&m_ewmh, window), &pid, nullptr))
        return 0;
    return pid;
}

WindowIdentity XcbSession::identity(xcb_window_t window, qint64 pid) const
{
    WindowIdentity identity;
    identity.executable = executableOf(pid);
    if (!m_connection || window == XCB_WINDOW_NONE)
        return identity;
    const auto classCookie = xcb_icccm_get_wm_class(m_connection, window);
    const auto gtkCookie = xcb_get_property(m_connection, 0, window, m_gtkApplicationId, m_ewmh.UTF8_STRING, 0, 256);
    xcb_icccm_get_wm_class_reply_t wmClass;
    if (xcb_icccm_get_wm_class_reply(m_connection, classCookie, &wmClass, nullptr)) {
        identity.wmInstance = QString::fromLocal8Bit(wmClass.instance_name);
        identity.wmClass = QString::fromLocal8Bit(wmClass.class_name);
        xcb_icccm_get_wm_class_reply_wipe(&wmClass);
    }
    if (Reply<xcb_get_property_reply_t> reply {xcb_get_property_reply(m_connection, gtkCookie, nullptr)}) {
        const int length = xcb_get_property_value_length(reply.get());
        if (length > 0)
            identity.gtkApplicationId
                = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply.get())), length);
    }
    return identity;
}

bool XcbSession::isApplicationWindow(xcb_window_t window) const
{
    if (!m_connection || window == XCB_WINDOW_NONE)
        return false;
    xcb_ewmh_get_atoms_reply_t types;
    if (!xcb_ewmh_get_wm_window_type_reply(&m_ewmh, xcb_ewmh_get_wm_window_type(&m_ewmh, window), &types, nullptr))
        return true;
    const QList<xcb_atom_t> standard {m_ewmh._NET_WM_WINDOW_TYPE_DESKTOP, m_ewmh._NET_WM_WINDOW_TYPE_DOCK,
        m_ewmh._NET_WM_WINDOW_TYPE_TOOLBAR, m_ewmh._NET_WM_WINDOW_TYPE_MENU, m_ewmh._NET_WM_WINDOW_TYPE_UTILITY,
        m_ewmh._NET_WM_WINDOW_TYPE_SPLASH, m_ewmh._NET_WM_WINDOW_TYPE_DIALOG, m_ewmh._NET_WM_WINDOW_TYPE_DROPDOWN_MENU,
        m_ewmh._NET_WM_WINDOW_TYPE_POPUP_MENU, m_ewmh._NET_WM_WINDOW_TYPE_TOOLTIP,
        m_ewmh._NET_WM_WINDOW_TYPE_NOTIFICATION, m_ewmh._NET_WM_WINDOW_TYPE_COMBO, m_ewmh._NET_WM_WINDOW_TYPE_DND,
        m_ewmh._NET_WM_WINDOW_TYPE_NORMAL};
    // The list runs from the most specific type to the fallback; the first
    // standard one is what the window is. Others (Qt adds KDE's
    // _KDE_NET_WM_WINDOW_TYPE_OVERRIDE to frameless windows) are skipped.
    bool application = true;
    for (uint32_t i = 0; i < types.atoms_len; ++i) {
        const xcb_atom_t type = types.atoms[i];
        if (standard.contains(type)) {
            application = type == m_ewmh._NET_WM_WINDOW_TYPE_NORMAL || type == m_ewmh._NET_WM_WINDOW_TYPE_DIALOG;
            break;
        }
    }
    xcb_ewmh_get_atoms_reply_wipe(&types);
    return application;
}
