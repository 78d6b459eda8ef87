/*
 * Checks the day helpers in the Europe/Berlin zone, which in the tested year has one 23-hour and
 * one 25-hour day. dayBounds gives the local midnight and the real length of the day that holds a
 * moment. shiftDay moves by whole days, keeping the clock time and fractional seconds. isSameDay
 * compares calendar days in the zone it is given, and autoScrollHour picks the hour row to show.
 * berlinTime turns a local date and time into the double epoch seconds that every helper takes.
 */
#include "views/timeline/TimelineDay.h"
#include "support/TestMain.h"

#include <QDateTime>

namespace {

// A single zone shared by every slot, so all expectations are computed in the same local time.
const QTimeZone berlin("Europe/Berlin");

// Converts through QDateTime so the zone's offset on that date, summer time included, is applied
// before taking whole epoch seconds.
double berlinTime(QDate date, QTime time)
{
    return double(QDateTime(date, time, berlin).toSecsSinceEpoch());
}

} // namespace

// Europe/Berlin has both changes: 29 March 2026 has 23 hours, 25 October 25.
class TestTimelineDay : public QObject
{
    Q_OBJECT
private slots:
    // Each row picks a moment inside the day and the day's expected length in hours. On the
    // 25-hour day, 01:00 lies before the clocks go back and 23:59:59 after, and both must resolve
    // to the same day.
    void bounds_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<double>("hours");
        QTest::newRow("ordinary day") << QDate(2026, 6, 3) << QTime(14, 3) << 24.0;
        QTest::newRow("clocks go forward") << QDate(2026, 3, 29) << QTime(12, 0) << 23.0;
        QTest::newRow("clocks go back") << QDate(2026, 10, 25) << QTime(1, 0) << 25.0;
        QTest::newRow("last moment of the day") << QDate(2026, 10, 25) << QTime(23, 59, 59) << 25.0;
    }
    void bounds()
    {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(double, hours);
        // The start must be local midnight and the length the real number of seconds, for example
        // 23 × 3600 = 82800 on the short day.
        const DayBounds day = dayBounds(berlinTime(date, time), berlin);
        QCOMPARE(day.start, berlinTime(date, QTime(0, 0)));
        QCOMPARE(day.length(), hours * 3600.0);
        // A record starting at the next midnight is loaded for both days.
        QCOMPARE(day.end, dayBounds(berlinTime(date.addDays(1), QTime(12, 0)), berlin).start);
    }

    // Crossing a change keeps 14:03 on the clock, so the elapsed time is a day plus or minus an
    // hour rather than exactly 86400 seconds.
    void shiftKeepsTheClockTime_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDateTime>("to");
        QTest::newRow("back a day") << QDateTime(QDate(2026, 6, 3), QTime(14, 3), berlin) << -1
                                    << QDateTime(QDate(2026, 6, 2), QTime(14, 3), berlin);
        QTest::newRow("back over the change") << QDateTime(QDate(2026, 3, 30), QTime(14, 3), berlin) << -1
                                              << QDateTime(QDate(2026, 3, 29), QTime(14, 3), berlin);
        QTest::newRow("forward over the change") << QDateTime(QDate(2026, 10, 24), QTime(14, 3), berlin) << 1
                                                 << QDateTime(QDate(2026, 10, 25), QTime(14, 3), berlin);
    }
    void shiftKeepsTheClockTime()
    {
        QFETCH(QDateTime, from);
        QFETCH(int, days);
        QFETCH(QDateTime, to);
        QCOMPARE(shiftDay(double(from.toSecsSinceEpoch()), days, berlin), double(to.toSecsSinceEpoch()));
        // A quarter second added before the shift must survive it, so shiftDay has to keep the
        // fraction and not work in whole seconds.
        QCOMPARE(shiftDay(double(from.toSecsSinceEpoch()) + 0.25, days, berlin), double(to.toSecsSinceEpoch()) + 0.25);
    }

    // 23:30 UTC in summer is 01:30 the next day in Berlin, so the zone passed in decides whether
    // the two moments share a day.
    void sameDayInTheZone()
    {
        const double lateUtc = double(QDateTime(QDate(2026, 6, 3), QTime(23, 30), QTimeZone::utc()).toSecsSinceEpoch());
        const double nextMorning = berlinTime(QDate(2026, 6, 4), QTime(9, 0));
        QVERIFY(isSameDay(lateUtc, nextMorning, berlin));
        QVERIFY(!isSameDay(lateUtc, nextMorning, QTimeZone::utc()));
        QVERIFY(!isSameDay(berlinTime(QDate(2026, 6, 3), QTime(9, 0)), nextMorning, berlin));
    }

    // The expected hour is one before the current hour, clamped at 0: 14:20 gives 13, and both
    // 00:30 and 01:00 give 0.
    void scrollHour_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("hour");
        QTest::newRow("00:30") << QTime(0, 30) << 0;
        QTest::newRow("01:00") << QTime(1, 0) << 0;
        QTest::newRow("14:20") << QTime(14, 20) << 13;
        QTest::newRow("23:59") << QTime(23, 59) << 22;
    }
    void scrollHour()
    {
        QFETCH(QTime, now);
        QFETCH(int, hour);
        QCOMPARE(autoScrollHour(berlinTime(QDate(2026, 6, 3), now), berlin), hour);
    }
};

TIDEWATCH_TEST_MAIN(TestTimelineDay)
#include "tst_timelineday.moc"
