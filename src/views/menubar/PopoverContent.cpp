#include "views/menubar/PopoverContent.h"

#include "views/menubar/QuickSummaryView.h"

QWidget *createPopoverContent(SessionManager &sessionManager, Database &database, PomodoroTimer &pomodoroTimer,
    std::function<void()> onOpenDashboard, QWidget *parent)
{
    return new QuickSummaryView(
        sessionManager, database, pomodoroTimer, std::move(onOpenDashboard), SystemClock::instance(), parent);
}
