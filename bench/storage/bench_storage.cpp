// Storage operations over a generated year of use (about 150,000 records),
// each beside its floor (BM_Floor_<operation>): the single statement that
// gives the same answer, prepared once on a plain connection of its own.
// Run: ./build/bench/bench_storage --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <QDate>

#include <benchmark/benchmark.h>

#include "common/SqlFloor.h"
#include "common/YearDatabase.h"
#include "data/Database.h"
#include "platform/DayKey.h"
#include "views/calendar/MonthLoad.h"

#include <sqlite3.h>

namespace {

// A function-local static: the year is generated once, on the first benchmark that asks for it,
// and every later benchmark in the process shares the same database and its accumulated writes.
// The argument is local midnight of 30 November 2026 plus 12 hours.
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

struct Range
{
    double from = 0.0;
    double to = 0.0;
};

// Both bounds come from local midnights via addDays, so a day with a clock change still spans
// exactly one local day; the floors compare with <=, so a record starting exactly at the next
// midnight is included.
Range sampleDayRange()
{
    const QDate day = localDate(sampleDay());
    return {startOfDay(day), startOfDay(day.addDays(1))};
}

// A fixed 90 × 86400 = 7,776,000 seconds back from lastDay, not 90 calendar days.
Range topDomainsRange()
{
    return {year().lastDay - 90 * 86400.0, year().lastDay};
}

// Reads every column of a row as its stored type gives it, texts in place.
void readRow(sqlite3_stmt *stmt)
{
    // NULL and BLOB columns fall to the default case and are not read; DoNotOptimize keeps each
    // column read from being removed, so the floor pays the same per-column cost as building
    // records.
    const int columns = sqlite3_column_count(stmt);
    for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, i));
            break;
        case SQLITE_FLOAT:
            benchmark::DoNotOptimize(sqlite3_column_double(stmt, i));
            break;
        case SQLITE_TEXT:
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
            benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, i));
            break;
        default:
            break;
        }
    }
}

// A floor: `sql` bound by `bind` and read whole, once per iteration.
template <typename Bind> void floorOf(benchmark::State &state, const char *sql, Bind bind)
{
    // Built before the loop, so preparation and connection set-up are outside the timed part; each
    // iteration only binds, steps and reads.
    SqlFloor floor(year().db->path(), sql);
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.run(bind, readRow));
}

void bindRange(sqlite3_stmt *stmt, Range range)
{
    // Parameters 1 and 2 are the two placeholders of every range condition here, in from-then-to
    // order.
    sqlite3_bind_double(stmt, 1, range.from);
    sqlite3_bind_double(stmt, 2, range.to);
}

// Shared by the day and pending-approval floors; COALESCE turns a NULL is_manual into 0.
const char *activityColumns
    = "SELECT id, app_name, bundle_id, window_title, url, url_domain, category_id,\n"
      "       confidence, needs_approval, is_approved, start_time, end_time, duration_seconds,\n"
      "       COALESCE(is_manual,0), notes\n"
      "FROM activities";

void BM_FetchActivitiesDay(benchmark::State &state)
{
    Database &db = *year().db;
    const QDate day = localDate(sampleDay());
    // The same bounds as sampleDayRange, so the call and its floor answer for the same rows.
    for (auto _ : state)
        benchmark::DoNotOptimize(db.fetchActivities(startOfDay(day), startOfDay(day.addDays(1))));
}
BENCHMARK(BM_FetchActivitiesDay)->Unit(benchmark::kMicrosecond);

void BM_Floor_FetchActivitiesDay(benchmark::State &state)
{
    const QByteArray sql
        = QByteArray(activityColumns) + "\nWHERE start_time >= ? AND start_time <= ?\nORDER BY start_time ASC";
    floorOf(state, sql.constData(), [](sqlite3_stmt *stmt) { bindRange(stmt, sampleDayRange()); });
}
BENCHMARK(BM_Floor_FetchActivitiesDay)->Unit(benchmark::kMicrosecond);

void BM_DaySummary(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.daySummary(sampleDay()));
}
BENCHMARK(BM_DaySummary)->Unit(benchmark::kMicrosecond);

