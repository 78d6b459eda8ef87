#include "views/timeline/SheetTimes.h"

#include <cmath>

#include <QDateTime>

#include "data/models/ActivityRecord.h"
#include "views/timeline/TimelineTexts.h"

namespace SheetTimes {

namespace {

QDateTime moment(double seconds, const QTimeZone &zone)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(seconds * 1000.0)), zone);
}

// The moment of a clock time on a day, or none when the day skips it: Qt
// moves a skipped clock time forward by the gap, which would write an hour
// the user did not choose.
std::optional<double> clockTime(QDate day, int hour, int minute, const QTimeZone &zone)
{
    const QTime time(hour, minute);
    if (!time.isValid())
        return std::nullopt;
    const QDateTime built(day, time, zone);
    if (!built.isValid() || built.date() != day || built.time() != time)
        return std::nullopt;
    return double(built.toMSecsSinceEpoch()) / 1000.0;
}

} // namespace

QString hourMenuLabel(int hour)
{
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(twelve) + (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString minuteMenuLabel(int minute)
{
    return QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0'));
}

int shownHour(double time, const QTimeZone &zone)
{
    return moment(time, zone).time().hour();
}

int shownMinute(double time, const QTimeZone &zone)
{
    return moment(time, zone).time().minute() / 5 * 5;
}

std::optional<double> withHour(double time, int hour, const QTimeZone &zone)
{
    const QDateTime now = moment(time, zone);
    return clockTime(now.date(), hour, now.time().minute(), zone);
}

std::optional<double> withMinute(double time, int minute, const QTimeZone &zone)
{
    const QDateTime now = moment(time, zone);
    return clockTime(now.date(), now.time().hour(), minute, zone);
}

double addMinutes(double time, int minutes)
{
    return time + minutes * 60.0;
}

int durationSeconds(double start, double end)
{
    return ActivityRecord::wholeSecondsBetween(start, end);
}

QString durationText(qint64 seconds)
{
    if (seconds < 1)
        return QStringLiteral("\u2014");
    return formatCompactDuration(seconds);
}

} // namespace SheetTimes
