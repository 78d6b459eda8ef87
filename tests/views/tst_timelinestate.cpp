/*
 * Checks the timeline reducer on its own, with no widgets involved. Each test builds a
 * TimelineState and passes it to reduce with one TimelineAction. It then inspects the new state in
 * the returned transition and that transition's reload and scrollToCurrentHour flags. Every row of
 * the data-driven table starts from the same busy screen. That lets one summary string per row
 * show which fields an action changed and which it left alone. Separate tests cover the default
 * state, the add button's action and that a tapped block is kept by value.
 */
#include "views/timeline/TimelineBlocks.h"
#include "views/timeline/TimelineChapters.h"
#include "views/timeline/TimelineState.h"
#include "support/TestMain.h"
#include "support/TimelineFixture.h"

using namespace TimelineFixture;
using namespace TimelineEvent;

// Both types must be known to the meta-type system so QTest::addColumn and QFETCH can carry them
// through the transitions table.
Q_DECLARE_METATYPE(TimelineAction)
Q_DECLARE_METATYPE(TimelineViewMode)

namespace {

// A block made from one 60-second record starting at hour 9; the tap and delete rows identify it
// by the id given here.
TimelineBlock block(qint64 id)
{
    return makeBlock({lasting(id, at(9), 60)});
}

// Same shape as block(), one 60-second record at hour 10, so tapped chapters compare by the id
// given here.
TimelineChapter chapter(qint64 id)
{
    return makeChapter({lasting(id, at(10), 60)});
}

// A screen with a block (1) and a chapter (2) selected, record 9 in the edit
// sheet and the manual-entry sheet open.
TimelineState busy(TimelineViewMode mode)
{
    TimelineState state;
    state.selectedDate = at(12);
    state.selectedBlock = block(1);
    state.selectedChapter = chapter(2);
    state.editingActivity = lasting(9, at(11), 60);
    state.showManualEntry = true;
    state.viewMode = mode;
    return state;
}

// ActivityRecord exposes id as a field while blocks and chapters expose id(), so the branch is
// picked at compile time; an empty optional prints "-", which is what the rows expect for a
// cleared selection.
template <typename T> QString idOf(const std::optional<T> &value)
{
    if constexpr (std::is_same_v<T, ActivityRecord>)
        return value ? QString::number(value->id) : QStringLiteral("-");
    else
        return value ? QString::number(value->id()) : QStringLiteral("-");
}

// Flattens a transition into one line so a failing row prints the whole expected and actual screen
// side by side. Flags print as 0 or 1, and the three ids fill %3 to %5 in a single multi-argument
// arg call after %1 and %2 are taken.
QString summary(const TimelineTransition &t)
{
    const TimelineState &s = t.state;
    return QStringLiteral("reload=%1 scroll=%2 block=%3 chapter=%4 edit=%5 manual=%6 min=%7 smart=%8 mode=%9")
        .arg(int(t.reload))
        .arg(int(t.scrollToCurrentHour))
        .arg(idOf(s.selectedBlock), idOf(s.selectedChapter), idOf(s.editingActivity))
        .arg(int(s.showManualEntry))
        .arg(s.minDurationFilter)
        .arg(int(s.groupSameCategory))
        .arg(s.viewMode == TimelineViewMode::list ? "list" : "timeline");
}

} // namespace

class TestTimelineState : public QObject
{
    Q_OBJECT
private slots:
    void startsEmptyInTimelineMode()
    {
        // A default state has nothing selected, no duration filter, smart grouping on and timeline
        // mode; the duration options list has five entries, the last being 300 seconds.
        const TimelineState state;
        QVERIFY(!state.selectedBlock && !state.selectedChapter && !state.editingActivity && !state.showManualEntry);
        QCOMPARE(state.minDurationFilter, 0);
        QVERIFY(state.groupSameCategory);
        QCOMPARE(state.viewMode, TimelineViewMode::timeline);
        QCOMPARE(std::size(kDurationOptions), size_t(5));
        QCOMPARE(kDurationOptions[4].seconds, 300);
    }

