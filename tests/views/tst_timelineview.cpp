/*
 * Drives the real TimelineView widget end to end against a scratch database and a test clock. Each
 * test builds a Fixture that wires the view to the database, the shared SelectedDay and the clock,
 * and swaps in a counting day fetch. Tests add records, show the view and click controls found by
 * object name. They wait for dayLoaded before reading state(), activities(), the side panel and
 * the rows as stored. Write failures are forced with a lock holder, a midway refusal or a dropped
 * table, to check that changes land whole or not at all. The last test saves screenshots in both
 * styles.
 */
#include "common/YearOfUse.h"
#include "fakes/TestClock.h"
#include "platform/DayKey.h"
#include "support/KeyboardSupport.h"
#include "support/ScratchDatabase.h"
#include "support/Styles.h"
#include "support/TestMain.h"
#include "support/WriteBlockers.h"
#include "views/common/CategoryChip.h"
#include "views/common/DateText.h"
#include "views/common/FailureLine.h"
#include "views/common/SelectedDay.h"
#include "views/timeline/ActivityDetailPanel.h"
#include "views/timeline/ActivityListSection.h"
#include "views/timeline/ActivityRowDelegate.h"
#include "views/timeline/ChapterDetailPanel.h"
#include "views/timeline/HourGridCanvas.h"
#include "views/timeline/TimelineCanvasGeometry.h"
#include "views/timeline/TimelineChapters.h"
#include "views/timeline/TimelineSidePanel.h"
#include "views/timeline/TimelineView.h"
#include "views/timeline/UrlField.h"
#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QToolButton>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

#include <atomic>

// Registered so panelRows can carry whole records through its data table.
Q_DECLARE_METATYPE(ActivityRecord)

namespace {

using KeyboardSupport::at;
using KeyboardSupport::kToday;
using KeyboardSupport::tracked;

// Builds a tracked browser record of the given length in category 3, with a domain, a long URL and
// a window title naming the domain. Three of these on one domain appear as a single stitched row
// in the list tests.
ActivityRecord browsing(const QDate &day, int hour, int minute, int seconds, const QString &domain)
{
    ActivityRecord r = tracked(day, hour, minute, seconds, QStringLiteral("Firefox"), 3);
    r.bundleID = QStringLiteral("org.mozilla.firefox");
    r.urlDomain = domain;
    r.url = QStringLiteral("https://") + domain + QStringLiteral("/a/long/path?q=1");
    r.windowTitle = QStringLiteral("Reading on ") + domain;
    return r;
}

// Members are built in declaration order: the database needs the clock, and the view needs the
// database, the categories read from it and the shared day. Reordering them would hand a
// constructor a member not yet built.
struct Fixture
{
    // The clock stands at 15:00 on kToday; the view's selectedDate keeps this time of day when the
    // day changes.
    TestClock clock {at(kToday, 15)};
    ScratchDatabase database {clock};
    SelectedDay day {kToday};
    QList<Category> categories = database->fetchCategories();
    TimelineView view {database.db(), categories, day, clock};
    // Counts every day read made through the fetch set in the constructor. It is atomic because it
    // is bumped inside the fetch, which tests wait on through the global thread pool.
    std::atomic<int> fetches {0};

