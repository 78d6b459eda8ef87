#pragma once

#include <memory>

#include <QHash>
#include <QMutex>
#include <QTimer>

#include "platform/DesktopEntries.h"
#include "platform/Workspace.h"

class QSocketNotifier;
class XcbSession;

// The workspace of an X11 desktop with an EWMH window manager. It follows
// _NET_ACTIVE_WINDOW and _NET_CLIENT_LIST on the root window through its own
// connection, so it works whether or not the program's windows use X11.
// Of this process's own windows only the application windows count (the
// dashboard and its dialogs): opening Tidewatch's popover or a floating
// question leaves the user's application in front.
class X11Workspace final : public Workspace
{
    Q_OBJECT
public:
    explicit X11Workspace(QObject *parent = nullptr);
    ~X11Workspace() override;

    bool isConnected() const;
    std::optional<RunningApplication> frontmostApplication() const override;
    QList<RunningApplication> runningApplications() const override;

    // How long "no active window" must last before it counts.
    static constexpr int noActiveWindowDebounceMs = 250;

private:
    void readEvents();
    void refreshActiveWindow();
    void refreshRunningApplications();
    void settleNoActiveWindow();
    quint32 activeClient() const;
    // Whether a window takes part: every other program's, and our own
    // application windows.
    bool counts(quint32 window, qint64 pid) const;
    // None for a window destroyed before or while it was read.
    std::optional<RunningApplication> describe(quint32 window, qint64 pid);

    std::unique_ptr<XcbSession> m_session;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_noActiveWindow;
    DesktopEntries m_entries;
    qint64 m_ownPid = 0;
    QHash<quint32, RunningApplication> m_described;

    mutable QMutex m_mutex;
    std::optional<RunningApplication> m_frontmost;
    QList<RunningApplication> m_running;
};
