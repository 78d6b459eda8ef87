#pragma once

#include <optional>

#include <QList>
#include <QString>

// The dashboard's tabs. Each has a title, which is also its text name, and
// the symbol its sidebar row shows.
enum class DashTab
{
    timeline,
    focus,
    calendar,
    analytics,
    settings,
    pendingReview,
};

QString dashTabTitle(DashTab tab);
QString dashTabIcon(DashTab tab);
// The tab whose title is the text; none for any other text.
std::optional<DashTab> dashTabFromTitle(const QString &title);
// The tabs of the sidebar list, in order. The review tab is not among them:
// only the review button leads there.
const QList<DashTab> &dashTabMainCases();
