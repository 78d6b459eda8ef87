#pragma once

#include <functional>

#include <QDate>

#include "views/common/DashboardTab.h"

class Clock;
class Database;
class SelectedDay;

// The calendar tab: a month of days coloured by productivity. A tap on a day
// that has begun selects it and hands it to the dashboard.
class CalendarGridView final : public DashboardTab
{
    Q_OBJECT

public:
    using DayTap = std::function<void(const QDate &day)>;

    CalendarGridView(Database &database, const QList<Category> &categories, SelectedDay &selectedDay, DayTap onDayTap,
        const Clock &clock, QWidget *parent = nullptr);

    // What a tap on a day's cell does: for today or an earlier day, writes the
    // day into the selected day and then calls back; a later day does nothing.
    void tapDay(const QDate &day);

private:
    Database &m_database;
    SelectedDay &m_selectedDay;
    DayTap m_onDayTap;
    const Clock &m_clock;
};
