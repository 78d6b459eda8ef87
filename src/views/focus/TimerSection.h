#pragma once

#include <functional>

#include <QList>
#include <QWidget>

#include "data/models/TodoItem.h"

class CycleDots;
class ElidedLabel;
class FocusButton;
class PomodoroRing;
class PomodoroTimer;
class QLabel;
class QToolButton;

// The upper half of the focus tab: the mode switch, the ring with the time
// left, the cycle dots, the controls and the day's count. It follows the
// timer signal by signal; a tick moves only the ring and the time.
class TimerSection : public QWidget
{
    Q_OBJECT

public:
    explicit TimerSection(PomodoroTimer &timer, QWidget *parent = nullptr);

    // The tasks the active task's title is looked up in.
    void setTasks(const QList<TodoItem> &tasks);
    // What the start/pause button and the space bar do.
    void startOrPause();

    void setOnOpenSettings(std::function<void()> handler) { m_onOpenSettings = std::move(handler); }

    PomodoroRing *ring() const { return m_ring; }

private:
    QWidget *buildHeader();
    QWidget *buildModes();
    QWidget *buildActiveTask();
    QWidget *buildRing();
    QWidget *buildControls();
    QWidget *buildToday();

    // Hands the keyboard to Start when `going`, about to hide, holds it.
    void keepFocusFrom(QWidget *going);
    void refreshMode();
    void refreshTime();
    void refreshControls();
    void refreshActiveTask();
    void refreshDots();
    void refreshToday();

    PomodoroTimer &m_timer;
    QList<TodoItem> m_tasks;
    std::function<void()> m_onOpenSettings;

    QList<FocusButton *> m_modeButtons;
    QWidget *m_activeTask = nullptr;
    QLabel *m_activeTaskIcon = nullptr;
    ElidedLabel *m_activeTaskTitle = nullptr;
    PomodoroRing *m_ring = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_modeName = nullptr;
    CycleDots *m_dots = nullptr;
    FocusButton *m_stop = nullptr;
    FocusButton *m_startPause = nullptr;
    FocusButton *m_skip = nullptr;
    QLabel *m_todayCount = nullptr;
    QLabel *m_estimate = nullptr;
    QToolButton *m_reset = nullptr;
};
