#include "views/focus/TaskSection.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/PomodoroTimer.h"
#include "data/DBError.h"
#include "data/Database.h"
#include "views/common/Announcement.h"
#include "views/common/Colors.h"
#include "views/common/FilledPlusIcon.h"
#include "views/common/Divider.h"
#include "views/common/FailureLine.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/common/TintedRow.h"
#include "views/common/RingedButton.h"
#include "views/focus/DoneToggle.h"
#include "views/focus/FocusButton.h"
#include "views/focus/TaskField.h"
#include "data/models/TextTrim.h"
#include "views/focus/TodoRow.h"

using namespace Qt::StringLiterals;
using TextStyles::Style;

namespace {

// Where the dividers between rows begin: past the bar and the done toggle.
constexpr int RowDividerIndent = 52;

// The indent is a layout margin, so the divider sits in a holder; the holder is what the list
// places, shows and hides.
QWidget *indentedDivider(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(RowDividerIndent, 0, 0, 0);
    layout->addWidget(makeDivider(holder));
    return holder;
}

} // namespace

TaskSection::TaskSection(PomodoroTimer &timer, Database &database, std::function<void()> reload, QWidget *parent)
    : QWidget(parent), m_timer(timer), m_database(database), m_reload(std::move(reload)), m_accent(Colors::accent())
{
    setObjectName(u"taskSection"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    m_failure = new FailureLine(this);
    m_failure->setObjectName(u"taskFailure"_s);
    m_failure->setContentsMargins(20, 0, 20, 8);
    layout->addWidget(m_failure);
    layout->addWidget(makeDivider(this));

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"taskScroll"_s);
    // Not a Tab stop of its own: the focus moves through its controls, which it scrolls into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    content->setObjectName(u"taskList"_s);
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    m_list->addWidget(buildAddRow());
    m_list->addWidget(m_addDivider = makeDivider(content));
    m_list->addWidget(buildEmptyState());
    m_list->addStretch(1);
    scroll->setWidget(content);
    // Three rows of tasks show at the least, whatever stands above.
    scroll->setMinimumHeight(MinimumRows * m_addRow->sizeHint().height());
    layout->addWidget(scroll, 1);

    // Only the active id is followed here; the list itself arrives through setTasks.
    connect(&m_timer, &PomodoroTimer::activeTaskIDChanged, this, &TaskSection::refreshActive);
    // With no tasks loaded yet, the empty state and Clear done follow the empty list.
    refreshVisibility();
    refreshAddEnabled();
}

QWidget *TaskSection::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(20, 12, 20, 12);
    row->setSpacing(8);
    row->addWidget(TextStyles::makeLabel(u"Tasks"_s, TextStyles::font(Style::headline), Colors::label(), header));
    row->addStretch(1);
    m_clearDone = new FocusButton(u"Clear done"_s, FocusButton::Kind::Plain, FocusButton::Size::Small, header);
    m_clearDone->setObjectName(u"clearDone"_s);
    m_clearDone->setTint(Colors::secondaryLabel());
    connect(m_clearDone, &FocusButton::clicked, this, &TaskSection::clearDone);
    row->addWidget(m_clearDone);
    m_addButton = new RingedToolButton(header);
    m_addButton->setObjectName(u"addTaskButton"_s);
    m_addButton->setAutoRaise(true);
    m_addButton->setIconSize(QSize(18, 18));
    m_addButton->setCursor(Qt::PointingHandCursor);
    m_addButton->setToolTip(u"Add task"_s);
    m_addButton->setAccessibleName(u"Add task"_s);
    connect(m_addButton, &QToolButton::clicked, this, &TaskSection::openAddRow);
    row->addWidget(m_addButton);
    return header;
}

