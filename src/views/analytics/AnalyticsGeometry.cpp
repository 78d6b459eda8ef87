#include "views/analytics/AnalyticsGeometry.h"

#include <algorithm>
#include <cmath>

namespace AnalyticsGeometry {

qint64 largestDayTotal(const QList<DayBar> &days)
{
    if (days.isEmpty())
        return 1;
    qint64 largest = days.first().total;
    for (const DayBar &day : days)
        largest = std::max(largest, day.total);
    return largest;
}

double dayBarHeight(qint64 total, qint64 largest)
{
    if (largest == 0)
        return minimumBar;
    return std::max(minimumBar, dailyChartHeight * double(total) / double(largest));
}

double productiveBarHeight(double barHeight, qint64 productive, qint64 total)
{
    if (total < 1)
        return 0.0;
    return barHeight * (double(productive) / double(total));
}

double columnWidth(double width, int count, double spacing)
{
    if (count <= 0)
        return 0.0;
    return std::max(0.0, (width - spacing * (count - 1)) / count);
}

double hourlyMaximum(const QMap<int, double> &hourly)
{
    double maximum = 0.0;
    for (int hour = firstShownHour; hour <= lastShownHour; ++hour)
        maximum = std::max(maximum, hourly.value(hour, 0.0));
    return maximum;
}

HourBar hourBar(double value, double maximum)
{
    if (!(maximum > 0.0))
        return {};
    const double intensity = value / maximum;
    return {hourlyChartHeight * intensity, 0.2 + 0.7 * intensity};
}

double fillWidth(double width, qint64 seconds, qint64 largest)
{
    if (largest <= 0)
        return 0.0;
    return width * double(seconds) / double(largest);
}

BreakdownLineGeometry breakdownLine(
    double width, int iconBox, int nameBox, int timeBox, int spacing, double sharedNamePart)
{
    // Three spacings: icon | name | bar | time.
    const double shared = std::max(0.0, width - iconBox - timeBox - 3.0 * spacing);
    BreakdownLineGeometry line;
    line.nameWidth = nameBox > 0 ? std::min<double>(nameBox, shared) : std::floor(shared * sharedNamePart);
    line.nameX = iconBox + spacing;
    line.barX = line.nameX + line.nameWidth + spacing;
    line.barWidth = std::max(0.0, shared - line.nameWidth);
    line.timeX = width - timeBox;
    return line;
}

} // namespace AnalyticsGeometry
