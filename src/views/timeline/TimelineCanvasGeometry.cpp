/*
 * Converts positioned chapter frames into canvas geometry: the canvas height, hour rows and rules,
 * hit testing, the current-time line, what a card has room for, and its category strip. Every y
 * value is measured from the top of the grid, where hour 0 begins, at hourHeight per hour.
 */
#include "views/timeline/TimelineCanvasGeometry.h"

#include <algorithm>

#include "views/timeline/TimelineChapters.h"
#include "views/timeline/TimelineLayout.h"

double canvasHeight(const QList<PositionedChapter> &positioned)
{
    const double grid = TimelineCanvas::hourRows * TimelineGeometry::hourHeight;
    if (positioned.isEmpty())
        return grid;
    // Uses the last frame in the list, not the lowest one.
    return std::max(grid, positioned.last().frame.bottom() + TimelineCanvas::spaceBelowLastChapter);
}

double hourRowTop(int hour)
{
    return hour * TimelineGeometry::hourHeight;
}

double hourRuleY(int hour, double labelLineHeight)
{
    // For example, with a 16-point label line, the rule lies (hourHeight − 16) / 2 below the row's
    // top.
    return hourRowTop(hour) + (TimelineGeometry::hourHeight - labelLineHeight) / 2.0;
}

QRectF chapterRect(const QRectF &frame)
{
    return frame.translated(TimelineCanvas::leftInset + TimelineCanvas::chapterShift, 0.0);
}

qsizetype chapterAt(const QList<PositionedChapter> &positioned, const QPointF &point)
{
    // Walks backwards so the card drawn last wins; an idle bar is skipped even when on top, so a
    // card beneath it can still be returned.
    for (qsizetype i = positioned.size() - 1; i >= 0; --i) {
        if (chapterRect(positioned[i].frame).contains(point) && !isIdleChapter(positioned[i].chapter))
            return i;
    }
    return -1;
}

QString hourRowId(int hour)
{
    return QStringLiteral("hour-") + QString::number(hour);
}

double nowLineY(double now, double dayStart)
{
    // For example, 9.5 hours after the day's start gives 9.5 × hourHeight.
    return (now - dayStart) / 3600.0 * TimelineGeometry::hourHeight;
}

CardContent cardContent(double height)
{
    CardContent c;
    c.content = height >= 14.0;
    c.title = height >= 18.0;
    c.icon = height >= 20.0;
    c.duration = height >= 22.0;
    c.secondLine = height >= 30.0;
    // For example, a height of 25 gives a 9.5-point icon; from about 36.8 points the size stays at
    // 14.
    c.iconSize = std::min(14.0, 0.38 * height);
    return c;
}

QList<StripSegment> breakdownStrip(const TimelineChapter &chapter, double height)
{
    const QList<CategoryShare> shares = chapter.categoryBreakdown();
    qint64 sum = 0;
    for (const CategoryShare &share : shares)
        sum += share.seconds;
    // A floor of 1 keeps the division finite when every share is 0 seconds.
    const double total = double(std::max<qint64>(1, sum));

    QList<StripSegment> segments;
    double stack = 0.0;
    for (qsizetype i = 0; i < std::min<qsizetype>(shares.size(), TimelineCanvas::stripMaxSegments); ++i) {
        // Time past the sixth category still counts in the total, so a long tail leaves the stack
        // shorter than the card; the 2-point floor can make it taller.
        const double h = std::max(TimelineCanvas::stripMinSegmentHeight, height * double(shares[i].seconds) / total);
        segments.append({shares[i].categoryID, stack, h});
        stack += h;
    }
    // This is negative when the stack is taller than the card, which centres the overflow at both
    // ends.
    const double offset = (height - stack) / 2.0;
    for (StripSegment &segment : segments)
        segment.top += offset;
    return segments;
}
