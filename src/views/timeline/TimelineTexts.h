#pragma once

#include <QString>
#include <QTimeZone>

#include "data/models/AppSession.h"

// The timeline's texts that are the same wherever they appear.

// The precise duration of chapter cards, the side panels and the day header:
// "59s", "1m 0s", "59m 59s", "1h 0m", "25h 1m".
QString formatDuration(qint64 seconds);
// The compact duration of list rows and review cards: "59s", "1m", "1h 0m";
// seconds are dropped from a minute on.
QString formatCompactDuration(qint64 seconds);

// A share as a whole percentage: part / whole × 100 in double precision, in
// that order, truncated toward zero (29 of 100 reads 28, like the popover); 0
// when the whole is under 1 second.
int sharePercent(qint64 part, qint64 whole);

// The day header's summary: "2h 5m tracked · 62% productive".
QString daySummaryText(const DaySummary &summary);

// The canvas's hour labels: "12a", "1a" … "11a", "12p", "1p" … "11p".
QString hourLabel(int hour);

// The locale's short time format without seconds ("HH:mm", "h:mm AP").
QString shortTimeFormat();
// A moment's time of day in the locale's short form, hours and minutes only.
QString timeOfDayText(double secondsSince1970, const QTimeZone &zone);
// "09:00 – 09:30" (an en dash between spaces).
QString timeRangeText(double start, double end, const QTimeZone &zone);
