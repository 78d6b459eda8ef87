#include "platform/DesktopScriptEnvironment.h"

#include <algorithm>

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
    m_lateBy = 0.0;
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
    const auto inFront = [&](const ShownPage &shown) { return window && shown.pid == pid && shown.window == *window; };
    // The browser tells, or its hold ends, after a silence that began with a
    // change of the window's title: what it tells has shown since then (the
    // titles between, never told, most likely led to it, as tabs of one site
    // gone through on the way do).
    for (ShownPage &shown : m_shownPages) {
        if (!inFront(shown)) {
            // A window left while retitled has nothing to tell late: the
            // time since went to another.
            shown.retitled = false;
        } else if (shown.retitled
            && (reading.result != PageReading::Result::NoAnswer || now - shown.answeredAt >= unansweredHoldSeconds)) {
            m_lateBy = now - shown.retitledAt;
        }
    }
    // Pages kept for windows silent too long, or of another browser, are of no use.
    m_shownPages.removeIf(
        [&](const ShownPage &shown) { return shown.pid != pid || now - shown.answeredAt >= unansweredHoldSeconds; });
    const auto kept = std::find_if(m_shownPages.begin(), m_shownPages.end(), inFront);
    if (reading.result == PageReading::Result::Page) {
        if (kept != m_shownPages.end())
            m_shownPages.erase(kept);
        if (window)
            m_shownPages.append(ShownPage {pid, *window, title, reading.page, now});
        return reading.page;
    }
    // A browser that did not answer still shows what it showed in this
    // window, until it answers again or has stayed silent too long. Under a
    // new title that is a guess: the answer tells whether the site changed.
    if (kept != m_shownPages.end()) {
        if (reading.result == PageReading::Result::NoAnswer) {
            if (kept->windowTitle == title) {
                kept->retitled = false;
            } else if (!kept->retitled) {
                kept->retitled = true;
                kept->retitledAt = now;
            }
            return kept->page;
        }
        m_shownPages.erase(kept);
    }
    return std::nullopt;
}
