// Shows what Tidewatch's X11 layer sees, for the X11 integration script:
//   x11probe front                  the front application and its window title, once
//   x11probe idle                   seconds since the last input, between two
//                                   readings of the X server's clock (in ms):
//                                   "BEFORE IDLE AFTER"
//   x11probe time                   the X server's clock, in ms
//   x11probe watch SECONDS          a line at start, on every activation, and
//                                   "NONE" when no application is in front
//   x11probe own-window SECONDS     the same, while showing windows of its own: a
//                                   main window "tidewatch-probe-window" and a
//                                   utility panel "tidewatch-probe-panel"
//   x11probe set-active WINDOW [MS WINDOW]
//                                   write _NET_ACTIVE_WINDOW as a window manager
//                                   does (0 for none), then after MS ms again;
//                                   prints the X server's time of each write
//   x11probe set-clients WINDOW...  write the window manager's two client lists
//   x11probe active-spy             "READY", then a line "TIME WINDOW" for each
//                                   change of _NET_ACTIVE_WINDOW: the X server's
//                                   time of it and the window it set (decimal),
//                                   or "?" where another change came before the
//                                   window could be read
// Lines are tab-separated: KIND, name, identifier, process id, title.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRasterWindow>
#include <QThread>
#include <QTimer>

#include <xcb/xcb.h>

#include "platform/x11/X11Accessibility.h"
#include "platform/x11/X11InputIdle.h"
#include "platform/x11/X11Workspace.h"

namespace {

void printFront(const char *kind, const std::optional<RunningApplication> &app, const Accessibility &accessibility)
{
    if (!app) {
        std::printf("NONE\n");
    } else {
        const QString line
            = QStringLiteral("%1\t%2\t%3\t%4\t%5")
                  .arg(QLatin1String(kind), app->localizedName.value_or(QStringLiteral("-")),
                      app->bundleIdentifier.value_or(QStringLiteral("-")))
                  .arg(app->processIdentifier)
                  .arg(accessibility.focusedWindowTitle(app->processIdentifier).value_or(QStringLiteral("-")));
        std::printf("%s\n", line.toUtf8().constData());
    }
    std::fflush(stdout);
}

int watch(X11Workspace &workspace, const Accessibility &accessibility, int seconds)
{
    printFront("FRONT", workspace.frontmostApplication(), accessibility);
    QObject::connect(&workspace, &Workspace::applicationActivated,
        [&] { printFront("ACTIVATED", workspace.frontmostApplication(), accessibility); });
    // "No application in front" has no signal of its own; look for it.
    bool hadFront = workspace.frontmostApplication().has_value();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const bool hasFront = workspace.frontmostApplication().has_value();
        if (hadFront && !hasFront)
            printFront("NONE", std::nullopt, accessibility);
        hadFront = hasFront;
    });
    poll.start(20);
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    return qApp->exec();
}

// Sets a property of the root window to a list of windows, as a window
// manager does, and waits until the server has it; returns the server's time
// of the change (0 unless the caller selected the root's property changes).
uint32_t setRootWindows(
    xcb_connection_t *connection, xcb_window_t root, const char *name, const QList<uint32_t> &windows)
{
    xcb_intern_atom_reply_t *atom
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_WINDOW, 32,
        uint32_t(windows.size()), windows.constData());
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    // The change's notice came before the reply, so it is queued by now.
    uint32_t time = 0;
    while (xcb_generic_event_t *event = xcb_poll_for_queued_event(connection)) {
        const auto *notify = reinterpret_cast<xcb_property_notify_event_t *>(event);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && notify->atom == atom->atom)
            time = notify->time;
        std::free(event);
    }
    free(atom);
    return time;
}

// set-active: the root's _NET_ACTIVE_WINDOW to each window in turn, waiting
// the milliseconds between. set-clients: both client lists to the windows.
int setRoot(const QString &mode, const QStringList &args)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (mode == QLatin1String("set-clients")) {
        QList<uint32_t> windows;
        for (const QString &arg : args)
            windows.append(arg.toUInt(nullptr, 0));
        setRootWindows(connection, root, "_NET_CLIENT_LIST_STACKING", windows);
        setRootWindows(connection, root, "_NET_CLIENT_LIST", windows);
    } else {
        // Prints the server's time of each change, for the length of a
        // moment as the server saw it.
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
        for (qsizetype i = 0; i < args.size(); i += 2) {
            std::printf(
                "%u\n", setRootWindows(connection, root, "_NET_ACTIVE_WINDOW", {args.at(i).toUInt(nullptr, 0)}));
            if (i + 1 < args.size())
                QThread::msleep(args.at(i + 1).toUInt());
        }
    }
    xcb_disconnect(connection);
    return 0;
}

