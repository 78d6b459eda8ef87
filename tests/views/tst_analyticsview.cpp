/*
 * Widget tests for AnalyticsView cover loading on show, empty-state texts, the day selector,
 * out-of-order background loads, category changes and screenshots of each range. The Fixture puts
 * a test clock at 15:00 on 3 June in Berlin, builds a scratch database on that clock and a view
 * over both with the seeded categories. waitForFigures waits for the figuresShown signal, which
 * marks a load whose figures have reached the view. Several tests replace the loader with
 * setLoader, using lambdas that block on semaphores so the test decides when each background read
 * finishes.
 */
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

#include "common/YearOfUse.h"
#include "fakes/TestClock.h"
#include "platform/DayKey.h"
#include "support/ScratchDatabase.h"
#include "support/Styles.h"
#include "support/TestMain.h"
#include "views/analytics/AnalyticsView.h"
#include "views/analytics/BreakdownCard.h"
#include "views/analytics/StatsRow.h"

namespace {

// 2026-06-03 15:00 in Berlin.
double afternoon()
{
    return startOfDay(QDate(2026, 6, 3)) + 15 * 3600.0;
}

ActivityRecord productive(double start, int seconds, const QString &app = QStringLiteral("Xcode"))
{
    ActivityRecord r;
    r.appName = app;
    r.startTime = start;
    r.endTime = start + seconds;
    r.durationSeconds = seconds;
    r.categoryID = 1; // "Coding" among the defaults
    return r;
}

// Members are built in declaration order, so the clock exists before the database and both exist
// before the view that uses them.
struct Fixture
{
    TestClock clock {afternoon()};
    ScratchDatabase database {clock};
    AnalyticsView view {database.db(), Category::seeded(), clock};

    bool waitForFigures()
    {
        // The spy starts listening only when it is created, so a figuresShown emitted before this
        // call is missed. Call it right after the action that starts a load.
        QSignalSpy shown(&view, &AnalyticsView::figuresShown);
        return shown.wait(5000);
    }
    // Looks up a child of the view by object name; the result is null if there is none.
    template <typename T> T *find(const QString &name) { return view.findChild<T *>(name); }
};

} // namespace

