#pragma once

#include <optional>

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

#include "data/models/AppSession.h"
#include "views/menubar/QuickSummaryFigures.h"

// The calendar's figures and texts, free of widgets: a day cell's disc and
// labels, and the month summary under the grid.

// The number with that many decimals exactly as C's printf writes it in the
// C locale: a dot whatever the user's locale, and a value exactly half-way
// between two results goes to the even one (0.5 → "0", 1.5 → "2").
QString printfFixed(double value, int decimals);

// What a day's disc shows: nothing up to ten minutes tracked, then the
// productive share, strictly above 0.6, strictly above 0.3, or else.
enum class DayRating
{
    unrated,
    productive,
    mixed,
    unproductive,
};
DayRating dayRating(const std::optional<DaySummary> &summary);

// A day's disc: no colour up to ten minutes tracked, then green, orange or red
// by the productive share (strictly above 0.6, strictly above 0.3, else), the
// green deepening with the share.
QColor dayDiscColour(const std::optional<DaySummary> &summary);
// The hours on the disc ("0h" for half an hour, "2h" for an hour and a half);
// empty for a day with nothing tracked.
QString dayHoursText(const std::optional<DaySummary> &summary);
// "🍅3", or empty for a day without pomodoros.
QString dayPomodoroText(int count);

// A day cell as assistive technology reads it: the date, the time tracked,
// what the disc's colour shows, the pomodoros, and whether it is today or
// still to come. "Wednesday, June 3, 2026, 5h 20m tracked, productive day
// (72% productive), 3 pomodoros, today".
QString dayCellAccessibleName(
    const QDate &day, const std::optional<DaySummary> &summary, int pomodoros, bool isToday, bool isFuture);

// The month summary's figures over a loaded month.
struct MonthFigures
{
    int activeDays = 0; // days with tracked time
    qint64 totalSeconds = 0;
    qint64 productiveSeconds = 0;
    double averageHours = 0.0; // per active day
    int productivePercent = 0; // truncated
    qint64 pomodoros = 0;
    // Seconds per category over the active days, largest first.
    QList<CategorySeconds> categories;
};
MonthFigures monthFigures(const QMap<QString, DaySummary> &summaries, const QMap<QString, int> &pomoCounts);

// "3.6h": the average with one decimal and a dot whatever the locale.
QString averageHoursText(double hours);

// The category bar's segments from left to right: the six largest categories,
// each at least 2 wide, 2 apart, sized by its share of the month's total over
// the whole width. The gaps are not taken from the widths, so the last
// segments may run past the strip; the strip clips them.
struct BarSegment
{
    qint64 categoryID = 0;
    double x = 0.0;
    double width = 0.0;
};
inline constexpr int BarSegments = 6;
inline constexpr int LegendEntries = 4;
QList<BarSegment> categoryBarSegments(const QList<CategorySeconds> &categories, qint64 totalSeconds, double width);
