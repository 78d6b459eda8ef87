#include "platform/x11/X11Workspace.h"

#include <cstdlib>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "platform/x11/XcbSession.h"

X11Workspace::X11Workspace(QObject *parent)
    : Workspace(parent), m_session(std::make_unique<XcbSession>()), m_ownPid(QCoreApplication::applicationPid())
{
    // Window managers clear _NET_ACTIVE_WINDOW for a moment on every switch
    // (openbox does it between unfocusing one window and focusing the next);
    // only a lasting "none" means no application is in front.
    m_noActiveWindow.setSingleShot(true);
    m_noActiveWindow.setInterval(noActiveWindowDebounceMs);
    connect(&m_noActiveWindow, &QTimer::timeout, this, &X11Workspace::settleNoActiveWindow);

    if (!m_session->isConnected())
        return;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_session->connection(), m_session->root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_session->connection());
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_session->connection()), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11Workspace::readEvents);
    refreshRunningApplications();
    refreshActiveWindow();
    readEvents();
}

X11Workspace::~X11Workspace() = default;

bool X11Workspace::isConnected() const
{
    return m_session->isConnected();
}

std::optional<RunningApplication> X11Workspace::frontmostApplication() const
{
    QMutexLocker lock(&m_mutex);
    return m_frontmost;
}

QList<RunningApplication> X11Workspace::runningApplications() const
{
    QMutexLocker lock(&m_mutex);
    return m_running;
}

void X11Workspace::readEvents()
{
    xcb_connection_t *connection = m_session->connection();
    // Waiting for a reply reads any events that came before it into xcb's
    // queue, where the socket notifier cannot see them; so after every round
    // of refreshing look again until the queue is empty.
    while (true) {
        bool activeChanged = false;
        bool clientsChanged = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
                const auto *notify = reinterpret_cast<xcb_property_notify_event_t *>(event);
                if (notify->window == m_session->root()) {
                    if (notify->atom == m_session->activeWindowAtom())
                        activeChanged = true;
                    // Only the client list says which programs run; the
                    // stacking list changes on every switch of window and
                    // adds nothing to it.
                    else if (notify->atom == m_session->clientListAtom())
                        clientsChanged = true;
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection)) {
            // The X server went away; keep the last state rather than spin on a dead socket.
            m_notifier->setEnabled(false);
            return;
        }
        if (!activeChanged && !clientsChanged)
            return;
        if (clientsChanged)
            refreshRunningApplications();
        // A closed window can stay the active one (see activeClient), so a
        // change of the client list may also change the front application.
        refreshActiveWindow();
    }
}

std::optional<RunningApplication> X11Workspace::describe(quint32 window, qint64 pid)
{
    if (const auto it = m_described.constFind(window); it != m_described.constEnd() && it->processIdentifier == pid)
        return *it;
    const ApplicationIdentity identity = m_entries.identify(m_session->identity(window, pid));
    // A window that went while it was read gave nothing to read: it is no
    // application, nameless, in front.
    if (!m_session->exists(window))
        return std::nullopt;
    RunningApplication app {identity.localizedName, identity.bundleIdentifier, pid};
    m_described.insert(window, app);
    return app;
}

bool X11Workspace::counts(quint32 window, qint64 pid) const
{
    // The dashboard is a program window like any other, and time in it is
    // time in Tidewatch. The tray popover and the floating questions only
    // serve the window in front: the popover is a popup the window manager
    // never manages (so never the active client), and the floating panels
    // are utility windows, left out here even where a window manager makes
    // one active. The window's type says so whatever the window manager does
    // with the focus.
    return pid != m_ownPid || m_session->isApplicationWindow(window);
}

quint32 X11Workspace::activeClient() const
{
    // Openbox leaves _NET_ACTIVE_WINDOW on a window after it closed, until
    // the next one takes the focus: a window that is no longer managed is
    // no active window. Nor is one already destroyed that the window manager
    // has yet to take off its lists (two windows closing at once: the list
    // changes for the first while the other, still active, is gone).
    const xcb_window_t window = m_session->activeWindow();
    if (window == XCB_WINDOW_NONE || !m_session->clientsTopFirst().contains(window) || !m_session->exists(window))
        return XCB_WINDOW_NONE;
    return window;
}

void X11Workspace::refreshActiveWindow()
{
    const xcb_window_t window = activeClient();
    if (window == XCB_WINDOW_NONE) {
        if (!m_noActiveWindow.isActive())
            m_noActiveWindow.start();
        return;
    }
    m_noActiveWindow.stop();
    const qint64 pid = m_session->pid(window);
    if (!counts(window, pid))
        return;
    const std::optional<RunningApplication> described = describe(window, pid);
    if (!described) {
        if (!m_noActiveWindow.isActive())
            m_noActiveWindow.start();
        return;
    }
    const RunningApplication &app = *described;
    bool changed = false;
    {
        QMutexLocker lock(&m_mutex);
        changed = !m_frontmost || m_frontmost->processIdentifier != app.processIdentifier
            || m_frontmost->bundleIdentifier != app.bundleIdentifier;
        m_frontmost = app;
    }
    if (changed)
        emit applicationActivated();
}

void X11Workspace::settleNoActiveWindow()
{
    if (activeClient() != XCB_WINDOW_NONE) {
        refreshActiveWindow();
    } else {
        QMutexLocker lock(&m_mutex);
        m_frontmost.reset();
    }
    readEvents();
}

void X11Workspace::refreshRunningApplications()
{
    QList<RunningApplication> running;
    QHash<quint32, RunningApplication> described;
    for (const xcb_window_t window : m_session->clientsTopFirst()) {
        const qint64 pid = m_session->pid(window);
        if (!counts(window, pid))
            continue;
        const std::optional<RunningApplication> app = describe(window, pid);
        if (!app)
            continue;
        described.insert(window, *app);
        if (!running.contains(*app))
            running.append(*app);
    }
    // Forget windows that closed.
    m_described = described;
    QMutexLocker lock(&m_mutex);
    m_running = running;
}
