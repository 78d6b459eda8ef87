#pragma once

#include <QMap>

#include "views/analytics/AnalyticsCard.h"
#include "views/analytics/AnalyticsRange.h"

class HourlyChart;
class QLabel;

// "Productivity Pattern": productive minutes by hour of day, averaged over
// the active days for ranges of several days.
class HourlyPatternCard : public AnalyticsCard
{
    Q_OBJECT

public:
    explicit HourlyPatternCard(QWidget *parent = nullptr);

    HourlyChart *chart() const { return m_chart; }
    // The subtitle says whether the minutes are one day's or an average.
    void setRange(TimeRange range);
    void setMinutes(const QMap<int, double> &minutes);

private:
    QLabel *m_subtitle;
    HourlyChart *m_chart;
    QLabel *m_empty;
};
