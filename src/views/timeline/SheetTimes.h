#pragma once

#include <optional>

#include <QString>
#include <QTimeZone>

// The time arithmetic of the manual-entry and edit sheets. Every function
// takes the zone, so the answers do not depend on the machine's settings; the
// sheets pass the zone they were opened in.
namespace SheetTimes {

// The minutes the minute menu offers, in order.
inline constexpr int minuteSteps[] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};

// "12 AM", "1 AM" … "11 AM", "12 PM", "1 PM" … "11 PM", whatever clock the
// user's locale keeps: the menu is narrow and the labels must stay short.
QString hourMenuLabel(int hour);
// "00", "05" … "55".
QString minuteMenuLabel(int minute);

// The hour (0 to 23) the hour menu shows for a moment.
int shownHour(double time, const QTimeZone &zone);
// The minute the minute menu shows: the minute brought down to a multiple of five.
int shownMinute(double time, const QTimeZone &zone);

// The moment on the same calendar day with that hour (the exact minute kept)
// or that minute, the seconds set to zero. None when the day has no such
// clock time (the hour the clocks skip): the caller keeps what it had.
std::optional<double> withHour(double time, int hour, const QTimeZone &zone);
std::optional<double> withMinute(double time, int minute, const QTimeZone &zone);

// `minutes` whole minutes after `time` (before it when negative), elapsed
// time: across a change of the clocks the clock time moves by one hour more
// or less. Keeps the seconds of `time`.
double addMinutes(double time, int minutes);

// Whole seconds from start to end, truncated toward zero, 0 when negative.
int durationSeconds(double start, double end);
// The sheets' duration: "—" for 0, "45s", "59m", "1h 0m", "2h 2m".
QString durationText(qint64 seconds);

} // namespace SheetTimes
