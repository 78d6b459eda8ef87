#include "views/analytics/AnalyticsView.h"

#include "views/common/PlaceholderContent.h"

AnalyticsView::AnalyticsView(Database &database, const QList<Category> &categories, QWidget *parent)
    : DashboardTab(categories, parent), m_database(database)
{
    setObjectName(QStringLiteral("analyticsView"));
    fillPlaceholder(this, QStringLiteral("Analytics"), QStringLiteral("chart.bar.fill"));
}
