#include "views/calendar/MonthLoad.h"

#include "data/Database.h"
#include "platform/DayKey.h"
#include "views/calendar/CalendarMonth.h"

MonthData loadMonthData(Database &database, int year, int month)
{
    MonthData data;
    data.year = year;
    data.month = month;
    for (const DaySummary &summary : database.monthSummaries(year, month))
        data.summaries.insert(dayKey(summary.date), summary);
    // Both ends are days of this month, so the 1st of the next month, whose
    // key sorts right after, is never counted here.
    const CalendarMonth::Range range = CalendarMonth::range(year, month);
    if (range.first.isValid())
        data.pomoCounts = database.fetchDailyPomoCounts(startOfDay(range.first), startOfDay(range.last));
    return data;
}
