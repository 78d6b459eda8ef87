#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "platform/dbus/AtspiPageReader.h"
#include "support/TestMain.h"

namespace {

struct Ref
{
    QString service;
    QDBusObjectPath path;
};
struct Relation
{
    uint type = 0;
    QList<Ref> targets;
};

QDBusArgument &operator<<(QDBusArgument &arg, const Ref &ref)
{
    arg.beginStructure();
    arg << ref.service << ref.path;
    arg.endStructure();
    return arg;
}
const QDBusArgument &operator>>(const QDBusArgument &arg, Ref &ref)
{
    arg.beginStructure();
    arg >> ref.service >> ref.path;
    arg.endStructure();
    return arg;
}
QDBusArgument &operator<<(QDBusArgument &arg, const Relation &relation)
{
    arg.beginStructure();
    arg << relation.type << relation.targets;
    arg.endStructure();
    return arg;
}
const QDBusArgument &operator>>(const QDBusArgument &arg, Relation &relation)
{
    arg.beginStructure();
    arg >> relation.type >> relation.targets;
    arg.endStructure();
    return arg;
}

} // namespace

Q_DECLARE_METATYPE(Ref)
Q_DECLARE_METATYPE(Relation)
Q_DECLARE_METATYPE(PageReading)
Q_DECLARE_METATYPE(std::optional<QRect>)

namespace {

constexpr uint active = 1U << 1;
constexpr uint showing = 1U << 25;
constexpr uint embeds = 13;
constexpr uint documentWeb = 95;
constexpr uint panel = 39;

const BrowserPage widgets {QStringLiteral("https://github.com/acme/widgets"), QStringLiteral("acme/widgets\nline two")};

// One accessible object of the fake tree, by path below /org/a11y/atspi/accessible/.
struct Node
{
    uint role = panel;
    uint states = showing;
    QString name;
    QStringList children; // paths of this application
    QString embeds; // path of the embedded page, if any
    QString uri; // documents only
    QRect extents = {}; // on the screen; at the origin in window coordinates
};

// An accessibility bus with its registry and one application, served from a
// table. The same bus stands for the session bus, which tells where the
// accessibility bus is: here, itself.
struct FakeDesktop
{
    QMutex mutex;
    QString address;
    QString applicationName; // the application's unique name
    QHash<QString, Node> tree; // the application's objects; "root" is the application
    bool hang = false; // the application stops answering
    int unanswered = 0; // calls received while hanging
    int replacing = 0; // so many calls more find their object gone, as while tabs switch
};

// One connection's objects: the registry's (and the bus's), or the
// application's. Served on their own thread, since the reader blocks the
// test's thread while it asks.
class FakeService final : public QDBusVirtualObject
{
public:
    FakeService(FakeDesktop &desktop, bool registry) : m_desktop(desktop), m_registry(registry) { }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        QMutexLocker lock(&m_desktop.mutex);
        const QString path = message.path();
        const QString member = message.member();
        const QString app = m_desktop.applicationName;
        auto ref = [&](const QString &name) {
            return Ref {app, QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/") + name)};
        };
        if (m_registry) {
            if (member == QLatin1String("GetAddress"))
                return connection.send(message.createReply(m_desktop.address));
            return connection.send(message.createReply(QVariant::fromValue(QList<Ref> {ref(QStringLiteral("root"))})));
        }
        if (m_desktop.hang) {
            ++m_desktop.unanswered;
            message.setDelayedReply(true);
            return true;
        }
        const auto node = m_desktop.tree.constFind(path.section(QLatin1Char('/'), -1));
        if (m_desktop.replacing > 0 && node != m_desktop.tree.constEnd() && node->role == documentWeb) {
            --m_desktop.replacing;
            return connection.send(message.createErrorReply(QDBusError::UnknownObject, path));
        }
        if (node == m_desktop.tree.constEnd())
            return connection.send(message.createErrorReply(QDBusError::UnknownObject, path));
        QDBusMessage reply = message.createReply();
        if (member == QLatin1String("GetChildren")) {
            QList<Ref> children;
            for (const QString &child : node->children)
                children.append(ref(child));
            reply << QVariant::fromValue(children);
        } else if (member == QLatin1String("GetState")) {
            reply << QVariant::fromValue(QList<uint> {node->states, 0});
        } else if (member == QLatin1String("GetRole")) {
            reply << node->role;
        } else if (member == QLatin1String("GetRelationSet")) {
            QList<Relation> relations {{5, {ref(QStringLiteral("root"))}}};
            if (!node->embeds.isEmpty())
                relations.append({embeds, {ref(node->embeds)}});
            reply << QVariant::fromValue(relations);
        } else if (member == QLatin1String("GetAttributeValue")) {
            reply << node->uri;
        } else if (member == QLatin1String("GetExtents")) {
            // Screen coordinates (0) tell where the window is; window
            // coordinates put every window at the origin.
            const bool screen = message.arguments().value(0).toUInt() == 0;
            reply << (screen ? node->extents : QRect(QPoint(0, 0), node->extents.size()));
        } else if (member == QLatin1String("Get")) {
            reply << QVariant::fromValue(QDBusVariant(node->name));
        } else {
            return connection.send(message.createErrorReply(QDBusError::UnknownMethod, member));
        }
        return connection.send(reply);
    }
    QString introspect(const QString &) const override { return {}; }

private:
    FakeDesktop &m_desktop;
    const bool m_registry;
};

} // namespace

class TestAtspiPageReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qDBusRegisterMetaType<Ref>();
        qDBusRegisterMetaType<QList<Ref>>();
        qDBusRegisterMetaType<Relation>();
        qDBusRegisterMetaType<QList<Relation>>();
        qDBusRegisterMetaType<QList<uint>>();
        QVERIFY(m_dir.isValid());
        QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                    "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                    "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                         .arg(m_dir.path())
                         .toUtf8());
        config.close();
        m_bus.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--nofork"), QStringLiteral("--print-address"), QStringLiteral("--config-file"),
                config.fileName()});
        if (!m_bus.waitForStarted(5000))
            QSKIP("dbus-daemon is not installed");
        QVERIFY(m_bus.waitForReadyRead(5000));
        const QString address = QString::fromUtf8(m_bus.readLine()).trimmed();
        QVERIFY(!address.isEmpty());
        // The reader finds the accessibility bus through the session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        m_desktop.address = address;

        m_threadContext.moveToThread(&m_serviceThread);
        m_registry.moveToThread(&m_serviceThread);
        m_application.moveToThread(&m_serviceThread);
        m_serviceThread.start();
        bool registered = false;
        QMetaObject::invokeMethod(
            &m_threadContext,
            [&] {
                QDBusConnection registry = QDBusConnection::connectToBus(address, QStringLiteral("fake-registry"));
                QDBusConnection application
                    = QDBusConnection::connectToBus(address, QStringLiteral("fake-application"));
                registered
                    = registry.registerVirtualObject(QStringLiteral("/org/a11y"), &m_registry, QDBusConnection::SubPath)
                    && registry.registerService(QStringLiteral("org.a11y.Bus"))
                    && registry.registerService(QStringLiteral("org.a11y.atspi.Registry"))
                    && application.registerVirtualObject(
                        QStringLiteral("/org/a11y/atspi/accessible"), &m_application, QDBusConnection::SubPath);
                m_desktop.applicationName = application.baseService();
            },
            Qt::BlockingQueuedConnection);
        QVERIFY(registered);
        m_pid = QCoreApplication::applicationPid();
    }
    void cleanupTestCase()
    {
        QMetaObject::invokeMethod(
            &m_threadContext,
            [] {
                QDBusConnection::disconnectFromBus(QStringLiteral("fake-registry"));
                QDBusConnection::disconnectFromBus(QStringLiteral("fake-application"));
            },
            Qt::BlockingQueuedConnection);
        m_serviceThread.quit();
        m_serviceThread.wait();
        m_bus.kill();
        m_bus.waitForFinished();
    }

    void init()
    {
        // A browser window showing one of two tabs, and a hidden second window.
        QMutexLocker lock(&m_desktop.mutex);
        m_desktop.hang = false;
        m_desktop.replacing = 0;
        m_desktop.tree = {
            {QStringLiteral("root"),
                {0, showing, QStringLiteral("Chromium"), {QStringLiteral("hidden"), QStringLiteral("frame")}}},
            {QStringLiteral("hidden"),
                {23, 0, QStringLiteral("Other window"), {QStringLiteral("otherpage")}, QStringLiteral("otherpage")}},
            {QStringLiteral("otherpage"),
                {documentWeb, showing, QStringLiteral("Other"), {}, {}, QStringLiteral("https://other.example/")}},
            {QStringLiteral("frame"),
                {23, showing | active, QStringLiteral("Widgets - Chromium"), {QStringLiteral("view")},
                    QStringLiteral("page2")}},
            {QStringLiteral("view"), {panel, showing, {}, {QStringLiteral("page1"), QStringLiteral("page2")}}},
            {QStringLiteral("page1"),
                {documentWeb, 0, QStringLiteral("Background tab"), {}, {},
                    QStringLiteral("https://background.example/")}},
            {QStringLiteral("page2"),
                {documentWeb, showing, QStringLiteral("acme/widgets\nline two"), {}, {},
                    QStringLiteral("https://github.com/acme/widgets")}},
        };
    }

    // The active window's embedded page; without the relation, the showing
    // page below it; without an active window, the showing one's page.
    void readsTheActivePage_data()
    {
        QTest::addColumn<bool>("relation");
        QTest::addColumn<bool>("activeWindow");
        QTest::newRow("embeds relation") << true << true;
        QTest::newRow("showing document") << false << true;
        QTest::newRow("no active window") << true << false;
    }
    void readsTheActivePage()
    {
        QFETCH(bool, relation);
        QFETCH(bool, activeWindow);
        {
            QMutexLocker lock(&m_desktop.mutex);
            if (!relation)
                m_desktop.tree[QStringLiteral("frame")].embeds.clear();
            if (!activeWindow)
                m_desktop.tree[QStringLiteral("frame")].states = showing;
        }
        AtspiPageReader reader;
        QCOMPARE(reader.readPage(m_pid, std::nullopt, std::nullopt), PageReading::shown(widgets));
        // A process not on the bus shows no page.
        QCOMPARE(reader.readPage(m_pid + 1, std::nullopt, std::nullopt), PageReading::none());
    }

    // With several windows, the one titled as the window system's window in
    // front, whether or not the browser marks it active; a title no window
    // has, among several showing, is a tree changing under the read.
    void readsTheWindowInFront_data()
    {
        QTest::addColumn<bool>("bothShowing");
        QTest::addColumn<bool>("activeFrame");
        QTest::addColumn<QString>("title");
        QTest::addColumn<PageReading>("expected");
        const PageReading other
            = PageReading::shown({QStringLiteral("https://other.example/"), QStringLiteral("Other")});
        QTest::newRow("titled, the other one active") << false << true << "Other window" << other;
        QTest::newRow("titled, none active") << true << false << "Other window" << other;
        QTest::newRow("titled second, none active")
            << true << false << "Widgets - Chromium" << PageReading::shown(widgets);
        QTest::newRow("one showing, title not yet its")
            << false << false << "Gadgets - Chromium" << PageReading::shown(widgets);
        QTest::newRow("several showing, title not yet any")
            << true << false << "Gadgets - Chromium" << PageReading::unanswered();
    }
    void readsTheWindowInFront()
    {
        QFETCH(bool, bothShowing);
        QFETCH(bool, activeFrame);
        QFETCH(QString, title);
        QFETCH(PageReading, expected);
        {
            QMutexLocker lock(&m_desktop.mutex);
            if (bothShowing)
                m_desktop.tree[QStringLiteral("hidden")].states = showing;
            if (!activeFrame)
                m_desktop.tree[QStringLiteral("frame")].states = showing;
        }
        AtspiPageReader reader(2000);
        QCOMPARE(reader.readPage(m_pid, title, std::nullopt), expected);
    }

    // Two windows whose pages share a title share their name too: only the
    // place of each on the screen, against that of the window in front, tells
    // them apart (as the browser tells it: in its own units on a screen it
    // scales, the window's pixels divided by its scale). Where that cannot
    // tell them apart either, neither is read as the other.
    void tellsWindowsOfOneTitleApart_data()
    {
        QTest::addColumn<QRect>("firstAt");
        QTest::addColumn<QRect>("secondAt");
        QTest::addColumn<std::optional<QRect>>("front");
        QTest::addColumn<PageReading>("expected");
        const PageReading first
            = PageReading::shown({QStringLiteral("https://other.example/"), QStringLiteral("Other")});
        const PageReading second = PageReading::shown(widgets);
        const QRect at10(10, 10, 1050, 780);
        const QRect at20(20, 20, 1050, 780);
        QTest::newRow("the first one's place") << at10 << at20 << std::optional(at10) << first;
        QTest::newRow("the second one's place") << at10 << at20 << std::optional(at20) << second;
        QTest::newRow("the second one's place, scaled twice")
            << QRect(10, 10, 525, 390) << QRect(20, 20, 525, 390) << std::optional(QRect(40, 40, 1050, 780)) << second;
        QTest::newRow("one exactly there, one only at a scale")
            << QRect(10, 10, 525, 390) << at20 << std::optional(at20) << second;
        QTest::newRow("both at one place") << QRect(0, 0, 1366, 768) << QRect(0, 0, 1366, 768)
                                           << std::optional(QRect(0, 0, 1366, 768)) << PageReading::unanswered();
        QTest::newRow("neither at the window's place")
            << at10 << at20 << std::optional(QRect(300, 200, 800, 600)) << PageReading::unanswered();
        QTest::newRow("the window's place unknown")
            << at10 << at20 << std::optional<QRect>() << PageReading::unanswered();
    }
    void tellsWindowsOfOneTitleApart()
    {
        QFETCH(QRect, firstAt);
        QFETCH(QRect, secondAt);
        QFETCH(std::optional<QRect>, front);
        QFETCH(PageReading, expected);
        const QString title = QStringLiteral("Dashboard - Chromium");
        {
            QMutexLocker lock(&m_desktop.mutex);
            Node &firstWindow = m_desktop.tree[QStringLiteral("hidden")];
            Node &secondWindow = m_desktop.tree[QStringLiteral("frame")];
            firstWindow.states = secondWindow.states = showing;
            firstWindow.name = secondWindow.name = title;
            firstWindow.extents = firstAt;
            secondWindow.extents = secondAt;
        }
        AtspiPageReader reader(2000);
        QCOMPARE(reader.readPage(m_pid, title, front), expected);
    }

    // A browser that answers it has no window shows none; a page without an
    // address yet (one being built, as a tab shown for the first time) is no
    // answer; a tree that changes under the read is asked once more, and is
    // no answer when it keeps changing.
    void answersApartFromNoAnswer_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<PageReading>("expected");
        QTest::newRow("page without address") << "no address" << PageReading::unanswered();
        QTest::newRow("no window") << "no window" << PageReading::none();
        QTest::newRow("page replaced once") << "replaced once" << PageReading::shown(widgets);
        QTest::newRow("page replaced on both attempts") << "replaced twice" << PageReading::unanswered();
        QTest::newRow("no page showing") << "none showing" << PageReading::unanswered();
    }
    void answersApartFromNoAnswer()
    {
        QFETCH(QString, change);
        QFETCH(PageReading, expected);
        {
            QMutexLocker lock(&m_desktop.mutex);
            auto &tree = m_desktop.tree;
            if (change == QLatin1String("no address"))
                tree[QStringLiteral("page2")].uri.clear();
            else if (change == QLatin1String("no window"))
                tree[QStringLiteral("root")].children.clear();
            else if (change == QLatin1String("replaced once"))
                m_desktop.replacing = 1;
            else if (change == QLatin1String("replaced twice"))
                m_desktop.replacing = 2;
            else if (change == QLatin1String("none showing")) {
                tree[QStringLiteral("frame")].embeds.clear();
                tree[QStringLiteral("page2")].states = 0;
            }
        }
        AtspiPageReader reader(2000);
        QCOMPARE(reader.readPage(m_pid, std::nullopt, std::nullopt), expected);
        QMutexLocker lock(&m_desktop.mutex);
        QCOMPARE(m_desktop.replacing, 0);
    }

    // A browser that stops answering costs one time limit per read, then
    // answers again as soon as it does: the read waits out one unanswered
    // call and asks nothing more (a limit per call would wait out several).
    void hungBrowserGivesUpInTime()
    {
        AtspiPageReader reader(100);
        QCOMPARE(reader.readPage(m_pid, std::nullopt, std::nullopt), PageReading::shown(widgets));
        {
            QMutexLocker lock(&m_desktop.mutex);
            m_desktop.hang = true;
            m_desktop.unanswered = 0;
        }
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(reader.readPage(m_pid, std::nullopt, std::nullopt), PageReading::unanswered());
        // Within seconds however loaded the machine; the time itself is not checked.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        {
            QMutexLocker lock(&m_desktop.mutex);
            QCOMPARE(m_desktop.unanswered, 1);
            m_desktop.hang = false;
        }
        QCOMPARE(reader.readPage(m_pid, std::nullopt, std::nullopt), PageReading::shown(widgets));
    }

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
    QThread m_serviceThread;
    QObject m_threadContext;
    FakeDesktop m_desktop;
    FakeService m_registry {m_desktop, true};
    FakeService m_application {m_desktop, false};
    qint64 m_pid = 0;
};

TIDEWATCH_TEST_MAIN(TestAtspiPageReader)
#include "tst_atspipagereader.moc"
