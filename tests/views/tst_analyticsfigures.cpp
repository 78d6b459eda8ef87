/*
 * Tests the free functions that turn activity records into analytics figures: range bounds and
 * labels, pomodoro totals read from a scratch database, time text, focus sessions, hourly and
 * daily aggregates, category and app breakdowns, the statistics texts and layout geometry. The
 * helpers build local timestamps in the Berlin zone that initTestCase sets, closed or open
 * activity records, and a fixed four-category list. Most tests pass ActivityRecord lists through
 * analyticsData to get AnalyticsRecord lists, then hand those to a function together with a
 * CategoryMap. Each data-driven test pairs a _data slot that fills rows with a slot of the same
 * name that fetches the columns.
 */
#include <QTest>

#include "fakes/TestClock.h"
#include "platform/DayKey.h"
#include "support/ScratchDatabase.h"
#include "support/TestMain.h"
#include "views/analytics/AnalyticsData.h"
#include "views/analytics/AnalyticsFigures.h"
#include "views/analytics/AnalyticsGeometry.h"
#include "views/analytics/AnalyticsRange.h"

namespace {

// Offsets are added as elapsed seconds from local midnight, not as wall-clock time. On a
// clock-change day an hour past the change therefore reads one hour off on the clock: the hourly
// test relies on midnight plus 4 × 3600 on 29 March landing in hour 5.
double at(int year, int month, int day, int hour = 0, int minute = 0, double second = 0)
{
    return startOfDay(QDate(year, month, day)) + hour * 3600.0 + minute * 60.0 + second;
}

// 2026-06-03, a Wednesday in Berlin summer time.
double on(int hour, int minute = 0, double second = 0)
{
    return at(2026, 6, 3, hour, minute, second);
}

// A record from start lasting `seconds`, closed unless told otherwise.
ActivityRecord record(
    double start, int seconds, std::optional<qint64> category, const QString &app = "Xcode", bool open = false)
{
    ActivityRecord r;
    r.appName = app;
    r.startTime = start;
    r.durationSeconds = seconds;
    // An open record leaves endTime at its default, so code that needs an end must fall back to
    // start plus duration, as the open-record focus case checks.
    if (!open)
        r.endTime = start + seconds;
    r.categoryID = category;
    return r;
}

// 1 productive, 2 neutral, 3 unproductive; 21 "Other" neutral.
QList<Category> categories(bool otherProductive = false)
{
    // Every category gets the same colour; only id, name, icon and productivity differ between
    // them.
    const auto make = [](qint64 id, const QString &name, const QString &icon, Category::Productivity p) {
        Category c;
        c.id = id;
        c.name = name;
        c.icon = icon;
        c.colorHex = QStringLiteral("#34C759");
        c.productivity = p;
        return c;
    };
    // Only Other's productivity depends on otherProductive, which lets a test show that a record
    // with no category is judged by category 21.
    return {make(1, "Coding", "💻", Category::Productivity::productive),
        make(2, "Email", "📧", Category::Productivity::neutral),
        make(3, "Social", "📱", Category::Productivity::unproductive),
        make(21, "Other", "❓", otherProductive ? Category::Productivity::productive : Category::Productivity::neutral)};
}

using HourMinutes = QMap<int, double>;

// Gives tests the same AnalyticsRecord form that the figure functions work on in the view.
QList<AnalyticsRecord> records(const QList<ActivityRecord> &list)
{
    return analyticsData(list).records;
}

} // namespace

