// Storage operations over a generated year of use (about 150,000 records).
// Run: ./build/bench/bench_storage --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <QDate>

#include <benchmark/benchmark.h>

#include "common/YearDatabase.h"
#include "data/Database.h"
#include "platform/DayKey.h"
#include "views/calendar/MonthLoad.h"

#include <sqlite3.h>

namespace {

YearDatabase &year()
{
    static YearDatabase instance(startOfDay(QDate(2026, 11, 30)) + 12 * 3600);
    return instance;
}

// An ordinary working day two thirds into the year.
double sampleDay()
{
    return startOfDay(QDate(2026, 8, 12)) + 15 * 3600;
}

void BM_FetchActivitiesDay(benchmark::State &state)
{
    Database &db = *year().db;
    const QDate day = localDate(sampleDay());
    for (auto _ : state)
        benchmark::DoNotOptimize(db.fetchActivities(startOfDay(day), startOfDay(day.addDays(1))));
}
BENCHMARK(BM_FetchActivitiesDay)->Unit(benchmark::kMicrosecond);

void BM_DaySummary(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.daySummary(sampleDay()));
}
BENCHMARK(BM_DaySummary)->Unit(benchmark::kMicrosecond);

void BM_MonthSummaries(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.monthSummaries(2026, 8));
}
BENCHMARK(BM_MonthSummaries)->Unit(benchmark::kMillisecond);

// The calendar's load of a month: every day's totals and the pomodoro counts.
void BM_CalendarMonthLoad(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadMonthData(db, 2026, 8));
}
BENCHMARK(BM_CalendarMonthLoad)->Unit(benchmark::kMillisecond);

// The calendar's load measured against SQLite doing the grouping: one
// statement that sums the same month by local day and category (productive
// seconds follow from the categories).
void BM_MonthTotalsOneQuery(benchmark::State &state)
{
    Database &db = *year().db;
    const double from = startOfDay(QDate(2026, 8, 1));
    const double to = startOfDay(QDate(2026, 9, 1));
    for (auto _ : state) {
        qint64 rows = 0;
        db.queryRows(
            QStringLiteral("SELECT date(start_time, 'unixepoch', 'localtime'), "
                           "COALESCE(category_id, 21), SUM(duration_seconds) FROM activities "
                           "WHERE start_time >= ? AND start_time <= ? AND duration_seconds > 0 "
                           "GROUP BY 1, 2"),
            [&](sqlite3_stmt *stmt) {
                sqlite3_bind_double(stmt, 1, from);
                sqlite3_bind_double(stmt, 2, to);
            },
            [&](sqlite3_stmt *stmt) { rows += sqlite3_column_int64(stmt, 2) > 0; });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_MonthTotalsOneQuery)->Unit(benchmark::kMillisecond);

void BM_FetchTopDomains90Days(benchmark::State &state)
{
    Database &db = *year().db;
    const double to = year().lastDay;
    const double from = to - 90 * 86400.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.fetchTopDomains(from, to));
}
BENCHMARK(BM_FetchTopDomains90Days)->Unit(benchmark::kMillisecond);

void BM_PendingApprovalCount(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.pendingApprovalCount());
}
BENCHMARK(BM_PendingApprovalCount)->Unit(benchmark::kMicrosecond);

void BM_FetchNewestPendingApproval(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.fetchPendingApprovals(1));
}
BENCHMARK(BM_FetchNewestPendingApproval)->Unit(benchmark::kMicrosecond);

void BM_FetchPendingApprovals100(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.fetchPendingApprovals(100));
}
BENCHMARK(BM_FetchPendingApprovals100)->Unit(benchmark::kMicrosecond);

// What the review tab reads on the worker each time it loads: the newest
// hundred waiting records, then the session manager's recount. Aim: under 5 ms.
void BM_ReviewListLoad(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.fetchPendingApprovals(100));
        benchmark::DoNotOptimize(db.pendingApprovalCount());
    }
}
BENCHMARK(BM_ReviewListLoad)->Unit(benchmark::kMicrosecond);

void BM_FetchTopCategoryIDs(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.fetchTopCategoryIDs(6));
}
BENCHMARK(BM_FetchTopCategoryIDs)->Unit(benchmark::kMicrosecond);

void BM_FetchCategories(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.fetchCategories());
}
BENCHMARK(BM_FetchCategories)->Unit(benchmark::kMicrosecond);

// The writes come last: thousands of small commits leave the allocator's heap
// in a state that makes the reads after them several times slower, which says
// more about glibc than about the queries.
void BM_InsertActivity(benchmark::State &state)
{
    Database &db = *year().db;
    // After the generated year, so the reads below see the same data.
    ActivityRecord r = year().use.records.back();
    r.startTime = year().lastDay + 7 * 86400;
    r.needsApproval = false;
    r.isApproved = true;
    for (auto _ : state) {
        r.startTime += 10;
        benchmark::DoNotOptimize(db.insertActivity(r));
    }
}
BENCHMARK(BM_InsertActivity)->Unit(benchmark::kMicrosecond);

void BM_UpdateActivityEnd(benchmark::State &state)
{
    Database &db = *year().db;
    const qint64 id = db.fetchActivities(year().lastDay - 3600, year().lastDay + 86400).last().id;
    int duration = 0;
    for (auto _ : state) {
        ++duration;
        db.updateActivityEnd(id, year().lastDay + duration, duration);
    }
}
BENCHMARK(BM_UpdateActivityEnd)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
