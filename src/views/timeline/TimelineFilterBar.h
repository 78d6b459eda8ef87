#pragma once

#include <functional>

#include <QList>
#include <QWidget>

#include "views/timeline/TimelineState.h"

class QAbstractButton;
class SegmentButton;

// The bar under the day header: the minimum-duration capsules, the Smart
// Group switch and the list/timeline switch. Choosing what is already chosen
// calls nothing.
class TimelineFilterBar final : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void(int seconds)> minDuration;
        std::function<void(bool on)> smartGroup;
        std::function<void(TimelineViewMode mode)> viewMode;
    };

    explicit TimelineFilterBar(Actions actions, QWidget *parent = nullptr);

    void setState(int minDuration, bool smartGroup, TimelineViewMode mode);

private:
    // After a click: the button shows what the bar shows, changed only if it differs.
    void keepShownValue(QAbstractButton *clicked, bool shown);
    Actions m_actions;
    QList<SegmentButton *> m_durations;
    SegmentButton *m_smartGroup;
    SegmentButton *m_list;
    SegmentButton *m_timeline;
    int m_minDuration = 0;
    bool m_smartGroupOn = true;
    TimelineViewMode m_mode = TimelineViewMode::timeline;
};
