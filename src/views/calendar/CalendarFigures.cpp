/*
 * Computes the calendar's per-day and per-month figures: a day's rating, its disc colour, short
 * hours and pomodoro texts, a spoken description of each day cell, month totals, and the widths of
 * the category bar. dayRating is the single rule that dayDiscColour and dayCellAccessibleName both
 * follow, so the colour and what a screen reader says always agree. Numbers are formatted through
 * printfFixed so they do not depend on the process locale.
 */
#include "views/calendar/CalendarFigures.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "views/common/Colors.h"
#include "views/common/DateText.h"

QString printfFixed(double value, int decimals)
{
    // to_chars writes what printf writes in the C locale, without reading the
    // process's locale (which Qt sets from the environment: "3,6" in German).
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A value whose fixed form needs more than 64 characters fails here and produces an empty
    // string.
    if (result.ec != std::errc())
        return QString();
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

DayRating dayRating(const std::optional<DaySummary> &summary)
{
    // Days with 600 seconds (ten minutes) or less tracked, or with no summary, are not rated at
    // all.
    if (!summary || summary->totalSeconds <= 600)
        return DayRating::unrated;
    const double ratio = summary->productivityRatio();
    // The bounds are exclusive: a ratio of exactly 0.6 is mixed and exactly 0.3 is unproductive;
    // 0.45 is mixed.
    if (ratio > 0.6)
        return DayRating::productive;
    return ratio > 0.3 ? DayRating::mixed : DayRating::unproductive;
}

QColor dayDiscColour(const std::optional<DaySummary> &summary)
{
    switch (dayRating(summary)) {
    case DayRating::unrated:
        break;
    case DayRating::productive:
        // Greener for more productive days: the opacity runs from just above 0.58 up to 0.7 at a
        // ratio of 1, e.g. 0.64 at 0.8.
        return Colors::withOpacity(Colors::systemGreen(), 0.4 + 0.3 * summary->productivityRatio());
    case DayRating::mixed:
        return Colors::withOpacity(Colors::systemOrange(), 0.35);
    case DayRating::unproductive:
        return Colors::withOpacity(Colors::systemRed(), 0.3);
    }
    // Unrated days fall out of the switch to a transparent disc.
    return Qt::transparent;
}

QString dayHoursText(const std::optional<DaySummary> &summary)
{
    const double hours = summary ? double(summary->totalSeconds) / 3600.0 : 0.0;
    // The negated test also rejects NaN as well as zero or negative time.
    if (!(hours > 0.0))
        return QString();
    // Rounded to whole hours, so a day with under half an hour shows "0h" and 2.4 hours shows
    // "2h".
    return printfFixed(hours, 0) + QLatin1Char('h');
}

QString dayPomodoroText(int count)
{
    // Zero or negative counts produce empty text, so no pomodoro marker is shown.
    if (count <= 0)
        return QString();
    return QStringLiteral("\U0001F345") + QString::number(count);
}

QString dayCellAccessibleName(
    const QDate &day, const std::optional<DaySummary> &summary, int pomodoros, bool isToday, bool isFuture)
{
    QStringList parts {longDateText(day)};
    const qint64 seconds = summary ? summary->totalSeconds : 0;
    // A day with no summary or no seconds skips the rating entirely and says nothing was tracked.
    if (seconds <= 0) {
        parts.append(QStringLiteral("nothing tracked"));
    } else {
        parts.append(formatSeconds(seconds) + QStringLiteral(" tracked"));
        // What the disc's colour shows.
        const QString share = QStringLiteral(" (%1% productive)").arg(productivePercent(summary->productivityRatio()));
        switch (dayRating(summary)) {
        case DayRating::unrated:
            parts.append(QStringLiteral("too little to rate"));
            break;
        case DayRating::productive:
            parts.append(QStringLiteral("productive day") + share);
            break;
        case DayRating::mixed:
            parts.append(QStringLiteral("mixed day") + share);
            break;
        case DayRating::unproductive:
            parts.append(QStringLiteral("unproductive day") + share);
            break;
        }
    }
    if (pomodoros > 0)
        parts.append(pomodoros == 1 ? QStringLiteral("1 pomodoro") : QStringLiteral("%1 pomodoros").arg(pomodoros));
    if (isToday)
        parts.append(QStringLiteral("today"));
    if (isFuture)
        parts.append(QStringLiteral("not yet begun"));
    return parts.join(QStringLiteral(", "));
}

MonthFigures monthFigures(const QMap<QString, DaySummary> &summaries, const QMap<QString, int> &pomoCounts)
{
    MonthFigures figures;
    QMap<qint64, qint64> byCategory;
    for (const DaySummary &day : summaries) {
        // Days with no tracked time are skipped, so they count neither as active nor towards the
        // category totals.
        if (day.totalSeconds <= 0)
            continue;
        ++figures.activeDays;
        figures.totalSeconds += day.totalSeconds;
        figures.productiveSeconds += day.productiveSeconds;
        for (auto it = day.byCategory.begin(); it != day.byCategory.end(); ++it)
            byCategory[it.key()] += it.value();
    }
    // Averaged over active days, not all days of the month: 32,400 seconds over 3 active days
    // gives 3.0 hours.
    if (figures.activeDays > 0)
        figures.averageHours = double(figures.totalSeconds) / figures.activeDays / 3600.0;
    // The percentage is set only when something was tracked, avoiding a division by zero.
    if (figures.totalSeconds >= 1)
        figures.productivePercent = productivePercent(double(figures.productiveSeconds) / double(figures.totalSeconds));
    // Pomodoros are summed over every entry, including days that have no tracked time.
    for (const int count : pomoCounts)
        figures.pomodoros += count;
    // Asking for as many entries as there are categories requests every category.
    figures.categories = topCategories(categoryEntries(byCategory), int(byCategory.size()));
    return figures;
}

QString averageHoursText(double hours)
{
    // One decimal in the C locale: 3.04 gives "3.0h" in any locale.
    return printfFixed(hours, 1) + QLatin1Char('h');
}

QList<BarSegment> categoryBarSegments(const QList<CategorySeconds> &categories, qint64 totalSeconds, double width)
{
    QList<BarSegment> segments;
    // Nothing tracked yields no segments, which also keeps the division below from dividing by
    // zero.
    if (totalSeconds < 1)
        return segments;
    double x = 0.0;
    for (const CategorySeconds &entry : categories.mid(0, BarSegments)) {
        // Widths are proportional to seconds with a floor of 2: at a width of 300 and 3,600
        // seconds in total, 900 seconds gives 75 and 10 seconds gives 2 rather than 0.83.
        const double segmentWidth = std::max(2.0, width * double(entry.seconds) / double(totalSeconds));
        segments.append({entry.categoryID, x, segmentWidth});
        // Each segment starts 2 after the previous one ends, leaving a gap between the colours.
        x += segmentWidth + 2.0;
    }
    return segments;
}
