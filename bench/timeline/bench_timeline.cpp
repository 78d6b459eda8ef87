// The timeline's grouping and layout on a busy day: what the list and the
// canvas recompute on every rebuild, with nothing cached.
#include <benchmark/benchmark.h>

#include <QList>

#include "common/YearOfUse.h"
#include "views/timeline/TimelineBlocks.h"
#include "views/timeline/TimelineChapters.h"
#include "views/timeline/TimelineLayout.h"

namespace {

constexpr qsizetype kBusyDay = 1000;

struct BusyDay
{
    double dayStart = 0.0;
    QList<ActivityRecord> records;
};

// A thousand consecutive records of the generated year, kept in their order
// with their own durations, packed back to back from midnight: about 23 hours
// of switching, browsing and editing, with the short and long idle records of
// the generated year among them.
const BusyDay &busyDay()
{
    static const BusyDay day = [] {
        const YearOfUse use = generateYearOfUse(1'780'000'000.0, 10);
        BusyDay d;
        d.dayStart = use.firstDay;
        double t = d.dayStart;
        for (size_t i = 0; i < use.records.size() && d.records.size() < kBusyDay; ++i) {
            ActivityRecord r = use.records[i];
            r.id = qint64(i + 1);
            r.startTime = t;
            r.endTime = t + r.durationSeconds;
            t += r.durationSeconds;
            d.records.append(r);
        }
        return d;
    }();
    return day;
}

void BM_Blocks(benchmark::State &state)
{
    const BusyDay &day = busyDay();
    for (auto _ : state)
        benchmark::DoNotOptimize(computeBlocks(day.records, 0, state.range(0) != 0));
    state.SetItemsProcessed(state.iterations() * day.records.size());
}
BENCHMARK(BM_Blocks)->ArgName("smart")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ChaptersAndLayout(benchmark::State &state)
{
    const BusyDay &day = busyDay();
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutChapters(computeChapters(day.records, 0, state.range(0) != 0), day.dayStart));
    state.SetItemsProcessed(state.iterations() * day.records.size());
}
BENCHMARK(BM_ChaptersAndLayout)->ArgName("smart")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The generated day has no pauses, so it makes few chapters. The layout's
// worst case is one card a record: each card is compared with every other.
void BM_LayoutCardPerRecord(benchmark::State &state)
{
    const BusyDay &day = busyDay();
    QList<TimelineChapter> chapters;
    for (const ActivityRecord &r : day.records)
        chapters.append(makeChapter({r}));
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutChapters(chapters, day.dayStart));
    state.SetItemsProcessed(state.iterations() * chapters.size());
}
BENCHMARK(BM_LayoutCardPerRecord)->Unit(benchmark::kMicrosecond);

// Both views' work for one rebuild of each: the figure the budget is for.
void BM_TimelineDay(benchmark::State &state)
{
    const BusyDay &day = busyDay();
    const bool smart = state.range(0) != 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeBlocks(day.records, 0, smart));
        benchmark::DoNotOptimize(layoutChapters(computeChapters(day.records, 0, smart), day.dayStart));
    }
    const QList<TimelineChapter> chapters = computeChapters(day.records, 0, smart);
    state.counters["records"] = double(day.records.size());
    state.counters["blocks"] = double(computeBlocks(day.records, 0, smart).size());
    state.counters["chapters"] = double(chapters.size());
    state.counters["hours"] = (day.records.last().endTime.value_or(0) - day.dayStart) / 3600.0;
}
BENCHMARK(BM_TimelineDay)->ArgName("smart")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
