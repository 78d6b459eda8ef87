#include "fakes/TestClock.h"
#include "platform/DayKey.h"
#include "support/ScratchDatabase.h"
#include "support/TestMain.h"
#include "views/analytics/AnalyticsFigures.h"
#include "views/analytics/AnalyticsRange.h"
#include "views/calendar/CalendarMonth.h"
#include "views/calendar/MonthLoad.h"
#include "views/common/SelectedDay.h"
#include "views/timeline/TimelineDay.h"
#include "views/timeline/TimelineView.h"

#include <QAbstractButton>
#include <QThreadPool>

#include <ctime>
#include <map>
#include <set>
#include <vector>

// Local days in zones whose clocks change in unusual ways, checked against
// what the C library says each moment's clock reads (not against Qt, which
// the code uses). Havana skips midnight in March and has it twice in
// November; Santiago and Beirut skip midnight and repeat the hour before it;
// Lord Howe moves by half an hour; St John's is half an hour off the hour;
// Berlin is the common case; Kiritimati (+14) does not change at all in
// 2026. Apia skipped 30 December 2011, and Kiritimati and Kanton 31 December
// 1994, whole as they moved across the date line (the last two on a month's
// last day).

namespace {

constexpr qint64 kMinute = 60;
constexpr qint64 kHalfHour = 1800;
constexpr qint64 kDay = 86400;

struct Reading
{
    QDate date;
    int secondOfDay = 0;
    // Orders readings as the clocks count: by date, then time.
    qint64 wall() const { return date.toJulianDay() * kDay + secondOfDay; }
};

Reading clockAt(qint64 moment)
{
    const time_t t = moment;
    tm parts {};
    localtime_r(&t, &parts);
    return {QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
        parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec};
}

long offsetAt(qint64 moment)
{
    const time_t t = moment;
    tm parts {};
    localtime_r(&t, &parts);
    return parts.tm_gmtoff;
}

qint64 utcMidnight(const QDate &date)
{
    return (date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * kDay;
}

// The days around every clock change of a year in the zone set in TZ, with
// every minute's clock reading around them: the reference the tests compare with.
class Reference
{
public:
    explicit Reference(int year)
    {
        // Every change of the years checked happens on a full or half hour of UTC.
        const qint64 from = utcMidnight(QDate(year, 1, 1));
        const qint64 to = utcMidnight(QDate(year + 1, 1, 1));
        for (qint64 t = from + kHalfHour; t < to; t += kHalfHour)
            if (offsetAt(t) != offsetAt(t - kHalfHour)) {
                changes.push_back(t);
                changeDays.insert(clockAt(t - 1).date);
                changeDays.insert(clockAt(t).date);
            }
        // Without changes the same calendar days serve as the control.
        if (changes.empty())
            changeDays = {QDate(2026, 3, 8), QDate(2026, 3, 29), QDate(2026, 10, 25), QDate(2026, 11, 1)};
        for (const QDate &day : changeDays)
            for (int d = -1; d <= 1; ++d)
                days.insert(day.addDays(d));
        // A week later too, where the taps' clock stands.
        for (const QDate &day : changeDays)
            scan(day.addDays(-2), day.addDays(8));
    }

    // The first moment whose clock reads `secondOfDay` on `date`; when the
    // clocks skip that reading, the first moment after it.
    qint64 firstAt(const QDate &date, int secondOfDay) const
    {
        const qint64 wall = Reading {date, secondOfDay}.wall();
        const auto found = m_first.find(wall);
        if (found != m_first.end())
            return found->second;
        for (const auto &[moment, reading] : m_readings)
            if (reading.wall() > wall)
                return moment;
        qFatal("no reading for %s", qPrintable(date.toString()));
    }
    bool exists(const QDate &date, int secondOfDay) const
    {
        return m_first.count(Reading {date, secondOfDay}.wall()) > 0;
    }
    qint64 start(const QDate &date) const { return firstAt(date, 0); }
    qint64 end(const QDate &date) const { return start(date.addDays(1)); }
    // Whether the clocks read the date at all.
    bool hasMoments(const QDate &date) const
    {
        const auto found = m_first.lower_bound(Reading {date, 0}.wall());
        return found != m_first.end() && found->first < Reading {date.addDays(1), 0}.wall();
    }
    // The date `days` away, or the one beyond it where the clocks skipped it.
    QDate dateAway(const QDate &date, int days) const
    {
        const QDate away = date.addDays(days);
        return hasMoments(away) ? away : away.addDays(days);
    }

    // The moments on the checked days, every half hour from each one's start.
    std::vector<qint64> halfHours() const
    {
        std::vector<qint64> moments;
        for (const QDate &day : days)
            for (qint64 t = start(day); t < end(day); t += kHalfHour)
                moments.push_back(t);
        return moments;
    }

    std::vector<qint64> changes;
    std::set<QDate> changeDays; // the days whose clocks change (the control days for Kiritimati)
    std::set<QDate> days; // each of those with the day before and after

private:
    void scan(const QDate &first, const QDate &last)
    {
        for (qint64 t = utcMidnight(first) - kDay; t < utcMidnight(last) + 2 * kDay; t += kMinute) {
            const Reading reading = clockAt(t);
            m_readings.emplace(t, reading);
            m_first.emplace(reading.wall(), t); // keeps the earliest
        }
    }

    std::map<qint64, Reading> m_readings;
    std::map<qint64, qint64> m_first;
};

struct Zone
{
    const char *name;
    int year;
    int changes;
};

const Zone kZones[] = {{"America/Havana", 2026, 2}, {"America/Santiago", 2026, 2}, {"Asia/Beirut", 2026, 2},
    {"Australia/Lord_Howe", 2026, 2}, {"America/St_Johns", 2026, 2}, {"Europe/Berlin", 2026, 2},
    {"Pacific/Kiritimati", 2026, 0}, {"Pacific/Apia", 2011, 3}, {"Pacific/Kiritimati", 1994, 1},
    {"Pacific/Kanton", 1994, 1}};

QString when(qint64 moment)
{
    const Reading r = clockAt(moment);
    return QStringLiteral("%1 %2 (%3 UTC)")
        .arg(r.date.toString(Qt::ISODate), QTime(0, 0).addSecs(r.secondOfDay).toString(),
            QDateTime::fromSecsSinceEpoch(moment, Qt::UTC).toString(Qt::ISODate));
}

QList<Category> productiveCategory()
{
    Category coding;
    coding.id = 1;
    coding.name = QStringLiteral("Coding");
    coding.productivity = Category::Productivity::productive;
    return {coding};
}

// A ten-minute record at every half hour of the checked days.
constexpr int kRecordSeconds = 600;

} // namespace

class TestClockChanges : public QObject
{
    Q_OBJECT