QWidget *TaskSection::buildAddRow()
{
    m_addRow = new TintedRow(this);
    m_addRow->setObjectName(u"addTaskRow"_s);
    auto *row = new QHBoxLayout(m_addRow);
    row->setContentsMargins(20, 10, 20, 10);
    row->setSpacing(10);
    m_addCircle = new DoneToggle(m_addRow);
    // The disabled circle matches a task row's toggle so the new title lines up with the titles
    // below.
    m_addCircle->setEnabled(false);
    m_addCircle->setAccent(Colors::secondaryLabel());
    row->addWidget(m_addCircle);
    m_newTitle = makeTaskField(u"What are you working on?"_s, u"New task"_s, m_addRow);
    m_newTitle->setObjectName(u"newTaskTitle"_s);
    // Return is taken here, not passed on as a line edit passes it: the focus
    // has moved to the add button by then, which the tab would press.
    m_newTitle->installEventFilter(this);
    // Add is enabled only while the trimmed text is non-empty.
    connect(m_newTitle, &QLineEdit::textChanged, this, &TaskSection::refreshAddEnabled);
    row->addWidget(m_newTitle, 1);
    m_add = new FocusButton(u"Add"_s, FocusButton::Kind::Prominent, FocusButton::Size::Small, m_addRow);
    m_add->setObjectName(u"addTaskConfirm"_s);
    connect(m_add, &FocusButton::clicked, this, &TaskSection::saveNewTask);
    row->addWidget(m_add);
    auto *cancel = new FocusButton(u"Cancel"_s, FocusButton::Kind::Plain, FocusButton::Size::Small, m_addRow);
    cancel->setObjectName(u"addTaskCancel"_s);
    cancel->setTint(Colors::secondaryLabel());
    connect(cancel, &FocusButton::clicked, this, &TaskSection::cancelAdd);
    row->addWidget(cancel);
    return m_addRow;
}

QWidget *TaskSection::buildEmptyState()
{
    m_emptyState = new QWidget(this);
    m_emptyState->setObjectName(u"tasksEmpty"_s);
    auto *column = new QVBoxLayout(m_emptyState);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(10);
    auto *symbol = new QLabel(m_emptyState);
    symbol->setPixmap(tintedSymbolIcon(u"checklist"_s, Colors::secondaryLabel()).pixmap(QSize(30, 30)));
    symbol->setAccessibleName(symbolEntry(u"checklist"_s).meaning);
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    column->addWidget(TextStyles::makeLabel(u"Add tasks to track what you're working on"_s,
                          TextStyles::font(Style::caption), Colors::secondaryLabel(), m_emptyState),
        0, Qt::AlignHCenter);
    m_emptyAdd = new FocusButton(u"+ Add a task"_s, FocusButton::Kind::Plain, FocusButton::Size::Small, m_emptyState);
    m_emptyAdd->setObjectName(u"emptyAddTask"_s);
    connect(m_emptyAdd, &FocusButton::clicked, this, &TaskSection::openAddRow);
    column->addWidget(m_emptyAdd, 0, Qt::AlignHCenter);
    return m_emptyState;
}

TodoRow *TaskSection::makeRow(const TodoItem &task)
{
    const qint64 id = task.id;
    TodoRowActions actions;
    actions.onSelect = [this, id] {
        // Selecting the active task again clears the active id; selecting another task makes it
        // active in its place.
        m_timer.setActiveTaskID(m_timer.activeTaskID() == id ? std::nullopt : std::optional<qint64>(id));
    };
    // A completed task stays active and keeps collecting pomodoros.
    actions.onToggleDone = [this, id] {
        // The toggle's new name is not spoken while it has the focus: the change is told.
        const TodoItem *toggled = listed(id);
        // The title and old done state come from the list as shown before the write. A task listed
        // as not completed is therefore announced Done. A failed write is not announced.
        if (told(m_database.toggleTodoComplete(id), u"Could not change the task"_s) && toggled)
            Announcement::say(
                this, (toggled->isCompleted ? u"Not done: "_s : u"Done: "_s) + TextStyles::bounded(toggled->title));
        // Reloads on success and on failure alike, so the row shows what the database holds.
        m_reload();
    };
    actions.onDelete = [this, id] {
        // The task stays active, and its row keeps the keyboard, when it could not be deleted.
        if (!told(m_database.deleteTodo(id), u"Could not delete the task"_s)) {
            m_reload();
            return;
        }
        // The active id is cleared only after a delete that landed, and only if it named this
        // task.
        if (m_timer.activeTaskID() == id)
            m_timer.setActiveTaskID(std::nullopt);
        // Must come before the reload, while the row still exists and m_tasks still holds the
        // order used to find the next row.
        keepFocusFrom(id);
        Announcement::say(this, u"Task deleted"_s);
        m_reload();
    };
    actions.onRename = [this, id](const QString &title) {
        const bool landed = told(m_database.updateTodoTitle(id, title), u"Could not rename the task"_s);
        m_reload();
        // The row learns from this whether the rename was stored.
        return landed;
    };
    ++m_rowsBuilt;
    // Rows belong to the scrolled content widget, not to the section.
    return new TodoRow(task, std::move(actions), m_list->parentWidget());
}

