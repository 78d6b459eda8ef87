// The timeline's grouping and layout on a busy day: what the list and the
// canvas recompute on every rebuild, with nothing cached; and what the screen
// does with them: loading a day of the year database into the list, and
// painting the list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QList>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include "common/BenchClock.h"
#include "common/YearOfUse.h"
#include "data/Database.h"
#include "platform/LocalZone.h"
#include "views/timeline/ActivityListSection.h"
#include "views/timeline/HourGridCanvas.h"
#include "views/timeline/TimelineCanvasGeometry.h"
#include "views/timeline/TimelineDay.h"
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

// A year of use in a database on disk, and its day with the most records.
struct YearDatabase
{
    QTemporaryDir dir;
    BenchClock clock;
    std::unique_ptr<Database> db;
    DayBounds busiest;
    qsizetype busiestCount = 0;
};

YearDatabase &yearDatabase()
{
    static YearDatabase year = [] {
        YearDatabase y;
        y.db = std::make_unique<Database>(y.dir.path() + QStringLiteral("/tracker.db"), y.clock);
        const YearOfUse use = generateYearOfUse(BenchClock::start);
        storeYearOfUse(*y.db, use);
        std::map<double, qsizetype> perDay;
        for (const ActivityRecord &r : use.records)
            ++perDay[dayBounds(r.startTime, LocalZone::current()).start];
        for (const auto &[start, count] : perDay)
            if (count > y.busiestCount) {
                y.busiestCount = count;
                y.busiest = dayBounds(start, LocalZone::current());
            }
        return y;
    }();
    return year;
}

// What the list mode does for one load: read the day, stitch it, hand it to the model.
void BM_LoadDayIntoList(benchmark::State &state)
{
    YearDatabase &year = yearDatabase();
    const QList<Category> categories = year.db->fetchCategories();
    ActivityListModel model;
    for (auto _ : state) {
        const QList<ActivityRecord> records = year.db->fetchActivities(year.busiest.start, year.busiest.end);
        model.setBlocks(computeBlocks(records, 0, true), categories, LocalZone::current());
    }
    state.counters["records"] = double(year.busiestCount);
    state.counters["rows"] = double(model.rowCount());
}
BENCHMARK(BM_LoadDayIntoList)->Unit(benchmark::kMillisecond);

// One frame of a list of a thousand rows (one a record) in a window of 900 by 700.
void BM_PaintListFrame(benchmark::State &state)
{
    const BusyDay &day = busyDay();
    ActivityListSection section(
        {[](const TimelineBlock &) {}, [](const TimelineBlock &) {}, [](const TimelineBlock &) {}, [] {}});
    section.setBlocks(computeBlocks(day.records, 0, false), Category::seeded(), LocalZone::current(), false);
    section.resize(900, 700);
    section.show();
    QListView *list = section.listView();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    QImage frame(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&frame);
        list->viewport()->render(&painter);
    }
    state.counters["rows"] = double(section.model()->rowCount());
}
BENCHMARK(BM_PaintListFrame)->Unit(benchmark::kMillisecond);

// A day of about 120 chapters for the canvas, Smart Group off: three short
// records a chapter and a pause just long enough to start the next, every
// tenth chapter a long break. Cards of this day meet, so both lanes are used.
const QList<PositionedChapter> &busyCanvas()
{
    static const QList<PositionedChapter> placed = [] {
        const BusyDay &day = busyDay();
        QList<ActivityRecord> records;
        double t = day.dayStart;
        qint64 id = 1;
        for (int c = 0; c < 120; ++c) {
            if (c % 10 == 9) {
                ActivityRecord away = ActivityRecord::idle(t);
                away.id = id++;
                away.endTime = t + 420;
                away.durationSeconds = 420;
                records.append(away);
                t += 430;
                continue;
            }
            for (int r = 0; r < 3; ++r) {
                ActivityRecord record = day.records[(c * 3 + r) % day.records.size()];
                record.id = id++;
                record.startTime = t;
                record.endTime = t + 20;
                record.durationSeconds = 20;
                records.append(record);
                t += 20;
            }
            t += 610;
        }
        return layoutChapters(computeChapters(records, 0, false), day.dayStart);
    }();
    return placed;
}

// The whole canvas of the busy day painted into an image, the now line included.
void BM_PaintCanvas(benchmark::State &state)
{
    const QList<PositionedChapter> &placed = busyCanvas();
    HourGridCanvas canvas([](const TimelineChapter &) {});
    canvas.setData(placed, Category::seeded(), placed[placed.size() / 2].id(), 1450.0);
    canvas.resize(700, canvas.minimumHeight());
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        canvas.paintCanvas(painter, QRectF(QPointF(0, 0), canvas.size()));
    }
    state.counters["chapters"] = double(placed.size());
}
BENCHMARK(BM_PaintCanvas)->Unit(benchmark::kMillisecond);

// What scrolling repaints: a strip of 40 points.
void BM_PaintCanvasScrollStrip(benchmark::State &state)
{
    const QList<PositionedChapter> &placed = busyCanvas();
    HourGridCanvas canvas([](const TimelineChapter &) {});
    canvas.setData(placed, Category::seeded(), -1, std::nullopt);
    canvas.resize(700, canvas.minimumHeight());
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        canvas.paintCanvas(painter, QRectF(0, 1200, 700, 40));
    }
}
BENCHMARK(BM_PaintCanvasScrollStrip)->Unit(benchmark::kMicrosecond);

// One click on the busy canvas, at the middle of the day.
void BM_HitTest(benchmark::State &state)
{
    const QList<PositionedChapter> &placed = busyCanvas();
    const QPointF click = chapterRect(placed[placed.size() / 2].frame).center();
    for (auto _ : state)
        benchmark::DoNotOptimize(chapterAt(placed, click));
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

} // namespace

// Widgets need an application; the benchmarks paint offscreen.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
