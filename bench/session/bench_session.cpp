// SessionManager::process on a database holding a year of use: the cost of a
// record change (close, classify, insert) and of a sample equal to the open one.
#include <memory>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "common/BenchClock.h"
#include "common/YearOfUse.h"
#include "core/CategoryEngine.h"
#include "core/SessionManager.h"
#include "data/Database.h"

using namespace Qt::StringLiterals;

namespace {

// The fixture each benchmark builds for itself. Members are destroyed in reverse order, so the
// manager goes before the database it refers to, and the database before the clock and directory
// it was built with.
struct World
{
    QTemporaryDir dir;
    BenchClock clock;
    std::unique_ptr<Database> db;
    CategoryEngine engine;
    std::unique_ptr<SessionManager> manager;

    World()
    {
        db = std::make_unique<Database>(dir.filePath(u"tracker.db"_s), clock);
        storeYearOfUse(*db, generateYearOfUse(clock.now()));
        // Two hundred learned domain rules with weights cycling 1 to 20 (i = 0 gives 1, i = 19
        // gives 20, i = 20 gives 1 again), so classification has a filled rule table to search.
        for (int i = 0; i < 200; ++i)
            db->saveLearnedRule(u"domain"_s, u"intranet%1.example.org"_s.arg(i), 1 + i % 20);
        // Built last, after the database holds the year and the rules.
        manager = std::make_unique<SessionManager>(*db, engine, clock);
    }
};

RawActivity editor()
{
    return {u"Code"_s, u"com.microsoft.VSCode"_s, u"SessionManager.cpp - tidewatch"_s, std::nullopt, std::nullopt,
        false, 0.0};
}

RawActivity browser()
{
    return {u"Firefox"_s, u"firefox"_s, u"How to bind parameters - Stack Overflow"_s,
        u"https://stackoverflow.com/q/1"_s, u"stackoverflow.com"_s, false, 0.0};
}

void BM_RecordChange(benchmark::State &state)
{
    World world;
    // Alternating two unlike samples, so each call meets a sample that differs from the open one.
    const RawActivity samples[] = {editor(), browser()};
    size_t i = 0;
    for (auto _ : state) {
        world.clock.advance(12);
        world.manager->process(samples[i++ % 2]);
        // Deliver the queued publication, as the event loop would.
        QCoreApplication::processEvents();
    }
    // One sample per iteration.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordChange)->Unit(benchmark::kMicrosecond);

void BM_EqualSample(benchmark::State &state)
{
    World world;
    RawActivity sample = browser();
    // Opens a record for the sample before timing, so every timed call meets an equal sample.
    world.manager->process(sample);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // Time still moves, but only slightly, and the sample stays the same.
        world.clock.advance(0.001);
        world.manager->process(sample);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EqualSample);

} // namespace

int main(int argc, char **argv)
{
    // The application must exist before any benchmark runs, since processEvents needs it.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
