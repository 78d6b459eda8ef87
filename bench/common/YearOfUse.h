#pragma once

#include <vector>

#include "data/models/ActivityRecord.h"

class Database;

// A year of realistic tracking, generated the same way on every run: 8 to 10
// active hours a day from a morning start, records of 5 s to 40 min (most of
// them short switches), a few dozen applications and web domains, short idle
// breaks, and one record in ten still waiting for the user's approval.
// About 150,000 records for 365 days.
struct YearOfUse
{
    // Local midnight at the start of the first generated day.
    double firstDay = 0.0;
    int days = 365;
    std::vector<ActivityRecord> records;
};

// `lastDay` is any moment of the last day to fill.
YearOfUse generateYearOfUse(double lastDay, int days = 365, unsigned seed = 20261214);

// Stores the records in one transaction (many times faster than one commit each).
void storeYearOfUse(Database &db, const YearOfUse &use);
