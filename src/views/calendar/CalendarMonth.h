#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QTimeZone>

// The calendar's month as plain dates: which days it shows where, how the
// header steps and which days take a tap. Every function that needs the
// moment or the zone takes them, so the answers do not depend on the
// machine's settings; the view passes its clock and the system zone.
namespace CalendarMonth {

// The grid's slots, row by row from Sunday: one empty slot for each weekday
// before the 1st, then every day of the month. No empty slots follow the last
// day, so the last row may be short. An invalid month gives no slots.
QList<std::optional<QDate>> daySlots(int year, int month);

// The slot the keyboard focus moves to from `from` by `delta` slots (a day
// sideways, a week up or down): `from` itself when that would leave the days.
int moveFocus(const QList<std::optional<QDate>> &daySlots, int from, int delta);

// The day one step of the header away: the same day number in the month
// before or after, or that month's last day when it is shorter.
QDate step(const QDate &shown, int months);

// Whether the shown month lies after the current one; the forward button is
// off then, so the user reaches the month after this one and no further.
bool isFutureMonth(const QDate &shown, const QDate &today);

// The moment a day starts in the zone: its first moment, whether midnight is
// skipped or happens twice.
double dayStart(const QDate &day, const QTimeZone &zone);

// A day whose start lies after the current moment: drawn dimmed, takes no tap.
bool isFuture(const QDate &day, double now, const QTimeZone &zone);

// The first and the last day of the month (for the pomodoro counts, which are
// asked for from one day's start to another's, both days included).
struct Range
{
    QDate first;
    QDate last;
};
Range range(int year, int month);

// The header's title: the full month name and the year in the locale.
QString title(const QDate &shown, const QLocale &locale);

} // namespace CalendarMonth