    Fixture()
    {
        // Counts before reading, so tests can compare fetches before and after a click to see how
        // many reloads it caused.
        view.setDayFetch([this, &db = database.db()](double from, double to) {
            ++fetches;
            return db.fetchActivities(from, to);
        });
    }
    // Closing the view and draining the pool before any member is destroyed keeps a fetch still in
    // flight from reading the database after it is gone.
    ~Fixture()
    {
        view.close();
        QThreadPool::globalInstance()->waitForDone();
    }
    // Inserts straight into the database and returns the new id; the view sees the record only on
    // its next load, so tests add records before show().
    qint64 add(const ActivityRecord &record) { return database->insertActivity(record); }
    // Shows the view in a mode and waits for the first load.
    void show(TimelineViewMode mode = TimelineViewMode::list)
    {
        // The spy exists before show() so a load finishing during show still counts; count() > 0
        // covers a signal that already arrived.
        QSignalSpy loaded(&view, &TimelineView::dayLoaded);
        view.resize(1000, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(loaded.count() > 0 || loaded.wait(5000));
        // Timeline is the state's default mode, so only list mode needs a dispatch; list is also
        // the default argument, so it is the usual mode in these tests.
        if (mode == TimelineViewMode::list)
            view.dispatch(TimelineEvent::ViewModeSelected {mode});
    }
    void waitForLoad()
    {
        // The spy starts now, so call this only after an action that starts a load; if that load
        // already finished, the wait runs the full 5 s and fails.
        QSignalSpy loaded(&view, &TimelineView::dayLoaded);
        QVERIFY(loaded.wait(5000));
    }
    template <typename T = QAbstractButton> T *find(const QString &name)
    {
        // Looks anywhere under the view; a miss only warns and returns null, leaving the check to
        // the caller.
        T *found = view.findChild<T *>(name);
        if (!found)
            qWarning() << "no widget" << name;
        return found;
    }
    void click(const QString &name)
    {
        QAbstractButton *button = find(name);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString headerDay() { return find<QLabel>(QStringLiteral("timelineDay"))->text(); }
    ActivityListSection *list() { return find<ActivityListSection>(QStringLiteral("activityList")); }
    // Clicks a part of a list row: the row itself, or its edit or delete button.
    void clickRow(int row, const QString &part = {})
    {
        // This local view is the list's QListView, shadowing the fixture's TimelineView for the
        // rest of the function.
        QListView *view = list()->listView();
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        const ActivityRowDelegate::RowGeometry g = ActivityRowDelegate::rowGeometry(rect, 36);
        // A plain click lands a quarter of the row width left of centre, for example 100 px left
        // on a 400-px row. Edit and delete instead use the centres of the rects rowGeometry gives
        // for this row.
        QPointF at = QRectF(rect).center() - QPointF(rect.width() / 4.0, 0);
        if (part == QLatin1String("edit"))
            at = g.edit.center();
        else if (part == QLatin1String("delete"))
            at = g.remove.center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.toPoint());
        // Lets queued handlers run so the state reflects the click before the caller checks it.
        QCoreApplication::processEvents();
    }
    // Reads the record as stored, bypassing the view, so tests see what a change actually wrote.
    std::optional<ActivityRecord> stored(qint64 id) { return database->fetchActivity(id); }
};

// Keeps list order, so comparisons check the order of activities as well as their ids.
QList<qint64> ids(const QList<ActivityRecord> &records)
{
    QList<qint64> out;
    for (const ActivityRecord &r : records)
        out.append(r.id);
    return out;
}

} // namespace

class TestTimelineView : public QObject
{
    Q_OBJECT

private slots:
    // Day bounds and clock texts are computed in this zone for every test, so results don't depend
    // on the machine's zone.
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    void dayNavigationLoadsTheRightDay()
    {
        Fixture f;
        const QDate yesterday = kToday.addDays(-1);
        const qint64 todays = f.add(tracked(kToday, 9, 0, 600, QStringLiteral("Kate")));
        const qint64 yesterdays = f.add(tracked(yesterday, 23, 50, 600, QStringLiteral("Kate")));
        // Midnight at the end of yesterday belongs to both days: both bounds are inclusive.
        const qint64 midnight = f.add(tracked(kToday, 0, 0, 60, QStringLiteral("Konsole")));
        f.show();
        // Today's list starts with the midnight record, then the 09:00 one.
        QCOMPARE(ids(f.view.activities()), QList<qint64>({midnight, todays}));
        QCOMPARE(f.headerDay(), longDateText(kToday));
        // The next-day button is disabled while today is shown.
        QVERIFY(!f.find(QStringLiteral("nextDayButton"))->isEnabled());

        f.click(QStringLiteral("previousDayButton"));
        QVERIFY(f.view.activities().isEmpty()); // never today's rows under yesterday's header
        f.waitForLoad();
        QCOMPARE(f.headerDay(), longDateText(yesterday));
        // Yesterday's list holds its 23:50 record first, then the shared midnight record.
        QCOMPARE(ids(f.view.activities()), QList<qint64>({yesterdays, midnight}));
        QCOMPARE(f.day.date(), yesterday);
        // The clock time is kept.
        QCOMPARE(f.view.state().selectedDate, at(yesterday, 15));
        QVERIFY(f.find(QStringLiteral("nextDayButton"))->isEnabled());
        // 600 s from 23:50 plus 60 s at midnight give 660 s, which reads 11m 0s.
        QCOMPARE(f.find<QLabel>(QStringLiteral("timelineSummary"))->text(),
            QStringLiteral("11m 0s tracked · 100% productive"));

        f.click(QStringLiteral("todayButton"));
        f.waitForLoad();
        QCOMPARE(f.headerDay(), longDateText(kToday));

        // The calendar writing the shared day moves the timeline too.
        f.day.setDate(yesterday.addDays(-1));
        f.waitForLoad();
        QCOMPARE(f.headerDay(), longDateText(yesterday.addDays(-1)));
        QVERIFY(f.view.activities().isEmpty());
    }

    void twoQuickPreviousClicksShowTheSecondDay()
    {
        Fixture f;
        const QDate one = kToday.addDays(-1);
        const QDate two = kToday.addDays(-2);
        f.add(tracked(one, 10, 0, 300, QStringLiteral("Kate")));
        const qint64 second = f.add(tracked(two, 11, 0, 300, QStringLiteral("Gimp")));
        f.show();
        // The first day's read is held back until the second day's has been shown.
        QSemaphore release;
        // Swapped in after the first load so showing the view isn't blocked; from then on, the
        // day-one read waits on the semaphore until released.
        f.view.setDayFetch([&, &db = f.database.db()](double from, double to) {
            if (from == startOfDay(one))
                release.acquire();
            return db.fetchActivities(from, to);
        });
        // The first click starts the blocked day-one read; the second starts a day-two read that
        // finishes first.
        f.click(QStringLiteral("previousDayButton"));
        f.click(QStringLiteral("previousDayButton"));
        f.waitForLoad();
        QCOMPARE(ids(f.view.activities()), QList<qint64>({second}));
        // Releasing lets the stale day-one result arrive late. Draining the pool and a short qWait
        // give it time to be delivered, and it must replace neither day two's header nor its rows.
        release.release();
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(20);
        QCOMPARE(f.headerDay(), longDateText(two));
        QCOMPARE(ids(f.view.activities()), QList<qint64>({second}));
    }

