// Writes the benchmarks' generated year of use, up to now, into a database
// file, as if Tidewatch had tracked it (one record in ten still waiting for
// the user's answer). Nothing is left in the future: the record that spans
// this moment ends now.
//   yeardb FILE
#include <cstdio>

#include <QCoreApplication>
#include <QDateTime>

#include "common/YearOfUse.h"
#include "data/Database.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: yeardb FILE\n");
        return 2;
    }
    // A minute of room, so the program's first record starts after the last one here.
    const double now = QDateTime::currentMSecsSinceEpoch() / 1000.0 - 60.0;
    YearOfUse use = generateYearOfUse(now);
    std::erase_if(use.records, [now](const ActivityRecord &r) { return r.startTime >= now; });
    if (!use.records.empty() && use.records.back().endTime && *use.records.back().endTime > now) {
        ActivityRecord &last = use.records.back();
        last.endTime = now;
        last.durationSeconds = int(now - last.startTime);
    }
    {
        Database db(QString::fromLocal8Bit(argv[1]));
        storeYearOfUse(db, use);
    }
    std::printf("%zu\n", use.records.size());
    return 0;
}
