/*
 * Formats the timeline's durations, percentages and times of day as display text.
 */
#include "views/timeline/TimelineTexts.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

#include "views/menubar/QuickSummaryFigures.h"

QString formatDuration(qint64 seconds)
{
    // Below a minute it shows seconds only, below an hour minutes and seconds, and otherwise hours
    // and minutes with seconds dropped. So 45 gives 45s, 125 gives 2m 5s and 3725 gives 1h 2m.
    if (seconds < 60)
        return QString::number(seconds) + u's';
    if (seconds < 3600)
        return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
    return QStringLiteral("%1h %2m").arg(seconds / 3600).arg((seconds % 3600) / 60);
}

QString formatCompactDuration(qint64 seconds)
{
    // The popover's durations read the same way.
    return formatSeconds(seconds);
}

int sharePercent(qint64 part, qint64 whole)
{
    return productivePercent(barFraction(part, whole));
}

QString daySummaryText(const DaySummary &summary)
{
    // Joins the total and the productive percentage with a middle dot, for example 1h 2m tracked ·
    // followed by the percentage.
    return formatDuration(summary.totalSeconds) + QStringLiteral(" tracked \u00B7 ")
        + QString::number(productivePercent(summary.productivityRatio())) + QStringLiteral("% productive");
}

// Produces 12-hour labels: 0 gives 12a, 9 gives 9a, 12 gives 12p and 15 gives 3p.
QString hourLabel(int hour)
{
    if (hour == 0)
        return QStringLiteral("12a");
    if (hour < 12)
        return QString::number(hour) + u'a';
    if (hour == 12)
        return QStringLiteral("12p");
    return QString::number(hour - 12) + u'p';
}

QString shortTimeFormat()
{
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    // Removes a seconds field together with its separator, so h:mm:ss becomes h:mm. The expression
    // is static so it is built only once.
    static const QRegularExpression withSeconds(QStringLiteral("[:.]ss?"));
    format.remove(withSeconds);
    return format;
}

QString timeOfDayText(double secondsSince1970, const QTimeZone &zone)
{
    // floor rounds fractional milliseconds toward the earlier moment, including for times before
    // 1970.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(secondsSince1970 * 1000.0)), zone);
    return QLocale().toString(moment.time(), shortTimeFormat());
}

QString timeRangeText(double start, double end, const QTimeZone &zone)
{
    return timeOfDayText(start, zone) + QStringLiteral(" \u2013 ") + timeOfDayText(end, zone);
}