class TestAnalyticsView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    void startsOnTheWeekAndLoadsWhenShown()
    {
        Fixture f;
        // Both records fall inside the week ending now: one from two days ago and one from an hour
        // ago.
        f.database->insertActivity(productive(afternoon() - 2 * 86400, 1800));
        f.database->insertActivity(productive(afternoon() - 3600, 600, QStringLiteral("Safari")));
        QCOMPARE(f.view.range(), TimeRange::week);
        // data() stays empty until the view is shown, because loading starts on show.
        QVERIFY(!f.view.data());
        f.view.show();
        QVERIFY(f.waitForFigures());
        // 1800 + 600 = 2400 s, which is the 40m in the stats row; all of it is Coding, hence 100
        // %.
        QCOMPARE(f.view.figures().totalSeconds, 2400);
        QCOMPARE(f.view.findChild<StatsRow *>()->values(), (QStringList {"40m", "40m · 100%", "🍅 0", "1", "2"}));
        QVERIFY(f.find<QWidget>(QStringLiteral("dailyChartCard"))->isVisible());
        // No web domains: the category card stands alone.
        QVERIFY(!f.find<QWidget>(QStringLiteral("websitesCard"))->isVisible());
    }

    void anEmptyRangeShowsItsEmptyTexts()
    {
        Fixture f;
        f.view.show();
        QVERIFY(f.waitForFigures());
        QCOMPARE(f.view.findChild<StatsRow *>()->values(), (QStringList {"0m", "0m · 0%", "🍅 0", "0", "0"}));
        // Each chart and breakdown card shows its own "emptyText" label when the range has no
        // records.
        for (const QString card : {"dailyChartCard", "hourlyCard", "focusSessionsCard", "categoryCard", "appCard"}) {
            auto *empty = f.find<QWidget>(card)->findChild<QLabel *>(QStringLiteral("emptyText"));
            QVERIFY2(empty && empty->isVisible(), qPrintable(card));
        }
        QCOMPARE(f.find<QWidget>("categoryCard")->findChild<QLabel *>("emptyText")->text(), QStringLiteral("No data"));
        // The session count is hidden when there are no focus sessions.
        QVERIFY(!f.find<QWidget>(QStringLiteral("sessionCount"))->isVisible());
        QVERIFY(!f.find<QWidget>(QStringLiteral("websitesCard"))->isVisible());
        QCOMPARE(f.find<QLabel>(QStringLiteral("subtitle"))->text(),
            QStringLiteral("Average productive minutes per hour of day"));
        // Switching to Today hides the daily chart, and the hourly subtitle drops the word
        // "Average".
        f.find<QAbstractButton>(QStringLiteral("rangeToday"))->click();
        QVERIFY(!f.find<QWidget>(QStringLiteral("dailyChartCard"))->isVisible());
        QCOMPARE(f.find<QLabel>(QStringLiteral("subtitle"))->text(), QStringLiteral("Productive minutes per hour"));
    }

    // Day starts on the day the view was made; later and "Today" are off on today.
    void daySelector()
    {
        Fixture f;
        f.view.show();
        f.find<QAbstractButton>(QStringLiteral("rangeDay"))->click();
        QCOMPARE(f.view.range(), TimeRange::day);
        QVERIFY(f.find<QWidget>(QStringLiteral("daySelector"))->isVisible());
        QVERIFY(!f.find<QWidget>(QStringLiteral("dailyChartCard"))->isVisible());
        auto *next = f.find<QAbstractButton>(QStringLiteral("nextDay"));
        auto *today = f.find<QAbstractButton>(QStringLiteral("todayButton"));
        // On today, the next-day and Today buttons are both disabled.
        QVERIFY(!next->isEnabled());
        QVERIFY(!today->isEnabled());
        f.find<QAbstractButton>(QStringLiteral("previousDay"))->click();
        QCOMPARE(localDate(f.view.selectedDay()), QDate(2026, 6, 2));
        QCOMPARE(f.find<QLabel>(QStringLiteral("selectedDate"))->text(), QStringLiteral("2 June 2026"));
        QVERIFY(next->isEnabled());
        QVERIFY(today->isEnabled());
        // A past day spans midnight to midnight; after Today, the range runs from today's midnight
        // to the clock's now.
        QCOMPARE(f.view.dateRange(), (RangeBounds {startOfDay(QDate(2026, 6, 2)), startOfDay(QDate(2026, 6, 3))}));
        today->click();
        QCOMPARE(f.view.dateRange(), (RangeBounds {startOfDay(QDate(2026, 6, 3)), afternoon()}));
        QVERIFY(!next->isEnabled());
    }

    // The loads finish in the order the test opens their gates; the range
    // chosen last is shown whichever finishes last.
    void aStaleRangeNeverReplacesANewerOne_data()
    {
        QTest::addColumn<bool>("olderFinishesLast");
        QTest::newRow("older finishes last") << true;
        QTest::newRow("older finishes first") << false;
    }
    void aStaleRangeNeverReplacesANewerOne()
    {
        QFETCH(bool, olderFinishesLast);
        Fixture f;
        QSemaphore month;
        QSemaphore day;
        std::atomic<int> finished = 0;
        // The loader runs off the main thread, so blocking here holds only that load. The month
        // load waits on the month gate and every other range waits on the day gate.
        f.view.setLoader([&](TimeRange range, const RangeBounds &bounds) {
            (range == TimeRange::month ? month : day).acquire();
            ++finished;
            AnalyticsData data;
            data.range = range;
            data.bounds = bounds;
            return data;
        });
        f.view.setRange(TimeRange::month);
        // Two loads are now in flight, and day is the newer request.
        f.view.setRange(TimeRange::day);
        QSemaphore &first = olderFinishesLast ? day : month;
        QSemaphore &second = olderFinishesLast ? month : day;
        first.release();
        // QTRY waits for one load to finish, and the short wait lets its result reach the main
        // thread before the other gate opens.
        QTRY_COMPARE(finished.load(), 1);
        QTest::qWait(30);
        second.release();
        QTRY_COMPARE(finished.load(), 2);
        QTest::qWait(30);
        QVERIFY(f.view.data());
        // In both orders the shown data and figures belong to day, the range requested last.
        QCOMPARE(f.view.data()->range, TimeRange::day);
        QCOMPARE(f.view.figures().range, TimeRange::day);
    }

    // A new category list is applied to the records already read, off the
    // main thread, without reading them again.
    void newCategoriesRecomputeWithoutReading()
    {
        Fixture f;
        f.database->insertActivity(productive(afternoon() - 3600, 1800));
        std::atomic<int> reads = 0;
        // Counts reads so the test can show that a category change reuses the records already
        // loaded.
        f.view.setLoader([&](TimeRange range, const RangeBounds &bounds) {
            ++reads;
            return loadAnalytics(f.database.db(), range, bounds);
        });
        f.view.load();
        QVERIFY(f.waitForFigures());
        QCOMPARE(f.view.figures().productiveSeconds, 1800);
        QList<Category> categories = Category::seeded();
        categories.first().productivity = Category::Productivity::neutral;
        // The first seeded category, Coding, becomes neutral, so the same 1800 s are no longer
        // productive while the total is unchanged.
        f.view.setCategories(categories);
        QVERIFY(f.waitForFigures());
        QCOMPARE(f.view.figures().productiveSeconds, 0);
        QCOMPARE(f.view.figures().totalSeconds, 1800);
        QCOMPARE(reads.load(), 1);
        // Without the list, no category is known: the unknown look, nothing productive.
        f.view.setCategories({});
        QVERIFY(f.waitForFigures());
        QCOMPARE(f.view.figures().categories.rows.first().name, QStringLiteral("Other"));
        QCOMPARE(f.view.figures().apps.first().icon, QStringLiteral("📦"));
    }

    // A list that arrives while a load reads applies to that load's records,
    // which are read once.
    void newCategoriesWhileALoadReads()
    {
        Fixture f;
        f.database->insertActivity(productive(afternoon() - 3600, 1800));
        QSemaphore gate;
        std::atomic<int> reads = 0;
        f.view.setLoader([&](TimeRange range, const RangeBounds &bounds) {
            gate.acquire();
            ++reads;
            return loadAnalytics(f.database.db(), range, bounds);
        });
        QSignalSpy shown(&f.view, &AnalyticsView::figuresShown);
        // The load blocks at the gate, so the new list arrives while its read is in progress.
        f.view.load();
        QList<Category> categories = Category::seeded();
        categories.first().productivity = Category::Productivity::neutral;
        f.view.setCategories(categories);
        gate.release();
        QVERIFY(shown.wait(5000));
        // Only one figuresShown is emitted, and it already uses the new list: productive is 0
        // after a single read.
        QCOMPARE(shown.count(), 1);
        QCOMPARE(f.view.figures().totalSeconds, 1800);
        QCOMPARE(f.view.figures().productiveSeconds, 0);
        QCOMPARE(reads.load(), 1);
    }

    // Each range over a generated year, light and dark, for a person to look at.
    void grabsEachRangeOfAYear()
    {
        Fixture f;
        // A year of generated activity, ending at the fixture's afternoon, fills the database.
        storeYearOfUse(f.database.db(), generateYearOfUse(afternoon()));
        for (const bool dark : {false, true}) {
            useStyle(dark);
            // A new view is built after each useStyle so that it is created in that style, with
            // the categories read back from the database.
            AnalyticsView view(f.database.db(), f.database->fetchCategories(), f.clock);
            view.resize(980, 1560);
            view.show();
            for (TimeRange range : AnalyticsRange::all()) {
                QSignalSpy shown(&view, &AnalyticsView::figuresShown);
                view.setRange(range);
                QVERIFY(shown.wait(5000));
                QVERIFY(view.figures().totalSeconds > 0);
                QVERIFY(!view.figures().websites.isEmpty());
                // The sections shown and hidden take their places in the next turn.
                QTest::qWait(50);
                const QString name = QStringLiteral("analytics-%1-%2.png")
                                         .arg(AnalyticsRange::label(range).remove(u' ').toLower(),
                                             dark ? QStringLiteral("dark") : QStringLiteral("light"));
                // The file name comes from the label with spaces removed and lower-cased, for
                // example analytics-3months-dark.png, saved in the screenshot directory.
                QVERIFY(view.grab().save(QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS)).filePath(name)));
            }
        }
        // The light style is restored so later tests do not inherit the dark one.
        useStyle(false);
    }
};

TIDEWATCH_TEST_MAIN(TestAnalyticsView)
#include "tst_analyticsview.moc"
