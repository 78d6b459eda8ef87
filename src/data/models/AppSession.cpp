/*
 * Divides productive by total seconds; for example, 1800 of 3600 gives 0.5.
 */
#include "data/models/AppSession.h"

double DaySummary::productivityRatio() const
{
    return totalSeconds > 0 ? double(productiveSeconds) / double(totalSeconds) : 0.0;
}
