#pragma once

#include <QList>
#include <QWidget>

#include "views/analytics/AnalyticsFigures.h"

// The daily chart's bars with their day labels and the legend below them:
// one bar per day with records, its height relative to the busiest day, the
// productive part in green over its foot.
class DailyChart : public QWidget
{
    Q_OBJECT

public:
    explicit DailyChart(QWidget *parent = nullptr);

    const QList<DayBar> &days() const { return m_days; }
    void setDays(const QList<DayBar> &days);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int labelHeight() const;
    int legendHeight() const;

    QList<DayBar> m_days;
};
