/*
 * Thin wrappers that tie the timeline's day arithmetic to the zone passed in, leaving the calendar
 * work to localDate, dayBounds, shiftDays and momentAt. Only momentOn and autoScrollHour read
 * clock fields, through moment.
 */
#include "views/timeline/TimelineDay.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

QDateTime moment(double seconds, const QTimeZone &zone)
{
    // Floor rather than truncation toward zero, so -0.0005 s gives -1 ms and not 0.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(seconds * 1000.0)), zone);
}

} // namespace

DayBounds dayBounds(double selectedDate, const QTimeZone &zone)
{
    return dayBounds(localDate(selectedDate, zone), zone);
}

bool isSameDay(double a, double b, const QTimeZone &zone)
{
    return localDate(a, zone) == localDate(b, zone);
}

double shiftDay(double selectedDate, int days, const QTimeZone &zone)
{
    return shiftDays(selectedDate, days, zone);
}

double momentOn(const QDate &date, double now, const QTimeZone &zone)
{
    const QDateTime current = moment(now, zone);
    if (current.date() == date)
        return now;
    return momentAt(date, current.time(), zone);
}

int autoScrollHour(double now, const QTimeZone &zone)
{
    // At 00:30 the hour is 0, and max keeps the row at 0 instead of -1.
    return std::max(0, moment(now, zone).time().hour() - 1);
}
