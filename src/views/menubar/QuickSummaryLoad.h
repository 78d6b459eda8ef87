#pragma once

#include <QList>

#include "data/models/ActivityRecord.h"
#include "data/models/AppSession.h"
#include "data/models/Category.h"

class Clock;
class Database;

// What one load of the quick summary reads: today's totals, every category
// and today's records that belong in the recent list.
struct QuickSummaryData
{
    DaySummary summary;
    QList<Category> categories;
    QList<ActivityRecord> recentSessions;
};

// Reads today as of the clock's current moment. Runs off the main thread;
// touches nothing but the database.
QuickSummaryData loadQuickSummary(Database &database, const Clock &clock);
