#pragma once

#include <functional>

#include <QList>
#include <QWidget>

#include "data/models/ActivityRecord.h"
#include "data/models/Category.h"

class CategoryChip;

// One record waiting in the review list: its title, application, start and
// duration, its domain, a "Skip" button and a grid of category chips, the
// record's current category tinted in its colour. It decides nothing: a chip
// reports its category id through onApprove (the current one too), "Skip"
// calls onSkip, and the list stores the answer.
class PendingApprovalCard final : public QWidget
{
    Q_OBJECT

public:
    using Approve = std::function<void(qint64 categoryID)>;
    using Skip = std::function<void()>;

    // The chip grid's column count.
    static constexpr int Columns = 4;

    PendingApprovalCard(const ActivityRecord &activity, const QList<Category> &categories, Approve onApprove,
        Skip onSkip, QWidget *parent = nullptr);

    const ActivityRecord &activity() const { return m_activity; }
    QList<CategoryChip *> chips() const { return m_chips; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildChipGrid(const QList<Category> &categories);

    ActivityRecord m_activity;
    Approve m_onApprove;
    Skip m_onSkip;
    QList<CategoryChip *> m_chips;
};
