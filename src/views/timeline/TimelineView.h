#pragma once

#include "views/common/DashboardTab.h"

class Database;
class QLabel;
class SelectedDay;

// The timeline tab: one day's records. For now it names the day it would
// show; it reads and writes the dashboard's selected day.
class TimelineView final : public DashboardTab
{
    Q_OBJECT

public:
    TimelineView(
        Database &database, const QList<Category> &categories, SelectedDay &selectedDay, QWidget *parent = nullptr);

    SelectedDay &selectedDay() const { return m_selectedDay; }

private:
    void showDay();

    Database &m_database;
    SelectedDay &m_selectedDay;
    QLabel *m_day;
};