// The day's totals by category, with each category's productivity, in one
// statement.
void BM_Floor_DaySummary(benchmark::State &state)
{
    // A NULL category is folded into id 21 both in the grouping and in the join, so uncategorised
    // time takes that category's productivity; rows with zero or negative duration are left out.
    floorOf(state,
        "SELECT IFNULL(a.category_id, 21) AS cid, SUM(a.duration_seconds), c.productivity\n"
        "FROM activities a LEFT JOIN categories c ON c.id = IFNULL(a.category_id, 21)\n"
        "WHERE a.start_time >= ? AND a.start_time <= ? AND a.duration_seconds > 0 GROUP BY cid",
        [](sqlite3_stmt *stmt) { bindRange(stmt, sampleDayRange()); });
}
BENCHMARK(BM_Floor_DaySummary)->Unit(benchmark::kMicrosecond);

void BM_MonthSummaries(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.monthSummaries(2026, 8));
}
BENCHMARK(BM_MonthSummaries)->Unit(benchmark::kMillisecond);

// The read of the three columns the month's totals need, over its days.
void BM_Floor_MonthSummaries(benchmark::State &state)
{
    // 1 August to 1 September local midnights; the floor only reads the raw rows and leaves
    // grouping by day to no one, so it is the lower bound of the read alone.
    const Range month {startOfDay(QDate(2026, 8, 1)), startOfDay(QDate(2026, 9, 1))};
    floorOf(state,
        "SELECT start_time, category_id, duration_seconds FROM activities\n"
        "WHERE start_time >= ? AND start_time <= ?",
        [&](sqlite3_stmt *stmt) { bindRange(stmt, month); });
}
BENCHMARK(BM_Floor_MonthSummaries)->Unit(benchmark::kMillisecond);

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
    // Each iteration counts result rows whose summed seconds are positive; the boolean comparison
    // adds 1 or 0.
    for (auto _ : state) {
        qint64 rows = 0;
        // date(..., 'unixepoch', 'localtime') turns each start time into its local calendar day,
        // so SQLite groups by day and category itself.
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
    const Range range = topDomainsRange();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.fetchTopDomains(range.from, range.to));
}
BENCHMARK(BM_FetchTopDomains90Days)->Unit(benchmark::kMillisecond);

void BM_Floor_FetchTopDomains90Days(benchmark::State &state)
{
    floorOf(state,
        "SELECT url_domain, SUM(duration_seconds) as total\n"
        "FROM activities\n"
        "WHERE start_time >= ? AND start_time <= ? AND url_domain IS NOT NULL AND url_domain != ''\n"
        "GROUP BY url_domain ORDER BY total DESC LIMIT ?",
        [](sqlite3_stmt *stmt) {
            // The range is recomputed from lastDay at each bind.
            bindRange(stmt, topDomainsRange());
            // Third parameter: the top 10 domains by total seconds.
            sqlite3_bind_int(stmt, 3, 10);
        });
}
BENCHMARK(BM_Floor_FetchTopDomains90Days)->Unit(benchmark::kMillisecond);

void BM_PendingApprovalCount(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.pendingApprovalCount());
}
BENCHMARK(BM_PendingApprovalCount)->Unit(benchmark::kMicrosecond);

void BM_Floor_PendingApprovalCount(benchmark::State &state)
{
    // No parameters, so the bind step is empty; records shorter than 30 are not counted.
    floorOf(state,
        "SELECT COUNT(*) FROM activities WHERE needs_approval=1 AND is_approved=0 AND duration_seconds >= 30",
        [](sqlite3_stmt *) {});
}
BENCHMARK(BM_Floor_PendingApprovalCount)->Unit(benchmark::kMicrosecond);

void BM_FetchNewestPendingApproval(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.fetchPendingApprovals(1));
}
BENCHMARK(BM_FetchNewestPendingApproval)->Unit(benchmark::kMicrosecond);

// Newest waiting records first, the limit bound as the only parameter; shared by the limit-1 and
// limit-100 floors.
void floorOfPendingApprovals(benchmark::State &state, int limit)
{
    const QByteArray sql = QByteArray(activityColumns)
        + "\nWHERE needs_approval=1 AND is_approved=0 AND duration_seconds >= 30\nORDER BY start_time DESC LIMIT ?";
    floorOf(state, sql.constData(), [limit](sqlite3_stmt *stmt) { sqlite3_bind_int(stmt, 1, limit); });
}

