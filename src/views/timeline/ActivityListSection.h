#pragma once

#include <functional>

#include <QWidget>

#include "views/timeline/ActivityListModel.h"

class QLabel;
class QListView;
class QPushButton;
class QStackedLayout;

// The list mode's main view: the day's blocks, one painted row each, or,
// without any, the empty state, which offers to remove the duration filter
// when one is on.
class ActivityListSection final : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void(const TimelineBlock &block)> tap;
        std::function<void(const TimelineBlock &block)> edit;
        std::function<void(const TimelineBlock &block)> remove;
        std::function<void()> showAll;
    };

    explicit ActivityListSection(Actions actions, QWidget *parent = nullptr);

    void setBlocks(
        const QList<TimelineBlock> &blocks, const QList<Category> &categories, const QTimeZone &zone, bool filterOn);
    void setSelectedID(qint64 id) { m_model->setSelectedID(id); }

    ActivityListModel *model() const { return m_model; }
    QListView *listView() const { return m_list; }

private:
    QWidget *buildEmptyState();

    Actions m_actions;
    ActivityListModel *m_model;
    QListView *m_list;
    QWidget *m_empty;
    QPushButton *m_showAll = nullptr;
    QStackedLayout *m_stack;
};
