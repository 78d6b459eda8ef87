#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "views/timeline/PositionedChapter.h"
#include "views/timeline/TimelineChapter.h"

// The canvas around the chapter frames: its height, the hour rows, the
// current-time line, what a card has room for and its category strip.
namespace TimelineCanvas {
constexpr int hourRows = 24;
constexpr double timeColumnWidth = 48.0; // the hour labels' column
constexpr double chapterShift = timeColumnWidth + 8.0; // frames are drawn this far right
constexpr double leftInset = 4.0;
constexpr double spaceBelowLastChapter = 40.0;
constexpr double stripWidth = 5.0;
constexpr int stripMaxSegments = 6;
constexpr double stripMinSegmentHeight = 2.0;
constexpr double nowDotSize = 7.0;
constexpr double nowRuleHeight = 1.5;
constexpr double hourLabelGap = 8.0; // between the label column and the rule
constexpr double hourLabelRaise = 7.0; // the label is drawn this much above its place
constexpr double hourRuleHeight = 1.0;
constexpr double cardContentGap = 6.0; // between the strip and the card's content
constexpr double cardItemSpacing = 5.0;
constexpr double cardTrailingPadding = 6.0;
constexpr double idleItemSpacing = 6.0;
constexpr double idleBarMarkWidth = 3.0;
constexpr double spaceBelowCanvas = 60.0; // the scrolling area's room under the grid
} // namespace TimelineCanvas

// At least the 24 hour rows; else 40 points below the last chapter of the
// list (the last one, even when an earlier card reaches lower).
double canvasHeight(const QList<PositionedChapter> &positioned);

// The top of an hour's row, which the screen scrolls to.
double hourRowTop(int hour);
// Where an hour's rule lies: the label and the rule are centred together in
// the row, so the rule sits half the row's spare height below its top, and
// the label, raised, straddles it.
double hourRuleY(int hour, double labelLineHeight);

// A chapter's rectangle on the canvas: its frame moved past the inset and the
// hour-label column.
QRectF chapterRect(const QRectF &frame);
// The chapter card under a point of the canvas, the one drawn last where
// cards overlap; -1 for none. Idle bars take no clicks.
qsizetype chapterAt(const QList<PositionedChapter> &positioned, const QPointF &point);

// The id of an hour's row, which the screen scrolls to: "hour-13".
QString hourRowId(int hour);

// The top of the current-time line: the time since the day's start on the grid.
double nowLineY(double now, double dayStart);

// What a card of a given height shows; each threshold is inclusive.
struct CardContent
{
    bool content = false; // the content row at all: 14
    bool title = false; // the primary record's title: 18
    bool icon = false; // the category icon: 20
    bool duration = false; // the engaged time at the right: 22
    bool secondLine = false; // visits and engaged time under the title: 30
    double iconSize = 0.0; // min(14, 0.38 × height)
};
CardContent cardContent(double height);

// One piece of a card's category strip, top measured from the card's top. The
// first six categories are scaled against all of the chapter's time and the
// stack is centred, so it may leave bands above and below or, when the
// 2-point minimum makes it taller than the card, stick out at both ends.
struct StripSegment
{
    std::optional<qint64> categoryID;
    double top = 0.0;
    double height = 0.0;
};
QList<StripSegment> breakdownStrip(const TimelineChapter &chapter, double height);
