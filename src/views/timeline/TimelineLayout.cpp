/*
 * Places the chapters in three passes. The first finds each chapter's span in the day and its idle
 * flag, and collects the idle bars. The second goes in chapter order: it moves each card below any
 * bar it overlaps and gives it one of two lanes, judged by where each lane's last card ended. The
 * third halves a card's width only when cards in both lanes overlap it vertically. Idle bars
 * always take the full width and push both lane ends below themselves.
 */
#include "views/timeline/TimelineLayout.h"

#include <algorithm>
#include <optional>

#include "views/timeline/TimelineChapters.h"

using namespace TimelineGeometry;

namespace {

struct Span
{
    double top = 0.0;
    double naturalHeight = 0.0;
};

// The chapter's place in the day; none when it lies outside or has no length.
std::optional<Span> spanInDay(const TimelineChapter &chapter, double dayStart, double dayLength)
{
    // Clipped to the day: a chapter from 23:30 the day before to 00:30 gives s 0 and e 1800, so
    // top 0 and height 50.
    const double s = std::max(chapter.startTime - dayStart, 0.0);
    const double e = std::min(chapter.endTime - dayStart, dayLength);
    // This drops a chapter wholly before or after the day as well as one of zero length there.
    if (!(e > s))
        return std::nullopt;
    return Span {s / 3600.0 * hourHeight, (e - s) / 3600.0 * hourHeight};
}

double idleBarHeight(double naturalHeight)
{
    return std::clamp(naturalHeight, idleBarMinHeight, idleBarMaxHeight);
}

struct IdleBar
{
    double top = 0.0;
    double height = 0.0;
    double bottom() const { return top + height; }
};

struct PrePlaced
{
    qsizetype chapter = 0;
    double y = 0.0;
    double h = 0.0;
    int lane = 0;
    bool isIdle = false;
};

} // namespace

QList<PositionedChapter> layoutChapters(const QList<TimelineChapter> &chapters, double dayStart, double dayLength)
{
    std::vector<std::optional<Span>> spans;
    std::vector<bool> idle;
    spans.reserve(size_t(chapters.size()));
    idle.reserve(size_t(chapters.size()));
    std::vector<IdleBar> bars;
    for (const TimelineChapter &chapter : chapters) {
        spans.push_back(spanInDay(chapter, dayStart, dayLength));
        idle.push_back(isIdleChapter(chapter));
        // All bars are gathered before any card is placed, so a card can be checked against bars
        // that come later in the order.
        if (spans.back() && idle.back())
            bars.push_back({spans.back()->top, idleBarHeight(spans.back()->naturalHeight)});
    }

    std::vector<PrePlaced> placed;
    double laneEnd[2] = {0.0, 0.0};
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        const std::optional<Span> &span = spans[size_t(i)];
        if (!span)
            continue;
        if (idle[size_t(i)]) {
            // A 10-minute idle chapter is about 16.7 points tall at its natural height and is
            // drawn 28 tall; a 1-hour one would be 100 and is drawn 50.
            const double h = idleBarHeight(span->naturalHeight);
            placed.push_back({i, span->top, h, 0, true});
            for (double &end : laneEnd)
                end = std::max(end, span->top + h + marginBelowIdleBar);
            continue;
        }
        const double h = std::max(span->naturalHeight, cardMinHeight);
        double y = span->top;
        // Every bar in turn, against the card as moved so far: a card can be
        // pushed past several bars, even below one that starts after it.
        for (const IdleBar &bar : bars) {
            if (y < bar.bottom() && bar.top < y + h)
                y = bar.bottom() + gapBelowIdleBar;
        }
        int lane = 0;
        // Lane 0 first, then lane 1; if both are busy, the lane that ends sooner wins (ties go to
        // lane 0) and the card moves below it. With lane ends {120, 90} and a card at y 80,
        // neither is within 84, so it gets lane 1 at y 92.
        if (laneEnd[0] <= y + laneFreeTolerance) {
            lane = 0;
        } else if (laneEnd[1] <= y + laneFreeTolerance) {
            lane = 1;
        } else {
            lane = laneEnd[1] < laneEnd[0] ? 1 : 0;
            y = std::max(y, laneEnd[lane] + gapBelowCard);
        }
        placed.push_back({i, y, h, lane, false});
        laneEnd[lane] = y + h;
    }

    QList<PositionedChapter> result;
    result.reserve(qsizetype(placed.size()));
    for (const PrePlaced &p : placed) {
        const TimelineChapter &chapter = chapters[p.chapter];
        if (p.isIdle) {
            result.append({chapter, QRectF(laneLeft, p.y, fullWidth, p.h)});
            continue;
        }
        // Only cards count, never bars. The card itself marks its own lane, and an overlap no
        // bigger than laneOverlapTolerance is ignored: cards spanning 0–100 and 99–150 both keep
        // the full width.
        bool lanesUsed[2] = {false, false};
        for (const PrePlaced &other : placed) {
            if (!other.isIdle && other.y < p.y + p.h - laneOverlapTolerance
                && other.y + other.h > p.y + laneOverlapTolerance)
                lanesUsed[other.lane] = true;
        }
        const double width = lanesUsed[0] && lanesUsed[1] ? laneWidth : fullWidth;
        // x is laneLeft plus 145 per lane, so lane 1 starts at 153.
        result.append({chapter, QRectF(p.lane * laneWidth + laneLeft, p.y, width, p.h)});
    }
    return result;
}
