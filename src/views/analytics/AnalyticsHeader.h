#pragma once

#include <functional>

#include <QWidget>

#include "views/analytics/AnalyticsRange.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;

// The tab's title with the range picker and, for a chosen day, the day
// selector: earlier, the day's long date, later and "Today".
class AnalyticsHeader : public QWidget
{
    Q_OBJECT

public:
    explicit AnalyticsHeader(QWidget *parent = nullptr);

    // The range shown and, for Day, which day it is and whether that is today.
    void setState(TimeRange range, const QDate &day, bool isToday);

    std::function<void(TimeRange)> onRange;
    // Days to move the chosen day by (-1, +1), or none for "Today".
    std::function<void(int)> onStep;
    std::function<void()> onToday;

private:
    QButtonGroup *m_ranges;
    QWidget *m_daySelector;
    QLabel *m_date;
    QAbstractButton *m_next;
    QAbstractButton *m_today;
};
