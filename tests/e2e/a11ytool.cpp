// Lists what a running program shows on the accessibility bus (AT-SPI), so a
// script can find a control by its accessible name and click it where it
// really is, and read the text a label shows:
//   a11ytool PID WIDTH HEIGHT
//     one line per showing object, depth first:
//     "X<TAB>Y<TAB>W<TAB>H<TAB>ROLE<TAB>NAME<TAB>STATES" in screen pixels,
//     STATES being those of "focused", "checked", "selected" and "pressed"
//     the object has, joined by commas. What lies
//     wholly outside the screen (WIDTH x HEIGHT) is listed without its
//     children: a long list scrolled away would take seconds to walk.
#include <cstdio>
#include <utility>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QRect>
#include <QSet>
#include <QStringList>

namespace {

const QString busName = QStringLiteral("a11y");
const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
constexpr int showingBit = 25;
// The AT-SPI state bits the scripts ask about.
const std::pair<int, const char *> namedStates[] = {{12, "focused"}, {4, "checked"}, {23, "selected"}, {20, "pressed"}};

struct Object
{
    QString service;
    QString path;
};

QDBusMessage call(const Object &o, const QString &interface, const QString &method, const QVariantList &args = {})
{
    QDBusMessage m = QDBusMessage::createMethodCall(o.service, o.path, interface, method);
    m.setArguments(args);
    m.setAutoStartService(false);
    return QDBusConnection(busName).call(m, QDBus::Block, 2000);
}

QList<Object> children(const Object &o)
{
    QList<Object> list;
    const QDBusMessage reply = call(o, accessible, QStringLiteral("GetChildren"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a(so)"))
        return list;
    const QDBusArgument array = reply.arguments().constFirst().value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        QString service;
        QDBusObjectPath path;
        array.beginStructure();
        array >> service >> path;
        array.endStructure();
        list.append(Object {service, path.path()});
    }
    array.endArray();
    return list;
}

// The first word of the object's state set; 0 when it cannot be read.
uint stateBits(const Object &o)
{
    const QDBusMessage reply = call(o, accessible, QStringLiteral("GetState"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("au"))
        return 0;
    const QDBusArgument array = reply.arguments().constFirst().value<QDBusArgument>();
    QList<uint> words;
    array.beginArray();
    while (!array.atEnd()) {
        uint w = 0;
        array >> w;
        words.append(w);
    }
    array.endArray();
    return words.isEmpty() ? 0 : words.at(0);
}

QString stateNames(uint bits)
{
    QStringList names;
    for (const auto &[bit, name] : namedStates)
        if (bits & (1u << bit))
            names.append(QString::fromLatin1(name));
    return names.join(QLatin1Char(','));
}

QString text(const Object &o, const QString &interface, const QString &method, const QVariantList &args = {})
{
    const QDBusMessage reply = call(o, interface, method, args);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    QVariant v = reply.arguments().constFirst();
    if (v.canConvert<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v.toString();
}

QRect screen;

void walk(const Object &o, QSet<QString> &seen, int depth)
{
    const uint bits = stateBits(o);
    if (depth > 40 || seen.contains(o.path) || !(bits & (1u << showingBit)))
        return;
    seen.insert(o.path);
    int x = 0, y = 0, w = 0, h = 0;
    const QDBusMessage ext = call(o, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"), {0u});
    if (ext.type() == QDBusMessage::ReplyMessage && !ext.arguments().isEmpty()) {
        const QDBusArgument box = ext.arguments().constFirst().value<QDBusArgument>();
        box.beginStructure();
        box >> x >> y >> w >> h;
        box.endStructure();
    }
    QString name = text(o, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
        {accessible, QStringLiteral("Name")});
    name.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QString role = text(o, accessible, QStringLiteral("GetRoleName"));
    std::printf(
        "%d\t%d\t%d\t%d\t%s\t%s\t%s\n", x, y, w, h, qPrintable(role), qPrintable(name), qPrintable(stateNames(bits)));
    if (w > 0 && h > 0 && !screen.intersects(QRect(x, y, w, h)))
        return;
    for (const Object &child : children(o))
        walk(child, seen, depth + 1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: a11ytool PID WIDTH HEIGHT\n");
        return 2;
    }
    screen = QRect(0, 0, QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
    const uint pid = QString::fromLocal8Bit(argv[1]).toUInt();
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    ask.setAutoStartService(false);
    const QDBusMessage address = QDBusConnection::sessionBus().call(ask);
    if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty())
        return 1;
    QDBusConnection bus = QDBusConnection::connectToBus(address.arguments().constFirst().toString(), busName);
    if (!bus.isConnected())
        return 1;
    const Object root {QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")};
    for (const Object &application : children(root)) {
        QDBusMessage ownerOf = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("GetConnectionUnixProcessID"));
        ownerOf.setArguments({application.service});
        const QDBusMessage owner = bus.call(ownerOf);
        if (owner.type() != QDBusMessage::ReplyMessage || owner.arguments().constFirst().toUInt() != pid)
            continue;
        QSet<QString> seen;
        for (const Object &window : children(application))
            walk(window, seen, 0);
        return 0;
    }
    return 1;
}
