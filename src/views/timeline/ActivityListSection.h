#pragma once

#include <functional>

#include <QWidget>

#include "views/common/FocusRing.h"
#include "views/timeline/ActivityListModel.h"

class ActivityRowDelegate;
class QLabel;
class QListView;
class QPushButton;
class QStackedLayout;

// The list mode's main view: the day's blocks, one painted row each, or,
// without any, the empty state, which offers to remove the duration filter
// when one is on.
//
// From the keyboard the list has a current row, ringed while the list holds
// the focus: the arrow keys, Page Up/Down, Home and End move it, and Enter or
// Space taps it as a click would. The current row stays with its block when a
// reload rebuilds the rows. While the focus is elsewhere the list has no
// current row (assistive technology hears the current row as the focused
// one) and remembers its block for when the focus comes back.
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildEmptyState();
    void showRing();
    // The row the keyboard starts from: the selected block's, else the first in view.
    int startingRow() const;
    int rowOf(qint64 blockID) const;

    Actions m_actions;
    ActivityListModel *m_model;
    QListView *m_list;
    ActivityRowDelegate *m_delegate;
    FocusRing m_ring;
    // The current row's block while the focus is away; -1 for none.
    qint64 m_awayID = -1;
    QWidget *m_empty;
    QPushButton *m_showAll = nullptr;
    QStackedLayout *m_stack;
};