// Follows the root's _NET_ACTIVE_WINDOW as the X server changes it. A
// change's value is read at once; the server answers after every event it
// sent before, so when no other change of it came before the answer, the
// answer is the value this change set, else it is not known ("?").
int activeSpy()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t *atomReply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    if (!atomReply)
        return 2;
    const xcb_atom_t atom = atomReply->atom;
    std::free(atomReply);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::printf("READY\n");
    std::fflush(stdout);
    const auto isChange = [root, atom](const xcb_generic_event_t *event) {
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        return (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && notify->window == root && notify->atom == atom;
    };
    QList<xcb_generic_event_t *> queued;
    for (;;) {
        xcb_generic_event_t *event = queued.isEmpty() ? xcb_wait_for_event(connection) : queued.takeFirst();
        if (!event)
            return 0;
        if (!isChange(event)) {
            std::free(event);
            continue;
        }
        const uint32_t time = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
        std::free(event);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        bool later = false;
        while (xcb_generic_event_t *next = xcb_poll_for_queued_event(connection)) {
            later = later || isChange(next);
            queued.append(next);
        }
        uint32_t window = 0;
        if (reply && xcb_get_property_value_length(reply) >= 4)
            window = *static_cast<const uint32_t *>(xcb_get_property_value(reply));
        std::free(reply);
        if (later)
            std::printf("%u ?\n", time);
        else
            std::printf("%u %u\n", time, window);
        std::fflush(stdout);
    }
}

// The X server's own clock, in milliseconds: the timestamp of a property
// change on a window of our own (the same clock as input events').
class ServerClock
{
public:
    ServerClock() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    }
    ~ServerClock() { xcb_disconnect(m_connection); }
    ServerClock(const ServerClock &) = delete;
    ServerClock &operator=(const ServerClock &) = delete;

    std::optional<uint32_t> now()
    {
        if (xcb_connection_has_error(m_connection))
            return std::nullopt;
        xcb_change_property(
            m_connection, XCB_PROP_MODE_APPEND, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(m_connection);
        while (xcb_generic_event_t *event = xcb_wait_for_event(m_connection)) {
            const bool property = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
            const uint32_t time = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
            std::free(event);
            if (property)
                return time;
        }
        return std::nullopt;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_window = XCB_NONE;
};

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 30;
    std::unique_ptr<QCoreApplication> app;
    if (mode == QLatin1String("own-window"))
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);

    if (mode == QLatin1String("active-spy"))
        return activeSpy();
    if (mode == QLatin1String("set-active") || mode == QLatin1String("set-clients"))
        return setRoot(mode, app->arguments().mid(2));
    if (mode == QLatin1String("idle") || mode == QLatin1String("time")) {
        ServerClock clock;
        X11InputIdle input;
        const std::optional<uint32_t> before = clock.now();
        if (!before) {
            std::fprintf(stderr, "x11probe: no X server\n");
            return 2;
        }
        if (mode == QLatin1String("time")) {
            std::printf("%u\n", *before);
            return 0;
        }
        const double idle = input.secondsSinceLastInput();
        std::printf("%u %.3f %u\n", *before, idle, clock.now().value_or(0));
        return 0;
    }
    X11Workspace workspace;
    X11Accessibility accessibility;
    if (!workspace.isConnected()) {
        std::fprintf(stderr, "x11probe: no X server\n");
        return 2;
    }
    if (mode == QLatin1String("front")) {
        printFront("FRONT", workspace.frontmostApplication(), accessibility);
        return 0;
    }
    if (mode == QLatin1String("watch"))
        return watch(workspace, accessibility, seconds);
    if (mode == QLatin1String("own-window")) {
        QRasterWindow window;
        window.setTitle(QStringLiteral("tidewatch-probe-window"));
        window.resize(200, 100);
        window.show();
        // Like the floating panels, but taking the focus, so that the window
        // manager really makes it the active window.
        QRasterWindow panel;
        panel.setFlags(Qt::Tool);
        panel.setTitle(QStringLiteral("tidewatch-probe-panel"));
        panel.setGeometry(300, 300, 200, 100);
        panel.show();
        return watch(workspace, accessibility, seconds);
    }
    std::fprintf(stderr,
        "usage: x11probe front|idle|time|watch SECONDS|own-window SECONDS|set-active W [MS W]...|set-clients W...|"
        "active-spy\n");
    return 1;
}