    void listRowsSelectEditAndDelete()
    {
        Fixture f;
        // Three visits of one site, stitched into one block; the middle one is the longest.
        const qint64 a = f.add(browsing(kToday, 9, 0, 120, QStringLiteral("example.org")));
        const qint64 b = f.add(browsing(kToday, 9, 3, 600, QStringLiteral("example.org")));
        const qint64 c = f.add(browsing(kToday, 9, 14, 60, QStringLiteral("example.org")));
        const qint64 other = f.add(tracked(kToday, 10, 0, 300, QStringLiteral("Kate")));
        f.show();
        // The three visits of one domain show as one row, and the 10:00 record as a second.
        QCOMPARE(f.list()->model()->rowCount(), 2);

        f.clickRow(0);
        QVERIFY(f.view.state().selectedBlock);
        // The stitched block's id is that of its first record, a.
        QCOMPARE(f.view.state().selectedBlock->id(), a);
        QVERIFY(qobject_cast<ActivityDetailPanel *>(f.view.sidePanel()));
        // A second click on the selected row deselects it.
        f.clickRow(0);
        QVERIFY(!f.view.state().selectedBlock);

        // Deleting another row keeps the selection.
        f.clickRow(0);
        f.clickRow(1, QStringLiteral("delete"));
        // Deleting writes at once: the record is gone from the database before the reload
        // finishes.
        QVERIFY(!f.stored(other));
        QVERIFY(f.view.state().selectedBlock);
        f.waitForLoad();

        // Deleting the merged row removes only its longest record and clears the selection.
        f.clickRow(0, QStringLiteral("delete"));
        QVERIFY(!f.view.state().selectedBlock);
        f.waitForLoad();
        // Only b, the 600-second record, was deleted; a and c stay together in one row.
        QCOMPARE(ids(f.view.activities()), QList<qint64>({a, c}));
        QVERIFY(!f.stored(b));

        // Edit opens the sheet for the primary record.
        f.clickRow(0, QStringLiteral("edit"));
        QVERIFY(f.view.state().editingActivity);
        // With b gone, a at 120 s outlasts c at 60 s, so a is now the primary record.
        QCOMPARE(f.view.state().editingActivity->id, a);
        QVERIFY(f.view.sheet());
        // Opening the edit sheet leaves no block selected.
        QVERIFY(!f.view.state().selectedBlock);
        // Rejecting the sheet drops the edited record from the state.
        f.view.sheet()->reject();
        QVERIFY(!f.view.state().editingActivity);
    }

    void panelRecategorizesEveryRecordAndDeletesThePrimary()
    {
        Fixture f;
        ActivityRecord waiting = browsing(kToday, 9, 0, 120, QStringLiteral("example.org"));
        waiting.needsApproval = true;
        waiting.isApproved = false;
        const qint64 a = f.add(waiting);
        const qint64 b = f.add(browsing(kToday, 9, 3, 600, QStringLiteral("example.org")));
        const qint64 c = f.add(browsing(kToday, 9, 14, 60, QStringLiteral("example.org")));
        f.show();
        f.clickRow(0);
        auto *panel = qobject_cast<ActivityDetailPanel *>(f.view.sidePanel());
        QVERIFY(panel);
        // The chip of the records' stored category 3 is highlighted.
        QVERIFY(panel->findChild<CategoryChip *>(QStringLiteral("categoryChip3"))->property("highlighted").toBool());
        // Choosing category 5 writes it to all three records and approves each one, including the
        // record that was waiting for approval.
        QTest::mouseClick(panel->findChild<CategoryChip *>(QStringLiteral("categoryChip5")), Qt::LeftButton);
        QVERIFY(!f.view.state().selectedBlock);
        for (qint64 id : {a, b, c}) {
            const std::optional<ActivityRecord> r = f.stored(id);
            QCOMPARE(r->categoryID, std::optional<qint64>(5));
            QVERIFY(r->isApproved);
            QVERIFY(!r->needsApproval);
        }
        f.waitForLoad();
        QCOMPARE(f.view.activities().first().categoryID, std::optional<qint64>(5));

        f.clickRow(0);
        panel = qobject_cast<ActivityDetailPanel *>(f.view.sidePanel());
        QTRY_VERIFY(panel && panel->isVisible());
        // As in the list, the panel's delete removes only the primary, b.
        QTest::mouseClick(panel->findChild<QAbstractButton *>(QStringLiteral("panelDelete")), Qt::LeftButton);
        QVERIFY(!f.view.state().selectedBlock);
        f.waitForLoad();
        QCOMPARE(ids(f.view.activities()), QList<qint64>({a, c}));
    }

