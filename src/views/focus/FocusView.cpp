#include "views/focus/FocusView.h"

#include "views/common/PlaceholderContent.h"

FocusView::FocusView(PomodoroTimer &timer, Database &database, QWidget *parent)
    : DashboardTab({}, parent), m_timer(timer), m_database(database)
{
    setObjectName(QStringLiteral("focusView"));
    fillPlaceholder(this, QStringLiteral("Focus"), QStringLiteral("timer"));
}
