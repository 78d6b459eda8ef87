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
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    void emptyDayGivesZeros()
    {
        ScratchDatabase s;
        const double asked = local("2026-05-04T13:14:15");
        const DaySummary d = s->daySummary(asked);
        QCOMPARE(d.date, asked);
        QCOMPARE(d.totalSeconds, 0);
        QCOMPARE(d.productiveSeconds, 0);
        QVERIFY(d.byCategory.isEmpty());
        QCOMPARE(d.productivityRatio(), 0.0);
    }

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
};

TIDEWATCH_TEST_MAIN(TestSummaries)
#include "tst_summaries.moc"
