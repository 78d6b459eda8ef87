// The analytics tab's loads over a generated year of use (about 150,000 records):
// from the first query to the finished snapshot of figures, for each range,
// beside the single aggregate query that returns the same totals, and the
// reads alone beside their floor: the one statement that reads the same six
// columns, prepared once on a plain connection (BM_Floor_SixColumns*).
// Run: ./build/bench/bench_analytics --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <QDate>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "common/SqlFloor.h"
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

RangeBounds boundsOf(TimeRange range)
{
    return AnalyticsRange::dateRange(range, year().lastDay - 86400, year().lastDay);
}

// The tab's load as it runs on the worker: the reads, then the snapshot.
void loadRange(benchmark::State &state, TimeRange range)
{
    Database &db = *year().db;
    const QList<Category> categories = db.fetchCategories();
    const RangeBounds bounds = boundsOf(range);
    qint64 records = 0;
    for (auto _ : state) {
        const AnalyticsData data = loadAnalytics(db, range, bounds);
        const AnalyticsFigures figures = computeFigures(data, categories);
        benchmark::DoNotOptimize(figures.totalSeconds);
        records = data.records.size();
    }
    state.counters["records"] = double(records);
}

// The load's reads alone (records and pomodoro counts), without the snapshot.
void readRange(benchmark::State &state, TimeRange range)
{
    Database &db = *year().db;
    const RangeBounds bounds = boundsOf(range);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadAnalytics(db, range, bounds).records.size());
}

// The floor of those reads: one statement reading the six columns of the range.
void floorOfRange(benchmark::State &state, TimeRange range)
{
    SqlFloor floor(year().db->path(),
        "SELECT start_time, IFNULL(end_time, start_time + duration_seconds), duration_seconds,\n"
        "       category_id, app_name, url_domain\n"
        "FROM activities WHERE start_time >= ? AND start_time <= ?\n"
        "ORDER BY start_time ASC");
    const RangeBounds bounds = boundsOf(range);
    for (auto _ : state) {
        const int rows = floor.run(
            [&](sqlite3_stmt *stmt) {
                sqlite3_bind_double(stmt, 1, bounds.start);
                sqlite3_bind_double(stmt, 2, bounds.end);
            },
            [](sqlite3_stmt *stmt) {
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, 0));
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, 1));
                benchmark::DoNotOptimize(sqlite3_column_int(stmt, 2));
                benchmark::DoNotOptimize(sqlite3_column_type(stmt, 3));
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 3));
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, 4));
                benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, 4));
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, 5));
                benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, 5));
            });
        benchmark::DoNotOptimize(rows);
    }
}

#define RANGE_BENCHMARKS(name, range)                                                                                  \
    void BM_Reads##name(benchmark::State &state)                                                                       \
    {                                                                                                                  \
        readRange(state, range);                                                                                       \
    }                                                                                                                  \
    BENCHMARK(BM_Reads##name)->Unit(benchmark::kMillisecond);                                                          \
    void BM_Floor_SixColumns##name(benchmark::State &state)                                                            \
    {                                                                                                                  \
        floorOfRange(state, range);                                                                                    \
    }                                                                                                                  \
    BENCHMARK(BM_Floor_SixColumns##name)->Unit(benchmark::kMillisecond);

RANGE_BENCHMARKS(Day, TimeRange::day)
RANGE_BENCHMARKS(Week, TimeRange::week)
RANGE_BENCHMARKS(Month, TimeRange::month)
RANGE_BENCHMARKS(3Months, TimeRange::threeMonths)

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
