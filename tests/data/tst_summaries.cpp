/*
 * Checks Database::daySummary and monthSummaries on a scratch database, with the time zone set to
 * Berlin. Records are inserted through add(), and each case then reads summaries for chosen local
 * days. A day runs from one local midnight to the next, so the spring-forward and fall-back days
 * last 23 and 25 hours. A record counts wholly on the day its start falls in, and one starting
 * exactly at the next midnight counts in both days. Zero-duration records add nothing, and
 * uncategorised records count under category 21.
 */
#include "data/Database.h"
#include "platform/DayKey.h"
#include "support/ScratchDatabase.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

// Seconds since 1970 of a local Berlin wall-clock time.
double local(const char *isoTime)
{
    return QDateTime::fromString(QString::fromLatin1(isoTime), Qt::ISODate).toMSecsSinceEpoch() / 1000.0;
}

// Inserts an "Editor" record with the given start, duration and category; every other field keeps
// its default.
void add(Database &db, double start, int duration, std::optional<qint64> category)
{
    ActivityRecord r;
    r.appName = QStringLiteral("Editor");
    r.startTime = start;
    r.durationSeconds = duration;
    r.categoryID = category;
    db.insertActivity(r);
}

} // namespace

class TestSummaries : public QObject
{
    Q_OBJECT
private slots:
    // The boundaries below are Berlin local midnights, so the time zone is set once before any
    // case runs.
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    void emptyDayGivesZeros()
    {
        ScratchDatabase s;
        const double asked = local("2026-05-04T13:14:15");
        const DaySummary d = s->daySummary(asked);
        // The summary's date echoes the moment asked for, not its midnight.
        QCOMPARE(d.date, asked);
        QCOMPARE(d.totalSeconds, 0);
        QCOMPARE(d.productiveSeconds, 0);
        QVERIFY(d.byCategory.isEmpty());
        QCOMPARE(d.productivityRatio(), 0.0);
    }

    // Coding (1) is seeded as productive and Entertainment (16) as unproductive. The update makes
    // category 21 productive, so the uncategorised 200 seconds count as productive. Totals: 600 +
    // 300 + 200 + 7200 = 8300 total, 600 + 200 + 7200 = 8000 productive, and 600 + 7200 = 7800 for
    // category 1.
    void dayTotalsByCategoryAndProductivity()
    {
        ScratchDatabase s;
        add(s.db(), local("2026-05-04T09:00:00"), 600, 1); // Coding, productive
        add(s.db(), local("2026-05-04T10:00:00"), 300, 16); // Entertainment
        add(s.db(), local("2026-05-04T11:00:00"), 200, std::nullopt); // counted under Other
        add(s.db(), local("2026-05-04T12:00:00"), 0, 5); // still open: nothing
        add(s.db(), local("2026-05-04T23:59:00"), 7200, 1); // counted wholly on its start day
        add(s.db(), local("2026-05-03T23:00:00"), 9000, 1); // the day before
        s->exec("UPDATE categories SET productivity=1 WHERE id=21");

        // Asking at midnight or in the evening gives the same totals, since any moment stands for
        // its whole local day.
        for (const char *moment : {"2026-05-04T00:00:00", "2026-05-04T18:30:00"}) {
            const DaySummary d = s->daySummary(local(moment));
            QCOMPARE(d.totalSeconds, 600 + 300 + 200 + 7200);
            QCOMPARE(d.productiveSeconds, 600 + 200 + 7200);
            QCOMPARE(d.byCategory, (QMap<qint64, qint64> {{1, 7800}, {16, 300}, {21, 200}}));
        }
        QCOMPARE(s->daySummary(local("2026-05-05T12:00:00")).totalSeconds, 0);
    }

