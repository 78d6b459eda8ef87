#pragma once

#include "views/timeline/TimelineBlocks.h"
#include "views/timeline/TimelineChapters.h"
#include "views/timeline/TimelineView.h"

// Opens the side panel of the day's first block in the list, or of its first
// chapter on the hour grid, as a tap on it does.
inline void openFirstPanel(TimelineView &timeline, bool chapters)
{
    timeline.dispatch(TimelineEvent::ViewModeSelected {chapters ? TimelineViewMode::timeline : TimelineViewMode::list});
    const TimelineState &state = timeline.state();
    if (chapters)
        timeline.dispatch(TimelineEvent::ChapterTapped {
            computeChapters(timeline.activities(), state.minDurationFilter, state.groupSameCategory).first()});
    else
        timeline.dispatch(TimelineEvent::BlockTapped {
            computeBlocks(timeline.activities(), state.minDurationFilter, state.groupSameCategory).first()});
}
