#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "data/models/ActivityRecord.h"
#include "views/timeline/TimelineBlock.h"

// The timeline list's grouping: a day's records, filtered by the minimum
// duration and, with Smart Group on, consecutive records about the same
// resource (one web domain, one editor or terminal, one window) stitched into
// one block when the pause between them is at most five minutes.

// Neighbours with the same key join across a pause of at most this (a negative
// pause, an overlap, joins too).
constexpr double kBlockJoinGapSeconds = 300.0;
// Window titles are compared on this many user-visible characters.
constexpr int kResourceTitleLength = 60;

// `records` in ascending start time; `minimumDuration` 0 keeps every record.
QList<TimelineBlock> computeBlocks(const QList<ActivityRecord> &records, int minimumDuration, bool smartGroup);

// The stitching key: the bundle identifier (else the app name), then "|" and
// the domain, or nothing more for apps whose windows are one resource, or "|"
// and the first 60 characters of the window title (else of the app name).
QString resourceKey(const ActivityRecord &record);

// Code editors, IDEs and terminals: all their windows are one resource.
bool isGroupedByApp(const std::optional<QString> &bundleID);
// Identifier prefixes of such apps as the other platform names them.
const QStringList &groupedAppPrefixes();
// Whole identifiers our sampler stores on Linux for such apps (desktop-file
// ids after the alias table) that the prefixes do not already cover.
const QStringList &groupedLinuxAppIds();

// The first `count` user-visible characters (grapheme clusters) of a text: an
// emoji or a letter with its combining marks counts once.
QString leadingGraphemes(const QString &text, int count);

// One block of a non-empty run of records.
TimelineBlock makeBlock(const QList<ActivityRecord> &records);
