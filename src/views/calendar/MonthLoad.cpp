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
    // key sorts right after, is never counted here. A last date the clocks
    // skipped starts where the next month does, so the range ends at the
    // date before it, as the summaries do.
    const CalendarMonth::Range range = CalendarMonth::range(year, month);
    if (!range.first.isValid())
        return data;
    QDate last = range.last;
    while (last > range.first && !hasMoments(last))
        last = last.addDays(-1);
    data.pomoCounts = database.fetchDailyPomoCounts(startOfDay(range.first), startOfDay(last));
    return data;
}