    void daylightSavingDays_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<double>("hours");
        QTest::newRow("spring forward") << "2026-03-29" << 23.0;
        QTest::newRow("fall back") << "2026-10-25" << 25.0;
        QTest::newRow("ordinary") << "2026-06-01" << 24.0;
    }
    // The day sums to 100 + 20 + 3 = 123. The record one second before midnight is excluded
    // despite running into the day, and so is the one a second past the next midnight. The next
    // day then holds 3 + 50000.
    void daylightSavingDays()
    {
        QFETCH(QString, day);
        QFETCH(double, hours);
        ScratchDatabase s;
        const QDate date = QDate::fromString(day, Qt::ISODate);
        const double midnight = startOfDay(date);
        const double nextMidnight = startOfDay(date.addDays(1));
        QCOMPARE(nextMidnight - midnight, hours * 3600);
        add(s.db(), midnight - 1, 1000, 1); // the day before
        add(s.db(), midnight, 100, 1); // first moment of the day
        add(s.db(), nextMidnight - 60, 20, 1); // last minute of the day
        add(s.db(), nextMidnight, 3, 1); // next midnight: counted in both days
        add(s.db(), nextMidnight + 1, 50000, 1); // the day after
        QCOMPARE(s->daySummary(midnight + 3600).totalSeconds, 123);
        QCOMPARE(s->daySummary(nextMidnight).totalSeconds, 50003);
    }

    void monthSummaries_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        QTest::newRow("leap February") << 2024 << 2 << 29;
        QTest::newRow("February") << 2026 << 2 << 28;
        QTest::newRow("March, spring forward") << 2026 << 3 << 31;
        QTest::newRow("no such month") << 2026 << 13 << 0;
    }
    // One summary is returned per day, dated at that day's local midnight, and the single
    // 60-second record an hour into the last day appears only there. Month 13 must give an empty
    // list; with days at 0 no record is inserted and no QDate of that month is built.
    void monthSummaries()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        ScratchDatabase s;
        if (days)
            add(s.db(), startOfDay(QDate(year, month, days)) + 3600, 60, 4);
        const QList<DaySummary> summaries = s->monthSummaries(year, month);
        QCOMPARE(summaries.size(), days);
        for (int d = 0; d < days; ++d) {
            QCOMPARE(summaries.at(d).date, startOfDay(QDate(year, month, d + 1)));
            QCOMPARE(summaries.at(d).totalSeconds, d == days - 1 ? 60 : 0);
        }
    }

    // The month is read in one range; every day must total as its own summary does.
    void monthMatchesEachDaysSummary_data()
    {
        QTest::addColumn<int>("month");
        QTest::newRow("March, spring forward") << 3;
        QTest::newRow("October, fall back") << 10;
    }
    // Each day of a clock-change month carries records around its boundaries, and each monthly
    // summary must equal the daySummary of its date.
    void monthMatchesEachDaysSummary()
    {
        QFETCH(int, month);
        ScratchDatabase s;
        const QDate first(2026, month, 1);
        const QDate next = first.addMonths(1);
        add(s.db(), startOfDay(first) - 1, 1000, 1); // the month before
        add(s.db(), startOfDay(first), 100, 1); // the month's first moment
        add(s.db(), startOfDay(next), 7, 16); // next month's first moment: the last day has it too
        add(s.db(), startOfDay(next) + 1, 5000, 1); // the month after
        for (QDate day = first; day < next; day = day.addDays(1)) {
            // Two and a half real hours after midnight, which on the clock-change day lies past
            // the 2:00 change.
            add(s.db(), startOfDay(day) + 2.5 * 3600, 300 + day.day(), 1); // over the change at 2:00
            add(s.db(), startOfDay(day.addDays(1)), 11, std::nullopt); // at the next midnight: both days
            add(s.db(), startOfDay(day) + 20 * 3600, 0, 16); // still open: nothing
            add(s.db(), startOfDay(day) + 21 * 3600, 40, 16);
        }
        const QList<DaySummary> summaries = s->monthSummaries(2026, month);
        QCOMPARE(summaries.size(), first.daysInMonth());
        for (const DaySummary &summary : summaries) {
            const DaySummary alone = s->daySummary(summary.date);
            QCOMPARE(summary.totalSeconds, alone.totalSeconds);
            QCOMPARE(summary.productiveSeconds, alone.productiveSeconds);
            QCOMPARE(summary.byCategory, alone.byCategory);
        }
        // Day one holds 100 at midnight, 300 + 1 at 2:30, 11 at the next midnight and 40 at 21:00.
        // The record a second before the month and the open one add nothing.
        QCOMPARE(summaries.first().totalSeconds, 100 + 301 + 11 + 40);
        // The last day's category 16 gets its own 40 plus the 7 starting at next month's first
        // moment.
        QCOMPARE(summaries.last().byCategory.value(16), 40 + 7);
    }
};

TIDEWATCH_TEST_MAIN(TestSummaries)
#include "tst_summaries.moc"
