/*
 * Widget tests for `CalendarGridView` running on a scratch database, with a test clock and the
 * Berlin time zone. They cover month stepping and its limits, taps and keyboard focus on the
 * `MonthGrid`, the focus mark's pixels, the stat cards and category legend, and the dropping of
 * stale background loads. `Fixture` owns the clock, database, selected day and view, and records
 * each day the view reports. Month data loads on the global thread pool, so tests wait through
 * `waitForMonth` before reading figures, and the fixture drains the pool after destroying the
 * view. Some slots also save screenshots.
 */
#include "common/YearOfUse.h"
#include "views/calendar/CalendarGridView.h"
#include "fakes/TestClock.h"
#include "platform/DayKey.h"
#include "support/ScratchDatabase.h"
#include "support/Styles.h"
#include "support/TestMain.h"
#include "views/calendar/CalendarMonth.h"
#include "views/calendar/CategoryStrip.h"
#include "views/calendar/MonthGrid.h"
#include "views/calendar/MonthStatCard.h"
#include "views/common/Colors.h"
#include "views/common/SelectedDay.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// 2026-06-03 15:00 in Berlin.
double afternoon()
{
    return startOfDay(QDate(2026, 6, 3)) + 15 * 3600.0;
}

// Returns the first seeded category with that productivity, and aborts the whole run when there is
// none.
const Category &seededWith(Category::Productivity productivity)
{
    for (const Category &category : Category::seeded())
        if (category.productivity == productivity)
            return category;
    qFatal("no seeded category of that productivity");
}

// The calendar on a scratch database, the dashboard's selected day in May.
struct Fixture
{
    // Members are built in declaration order, so the clock exists before the database that uses
    // it, and the view is created last, in the constructor.
    TestClock clock {afternoon()};
    ScratchDatabase database {clock};
    SelectedDay selectedDay {QDate(2026, 5, 10)};
    QList<QDate> taps;
    std::unique_ptr<CalendarGridView> view;

    // The clock is set again so that a test can start at another moment than the default
    // afternoon.
    explicit Fixture(double now = afternoon())
    {
        clock.set(now);
        view = std::make_unique<CalendarGridView>(
            database.db(), Category::seeded(), selectedDay,
            [this](const QDate &day) {
                // The day is written before the dashboard hears of it.
                QCOMPARE(selectedDay.date(), day);
                taps.append(day);
            },
            clock);
        // A fixed size keeps the grid's day rects the same from run to run.
        view->resize(820, 900);
    }
    ~Fixture()
    {
        // The view goes first, then any loads still running are allowed to finish. This happens
        // before the database and clock, declared earlier, are destroyed after this body.
        view.reset();
        QThreadPool::globalInstance()->waitForDone();
    }

    void show()
    {
        view->show();
        // Figures are read only after the window is exposed and the shown month's data has
        // arrived.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        waitForMonth(view->shownMonth());
    }
    void waitForMonth(const QDate &month)
    {
        // Polls until the loaded month matches by year and month, with no load pending; the day
        // number is ignored.
        QTRY_VERIFY(view->loadedMonth().year == month.year() && view->loadedMonth().month == month.month()
            && !view->isLoading());
    }
    QToolButton *button(const char *name) const { return view->findChild<QToolButton *>(QLatin1String(name)); }
    MonthGrid *grid() const { return view->findChild<MonthGrid *>(); }
    QString card(const char *name) const { return view->findChild<MonthStatCard *>(QLatin1String(name))->value(); }
    QString title() const { return view->findChild<QLabel *>(QStringLiteral("monthTitle"))->text(); }
    void click(const QDate &day)
    {
        // A day outside the shown month has an empty rect, and the `QVERIFY` then fails the test
        // instead of clicking.
        const QRectF rect = grid()->dayRect(day);
        QVERIFY(!rect.isEmpty());
        QTest::mouseClick(grid(), Qt::LeftButton, {}, rect.center().toPoint());
    }
    // `count` finished pomodoros on the day, written as the timer writes them.
    void addPomodoros(const QDate &day, int count)
    {
        // `incrementDailyPomoCount` takes no date, so the clock is moved to noon on that day for
        // the writes and restored afterwards.
        const double before = clock.now();
        clock.set(startOfDay(day) + 12 * 3600.0);
        for (int i = 0; i < count; ++i)
            database->incrementDailyPomoCount();
        clock.set(before);
    }
    void addRecord(const QDate &day, int hour, qint64 seconds, std::optional<qint64> categoryID)
    {
        // The record spans `seconds` from the given hour on that day; a null category is counted
        // as "Other".
        ActivityRecord record;
        record.appName = QStringLiteral("Kate");
        record.categoryID = categoryID;
        record.startTime = startOfDay(day) + hour * 3600.0;
        record.endTime = record.startTime + double(seconds);
        record.durationSeconds = seconds;
        database->insertActivity(record);
    }
};

} // namespace

