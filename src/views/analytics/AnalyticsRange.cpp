/*
 * Maps each TimeRange to its label and to the instants it covers, taking calendar days from the
 * local time zone. all() keeps one static list in picker order, which label and fromLabel walk
 * through. The remaining helpers turn a chosen day and the current time into bounds, or compare
 * and shift calendar days.
 */
#include "views/analytics/AnalyticsRange.h"

#include <algorithm>

#include "platform/DayKey.h"
#include "platform/LocalDay.h"
#include "platform/LocalZone.h"

namespace AnalyticsRange {

namespace {

constexpr double daySeconds = 86400.0;

} // namespace

const QList<TimeRange> &all()
{
    static const QList<TimeRange> ranges {
        TimeRange::day, TimeRange::today, TimeRange::week, TimeRange::month, TimeRange::threeMonths};
    return ranges;
}

QString label(TimeRange range)
{
    switch (range) {
    case TimeRange::day:
        return QStringLiteral("Day");
    case TimeRange::today:
        return QStringLiteral("Today");
    case TimeRange::week:
        return QStringLiteral("Week");
    case TimeRange::month:
        return QStringLiteral("Month");
    case TimeRange::threeMonths:
        return QStringLiteral("3 Months");
    }
    // Reached only for a value outside the enum, and gives an empty label.
    return {};
}

std::optional<TimeRange> fromLabel(const QString &text)
{
    // The match is exact and case-sensitive; any other text gives nullopt.
    for (TimeRange range : all())
        if (label(range) == text)
            return range;
    return std::nullopt;
}

RangeBounds dateRange(TimeRange range, double selectedDay, double now)
{
    switch (range) {
    case TimeRange::day: {
        const QDate day = localDate(selectedDay);
        // The end is clamped to now, so the current day ends at the present moment and a past day
        // ends at the next day's start.
        return {startOfDay(day), std::min(startOfDay(day.addDays(1)), now)};
    }
    case TimeRange::today:
        return {startOfDay(localDate(now)), now};
    case TimeRange::week:
        // A rolling window of 7 × 86400 seconds, regardless of any clock change.
        return {now - 7 * daySeconds, now};
    case TimeRange::month:
        return {now - 30 * daySeconds, now};
    case TimeRange::threeMonths:
        return {now - 90 * daySeconds, now};
    }
    return {now, now};
}

RangeBounds pomodoroDays(TimeRange range, const RangeBounds &bounds)
{
    // Day collapses to its start, so only that one calendar day counts.
    if (range == TimeRange::day)
        return {bounds.start, bounds.start};
    return bounds;
}

bool showsDailyChart(TimeRange range)
{
    return range != TimeRange::day && range != TimeRange::today;
}

double shiftDays(double moment, int days)
{
    return ::shiftDays(moment, days, LocalZone::current());
}

bool sameDay(double a, double b)
{
    return localDate(a) == localDate(b);
}

} // namespace AnalyticsRange
