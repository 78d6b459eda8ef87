#include "views/calendar/CalendarGridView.h"

#include "platform/Clock.h"
#include "platform/DayKey.h"
#include "views/common/PlaceholderContent.h"
#include "views/common/SelectedDay.h"

CalendarGridView::CalendarGridView(Database &database, const QList<Category> &categories, SelectedDay &selectedDay,
    DayTap onDayTap, const Clock &clock, QWidget *parent)
    : DashboardTab(categories, parent),
      m_database(database),
      m_selectedDay(selectedDay),
      m_onDayTap(std::move(onDayTap)),
      m_clock(clock)
{
    setObjectName(QStringLiteral("calendarGridView"));
    fillPlaceholder(this, QStringLiteral("Calendar"), QStringLiteral("calendar"));
}

void CalendarGridView::tapDay(const QDate &day)
{
    if (!day.isValid() || day > localDate(m_clock.now()))
        return;
    m_selectedDay.setDate(day);
    if (m_onDayTap)
        m_onDayTap(day);
}
