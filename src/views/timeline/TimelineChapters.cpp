#include "views/timeline/TimelineChapters.h"

#include <optional>

ChapterThresholds chapterThresholds(bool smartGroup)
{
    return smartGroup ? ChapterThresholds {600, 1200} : ChapterThresholds {300, 600};
}

bool isIdleChapter(const TimelineChapter &chapter)
{
    return chapter.primaryActivity().isIdle();
}

TimelineChapter makeChapter(const QList<ActivityRecord> &records)
{
    const RunSpan span = runSpan(records);
    return {records, span.start, span.end};
}

QList<TimelineChapter> computeChapters(const QList<ActivityRecord> &records, int minimumDuration, bool smartGroup)
{
    const ChapterThresholds limits = chapterThresholds(smartGroup);
    QList<TimelineChapter> chapters;
    QList<ActivityRecord> run;
    std::optional<double> runEnd;
    const auto closeRun = [&] {
        if (!run.isEmpty())
            chapters.append(makeChapter(run));
        run.clear();
        runEnd.reset();
    };

    for (const ActivityRecord &record : records) {
        if (!passesDurationFilter(record, minimumDuration))
            continue;
        if (record.isIdle()) {
            // A short idle record leaves the run and its end alone: the pause
            // it covers is measured like any other pause.
            if (record.durationSeconds >= limits.shortestIdleChapter) {
                closeRun();
                chapters.append(makeChapter({record}));
            }
            continue;
        }
        if (runEnd && record.startTime - *runEnd > limits.longestBridgedPause)
            closeRun();
        run.append(record);
        // Taken from this record even when an earlier one ends later.
        runEnd = recordEnd(record);
    }
    closeRun();
    return chapters;
}