class TestCalendarGridView : public QObject
{
    Q_OBJECT

private slots:
    // The Berlin zone makes startOfDay and the day keys agree with the dates used in these tests.
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    void opensOnTheCurrentMonth()
    {
        Fixture f;
        f.show();
        // The shown month is a date that keeps today's day number, 3.
        QCOMPARE(f.view->shownMonth(), QDate(2026, 6, 3));
        QCOMPARE(f.title(), QStringLiteral("June 2026"));
        // The selected day lies in May: no June cell can be marked.
        QVERIFY(f.grid()->dayRect(f.selectedDay.date()).isEmpty());
        // The grid lays out its days exactly as `CalendarMonth::daySlots` computes them.
        QCOMPARE(f.grid()->daySlots(), CalendarMonth::daySlots(2026, 6));
        // A step back brings the selected day into view.
        f.view->stepMonth(-1);
        QVERIFY(!f.grid()->dayRect(f.selectedDay.date()).isEmpty());
    }

    // Now is June 2026, so July is the last month reachable. Its next button turns disabled, and
    // `stepMonth(1)` leaves July shown. Thirty steps back from July 2026 reach January 2024, still
    // on day 3.
    void forwardStopsOneMonthPastNow()
    {
        Fixture f;
        f.show();
        QVERIFY(f.button("nextMonthButton")->isEnabled());
        f.button("nextMonthButton")->click();
        QCOMPARE(f.title(), QStringLiteral("July 2026"));
        QVERIFY(!f.button("nextMonthButton")->isEnabled());
        f.view->stepMonth(1);
        QCOMPARE(f.view->shownMonth().month(), 7);
        // Back has no limit.
        for (int i = 0; i < 30; ++i) {
            QVERIFY(f.button("previousMonthButton")->isEnabled());
            f.button("previousMonthButton")->click();
        }
        QCOMPARE(f.view->shownMonth(), QDate(2024, 1, 3));
        QVERIFY(f.button("nextMonthButton")->isEnabled());
    }

    // Stepping back from 31 July clamps the day to 30 June, the last day of the shorter month.
    // June's load then holds one summary for each of its 30 days.
    void the31stStepsBackIntoAShorterMonth()
    {
        Fixture f(startOfDay(QDate(2026, 7, 31)) + 10 * 3600.0);
        f.show();
        f.button("previousMonthButton")->click();
        QCOMPARE(f.view->shownMonth(), QDate(2026, 6, 30));
        QCOMPARE(f.title(), QStringLiteral("June 2026"));
        QCOMPARE(f.grid()->daySlots(), CalendarMonth::daySlots(2026, 6));
        f.waitForMonth(QDate(2026, 6, 1));
        QCOMPARE(f.view->loadedMonth().summaries.size(), 30);
    }

