// The analytics tab's loads over a generated year of use (about 150,000 records):
// from the first query to the finished snapshot of figures, for each range,
// beside the single aggregate query that returns the same totals.
// Run: ./build/bench/bench_analytics --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <QDate>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "common/YearDatabase.h"
#include "data/Database.h"
#include "platform/DayKey.h"
#include "views/analytics/AnalyticsData.h"
#include "views/analytics/AnalyticsFigures.h"

namespace {

YearDatabase &year()
{
    static YearDatabase instance(startOfDay(QDate(2026, 11, 30)) + 12 * 3600);
    return instance;
}

// The tab's load as it runs on the worker: the reads, then the snapshot.
void loadRange(benchmark::State &state, TimeRange range)
{
    Database &db = *year().db;
    const QList<Category> categories = db.fetchCategories();
    const RangeBounds bounds = AnalyticsRange::dateRange(range, year().lastDay - 86400, year().lastDay);
    qint64 records = 0;
    for (auto _ : state) {
        const AnalyticsData data = loadAnalytics(db, range, bounds);
        const AnalyticsFigures figures = computeFigures(data, categories);
        benchmark::DoNotOptimize(figures.totalSeconds);
        records = data.records.size();
    }
    state.counters["records"] = double(records);
}

void BM_LoadDay(benchmark::State &state)
{
    loadRange(state, TimeRange::day);
}
BENCHMARK(BM_LoadDay)->Unit(benchmark::kMillisecond);

void BM_LoadWeek(benchmark::State &state)
{
    loadRange(state, TimeRange::week);
}
BENCHMARK(BM_LoadWeek)->Unit(benchmark::kMillisecond);

void BM_LoadMonth(benchmark::State &state)
{
    loadRange(state, TimeRange::month);
}
BENCHMARK(BM_LoadMonth)->Unit(benchmark::kMillisecond);

void BM_Load3Months(benchmark::State &state)
{
    loadRange(state, TimeRange::threeMonths);
}
BENCHMARK(BM_Load3Months)->Unit(benchmark::kMillisecond);

// The snapshot alone, from records already read.
void BM_Figures3Months(benchmark::State &state)
{
    Database &db = *year().db;
    const QList<Category> categories = db.fetchCategories();
    const AnalyticsData data = loadAnalytics(
        db, TimeRange::threeMonths, AnalyticsRange::dateRange(TimeRange::threeMonths, year().lastDay, year().lastDay));
    for (auto _ : state)
        benchmark::DoNotOptimize(computeFigures(data, categories).totalSeconds);
}
BENCHMARK(BM_Figures3Months)->Unit(benchmark::kMillisecond);

// The reads as the tab's first design made them: whole records, then a
// second pass over the range for the top domains.
void BM_WholeRecords3Months(benchmark::State &state)
{
    Database &db = *year().db;
    const RangeBounds bounds = AnalyticsRange::dateRange(TimeRange::threeMonths, year().lastDay, year().lastDay);
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.fetchActivities(bounds.start, bounds.end));
        benchmark::DoNotOptimize(db.fetchTopDomains(bounds.start, bounds.end, 10));
    }
}
BENCHMARK(BM_WholeRecords3Months)->Unit(benchmark::kMillisecond);

// One aggregate statement that returns the totals the figures start from.
void aggregate(benchmark::State &state, const char *sql)
{
    Database &db = *year().db;
    const RangeBounds bounds = AnalyticsRange::dateRange(TimeRange::threeMonths, year().lastDay, year().lastDay);
    for (auto _ : state) {
        qint64 total = 0;
        int rows = 0;
        db.queryRows(
            QString::fromLatin1(sql),
            [&](sqlite3_stmt *stmt) {
                sqlite3_bind_double(stmt, 1, bounds.start);
                sqlite3_bind_double(stmt, 2, bounds.end);
            },
            [&](sqlite3_stmt *stmt) {
                total += sqlite3_column_int64(stmt, 0);
                ++rows;
            });
        benchmark::DoNotOptimize(total);
        state.counters["rows"] = rows;
    }
}

// Tracked seconds by category and application: the total, the productive
// time, the category and the application lines.
void BM_AggregateByCategoryApp3Months(benchmark::State &state)
{
    aggregate(state,
        "SELECT SUM(duration_seconds), category_id, app_name FROM activities\n"
        "WHERE start_time >= ? AND start_time <= ? AND duration_seconds > 5\n"
        "GROUP BY category_id, app_name");
}
BENCHMARK(BM_AggregateByCategoryApp3Months)->Unit(benchmark::kMillisecond);

// The same by local calendar day too, as the daily chart needs.
void BM_AggregateByDayCategoryApp3Months(benchmark::State &state)
{
    aggregate(state,
        "SELECT SUM(duration_seconds), date(start_time, 'unixepoch', 'localtime') AS day,\n"
        "       category_id, app_name FROM activities\n"
        "WHERE start_time >= ? AND start_time <= ? AND duration_seconds > 5\n"
        "GROUP BY day, category_id, app_name");
}
BENCHMARK(BM_AggregateByDayCategoryApp3Months)->Unit(benchmark::kMillisecond);

// The grand total alone: the least any statement over the range's rows costs.
void BM_AggregateTotal3Months(benchmark::State &state)
{
    aggregate(state,
        "SELECT SUM(duration_seconds) FROM activities\n"
        "WHERE start_time >= ? AND start_time <= ? AND duration_seconds > 5");
}
BENCHMARK(BM_AggregateTotal3Months)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
