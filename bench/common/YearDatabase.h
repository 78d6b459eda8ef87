#pragma once

#include <memory>

#include <QTemporaryDir>

#include "common/YearOfUse.h"
#include "data/Database.h"

// A database holding the generated year of use up to `lastDay`, reopened
// after the bulk load as the program would start. TIDEWATCH_BENCH_DB keeps
// the file (and reuses it on the next run) for a look at the query plans.
struct YearDatabase
{
    explicit YearDatabase(double lastDay);

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    YearOfUse use;
    double lastDay = 0.0;
};
