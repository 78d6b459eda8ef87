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
//   a11ytool PID WIDTH HEIGHT focus NAME
//     gives the keyboard focus to the first of those objects named NAME, as a
//     screen reader's "focus this" does; fails when there is none or it
//     refuses.
//   a11ytool PID WIDTH HEIGHT describe NAME
//     prints the accessible description of the first of them named NAME.
#include <cstdio>
#include <optional>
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
// With an action, the walk looks for the object of that name instead of listing.
QString action;
QString wanted;
std::optional<Object> found;

void walk(const Object &o, QSet<QString> &seen, int depth)
{
    const uint bits = stateBits(o);
    if (found || depth > 40 || seen.contains(o.path) || !(bits & (1u << showingBit)))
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
    if (!action.isEmpty()) {
        if (name == wanted) {
            found = o;
            return;
        }
    } else {
        const QString role = text(o, accessible, QStringLiteral("GetRoleName"));
        std::printf("%d\t%d\t%d\t%d\t%s\t%s\t%s\n", x, y, w, h, qPrintable(role), qPrintable(name),
            qPrintable(stateNames(bits)));
    }
    if (w > 0 && h > 0 && !screen.intersects(QRect(x, y, w, h)))
        return;
    for (const Object &child : children(o))
        walk(child, seen, depth + 1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 6) {
        action = QString::fromLocal8Bit(argv[4]);
        wanted = QString::fromLocal8Bit(argv[5]);
    }
    if ((argc != 4 && argc != 6)
        || (argc == 6 && action != QLatin1String("focus") && action != QLatin1String("describe"))) {
        std::fprintf(stderr, "usage: a11ytool PID WIDTH HEIGHT [focus|describe NAME]\n");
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
        if (action.isEmpty())
            return 0;
        if (!found)
            return 1;
        if (action == QLatin1String("describe")) {
            std::printf("%s\n",
                qPrintable(text(*found, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                    {accessible, QStringLiteral("Description")})));
            return 0;
        }
        const QDBusMessage granted
            = call(*found, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GrabFocus"));
        return granted.type() == QDBusMessage::ReplyMessage && !granted.arguments().isEmpty()
                && granted.arguments().constFirst().toBool()
            ? 0
            : 1;
    }
    return 1;
}