    // Under another program's write lock the panel's changes land whole or
    // not at all: the panel stays open on the day as stored and the view says why.
    void panelChangesRefusedByALockAreTold()
    {
        Fixture f;
        // A 100 ms busy timeout makes writes under the lock give up quickly rather than stall the
        // test.
        f.database->setBusyTimeout(100);
        const qint64 a = f.add(browsing(kToday, 9, 0, 120, QStringLiteral("example.org")));
        const qint64 b = f.add(browsing(kToday, 9, 3, 600, QStringLiteral("example.org")));
        f.show();
        f.clickRow(0);
        auto *panel = qobject_cast<ActivityDetailPanel *>(f.view.sidePanel());
        QVERIFY(panel);
        // Holds a lock on the database file from block() until release().
        LockHolder lock(f.database.path());
        lock.block();
        QTest::mouseClick(panel->findChild<CategoryChip *>(QStringLiteral("categoryChip5")), Qt::LeftButton);
        // A refused change keeps the block selected, so the panel stays open on the day as stored.
        QVERIFY(f.view.state().selectedBlock);
        QVERIFY(f.view.failureLine()->isVisible());
        QVERIFY(f.view.failureLine()->text().startsWith(QStringLiteral("Could not change the category: ")));
        QTest::mouseClick(panel->findChild<QAbstractButton *>(QStringLiteral("panelDelete")), Qt::LeftButton);
        QVERIFY(f.view.state().selectedBlock);
        QVERIFY(f.view.failureLine()->text().startsWith(QStringLiteral("Could not delete the activity: ")));
        // Neither record moved from its stored category 3.
        for (qint64 id : {a, b})
            QCOMPARE(f.stored(id)->categoryID, std::optional<qint64>(3));

        lock.release();
        // Once the lock is gone, the same click succeeds, clears the selection and hides the
        // failure line.
        QTest::mouseClick(panel->findChild<CategoryChip *>(QStringLiteral("categoryChip5")), Qt::LeftButton);
        QVERIFY(!f.view.state().selectedBlock);
        QVERIFY(!f.view.failureLine()->isVisible());
        for (qint64 id : {a, b})
            QCOMPARE(f.stored(id)->categoryID, std::optional<qint64>(5));
        f.waitForLoad();
    }

