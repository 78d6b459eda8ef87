#pragma once

#include <QList>
#include <QMap>

#include "views/analytics/AnalyticsFigures.h"

// The charts' and bars' measures, free of painting.
namespace AnalyticsGeometry {

inline constexpr double dailyChartHeight = 130.0;
inline constexpr double dailyBarSpacing = 3.0;
inline constexpr double hourlyChartHeight = 110.0;
inline constexpr double hourlyBarSpacing = 2.0;
inline constexpr double minimumBar = 2.0;
inline constexpr int firstShownHour = 6;
inline constexpr int lastShownHour = 23;

// The busiest day's total; 1 without days.
qint64 largestDayTotal(const QList<DayBar> &days);
// A day's bar: its share of the busiest day's height, at least 2.
double dayBarHeight(qint64 total, qint64 largest);
// The productive part of a bar: the same fraction of its drawn height.
double productiveBarHeight(double barHeight, qint64 productive, qint64 total);

// Columns of equal width filling `width` with `spacing` between them.
double columnWidth(double width, int count, double spacing);

// The largest value among the shown hours (6 to 23).
double hourlyMaximum(const QMap<int, double> &hourly);
struct HourBar
{
    double height = 0.0; // before the 2-point minimum is applied
    double opacity = 0.2;
};
HourBar hourBar(double value, double maximum);

// A bar's fill measured against the largest line: none when that is not
// positive (every record still open, say) rather than a division by zero.
double fillWidth(double width, qint64 seconds, qint64 largest);

// Where a breakdown line's name, bar and time go across `width`: the icon box,
// the name, the bar and the time box with one spacing between each two. A
// name box of 0 shares the width left over with the bar (the name taking
// `sharedNamePart` of it).
struct BreakdownLineGeometry
{
    double nameX = 0.0;
    double nameWidth = 0.0;
    double barX = 0.0;
    double barWidth = 0.0;
    double timeX = 0.0;
};
BreakdownLineGeometry breakdownLine(
    double width, int iconBox, int nameBox, int timeBox, int spacing, double sharedNamePart);

} // namespace AnalyticsGeometry
