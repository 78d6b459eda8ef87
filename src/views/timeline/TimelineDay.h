#pragma once

#include <QTimeZone>

#include "platform/LocalDay.h"

// The selected day as the timeline sees it. Every function takes the zone, so
// the answers do not depend on the machine's settings; the screen passes
// LocalZone::current().

// The calendar day holding `selectedDate`: its first moment and the first
// moment of the next day (so 23 or 25 hours on a day the clocks change).
DayBounds dayBounds(double selectedDate, const QTimeZone &zone);

// Whether two moments fall on the same calendar day: is the selected day
// today (the current-time line, the next-day button).
bool isSameDay(double a, double b, const QTimeZone &zone);

// The same clock time `days` calendar days away (the header's arrows); on a
// day whose clocks skip that time, the moment they jump.
double shiftDay(double selectedDate, int days, const QTimeZone &zone);

// A moment on `date` at the clock time of `now`, so that moving between days
// keeps the time of day; `now` itself when `date` is today (a calendar tap).
double momentOn(const QDate &date, double now, const QTimeZone &zone);

// The hour row the canvas scrolls to when it comes into view: the hour
// before the current one, but not before 0, whatever day is selected.
int autoScrollHour(double now, const QTimeZone &zone);
