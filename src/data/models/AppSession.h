#pragma once

#include <QMap>

// The totals of one calendar day, summed from its activity records.
struct DaySummary
{
    double date = 0.0; // the moment asked for (seconds since 1970); its local day is the one summed
    qint64 totalSeconds = 0;
    qint64 productiveSeconds = 0;
    QMap<qint64, qint64> byCategory; // category id -> seconds; records without a category count under 21

    // The productive share of the day; 0 for a day with nothing tracked.
    double productivityRatio() const;
};
