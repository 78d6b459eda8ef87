#pragma once

#include <optional>

#include <QList>
#include <QString>

// The spans of time the analytics tab sums over, in the order of its picker.
enum class TimeRange
{
    day,
    today,
    week,
    month,
    threeMonths,
};

// Two instants, both included wherever they bound a read.
struct RangeBounds
{
    double start = 0.0;
    double end = 0.0;

    bool operator==(const RangeBounds &) const = default;
};

namespace AnalyticsRange {

const QList<TimeRange> &all();
// The picker's label, which is also the range's name: "Day" … "3 Months".
QString label(TimeRange range);
std::optional<TimeRange> fromLabel(const QString &label);

// The instants a range covers at `now`. A day runs from its first moment to
// the earlier of the next day's first moment (a 23- or 25-hour day on a clock
// change) and now; week, month and three months are rolling windows of whole
// 24-hour periods ending now, not calendar weeks or months.
RangeBounds dateRange(TimeRange range, double selectedDay, double now);

// The moments whose calendar days bound the pomodoro total: the range itself,
// except that a chosen day counts its own day alone.
RangeBounds pomodoroDays(TimeRange range, const RangeBounds &bounds);

// Only ranges of several days chart them day by day.
bool showsDailyChart(TimeRange range);

// The same time of day `days` calendar days later (earlier when negative); on
// a day whose clocks skip that time, the moment they jump.
double shiftDays(double moment, int days);
// True when both moments lie on the same local calendar day.
bool sameDay(double a, double b);

} // namespace AnalyticsRange
