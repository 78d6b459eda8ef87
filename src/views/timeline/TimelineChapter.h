#pragma once

#include <optional>

#include <QList>

#include "data/models/ActivityRecord.h"
#include "views/timeline/TimelineRecords.h"

// One card on the timeline's hour grid: a run of records without a long
// pause, or one long idle stretch. A value, like TimelineBlock.
struct TimelineChapter
{
    QList<ActivityRecord> activities; // ascending start time; never empty
    double startTime = 0.0; // the first record's start
    double endTime = 0.0; // the last record's end

    // The first record's id; without records, the start in whole seconds.
    qint64 id() const;
    // The span from start to end in whole seconds, truncated, at least 1.
    qint64 wallSeconds() const;
    // The sum of the records' durations.
    qint64 engagedSeconds() const;
    bool isMerged() const { return activities.size() > 1; }
    // The category with the most seconds; none when the records without a
    // category outweigh every category (or there are no records). Equal sums
    // go to the category met first, as in the breakdown.
    std::optional<qint64> dominantCategoryID() const;
    // The longest record, the first of equals (TimelineBlock::primary's rule).
    const ActivityRecord &primaryActivity() const;
    // Seconds per category, the records without one as a group of their own,
    // largest first; equal sums in the order first met.
    QList<CategoryShare> categoryBreakdown() const;
};
