#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QPointF>
#include <QTimer>

#include "data/models/TodoItem.h"
#include "views/common/FocusRing.h"
#include "views/common/TintedRow.h"

class ActiveBar;
class DoneToggle;
class ElidedLabel;
class QLabel;
class QLineEdit;
class QToolButton;

// What a task row asks its list to do; the list decides and stores.
struct TodoRowActions
{
    std::function<void()> onSelect;
    std::function<void()> onToggleDone;
    std::function<void()> onDelete;
    // The new title, trimmed and never empty; true when it was stored.
    std::function<bool(const QString &)> onRename;
};

// One task of today's list: the active bar and tint, the done toggle, the
// title (a tap selects the task, a long press renames it in place), the
// pomodoros counted for it and the delete button. The list keeps one row per
// task id and hands it the task again after every load, so a rename in
// progress outlives a reload.
//
// From the keyboard the row itself is a stop of the Tab chain, ringed while
// it has the focus: Space selects the task as a tap does, F2 or Enter renames
// it (the field takes the focus, and gives it back to the row on Return).
class TodoRow : public TintedRow
{
    Q_OBJECT

public:
    TodoRow(const TodoItem &task, TodoRowActions actions, QWidget *parent = nullptr);

    const TodoItem &task() const { return m_task; }
    void setTask(const TodoItem &task);
    bool isActive() const { return m_active; }
    void setActive(bool active);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);

    bool isEditing() const { return m_editing; }
    QLineEdit *editField() const { return m_edit; }
    // The long press's work and the field's Return, for the list and for
    // tests. A title that could not be stored stays in the open field.
    void beginRename();
    void commitRename();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void refresh();

    TodoItem m_task;
    TodoRowActions m_actions;
    bool m_active = false;
    // What the bus was last told of the task: a change of either is told.
    bool m_shownDone = false;
    bool m_shownActive = false;
    QColor m_accent;
    bool m_editing = false;
    // The rename was begun from the keyboard: Return gives the focus back to the row.
    bool m_renamingFromKeyboard = false;
    FocusRing m_ring;

    ActiveBar *m_bar = nullptr;
    DoneToggle *m_done = nullptr;
    ElidedLabel *m_title = nullptr;
    QLineEdit *m_edit = nullptr;
    TintedRow *m_count = nullptr;
    QLabel *m_countText = nullptr;
    QToolButton *m_delete = nullptr;

    // The press on the title being held, if any.
    QTimer m_longPress;
    QElapsedTimer m_held;
    QPointF m_pressAt;
    bool m_pressing = false;
    bool m_pressMoved = false;
};