class TestAnalyticsFigures : public QObject
{
    Q_OBJECT

private slots:
    // The zone is fixed so that startOfDay and the clock-change rows fall on known dates: 29 March
    // springs forward and 25 October falls back.
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    void dateRanges_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<double>("selectedDay");
        QTest::addColumn<double>("now");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        // 10:00 on 3 June serves as "now" for most rows.
        const double now = on(10);
        // Day on a past day spans midnight to the next midnight, whatever hour within the day is
        // selected.
        QTest::newRow("day, an earlier day: midnight to midnight")
            << int(TimeRange::day) << at(2026, 6, 1, 15) << now << at(2026, 6, 1) << at(2026, 6, 2);
        QTest::newRow("day, today: midnight to now") << int(TimeRange::day) << on(8) << now << on(0) << now;
        // Day bounds follow local midnights, so 29 March is 23 hours long. The fall-back row uses
        // 1 November as now so that 25 October lies wholly in the past.
        QTest::newRow("day of 23 hours (spring forward)")
            << int(TimeRange::day) << at(2026, 3, 29, 12) << now << at(2026, 3, 29) << at(2026, 3, 29) + 23 * 3600.0;
        QTest::newRow("day of 25 hours (fall back)") << int(TimeRange::day) << at(2026, 10, 25, 12) << at(2026, 11, 1)
                                                     << at(2026, 10, 25) << at(2026, 10, 25) + 25 * 3600.0;
        // Today ignores selectedDay (1 January here) and uses the day of now.
        QTest::newRow("today") << int(TimeRange::today) << at(2026, 1, 1) << now << on(0) << now;
        // Week, month and three months are fixed spans back from now: 604800 = 7 × 86400, 2592000
        // = 30 × 86400 and 7776000 = 90 × 86400.
        QTest::newRow("week: 7 × 24 hours") << int(TimeRange::week) << now << now << now - 604800 << now;
        // 2 January 10:00 minus seven days is 26 December 10:00, and both dates are in winter
        // time.
        QTest::newRow("week across New Year")
            << int(TimeRange::week) << now << at(2027, 1, 2, 10) << at(2026, 12, 26, 10) << at(2027, 1, 2, 10);
        QTest::newRow("month: 30 × 24 hours") << int(TimeRange::month) << now << now << now - 2592000 << now;
        // Across the October clock change the window is still whole 24-hour periods.
        QTest::newRow("3 months across a clock change") << int(TimeRange::threeMonths) << now << at(2026, 12, 1, 12)
                                                        << at(2026, 12, 1, 12) - 7776000 << at(2026, 12, 1, 12);
    }
    void dateRanges()
    {
        QFETCH(int, range);
        QFETCH(double, selectedDay);
        QFETCH(double, now);
        QFETCH(double, start);
        QFETCH(double, end);
        // The int column is cast back to TimeRange. QCOMPARE on doubles compares fuzzily.
        const RangeBounds bounds = AnalyticsRange::dateRange(TimeRange(range), selectedDay, now);
        QCOMPARE(bounds.start, start);
        QCOMPARE(bounds.end, end);
    }

    void rangeLabels()
    {
        QStringList labels;
        for (TimeRange range : AnalyticsRange::all())
            labels.append(AnalyticsRange::label(range));
        // The order of AnalyticsRange::all() fixes the order of the labels.
        QCOMPARE(labels, (QStringList {"Day", "Today", "Week", "Month", "3 Months"}));
        QCOMPARE(AnalyticsRange::fromLabel("3 Months"), TimeRange::threeMonths);
        // fromLabel is case-sensitive: lower-case "week" matches nothing.
        QCOMPARE(AnalyticsRange::fromLabel("week"), std::nullopt);
    }

    // Day reads its own day's count alone; Week the eight calendar days it touches.
    void pomodoroTotals_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<double>("selectedDay");
        QTest::addColumn<int>("total");
        // The day bound ends at 2 June midnight, yet 2 June's count of 2 stays out; only 1 June's
        // 1 is summed.
        QTest::newRow("day: one key, not the next day's") << int(TimeRange::day) << at(2026, 6, 1, 9) << 1;
        QTest::newRow("today") << int(TimeRange::today) << on(9) << 3;
        // For Week, selectedDay is ignored. Going back from 3 June 10:00 reaches 27 May 10:00, so
        // the keys for 27 May to 3 June are read: 2+3+4+5+6+1+2+3 = 26.
        QTest::newRow("week at 10:00: eight keys") << int(TimeRange::week) << on(9) << 2 + 3 + 4 + 5 + 6 + 1 + 2 + 3;
    }
    void pomodoroTotals()
    {
        QFETCH(int, range);
        QFETCH(double, selectedDay);
        QFETCH(int, total);
        // The database shares the test clock, and incrementDailyPomoCount counts for the clock's
        // current day.
        TestClock clock(on(10));
        ScratchDatabase database(clock);
        // The week from May 27 10:00 touches May 27 to June 3; the two days before stay out.
        const QList<QPair<QDate, int>> counts {{QDate(2026, 5, 25), 7}, {QDate(2026, 5, 26), 1},
            {QDate(2026, 5, 27), 2}, {QDate(2026, 5, 28), 3}, {QDate(2026, 5, 29), 4}, {QDate(2026, 5, 30), 5},
            {QDate(2026, 5, 31), 6}, {QDate(2026, 6, 1), 1}, {QDate(2026, 6, 2), 2}, {QDate(2026, 6, 3), 3}};
        for (const auto &[day, count] : counts) {
            // Setting noon keeps each increment well away from midnight and from the clock-change
            // hour.
            clock.set(startOfDay(day) + 12 * 3600);
            for (int i = 0; i < count; ++i)
                database->incrementDailyPomoCount();
        }
        // The clock goes back to now before the bounds are taken, so Today and Week measure from
        // 10:00 on 3 June.
        clock.set(on(10));
        const RangeBounds bounds = AnalyticsRange::dateRange(TimeRange(range), selectedDay, clock.now());
        QCOMPARE(loadAnalytics(database.db(), TimeRange(range), bounds).totalPomos, total);
    }

    // Records of 5 s or less are left out of the records but their seconds
    // count for their domain; a record at the end instant is in.
    void shortRecordsLeaveTheRecordsButNotTheDomains()
    {
        TestClock clock(on(18));
        ScratchDatabase database(clock);
        // Five seconds is the limit: this record leaves the records list, but its github.com
        // seconds remain in the domain totals.
        ActivityRecord five = record(on(9), 5, 1);
        five.urlDomain = "github.com";
        ActivityRecord six = record(on(10), 6, 1);
        ActivityRecord web = record(on(11), 60, 2, "Safari");
        web.urlDomain = "news.example";
        // This record starts exactly at the end bound of 12:00 and is still included.
        ActivityRecord atEnd = record(on(12), 100, 1);
        for (const ActivityRecord &r : {five, six, web, atEnd})
            database->insertActivity(r);
        const AnalyticsData data = loadAnalytics(database.db(), TimeRange::day, {on(0), on(12)});
        // The three kept records are six, web and atEnd; five is dropped.
        QCOMPARE(data.records.size(), 3);
        QCOMPARE(data.records.first().durationSeconds, 6);
        QCOMPARE(data.records.last().startTime, on(12));
        QCOMPARE(data.topDomains.size(), 2);
        // Domains are ordered by seconds, most first: 60 for news.example, then 5 for github.com.
        QCOMPARE(data.topDomains[0].domain, QStringLiteral("news.example"));
        QCOMPARE(data.topDomains[1].domain, QStringLiteral("github.com"));
        QCOMPARE(data.topDomains[1].seconds, 5);
        // The same figures as the top-domain query gives.
        const QList<DomainTotal> queried = database->fetchTopDomains(on(0), on(12), 10);
        QCOMPARE(queried.size(), 2);
        QCOMPARE(queried[1].seconds, data.topDomains[1].seconds);
    }

    void formatTime_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // Under a minute the text shows seconds, except that zero shows "0m" and negatives stay in
        // seconds. Minutes truncate, so 3599 gives 59m. From an hour up the text is "h m", and
        // hours are not capped: 90000 gives 25h 0m.
        QTest::newRow("0") << qint64(0) << "0m";
        QTest::newRow("-5") << qint64(-5) << "-5s";
        QTest::newRow("59") << qint64(59) << "59s";
        QTest::newRow("60") << qint64(60) << "1m";
        QTest::newRow("3599") << qint64(3599) << "59m";
        QTest::newRow("3600") << qint64(3600) << "1h 0m";
        QTest::newRow("7500") << qint64(7500) << "2h 5m";
        QTest::newRow("90000") << qint64(90000) << "25h 0m";
    }
    void formatTime()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(::formatTime(seconds), text);
    }

    void focusSessions_data()
    {
        QTest::addColumn<QList<ActivityRecord>>("input");
        QTest::addColumn<QList<FocusSession>>("sessions");
        // A FocusSession is {start, end, seconds}. A productive stretch of 1500 s counts; 1499 s
        // does not.
        QTest::newRow("1500 s is a session")
            << QList {record(on(10), 1500, 1)} << QList<FocusSession> {{on(10), on(10, 25), 1500}};
        QTest::newRow("1499 s is none") << QList {record(on(10), 1499, 1)} << QList<FocusSession> {};
        // The first record ends at 10:15 and the next starts at 10:20, a 300 s gap, so they join
        // into 1800 s over 10:00 to 10:35.
        QTest::newRow("a gap of 300 s joins") << QList {record(on(10), 900, 1), record(on(10, 20), 900, 1)}
                                              << QList<FocusSession> {{on(10), on(10, 35), 1800}};
        // With 300.5 s between them the two 900 s records stay apart, and each is under 1500 s, so
        // no session results.
        QTest::newRow("a gap of 300.5 s splits")
            << QList {record(on(10), 900, 1), record(on(10, 20, 0.5), 900, 1)} << QList<FocusSession> {};
        // The neutral 240 s record from 10:20 to 10:24 bridges the gap but adds no seconds: 1200 +
        // 1560 = 2760, ending at 10:24 plus 1560 s, which is 10:50.
        QTest::newRow("a neutral record is bridged, not counted")
            << QList {record(on(10), 1200, 1), record(on(10, 20), 240, 2), record(on(10, 24), 1560, 1)}
            << QList<FocusSession> {{on(10), on(10, 50), 2760}};
        // The second record lies inside the first, and the session end becomes its end at 10:20,
        // not 11:00. The 10:26 record then starts 360 s later and is split off; alone its 600 s
        // are too short. The session keeps 3600 + 600 = 4200 s.
        QTest::newRow("a record inside the one before moves the end back") << QList {record(on(10), 3600, 1),
            record(on(10, 10), 600, 1), record(on(10, 26), 600, 1)} << QList<FocusSession> {{on(10), on(10, 20), 4200}};
        // The open record starts at 10:22, 120 s after 10:20, and ends at 10:22 plus 600 s =
        // 10:32; its 600 s join the first record's 1200 s.
        QTest::newRow("an open record ends at start plus duration") << QList {record(on(10), 1200, 1),
            record(on(10, 22), 600, 1, "Xcode", true)} << QList<FocusSession> {{on(10), on(10, 32), 1800}};
        // Sessions are sorted by seconds, longest first; sessions with equal seconds keep
        // start-time order.
        QTest::newRow("longest first, equal ones in time order")
            << QList {record(on(8), 1600, 1), record(on(10), 2000, 1), record(on(12), 1600, 1)}
            << QList<FocusSession> {
                   {on(10), on(10) + 2000, 2000}, {on(8), on(8) + 1600, 1600}, {on(12), on(12) + 1600, 1600}};
        QTest::newRow("no category is judged as Other (neutral)")
            << QList {record(on(10), 1800, std::nullopt)} << QList<FocusSession> {};
        // Id 99 is not in the list, so its 1800 s never count as productive.
        QTest::newRow("an unknown category is never productive")
            << QList {record(on(10), 1800, 99)} << QList<FocusSession> {};
    }
    void focusSessions()
    {
        QFETCH(QList<ActivityRecord>, input);
        QFETCH(QList<FocusSession>, sessions);
        // The :: prefix reaches the free function, which shares its name with this slot.
        QCOMPARE(::focusSessions(records(input), CategoryMap(categories())), sessions);
    }

    void noCategoryCountsAsOther()
    {
        const QList<AnalyticsRecord> list = records({record(on(10), 1800, std::nullopt)});
        // With Other productive, a record without a category forms a session, and its 1800 s count
        // as productive in computeFigures.
        QCOMPARE(::focusSessions(list, CategoryMap(categories(true))).size(), 1);
        QCOMPARE(
            computeFigures(analyticsData({record(on(10), 1800, std::nullopt)}), categories(true)).productiveSeconds,
            1800);
    }

    void hourlyMinutes_data()
    {
        QTest::addColumn<QList<ActivityRecord>>("input");
        QTest::addColumn<HourMinutes>("minutes");
        // Two 1800 s productive records at 14:10 on 1 and 2 June, plus an unproductive one on 3
        // June, make three active days: 60 minutes / 3 = 20.
        QTest::newRow("divided by active days, the unproductive one too") << QList {
            record(at(2026, 6, 1, 14, 10), 1800, 1), record(at(2026, 6, 2, 14, 10), 1800, 1),
            record(on(9), 600, 3)} << HourMinutes {{14, 20.0}};
        // The full 3 hours go to hour 9, even though the record runs on to 12:50.
        QTest::newRow("the whole duration goes to the start hour")
            << QList {record(on(9, 50), 3 * 3600, 1)} << HourMinutes {{9, 180.0}};
        QTest::newRow("early hours have entries") << QList {record(on(2), 90, 1)} << HourMinutes {{2, 1.5}};
        // Hours without productive time get no entry at all, not a zero.
        QTest::newRow("nothing productive") << QList {record(on(9), 600, 2)} << HourMinutes {};
        // 02:30 does not exist on 29 March; the clock jumps from 02:00 to 03:00.
        QTest::newRow("hour on a clock-change day")
            << QList {record(at(2026, 3, 29, 0) + 4 * 3600, 60, 1)} << HourMinutes {{5, 1.0}};
    }
    void hourlyMinutes()
    {
        QFETCH(QList<ActivityRecord>, input);
        QFETCH(HourMinutes, minutes);
        QCOMPARE(hourlyProductiveMinutes(records(input), CategoryMap(categories())), minutes);
    }

    void activeDaysCountStartDays()
    {
        const QList<AnalyticsRecord> list
            = records({record(on(9), 60, 1), record(on(11), 60, 2), record(on(23, 50), 2400, 1)});
        // A day counts once for the local date a record starts on: the 23:50 record runs 40
        // minutes into 4 June but adds no second day. A record 86400 s later makes two days, and
        // an empty list gives 0.
        QCOMPARE(uniqueDays(list), 1);
        QCOMPARE(uniqueDays(records({record(on(9), 60, 1), record(on(9) + 86400, 60, 1)})), 2);
        QCOMPARE(uniqueDays({}), 0);
    }

    // The keys carry no year and sort as text: January before December.
    void dailyBarsAcrossNewYear()
    {
        // A DayBar is {key, total, productive}. 2 January combines 100 unproductive and 200
        // productive seconds into 300/200. 31 December is all neutral, so its productive value is
        // 0.
        const QList<AnalyticsRecord> list = records({record(at(2026, 12, 30, 10), 600, 1),
            record(at(2026, 12, 31, 23, 50), 1800, 2), record(at(2027, 1, 1, 10), 300 + 6, 1),
            record(at(2027, 1, 2, 10), 100, 3), record(at(2027, 1, 2, 11), 200, 1)});
        const QList<DayBar> bars = dailyBars(list, CategoryMap(categories()));
        QCOMPARE(
            bars, (QList<DayBar> {{"01/01", 306, 306}, {"01/02", 300, 200}, {"12/30", 600, 600}, {"12/31", 1800, 0}}));
        QStringList labels;
        for (const DayBar &bar : bars)
            labels.append(dayLabel(bar.key));
        QCOMPARE(labels, (QStringList {"01", "02", "30", "31"}));
        QCOMPARE(dayLabel(""), QString());
        QCOMPARE(dayLabel("//"), QStringLiteral("//"));
    }

    void categoryBreakdown()
    {
        // The total is 100 + 200 + 50 + 60 + 400 + 9 × 10 = 900, and every record counts toward
        // it, even those whose rows are cut off.
        QList<ActivityRecord> input {record(on(8), 100, std::nullopt), record(on(9), 200, 21), record(on(10), 50, 99),
            record(on(11), 60, 98), record(on(12), 400, 15)};
        // Nine more categories to push past the eight listed.
        for (int id = 30; id < 39; ++id)
            input.append(record(on(13), 10, id));
        const CategoryBreakdown breakdown = ::categoryBreakdown(records(input), CategoryMap(categories()));
        QCOMPARE(breakdown.total, 100 + 200 + 50 + 60 + 400 + 90);
        QCOMPARE(breakdown.rows.size(), 8);
        // Rows are ordered by seconds: 15 (400), 21 (300), 98 (60), 99 (50), then four of the nine
        // 10 s categories.
        QCOMPARE(breakdown.rows[0].id, 15);
        QCOMPARE(breakdown.rows[0].name, QStringLiteral("Other")); // 15 is not in this list
        // An unknown id keeps its id but shows as "Other" without a colour. Id 21 is known, so it
        // has an icon and a colour.
        QVERIFY(!breakdown.rows[0].colour);
        QCOMPARE(breakdown.rows[1].id, 21);
        QCOMPARE(breakdown.rows[1].seconds, 300); // no category and Other on one line
        QCOMPARE(breakdown.rows[1].icon, QStringLiteral("❓"));
        QVERIFY(breakdown.rows[1].colour);
        QCOMPARE(breakdown.rows[1].share, 300.0 / 900.0);
        QCOMPARE(breakdown.rows[2].id, 98);
        QCOMPARE(breakdown.rows[3].id, 99);
        double shares = 0;
        for (const CategoryShareRow &row : breakdown.rows)
            shares += row.share;
        // The shares add up to less than 1 because the 50 s of the five dropped rows stay in the
        // total.
        QVERIFY(shares < 1.0);
    }

    void appBreakdown()
    {
        // App names are case-sensitive: "Safari" and "safari" are separate rows. Safari's icon is
        // the email one, even though its 300 coding seconds outweigh its 100 email seconds.
        const QList<ActivityRecord> input {record(on(8), 100, 2, "Safari"), record(on(9), 300, 1, "Safari"),
            record(on(10), 350, 1, "safari"), record(on(11), 60, std::nullopt, "Terminal"),
            record(on(12), 30, 99, "Mystery")};
        const AnalyticsData data = analyticsData(input);
        const QList<AppRow> rows = ::appBreakdown(data.records, data.appNames, CategoryMap(categories()));
        QCOMPARE(rows,
            (QList<AppRow> {{"Safari", 400, "📧"}, {"safari", 350, "💻"}, {"Terminal", 60, "❓"}, {"Mystery", 30, "📦"}}));
    }

    void statistics_data()
    {
        QTest::addColumn<QList<ActivityRecord>>("input");
        QTest::addColumn<QString>("productive");
        // With no records the text is "0m · 0%"; there is no division by zero.
        QTest::newRow("nothing") << QList<ActivityRecord> {} << "0m · 0%";
        // The expected 28 shows that the percentage is truncated, not rounded.
        QTest::newRow("29 of 100 truncates to 28")
            << QList {record(on(9), 29, 1), record(on(10), 71, 2)} << "29s · 28%";
        // 90 of 7200 seconds is 1.25 %, shown as 1%, and 90 s shows as 1m.
        QTest::newRow("90 s of 2 hours") << QList {record(on(9), 90, 1), record(on(10), 7110, 2)} << "1m · 1%";
        // The unknown category's 60 s are counted in the total of 120 but not as productive: 60 /
        // 120 = 50 %.
        QTest::newRow("an unknown category counts in the total only")
            << QList {record(on(9), 60, 1), record(on(10), 60, 99)} << "1m · 50%";
    }
    void statistics()
    {
        QFETCH(QList<ActivityRecord>, input);
        QFETCH(QString, productive);
        // The fourth argument of analyticsData supplies totalPomos, which shows as "🍅 4".
        const AnalyticsFigures figures = computeFigures(analyticsData(input, TimeRange::week, {}, 4), categories());
        QCOMPARE(productiveText(figures.productiveSeconds, figures.productivePercent), productive);
        QCOMPARE(pomodoroText(figures.totalPomos), QStringLiteral("🍅 4"));
    }

    // A breakdown line: icon box, name, bar and time box, one spacing between
    // each two; the name never touches its bar and the bar ends one spacing
    // before the time.
    void breakdownLine_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("iconBox");
        QTest::addColumn<int>("nameBox");
        QTest::addColumn<int>("timeBox");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<double>("nameWidth");
        QTest::addColumn<double>("barWidth");
        // Shared: 400 - 18 - 44 - 24 = 314 between the boxes, the name taking 42 % (131).
        QTest::newRow("shared with the bar") << 400.0 << 18 << 0 << 44 << 8 << 131.0 << 183.0;
        // The fixed name box keeps its 140: 500 − 20 − 50 − 30 leaves 400, and the bar takes the
        // other 260.
        QTest::newRow("fixed name box") << 500.0 << 20 << 140 << 50 << 10 << 140.0 << 260.0;
        // Only 220 − 20 − 50 − 30 = 120 is free, so the name is clamped to 120 and the bar gets 0.
        QTest::newRow("fixed box wider than the room") << 220.0 << 20 << 140 << 50 << 10 << 120.0 << 0.0;
        // When the width is less than the boxes, the name and the bar both get 0 width.
        QTest::newRow("narrower than the boxes") << 50.0 << 18 << 0 << 44 << 8 << 0.0 << 0.0;
    }
    void breakdownLine()
    {
        QFETCH(double, width);
        QFETCH(int, iconBox);
        QFETCH(int, nameBox);
        QFETCH(int, timeBox);
        QFETCH(int, spacing);
        QFETCH(double, nameWidth);
        QFETCH(double, barWidth);
        const AnalyticsGeometry::BreakdownLineGeometry line
            = AnalyticsGeometry::breakdownLine(width, iconBox, nameBox, timeBox, spacing, 0.42);
        QCOMPARE(line.nameX, double(iconBox + spacing));
        QCOMPARE(line.nameWidth, nameWidth);
        QCOMPARE(line.barWidth, barWidth);
        QCOMPARE(line.barX, line.nameX + line.nameWidth + spacing);
        QCOMPARE(line.timeX, width - timeBox);
        // The bar-to-time spacing is checked only when the bar has width.
        if (barWidth > 0)
            QCOMPARE(line.barX + line.barWidth + spacing, line.timeX);
    }

    void geometry()
    {
        using namespace AnalyticsGeometry;
        // The largest total gets the full 130. A small nonzero total still gets 2.0 rather than
        // 50/5000 × 130 = 1.3.
        QCOMPARE(dayBarHeight(5000, 5000), 130.0);
        QCOMPARE(dayBarHeight(50, 5000), 2.0);
        // The productive part of a bar scales with its share of the day: 1 of 2 gives half of 2.0.
        QCOMPARE(productiveBarHeight(2.0, 1, 2), 1.0);
        QCOMPARE(productiveBarHeight(130, 5, 0), 0.0);
        // With no days the largest total is 1, not 0, so height ratios never divide by zero.
        QCOMPARE(largestDayTotal({}), 1);
        QCOMPARE(columnWidth(306, 3, 3), 100.0);
        // 50 of 100 fills half of 200. With a total of 0 the fill is 0.
        QCOMPARE(fillWidth(200, 50, 100), 100.0);
        QCOMPARE(fillWidth(200, 0, 0), 0.0); // every record still open
        QCOMPARE(hourBar(10, 20).height, 55.0);
        // A full hour bar has opacity 0.9; an empty one keeps 0.2.
        QCOMPARE(hourBar(20, 20).opacity, 0.9);
        QCOMPARE(hourBar(0, 0).opacity, 0.2);
        // The maximum is 20, so hour 3's 500 is not taken into it.
        QCOMPARE(hourlyMaximum({{3, 500.0}, {9, 20.0}}), 20.0);
    }
};

TIDEWATCH_TEST_MAIN(TestAnalyticsFigures)
#include "tst_analyticsfigures.moc"