    void panelRows_data()
    {
        QTest::addColumn<ActivityRecord>("record");
        QTest::addColumn<int>("visits");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("manualBadge");
        QTest::addColumn<bool>("url");

        const ActivityRecord page = browsing(kToday, 9, 0, 600, QStringLiteral("example.org"));
        // A browser record shows the App row and the URL field, with no manual badge.
        QTest::newRow("browser") << page << 1 << QStringList {"Category", "App", "Start", "End", "Duration"} << false
                                 << true;
        // An idle record still gets an App row, but no URL.
        ActivityRecord away = ActivityRecord::idle(at(kToday, 12));
        away.endTime = at(kToday, 12, 30);
        away.durationSeconds = 1800;
        QTest::newRow("idle") << away << 1 << QStringList {"Category", "App", "Start", "End", "Duration"} << false
                              << false;
        ActivityRecord manual
            = ActivityRecord::manual(at(kToday, 13), at(kToday, 14), 4, QStringLiteral("Lunch talk"), std::nullopt);
        // A manual entry drops the App row and shows the manual badge.
        QTest::newRow("manual") << manual << 1 << QStringList {"Category", "Start", "End", "Duration"} << true << false;
        ActivityRecord open = tracked(kToday, 14, 0, 90, QStringLiteral("Kate"));
        open.endTime.reset();
        // An open record has no End row.
        QTest::newRow("open, no end") << open << 1 << QStringList {"Category", "App", "Start", "Duration"} << false
                                      << false;
        // Three copies of the page give the merged case.
        QTest::newRow("merged") << page << 3 << QStringList {"Category", "App", "Start", "End", "Duration", "Sessions"}
                                << false << true;
    }
    void panelRows()
    {
        QFETCH(ActivityRecord, record);
        QFETCH(int, visits);
        QFETCH(QStringList, rows);
        QFETCH(bool, manualBadge);
        QFETCH(bool, url);
        Fixture f;
        for (int i = 0; i < visits; ++i) {
            ActivityRecord visit = record;
            // Each copy starts 900 s after the previous one: three 600-second visits at 9:00, 9:15
            // and 9:30 total 1800 s. That is the 30m 0s checked below. An open record stays open.
            visit.startTime += i * 900;
            if (visit.endTime)
                visit.endTime = *visit.endTime + i * 900;
            f.add(visit);
        }
        f.show();
        f.clickRow(0);
        auto *panel = qobject_cast<ActivityDetailPanel *>(f.view.sidePanel());
        QVERIFY(panel);
        QStringList shown;
        // Rows are found by the object name "detail" plus the label; the order of this list fixes
        // the order of shown.
        for (const QString &label : {"Category", "App", "Start", "End", "Duration", "Sessions"})
            if (panel->findChild<QLabel *>(QStringLiteral("detail") + label))
                shown.append(label);
        QCOMPARE(shown, rows);
        QCOMPARE(panel->findChild<QWidget *>(QStringLiteral("panelBadge")) != nullptr, manualBadge);
        QCOMPARE(panel->findChild<QWidget *>(QStringLiteral("panelUrl")) != nullptr, url);
        // The visits heading exists only when there is more than one visit.
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("visitsHeading")) != nullptr, visits > 1);
        if (visits > 1) {
            QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("detailSessions"))->text(),
                QStringLiteral("3 visits stitched"));
            QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("detailDuration"))->text(), QStringLiteral("30m 0s"));
        }
    }

    // Which controls reload the day and which clear a selection.
    void triggers_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("reloads");
        QTest::addColumn<bool>("selectionKept");
        // Changing the filter reloads once and keeps the selection; both day controls reload and
        // clear it.
        QTest::newRow("duration filter") << QStringList {"duration30"} << 1 << true;
        QTest::newRow("the chosen filter again") << QStringList {"duration0"} << 0 << true;
        QTest::newRow("smart group") << QStringList {"smartGroupToggle"} << 1 << true;
        // Going to timeline mode and back reloads nothing.
        QTest::newRow("view mode there and back") << QStringList {"timelineModeButton", "listModeButton"} << 0 << true;
        QTest::newRow("the current mode again") << QStringList {"listModeButton"} << 0 << true;
        QTest::newRow("previous day") << QStringList {"previousDayButton"} << 1 << false;
        QTest::newRow("today") << QStringList {"todayButton"} << 1 << false;
    }
    void triggers()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, reloads);
        QFETCH(bool, selectionKept);
        Fixture f;
        f.add(tracked(kToday, 9, 0, 600, QStringLiteral("Kate")));
        f.show();
        f.clickRow(0);
        QVERIFY(f.view.state().selectedBlock);
        // Taken after the first load and the row click, so only the reads caused by the clicks are
        // counted.
        const int before = f.fetches;
        // "Today" stores a new instant only once the clock has moved on.
        f.clock.advance(5);
        for (const QString &name : clicks)
            f.click(name);
        // Draining the pool and a short qWait let any started fetch finish and be counted before
        // comparing.
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(10);
        QCOMPARE(f.fetches - before, reloads);
        QCOMPARE(f.view.state().selectedBlock.has_value(), selectionKept);
        // The activity panel is present exactly when the selection is kept.
        QCOMPARE(qobject_cast<ActivityDetailPanel *>(f.view.sidePanel()) != nullptr && f.view.state().selectedBlock,
            selectionKept);
    }

    void emptyDayOffersToRemoveTheFilter()
    {
        Fixture f;
        // A 20-second record, which the 30 filter hides, so the day turns empty.
        f.add(tracked(kToday, 9, 0, 20, QStringLiteral("Kate")));
        f.show();
        QWidget *showAll = f.find<QWidget>(QStringLiteral("showAllButton"));
        // isVisibleTo checks that the button stays hidden even though the view itself is shown.
        QVERIFY(!showAll->isVisibleTo(&f.view));
        f.click(QStringLiteral("duration30"));
        f.waitForLoad();
        QVERIFY(showAll->isVisible());
        QTest::mouseClick(static_cast<QAbstractButton *>(showAll), Qt::LeftButton);
        // Show all resets the filter to 0 at once; the following reload brings the row back.
        QCOMPARE(f.view.state().minDurationFilter, 0);
        f.waitForLoad();
        QCOMPARE(f.list()->model()->rowCount(), 1);
    }

    void aManualSaveReloadsAndClosesOnlyWhenStored()
    {
        Fixture f;
        f.show();
        f.click(QStringLiteral("addManualButton"));
        QVERIFY(f.view.state().showManualEntry);
        QVERIFY(f.view.sheet());
        const int before = f.fetches;
        // Saves directly through the view with category 4, rather than filling in the sheet.
        f.view.saveManualEntry(at(kToday, 8), at(kToday, 9), 4, QStringLiteral("Standup"), std::nullopt);
        QVERIFY(!f.view.state().showManualEntry);
        f.waitForLoad();
        // The save caused exactly one read.
        QCOMPARE(f.fetches - before, 1);
        QCOMPARE(f.view.activities().size(), 1);
        QVERIFY(f.view.activities().first().isManual);

        // A failed insert keeps the sheet open, reloads nothing and says why.
        f.click(QStringLiteral("addManualButton"));
        QDialog *sheet = f.view.sheet();
        // Dropping the table makes the next insert fail.
        f.database->exec(QStringLiteral("DROP TABLE activities"));
        f.view.saveManualEntry(at(kToday, 10), at(kToday, 11), 4, QStringLiteral("Kept"), std::nullopt);
        QVERIFY(f.view.state().showManualEntry);
        QCOMPARE(f.view.sheet(), sheet);
        QVERIFY(sheet->isVisible());
        QVERIFY(sheet->findChild<QWidget *>(QStringLiteral("saveFailure"))->isVisible());
        // Draining the pool means a reload started after the failure would have been counted; the
        // count is still one.
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(f.fetches - before, 1);
    }

    // Clicks the middle of a chapter's card (or bar) on the canvas.
    static void clickChapter(Fixture &f, qint64 id)
    {
        auto *canvas = f.find<HourGridCanvas>(QStringLiteral("hourGridCanvas"));
        // Matches the chapter by id among the canvas's laid-out chapters and clicks the centre of
        // its card rect. QFAIL returns only from this helper, so the caller goes on, but the test
        // is already failed.
        for (const PositionedChapter &p : canvas->positioned())
            if (p.id() == id) {
                QTest::mouseClick(canvas, Qt::LeftButton, {}, chapterRect(p.frame).center().toPoint());
                return;
            }
        QFAIL("no such chapter");
    }

    void cardsToggleTheirChapterAndIdleBarsTakeNoClick()
    {
        Fixture f;
        // 20 minutes at 9:00, an idle stretch from 10:00 to 10:40, then 30 minutes at 11:00 in
        // category 8.
        const qint64 first = f.add(tracked(kToday, 9, 0, 1200, QStringLiteral("Kate")));
        ActivityRecord away = ActivityRecord::idle(at(kToday, 10));
        away.endTime = at(kToday, 10, 40);
        away.durationSeconds = 2400;
        const qint64 idle = f.add(away);
        const qint64 second = f.add(tracked(kToday, 11, 0, 1800, QStringLiteral("Gimp"), 8));
        f.show(TimelineViewMode::timeline);
        clickChapter(f, first);
        QCOMPARE(f.view.state().selectedChapter->id(), first);
        QVERIFY(qobject_cast<ChapterDetailPanel *>(f.view.sidePanel()));
        clickChapter(f, second);
        QCOMPARE(f.view.state().selectedChapter->id(), second);
        // Clicking the idle bar leaves the selection on the second chapter.
        clickChapter(f, idle);
        QCOMPARE(f.view.state().selectedChapter->id(), second);
        // A second click on the selected card deselects it.
        clickChapter(f, second);
        QVERIFY(!f.view.state().selectedChapter);
    }

    void chapterPanelShowsTheMixAndRecategorizesEveryRecord()
    {
        Fixture f;
        const qint64 a = f.add(tracked(kToday, 9, 0, 200, QStringLiteral("Kate"), 1));
        // 200 s in category 1, 100 s in category 10 and 60 s with no category, all in one chapter.
        const qint64 b = f.add(tracked(kToday, 9, 4, 100, QStringLiteral("Okular"), 10));
        const qint64 c = f.add(tracked(kToday, 9, 6, 60, QStringLiteral("Unsorted"), std::nullopt));
        f.show();
        // A block selected in list mode stays selected through the chapter's recategorising.
        f.clickRow(0);
        QVERIFY(f.view.state().selectedBlock);
        f.click(QStringLiteral("timelineModeButton"));
        clickChapter(f, a);
        auto *panel = qobject_cast<ChapterDetailPanel *>(f.view.sidePanel());
        QVERIFY(panel);
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("panelSubtitle"))->text(),
            QStringLiteral("3 activities \u00B7 Coding"));
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("recordsHeading"))->text(), QStringLiteral("3 activities"));
        QStringList shares;
        for (QLabel *share : panel->findChildren<QLabel *>(QStringLiteral("mixShare")))
            shares.append(share->text());
        // Of 360 s, 200 is 55.6%, 100 is 27.8% and 60 is 16.7%, each cut down to 55%, 27% and 16%.
        QCOMPARE(shares, QStringList({"55%", "27%", "16%"}));
        // Span runs from 9:00 to the end of the 60-second record at 9:07.
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("detailSpan"))->text(), QStringLiteral("7m 0s"));
        // Category 1, holding the most time, is highlighted.
        QVERIFY(panel->findChild<CategoryChip *>(QStringLiteral("categoryChip1"))->property("highlighted").toBool());

        QTest::mouseClick(panel->findChild<CategoryChip *>(QStringLiteral("categoryChip4")), Qt::LeftButton);
        QVERIFY(!f.view.state().selectedChapter);
        QVERIFY(f.view.state().selectedBlock);
        for (qint64 id : {a, b, c}) {
            QCOMPARE(f.stored(id)->categoryID, std::optional<qint64>(4));
            QVERIFY(f.stored(id)->isApproved);
        }
        f.waitForLoad();
    }

    // Recategorising a chapter of ten records whose fifth update is refused
    // changes none of them: the panel stays open and the view says why; once
    // the refusal is gone all ten change.
    void chapterRecategorizingIsWholeWhenTheFifthIsRefused()
    {
        Fixture f;
        QList<qint64> ids;
        // Ten one-minute records from 9:00 to 9:10, close enough together to form one chapter.
        for (int i = 0; i < 10; ++i)
            ids << f.add(tracked(kToday, 9, i, 60, QStringLiteral("App%1").arg(i)));
        f.show(TimelineViewMode::timeline);
        const QList<PositionedChapter> chapters
            = f.find<HourGridCanvas>(QStringLiteral("hourGridCanvas"))->positioned();
        QCOMPARE(chapters.size(), 1);
        clickChapter(f, chapters.first().id());
        auto *panel = qobject_cast<ChapterDetailPanel *>(f.view.sidePanel());
        QVERIFY(panel);
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("recordsHeading"))->text(), QStringLiteral("10 activities"));

        // Refuses the fifth update against this database until released.
        MidwayRefusal refusal(f.database.db(), 5);
        refusal.block();
        QTest::mouseClick(panel->findChild<CategoryChip *>(QStringLiteral("categoryChip4")), Qt::LeftButton);
        QVERIFY(f.view.state().selectedChapter);
        QVERIFY(f.view.failureLine()->isVisible());
        for (qint64 id : ids)
            QCOMPARE(f.stored(id)->categoryID, std::optional<qint64>(1));

        refusal.release();
        QTest::mouseClick(panel->findChild<CategoryChip *>(QStringLiteral("categoryChip4")), Qt::LeftButton);
        QVERIFY(!f.view.state().selectedChapter);
        QVERIFY(!f.view.failureLine()->isVisible());
        for (qint64 id : ids)
            QCOMPARE(f.stored(id)->categoryID, std::optional<qint64>(4));
        f.waitForLoad();
    }

    // The panels' chips are smaller than the sheets': the icon in the
    // subheadline style, the name at 8 points, 5 above and below, 2 between.
    void panelChipsTakeThePanelsSizes_data()
    {
        QTest::addColumn<bool>("chapterPanel");
        QTest::newRow("activity panel") << false;
        QTest::newRow("chapter panel") << true;
    }
    void panelChipsTakeThePanelsSizes()
    {
        QFETCH(bool, chapterPanel);
        Fixture f;
        const qint64 a = f.add(tracked(kToday, 9, 0, 600, QStringLiteral("Kate"), 3));
        f.show(chapterPanel ? TimelineViewMode::timeline : TimelineViewMode::list);
        if (chapterPanel)
            clickChapter(f, a);
        else
            f.clickRow(0);
        QVERIFY(f.view.sidePanel());
        const QList<CategoryChip *> chips = f.view.sidePanel()->findChildren<CategoryChip *>();
        // The panel offers the twelve grid categories.
        QCOMPARE(chips.size(), 12);
        // The spacing adds up to 12 px (5 + 2 + 5) on top of the two font heights.
        const int expected = 5
            + QFontMetrics(TextStyles::emoji(TextStyles::pointSize(TextStyles::Style::subheadline))).height() + 2
            + QFontMetrics(TextStyles::system(8)).height() + 5;
        for (CategoryChip *chip : chips) {
            QCOMPARE(chip->height(), expected);
            const bool current = chip->objectName() == QLatin1String("categoryChip3");
            // The chip of the record's category 3 is filled at 0.3 of its colour's opacity, every
            // other chip at 0.1.
            QCOMPARE(chip->fillColour(), Colors::withOpacity(chip->colour(), current ? 0.3 : 0.1));
        }
    }

    // The day header's add button is a plus cut out of a disc of the accent colour.
    void addButtonIsAnAccentDisc()
    {
        Fixture f;
        f.show();
        auto *add = f.find<QToolButton>(QStringLiteral("addManualButton"));
        // Renders the icon at the button's own icon size.
        const int side = add->iconSize().height();
        const QImage icon = add->icon().pixmap(side, side).toImage();
        const QColor accent = Colors::accent();
        // Inside the disc, off the plus's arms: the accent; at the centre: white.
        const QColor disc = icon.pixelColor(int(side * 0.3), int(side * 0.3));
        QVERIFY2(qAbs(disc.red() - accent.red()) <= 8 && qAbs(disc.green() - accent.green()) <= 8
                && qAbs(disc.blue() - accent.blue()) <= 8 && disc.alpha() > 240,
            qPrintable(disc.name(QColor::HexArgb)));
        const QColor centre = icon.pixelColor(side / 2, side / 2);
        // The centre, where the arms cross, must be near white and opaque.
        QVERIFY2(centre.lightness() > 240 && centre.alpha() > 240, qPrintable(centre.name(QColor::HexArgb)));
    }

    // The URL shows its selection, a drag selects the characters under the
    // pointer, and a copy takes the whole stored address, however long.
    void theUrlIsSelectableAndCopiesTheWholeAddress()
    {
        Fixture f;
        ActivityRecord page = browsing(kToday, 9, 0, 600, QStringLiteral("example.org"));
        // 3000 characters make the address far longer than four lines can show.
        page.url = QStringLiteral("https://example.org/") + QString(3000, u'x') + QStringLiteral("/end");
        f.add(page);
        f.show();
        f.clickRow(0);
        auto *url = f.view.sidePanel()->findChild<UrlField *>(QStringLiteral("panelUrl"));
        QVERIFY(url);
        // Wait until the panel has laid the field out at a real width.
        QTRY_VERIFY(url->isVisible() && url->width() > 100);
        // Four lines at most.
        QCOMPARE(url->height(), 4 * url->fontMetrics().lineSpacing() + 2);

        // A drag from the first character to the eighth selects "https://".
        const QPoint from = url->cursorRect(QTextCursor(url->document())).center() - QPoint(1, 0);
        QTextCursor eighth(url->document());
        eighth.setPosition(8);
        const QPoint to = url->cursorRect(eighth).center();
        QTest::mousePress(url->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(url->viewport(), to);
        QTest::mouseRelease(url->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(url->textCursor().selectedText(), QStringLiteral("https://"));
        url->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://"));

        // The whole address, past what the field lays out.
        url->selectAll();
        url->copy();
        // Select all copies the whole stored address, not just the part that is laid out.
        QCOMPARE(QGuiApplication::clipboard()->text(), *page.url);
        QTextCursor tail = url->textCursor();
        tail.setPosition(20);
        tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        url->setTextCursor(tail);
        url->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), page.url->mid(20));
    }

    // Once closed, a panel sliding out takes no clicks: a second click on its
    // chip must not recategorise again.
    void aPanelSlidingOutTakesNoClicks()
    {
        Fixture f;
        const qint64 a = f.add(tracked(kToday, 9, 0, 600, QStringLiteral("Kate"), 3));
        f.show();
        f.clickRow(0);
        QPointer<TimelineSidePanel> panel = f.view.sidePanel();
        QVERIFY(panel);
        auto *host = f.find<QWidget>(QStringLiteral("timelinePanelHost"));
        // The panel is fully open once its host is the panel width plus one.
        QTRY_COMPARE(host->width(), TimelineSidePanel::width + 1);
        // Clicks go through the window at view coordinates, so the window's hit testing picks the
        // receiver as for a real pointer, rather than delivering straight to the widget.
        const auto clickThroughWindow = [&f](QWidget *widget) {
            QTest::mouseClick(
                f.view.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&f.view, widget->rect().center()));
        };
        // Taken before closing, so this same chip can be clicked while the panel slides out.
        auto *chip = panel->findChild<CategoryChip *>(QStringLiteral("categoryChip5"));
        clickThroughWindow(panel->findChild<QAbstractButton *>(QStringLiteral("panelClose")));
        QVERIFY(!f.view.state().selectedBlock);
        // The panel is still visible, sliding out, when its chip is clicked.
        QVERIFY(panel && panel->isVisible());
        clickThroughWindow(chip);
        // The record stays in category 3.
        QCOMPARE(f.stored(a)->categoryID, std::optional<qint64>(3));
        // Opened again, it takes clicks.
        f.clickRow(0);
        panel = f.view.sidePanel();
        QVERIFY(panel);
        chip = panel->findChild<CategoryChip *>(QStringLiteral("categoryChip5"));
        QTRY_COMPARE(host->width(), TimelineSidePanel::width + 1);
        // Wait until the chip lies within the open panel's strip at the right of the view before
        // clicking it.
        QTRY_VERIFY(
            chip->isVisible() && chip->mapTo(&f.view, QPoint()).x() > f.view.width() - TimelineSidePanel::width);
        clickThroughWindow(chip);
        QCOMPARE(f.stored(a)->categoryID, std::optional<qint64>(5));
        // The reload after the change shows category 5.
        QTRY_COMPARE(f.view.activities().first().categoryID, std::optional<qint64>(5));
    }

    void timelineModeScrollsToTheHourBeforeNow()
    {
        Fixture f;
        // Now is 14:20, so the hour before now is 13:00, whatever day is shown.
        f.clock.set(at(kToday, 14, 20));
        f.day.setDate(kToday.addDays(-3)); // whatever day is shown
        f.show(TimelineViewMode::timeline);
        auto *scroll = f.find<QScrollArea>(QStringLiteral("timelineCanvasScroll"));
        QTRY_COMPARE(scroll->verticalScrollBar()->value(), 1300);
    }

    void grabsABusyDay_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void grabsABusyDay()
    {
        QFETCH(bool, dark);
        // The style is set before the Fixture so widgets are built in it. The inner scope destroys
        // the fixture before the light style is restored.
        useStyle(dark);
        {
            Fixture f;
            // Stores a generated year of use ending at 15:00 today, then hands the view the
            // categories as the database now holds them.
            storeYearOfUse(f.database.db(), generateYearOfUse(at(kToday, 15), 30));
            f.view.setCategories(f.database->fetchCategories());
            f.show();
            // A busy day fills more than twenty list rows.
            QVERIFY(f.list()->model()->rowCount() > 20);
            f.clickRow(2);
            // 300 ms lets the panel finish sliding in before the grab.
            QTest::qWait(300);
            const QString name
                = dark ? QStringLiteral("timeline-list-dark.png") : QStringLiteral("timeline-list-light.png");
            // Screenshots are written to the directory named by TIDEWATCH_SCREENSHOTS.
            QVERIFY(f.view.grab().save(QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS)).filePath(name)));

            // The evening after the generated day: chapters close enough to
            // share the width in two lanes, a long break, a mixed chapter.
            f.clock.set(at(kToday, 21, 10));
            // With the clock at 21:10, a one-second record in category 2 at 17:40 opens the
            // evening.
            f.add(tracked(kToday, 17, 40, 1, QStringLiteral("Konsole"), 2));
            // Just over ten minutes later: a chapter of its own whose card meets the first one's.
            ActivityRecord docs = browsing(kToday, 17, 50, 1100, QStringLiteral("doc.qt.io"));
            docs.startTime += 2;
            docs.endTime = *docs.endTime + 2;
            f.add(docs);
            ActivityRecord away = ActivityRecord::idle(at(kToday, 18, 30));
            away.endTime = at(kToday, 19, 5);
            away.durationSeconds = 2100;
            f.add(away);
            const qint64 mixed = f.add(tracked(kToday, 19, 10, 1200, QStringLiteral("Kate"), 1));
            f.add(tracked(kToday, 19, 31, 1440, QStringLiteral("Okular"), 10));
            f.add(browsing(kToday, 19, 56, 300, QStringLiteral("en.cppreference.com")));
            f.add(tracked(kToday, 20, 30, 900, QStringLiteral("Spotify"), 12));
            // Without Smart Group the day breaks into chapters at shorter pauses.
            f.click(QStringLiteral("smartGroupToggle"));
            // Turning Smart Group off reloads the day before the switch to timeline mode.
            f.waitForLoad();
            f.click(QStringLiteral("timelineModeButton"));
            auto *scroll = f.find<QScrollArea>(QStringLiteral("timelineCanvasScroll"));
            // Timeline mode scrolls to 2000, or as far as the scroll bar reaches if that is less.
            QTRY_COMPARE(scroll->verticalScrollBar()->value(), std::min(2000, scroll->verticalScrollBar()->maximum()));
            clickChapter(f, mixed);
            QTest::qWait(300);
            // Screens above 1.5 device pixels per pixel get an @2x suffix on the file name.
            const QString scale = qApp->devicePixelRatio() > 1.5 ? QStringLiteral("@2x") : QString();
            const QString canvas = QStringLiteral("timeline-canvas-%1%2.png").arg(dark ? "dark" : "light", scale);
            QVERIFY(f.view.grab().save(QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS)).filePath(canvas)));
            // And the evening, with the two lanes and the break.
            scroll->verticalScrollBar()->setValue(int(hourRowTop(16) + 50));
            // This shot follows the scroll set just above, 50 px below the top of the 16:00 row.
            const QString morning = QStringLiteral("timeline-evening-%1%2.png").arg(dark ? "dark" : "light", scale);
            QVERIFY(f.view.grab().save(QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS)).filePath(morning)));
        }
        // Restores the light style so later tests don't inherit the dark one.
        useStyle(false);
    }
};

TIDEWATCH_TEST_MAIN(TestTimelineView)
#include "tst_timelineview.moc"
