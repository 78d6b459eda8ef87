#pragma once

#include "views/common/DashboardTab.h"

class Database;

// The analytics tab: totals, charts and breakdowns over a range of days.
class AnalyticsView final : public DashboardTab
{
    Q_OBJECT

public:
    AnalyticsView(Database &database, const QList<Category> &categories, QWidget *parent = nullptr);

private:
    Database &m_database;
};
