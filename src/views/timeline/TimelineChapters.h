#pragma once

#include <QList>

#include "data/models/ActivityRecord.h"
#include "views/timeline/TimelineChapter.h"

// The canvas's grouping: a day's records cut into chapters at long pauses,
// with each long idle record a chapter of its own and short ones left out.

struct ChapterThresholds
{
    int shortestIdleChapter = 0; // an idle record this long or longer is a chapter
    int longestBridgedPause = 0; // a longer pause (strictly) starts a new chapter
};

// Smart Group on: 600 and 1200 seconds; off: 300 and 600.
ChapterThresholds chapterThresholds(bool smartGroup);

// `records` in ascending start time; `minimumDuration` 0 keeps every record.
QList<TimelineChapter> computeChapters(const QList<ActivityRecord> &records, int minimumDuration, bool smartGroup);

// A chapter of one long idle record: its longest record is idle.
bool isIdleChapter(const TimelineChapter &chapter);

// One chapter of a non-empty run of records.
TimelineChapter makeChapter(const QList<ActivityRecord> &records);
