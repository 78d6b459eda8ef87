#pragma once

// What reaches the desktop's accessibility bus (AT-SPI) from this program,
// heard as a screen reader hears it: a connection of its own to the bus,
// listening for the object, window and focus events a screen reader asks
// for. Qt's bridge sends events only once some listener has asked the
// registry for them, so this asks too. The program must run beside a bus
// (tests/e2e/a11y.sh start_accessibility_bus).
#include <QAccessible>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

struct BusEvent
{
    // "Object", "Window" or "Focus", as in org.a11y.atspi.Event.Object.
    QString kind;
    // "StateChanged", "PropertyChange", "Activate" …
    QString member;
    // "showing", "focused", "accessible-name" …; empty for window events.
    QString detail;
    int value = 0;
    QString path;
    // Read from the program's own interface as the event came in.
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    // The object, or its kind and object name when it has no accessible name.
    QPointer<QObject> object;
    QString label;

    bool is(const QString &m, const QString &d, int v) const { return member == m && detail == d && value == v; }
    bool isFocus() const { return is(QStringLiteral("StateChanged"), QStringLiteral("focused"), 1); }
    bool isShowing() const { return member == QStringLiteral("StateChanged") && detail == QStringLiteral("showing"); }
};

class BusListener final : public QObject
{
    Q_OBJECT

public:
    BusListener()
    {
        QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
            QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        const QDBusReply<QString> address = QDBusConnection::sessionBus().call(ask);
        m_bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("busListener"));
        for (const QString &kind : {QStringLiteral("Object"), QStringLiteral("Window"), QStringLiteral("Focus")})
            m_bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.") + kind, QString(), this,
                SLOT(heard(QDBusMessage)));
        for (const QString &event : {QStringLiteral("object:"), QStringLiteral("window:"), QStringLiteral("focus:")}) {
            QDBusMessage reg = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                QStringLiteral("/org/a11y/atspi/registry"), QStringLiteral("org.a11y.atspi.Registry"),
                QStringLiteral("RegisterEvent"));
            reg << event;
            m_bus.call(reg);
        }
    }
    ~BusListener() override { QDBusConnection::disconnectFromBus(QStringLiteral("busListener")); }
    BusListener(const BusListener &) = delete;
    BusListener &operator=(const BusListener &) = delete;

    bool isConnected() const { return m_bus.isConnected(); }

    void clear() { m_events.clear(); }
    const QList<BusEvent> &all() const { return m_events; }

    // The bus path Qt's bridge gives an object.
    static QString pathOf(QObject *object)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
        return iface ? QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface))
                     : QString();
    }

private slots:
    void heard(const QDBusMessage &message)
    {
        BusEvent e;
        e.kind = message.interface().section(QLatin1Char('.'), -1);
        e.member = message.member();
        e.path = message.path();
        const QList<QVariant> args = message.arguments();
        if (args.size() >= 2) {
            e.detail = args.at(0).toString();
            e.value = args.at(1).toInt();
        }
        const QString idText = e.path.section(QLatin1Char('/'), -1);
        bool ok = false;
        const QAccessible::Id id = idText.toUInt(&ok);
        if (QAccessibleInterface *iface = ok ? QAccessible::accessibleInterface(id) : nullptr) {
            if (iface->isValid()) {
                e.role = iface->role();
                e.name = iface->text(QAccessible::Name);
                e.object = iface->object();
                e.label = !e.name.isEmpty() || !e.object ? e.name
                                                         : QString::fromLatin1(e.object->metaObject()->className())
                        + QLatin1Char(' ') + e.object->objectName();
            }
        }
        m_events.append(e);
    }

private:
    QDBusConnection m_bus {QString()};
    QList<BusEvent> m_events;
};
