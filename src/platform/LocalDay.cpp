#include "platform/LocalDay.h"

#include <cmath>
#include <optional>

#include <QDateTime>
#include <QList>

namespace {

// No zone's clocks have ever been a day or more from UTC, so every moment
// whose clocks read a given time lies within a day of that time read as UTC.
constexpr qint64 kDayMs = 86400 * 1000;

qint64 floorMs(double seconds)
{
    return qint64(std::floor(seconds * 1000.0));
}

int offsetAt(const QTimeZone &zone, qint64 ms)
{
    return zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
}

QDate dateAt(const QTimeZone &zone, qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, zone).date();
}

// The moment the clocks of `zone` first read `time` on `date`, or the moment
// they jump over it.
qint64 firstMomentAt(const QDate &date, const QTime &time, const QTimeZone &zone)
{
    // The clock reading as a count of milliseconds, as if it were UTC.
    const qint64 wall = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(wall - kDayMs, Qt::UTC);
    const QDateTime to = QDateTime::fromMSecsSinceEpoch(wall + kDayMs, Qt::UTC);
    const QTimeZone::OffsetDataList transitions
        = zone.hasTransitions() ? zone.transitions(from, to) : QTimeZone::OffsetDataList {};
    // Every offset in force near the time: each gives one candidate moment,
    // which is real when the zone has that offset then.
    QList<int> offsets {zone.offsetFromUtc(from)};
    for (const QTimeZone::OffsetData &transition : transitions)
        offsets.append(transition.offsetFromUtc);
    offsets.append(zone.offsetFromUtc(to));
    std::optional<qint64> first;
    for (const int offset : offsets) {
        const qint64 moment = wall - offset * qint64(1000);
        if (offsetAt(zone, moment) == offset && (!first || moment < *first))
            first = moment;
    }
    if (first)
        return *first;
    // Skipped: the transition whose jump forward passes over the time.
    int before = offsets.front();
    for (const QTimeZone::OffsetData &transition : transitions) {
        const qint64 at = transition.atUtc.toMSecsSinceEpoch();
        if (at + before * qint64(1000) <= wall && wall < at + transition.offsetFromUtc * qint64(1000))
            return at;
        before = transition.offsetFromUtc;
    }
    // A zone that does not list its transitions: as Qt reads the time.
    return QDateTime(date, time, zone).toMSecsSinceEpoch();
}

} // namespace

double startOfDay(const QDate &date, const QTimeZone &zone)
{
    return momentAt(date, QTime(0, 0), zone);
}

DayBounds dayBounds(const QDate &date, const QTimeZone &zone)
{
    return {startOfDay(date, zone), startOfDay(date.addDays(1), zone)};
}

bool hasMoments(const QDate &date, const QTimeZone &zone)
{
    return date.isValid() && (!zone.isValid() || localDate(startOfDay(date, zone), zone) == date);
}

QDate dateAway(const QDate &date, int days, const QTimeZone &zone)
{
    const QDate away = date.addDays(days);
    // No zone has skipped two dates in a row.
    if (days != 0 && !hasMoments(away, zone))
        return away.addDays(days > 0 ? 1 : -1);
    return away;
}

QDate localDate(double secondsSince1970, const QTimeZone &zone)
{
    return dateAt(zone, floorMs(secondsSince1970));
}

double momentAt(const QDate &date, const QTime &time, const QTimeZone &zone)
{
    if (!date.isValid() || !time.isValid() || !zone.isValid())
        return double(QDateTime(date, time, zone).toMSecsSinceEpoch()) / 1000.0;
    qint64 moment = firstMomentAt(date, time, zone);
    // A jump out of the day (the clocks skip from late evening into the next
    // day): the last moment before it is the nearest on this day.
    if (dateAt(zone, moment) != date && dateAt(zone, moment - 1) == date)
        moment -= 1;
    return double(moment) / 1000.0;
}

double shiftDays(double secondsSince1970, int days, const QTimeZone &zone)
{
    const qint64 ms = floorMs(secondsSince1970);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, zone);
    const double shifted = momentAt(dateAway(local.date(), days, zone), local.time(), zone);
    // Keep the fraction of a millisecond that the millisecond moment dropped.
    return shifted + (secondsSince1970 * 1000.0 - double(ms)) / 1000.0;
}