void TaskSection::setTasks(const QList<TodoItem> &tasks)
{
    m_tasks = tasks;
    QHash<qint64, ShownRow> kept;
    for (const TodoItem &task : tasks) {
        // A repeated id keeps its first listing and gets no second row, as listed() also finds the
        // first.
        if (kept.contains(task.id))
            continue;
        // take() removes the id from m_rows, so whatever remains after this loop belongs to tasks
        // no longer listed.
        ShownRow shown = m_rows.take(task.id);
        if (!shown.row) {
            shown.row = makeRow(task);
            shown.divider = indentedDivider(m_list->parentWidget());
        }
        shown.row->setTask(task);
        kept.insert(task.id, shown);
    }
    // The rows of tasks no longer listed; their own click may still be on the stack.
    for (const ShownRow &gone : std::as_const(m_rows)) {
        gone.row->hide();
        gone.divider->hide();
        // Deleted later, not now, because the click that led to this reload may still be running
        // inside the row. Hiding takes them off the screen at once.
        gone.row->deleteLater();
        gone.divider->deleteLater();
    }
    m_rows = kept;
    // Laid out again in the loaded order, behind the add row, its divider and the empty state.
    int at = 3;
    for (const TodoItem &task : tasks) {
        const ShownRow shown = m_rows.value(task.id);
        // A pair already in place is left alone, so an unchanged list moves no widget. Example: a
        // second task whose row sits at 5 and divider at 6 is skipped, and at becomes 7.
        if (m_list->indexOf(shown.row) == at && m_list->indexOf(shown.divider) == at + 1) {
            at += 2;
            continue;
        }
        m_list->removeWidget(shown.row);
        m_list->removeWidget(shown.divider);
        // Removing and then inserting moves an existing pair to its slot; for a new pair only the
        // insert does anything.
        m_list->insertWidget(at++, shown.row);
        m_list->insertWidget(at++, shown.divider);
        shown.row->show();
        shown.divider->show();
    }
    // Every kept row, old or new, takes the current accent.
    for (const ShownRow &shown : std::as_const(m_rows))
        shown.row->setAccent(m_accent);
    refreshActive();
    refreshVisibility();
    // The pending focus target is used by this load and then reset to -1, found or not.
    const qint64 arrived = std::exchange(m_focusOnArrival, -1);
    // The focus moves to the new task's row only if it is still on the add button, where
    // closeAddRow left it. If the user has moved on, it stays where it is.
    if (TodoRow *added = row(arrived); added && m_addButton->hasFocus())
        added->setFocus(Qt::OtherFocusReason);
}

void TaskSection::setAccent(const QColor &accent)
{
    m_accent = accent;
    // The add row takes the accent at 4% opacity; the icon, buttons and every row take it in full.
    m_addButton->setIcon(filledPlusIcon(accent, 18));
    m_addRow->setTint(Colors::withOpacity(accent, 0.04));
    m_add->setTint(accent);
    m_emptyAdd->setTint(accent);
    for (const ShownRow &shown : std::as_const(m_rows))
        shown.row->setAccent(accent);
}

TodoRow *TaskSection::row(qint64 taskID) const
{
    // An unknown id gives a default ShownRow, and so a null row.
    return m_rows.value(taskID).row;
}

const TodoItem *TaskSection::listed(qint64 taskID) const
{
    const auto found
        = std::find_if(m_tasks.cbegin(), m_tasks.cend(), [taskID](const TodoItem &t) { return t.id == taskID; });
    // Points into m_tasks, so it holds only until the next setTasks replaces the list.
    return found == m_tasks.cend() ? nullptr : &*found;
}

