#pragma once

#include "views/analytics/AnalyticsCard.h"
#include "views/analytics/AnalyticsFigures.h"

class DailyChart;
class QLabel;

// "Daily Activity": the chart of the range's days, or its empty text.
class DailyActivityCard : public AnalyticsCard
{
    Q_OBJECT

public:
    explicit DailyActivityCard(QWidget *parent = nullptr);

    DailyChart *chart() const { return m_chart; }
    void setDays(const QList<DayBar> &days);

private:
    DailyChart *m_chart;
    QLabel *m_empty;
};
