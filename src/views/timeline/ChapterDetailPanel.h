#pragma once

#include <functional>

#include <QTimeZone>

#include "views/timeline/TimelineChapter.h"
#include "views/timeline/TimelineSidePanel.h"

// The timeline mode's side panel: one chapter as it was when selected, its
// times, its category mix, a grid that moves all of its records into one
// category, and its records, each of which can be edited.
class ChapterDetailPanel final : public TimelineSidePanel
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> close;
        std::function<void(qint64 categoryID)> recategorize; // every record of the chapter
        std::function<void(const ActivityRecord &record)> edit;
    };

    ChapterDetailPanel(const TimelineChapter &chapter, const QList<Category> &categories, const QTimeZone &zone,
        Actions actions, QWidget *parent = nullptr);

    const TimelineChapter &chapter() const { return m_chapter; }

private:
    void addMix(const QList<Category> &categories);
    void addRecords(const QList<Category> &categories, const QTimeZone &zone);

    TimelineChapter m_chapter;
    Actions m_actions;
};
