/*
 * Keeps one table giving each tab its title and symbol name. The lookups below read that table by
 * tab or by title. The sidebar's tab list is a separate fixed list that leaves out the review tab.
 */
#include "views/dashboard/DashTab.h"

namespace {

struct TabEntry
{
    DashTab tab;
    const char *title;
    const char *icon;
};

constexpr TabEntry entries[] = {
    {DashTab::timeline, "Timeline", "clock.fill"},
    {DashTab::focus, "Focus", "timer"},
    {DashTab::calendar, "Calendar", "calendar"},
    {DashTab::analytics, "Analytics", "chart.bar.fill"},
    {DashTab::settings, "Settings", "gearshape.fill"},
    {DashTab::pendingReview, "Review", "exclamationmark.circle.fill"},
};

// Returns the first entry, the timeline's, for a value not in the table.
const TabEntry &entry(DashTab tab)
{
    for (const TabEntry &e : entries)
        if (e.tab == tab)
            return e;
    return entries[0];
}

} // namespace

QString dashTabTitle(DashTab tab)
{
    return QString::fromLatin1(entry(tab).title);
}

QString dashTabIcon(DashTab tab)
{
    return QString::fromLatin1(entry(tab).icon);
}

// The comparison is exact and case-sensitive: "Timeline" finds the timeline, but "timeline" finds
// nothing.
std::optional<DashTab> dashTabFromTitle(const QString &title)
{
    for (const TabEntry &e : entries)
        if (title == QLatin1String(e.title))
            return e.tab;
    return std::nullopt;
}

const QList<DashTab> &dashTabMainCases()
{
    static const QList<DashTab> cases {
        DashTab::timeline, DashTab::focus, DashTab::calendar, DashTab::analytics, DashTab::settings};
    return cases;
}