void BM_Floor_FetchNewestPendingApproval(benchmark::State &state)
{
    floorOfPendingApprovals(state, 1);
}
BENCHMARK(BM_Floor_FetchNewestPendingApproval)->Unit(benchmark::kMicrosecond);

void BM_FetchPendingApprovals100(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.fetchPendingApprovals(100));
}
BENCHMARK(BM_FetchPendingApprovals100)->Unit(benchmark::kMicrosecond);

void BM_Floor_FetchPendingApprovals100(benchmark::State &state)
{
    floorOfPendingApprovals(state, 100);
}
BENCHMARK(BM_Floor_FetchPendingApprovals100)->Unit(benchmark::kMicrosecond);

// What the review tab reads on the worker each time it loads: the newest
// hundred waiting records, then the session manager's recount. Aim: under 5 ms.
void BM_ReviewListLoad(benchmark::State &state)
{
    // Both reads in each iteration, so the figure is their sum.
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

void BM_Floor_FetchTopCategoryIDs(benchmark::State &state)
{
    // Reads the per-category approval counts, skipping categories with none, six at most.
    floorOf(state,
        "SELECT category_id FROM approved_category_counts\nWHERE approved > 0\nORDER BY approved DESC\nLIMIT ?",
        [](sqlite3_stmt *stmt) { sqlite3_bind_int(stmt, 1, 6); });
}
BENCHMARK(BM_Floor_FetchTopCategoryIDs)->Unit(benchmark::kMicrosecond);

void BM_FetchCategories(benchmark::State &state)
{
    Database &db = *year().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.fetchCategories());
}
BENCHMARK(BM_FetchCategories)->Unit(benchmark::kMicrosecond);

void BM_Floor_FetchCategories(benchmark::State &state)
{
    floorOf(state,
        "SELECT id, name, color_hex, icon, productivity, parent_id, is_system, sort_order\n"
        "FROM categories ORDER BY sort_order ASC",
        [](sqlite3_stmt *) {});
}
BENCHMARK(BM_Floor_FetchCategories)->Unit(benchmark::kMicrosecond);

// The writes come last: thousands of small commits leave the allocator's heap
// in a state that makes the reads after them several times slower, which says
// more about glibc than about the queries.
void BM_InsertActivity(benchmark::State &state)
{
    // Writes to the shared year database, so rows added here stay for every later benchmark in the
    // process.
    Database &db = *year().db;
    // After the generated year, so the reads below see the same data.
    ActivityRecord r = year().use.records.back();
    r.startTime = year().lastDay + 7 * 86400;
    // Not waiting for approval, so the inserts never join the set counted and listed by the
    // pending-approval benchmarks.
    r.needsApproval = false;
    r.isApproved = true;
    for (auto _ : state) {
        // Ten more per iteration keeps start times strictly increasing.
        r.startTime += 10;
        benchmark::DoNotOptimize(db.insertActivity(r));
    }
}
BENCHMARK(BM_InsertActivity)->Unit(benchmark::kMicrosecond);

