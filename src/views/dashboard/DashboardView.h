#pragma once

#include <QWidget>

class Database;
class PomodoroTimer;
class QLabel;
class SessionManager;

// The root of the dashboard window: a sidebar of tabs beside a detail pane.
// It follows the session manager and the pomodoro timer by their signals and
// starts no work of its own when it is built.
class DashboardView final : public QWidget
{
    Q_OBJECT

public:
    DashboardView(
        Database &database, SessionManager &sessionManager, PomodoroTimer &pomodoroTimer, QWidget *parent = nullptr);

private:
    void refresh();

    Database &m_database;
    SessionManager &m_sessionManager;
    PomodoroTimer &m_pomodoroTimer;
    QLabel *m_current;
};
