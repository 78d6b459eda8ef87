#pragma once

#include <QMap>
#include <QString>

#include "data/models/AppSession.h"

class Database;

// What the calendar reads for one month: every day's totals and the days'
// finished pomodoros, both keyed by day ("yyyy-MM-dd"), delivered together
// so the grid and the summary never mix two months.
struct MonthData
{
    int year = 0;
    int month = 0;
    QMap<QString, DaySummary> summaries;
    QMap<QString, int> pomoCounts; // days without pomodoros are absent
};

// Runs on the thread pool; the database serialises its own access.
MonthData loadMonthData(Database &database, int year, int month);