    // Days after today are ignored. A taken tap writes the selected day and calls the callback
    // once.
    void tapsOnDaysThatHaveBegun_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("taken");
        QTest::newRow("tomorrow") << QDate(2026, 6, 4) << false;
        QTest::newRow("today") << QDate(2026, 6, 3) << true;
        QTest::newRow("earlier this month") << QDate(2026, 6, 1) << true;
    }
    void tapsOnDaysThatHaveBegun()
    {
        QFETCH(QDate, day);
        QFETCH(bool, taken);
        Fixture f;
        f.show();
        f.click(day);
        QCOMPARE(f.selectedDay.date(), taken ? day : QDate(2026, 5, 10));
        QCOMPARE(f.taps, taken ? QList<QDate> {day} : QList<QDate> {});
    }

    // From today, Wednesday 3 June, Right moves to tomorrow, so Return opens nothing. Up stays
    // put, and two Lefts reach 2 June, which Space opens.
    void keyboardOpensADay()
    {
        Fixture f;
        f.show();
        f.grid()->setFocus();
        QTRY_VERIFY(f.grid()->hasFocus());
        // The selected day is in May: the ring starts on today.
        QCOMPARE(f.grid()->focusedDay(), QDate(2026, 6, 3));
        QTest::keyClick(f.grid(), Qt::Key_Right);
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QVERIFY(f.taps.isEmpty()); // tomorrow
        QTest::keyClick(f.grid(), Qt::Key_Up); // no week above the first row
        QTest::keyClick(f.grid(), Qt::Key_Left);
        QTest::keyClick(f.grid(), Qt::Key_Left);
        QCOMPARE(f.grid()->focusedDay(), QDate(2026, 6, 2));
        QTest::keyClick(f.grid(), Qt::Key_Space);
        QCOMPARE(f.taps, QList<QDate> {QDate(2026, 6, 2)});
    }

    // Left open past midnight, the calendar opens the day that has just begun,
    // whether by a click or from the keyboard, without being refreshed first.
    void aDayBegunSinceTheLastRefreshOpens_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("click") << false;
        QTest::newRow("keyboard") << true;
    }
    // The clock starts 30 s before 4 June, and advancing 60 s crosses midnight with no reload. The
    // tap is still taken, so the view checks the clock at tap time.
    void aDayBegunSinceTheLastRefreshOpens()
    {
        QFETCH(bool, keyboard);
        Fixture f(startOfDay(QDate(2026, 6, 3)) + 24 * 3600.0 - 30);
        f.show();
        const QDate tomorrow(2026, 6, 4);
        if (keyboard) {
            f.grid()->setFocus();
            QTRY_VERIFY(f.grid()->hasFocus());
            QTest::keyClick(f.grid(), Qt::Key_Right);
            QCOMPARE(f.grid()->focusedDay(), tomorrow);
        }
        f.clock.advance(60);
        if (keyboard)
            QTest::keyClick(f.grid(), Qt::Key_Return);
        else
            f.click(tomorrow);
        QCOMPARE(f.taps, QList<QDate> {tomorrow});
    }

    // A month step keeps the ring on its day number (the last day of a shorter
    // month), never on the slot index, which may be blank in the new month.
    void theFocusRingFollowsItsDayAcrossAMonthStep_data()
    {
        QTest::addColumn<QDate>("focused");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QDate>("expected");
        // 31 May 2026 is a Sunday in the sixth row; 30 April is in the fifth.
        QTest::newRow("back into a shorter month") << QDate(2026, 5, 31) << "previousMonthButton" << QDate(2026, 4, 30);
        // 1 May is a Friday; 1 June a Monday.
        QTest::newRow("forward, first of the month") << QDate(2026, 5, 1) << "nextMonthButton" << QDate(2026, 6, 1);
        QTest::newRow("back, mid-month") << QDate(2026, 5, 16) << "previousMonthButton" << QDate(2026, 4, 16);
    }
    void theFocusRingFollowsItsDayAcrossAMonthStep()
    {
        QFETCH(QDate, focused);
        QFETCH(QString, step);
        QFETCH(QDate, expected);
        // Setting the selected day in May and stepping back to May puts the focus ring on that day
        // before the step under test.
        Fixture f;
        f.selectedDay.setDate(focused);
        f.show();
        QTest::mouseClick(f.button("previousMonthButton"), Qt::LeftButton);
        f.grid()->setFocus();
        QTRY_VERIFY(f.grid()->hasFocus());
        QCOMPARE(f.grid()->focusedDay(), focused);
        QTest::mouseClick(f.view->findChild<QToolButton *>(step), Qt::LeftButton);
        f.grid()->setFocus();
        QTRY_VERIFY(f.grid()->hasFocus());
        QCOMPARE(f.grid()->focusedDay(), expected);
    }

    // Today wears an accent ring; the keyboard's mark must not look like it,
    // on another day or on today itself.
    void theKeyboardMarkIsToldApartFromTodaysRing_data()
    {
        QTest::addColumn<QDate>("focused");
        QTest::addColumn<bool>("dark");
        // Each case runs in both the light and the dark style.
        for (const bool dark : {false, true}) {
            QTest::addRow("another day, %s", dark ? "dark" : "light") << QDate(2026, 6, 9) << dark;
            QTest::addRow("today, %s", dark ? "dark" : "light") << QDate(2026, 6, 3) << dark;
        }
    }
    void theKeyboardMarkIsToldApartFromTodaysRing()
    {
        QFETCH(QDate, focused);
        QFETCH(bool, dark);
        useStyle(dark);
        // The guard puts the light style back even when a check fails partway through.
        const auto restore = qScopeGuard([] { useStyle(false); });
        Fixture f;
        f.selectedDay.setDate(QDate(2026, 6, 20));
        f.show();
        f.view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.view.get()));
        MonthGrid *grid = f.grid();
        // The grid is grabbed before and after the focus moves, so only the mark's own pixels
        // differ between the two images.
        const QImage plain = grid->grab().toImage();
        grid->focusDay(focused);
        QVERIFY(grid->isRingShown());
        const QImage marked = grid->grab().toImage();
        QVERIFY(grid->grab().save(
            QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS))
                .filePath(u"calendar-focus-mark-%1-%2.png"_s.arg(focused.day()).arg(dark ? u"dark"_s : u"light"_s))));

        // Grabs are in device pixels and dayRect is in logical ones, so each rect is scaled by the
        // ratio; at a ratio of 2, a 40-point cell covers 80 pixels.
        const qreal dpr = plain.devicePixelRatio();
        const auto cellOf = [&](const QDate &day) {
            const QRectF rect = grid->dayRect(day);
            return QRectF(rect.topLeft() * dpr, rect.size() * dpr).toAlignedRect();
        };
        // Today's ring is stroked in the accent colour.
        const QColor ring = Colors::accent();
        int changed = 0;
        int apart = 0;
        const QRect cell = cellOf(focused);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor now = marked.pixelColor(x, y);
                if (now == plain.pixelColor(x, y))
                    continue;
                ++changed;
                // A changed pixel counts as standing apart when its contrast ratio against the
                // accent exceeds 1.5. More than half the changed pixels must stand apart.
                if (contrastRatio(now, ring) > 1.5)
                    ++apart;
            }
        QVERIFY(changed > 0);
        QVERIFY2(apart * 2 > changed,
            qPrintable(u"%1 of %2 changed pixels stand apart from %3"_s.arg(apart).arg(changed).arg(ring.name())));
    }

    void tapInTheGapsDoesNothing()
    {
        Fixture f;
        f.show();
        // June 2026 starts on a Monday: Sunday's slot is empty.
        const QRectF monday = f.grid()->dayRect(QDate(2026, 6, 1));
        // One cell width left of Monday is the empty Sunday slot, and 2 points right of Monday's
        // edge is the gap between cells.
        QTest::mouseClick(f.grid(), Qt::LeftButton, {}, (monday.center() - QPointF(monday.width(), 0)).toPoint());
        QTest::mouseClick(f.grid(), Qt::LeftButton, {}, QPoint(int(monday.right()) + 2, int(monday.center().y())));
        // Pressed on one day and released on another: no day was clicked.
        QTest::mousePress(f.grid(), Qt::LeftButton, {}, monday.center().toPoint());
        QTest::mouseRelease(f.grid(), Qt::LeftButton, {}, f.grid()->dayRect(QDate(2026, 6, 2)).center().toPoint());
        QVERIFY(f.taps.isEmpty());
    }

    // June holds 1 June with 10800 s, of which 7200 are productive, and 2 June with 1800 s
    // uncategorised. The May record and the pomodoros of May and July fall outside June. The
    // average is 12600 / 2 / 3600 = 1.75, shown as "1.8h". The productive share is 7200 / 12600 =
    // 57%, which shows orange. The legend follows seconds: productive 7200, unproductive 3600,
    // Other 1800.
    void monthSummaryOfAFixture()
    {
        Fixture f;
        const qint64 productive = seededWith(Category::Productivity::productive).id;
        const qint64 unproductive = seededWith(Category::Productivity::unproductive).id;
        f.addRecord(QDate(2026, 6, 1), 9, 7200, productive);
        f.addRecord(QDate(2026, 6, 1), 13, 3600, unproductive);
        f.addRecord(QDate(2026, 6, 2), 9, 1800, std::nullopt); // counts as "Other"
        f.addRecord(QDate(2026, 5, 31), 9, 9999, productive); // the month before
        f.addPomodoros(QDate(2026, 6, 30), 2);
        f.addPomodoros(QDate(2026, 7, 1), 3); // the month after
        f.addPomodoros(QDate(2026, 5, 31), 4);
        f.show();

        const MonthData &june = f.view->loadedMonth();
        QCOMPARE(june.summaries.size(), 30);
        QCOMPARE(june.summaries.value(QStringLiteral("2026-06-01")).totalSeconds, 10800);
        QCOMPARE(june.pomoCounts, (QMap<QString, int> {{QStringLiteral("2026-06-30"), 2}}));
        QCOMPARE(f.card("activeDaysCard"), QStringLiteral("2"));
        QCOMPARE(f.card("averageHoursCard"), QStringLiteral("1.8h")); // 12,600 s over two days
        QCOMPARE(f.card("productiveCard"), QStringLiteral("57%"));
        QCOMPARE(
            f.view->findChild<MonthStatCard *>(QStringLiteral("productiveCard"))->colour(), Colors::systemOrange());
        QCOMPARE(f.card("pomodorosCard"), QStringLiteral("\U0001F345 2"));

        QVERIFY(f.view->findChild<QWidget *>(QStringLiteral("categoryBlock"))->isVisible());
        QStringList legend;
        for (auto *item : f.view->findChildren<QWidget *>(QStringLiteral("legendItem")))
            if (item->isVisible())
                legend.append(item->findChild<QLabel *>()->text());
        QCOMPARE(legend,
            (QStringList {seededWith(Category::Productivity::productive).name,
                seededWith(Category::Productivity::unproductive).name, QStringLiteral("Other")}));
    }

    void emptyMonthShowsZerosAndNoCategories()
    {
        Fixture f;
        // A pomodoro alone does not make a day active: the cards read zero, 0% shows red, and the
        // category block stays hidden.
        f.addPomodoros(QDate(2026, 6, 2), 1);
        f.show();
        QCOMPARE(f.card("activeDaysCard"), QStringLiteral("0"));
        QCOMPARE(f.card("averageHoursCard"), QStringLiteral("0.0h"));
        QCOMPARE(f.card("productiveCard"), QStringLiteral("0%"));
        QCOMPARE(f.view->findChild<MonthStatCard *>(QStringLiteral("productiveCard"))->colour(), Colors::systemRed());
        QCOMPARE(f.card("pomodorosCard"), QStringLiteral("\U0001F345 1"));
        QVERIFY(!f.view->findChild<QWidget *>(QStringLiteral("categoryBlock"))->isVisible());
    }

    void aStaleMonthIsDropped()
    {
        Fixture f;
        // Each month's load waits until the test lets it finish.
        auto gates = std::make_shared<std::array<QSemaphore, 13>>();
        f.view->setMonthLoader([gates](int year, int month) {
            (*gates)[month].acquire();
            MonthData data;
            data.year = year;
            data.month = month;
            data.pomoCounts.insert(QStringLiteral("%1-%2-01").arg(year).arg(month, 2, 10, QLatin1Char('0')), month);
            return data;
        });
        // Whatever fails, no load stays blocked (the view waits for its loads).
        const auto unblock = qScopeGuard([gates] {
            for (QSemaphore &gate : *gates)
                gate.release();
        });
        f.view->show();
        // May is released first and lands. June finishes later, and after the pool drains and
        // queued events run, its result is dropped. The card shows May's 5.
        f.view->stepMonth(-1); // June is still loading when May starts
        (*gates)[5].release();
        QTRY_COMPARE(f.view->loadedMonth().month, 5);
        (*gates)[6].release();
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(20);
        QCOMPARE(f.view->loadedMonth().month, 5);
        QCOMPARE(f.card("pomodorosCard"), QStringLiteral("\U0001F345 5"));
    }

    // A generated year of use is stored, plus 2 + day % 5 pomodoros on each weekday whose date is
    // not a multiple of 4; for example, 5 May gets 2 and 6 May gets 3.
    void grabsAYearOfUse()
    {
        Fixture f;
        storeYearOfUse(f.database.db(), generateYearOfUse(afternoon()));
        // A few pomodoros on most working days.
        for (QDate day(2026, 5, 1); day <= QDate(2026, 6, 3); day = day.addDays(1))
            if (day.dayOfWeek() <= 5 && day.day() % 4 != 0)
                f.addPomodoros(day, 2 + day.day() % 5);
        f.selectedDay.setDate(QDate(2026, 5, 19));
        for (const bool dark : {false, true}) {
            useStyle(dark);
            // A new view is made for each style, and the old one is destroyed by the assignment.
            f.view = std::make_unique<CalendarGridView>(
                f.database.db(), Category::seeded(), f.selectedDay, [](const QDate &) {}, f.clock);
            f.view->resize(820, 860);
            f.show();
            f.button("previousMonthButton")->click();
            f.waitForMonth(QDate(2026, 5, 1));
            // Every button must expose a non-empty accessible name.
            for (QAbstractButton *button : f.view->findChildren<QAbstractButton *>())
                QVERIFY(!QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).isEmpty());
            const QString name = dark ? QStringLiteral("calendar-dark.png") : QStringLiteral("calendar-light.png");
            QVERIFY(f.view->grab().save(QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS)).filePath(name)));
            f.button("nextMonthButton")->click();
            f.waitForMonth(QDate(2026, 6, 1));
            const QString june
                = dark ? QStringLiteral("calendar-june-dark.png") : QStringLiteral("calendar-june-light.png");
            QVERIFY(f.view->grab().save(QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS)).filePath(june)));
        }
        // The light style is restored for the slots that follow.
        useStyle(false);
    }
};

// The test entry point comes from the project's TestMain support header.
TIDEWATCH_TEST_MAIN(TestCalendarGridView)
#include "tst_calendargridview.moc"