    // Built once per zone; every test of the zone reads it.
    std::map<QString, std::unique_ptr<Reference>> m_references;
    const Reference *m_reference = nullptr;

    const Reference &reference() { return *m_reference; }

private slots:
    void init()
    {
        QFETCH_GLOBAL(QString, zone);
        QFETCH_GLOBAL(int, year);
        QFETCH_GLOBAL(int, changes);
        setTimeZone(zone.toLatin1().constData());
        QCOMPARE(QString::fromLatin1(LocalZone::current().id()), zone);
        std::unique_ptr<Reference> &built = m_references[zone + QString::number(year)];
        if (!built)
            built = std::make_unique<Reference>(year);
        m_reference = built.get();
        QCOMPARE(int(m_reference->changes.size()), changes);
    }

    void initTestCase_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("changes");
        for (const Zone &zone : kZones)
            QTest::addRow("%s %d", zone.name, zone.year) << QString::fromLatin1(zone.name) << zone.year << zone.changes;
    }

    void dayBoundsBeginAtTheFirstMoment()
    {
        const QTimeZone zone = LocalZone::current();
        for (const QDate &day : reference().days) {
            const double start = reference().start(day);
            const double end = reference().end(day);
            const QByteArray what = day.toString(Qt::ISODate).toLatin1();
            QVERIFY2(startOfDay(day) == start, what + " starts at " + when(qint64(startOfDay(day))).toLatin1());
            QVERIFY2(CalendarMonth::dayStart(day, zone) == start, what);
            QVERIFY2(hasMoments(day, zone) == reference().hasMoments(day), what);
            // A skipped date begins and ends at the jump; no moment is in it.
            if (!reference().hasMoments(day)) {
                QVERIFY2(end == start, what);
                continue;
            }
            QCOMPARE(dayKey(start), dayKey(day));
            QCOMPARE(dayKey(end - 1), dayKey(day));
            // From anywhere in the day the timeline and the analytics' Day
            // range see the same bounds; Today begins at the same moment.
            for (double moment : {start, start + kHalfHour, (start + end) / 2, end - kHalfHour, end - 1}) {
                const DayBounds bounds = dayBounds(moment, zone);
                QVERIFY2(bounds.start == start && bounds.end == end, what + " from " + when(qint64(moment)).toLatin1());
                const RangeBounds range = AnalyticsRange::dateRange(TimeRange::day, moment, end + kDay);
                QVERIFY2(range == (RangeBounds {start, end}), what);
                QCOMPARE(AnalyticsRange::dateRange(TimeRange::today, 0, moment).start, start);
            }
        }
    }

