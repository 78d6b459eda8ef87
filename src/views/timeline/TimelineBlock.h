#pragma once

#include <optional>

#include <QList>

#include "data/models/ActivityRecord.h"

// One row of the timeline's list: consecutive records about the same
// resource, stitched together. A value: the screen keeps a copy as its
// selection, and a reload does not change that copy.
struct TimelineBlock
{
    QList<ActivityRecord> activities; // ascending start time; never empty
    double startTime = 0.0; // the first record's start
    double endTime = 0.0; // the last record's end, even when an earlier one ends later
    std::optional<qint64> categoryID; // the category of `primary()`

    // The first record's id: the row's identity. -1 for an empty block.
    qint64 id() const;
    bool isMerged() const { return activities.size() > 1; }
    // Engaged time: the sum of the records, not the span from start to end.
    qint64 durationSeconds() const;
    // The longest record, the first of equals.
    const ActivityRecord &primary() const;
};
