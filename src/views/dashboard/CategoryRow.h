#pragma once

#include <functional>

#include <QWidget>

#include "data/models/Category.h"

class QLabel;
class QToolButton;

// One row of the settings tab's category list: the emoji, the name, the
// productivity badge, and the edit and delete buttons. "Other" has no delete
// button: it takes the records of every deleted category. The list's first
// and last rows round their outer corners, so the rows read as one group.
class CategoryRow final : public QWidget
{
    Q_OBJECT

public:
    using Action = std::function<void(const Category &category)>;

    CategoryRow(Action onEdit, Action onDelete, QWidget *parent = nullptr);

    const Category &category() const { return m_category; }
    void setCategory(const Category &category);
    void setEnds(bool first, bool last);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Category m_category;
    Action m_onEdit;
    Action m_onDelete;
    QLabel *m_icon;
    QLabel *m_name;
    QLabel *m_badge;
    QToolButton *m_edit;
    QToolButton *m_delete;
    bool m_first = false;
    bool m_last = false;
};