    void stepsByCalendarDay()
    {
        const QTimeZone zone = LocalZone::current();
        for (const qint64 moment : reference().halfHours()) {
            const Reading from = clockAt(moment);
            for (int days : {-1, 1}) {
                const QDate to = reference().dateAway(from.date, days);
                // A quarter second past a clock time the clocks skip is still
                // the moment they jump.
                const double expected = reference().firstAt(to, from.secondOfDay)
                    + (reference().exists(to, from.secondOfDay) ? 0.25 : 0.0);
                const QByteArray what = QByteArray::number(days) + " day from " + when(moment).toLatin1();
                const double timeline = shiftDay(moment + 0.25, days, zone);
                QVERIFY2(timeline == expected, what + " gives " + when(qint64(timeline)).toLatin1());
                const double analytics = AnalyticsRange::shiftDays(moment + 0.25, days);
                QVERIFY2(analytics == expected, what + " gives " + when(qint64(analytics)).toLatin1());
            }
        }
    }

    void tapsKeepTheNearestClockTime()
    {
        // The clock stands at the same time of day a week later; a tap on a
        // day of change selects that time there, or where the clocks jump
        // over it, and the header's arrows step from there.
        TestClock clock;
        ScratchDatabase database {clock};
        SelectedDay selected {QDate(2026, 1, 1)};
        const QList<Category> categories = database->fetchCategories();
        TimelineView view {database.db(), categories, selected, clock};
        auto *previous = view.findChild<QAbstractButton *>(QStringLiteral("previousDayButton"));
        auto *next = view.findChild<QAbstractButton *>(QStringLiteral("nextDayButton"));
        QVERIFY(previous && next);
        const auto selectedMoment = [&] { return view.state().selectedDate; };
        for (const QDate &day : reference().changeDays) {
            for (int second = 0; second < kDay; second += kHalfHour) {
                clock.set(reference().firstAt(day.addDays(7), second));
                selected.setDate(day.addDays(-3));
                selected.setDate(day);
                const double tapped = reference().firstAt(day, second);
                const QByteArray what = "tap on " + day.toString(Qt::ISODate).toLatin1() + " at "
                    + QTime(0, 0).addSecs(second).toString().toLatin1();
                QVERIFY2(selectedMoment() == tapped, what + " gives " + when(qint64(selectedMoment())).toLatin1());
                QCOMPARE(selected.date(), day);

                // Each step lands on the next calendar day the clocks read, at
                // the clock time of the moment it starts from.
                double expected = tapped;
                for (const auto &[button, days] :
                    {std::pair(next, 1), std::pair(previous, -1), std::pair(previous, -1)}) {
                    const Reading from = clockAt(qint64(expected));
                    expected = reference().firstAt(reference().dateAway(from.date, days), from.secondOfDay);
                    button->click();
                    QVERIFY2(selectedMoment() == expected,
                        (what + " then " + QByteArray::number(days)
                            + " day: " + when(qint64(selectedMoment())).toLatin1())
                            .constData());
                }
                QCOMPARE(selected.date(), reference().dateAway(day, -1));
            }
        }
        view.close();
        QThreadPool::globalInstance()->waitForDone();
    }

