#pragma once

#include <memory>
#include <optional>

#include <QHash>
#include <QSet>
#include <QString>

#include "core/TabInfo.h"

class Clock;
class CompiledScript;
class ScriptHost;
class Workspace;

// Reads the active tab of the frontmost web browser by running a small script
// for it. Each script text is compiled once; each browser's last good answer
// is reused for a few seconds. Used only on the sampler's worker thread.
class BrowserTracker final
{
public:
    BrowserTracker(ScriptHost &scripts, const Workspace &workspace, const Clock &clock);
    ~BrowserTracker();

    static constexpr double cacheLifetime = 3.0;

    static const QSet<QString> &browserBundleIDs();
    static bool isBrowser(const QString &bundleID);

    // The active tab, or none when it cannot be read. A failed read is not
    // cached and leaves an older reading unused.
    std::optional<TabInfo> getActiveTab(const QString &bundleID);
    // How late the browser told the last tab read, or that it had none: the
    // seconds before the read since which it had been in front, when the
    // browser did not answer as its window's title changed. 0 when it
    // answered in time, and for a tab from the cache.
    double lateBy() const { return m_lateBy; }

    // The host of a URL without one leading lower-case "www.", in the case it
    // was written; the text itself when it has no host.
    static QString extractDomain(const QString &url);

    // An answer "URL|||title" as a tab; none without the separator.
    static std::optional<TabInfo> parseAnswer(const QString &answer);

    // The script that asks this browser for its tab.
    QString scriptSource(const QString &bundleID) const;
    // The script for Chromium-family browsers, addressed by their name.
    static QString genericScript(const QString &applicationName);

private:
    std::optional<TabInfo> fetchTabInfo(const QString &bundleID);
    std::shared_ptr<CompiledScript> compiledScript(const QString &source);

    struct CachedTab
    {
        TabInfo info;
        double time = 0.0;
    };

    ScriptHost &m_scripts;
    const Workspace &m_workspace;
    const Clock &m_clock;
    QHash<QString, std::shared_ptr<CompiledScript>> m_compiledScripts;
    QHash<QString, CachedTab> m_cache;
    double m_lateBy = 0.0;
};
