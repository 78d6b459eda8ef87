/*
 * Checks the month calendar's helpers and its grid geometry: how a month's dates fill Sunday-first
 * slots, how focus and month steps move, which months and days count as future, where Berlin days
 * begin across the clock changes, and where each cell sits and is hit. The slot list from
 * CalendarMonth::daySlots feeds moveFocus and MonthGridGeometry, whose rectangles and hit test are
 * compared with coordinates worked out by hand for a grid 724 points wide. The functions that
 * depend on time take the zone and the current moment as arguments, so each row fixes both.
 */
#include "views/calendar/CalendarMonth.h"
#include "views/calendar/MonthGridGeometry.h"
#include "support/TestMain.h"

#include <QDateTime>

namespace {

// One named zone for every time-based check, so the 23-hour 29 March and the 25-hour 25 October
// 2026 land on known dates.
const QTimeZone berlin("Europe/Berlin");

// Seconds since the epoch of a Berlin wall-clock reading, as a double because CalendarMonth's
// moments are compared as doubles below.
double berlinTime(QDate date, QTime time)
{
    return double(QDateTime(date, time, berlin).toSecsSinceEpoch());
}

// Seven columns of 100 with their 4-point gaps.
constexpr double GridWidth = 7 * 100 + 6 * 4;

} // namespace

