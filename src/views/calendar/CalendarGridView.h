#pragma once

#include <functional>

#include <QDate>

#include "views/calendar/MonthLoad.h"
#include "views/common/DashboardTab.h"
#include "views/common/LatestLoad.h"

class Clock;
class Database;
class MonthGrid;
class MonthSummary;
class QLabel;
class QToolButton;
class SelectedDay;

// The calendar tab: a month of days coloured by productivity, stepped a month
// at a time, over the month's summary. A tap on a day that has begun selects
// it and hands it to the dashboard, which shows its timeline.
class CalendarGridView final : public DashboardTab
{
    Q_OBJECT

public:
    using DayTap = std::function<void(const QDate &day)>;
    // Reads one month (the thread pool runs it); tests hold loads back with it.
    using MonthLoader = std::function<MonthData(int year, int month)>;

    CalendarGridView(Database &database, const QList<Category> &categories, SelectedDay &selectedDay, DayTap onDayTap,
        const Clock &clock, QWidget *parent = nullptr);

    // What a tap on a day's cell does: for today or an earlier day, writes the
    // day into the selected day and then calls back; a later day does nothing.
    void tapDay(const QDate &day);

    // Any day of the month shown (the day number is kept across steps).
    QDate shownMonth() const { return m_shown; }
    void stepMonth(int months);
    // The month whose data the grid and the summary show, once loaded.
    const MonthData &loadedMonth() const { return m_data; }

    void setMonthLoader(MonthLoader loader) { m_monthLoader = std::move(loader); }
    // Whether a month's load is still running (tests wait for it).
    bool isLoading() const { return m_loads.isRunning(); }

protected:
    void showEvent(QShowEvent *event) override;
    void categoriesChanged() override;

private:
    QWidget *buildHeader();
    void loadMonth();
    void applyMonth(const MonthData &data);
    // Brings the header and the grid to the shown month and the current moment.
    void refresh();

    Database &m_database;
    SelectedDay &m_selectedDay;
    DayTap m_onDayTap;
    const Clock &m_clock;

    QDate m_shown;
    MonthData m_data;
    MonthLoader m_monthLoader;
    LatestLoad<MonthData> m_loads;

    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
    QLabel *m_title = nullptr;
    MonthGrid *m_grid = nullptr;
    MonthSummary *m_summary = nullptr;
};