    void transitions_data()
    {
        QTest::addColumn<TimelineViewMode>("mode");
        QTest::addColumn<TimelineAction>("action");
        QTest::addColumn<QString>("after");
        const auto T = TimelineViewMode::timeline;
        const auto L = TimelineViewMode::list;
        // Each row carries the starting mode, the action and the expected summary of the resulting
        // transition.
        const auto row = [](const char *name, TimelineViewMode mode, TimelineAction action, const char *after) {
            QTest::newRow(name) << mode << action << QString::fromLatin1(after);
        };
        // Unchanged: "reload=0 scroll=0 block=1 chapter=2 edit=9 manual=1 min=0 smart=1 mode=…".
        row("shown in timeline mode", T, Shown {},
            "reload=1 scroll=1 block=1 chapter=2 edit=9 manual=1 min=0 smart=1 mode=timeline");
        // Showing the view always reloads, but only timeline mode also asks to scroll to the
        // current hour.
        row("shown in list mode", L, Shown {},
            "reload=1 scroll=0 block=1 chapter=2 edit=9 manual=1 min=0 smart=1 mode=list");
        // A date on another day reloads and drops both the block and the chapter, yet leaves the
        // edit record and the manual-entry sheet as they were.
        row("another day clears both selections", L, DateSelected {at(36)},
            "reload=1 scroll=0 block=- chapter=- edit=9 manual=1 min=0 smart=1 mode=list");
        // at(12) is exactly the busy screen's selectedDate, so nothing changes, not even a reload.
        row("the same moment is no change", T, DateSelected {at(12)},
            "reload=0 scroll=0 block=1 chapter=2 edit=9 manual=1 min=0 smart=1 mode=timeline");
        row("a filter reloads and keeps selections", T, MinDurationSelected {30},
            "reload=1 scroll=0 block=1 chapter=2 edit=9 manual=1 min=30 smart=1 mode=timeline");
        // The filter is already 0, so choosing 0 again is no change; smart grouping on when it is
        // already on behaves the same.
        row("the selected filter again", T, MinDurationSelected {0},
            "reload=0 scroll=0 block=1 chapter=2 edit=9 manual=1 min=0 smart=1 mode=timeline");
        row("smart group off", T, SmartGroupSet {false},
            "reload=1 scroll=0 block=1 chapter=2 edit=9 manual=1 min=0 smart=0 mode=timeline");
        row("smart group on again", T, SmartGroupSet {true},
            "reload=0 scroll=0 block=1 chapter=2 edit=9 manual=1 min=0 smart=1 mode=timeline");
        // Switching views never reloads; only the move into timeline mode sets the scroll flag.
        row("to list mode", T, ViewModeSelected {L},
            "reload=0 scroll=0 block=1 chapter=2 edit=9 manual=1 min=0 smart=1 mode=list");
        row("back to timeline mode scrolls", L, ViewModeSelected {T},
            "reload=0 scroll=1 block=1 chapter=2 edit=9 manual=1 min=0 smart=1 mode=timeline");
        row("the current mode again", T, ViewModeSelected {T},
            "reload=0 scroll=0 block=1 chapter=2 edit=9 manual=1 min=0 smart=1 mode=timeline");
        // Tapping the selected block or chapter again deselects it, while tapping a different one
        // replaces the selection.
        row("tap the selected row", L, BlockTapped {block(1)},
            "reload=0 scroll=0 block=- chapter=2 edit=9 manual=1 min=0 smart=1 mode=list");
        row("tap another row", L, BlockTapped {block(5)},
            "reload=0 scroll=0 block=5 chapter=2 edit=9 manual=1 min=0 smart=1 mode=list");
        row("tap the selected card", T, ChapterTapped {chapter(2)},
            "reload=0 scroll=0 block=1 chapter=- edit=9 manual=1 min=0 smart=1 mode=timeline");
        row("tap another card", T, ChapterTapped {chapter(6)},
            "reload=0 scroll=0 block=1 chapter=6 edit=9 manual=1 min=0 smart=1 mode=timeline");
        // A chapter built only from an away record is ignored: the chapter selection stays on 2.
        row("tap an idle bar", T, ChapterTapped {makeChapter({away(7, at(13), at(14))})},
            "reload=0 scroll=0 block=1 chapter=2 edit=9 manual=1 min=0 smart=1 mode=timeline");
        row("close the activity panel", L, BlockPanelClosed {},
            "reload=0 scroll=0 block=- chapter=2 edit=9 manual=1 min=0 smart=1 mode=list");
        row("close the chapter panel", T, ChapterPanelClosed {},
            "reload=0 scroll=0 block=1 chapter=- edit=9 manual=1 min=0 smart=1 mode=timeline");
        // Recategorising reloads and clears only the selection of its own kind: a block clears the
        // block, a chapter the chapter.
        row("recategorise a block", L, BlockRecategorized {},
            "reload=1 scroll=0 block=- chapter=2 edit=9 manual=1 min=0 smart=1 mode=list");
        row("recategorise a chapter", T, ChapterRecategorized {},
            "reload=1 scroll=0 block=1 chapter=- edit=9 manual=1 min=0 smart=1 mode=timeline");
        // Deleting always reloads, but clears the block only when the deleted id matches the
        // selected block's id 1.
        row("delete the selected row", L, BlockDeleted {1},
            "reload=1 scroll=0 block=- chapter=2 edit=9 manual=1 min=0 smart=1 mode=list");
        row("delete another row", L, BlockDeleted {5},
            "reload=1 scroll=0 block=1 chapter=2 edit=9 manual=1 min=0 smart=1 mode=list");
        // An edit request replaces record 9 in the edit sheet with record 7 and keeps both
        // selections.
        row("edit a record", T, EditRequested {lasting(7, at(8), 5)},
            "reload=0 scroll=0 block=1 chapter=2 edit=7 manual=1 min=0 smart=1 mode=timeline");
        // A finished edit reloads and clears the block and the edit record but keeps the chapter;
        // a dismissed sheet clears only the edit record, without reloading.
        row("edit done keeps the chapter", T, EditDone {},
            "reload=1 scroll=0 block=- chapter=2 edit=- manual=1 min=0 smart=1 mode=timeline");
        row("edit sheet dismissed", T, EditDismissed {},
            "reload=0 scroll=0 block=1 chapter=2 edit=- manual=1 min=0 smart=1 mode=timeline");
        // Saving reloads only when the insert succeeded, but in the reducer both outcomes close
        // the manual-entry sheet.
        row("manual entry saved", T, ManualEntrySaved {true},
            "reload=1 scroll=0 block=1 chapter=2 edit=9 manual=0 min=0 smart=1 mode=timeline");
        row("manual entry failed to insert", T, ManualEntrySaved {false},
            "reload=0 scroll=0 block=1 chapter=2 edit=9 manual=0 min=0 smart=1 mode=timeline");
        row("manual entry cancelled", T, ManualEntryClosed {},
            "reload=0 scroll=0 block=1 chapter=2 edit=9 manual=0 min=0 smart=1 mode=timeline");
    }
    void transitions()
    {
        QFETCH(TimelineViewMode, mode);
        QFETCH(TimelineAction, action);
        QFETCH(QString, after);
        // Every row starts from the same busy screen, in the row's own mode.
        QCOMPARE(summary(reduce(busy(mode), action)), after);
    }

    void addButtonOpensTheManualEntrySheet()
    {
        // Starting from the empty default state, the add button's action alone opens the
        // manual-entry sheet.
        QVERIFY(reduce(TimelineState {}, ManualEntryRequested {}).state.showManualEntry);
    }

    // A selection is a copy: the state keeps the block as it was selected.
    void selectionIsACopy()
    {
        // Two records, so that dropping one from the caller's copy afterwards would be visible in
        // the state.
        TimelineBlock selected = makeBlock({lasting(1, at(9), 60), lasting(2, at(9, 1), 60)});
        const TimelineState state = reduce(TimelineState {}, BlockTapped {selected}).state;
        // Changing the caller's block after the tap must leave the stored selection at two
        // activities.
        selected.activities.removeLast();
        QCOMPARE(state.selectedBlock->activities.size(), 2);
    }
};

TIDEWATCH_TEST_MAIN(TestTimelineState)
#include "tst_timelinestate.moc"
