#include "common/YearDatabase.h"

YearDatabase::YearDatabase(double last) : use(generateYearOfUse(last)), lastDay(last)
{
    const QString path = qEnvironmentVariable("TIDEWATCH_BENCH_DB", dir.path() + QStringLiteral("/tracker.db"));
    db = std::make_unique<Database>(path);
    if (db->fetchActivities(use.firstDay, lastDay).isEmpty()) {
        storeYearOfUse(*db, use);
        // Start again as the program would: the bulk load leaves a write-ahead
        // log of the whole file that every read would otherwise go through.
        db.reset();
        db = std::make_unique<Database>(path);
    }
}