void BM_Floor_InsertActivity(benchmark::State &state)
{
    // Fourteen placeholders in the same column order as the bindings below.
    SqlFloor floor(year().db->path(),
        "INSERT INTO activities\n"
        "(app_name, bundle_id, window_title, url, url_domain, category_id, confidence,\n"
        " needs_approval, is_approved, start_time, end_time, duration_seconds, is_manual, notes)\n"
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const ActivityRecord &r = year().use.records.back();
    const QByteArray app = r.appName.toUtf8();
    const QByteArray bundle = r.bundleID.value_or(QString()).toUtf8();
    const QByteArray title = r.windowTitle.value_or(QString()).toUtf8();
    // Starts a week past BM_InsertActivity's first start.
    double start = year().lastDay + 14 * 86400;
    for (auto _ : state) {
        start += 10;
        floor.run(
            [&](sqlite3_stmt *stmt) {
                // SQLITE_TRANSIENT has SQLite take its own copy of each text at bind time.
                sqlite3_bind_text(stmt, 1, app.constData(), int(app.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(stmt, 2, bundle.constData(), int(bundle.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(stmt, 3, title.constData(), int(title.size()), SQLITE_TRANSIENT);
                // url, url_domain and notes are bound as NULL.
                for (int i : {4, 5, 14})
                    sqlite3_bind_null(stmt, i);
                // An absent category is bound as NULL rather than a number.
                if (r.categoryID)
                    sqlite3_bind_int64(stmt, 6, *r.categoryID);
                else
                    sqlite3_bind_null(stmt, 6);
                sqlite3_bind_double(stmt, 7, r.confidence);
                // needs_approval 0 and is_approved 1, as in BM_InsertActivity.
                sqlite3_bind_int(stmt, 8, 0);
                sqlite3_bind_int(stmt, 9, 1);
                sqlite3_bind_double(stmt, 10, start);
                sqlite3_bind_double(stmt, 11, start + 5);
                sqlite3_bind_int(stmt, 12, r.durationSeconds);
                sqlite3_bind_int(stmt, 13, 0);
            },
            [](sqlite3_stmt *) {});
    }
}
BENCHMARK(BM_Floor_InsertActivity)->Unit(benchmark::kMicrosecond);

void BM_UpdateActivityEnd(benchmark::State &state)
{
    Database &db = *year().db;
    // The last record from an hour before lastDay to a day after it; last() needs that window to
    // hold at least one record.
    const qint64 id = db.fetchActivities(year().lastDay - 3600, year().lastDay + 86400).last().id;
    int duration = 0;
    for (auto _ : state) {
        ++duration;
        // End time and duration grow by one each iteration, so every update writes new values.
        db.updateActivityEnd(id, year().lastDay + duration, duration);
    }
}
BENCHMARK(BM_UpdateActivityEnd)->Unit(benchmark::kMicrosecond);

void BM_Floor_UpdateActivityEnd(benchmark::State &state)
{
    SqlFloor floor(year().db->path(), "UPDATE activities SET end_time=?, duration_seconds=? WHERE id=?");
    // The same row BM_UpdateActivityEnd updates.
    const qint64 id = year().db->fetchActivities(year().lastDay - 3600, year().lastDay + 86400).last().id;
    int duration = 0;
    for (auto _ : state) {
        ++duration;
        floor.run(
            [&](sqlite3_stmt *stmt) {
                sqlite3_bind_double(stmt, 1, year().lastDay + duration);
                sqlite3_bind_int(stmt, 2, duration);
                sqlite3_bind_int64(stmt, 3, id);
            },
            [](sqlite3_stmt *) {});
    }
}
BENCHMARK(BM_Floor_UpdateActivityEnd)->Unit(benchmark::kMicrosecond);

// The heartbeat's update on this thread while another thread loads calendar
// months back to back, as the calendar tab does on the thread pool: what a
// main-thread write waits for a background read. Compare with
// BM_UpdateActivityEnd alone; "max" is the slowest single update.
void BM_UpdateActivityEndBesideMonthLoads(benchmark::State &state)
{
    Database &db = *year().db;
    const qint64 id = db.fetchActivities(year().lastDay - 3600, year().lastDay + 86400).last().id;
    // Shared with the reader thread: stop ends its loop, loads counts finished month loads.
    std::atomic<bool> stop = false;
    std::atomic<int> loads = 0;
    // The reader uses the same Database object as the updates on this thread.
    std::thread reader([&] {
        while (!stop) {
            benchmark::DoNotOptimize(loadMonthData(db, 2026, 8));
            ++loads;
        }
    });
    // Timing starts only after the reader has finished one load, so it is already busy when the
    // first update runs.
    while (loads == 0)
        std::this_thread::yield();
    int duration = 0;
    double slowest = 0.0;
    for (auto _ : state) {
        ++duration;
        // Each update is timed on its own to keep the slowest one, which the reported mean hides.
        const auto begin = std::chrono::steady_clock::now();
        db.updateActivityEnd(id, year().lastDay + duration, duration);
        slowest = std::max(
            slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    // Stops and joins the reader before its count is read; loads includes those finished before
    // timing began.
    stop = true;
    reader.join();
    state.counters["max_ms"] = slowest;
    state.counters["loads"] = double(loads.load());
}
// Real time, because an update blocked on the reader uses little CPU time and would look fast by
// CPU time.
BENCHMARK(BM_UpdateActivityEndBesideMonthLoads)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

// Unlike the session benchmarks, no Qt application is created here.
BENCHMARK_MAIN();
