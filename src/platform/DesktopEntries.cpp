/*
 * Reads desktop entry files into a table keyed by id and matches windows to them. The constructor
 * walks each folder in order, derives each file's id from its relative path, parses it in a
 * language taken from the argument or the environment, and keeps the first result per id. Hidden
 * and non-application files leave an empty placeholder, so later folders cannot replace them.
 * match looks in that table by StartupWMClass, then by a file name made from the class, then by
 * GTK application id. identify turns the match, or the window's own names, into the reported
 * identity.
 */
#include "platform/DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>

#include "platform/AppAliases.h"

namespace {

// Undoes the s, n, t and r escapes; any other escaped character, a backslash included, is kept
// without the backslash before it.
QString unescape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is copied as is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        // Consumes the escaped character as well, so the loop's ++i moves past both.
        const QChar e = value.at(++i);
        switch (e.unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        default:
            out += e;
            break;
        }
    }
    return out;
}

// "de_DE.UTF-8@euro" gives the keys to try, most specific first: de_DE@euro, de_DE, de@euro, de.
QStringList localeKeys(const QString &locale)
{
    QString lang = locale;
    QString modifier;
    if (const qsizetype at = lang.indexOf(QLatin1Char('@')); at >= 0) {
        modifier = lang.mid(at);
        lang.truncate(at);
    }
    if (const qsizetype dot = lang.indexOf(QLatin1Char('.')); dot >= 0)
        lang.truncate(dot);
    QStringList keys;
    // base is the text before the first underscore, or the whole language when there is no region,
    // in which case the region keys are skipped.
    const QString base = lang.section(QLatin1Char('_'), 0, 0);
    if (lang.contains(QLatin1Char('_'))) {
        if (!modifier.isEmpty())
            keys << lang + modifier;
        keys << lang;
    }
    if (!modifier.isEmpty())
        keys << base + modifier;
    // C and POSIX name no language: for them, or an empty locale, the list is empty and only plain
    // Name applies.
    if (!base.isEmpty() && base != QLatin1String("C") && base != QLatin1String("POSIX"))
        keys << base;
    return keys;
}

} // namespace

QStringList DesktopEntries::defaultDirectories()
{
    QStringList roots;
    const QString home = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
    roots << home;
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    // An empty XDG_DATA_DIRS falls back to the two standard system roots.
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    // SkipEmptyParts drops the empty pieces left by doubled or trailing colons.
    roots << dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Flatpak exports its applications here; sessions started without the
    // flatpak profile script do not list them.
    for (const QString &extra :
        {home + QStringLiteral("/flatpak/exports/share"), QStringLiteral("/var/lib/flatpak/exports/share")}) {
        // Appended last, so these roots lose to every folder already listed.
        if (!roots.contains(extra))
            roots << extra;
    }
    QStringList result;
    for (const QString &root : roots)
        result << QDir::cleanPath(root + QStringLiteral("/applications"));
    // Duplicates are removed after cleanPath so that different spellings of one folder collapse;
    // the first copy is kept, which keeps the precedence order.
    result.removeDuplicates();
    return result;
}

DesktopEntries::DesktopEntries(const QStringList &directories, const QString &locale)
{
    // An explicit locale wins; otherwise a non-empty LC_ALL, else LC_MESSAGES when set, else LANG.
    const QString language
        = locale.isEmpty() ? qEnvironmentVariable("LC_MESSAGES", qEnvironmentVariable("LANG")) : locale;
    const QString lcAll = qEnvironmentVariable("LC_ALL");
    const QString chosen = locale.isEmpty() && !lcAll.isEmpty() ? lcAll : language;
    for (const QString &dir : directories) {
        QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The id is the path below the folder, with slashes turned into dashes:
            // "kde/foo.desktop" gives "kde-foo" once chop removes the eight-character extension.
            QString id = QDir(dir).relativeFilePath(path);
            id.chop(8); // ".desktop"
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (m_byId.contains(id))
                continue; // an earlier folder overrides a later one
            QFile file(path);
            // An unreadable file leaves the id unclaimed, so a later folder's file of that id can
            // still fill it.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const std::optional<DesktopEntry> entry = parse(id, file.readAll(), chosen);
            // Non-application entries take this path too; match treats the placeholder's empty id
            // as no entry.
            if (!entry) {
                // A hidden entry in an earlier folder deletes the later ones.
                m_byId.insert(id, DesktopEntry {});
                continue;
            }
            m_byId.insert(id, *entry);
            // The first entry to claim a StartupWMClass keeps it; later entries with that class
            // cannot be found through it.
            if (!entry->startupWMClass.isEmpty() && !m_idByStartupWMClass.contains(entry->startupWMClass))
                m_idByStartupWMClass.insert(entry->startupWMClass, id);
        }
    }
}

