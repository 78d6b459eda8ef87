#pragma once

#include <functional>

#include <QTimeZone>

#include "views/timeline/TimelineBlock.h"
#include "views/timeline/TimelineSidePanel.h"

// The list mode's side panel: one block as it was when selected, its primary
// record's details, its visits, and the actions on them. It writes nothing
// itself: the screen runs every action.
class ActivityDetailPanel final : public TimelineSidePanel
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> close;
        std::function<void(qint64 categoryID)> recategorize; // every record of the block
        std::function<void(const ActivityRecord &record)> edit; // the primary, or one visit
        std::function<void()> remove; // the primary record only
    };

    ActivityDetailPanel(const TimelineBlock &block, const QList<Category> &categories, const QTimeZone &zone,
        Actions actions, QWidget *parent = nullptr);

    const TimelineBlock &block() const { return m_block; }

private:
    void addUrlAndNotes(const ActivityRecord &primary);
    void addActions();
    void addVisits(const QTimeZone &zone);

    TimelineBlock m_block;
    Actions m_actions;
};
