#pragma once

#include <optional>

#include <QList>

#include "data/models/ActivityRecord.h"

// What the timeline's groupings need to know of one record, in one place so
// the list, the chapters and the panels agree.

// A record's end: its end time, or, for the open record that has none yet, its
// start plus the seconds counted so far.
double recordEnd(const ActivityRecord &record);

// The span of a run: its first record's start and its last record's end, even
// when an earlier record ends later. Zero for an empty run.
struct RunSpan
{
    double start = 0.0;
    double end = 0.0;
};
RunSpan runSpan(const QList<ActivityRecord> &records);

// The minimum-duration filter of the list and the canvas: 0 keeps every
// record, otherwise a record stays when it lasted at least that many seconds.
bool passesDurationFilter(const ActivityRecord &record, int minimumDuration);

// The record that stands for a run: the longest, the first met among equals.
// Runs are never empty; an empty list answers an empty record rather than
// reading past its end.
const ActivityRecord &longestRecord(const QList<ActivityRecord> &records);

// The sum of the records' durations: engaged time, not the span.
qint64 engagedSeconds(const QList<ActivityRecord> &records);

// Seconds per category over the records, one entry per distinct category
// (records without one form a group of their own), largest first. Equal sums
// keep the order in which their categories were first met.
struct CategoryShare
{
    std::optional<qint64> categoryID;
    qint64 seconds = 0;
};
QList<CategoryShare> categoryBreakdown(const QList<ActivityRecord> &records);
