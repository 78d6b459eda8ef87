#include "core/BrowserTracker.h"

#include <QUrl>

#include "data/models/TextTrim.h"
#include "platform/Clock.h"
#include "platform/ScriptHost.h"
#include "platform/Workspace.h"

namespace {

const QString separator = QStringLiteral("|||");

// The Safari-style text: the tab's URL and title, or the browser's name when
// it has no window. `tab` names the tab, `titleProperty` its title.
QString tabScript(const QString &name, const QString &tab, const QString &titleProperty)
{
    return QStringLiteral("tell application \"") + name + QStringLiteral("\"\n    try\n        set u to URL of ") + tab
        + QStringLiteral("\n        set t to ") + titleProperty + QStringLiteral(" of ") + tab
        + QStringLiteral("\n        return u & \"|||\" & t\n    on error\n        return \"about:blank|||") + name
        + QStringLiteral("\"\n    end try\nend tell");
}

QString safariLike(const QString &name)
{
    return tabScript(name, QStringLiteral("current tab of front window"), QStringLiteral("name"));
}

const QString &arcScript()
{
    static const QString text = QStringLiteral("tell application \"Arc\"\n"
                                               "    try\n"
                                               "        tell front window\n"
                                               "            set u to URL of active tab\n"
                                               "            set t to title of active tab\n"
                                               "            return u & \"|||\" & t\n"
                                               "        end tell\n"
                                               "    on error\n"
                                               "        return \"about:blank|||Arc\"\n"
                                               "    end try\n"
                                               "end tell");
    return text;
}

const QString &firefoxScript()
{
    static const QString text = QStringLiteral("tell application \"Firefox\"\n"
                                               "    try\n"
                                               "        set t to name of front window\n"
                                               "        return \"firefox://active|||\" & t\n"
                                               "    on error\n"
                                               "        return \"firefox://active|||Firefox\"\n"
                                               "    end try\n"
                                               "end tell");
    return text;
}

// The name goes between quotation marks inside the script; a quotation mark or
// backslash in it would otherwise end the text early and let the rest of the
// name run as script.
QString escapedForScript(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return text;
}

} // namespace

BrowserTracker::BrowserTracker(ScriptHost &scripts, const Workspace &workspace, const Clock &clock)
    : m_scripts(scripts), m_workspace(workspace), m_clock(clock)
{
}

BrowserTracker::~BrowserTracker() = default;

const QSet<QString> &BrowserTracker::browserBundleIDs()
{
    static const QSet<QString> ids {
        QStringLiteral("com.apple.Safari"),
        QStringLiteral("com.google.Chrome"),
        QStringLiteral("com.google.Chrome.canary"),
        QStringLiteral("org.mozilla.firefox"),
        QStringLiteral("company.thebrowser.Browser"),
        QStringLiteral("com.brave.Browser"),
        QStringLiteral("com.brave.Browser.beta"),
        QStringLiteral("com.microsoft.edgemac"),
        QStringLiteral("com.microsoft.edgemac.Beta"),
        QStringLiteral("com.operasoftware.Opera"),
        QStringLiteral("com.vivaldi.Vivaldi"),
        QStringLiteral("com.kagi.kagimacOS"),
    };
    return ids;
}

bool BrowserTracker::isBrowser(const QString &bundleID)
{
    return browserBundleIDs().contains(bundleID);
}

std::optional<TabInfo> BrowserTracker::getActiveTab(const QString &bundleID)
{
    // Timed on the steady clock: a wall clock set back would otherwise keep
    // an old tab for as long as it went back.
    const double now = m_clock.steadyNow();
    m_lateBy = 0.0;
    if (const auto it = m_cache.constFind(bundleID); it != m_cache.constEnd() && now - it->time < cacheLifetime)
        return it->info;
    std::optional<TabInfo> info = fetchTabInfo(bundleID);
    if (info)
        m_cache.insert(bundleID, CachedTab {*info, now});
    return info;
}

std::optional<TabInfo> BrowserTracker::fetchTabInfo(const QString &bundleID)
{
    const std::shared_ptr<CompiledScript> script = compiledScript(scriptSource(bundleID));
    if (!script)
        return std::nullopt;
    const std::optional<QString> answer = script->run();
    m_lateBy = script->lateBy();
    if (!answer)
        return std::nullopt;
    return parseAnswer(*answer);
}

std::optional<TabInfo> BrowserTracker::parseAnswer(const QString &answer)
{
    if (!answer.contains(separator))
        return std::nullopt;
    const QStringList parts = answer.split(separator);
    if (parts.size() < 2)
        return std::nullopt;
    // Line breaks stay: they are part of what the browser said.
    const QString url = trimSpaces(parts.at(0));
    return TabInfo {url, trimSpaces(parts.at(1)), extractDomain(url)};
}

std::shared_ptr<CompiledScript> BrowserTracker::compiledScript(const QString &source)
{
    if (const auto it = m_compiledScripts.constFind(source); it != m_compiledScripts.constEnd())
        return *it;
    std::shared_ptr<CompiledScript> script = m_scripts.compile(source);
    if (script)
        m_compiledScripts.insert(source, script);
    return script;
}

QString BrowserTracker::scriptSource(const QString &bundleID) const
{
    if (bundleID == QLatin1String("com.apple.Safari"))
        return safariLike(QStringLiteral("Safari"));
    if (bundleID == QLatin1String("org.mozilla.firefox"))
        return firefoxScript();
    if (bundleID == QLatin1String("company.thebrowser.Browser"))
        return arcScript();
    if (bundleID == QLatin1String("com.kagi.kagimacOS"))
        return safariLike(QStringLiteral("Orion"));
    QString name = QStringLiteral("Google Chrome");
    for (const RunningApplication &app : m_workspace.runningApplications()) {
        if (app.bundleIdentifier == bundleID) {
            if (app.localizedName)
                name = *app.localizedName;
            break;
        }
    }
    return genericScript(name);
}

QString BrowserTracker::genericScript(const QString &applicationName)
{
    return tabScript(
        escapedForScript(applicationName), QStringLiteral("active tab of first window"), QStringLiteral("title"));
}

QString BrowserTracker::extractDomain(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return url;
    // QUrl::host() lower-cases; the domain keeps the case it was written in,
    // so cut the host out of the authority by hand.
    const qsizetype start = url.indexOf(QLatin1String("//"));
    if (start < 0)
        return url;
    qsizetype end = start + 2;
    while (end < url.size() && url.at(end) != QLatin1Char('/') && url.at(end) != QLatin1Char('?')
        && url.at(end) != QLatin1Char('#'))
        ++end;
    QString host = url.mid(start + 2, end - start - 2);
    if (const qsizetype at = host.lastIndexOf(QLatin1Char('@')); at >= 0)
        host = host.mid(at + 1);
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        host = host.mid(1, close > 0 ? close - 1 : host.size() - 1);
    } else if (const qsizetype colon = host.lastIndexOf(QLatin1Char(':')); colon >= 0) {
        host.truncate(colon);
    }
    if (host.isEmpty())
        return url;
    if (host.startsWith(QLatin1String("www.")))
        return host.mid(4);
    return host;
}
