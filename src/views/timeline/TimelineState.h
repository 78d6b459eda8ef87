#pragma once

#include <optional>
#include <variant>

#include <QList>
#include <QString>

#include "data/models/ActivityRecord.h"
#include "views/timeline/TimelineBlock.h"
#include "views/timeline/TimelineChapter.h"

// The timeline screen's state apart from the loaded records, and the one
// place that decides which change reloads the day and which clears a
// selection. The screen feeds every user action through `reduce` and acts on
// the effects; the sections never write the state themselves.

enum class TimelineViewMode
{
    list,
    timeline
};

// The filter bar's duration choices, in order.
struct DurationOption
{
    const char *label;
    int seconds;
};
inline constexpr DurationOption kDurationOptions[] = {
    {"All", 0},
    {">15s", 15},
    {">30s", 30},
    {">1m", 60},
    {">5m", 300},
};

struct TimelineState
{
    double selectedDate = 0.0; // any moment of the day shown
    // Copies taken when selected: a reload does not change them.
    std::optional<TimelineBlock> selectedBlock;
    std::optional<TimelineChapter> selectedChapter;
    bool showManualEntry = false;
    std::optional<ActivityRecord> editingActivity;
    int minDurationFilter = 0;
    bool groupSameCategory = true;
    TimelineViewMode viewMode = TimelineViewMode::timeline;
};

namespace TimelineEvent {
struct Shown
{
};
// The header's arrows and "Today", or the dashboard.
struct DateSelected
{
    double date = 0.0;
};
// A duration capsule, or the empty list's "Show all".
struct MinDurationSelected
{
    int seconds = 0;
};
struct SmartGroupSet
{
    bool on = true;
};
struct ViewModeSelected
{
    TimelineViewMode mode = TimelineViewMode::timeline;
};
struct BlockTapped
{
    TimelineBlock block;
};
struct ChapterTapped
{
    TimelineChapter chapter;
};
struct BlockPanelClosed
{
};
struct ChapterPanelClosed
{
};
// After a panel wrote every record.
struct BlockRecategorized
{
};
struct ChapterRecategorized
{
};
// After a row's or the panel's delete removed the primary record.
struct BlockDeleted
{
    qint64 blockID = -1;
};
struct EditRequested
{
    ActivityRecord record;
};
// The edit sheet's Save or Cancel.
struct EditDone
{
};
// The edit sheet closed by the window, without its buttons.
struct EditDismissed
{
};
struct ManualEntryRequested
{
};
struct ManualEntrySaved
{
    bool inserted = false;
};
// Cancel, or the sheet closed by the window.
struct ManualEntryClosed
{
};
} // namespace TimelineEvent

using TimelineAction = std::variant<TimelineEvent::Shown, TimelineEvent::DateSelected,
    TimelineEvent::MinDurationSelected, TimelineEvent::SmartGroupSet, TimelineEvent::ViewModeSelected,
    TimelineEvent::BlockTapped, TimelineEvent::ChapterTapped, TimelineEvent::BlockPanelClosed,
    TimelineEvent::ChapterPanelClosed, TimelineEvent::BlockRecategorized, TimelineEvent::ChapterRecategorized,
    TimelineEvent::BlockDeleted, TimelineEvent::EditRequested, TimelineEvent::EditDone, TimelineEvent::EditDismissed,
    TimelineEvent::ManualEntryRequested, TimelineEvent::ManualEntrySaved, TimelineEvent::ManualEntryClosed>;

struct TimelineTransition
{
    TimelineState state;
    bool reload = false; // start a load of the selected day
    bool scrollToCurrentHour = false; // the canvas came into view
};

TimelineTransition reduce(const TimelineState &state, const TimelineAction &action);
