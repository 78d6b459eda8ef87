#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <algorithm>

#include "views/common/DateText.h"

// The figures the quick summary popover shows, kept free of widgets so they
// can be checked by table without a window.

// Duration text used all over the popover: "45s", "12m", "1h 0m". Seconds are
// dropped from a minute on; anything under a minute (negatives too) is seconds.
QString formatSeconds(qint64 seconds);

struct CategorySeconds
{
    qint64 categoryID = 0;
    qint64 seconds = 0;
};

// The day's categories with the most time, largest first, at most `count`.
// Equal times keep their given order, so the result is stable from one rebuild
// to the next.
QList<CategorySeconds> topCategories(QList<CategorySeconds> entries, int count = 4);

// The day's seconds per category as entries, from any map keyed by category
// id (QMap, QHash, std::map, std::unordered_map).
template <typename Map> QList<CategorySeconds> categoryEntries(const Map &byCategory)
{
    QList<CategorySeconds> entries;
    if constexpr (requires { byCategory.begin().key(); }) {
        for (auto it = byCategory.begin(); it != byCategory.end(); ++it)
            entries.append({qint64(it.key()), qint64(it.value())});
    } else {
        for (const auto &[id, seconds] : byCategory)
            entries.append({qint64(id), qint64(seconds)});
    }
    return entries;
}

// The productive share as a whole percentage, truncated toward zero: a ratio
// of 0.29 is 28.999… in double precision and so reads 28.
int productivePercent(double ratio);

enum class ProductiveTone
{
    Good, // above 60 %
    Fair, // above 30 %
    Poor,
};
ProductiveTone productiveTone(int percent);

// "N% productive today"
QString productiveText(int percent);

// Share of the day's total that a category's bar fills; 0 when nothing was tracked.
double barFraction(qint64 seconds, qint64 total);

// The pomodoro ring starts at twelve o'clock and grows clockwise. Angles are
// in QPainter's sixteenths of a degree (counter-clockwise positive). Progress
// outside 0…1 (the timer does not clamp it) is clamped here.
constexpr int kRingStartAngle16 = 90 * 16;
int ringSpanAngle16(double progress);
// The circle the ring's line runs along: inset by half the line so the stroke
// stays inside the widget.
QRectF ringRect(const QSizeF &size, double lineWidth);
// How far the end of the drawn arc moves, in device pixels, between two
// progress values on a circle of that radius (in device-independent pixels).
double ringArcShift(double fromProgress, double toProgress, double radius, double devicePixelRatio);
// Whether the arc drawn for `paintedProgress` must be painted again to show
// `progress`: only a move of at least one device pixel is worth a frame, so one
// second of a 25-minute phase is a single repaint, not half a second of frames.
bool ringArcNeedsRepaint(double paintedProgress, double progress, double radius, double devicePixelRatio);
// The part of a ring of that size whose pixels change when its arc goes from
// one progress to another: the bounds of the arc between the two ends, with
// the line's round caps and its antialiased edge.
QRectF ringArcChangeBounds(const QSizeF &size, double lineWidth, double fromProgress, double toProgress);

// Today's records that belong in the recent list: longer than 30 seconds,
// latest start first. Works on any list of records with `durationSeconds`
// and `startTime`.
template <typename Records> Records recentRecords(Records records)
{
    records.erase(
        std::remove_if(records.begin(), records.end(), [](const auto &record) { return record.durationSeconds <= 30; }),
        records.end());
    std::stable_sort(
        records.begin(), records.end(), [](const auto &a, const auto &b) { return a.startTime > b.startTime; });
    return records;
}
