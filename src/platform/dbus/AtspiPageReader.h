#pragma once

#include <optional>

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>

#include "platform/PageReader.h"

class QDBusArgument;
class QDBusMessage;

// Reads the active page of a browser from the accessibility bus (AT-SPI),
// the way screen readers do: the bus's registry lists the applications, the
// one with the browser's process id has its windows as children, the window
// in front (the one whose name is the title the window system gives it, or
// else the active one) names the page it shows through its "embeds" relation
// (Chromium does) or else holds it as a showing web document, and that
// document tells its URL and its name. Chromium does not always mark its
// window in front as active, so with several windows only the title tells
// which one the user sees; windows whose pages share a title are told apart
// by where each is on the screen.
//
// The protocol is spoken over QtDBus rather than through libatspi: libatspi
// hooks its connections into the process's default GLib context, which is
// the main thread's here, fetches every application's whole tree on first
// contact and subscribes to all tree changes, none of which a sampler that
// asks one question every few seconds wants.
//
// Every call of a read shares one time limit, so a hung or busy browser costs
// at most that long. A browser that answers tells its page or that it shows
// none; a call that fails or runs out of time, or a tree that does not add
// up, is no answer. Since a switch of tabs replaces the page while the read
// walks to it, a read that met a changing tree asks once more within its limit. Bus names of applications are kept (a
// unique bus name is never reused); windows and pages are asked for again at each read, since the user switches them.
class AtspiPageReader final : public PageReader
{
public:
    static constexpr int defaultLimitMs = 250;

    explicit AtspiPageReader(int limitMs = defaultLimitMs);
    ~AtspiPageReader() override;

    PageReading readPage(
        qint64 pid, const std::optional<QString> &windowTitle, const std::optional<QRect> &windowBounds) override;

private:
    struct Object
    {
        QString service;
        QString path;
    };
    // One walk from the registry to the page; `again` when the tree seemed
    // to change under it rather than the browser ran out of time.
    struct Attempt
    {
        PageReading reading;
        bool again = false;
    };

    Attempt readOnce(qint64 pid, const std::optional<QString> &windowTitle, const std::optional<QRect> &windowBounds);

    bool ensureConnected();
    std::optional<QString> applicationOf(qint64 pid);
    // The page of the application's window in front; `windowless` is set
    // when it answered that it has no window showing.
    std::optional<Object> activeDocument(const Object &application, const std::optional<QString> &windowTitle,
        const std::optional<QRect> &windowBounds, bool &windowless);
    std::optional<Object> frontWindow(const QList<Object> &windows, const std::optional<QString> &windowTitle,
        const std::optional<QRect> &windowBounds, bool &windowless);
    // The one of these windows at `bounds` on the screen; none when no one
    // window is there.
    std::optional<Object> windowAt(const QList<Object> &windows, const std::optional<QRect> &bounds);
    std::optional<Object> showingDocumentBelow(const Object &frame);
    std::optional<QDBusMessage> call(
        const Object &object, const QString &interface, const QString &method, const QVariantList &arguments = {});
    std::optional<QList<Object>> children(const Object &object);
    // An array of (bus name, object path) references, "a(so)".
    static QList<Object> readObjects(const QDBusArgument &list);
    std::optional<quint64> states(const Object &object);
    std::optional<QString> textProperty(const Object &object, const QString &interface, const QString &name);
    int remainingMs() const;

    const int m_limitMs;
    QString m_connectionName;
    bool m_connected = false;
    QElapsedTimer m_readTimer;
    // Of the current attempt: a call failed, and one failed for want of time.
    bool m_failed = false;
    bool m_timedOut = false;
    QElapsedTimer m_lastConnectAttempt; // invalid once connected
    // Process id → the application's unique name on the accessibility bus.
    QHash<qint64, QString> m_applications;
    // Unique name → process id, for every application seen in the registry.
    QHash<QString, qint64> m_processes;
};
