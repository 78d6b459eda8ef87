#include "data/models/ActivityRecord.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/models/TextTrim.h"

namespace {

bool hasText(const std::optional<QString> &text)
{
    return text.has_value() && !text->isEmpty();
}

// The domain as shown: one leading "www." removed (case-sensitive).
QString displayDomain(const QString &domain)
{
    return domain.startsWith(QLatin1String("www.")) ? domain.mid(4) : domain;
}

} // namespace

const QStringList &ActivityRecord::titlePriorityDomains()
{
    static const QStringList domains = {
        QStringLiteral("youtube.com"),
        QStringLiteral("m.youtube.com"),
        QStringLiteral("youtu.be"),
        QStringLiteral("github.com"),
        QStringLiteral("stackoverflow.com"),
        QStringLiteral("medium.com"),
        QStringLiteral("docs.google.com"),
        QStringLiteral("notion.so"),
        QStringLiteral("figma.com"),
        // Jira Cloud sites live at <company>.atlassian.net.
        QStringLiteral("atlassian.net"),
        QStringLiteral("linear.app"),
        QStringLiteral("arxiv.org"),
    };
    return domains;
}

const QStringList &ActivityRecord::browserTitleSuffixes()
{
    // The separators differ by site: hyphen-minus, middle dot, em dash, en dash.
    static const QStringList suffixes = {
        QStringLiteral(" - YouTube"),
        QStringLiteral(" \u00B7 GitHub"),
        QStringLiteral(" - Google Docs"),
        QStringLiteral(" - Google Sheets"),
        QStringLiteral(" - Stack Overflow"),
        QStringLiteral(" \u2014 Medium"),
        QStringLiteral(" - Figma"),
        QStringLiteral(" - Notion"),
        QStringLiteral(" - Google Chrome"),
        QStringLiteral(" \u2013 Firefox"),
        QStringLiteral(" - Safari"),
        QStringLiteral(" - Arc"),
    };
    return suffixes;
}

bool ActivityRecord::isPriorityDomain(const QString &domain)
{
    for (const QString &member : titlePriorityDomains()) {
        if (domain == member)
            return true;
        // A sub-domain must have a dot right before the member: "gist.github.com" and
        // "acme.atlassian.net" match, "notgithub.com" does not.
        if (domain.size() > member.size() && domain.endsWith(member)
            && domain.at(domain.size() - member.size() - 1) == u'.')
            return true;
    }
    return false;
}

QString ActivityRecord::cleanBrowserTitle(const QString &title)
{
    // Only the first suffix found is stripped, in list order: "Intro - YouTube" becomes "Intro",
    // while a title carrying two suffixes keeps the inner one.
    for (const QString &suffix : browserTitleSuffixes()) {
        if (title.endsWith(suffix))
            return trimSpaces(title.left(title.size() - suffix.size()));
    }
    return trimSpaces(title);
}

bool ActivityRecord::isIdle() const
{
    // Any record whose app name is exactly "Away" counts as idle, not only those built by idle().
    return appName == QStringView(awayName);
}

QString ActivityRecord::displayTitle() const
{
    if (hasText(urlDomain)) {
        const QString domain = displayDomain(*urlDomain);
        // A priority domain without a window title falls back to the bare domain.
        if (isPriorityDomain(domain) && hasText(windowTitle))
            return cleanBrowserTitle(*windowTitle);
        return domain;
    }
    return hasText(windowTitle) ? *windowTitle : appName;
}

std::optional<QString> ActivityRecord::displaySubtitle() const
{
    if (!hasText(urlDomain))
        return std::nullopt;
    const QString domain = displayDomain(*urlDomain);
    // For priority domains the title line already shows the page title, so the subtitle shows the
    // domain; otherwise the window title is used, if any.
    if (isPriorityDomain(domain))
        return domain;
    if (hasText(windowTitle))
        return windowTitle;
    return std::nullopt;
}

std::optional<QString> ActivityRecord::displayNotes() const
{
    return hasText(notes) ? notes : std::nullopt;
}

ActivityRecord ActivityRecord::idle(double startTime, qint64 categoryID)
{
    ActivityRecord r;
    // endTime stays empty and durationSeconds 0; the record starts open.
    r.appName = QString::fromUtf16(awayName);
    r.windowTitle = QStringLiteral("Away / Break");
    r.categoryID = categoryID;
    r.confidence = 1.0;
    r.needsApproval = false;
    r.isApproved = true;
    r.startTime = startTime;
    return r;
}

ActivityRecord ActivityRecord::manual(
    double start, double end, qint64 categoryID, const QString &title, const std::optional<QString> &notes)
{
    ActivityRecord r;
    r.appName = title;
    r.windowTitle = title;
    r.categoryID = categoryID;
    r.confidence = 1.0;
    r.needsApproval = false;
    r.isApproved = true;
    r.startTime = start;
    r.endTime = end;
    // Start 10.0 and end 72.9 give 62; an end before the start gives 0.
    r.durationSeconds = wholeSecondsBetween(start, end);
    r.isManual = true;
    r.notes = notes;
    return r;
}

int ActivityRecord::wholeSecondsBetween(double start, double end)
{
    // Durations are stored as 32-bit integers; NaN compares false and ends at 0.
    const double seconds = std::trunc(end - start);
    if (!(seconds > 0.0))
        return 0;
    // Clamped before the cast, since converting a double beyond int's range to int is undefined.
    return seconds >= double(INT_MAX) ? INT_MAX : static_cast<int>(seconds);
}