    void analyticsKeysRecordsByTheirClock()
    {
        const CategoryMap categories(productiveCategory());
        QList<AnalyticsRecord> records;
        for (const qint64 moment : reference().halfHours())
            records.append({double(moment), double(moment + kRecordSeconds), kRecordSeconds, 0, 1});

        LocalDays local;
        std::map<QString, qint64> perDay;
        std::map<int, double> perHour;
        for (const AnalyticsRecord &record : records) {
            const Reading clock = clockAt(qint64(record.startTime));
            const QByteArray what = when(qint64(record.startTime)).toLatin1();
            QVERIFY2(local.date(record.startTime) == clock.date, what);
            QVERIFY2(local.hour(record.startTime) == clock.secondOfDay / 3600, what);
            perDay[clock.date.toString(QStringLiteral("MM/dd"))] += record.durationSeconds;
            perHour[clock.secondOfDay / 3600] += record.durationSeconds / 60.0;
        }

        QList<DayBar> bars;
        for (const auto &[key, seconds] : perDay)
            bars.append({key, seconds, seconds});
        QCOMPARE(dailyBars(records, categories), bars);
        QMap<int, double> hourly;
        for (const auto &[hour, minutes] : perHour)
            hourly.insert(hour, minutes / double(perDay.size()));
        QCOMPARE(hourlyProductiveMinutes(records, categories), hourly);
    }

    void calendarTotalsCountEachDaysRecords()
    {
        TestClock clock {double(utcMidnight(QDate(2027, 1, 1)))};
        ScratchDatabase database {clock};
        std::map<QDate, qint64> expected;
        std::set<std::pair<int, int>> months;
        for (const qint64 moment : reference().halfHours()) {
            ActivityRecord record;
            record.appName = QStringLiteral("Kate");
            record.bundleID = QStringLiteral("org.kde.kate");
            record.categoryID = 1;
            record.isApproved = true;
            record.startTime = double(moment);
            record.endTime = double(moment + kRecordSeconds);
            record.durationSeconds = kRecordSeconds;
            database->insertActivity(record);
            const QDate day = clockAt(moment).date;
            expected[day] += kRecordSeconds;
            // A record starting at midnight belongs to the day before too:
            // the date before, where the clocks skipped the one between.
            if (moment == reference().start(day))
                expected[reference().dateAway(day, -1)] += kRecordSeconds;
            months.insert({day.year(), day.month()});
        }
        std::map<QString, qint64> totals;
        for (const auto &[year, month] : months)
            for (const DaySummary &summary : loadMonthData(database.db(), year, month).summaries)
                totals[dayKey(summary.date)] = summary.totalSeconds;
        for (const QDate &day : reference().days) {
            const QByteArray what = day.toString(Qt::ISODate).toLatin1();
            QVERIFY2(
                totals[dayKey(day)] == expected[day], what + ": " + QByteArray::number(totals[dayKey(day)]) + " s");
            // The timeline's header and the dashboard read one day the same way.
            if (reference().hasMoments(day))
                QVERIFY2(database->daySummary(reference().start(day) + kHalfHour).totalSeconds == expected[day], what);
        }
    }

    // A month's calendar counts the pomodoros of its own days, up to its last
    // date the clocks read: a skipped last date begins at the next month's
    // first moment, which must not bring that day's pomodoros in.
    void calendarPomodorosCountTheMonthsOwnDays()
    {
        ScratchDatabase database;
        std::map<std::pair<int, int>, QStringList> expected;
        int count = 0;
        for (const QDate &day : reference().days) {
            if (!reference().hasMoments(day))
                continue;
            for (int i = 0; i <= count; ++i)
                QVERIFY(database->incrementDailyPomoCount(dayKey(day)));
            expected[{day.year(), day.month()}].append(dayKey(day) + QStringLiteral(" ") + QString::number(++count));
        }
        for (const auto &[month, days] : expected) {
            const QMap<QString, int> counts = loadMonthData(database.db(), month.first, month.second).pomoCounts;
            QStringList loaded;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                loaded.append(it.key() + QStringLiteral(" ") + QString::number(it.value()));
            QCOMPARE(loaded.join(QStringLiteral(", ")), days.join(QStringLiteral(", ")));
        }
    }
};

TIDEWATCH_TEST_MAIN(TestClockChanges)
#include "tst_clockchanges.moc"
