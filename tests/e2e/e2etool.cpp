// A small helper for the end-to-end scripts, so they need nothing but Debian's
// X tools and this program:
//   e2etool screenshot FILE.png   grab the whole X screen to a PNG
//   e2etool notifications LOG     own org.freedesktop.Notifications on the
//                                 session bus and append "summary|body" lines to LOG
#include <cstdio>

#include <QDBusConnection>
#include <QDBusVariant>
#include <QFile>
#include <QGuiApplication>
#include <QObject>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

// With ExportAllSlots at registration, each public slot below becomes a method of the interface
// named in Q_CLASSINFO; the reference parameters of GetServerInformation go back to the caller as
// extra out arguments after the returned name.
class NotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    explicit NotificationService(const QString &logPath) : m_log(logPath) {}

public slots:
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        vendor = QStringLiteral("tidewatch-tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("e2etool");
    }
    uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        // Each call reopens the log in append mode and closes it when f leaves scope, so a script
        // can read the lines while the service still runs; if the open fails, nothing is logged
        // but an id is still returned.
        QFile f(m_log);
        if (f.open(QIODevice::Append | QIODevice::Text)) {
            QTextStream out(&f);
            out << appName << '|' << summary << '|' << body << '\n';
        }
        // Ids start at 1 and rise by one per call, so 0 is never handed out.
        return ++m_id;
    }
    void CloseNotification(uint) {}

private:
    QString m_log;
    uint m_id = 0;
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("screenshot")) {
        QScreen *screen = QGuiApplication::primaryScreen();
        // Window id 0 is the X root window, so the grab covers the whole screen.
        if (!screen || !screen->grabWindow(0).save(args[2], "PNG")) {
            std::fprintf(stderr, "e2etool: cannot grab the screen\n");
            return 1;
        }
        return 0;
    }
    if (args.size() == 3 && args[1] == QLatin1String("notifications")) {
        NotificationService service(args[2]);
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The object is registered before the name is taken, so a call that arrives once the name
        // is owned finds it; taking the name fails if another process already owns it.
        if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                QDBusConnection::ExportAllSlots)
            || !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
            std::fprintf(stderr, "e2etool: cannot own org.freedesktop.Notifications\n");
            return 1;
        }
        // Runs until the process is killed, with service kept alive on the stack.
        return app.exec();
    }
    std::fprintf(stderr, "usage: e2etool screenshot FILE | e2etool notifications LOG\n");
    // Exit code 2 marks bad arguments, apart from 1 for a failed grab or name.
    return 2;
}

#include "e2etool.moc"
