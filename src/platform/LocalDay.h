#pragma once

#include <QDate>
#include <QTime>
#include <QTimeZone>

// Local calendar days as spans of moments (seconds since 1970) in a zone.
//
// A day begins at its first moment. QDate::startOfDay answers the second of
// two midnights when the clocks go back over midnight (Havana, 1 November),
// which would give the day before an hour of this day; and a moment built from
// a date and a clock time the clocks skip is invalid. Every local-day bound,
// step and "this clock time on that day" goes through these functions.

// The first moment of the day and the first moment of the next one (so 23,
// 23.5, 24.5 or 25 hours on a day the clocks change).
struct DayBounds
{
    double start = 0.0;
    double end = 0.0;
    double length() const { return end - start; }
};

// The first moment of `date` in `zone`: its first midnight when midnight
// happens twice, the moment the clocks jump when they skip midnight.
double startOfDay(const QDate &date, const QTimeZone &zone);
DayBounds dayBounds(const QDate &date, const QTimeZone &zone);

// Whether the clocks of `zone` ever read `date`. A zone that moved across the
// date line skipped a whole date (Pacific/Apia, 30 December 2011): such a
// date starts and ends at the jump, and the day before the next date is the
// one before the skipped date.
bool hasMoments(const QDate &date, const QTimeZone &zone);

// The date `days` calendar days from `date` (earlier when negative), or,
// where the zone skipped that date, the next one beyond it that the clocks
// read.
QDate dateAway(const QDate &date, int days, const QTimeZone &zone);

// The calendar day of a moment in `zone`.
QDate localDate(double secondsSince1970, const QTimeZone &zone);

// The moment the clocks of `zone` read `time` on `date`. A clock time that
// happens twice gives its first moment; one the clocks skip gives the moment
// they jump over it, the nearest that exists (the day's last moment before
// the jump should the jump leave the day).
double momentAt(const QDate &date, const QTime &time, const QTimeZone &zone);

// The same clock time on dateAway(its date, `days`), by the rule of momentAt,
// keeping the fraction of a millisecond.
double shiftDays(double secondsSince1970, int days, const QTimeZone &zone);