void TaskSection::keepFocusFrom(qint64 taskID)
{
    // Left to Qt, a row that hides passes the focus on down the window's
    // chain: past the last task that is the sidebar.
    TodoRow *going = row(taskID);
    QWidget *focus = QApplication::focusWidget();
    // Acts only when the keyboard is on the departing row or inside it.
    if (!going || !focus || !(focus == going || going->isAncestorOf(focus)))
        return;
    QWidget *next = m_addButton;
    // The focus goes to the row of the task after this one, or to the add button if there is none.
    // Example: deleting the second of three tasks focuses the third; deleting the third focuses
    // Add.
    for (qsizetype i = 0; i + 1 < m_tasks.size(); ++i)
        if (m_tasks.at(i).id == taskID)
            if (TodoRow *below = row(m_tasks.at(i + 1).id))
                next = below;
    next->setFocus(Qt::OtherFocusReason);
}

void TaskSection::refreshActive()
{
    const std::optional<qint64> active = m_timer.activeTaskID();
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        it->row->setActive(active == it.key());
}

void TaskSection::refreshVisibility()
{
    m_addRow->setVisible(m_adding);
    m_addDivider->setVisible(m_adding);
    // The empty state gives way to the open add row even when there are no tasks.
    m_emptyState->setVisible(m_tasks.isEmpty() && !m_adding);
    // Clear done shows only while at least one listed task is completed.
    m_clearDone->setVisible(
        std::any_of(m_tasks.cbegin(), m_tasks.cend(), [](const TodoItem &t) { return t.isCompleted; }));
}

void TaskSection::refreshAddEnabled()
{
    m_add->setEnabled(!trimSpaces(m_newTitle->text()).isEmpty());
}

void TaskSection::openAddRow()
{
    // Pressed again while open: the typed text stays and the field takes the keys again.
    m_adding = true;
    refreshVisibility();
    m_newTitle->setFocus(Qt::OtherFocusReason);
}

void TaskSection::cancelAdd()
{
    // Cleared so the next opening starts empty; a save clears the field the same way.
    m_newTitle->clear();
    closeAddRow();
}

void TaskSection::saveNewTask()
{
    const QString title = trimSpaces(m_newTitle->text());
    // Enter in the field reaches this even while Add is disabled, so a blank title stops here.
    if (title.isEmpty())
        return;
    try {
        // The new task is the one being worked on, in place of any other.
        m_timer.setActiveTaskID(m_database.insertTodo(title));
    } catch (const DBError &error) {
        // Not stored: the row stays open with the text, so Add can be pressed again.
        m_failure->showFailure(u"Could not add the task"_s, error);
        return;
    }
    // A stored task clears any earlier failure shown on the line.
    m_failure->clearFailure();
    m_newTitle->clear();
    closeAddRow();
    // The reload brings the new row, and setTasks then moves the keyboard onto it.
    m_reload();
}

bool TaskSection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_newTitle && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            saveNewTask();
            // Consumed, so neither the line edit nor the view's Enter handling sees the key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TaskSection::closeAddRow()
{
    // The keyboard stays here rather than falling to the sidebar: on the add
    // button while the row goes, then on the added task's row once the
    // reload shows it.
    const bool hadFocus = m_addRow->isAncestorOf(QApplication::focusWidget());
    if (hadFocus)
        m_addButton->setFocus(Qt::OtherFocusReason);
    // After a save, the active id is the task just added; -1 means no row is waiting for the
    // focus.
    m_focusOnArrival = hadFocus ? m_timer.activeTaskID().value_or(-1) : -1;
    m_adding = false;
    refreshVisibility();
}

void TaskSection::clearDone()
{
    // The flag matters only to the failure line; the list reloads either way.
    told(m_database.deleteCompletedTodos(), u"Could not clear the done tasks"_s);
    m_reload();
}

bool TaskSection::told(bool landed, const QString &failure)
{
    if (landed)
        m_failure->clearFailure();
    else
        m_failure->showFailure(failure, m_database.lastWriteError());
    return landed;
}
