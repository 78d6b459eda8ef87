#pragma once

#include <QList>

#include "views/timeline/PositionedChapter.h"
#include "views/timeline/TimelineChapter.h"

// Where the chapters sit on the hour grid. Idle chapters are thin bars across
// the full width; a card's top follows its start unless it must move down to
// clear an idle bar or the card before it; cards that would collide share the
// width in two lanes.
namespace TimelineGeometry {
constexpr double hourHeight = 100.0; // points per hour
constexpr double dayLength = 86400.0; // seconds the grid shows
constexpr double idleBarMinHeight = 28.0;
constexpr double idleBarMaxHeight = 50.0;
constexpr double cardMinHeight = 22.0;
constexpr double gapBelowIdleBar = 2.0; // a card pushed down by a bar sits this far below it
constexpr double laneFreeTolerance = 4.0; // a lane ending this little below a card's top is free
constexpr double gapBelowCard = 2.0; // a card pushed down by a lane sits this far below its end
constexpr double marginBelowIdleBar = 1.0; // both lanes stay clear this far below a bar
constexpr double laneOverlapTolerance = 2.0; // cards overlapping by no more than this keep the full width
constexpr double laneLeft = 8.0;
constexpr double laneWidth = 145.0;
constexpr double fullWidth = 290.0;
} // namespace TimelineGeometry

// Frames for the chapters (in their order) on the grid of the day starting at
// `dayStart`. A chapter that does not reach into the first `dayLength` seconds
// of the day, or has no length there, is left out. Chapters sit by the seconds
// since the day's start, so pass the day's real length (DayBounds::length):
// with 24 hours the last hour of the day the clocks go back would be missing.
QList<PositionedChapter> layoutChapters(
    const QList<TimelineChapter> &chapters, double dayStart, double dayLength = TimelineGeometry::dayLength);