std::optional<DesktopEntry> DesktopEntries::parse(const QString &id, const QByteArray &text, const QString &locale)
{
    const QStringList keys = localeKeys(locale);
    DesktopEntry entry {id, {}, {}};
    int namePriority = keys.size() + 1; // lower is better; plain "Name" is keys.size()
    bool inMainGroup = false;
    bool isApplication = false;
    for (const QByteArray &rawLine : text.split('\n')) {
        // Each line is decoded as UTF-8 and trimmed, which also drops the carriage return of CRLF
        // files.
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any group header switches state, so keys in groups after the main one are ignored.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines without an equals sign (-1) and lines whose key is empty (0).
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // Trimmed before unescaping, so an escaped space at either end survives as a real space.
        const QString value = unescape(line.mid(eq + 1).trimmed());
        if (key == QLatin1String("Type")) {
            isApplication = value == QLatin1String("Application");
        } else if (key == QLatin1String("Hidden") && value == QLatin1String("true")) {
            // Only the exact text "true" hides the entry, and it ends parsing whatever follows.
            return std::nullopt;
        } else if (key == QLatin1String("StartupWMClass")) {
            entry.startupWMClass = value;
        } else if (key == QLatin1String("Name")) {
            // Plain Name is taken only when nothing better was seen; the strict comparison keeps a
            // second plain Name from replacing the first.
            if (keys.size() < namePriority) {
                entry.name = value;
                namePriority = keys.size();
            }
        } else if (key.startsWith(QLatin1String("Name["))) {
            // mid strips "Name[" and "]": with keys de_DE and de, Name[de_DE] gets 0 and beats
            // Name[de] (1) or plain Name (2), whatever their order in the file.
            const qsizetype priority = keys.indexOf(key.mid(5, key.size() - 6));
            if (priority >= 0 && priority < namePriority) {
                entry.name = value;
                namePriority = int(priority);
            }
        }
    }
    // The type is checked only after all lines, so Type may appear anywhere in the group.
    if (!isApplication)
        return std::nullopt;
    return entry;
}

std::optional<DesktopEntry> DesktopEntries::match(const WindowIdentity &window) const
{
    // An empty query, an unknown id and a placeholder with an empty id all give no entry.
    auto byId = [this](const QString &id) -> std::optional<DesktopEntry> {
        if (id.isEmpty())
            return std::nullopt;
        const auto it = m_byId.constFind(id);
        if (it == m_byId.constEnd() || it->id.isEmpty())
            return std::nullopt;
        return *it;
    };
    // At each stage the instance is tried before the class.
    for (const QString &wmClass : {window.wmInstance, window.wmClass}) {
        if (wmClass.isEmpty())
            continue;
        if (const auto it = m_idByStartupWMClass.constFind(wmClass); it != m_idByStartupWMClass.constEnd())
            if (auto entry = byId(*it))
                return entry;
    }
    for (const QString &wmClass : {window.wmInstance, window.wmClass}) {
        QString id = wmClass;
        // A class "Foo Bar" tries "Foo-Bar", then "foo-bar".
        id.replace(QLatin1Char(' '), QLatin1Char('-'));
        if (auto entry = byId(id))
            return entry;
        if (auto entry = byId(id.toLower()))
            return entry;
    }
    return byId(window.gtkApplicationId);
}

ApplicationIdentity DesktopEntries::identify(const std::optional<DesktopEntry> &entry, const WindowIdentity &window)
{
    ApplicationIdentity identity;
    // An entry with an empty name falls back to the class; with neither, localizedName stays unset
    // rather than empty.
    if (entry && !entry->name.isEmpty())
        identity.localizedName = entry->name;
    else if (!window.wmClass.isEmpty())
        identity.localizedName = window.wmClass;

    QString id;
    if (entry)
        id = entry->id;
    // The first non-empty of entry id, instance, class and executable is used.
    for (const QString &fallback : {window.wmInstance, window.wmClass, window.executable}) {
        if (!id.isEmpty())
            break;
        id = fallback;
    }
    // With all of them empty, bundleIdentifier stays unset.
    if (!id.isEmpty())
        identity.bundleIdentifier = bundleIdentifierForDesktopId(id);
    return identity;
}
