#include "views/timeline/TimelineDay.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

QDateTime moment(double seconds, const QTimeZone &zone)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(seconds * 1000.0)), zone);
}

double seconds(const QDateTime &moment)
{
    return double(moment.toMSecsSinceEpoch()) / 1000.0;
}

} // namespace

DayBounds dayBounds(double selectedDate, const QTimeZone &zone)
{
    const QDate day = moment(selectedDate, zone).date();
    const QDateTime start = day.startOfDay(zone);
    const QDateTime end = day.addDays(1).startOfDay(zone);
    // Qt answers an invalid moment only for dates it cannot represent; a day
    // of 24 hours is the best guess there.
    const double first = start.isValid() ? seconds(start) : selectedDate;
    return {first, end.isValid() ? seconds(end) : first + 86400.0};
}

bool isSameDay(double a, double b, const QTimeZone &zone)
{
    return moment(a, zone).date() == moment(b, zone).date();
}

double shiftDay(double selectedDate, int days, const QTimeZone &zone)
{
    const QDateTime shifted = moment(selectedDate, zone).addDays(days);
    if (!shifted.isValid())
        return selectedDate;
    // Keep the fraction of a second that the millisecond moment dropped.
    const double fraction = selectedDate * 1000.0 - std::floor(selectedDate * 1000.0);
    return seconds(shifted) + fraction / 1000.0;
}

int autoScrollHour(double now, const QTimeZone &zone)
{
    return std::max(0, moment(now, zone).time().hour() - 1);
}
