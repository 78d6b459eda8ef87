#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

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

namespace {

// Starts a private session bus from the tests' own configuration, which has no
// service folders: a notification daemon installed on the machine (dunst) is
// never started by it. Returns the bus's address, or nothing.
QByteArray startPrivateBus(QProcess &bus)
{
    bus.start(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--config-file=" TIDEWATCH_SOURCE_DIR "/tests/support/private-session-bus.conf"),
            QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!bus.waitForStarted() || !bus.waitForReadyRead(5000))
        return {};
    return bus.readLine().trimmed();
}

void stopBus(QProcess &bus)
{
    bus.kill();
    bus.waitForFinished();
}

} // namespace

class TestDBusNotifier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QByteArray address = startPrivateBus(m_bus);
        if (address.isEmpty())
            QSKIP("dbus-daemon is not available");
        // The notifier talks to "the session bus": make it this private one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void cleanupTestCase() { stopBus(m_bus); }

    // A notification daemon installed on the machine registers its service
    // file in a folder of XDG_DATA_DIRS; the private bus must not start it, or
    // it takes the notifications meant for a test's recorder.
    void installedServicesStayOut()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString marker = dir.filePath(QStringLiteral("activated"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("share/dbus-1/services"))));
        QFile service(dir.filePath(QStringLiteral("share/dbus-1/services/org.freedesktop.Notifications.service")));
        QVERIFY(service.open(QIODevice::WriteOnly));
        service.write(
            "[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/usr/bin/touch " + marker.toUtf8() + "\n");
        service.close();

        QProcess bus;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), dir.filePath(QStringLiteral("share")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("share")));
        bus.setProcessEnvironment(environment);
        const auto stop = qScopeGuard([&] { stopBus(bus); });
        const QByteArray address = startPrivateBus(bus);
        QVERIFY(!address.isEmpty());
        {
            QDBusConnection connection
                = QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("installed-check"));
            QVERIFY(connection.isConnected());
            const QStringList activatable = connection.interface()->activatableServiceNames().value();
            QVERIFY(!activatable.isEmpty()); // the bus itself
            QVERIFY2(!activatable.contains(QStringLiteral("org.freedesktop.Notifications")),
                qPrintable(activatable.join(u' ')));
            // Asked for by name, the service is unknown rather than started.
            QVERIFY(!connection.interface()->startService(QStringLiteral("org.freedesktop.Notifications")).isValid());
            QTest::qWait(200);
            QVERIFY(!QFile::exists(marker));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("installed-check"));
    }

    void noServiceIsNotAnError()
    {
        // Nothing owns the name yet: the call neither blocks (a blocking call
        // would wait out D-Bus's 25 s) nor fails visibly.
        QElapsedTimer elapsed;
        elapsed.start();
        DBusNotifier().notify(QStringLiteral("title"), QStringLiteral("body"));
        QVERIFY(elapsed.elapsed() < 10000);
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
