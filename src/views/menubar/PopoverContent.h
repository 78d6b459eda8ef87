#pragma once

#include <functional>

class Database;
class PomodoroTimer;
class QWidget;
class SessionManager;

// The one place that decides what the status item's popover shows: the day's
// quick summary. onOpenDashboard closes the popover and opens the dashboard.
QWidget *createPopoverContent(SessionManager &sessionManager, Database &database, PomodoroTimer &pomodoroTimer,
    std::function<void()> onOpenDashboard, std::function<void()> onReviewPending, QWidget *parent);
