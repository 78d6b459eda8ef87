/*
 * Answers a chapter's questions through the shared record helpers, guarding against an empty
 * record list and against start and end times that are not finite.
 */
#include "views/timeline/TimelineChapter.h"

#include <cmath>

qint64 TimelineChapter::id() const
{
    if (!activities.isEmpty())
        return activities.first().id;
    // A start that is not finite, such as NaN or infinity, gives id 0.
    return std::isfinite(startTime) ? qint64(std::trunc(startTime)) : 0;
}

qint64 TimelineChapter::wallSeconds() const
{
    const double span = std::trunc(endTime - startTime);
    // Also NaN: a span the record's times cannot give still reads as 1 second.
    if (!(span >= 1.0))
        return 1;
    // The cap keeps the conversion within qint64; for example, an end of 100.9 and a start of 0
    // give 100.
    return span >= 9.0e15 ? qint64(9.0e15) : qint64(span);
}

qint64 TimelineChapter::engagedSeconds() const
{
    return ::engagedSeconds(activities);
}

std::optional<qint64> TimelineChapter::dominantCategoryID() const
{
    const QList<CategoryShare> shares = categoryBreakdown();
    // The leading share's category can itself be none, when the records without a category form
    // the largest group.
    return shares.isEmpty() ? std::nullopt : shares.first().categoryID;
}

const ActivityRecord &TimelineChapter::primaryActivity() const
{
    return longestRecord(activities);
}

QList<CategoryShare> TimelineChapter::categoryBreakdown() const
{
    return ::categoryBreakdown(activities);
}
