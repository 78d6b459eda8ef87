/*
 * Implements the timeline's reducer. reduce copies the state into a transition and uses std::visit
 * to dispatch the action to the Reducer overload for its event type. Each overload edits only that
 * copy and sets the reload and scroll flags that the screen then acts on, leaving the input state
 * untouched. Events that repeat the current value return early, so both flags stay false.
 */
#include "views/timeline/TimelineState.h"

#include "views/timeline/TimelineChapters.h"

namespace {

using namespace TimelineEvent;

// One overload per event; each changes a copy of the state.
struct Reducer
{
    // This refers to the transition being built by reduce and lives only for that call.
    TimelineTransition &t;

    void operator()(const Shown &)
    {
        t.reload = true;
        // The scroll flag is set only when the timeline view mode is current.
        t.scrollToCurrentHour = t.state.viewMode == TimelineViewMode::timeline;
    }
    void operator()(const DateSelected &e)
    {
        // Assigning the value held already is no change.
        if (e.date == t.state.selectedDate)
            return;
        t.state.selectedDate = e.date;
        t.reload = true;
        // Selections belong to the old day, so both selections are cleared when the date changes.
        t.state.selectedBlock.reset();
        t.state.selectedChapter.reset();
    }
    void operator()(const MinDurationSelected &e)
    {
        if (e.seconds == t.state.minDurationFilter)
            return;
        t.state.minDurationFilter = e.seconds;
        t.reload = true;
    }
    void operator()(const SmartGroupSet &e)
    {
        if (e.on == t.state.groupSameCategory)
            return;
        t.state.groupSameCategory = e.on;
        t.reload = true;
    }
    void operator()(const ViewModeSelected &e)
    {
        if (e.mode == t.state.viewMode)
            return;
        t.state.viewMode = e.mode;
        // Switching views sets no reload. The scroll flag is set only when arriving at the
        // timeline mode.
        t.scrollToCurrentHour = e.mode == TimelineViewMode::timeline;
    }
    void operator()(const BlockTapped &e)
    {
        // Tapping the selected block again deselects it. Blocks are matched by id, not by the
        // whole copy, and a different block replaces the selection.
        if (t.state.selectedBlock && t.state.selectedBlock->id() == e.block.id())
            t.state.selectedBlock.reset();
        else
            t.state.selectedBlock = e.block;
    }
    void operator()(const ChapterTapped &e)
    {
        // An idle bar is not a button.
        if (isIdleChapter(e.chapter))
            return;
        if (t.state.selectedChapter && t.state.selectedChapter->id() == e.chapter.id())
            t.state.selectedChapter.reset();
        else
            t.state.selectedChapter = e.chapter;
    }
    void operator()(const BlockPanelClosed &) { t.state.selectedBlock.reset(); }
    void operator()(const ChapterPanelClosed &) { t.state.selectedChapter.reset(); }
    void operator()(const BlockRecategorized &)
    {
        t.reload = true;
        t.state.selectedBlock.reset();
    }
    void operator()(const ChapterRecategorized &)
    {
        t.reload = true;
        t.state.selectedChapter.reset();
    }
    void operator()(const BlockDeleted &e)
    {
        // The selection is cleared only when the deleted block is the selected one; the day
        // reloads either way.
        if (t.state.selectedBlock && t.state.selectedBlock->id() == e.blockID)
            t.state.selectedBlock.reset();
        t.reload = true;
    }
    // A second request replaces the record being edited.
    void operator()(const EditRequested &e) { t.state.editingActivity = e.record; }
    void operator()(const EditDone &)
    {
        // The chapter panel keeps the copy it showed before the edit.
        t.reload = true;
        t.state.editingActivity.reset();
        t.state.selectedBlock.reset();
    }
    void operator()(const EditDismissed &) { t.state.editingActivity.reset(); }
    void operator()(const ManualEntryRequested &) { t.state.showManualEntry = true; }
    void operator()(const ManualEntrySaved &e)
    {
        // A failed insert closes the sheet without a reload.
        t.reload = e.inserted;
        t.state.showManualEntry = false;
    }
    void operator()(const ManualEntryClosed &) { t.state.showManualEntry = false; }
};

} // namespace

TimelineTransition reduce(const TimelineState &state, const TimelineAction &action)
{
    // The flags start false, so an event that changes nothing returns the input state unchanged
    // and with no effects.
    TimelineTransition transition {state};
    std::visit(Reducer {transition}, action);
    return transition;
}
