#pragma once

#include <functional>

#include <QColor>
#include <QHash>
#include <QList>
#include <QWidget>

#include "data/models/TodoItem.h"

class Database;
class DoneToggle;
class FailureLine;
class FocusButton;
class PomodoroTimer;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class TintedRow;
class TodoRow;

// The lower half of the focus tab: today's tasks, the row to add one, and the
// choice of the active task, which lives on the timer so the timer section,
// the rows and the tray agree on it. Every write runs here on the main thread
// and then asks for a reload; the loaded list comes back through setTasks().
// A write that cannot be stored is told in a line under the header; a task
// that could not be added stays typed in the open add row, and a refused
// rename stays typed in its open field.
class TaskSection : public QWidget
{
    Q_OBJECT

public:
    // The rows of tasks the list shows at the least.
    static constexpr int MinimumRows = 3;

    TaskSection(PomodoroTimer &timer, Database &database, std::function<void()> reload, QWidget *parent = nullptr);

    void setTasks(const QList<TodoItem> &tasks);
    const QList<TodoItem> &tasks() const { return m_tasks; }
    // The colour of the timer's mode, which marks the active task.
    void setAccent(const QColor &accent);

    void openAddRow();
    void cancelAdd();
    void saveNewTask();
    void clearDone();
    bool isAdding() const { return m_adding; }
    // Why the last change of a task could not be stored; hidden when it was.
    FailureLine *failureLine() const { return m_failure; }

    // The row of a listed task, or null.
    TodoRow *row(qint64 taskID) const;
    // Row widgets made so far: a reload reuses the rows of tasks still listed.
    int rowsBuilt() const { return m_rowsBuilt; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Hides the add row, keeping the keyboard in the section when it was in the row.
    void closeAddRow();
    // The listed task of that id, or null.
    const TodoItem *listed(qint64 taskID) const;
    // Moves the keyboard off the row of a deleted task, when it is there: to
    // the next task, else to the add button.
    void keepFocusFrom(qint64 taskID);
    QWidget *buildHeader();
    QWidget *buildAddRow();
    QWidget *buildEmptyState();
    TodoRow *makeRow(const TodoItem &task);
    void refreshActive();
    void refreshVisibility();
    void refreshAddEnabled();
    // Shows why a write did not land, or clears an earlier reason when it did; returns `landed`.
    bool told(bool landed, const QString &failure);

    PomodoroTimer &m_timer;
    Database &m_database;
    std::function<void()> m_reload;
    QList<TodoItem> m_tasks;
    QColor m_accent;
    bool m_adding = false;
    // A task added from the keyboard, whose row takes the focus when it shows.
    qint64 m_focusOnArrival = -1;
    int m_rowsBuilt = 0;

    struct ShownRow
    {
        TodoRow *row = nullptr;
        QWidget *divider = nullptr;
    };
    QHash<qint64, ShownRow> m_rows;

    FailureLine *m_failure = nullptr;
    FocusButton *m_clearDone = nullptr;
    QToolButton *m_addButton = nullptr;
    TintedRow *m_addRow = nullptr;
    QWidget *m_addDivider = nullptr;
    DoneToggle *m_addCircle = nullptr;
    QLineEdit *m_newTitle = nullptr;
    FocusButton *m_add = nullptr;
    QWidget *m_emptyState = nullptr;
    FocusButton *m_emptyAdd = nullptr;
    QVBoxLayout *m_list = nullptr;
};
