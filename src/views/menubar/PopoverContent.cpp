/*
 * Builds the popover's content as a QuickSummaryView on the system clock, passing the dashboard
 * callback to its constructor and the review callback through setOnReviewPending.
 */
#include "views/menubar/PopoverContent.h"

#include "views/menubar/QuickSummaryView.h"

QWidget *createPopoverContent(SessionManager &sessionManager, Database &database, PomodoroTimer &pomodoroTimer,
    std::function<void()> onOpenDashboard, std::function<void()> onReviewPending, QWidget *parent)
{
    auto *view = new QuickSummaryView(
        sessionManager, database, pomodoroTimer, std::move(onOpenDashboard), SystemClock::instance(), parent);
    view->setOnReviewPending(std::move(onReviewPending));
    return view;
}
