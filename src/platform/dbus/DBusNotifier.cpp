#include "platform/dbus/DBusNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

DBusNotifier::DBusNotifier(const QString &appName) : m_appName(appName) { }

void DBusNotifier::notify(const QString &title, const QString &body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("suppress-sound"), true);
    call << m_appName << uint(0) << QString() << title << body << QStringList() << hints << int(-1);
    // Fire and forget: the reply (the notification id, or an error) is not wanted.
    call.setAutoStartService(true);
    bus.send(call);
}