class TestCalendarMonth : public QObject
{
    Q_OBJECT
private slots:
    // leading is the weekday of the 1st counted from Sunday as 0, which is also how many blank
    // slots come before it; rows is the slot count rounded up to whole weeks, e.g. August 2026 has
    // 6 + 31 = 37 slots, so 6 rows, while February 2026 has exactly 28 slots and 4 rows.
    void slotsStartOnSunday_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("leading");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("rows");
        QTest::newRow("starts on Sunday") << 2026 << 2 << 0 << 28 << 4;
        QTest::newRow("starts on Monday") << 2026 << 6 << 1 << 30 << 5;
        QTest::newRow("starts on Tuesday") << 2026 << 9 << 2 << 30 << 5;
        QTest::newRow("starts on Wednesday") << 2026 << 4 << 3 << 30 << 5;
        QTest::newRow("starts on Thursday") << 2026 << 1 << 4 << 31 << 5;
        QTest::newRow("starts on Friday, six weeks") << 2026 << 5 << 5 << 31 << 6;
        QTest::newRow("starts on Saturday, six weeks") << 2026 << 8 << 6 << 31 << 6;
        QTest::newRow("leap February") << 2024 << 2 << 4 << 29 << 5;
        QTest::newRow("clocks go forward") << 2026 << 3 << 0 << 31 << 5;
        QTest::newRow("clocks go back") << 2026 << 10 << 4 << 31 << 5;
    }
    // QDate::dayOfWeek numbers Monday 1 to Sunday 7, so % 7 turns Sunday into 0 and matches the
    // slot index % 7; 1 June 2026, a Monday, sits at slot 1.
    void slotsStartOnSunday()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, leading);
        QFETCH(int, days);
        QFETCH(int, rows);
        const auto monthSlots = CalendarMonth::daySlots(year, month);
        // Blanks before the 1st only: the last slot is the last day.
        QCOMPARE(monthSlots.size(), leading + days);
        for (int i = 0; i < leading; ++i)
            QVERIFY(!monthSlots[i]);
        for (int day = 1; day <= days; ++day)
            QCOMPARE(monthSlots[leading + day - 1], std::optional(QDate(year, month, day)));
        // rowCount takes only the slot count, since the list ends at the last day and the final
        // row may be partly filled.
        QCOMPARE(MonthGridGeometry::rowCount(int(monthSlots.size())), rows);
        // Every day sits in its weekday's column, Sunday first.
        for (int i = leading; i < monthSlots.size(); ++i)
            QCOMPARE(i % 7, monthSlots[i]->dayOfWeek() % 7);
    }

    // Month 13 gives no valid date, and the helper answers with an empty list instead of a grid.
    void invalidMonthHasNoSlots() { QVERIFY(CalendarMonth::daySlots(2026, 13).isEmpty()); }

    // moveFocus works on slot indices and returns the starting index unchanged when the target
    // would be a blank slot or would fall outside the list.
    void focusMovesOverDaysOnly_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("to");
        // June 2026: Sunday's slot is empty, the 1st is slot 1, the 30th slot 30.
        QTest::newRow("a day on") << 1 << 1 << 2;
        QTest::newRow("a week down") << 3 << 7 << 10;
        // Slot 0 is the blank before Monday 1 June, so the move is refused.
        QTest::newRow("left into the empty slot") << 1 << -1 << 1;
        // 4 − 7 = −3 lies before the first slot.
        QTest::newRow("up past the first row") << 4 << -7 << 4;
        QTest::newRow("right past the last day") << 30 << 1 << 30;
        // 27 + 7 = 34 lies past slot 30, the last one.
        QTest::newRow("down past the last row") << 27 << 7 << 27;
    }
    void focusMovesOverDaysOnly()
    {
        QFETCH(int, from);
        QFETCH(int, delta);
        QFETCH(int, to);
        QCOMPARE(CalendarMonth::moveFocus(CalendarMonth::daySlots(2026, 6), from, delta), to);
    }

    // step keeps the day of the month but clamps it to the length of the target month, so 31 July
    // back one month gives 30 June rather than 1 July; the year rolls over with the month.
    void stepKeepsTheDayWhereItCan_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("to");
        QTest::newRow("31st back into a 30-day month") << QDate(2026, 7, 31) << -1 << QDate(2026, 6, 30);
        QTest::newRow("31st back into February") << QDate(2026, 3, 31) << -1 << QDate(2026, 2, 28);
        QTest::newRow("31st back into a leap February") << QDate(2024, 3, 31) << -1 << QDate(2024, 2, 29);
        QTest::newRow("back over the new year") << QDate(2026, 1, 15) << -1 << QDate(2025, 12, 15);
        QTest::newRow("forward over the new year") << QDate(2026, 12, 31) << 1 << QDate(2027, 1, 31);
        QTest::newRow("30th forward into a 31-day month") << QDate(2026, 6, 30) << 1 << QDate(2026, 7, 30);
    }
    void stepKeepsTheDayWhereItCan()
    {
        QFETCH(QDate, from);
        QFETCH(int, months);
        QFETCH(QDate, to);
        QCOMPARE(CalendarMonth::step(from, months), to);
    }

    void futureMonth_data()
    {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<bool>("future");
        // Today is 3 June 2026.
        QTest::newRow("this month") << QDate(2026, 6, 30) << false;
        QTest::newRow("next month") << QDate(2026, 7, 1) << true;
        QTest::newRow("last month") << QDate(2026, 5, 31) << false;
        QTest::newRow("same month a year later") << QDate(2027, 6, 1) << true;
        // December comes later in the year than June, but 2025 is earlier than 2026, so the year
        // is compared first.
        QTest::newRow("later month a year earlier") << QDate(2025, 12, 1) << false;
    }
    void futureMonth()
    {
        QFETCH(QDate, shown);
        QFETCH(bool, future);
        QCOMPARE(CalendarMonth::isFutureMonth(shown, QDate(2026, 6, 3)), future);
    }

    // A day counts as future only while the moment is before that day's first moment in the zone;
    // at 23:30 on the short 29 March that day is current and 30 March is still ahead.
    void futureDay_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<double>("now");
        QTest::addColumn<bool>("future");
        const double lateOnShortDay = berlinTime(QDate(2026, 3, 29), QTime(23, 30));
        QTest::newRow("the 23-hour day itself") << QDate(2026, 3, 29) << lateOnShortDay << false;
        QTest::newRow("the day after it") << QDate(2026, 3, 30) << lateOnShortDay << true;
        QTest::newRow("today at its first moment")
            << QDate(2026, 3, 30) << berlinTime(QDate(2026, 3, 30), QTime(0, 0)) << false;
        // 25 October has 25 hours, so 23:59:59 local time on it must still leave 26 October ahead.
        QTest::newRow("tomorrow one second before it")
            << QDate(2026, 10, 26) << berlinTime(QDate(2026, 10, 25), QTime(23, 59, 59)) << true;
        QTest::newRow("a past day") << QDate(2026, 10, 1) << berlinTime(QDate(2026, 10, 25), QTime(2, 30)) << false;
    }
    void futureDay()
    {
        QFETCH(QDate, day);
        QFETCH(double, now);
        QFETCH(bool, future);
        QCOMPARE(CalendarMonth::isFuture(day, now, berlin), future);
    }

    // hours() measures a day as the gap between two consecutive dayStart values, so 23, 25 and 24
    // show that dayStart follows the zone's midnights and does not add a fixed 86400 seconds.
    void dayStartsAcrossTheChanges()
    {
        const auto hours = [](QDate day) {
            return (CalendarMonth::dayStart(day.addDays(1), berlin) - CalendarMonth::dayStart(day, berlin)) / 3600.0;
        };
        QCOMPARE(CalendarMonth::dayStart(QDate(2026, 3, 29), berlin), berlinTime(QDate(2026, 3, 29), QTime(0, 0)));
        QCOMPARE(hours(QDate(2026, 3, 29)), 23.0);
        QCOMPARE(hours(QDate(2026, 10, 25)), 25.0);
        QCOMPARE(hours(QDate(2026, 6, 3)), 24.0);
    }

    void rangeHoldsOnlyTheMonthsDays()
    {
        // range gives the month's first and last date, and takes February's length from the year:
        // the 29th in 2024.
        const auto december = CalendarMonth::range(2026, 12);
        QCOMPARE(december.first, QDate(2026, 12, 1));
        QCOMPARE(december.last, QDate(2026, 12, 31));
        QCOMPARE(CalendarMonth::range(2024, 2).last, QDate(2024, 2, 29));
    }

    void titleNamesTheMonthAndYear()
    {
        // title uses the locale it is given: the C locale writes English month names, German
        // writes "März".
        QCOMPARE(CalendarMonth::title(QDate(2026, 6, 3), QLocale::c()), QStringLiteral("June 2026"));
        QCOMPARE(CalendarMonth::title(QDate(2026, 3, 1), QLocale(QLocale::German)), QStringLiteral("März 2026"));
    }

    // Columns are 100 wide with 4-point gaps, so column c starts at x = 104c; rows are 68 high
    // with 4-point gaps, so row r starts at y = 38 + 72r.
    void cellsSitInTheirColumnAndRow_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QRectF>("rect");
        // Cells start under the weekday row (18) and its 20-point gap.
        QTest::newRow("1 March 2026, Sunday") << QDate(2026, 3, 1) << QRectF(0, 38, 100, 68);
        QTest::newRow("the 23-hour day, fifth row") << QDate(2026, 3, 29) << QRectF(0, 38 + 4 * 72, 100, 68);
        QTest::newRow("the 25-hour day, Sunday") << QDate(2026, 10, 25) << QRectF(0, 38 + 4 * 72, 100, 68);
        QTest::newRow("1 August 2026, Saturday") << QDate(2026, 8, 1) << QRectF(6 * 104, 38, 100, 68);
        // 31 August 2026 is slot 6 + 30 = 36: column 36 % 7 = 1 at x 104, row 36 / 7 = 5 at y 398.
        QTest::newRow("31 August 2026, sixth row") << QDate(2026, 8, 31) << QRectF(104, 38 + 5 * 72, 100, 68);
    }
    void cellsSitInTheirColumnAndRow()
    {
        QFETCH(QDate, day);
        QFETCH(QRectF, rect);
        const auto monthSlots = CalendarMonth::daySlots(day.year(), day.month());
        // indexOf compares each optional slot with the date, and blank slots hold no value, so
        // they never match.
        const int slot = int(monthSlots.indexOf(day));
        QCOMPARE(MonthGridGeometry::cellRect(slot, GridWidth), rect);
        // The hit test finds the day wherever in its cell, corners included.
        for (const QPointF &point : {rect.center(), rect.topLeft(), rect.bottomRight() - QPointF(0.5, 0.5)})
            QCOMPARE(MonthGridGeometry::slotAt(point, GridWidth, int(monthSlots.size())), slot);
    }

    void hitTestMissesOutsideTheCells_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::newRow("weekday row") << QPointF(50, 10);
        QTest::newRow("between weekdays and days") << QPointF(50, 30);
        // x 102 falls between column 0 (0 to 100) and column 1 (from 104).
        QTest::newRow("gap between columns") << QPointF(102, 60);
        // y 107 falls between row 0 (38 to 106) and row 1 (from 110).
        QTest::newRow("gap between rows") << QPointF(50, 38 + 69);
        // x 350 is column 3 of the fifth row, slot 4 × 7 + 3 = 31, one past March's last slot, 30.
        QTest::newRow("after the last day") << QPointF(350, 38 + 4 * 72 + 30);
        // Row 5 would start at y 398, but 31 slots fill only five rows.
        QTest::newRow("below the grid") << QPointF(50, 38 + 5 * 72 + 10);
        QTest::newRow("left of the grid") << QPointF(-1, 60);
        QTest::newRow("right of the grid") << QPointF(GridWidth + 1, 60);
    }
    void hitTestMissesOutsideTheCells()
    {
        QFETCH(QPointF, point);
        // March 2026: 31 slots, the last on a Tuesday of the fifth row.
        QCOMPARE(MonthGridGeometry::slotAt(point, GridWidth, 31), -1);
    }

    // Height is 38, plus 68 for each row, plus a 4-point gap between rows: 37 slots make 6 rows
    // and 5 gaps, 28 slots make 4 rows and 3 gaps.
    void heightCoversEveryRow()
    {
        QCOMPARE(MonthGridGeometry::height(37), 38 + 6 * 68 + 5 * 4.0);
        QCOMPARE(MonthGridGeometry::height(28), 38 + 4 * 68 + 3 * 4.0);
    }
};

TIDEWATCH_TEST_MAIN(TestCalendarMonth)
#include "tst_calendarmonth.moc"
