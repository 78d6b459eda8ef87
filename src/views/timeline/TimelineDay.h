#pragma once

#include <QTimeZone>

// The selected day as the timeline sees it. Every function takes the zone, so
// the answers do not depend on the machine's settings; the screen passes
// LocalZone::current().

// The calendar day holding `selectedDate`: its first moment and the first
// moment of the next day (so 23 or 25 hours on a day the clocks change).
struct DayBounds
{
    double start = 0.0;
    double end = 0.0;
    double length() const { return end - start; }
};
DayBounds dayBounds(double selectedDate, const QTimeZone &zone);

// Whether two moments fall on the same calendar day: is the selected day
// today (the current-time line, the next-day button).
bool isSameDay(double a, double b, const QTimeZone &zone);

// The same clock time `days` calendar days away (the header's arrows).
double shiftDay(double selectedDate, int days, const QTimeZone &zone);

// The hour row the canvas scrolls to when it comes into view: the hour
// before the current one, but not before 0, whatever day is selected.
int autoScrollHour(double now, const QTimeZone &zone);
