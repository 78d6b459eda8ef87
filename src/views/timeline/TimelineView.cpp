#include "views/timeline/TimelineView.h"

#include <QLabel>

#include "views/common/DateText.h"
#include "views/common/PlaceholderContent.h"
#include "views/common/SelectedDay.h"

TimelineView::TimelineView(
    Database &database, const QList<Category> &categories, SelectedDay &selectedDay, QWidget *parent)
    : DashboardTab(categories, parent),
      m_database(database),
      m_selectedDay(selectedDay),
      m_day(fillPlaceholder(this, QStringLiteral("Timeline"), QStringLiteral("clock.fill")))
{
    setObjectName(QStringLiteral("timelineView"));
    m_day->setObjectName(QStringLiteral("timelineDay"));
    connect(&m_selectedDay, &SelectedDay::dateChanged, this, &TimelineView::showDay);
    showDay();
}

void TimelineView::showDay()
{
    m_day->setText(longDateText(m_selectedDay.date()));
}
