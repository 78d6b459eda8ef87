#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>

#include "platform/dbus/DBusNotifier.h"
#include "support/TestMain.h"

// Plays the desktop's notification service on a private bus and keeps what it is sent.
class RecordingNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call
    {
        QString appName;
        uint replacesId;
        QString summary;
        QString body;
        QVariantMap hints;
        int timeout;
    };
    QList<Call> m_calls;

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &, const QString &summary, const QString &body,
        const QStringList &, const QVariantMap &hints, int timeout)
    {
        m_calls.append({appName, replacesId, summary, body, hints, timeout});
        return uint(m_calls.size());
    }
};

class TestDBusNotifier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_bus.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_bus.waitForStarted() || !m_bus.waitForReadyRead(5000))
            QSKIP("dbus-daemon is not available");
        const QByteArray address = m_bus.readLine().trimmed();
        // The notifier talks to "the session bus": make it this private one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void cleanupTestCase()
    {
        m_bus.kill();
        m_bus.waitForFinished();
    }

    void noServiceIsNotAnError()
    {
        // Nothing owns the name yet: the call neither blocks nor fails visibly.
        QElapsedTimer elapsed;
        elapsed.start();
        DBusNotifier().notify(QStringLiteral("title"), QStringLiteral("body"));
        QVERIFY(elapsed.elapsed() < 1000);
    }

    void postsSilentNotificationsAsTidewatch()
    {
        QDBusConnection service = QDBusConnection::connectToBus(
            QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS")), QStringLiteral("notification-service"));
        RecordingNotifications recorder;
        QVERIFY(service.registerObject(
            QStringLiteral("/org/freedesktop/Notifications"), &recorder, QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.Notifications")));

        DBusNotifier().notify(
            QStringLiteral("🍅 Focus session complete!"), QStringLiteral("Great work! Time for a break."));
        QTRY_COMPARE(recorder.m_calls.size(), 1);
        const RecordingNotifications::Call &call = recorder.m_calls.first();
        QCOMPARE(call.appName, QStringLiteral("Tidewatch"));
        QCOMPARE(call.replacesId, 0u);
        QCOMPARE(call.summary, QStringLiteral("🍅 Focus session complete!"));
        QCOMPARE(call.body, QStringLiteral("Great work! Time for a break."));
        QCOMPARE(call.hints.value(QStringLiteral("suppress-sound")), QVariant(true));
        QCOMPARE(call.timeout, -1);

        service.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("notification-service"));
    }

private:
    QProcess m_bus;
};

TIDEWATCH_TEST_MAIN(TestDBusNotifier)
#include "tst_dbusnotifier.moc"
