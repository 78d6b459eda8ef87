// The floor of the desktop benchmark: the least a tracker of the window in
// front can do on X11. Every 4 seconds it reads what Tidewatch reads for a
// sample (the active window, its title, class, process id and application id,
// the client list, the seconds since the last input) and nothing more: no
// toolkit, no database, no tray icon.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return result;
}

// Reads a property and returns its first 32-bit value (0 when there is none).
uint32_t read(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint32_t length)
{
    xcb_get_property_reply_t *reply
        = xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, length), nullptr);
    uint32_t first = 0;
    if (reply && xcb_get_property_value_length(reply) >= 4)
        std::memcpy(&first, xcb_get_property_value(reply), 4);
    std::free(reply);
    return first;
}

} // namespace

int main()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "floor: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t active = atom(c, "_NET_ACTIVE_WINDOW");
    const xcb_atom_t clients = atom(c, "_NET_CLIENT_LIST_STACKING");
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const xcb_atom_t pid = atom(c, "_NET_WM_PID");
    const xcb_atom_t gtkId = atom(c, "_GTK_APPLICATION_ID");
    for (;;) {
        const xcb_window_t window = read(c, root, active, XCB_ATOM_WINDOW, 1);
        read(c, root, clients, XCB_ATOM_WINDOW, 1024);
        if (window != XCB_WINDOW_NONE) {
            read(c, window, netName, utf8, 256);
            read(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 256);
            read(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 256);
            read(c, window, pid, XCB_ATOM_CARDINAL, 1);
            read(c, window, gtkId, utf8, 256);
        }
        std::free(xcb_screensaver_query_info_reply(c, xcb_screensaver_query_info(c, root), nullptr));
        if (xcb_connection_has_error(c))
            return 0;
        const timespec pause {4, 0};
        nanosleep(&pause, nullptr);
    }
}
