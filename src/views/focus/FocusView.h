#pragma once

#include "views/common/DashboardTab.h"

class Database;
class PomodoroTimer;

// The focus tab: the pomodoro timer and today's tasks. It alone of the
// dashboard's tabs follows the timer.
class FocusView final : public DashboardTab
{
    Q_OBJECT

public:
    FocusView(PomodoroTimer &timer, Database &database, QWidget *parent = nullptr);

    PomodoroTimer &timer() const { return m_timer; }

private:
    PomodoroTimer &m_timer;
    Database &m_database;
};
