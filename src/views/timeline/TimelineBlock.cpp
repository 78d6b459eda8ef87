/*
 * Forwards duration and primary record to the shared record helpers, so blocks and chapters count
 * time alike.
 */
#include "views/timeline/TimelineBlock.h"

#include "views/timeline/TimelineRecords.h"

qint64 TimelineBlock::id() const
{
    return activities.isEmpty() ? -1 : activities.first().id;
}

qint64 TimelineBlock::durationSeconds() const
{
    return engagedSeconds(activities);
}

const ActivityRecord &TimelineBlock::primary() const
{
    return longestRecord(activities);
}
