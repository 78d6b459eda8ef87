#include "views/menubar/QuickSummaryLoad.h"

#include "data/Database.h"
#include "platform/Clock.h"
#include "platform/DayKey.h"
#include "views/menubar/QuickSummaryFigures.h"

QuickSummaryData loadQuickSummary(Database &database, const Clock &clock)
{
    QuickSummaryData data;
    data.summary = database.daySummary(clock.now());
    data.categories = database.fetchCategories();
    // The moment is taken again: the reads above may have waited on the database.
    const double end = clock.now();
    data.recentSessions = recentRecords(database.fetchActivities(startOfDay(localDate(end)), end));
    return data;
}
