#pragma once

#include <memory>

#include <QList>
#include <QPointer>

#include "data/models/TodoItem.h"
#include "views/common/DashboardTab.h"
#include "views/common/LatestLoad.h"

class Database;
class PomodoroTimer;
class QBoxLayout;
class TaskSection;
class TimerSection;
class TimerSettingsSheet;

// The focus tab: the pomodoro timer and today's tasks. It alone of the
// dashboard's tabs follows the timer, and only signal by signal: the timer's
// half-second tick repaints the ring and the time, nothing else, and never
// reads the database. Leaving the tab leaves the timer running. The timer
// stands over the tasks; where the height cannot hold both with three rows of
// tasks, the two stand side by side. The space bar starts and pauses the
// timer wherever the focus is on nothing that takes the key itself.
class FocusView final : public DashboardTab
{
    Q_OBJECT

public:
    FocusView(PomodoroTimer &timer, Database &database, QWidget *parent = nullptr);
    ~FocusView() override;

    PomodoroTimer &timer() const { return m_timer; }

    // Reads today's tasks again; the newest load wins.
    void loadTasks();
    LatestLoad<QList<TodoItem>> &taskLoad() { return m_taskLoad; }

    TimerSection *timerSection() const { return m_timerSection; }
    TaskSection *taskSection() const { return m_taskSection; }
    // The timer settings sheet while it is open, else null.
    TimerSettingsSheet *settingsSheet() const { return m_settingsSheet; }
    void openSettings();
    // True while the timer and the tasks stand side by side.
    bool sideBySide() const { return m_sideBySide; }

    // Side by side at the least.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Enter presses the focused button, as Space does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyTasks(const QList<TodoItem> &tasks);
    void applyMode();
    void arrange();

    PomodoroTimer &m_timer;
    Database &m_database;
    TimerSection *m_timerSection = nullptr;
    TaskSection *m_taskSection = nullptr;
    QBoxLayout *m_arrangement = nullptr;
    QWidget *m_belowTimer = nullptr;
    QWidget *m_besideTimer = nullptr;
    bool m_sideBySide = false;
    TimerSettingsSheet *m_settingsSheet = nullptr;
    // The window whose unclaimed space bar starts and pauses the timer.
    QPointer<QWidget> m_spaceWindow;
    LatestLoad<QList<TodoItem>> m_taskLoad;
};
