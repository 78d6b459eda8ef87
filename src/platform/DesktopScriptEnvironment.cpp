#include "platform/DesktopScriptEnvironment.h"

#include <algorithm>
#include <utility>

#include <QHash>

#include "platform/Accessibility.h"
#include "platform/Clock.h"
#include "platform/PageReader.h"
#include "platform/Workspace.h"

namespace {

std::optional<QString> identifierForProductName(const QString &name)
{
    static const QHash<QString, QString> products {
        {QStringLiteral("Safari"), QStringLiteral("com.apple.Safari")},
        {QStringLiteral("Firefox"), QStringLiteral("org.mozilla.firefox")},
        {QStringLiteral("Arc"), QStringLiteral("company.thebrowser.Browser")},
        {QStringLiteral("Orion"), QStringLiteral("com.kagi.kagimacOS")},
        {QStringLiteral("Google Chrome"), QStringLiteral("com.google.Chrome")},
    };
    const auto it = products.constFind(name);
    if (it == products.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<RunningApplication> find(const Workspace &workspace, const QString &application)
{
    const QList<RunningApplication> apps = workspace.runningApplications();
    const std::optional<QString> identifier = identifierForProductName(application);
    for (const RunningApplication &app : apps) {
        if (app.localizedName == application || (identifier && app.bundleIdentifier == identifier))
            return app;
    }
    return std::nullopt;
}

} // namespace

DesktopScriptEnvironment::DesktopScriptEnvironment(
    const Workspace &workspace, const Accessibility &accessibility, PageReader &pages, const Clock &clock)
    : m_workspace(workspace), m_accessibility(accessibility), m_pages(pages), m_clock(clock)
{
}

std::optional<QString> DesktopScriptEnvironment::frontWindowName(const QString &application) const
{
    const std::optional<RunningApplication> app = find(m_workspace, application);
    if (!app)
        return std::nullopt;
    return m_accessibility.focusedWindowTitle(app->processIdentifier);
}

std::optional<BrowserPage> DesktopScriptEnvironment::activeTab(const QString &application) const
{
    if (const std::optional<QString> identifier = identifierForProductName(application);
        identifier && *identifier != QLatin1String("com.google.Chrome"))
        return std::nullopt;
    const std::optional<RunningApplication> app = find(m_workspace, application);
    if (!app)
        return std::nullopt;
    std::optional<BrowserPage> page = pageOf(app->processIdentifier);
    // The script joins the URL and the title with "|||"; a URL keeps its
    // meaning with the bar escaped, and so cannot cut the answer short.
    if (page)
        page->url.replace(QLatin1Char('|'), QLatin1String("%7C"));
    return page;
}

std::optional<BrowserPage> DesktopScriptEnvironment::pageOf(qint64 pid) const
{
    const std::optional<quint64> window = m_accessibility.focusedWindow(pid);
    const std::optional<QString> title = m_accessibility.focusedWindowTitle(pid);
    const PageReading reading = m_pages.readPage(pid, title, m_accessibility.focusedWindowBounds(pid));
    const double now = m_clock.steadyNow();
    // Pages kept for windows silent too long, or of another browser, are of no use.
    m_shownPages.removeIf(
        [&](const ShownPage &shown) { return shown.pid != pid || now - shown.answeredAt >= unansweredHoldSeconds; });
    const auto kept = std::find_if(m_shownPages.begin(), m_shownPages.end(),
        [&](const ShownPage &shown) { return window && shown.window == *window; });
    if (reading.result == PageReading::Result::Page) {
        if (kept != m_shownPages.end())
            m_shownPages.erase(kept);
        if (window)
            m_shownPages.append(ShownPage {pid, *window, title, reading.page, now});
        return reading.page;
    }
    // A browser that did not answer still shows what it showed in this
    // window, until it answers again or has stayed silent too long. A new
    // title may be another site: that is given one read to answer (a switch
    // of tabs within a site is over by then), not the whole hold.
    if (kept != m_shownPages.end()) {
        if (reading.result == PageReading::Result::NoAnswer
            && (kept->windowTitle == title || !std::exchange(kept->titleChanged, true)))
            return kept->page;
        m_shownPages.erase(kept);
    }
    return std::nullopt;
}
