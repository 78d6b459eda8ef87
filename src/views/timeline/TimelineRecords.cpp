/*
 * Record helpers shared by the timeline's groupings. recordEnd feeds runSpan and the pause measure
 * used between records. longestRecord, engagedSeconds and categoryBreakdown summarise a run by its
 * records' durationSeconds.
 */
#include "views/timeline/TimelineRecords.h"

#include <algorithm>

double recordEnd(const ActivityRecord &record)
{
    // An open record that started at 1000 with 90 seconds counted ends at 1090.
    return record.endTime.value_or(record.startTime + record.durationSeconds);
}

RunSpan runSpan(const QList<ActivityRecord> &records)
{
    if (records.isEmpty())
        return {};
    // Only the first and last records are read, so the run must be in ascending start order.
    return {records.first().startTime, recordEnd(records.last())};
}

bool passesDurationFilter(const ActivityRecord &record, int minimumDuration)
{
    return minimumDuration == 0 || record.durationSeconds >= minimumDuration;
}

const ActivityRecord &longestRecord(const QList<ActivityRecord> &records)
{
    // A static empty record, so the returned reference stays valid after the call.
    static const ActivityRecord none;
    const ActivityRecord *best = nullptr;
    for (const ActivityRecord &record : records) {
        // Strictly longer only, so the first of equal records wins.
        if (!best || record.durationSeconds > best->durationSeconds)
            best = &record;
    }
    return best ? *best : none;
}

qint64 engagedSeconds(const QList<ActivityRecord> &records)
{
    qint64 sum = 0;
    for (const ActivityRecord &record : records)
        sum += record.durationSeconds;
    return sum;
}

QList<CategoryShare> categoryBreakdown(const QList<ActivityRecord> &records)
{
    // A day's chapter holds a handful of categories: a linear search keeps
    // the first-met order without a second pass.
    QList<CategoryShare> shares;
    for (const ActivityRecord &record : records) {
        auto it = std::find_if(shares.begin(), shares.end(),
            [&](const CategoryShare &share) { return share.categoryID == record.categoryID; });
        if (it == shares.end())
            shares.append({record.categoryID, record.durationSeconds});
        else
            it->seconds += record.durationSeconds;
    }
    // stable_sort keeps first-met order among equal sums: shares of A 60, B 90, C 60 come out B,
    // A, C.
    std::stable_sort(shares.begin(), shares.end(),
        [](const CategoryShare &a, const CategoryShare &b) { return a.seconds > b.seconds; });
    return shares;
}
