/*
 * Tests SessionManager, which turns a stream of RawActivity samples and heartbeats into rows of a
 * real SQLite database in a temporary directory, classifies new rows with a CategoryEngine, and
 * publishes the current session and the number of rows waiting for approval. The Fixture owns the
 * database, engine, test clock and manager. make builds the manager and then waits for its startup
 * work, because the manager publishes through queued events (drain) and recounts approvals on
 * other threads, tracked by QFutureWatcher children (settle). The tests cover when a row is
 * opened, extended, closed or deleted, how user edits and approvals act on the open row, the order
 * in which recounts land, and how writes refused by a locked or full database are kept, retried
 * and reported.
 */
#include <algorithm>
#include <atomic>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QSemaphore>
#include <QThread>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/CategoryEngine.h"
#include "core/SessionManager.h"
#include "data/Database.h"
#include "fakes/TestClock.h"
#include "support/WriteBlockers.h"
#include "support/TestMain.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using OptText = std::optional<QString>;
using Rule = std::pair<QString, QString>;

namespace {

// Builds a sample that is not idle. The parameter order (app, bundle, domain, title, url) differs
// from the field order RawActivity is given, which puts title and url before domain.
RawActivity tracked(const QString &app, const OptText &bundle = std::nullopt, const OptText &domain = std::nullopt,
    const OptText &title = std::nullopt, const OptText &url = std::nullopt)
{
    return RawActivity {app, bundle, title, url, domain, false, 0.0};
}

// An idle sample with a fixed app name and title; only the idle seconds vary.
RawActivity away(double idleSeconds = 130.0)
{
    return RawActivity {u"Away"_s, std::nullopt, u"Away / Break"_s, std::nullopt, std::nullopt, true, idleSeconds};
}

// Queued publications arrive in a later turn of the event loop.
void drain()
{
    // Delivers the events queued so far, including the manager's queued publications.
    QCoreApplication::processEvents();
}

struct Fixture
{
    QTemporaryDir dir;
    TestClock clock;
    std::unique_ptr<Database> db;
    CategoryEngine engine;
    std::unique_ptr<SessionManager> manager;

    // The database is created before any manager, so tests can seed rules, rows or triggers, or
    // swap the database, before calling make.
    Fixture() { db = std::make_unique<Database>(dir.filePath(u"tracker.db"_s), clock); }

    SessionManager &make()
    {
        // drain delivers what construction queued, and settle waits for the startup recount, so
        // each test begins from a settled count.
        manager = std::make_unique<SessionManager>(*db, engine, clock);
        drain();
        settle();
        return *manager;
    }

    // Waits until every recount begun so far has been assigned or dropped.
    void settle()
    {
        // A recount is in flight while its QFutureWatcher<int> is a direct child of the manager;
        // no such children means every recount has landed or been dropped. qWaitFor keeps the
        // event loop turning while it waits.
        QTest::qWaitFor(
            [this] { return manager->findChildren<QFutureWatcher<int> *>(Qt::FindDirectChildrenOnly).isEmpty(); });
    }

    QList<ActivityRecord> rows() { return db->fetchActivities(0, 1e12); }

    // Stored learned rules as (type, key) pairs, in the order the database returns them, so they
    // can be compared with the expected lists.
    QList<Rule> rules()
    {
        QList<Rule> list;
        for (const LearnedRule &r : db->fetchLearnedRules())
            list.append({r.ruleType, r.ruleKey});
        return list;
    }
};

} // namespace

class TestSessionManager : public QObject
{
    Q_OBJECT

private slots:
    void firstSampleInsertsAndPublishes();
    void equalSampleWritesNothing();
    void closeBoundary_data();
    void closeBoundary();
    void differentIdleFlagStartsRecord();
    void heartbeatKeepsEndCurrent();
    void editOfTheOpenRecordWins_data();
    void editOfTheOpenRecordWins();
    void failedInsertLeavesNoOpenRecord();
    void recordPublishedBeforeCount();
    void recountsLandInTheOrderTheyBegan_data();
    void recountsLandInTheOrderTheyBegan();
    void idleSample();
    void publishesOnlyRealChanges();
    void resolveApproval_data();
    void resolveApproval();
    void resolveApprovalIsWhole_data();
    void resolveApprovalIsWhole();
    void resolveMissingRecord();
    void startupLoadsRulesAndCount();
    void deletedCategoryFallsBackToOther();
    void sleepEndsRecordWhenLastSeen_data();
    void sleepEndsRecordWhenLastSeen();
    void clockSteppingBack_data();
    void clockSteppingBack();
    void blockedWritesLandLater_data();
    void blockedWritesLandLater();
    void waitingWritesGetALastTryAtQuit_data();
    void waitingWritesGetALastTryAtQuit();
    void refusedEndOfTheOpenRecordGetsTheLastTryAtQuit_data();
    void refusedEndOfTheOpenRecordGetsTheLastTryAtQuit();
};

// The row is inserted during process itself, but currentSession stays empty until the queued
// publication is delivered. A github.com sample classifies at 0.92, above the approval threshold,
// so the row is stored approved, needing no approval and with no end time.
void TestSessionManager::firstSampleInsertsAndPublishes()
{
    Fixture f;
    SessionManager &m = f.make();
    QSignalSpy published(&m, &SessionManager::currentSessionChanged);
    const double start = f.clock.now();
    m.process(tracked(u"Firefox"_s, u"firefox"_s, u"github.com"_s, u"Pull requests"_s, u"https://github.com/p"_s));
    QCOMPARE(f.rows().size(), 1);
    QVERIFY(!m.currentSession()); // not before the event loop turns
    QCOMPARE(published.size(), 0);
    drain();
    QCOMPARE(published.size(), 1);
    const ActivityRecord session = *m.currentSession();
    const ActivityRecord row = f.rows().first();
    QCOMPARE(session.id, row.id);
    QVERIFY(row.id > 0);
    QCOMPARE(row.categoryID, 1);
    QCOMPARE(row.confidence, 0.92);
    QVERIFY(row.isApproved);
    QVERIFY(!row.needsApproval);
    QCOMPARE(row.startTime, start);
    QCOMPARE(row.endTime, std::nullopt);
    QCOMPARE(row.windowTitle, u"Pull requests"_s);
    QCOMPARE(row.url, u"https://github.com/p"_s);
}

// A sample that differs only in title, URL and idle seconds counts as equal to the open one:
// nothing is written, published or counted, and the stored title stays the first one.
void TestSessionManager::equalSampleWritesNothing()
{
    Fixture f;
    SessionManager &m = f.make();
    m.process(tracked(u"Firefox"_s, u"firefox"_s, u"github.com"_s, u"One"_s, u"https://github.com/1"_s));
    drain();
    QSignalSpy published(&m, &SessionManager::currentSessionChanged);
    QSignalSpy counted(&m, &SessionManager::pendingApprovalCountChanged);
    f.clock.advance(20);
    RawActivity again = tracked(u"Firefox"_s, u"firefox"_s, u"github.com"_s, u"Two"_s, u"https://github.com/2"_s);
    again.idleSeconds = 42;
    m.process(again);
    drain();
    QCOMPARE(published.size(), 0);
    QCOMPARE(counted.size(), 0);
    const QList<ActivityRecord> rows = f.rows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().endTime, std::nullopt);
    QCOMPARE(rows.first().windowTitle, u"One"_s);
}

// A record closed after less than 5 s is deleted. Otherwise its duration is stored truncated to
// whole seconds (65.7 gives 65), while endTime keeps the exact moment.
void TestSessionManager::closeBoundary_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("duration");
    QTest::newRow("4.9 s is deleted") << 4.9 << false << 0;
    QTest::newRow("5.0 s is kept") << 5.0 << true << 5;
    QTest::newRow("65.7 s") << 65.7 << true << 65;
}

// The heartbeat halfway through does not decide anything: even at 2.45 s into a 4.9 s record, the
// close still deletes it. rows.last() is the new Files record in both cases.
void TestSessionManager::closeBoundary()
{
    QFETCH(double, seconds);
    QFETCH(bool, kept);
    QFETCH(int, duration);
    Fixture f;
    SessionManager &m = f.make();
    const double start = f.clock.now();
    m.process(tracked(u"Terminal"_s, u"org.gnome.Terminal"_s));
    f.clock.advance(seconds / 2);
    m.heartbeat(); // also an early heartbeat leaves the decision to the close
    f.clock.advance(seconds / 2);
    m.process(tracked(u"Files"_s, u"org.gnome.Nautilus"_s));
    const QList<ActivityRecord> rows = f.rows();
    QCOMPARE(rows.size(), kept ? 2 : 1);
    QCOMPARE(rows.last().appName, u"Files"_s);
    if (kept) {
        QCOMPARE(rows.first().durationSeconds, duration);
        QCOMPARE(*rows.first().endTime, start + seconds);
    }
}

// Same app and title, but a different isIdle flag counts as a change, so a second row starts.
void TestSessionManager::differentIdleFlagStartsRecord()
{
    Fixture f;
    SessionManager &m = f.make();
    m.process(away());
    f.clock.advance(10);
    RawActivity notIdle = away();
    notIdle.isIdle = false;
    m.process(notIdle);
    QCOMPARE(f.rows().size(), 2);
}

// Each heartbeat moves endTime to now and stores the duration in whole seconds: 30.6 + 30 = 60.6 s
// is stored as 60.
void TestSessionManager::heartbeatKeepsEndCurrent()
{
    Fixture f;
    SessionManager &m = f.make();
    m.heartbeat(); // nothing open: nothing written
    const double start = f.clock.now();
    m.process(tracked(u"Terminal"_s, u"org.gnome.Terminal"_s));
    f.clock.advance(30.6);
    m.heartbeat();
    f.clock.advance(30);
    m.heartbeat();
    const ActivityRecord row = f.rows().first();
    QCOMPARE(row.durationSeconds, 60);
    QCOMPARE(*row.endTime, start + 60.6);
}

// The user edits the open record by hand (600 s into it, the last heartbeat
// 30 s ago); the next heartbeat and sample respect the edit.
void TestSessionManager::editOfTheOpenRecordWins_data()
{
    // Times are relative to the record's start. After 20 heartbeats the record is at 600 s, and
    // two more move its end to 660. An end set before now (300) closes the record there, so the
    // next equal sample opens a second row. An end set after now (900) is overtaken by the
    // heartbeats.
    QTest::addColumn<bool>("sameRecord");
    QTest::addColumn<double>("newStart"); // relative to the record's start; NaN: unchanged
    QTest::addColumn<double>("newEnd"); // relative to the record's start; NaN: unchanged
    QTest::addColumn<double>("storedStart");
    QTest::addColumn<double>("storedEnd");
    QTest::addColumn<int>("rows"); // after one more sample of the same activity
    const double same = qQNaN();
    QTest::newRow("earlier start kept") << true << -3600.0 << same << -3600.0 << 660.0 << 1;
    QTest::newRow("later start kept") << true << 120.0 << same << 120.0 << 660.0 << 1;
    QTest::newRow("category only: stays open") << true << same << same << 0.0 << 660.0 << 1;
    QTest::newRow("end before now closes there") << true << same << 300.0 << 0.0 << 300.0 << 2;
    QTest::newRow("end after now: stays open") << true << same << 900.0 << 0.0 << 660.0 << 1;
    QTest::newRow("another record") << false << -3600.0 << 300.0 << 0.0 << 660.0 << 1;
}

// The edit is written straight into the database, then announced with adoptEdit. For the open
// record, the manager takes over the new start, category and, if it lies in the past, the end. For
// any other id, the manager keeps its own view.
void TestSessionManager::editOfTheOpenRecordWins()
{
    QFETCH(bool, sameRecord);
    QFETCH(double, newStart);
    QFETCH(double, newEnd);
    QFETCH(double, storedStart);
    QFETCH(double, storedEnd);
    QFETCH(int, rows);
    Fixture f;
    SessionManager &m = f.make();
    const double start = f.clock.now();
    const RawActivity terminal = tracked(u"Terminal"_s, u"org.gnome.Terminal"_s);
    m.process(terminal);
    drain();
    for (int beat = 0; beat < 20; ++beat) {
        f.clock.advance(30);
        m.heartbeat();
    }
    const qint64 id = m.currentSession()->id;
    const std::optional<double> editedStart = qIsNaN(newStart) ? std::nullopt : std::optional<double>(start + newStart);
    const std::optional<double> editedEnd = qIsNaN(newEnd) ? std::nullopt : std::optional<double>(start + newEnd);
    // When the end is left unchanged, the record's currently stored end is written back.
    f.db->updateActivityTimes(id, editedStart.value_or(start), editedEnd.value_or(*f.db->fetchActivity(id)->endTime));
    f.db->updateActivityCategory(id, 3, true);
    // id + 1 names no open record, so the manager ignores the announcement. Its next heartbeat
    // then writes its own end and duration over the edit, while the edited start remains in the
    // row.
    m.adoptEdit(sameRecord ? id : id + 1, editedStart, editedEnd);
    drain();
    // An edit that ends the record in the past closes it, so the published session is only checked
    // when the record is still open.
    if (sameRecord && !(editedEnd && *editedEnd < f.clock.now())) {
        QCOMPARE(m.currentSession()->categoryID, std::optional<qint64>(3));
        QCOMPARE(m.currentSession()->startTime, start + storedStart);
    }

    f.clock.advance(30);
    m.heartbeat();
    f.clock.advance(30);
    m.heartbeat();
    // An unrelated edit is undone by the heartbeat, as before.
    const ActivityRecord row = *f.db->fetchActivity(id);
    QCOMPARE(row.startTime, sameRecord ? start + storedStart : start + newStart);
    QCOMPARE(*row.endTime, start + storedEnd);
    QCOMPARE(row.durationSeconds, int(storedEnd - storedStart));
    m.process(terminal);
    drain();
    QCOMPARE(f.rows().size(), rows);
}

// The trigger makes every insert fail. The sample still closes the previous record at 10 s, but no
// new record opens: nothing is published or counted, and the heartbeat writes nothing. Once the
// trigger is gone, the next sample inserts without closing anything again.
void TestSessionManager::failedInsertLeavesNoOpenRecord()
{
    Fixture f;
    SessionManager &m = f.make();
    m.process(tracked(u"Terminal"_s, u"org.gnome.Terminal"_s));
    drain();
    const qint64 firstID = m.currentSession()->id;
    f.db->exec(u"CREATE TRIGGER refuse BEFORE INSERT ON activities BEGIN SELECT RAISE(ABORT, 'full'); END"_s);
    f.clock.advance(10);
    QSignalSpy published(&m, &SessionManager::currentSessionChanged);
    QSignalSpy counted(&m, &SessionManager::pendingApprovalCountChanged);
    m.process(tracked(u"Unknown"_s)); // would need approval
    drain();
    QCOMPARE(published.size(), 0);
    QCOMPARE(counted.size(), 0);
    QCOMPARE(m.currentSession()->id, firstID);
    // The previous record was closed; with nothing open the heartbeat is silent.
    QCOMPARE(f.rows().first().durationSeconds, 10);
    f.clock.advance(30);
    m.heartbeat();
    QCOMPARE(f.rows().first().durationSeconds, 10);
    QCOMPARE(f.rows().size(), 1);
    // The next different sample closes nothing and starts its own record.
    f.db->exec(u"DROP TRIGGER refuse"_s);
    m.process(tracked(u"Files"_s, u"org.gnome.Nautilus"_s));
    QCOMPARE(f.rows().size(), 2);
    QCOMPARE(f.rows().first().durationSeconds, 10);
}

// The new record is published before the count moves to 1, and both arrive only after the event
// loop turns. That 1 is the manager's own +1: a recount from the database returns 0 until the row
// is 30 s long.
void TestSessionManager::recordPublishedBeforeCount()
{
    Fixture f;
    SessionManager &m = f.make();
    QStringList order;
    connect(&m, &SessionManager::currentSessionChanged, this, [&] { order.append(u"record"_s); });
    connect(&m, &SessionManager::pendingApprovalCountChanged, this, [&](int n) { order.append(u"count %1"_s.arg(n)); });
    m.process(tracked(u"Unknown App"_s, u"org.example.unknown"_s));
    QVERIFY(order.isEmpty());
    drain();
    QCOMPARE(order, QStringList({u"record"_s, u"count 1"_s}));
    const ActivityRecord row = f.rows().first();
    QCOMPARE(row.categoryID, 21);
    QVERIFY(row.needsApproval);
    QVERIFY(!row.isApproved);
    // The database counts it only from 30 seconds on.
    QCOMPARE(m.nextPendingApproval(), std::nullopt);
    m.refreshApprovalCount();
    f.settle();
    QCOMPARE(m.pendingApprovalCount(), 0);
    f.clock.advance(30);
    m.heartbeat();
    QCOMPARE(m.nextPendingApproval()->id, row.id);
    m.refreshApprovalCount();
    f.settle();
    QCOMPARE(m.pendingApprovalCount(), 1);
}

// Each recount's loader returns a fixed number once its gate is released, and finishOrder picks
// which one finishes first. A recount that finishes after a newer one has landed is dropped, so
// "the older finishes last" publishes only 7. A +1 for a new waiting record is published at once
// and added to any recount already running: between the two recounts, 5 becomes 6; after both,
// with the older one last, 7 + 1 = 8.
void TestSessionManager::recountsLandInTheOrderTheyBegan_data()
{
    QTest::addColumn<QString>("raise");
    QTest::addColumn<QList<int>>("finishOrder");
    QTest::addColumn<QList<int>>("published");
    // Two recounts read 5 and then 7 waiting records; a new waiting record's
    // +1 may be queued before or after they begin.
    QTest::newRow("in order") << u""_s << QList<int> {0, 1} << QList<int> {5, 7};
    QTest::newRow("the older finishes last") << u""_s << QList<int> {1, 0} << QList<int> {7};
    QTest::newRow("+1 before the recounts") << u"before"_s << QList<int> {0, 1} << QList<int> {1, 5, 7};
    QTest::newRow("+1 after the first began") << u"between"_s << QList<int> {0, 1} << QList<int> {1, 6, 7};
    QTest::newRow("+1 after both, older last") << u"after"_s << QList<int> {1, 0} << QList<int> {1, 8};
}

void TestSessionManager::recountsLandInTheOrderTheyBegan()
{
    QFETCH(QString, raise);
    QFETCH(QList<int>, finishOrder);
    QFETCH(QList<int>, published);
    Fixture f;
    SessionManager &m = f.make();
    QThread *const mainThread = QThread::currentThread();
    const int results[] = {5, 7};
    QSemaphore gates[2];
    std::atomic<bool> readOnMainThread = false;
    // setApprovalCountLoader sets the loader for the next refresh, and each loader captures its
    // own i, which picks its gate and result. Because the loader blocks on its gate, a loader
    // running on the main thread would hang the test, so readOnMainThread records whether that
    // ever happened.
    const auto recount = [&](int i) {
        m.setApprovalCountLoader([&, i] {
            readOnMainThread = readOnMainThread || QThread::currentThread() == mainThread;
            gates[i].acquire();
            return results[i];
        });
        m.refreshApprovalCount();
    };
    QList<int> seen;
    // Counts must be published on the main thread, even though the loaders run elsewhere.
    connect(&m, &SessionManager::pendingApprovalCountChanged, this, [&](int n) {
        QCOMPARE(QThread::currentThread(), mainThread);
        seen.append(n);
    });
    // The clock time in the app name makes each sample differ from the last one, so each call
    // opens a new waiting row, and drain delivers its +1.
    const auto newWaitingRecord = [&] {
        f.clock.advance(10);
        m.process(tracked(u"Unknown App %1"_s.arg(f.clock.now())));
        drain();
    };

    if (raise == "before")
        newWaitingRecord();
    recount(0);
    if (raise == "between")
        newWaitingRecord();
    recount(1);
    if (raise == "after")
        newWaitingRecord();
    // Both recounts are still blocked, so only a +1, if the row raised one, has been published so
    // far.
    QCOMPARE(seen, raise.isEmpty() ? QList<int> {} : QList<int> {1});
    for (int i : finishOrder) {
        gates[i].release();
        // Each recount is assigned or dropped before the next one finishes.
        QTest::qWaitFor([&] {
            return m.findChildren<QFutureWatcher<int> *>(Qt::FindDirectChildrenOnly).size()
                == 1 - finishOrder.indexOf(i);
        });
    }
    QCOMPARE(seen, published);
    QCOMPARE(m.pendingApprovalCount(), published.last());
    QVERIFY(!readOnMainThread);
}

// Idle samples go to category 15 at confidence 1.0, approved, and the count is left alone. The
// published session carries id −1, even though a row was stored.
void TestSessionManager::idleSample()
{
    Fixture f;
    SessionManager &m = f.make();
    QSignalSpy counted(&m, &SessionManager::pendingApprovalCountChanged);
    const double start = f.clock.now();
    m.process(away());
    drain();
    QCOMPARE(counted.size(), 0);
    const ActivityRecord row = f.rows().first();
    QCOMPARE(row.appName, u"Away"_s);
    QCOMPARE(row.categoryID, 15);
    QCOMPARE(row.confidence, 1.0);
    QVERIFY(row.isApproved);
    QVERIFY(!row.needsApproval);
    QCOMPARE(m.currentSession()->id, -1);
    QCOMPARE(m.currentSession()->startTime, start);
    QVERIFY(m.currentSession()->isIdle());
    // Every idle sample equals every other.
    f.clock.advance(4);
    m.process(away(200));
    QCOMPARE(f.rows().size(), 1);
}

// Three distinct records are published, although both idle ones carry id −1, so a new idle record
// still counts as a change. The mystery record, closed after 30 s, is the one waiting row. The
// recounts return 1, the count already published, so nothing more is announced.
void TestSessionManager::publishesOnlyRealChanges()
{
    Fixture f;
    SessionManager &m = f.make();
    QSignalSpy published(&m, &SessionManager::currentSessionChanged);
    QSignalSpy counted(&m, &SessionManager::pendingApprovalCountChanged);
    // Idle records all go out with id -1, yet each new one is a change.
    m.process(away());
    drain();
    f.clock.advance(30);
    m.process(tracked(u"Mystery"_s, OptText(u"org.example.mystery"_s)));
    drain();
    f.clock.advance(30);
    m.process(away());
    drain();
    QCOMPARE(published.size(), 3);
    QCOMPARE(published.first().first().value<ActivityRecord>().id, -1);
    QCOMPARE(published.last().first().value<ActivityRecord>().id, -1);
    QCOMPARE(counted.size(), 1);
    // Recounting to the same number announces nothing.
    f.clock.advance(60);
    m.heartbeat();
    m.refreshApprovalCount();
    m.refreshApprovalCount();
    drain();
    QCOMPARE(m.pendingApprovalCount(), 1);
    QCOMPARE(counted.size(), 1);
}

// Each row lists the rules an approval should learn: the domain if it is present and non-empty,
// otherwise the bundle identifier, otherwise the app name. For a mixed site, only the URL and the
// title are learned. A title that is just the site's name is left out, and the last row shows that
// a mixed site can yield no rule at all.
void TestSessionManager::resolveApproval_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<OptText>("bundle");
    QTest::addColumn<OptText>("domain");
    QTest::addColumn<OptText>("title");
    QTest::addColumn<OptText>("url");
    QTest::addColumn<QList<Rule>>("rules");

    const OptText none;
    QTest::newRow("domain") << u"Firefox"_s << OptText(u"firefox"_s) << OptText(u"intranet.example.org"_s)
                            << OptText(u"Wiki"_s) << OptText(u"https://intranet.example.org/"_s)
                            << QList<Rule> {{u"domain"_s, u"intranet.example.org"_s}};
    QTest::newRow("bundle only") << u"Tool"_s << OptText(u"org.example.tool"_s) << OptText(u""_s) << none << none
                                 << QList<Rule> {{u"bundle_id"_s, u"org.example.tool"_s}};
    QTest::newRow("neither") << u"Tool"_s << OptText(u""_s) << none << OptText(u"main"_s) << none
                             << QList<Rule> {{u"app_name"_s, u"Tool"_s}};
    QTest::newRow("mixed, bare site title")
        << u"Firefox"_s << OptText(u"firefox"_s) << OptText(u"youtube.com"_s) << OptText(u"YouTube"_s)
        << OptText(u"https://youtube.com/watch?v=1"_s) << QList<Rule> {{u"url"_s, u"https://youtube.com/watch?v=1"_s}};
    QTest::newRow("mixed, url and title")
        << u"Firefox"_s << OptText(u"firefox"_s) << OptText(u"youtube.com"_s) << OptText(u"YouTube Rewind"_s)
        << OptText(u"https://youtube.com/watch?v=2"_s)
        << QList<Rule> {{u"url"_s, u"https://youtube.com/watch?v=2"_s}, {u"title"_s, u"YouTube Rewind"_s}};
    QTest::newRow("mixed in capitals") << u"Firefox"_s << OptText(u"firefox"_s) << OptText(u"Reddit.COM"_s)
                                       << OptText(u"Reddit"_s) << OptText(u"https://reddit.com/r/x"_s)
                                       << QList<Rule> {{u"url"_s, u"https://reddit.com/r/x"_s}};
    QTest::newRow("mixed, nothing to learn") << u"Firefox"_s << OptText(u"firefox"_s) << OptText(u"x.com"_s)
                                             << OptText(u"Twitter"_s) << OptText(u""_s) << QList<Rule> {};
}

// 40 s and a heartbeat take the waiting row past the 30 s from which the database counts it. After
// resolving, the row carries category 8 and is approved, the expected rules are both stored and
// loaded into the engine, and, where a rule was learned, the same sample now classifies at 0.99.
void TestSessionManager::resolveApproval()
{
    QFETCH(QString, app);
    QFETCH(OptText, bundle);
    QFETCH(OptText, domain);
    QFETCH(OptText, title);
    QFETCH(OptText, url);
    QFETCH(QList<Rule>, rules);

    Fixture f;
    SessionManager &m = f.make();
    m.process(tracked(app, bundle, domain, title, url));
    drain();
    const qint64 id = f.rows().first().id;
    f.clock.advance(40);
    m.heartbeat();
    const int waiting = m.pendingApprovalCount();
    QSignalSpy counted(&m, &SessionManager::pendingApprovalCountChanged);
    m.resolveApproval(id, 8);
    f.settle();
    const ActivityRecord row = *f.db->fetchActivity(id);
    QCOMPARE(row.categoryID, 8);
    QVERIFY(row.isApproved);
    QVERIFY(!row.needsApproval);
    QCOMPARE(f.rules(), rules);
    QCOMPARE(f.engine.learnedRules().size(), rules.size());
    // Announced only when the count changed (a confident record never waited).
    QCOMPARE(counted.size(), waiting > 0 ? 1 : 0);
    QCOMPARE(m.pendingApprovalCount(), 0);
    // The same kind of sample is now decided by the rule, unless nothing was learned.
    if (!rules.isEmpty())
        QCOMPARE(f.engine.classify(app, bundle, title, url, domain).confidence, 0.99);
}

// refusedRule equals the number of rules the answer learns, so the refusal lands on the last one:
// the only rule for the domain row, or the title rule after the URL rule for the video row.
void TestSessionManager::resolveApprovalIsWhole_data()
{
    QTest::addColumn<OptText>("domain");
    QTest::addColumn<OptText>("title");
    QTest::addColumn<OptText>("url");
    // The last of the rules the answer learns.
    QTest::addColumn<int>("refusedRule");
    QTest::newRow("the domain's rule") << OptText(u"intranet.example.org"_s) << OptText(u"Wiki"_s)
                                       << OptText(u"https://intranet.example.org/"_s) << 1;
    QTest::newRow("the title's rule, after the page's") << OptText(u"youtube.com"_s) << OptText(u"YouTube Rewind"_s)
                                                        << OptText(u"https://youtube.com/watch?v=2"_s) << 2;
}

// A rule the database refuses after the category and approval went through
// takes them back: the record keeps waiting, nothing is learned, and the
// same answer once the refusal is gone stores it all.
void TestSessionManager::resolveApprovalIsWhole()
{
    // The clock moves 40 s and settle runs so the waiting row is counted before the refusal is set
    // up. The same resolveApproval call is made with the refusal in place and again after it is
    // released, and each time the test checks what was stored.
    QFETCH(OptText, domain);
    QFETCH(OptText, title);
    QFETCH(OptText, url);
    QFETCH(int, refusedRule);

    Fixture f;
    SessionManager &m = f.make();
    m.process(tracked(u"Firefox"_s, OptText(u"firefox"_s), domain, title, url));
    drain();
    const ActivityRecord waiting = f.rows().first();
    QVERIFY(waiting.needsApproval);
    f.clock.advance(40);
    m.heartbeat();
    f.settle();

    MidwayRefusal refusal(*f.db, refusedRule, u"INSERT ON learned_rules"_s);
    refusal.block();
    QVERIFY(m.resolveApproval(waiting.id, 8));
    f.settle();
    const ActivityRecord unchanged = *f.db->fetchActivity(waiting.id);
    QCOMPARE(unchanged.categoryID, waiting.categoryID);
    QVERIFY(unchanged.needsApproval);
    QVERIFY(!unchanged.isApproved);
    QVERIFY(f.rules().isEmpty());
    QVERIFY(f.engine.learnedRules().isEmpty());
    // The record taken back is still counted as waiting.
    QCOMPARE(m.pendingApprovalCount(), 1);

    refusal.release();
    QVERIFY(!m.resolveApproval(waiting.id, 8));
    f.settle();
    const ActivityRecord approved = *f.db->fetchActivity(waiting.id);
    QCOMPARE(approved.categoryID, std::optional<qint64>(8));
    QVERIFY(approved.isApproved);
    // Once the refusal is gone, every rule of the answer is stored and the count drops to 0.
    QCOMPARE(f.rules().size(), refusedRule);
    QCOMPARE(m.pendingApprovalCount(), 0);
}

void TestSessionManager::resolveMissingRecord()
{
    Fixture f;
    SessionManager &m = f.make();
    QSignalSpy counted(&m, &SessionManager::pendingApprovalCountChanged);
    // No row has this id.
    m.resolveApproval(4711, 8);
    f.settle();
    QVERIFY(f.rules().isEmpty());
    // The count was recounted and stayed 0: nothing to announce.
    QCOMPARE(counted.size(), 0);
}

// One rule and one waiting row, 45 s long and so past the 30 s the database counts from, exist
// before the manager does. Construction loads the rule into the engine and counts 1.
void TestSessionManager::startupLoadsRulesAndCount()
{
    Fixture f;
    f.db->saveLearnedRule(u"app_name"_s, u"Tool"_s, 3);
    ActivityRecord waiting;
    waiting.appName = u"Tool"_s;
    waiting.categoryID = 21;
    waiting.needsApproval = true;
    waiting.startTime = f.clock.now() - 100;
    waiting.durationSeconds = 45;
    f.db->insertActivity(waiting);
    SessionManager &m = f.make();
    QCOMPARE(m.pendingApprovalCount(), 1);
    QCOMPARE(f.engine.learnedRules().size(), 1);
}

// With categories 1 and 15 deleted, a sample the engine confidently puts in 1 is stored as 21 and
// left waiting for approval. An idle sample, normally 15, also becomes 21 but stays approved and
// does not change the count.
void TestSessionManager::deletedCategoryFallsBackToOther()
{
    Fixture f;
    SessionManager &m = f.make();
    // Any category but "Other" can go, "Coding" and "Away / Break" included.
    f.db->exec(u"DELETE FROM categories WHERE id IN (1, 15)"_s);
    m.process(tracked(u"Firefox"_s, u"firefox"_s, u"github.com"_s));
    drain();
    QCOMPARE(f.rows().size(), 1);
    ActivityRecord row = f.rows().first();
    QCOMPARE(row.categoryID, 21);
    QVERIFY(row.needsApproval);
    QVERIFY(!row.isApproved);
    QCOMPARE(m.currentSession()->id, row.id);
    QCOMPARE(m.pendingApprovalCount(), 1);

    f.clock.advance(10);
    m.process(away());
    drain();
    QCOMPARE(f.rows().size(), 2);
    row = f.rows().last();
    QCOMPARE(row.appName, u"Away"_s);
    QCOMPARE(row.categoryID, 21);
    QVERIFY(row.isApproved);
    QVERIFY(!row.needsApproval);
    QCOMPARE(m.pendingApprovalCount(), 1);
}

void TestSessionManager::sleepEndsRecordWhenLastSeen_data()
{
    QTest::addColumn<bool>("wokenByHeartbeat");
    QTest::newRow("heartbeat notices") << true;
    QTest::newRow("sample notices") << false;
}

// After a long gap (here three hours) the open record ends at the last moment the manager was seen
// alive, 28 s after its start, rather than at wake-up, and the same activity afterwards starts a
// new row. A heartbeat or a sample may be the first call after the gap.
void TestSessionManager::sleepEndsRecordWhenLastSeen()
{
    QFETCH(bool, wokenByHeartbeat);
    Fixture f;
    SessionManager &m = f.make();
    const double start = f.clock.now();
    const RawActivity terminal = tracked(u"Terminal"_s, u"org.gnome.Terminal"_s);
    m.process(terminal);
    f.clock.advance(28);
    m.process(terminal); // equal: only proves the manager was alive
    f.clock.advance(3 * 3600 + 0.5); // asleep
    if (wokenByHeartbeat) {
        m.heartbeat();
        f.clock.advance(2);
    }
    const double resumed = f.clock.now();
    m.process(terminal); // the same activity after waking starts a new record
    f.clock.advance(30);
    m.heartbeat();
    const QList<ActivityRecord> rows = f.rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].durationSeconds, 28);
    QCOMPARE(*rows[0].endTime, start + 28);
    QCOMPARE(rows[1].startTime, resumed);
    QCOMPARE(rows[1].durationSeconds, 30);
}

// The clock goes back an hour after the last sample. With no time used, the first record is too
// short to keep and only the 24 s record after the step remains (4 s to its start, then 20 + 4 s).
// After ten minutes of samples every 4 s, the first record keeps its 600 s, ending at lastSeen.
void TestSessionManager::clockSteppingBack_data()
{
    QTest::addColumn<double>("usedFor");
    QTest::addColumn<QList<int>>("durations");
    // Closed with no time to its name: too short to keep.
    QTest::newRow("right after its start") << 0.0 << QList<int> {24};
    // Ten minutes of work are not lost to a clock set back by an hour.
    QTest::newRow("ten minutes in") << 600.0 << QList<int> {600, 24};
}

void TestSessionManager::clockSteppingBack()
{
    QFETCH(double, usedFor);
    QFETCH(QList<int>, durations);
    Fixture f;
    SessionManager &m = f.make();
    const RawActivity terminal = tracked(u"Terminal"_s, u"org.gnome.Terminal"_s);
    m.process(terminal);
    const qint64 first = f.rows().first().id;
    // Samples every 4 s: 150 of them for 600 s, none for 0.
    for (double t = 0; t < usedFor; t += 4) {
        f.clock.advance(4);
        m.process(terminal); // alive, the same activity
    }
    const double lastSeen = f.clock.now();
    f.clock.advance(-3600);
    m.heartbeat();
    f.clock.advance(4);
    m.process(terminal); // the same activity again: a record of its own
    f.clock.advance(20);
    m.heartbeat();
    f.clock.advance(4);
    m.process(tracked(u"Files"_s, u"org.gnome.Nautilus"_s));

    QList<ActivityRecord> rows = f.rows();
    // Sorting by id restores insertion order, which can differ from start-time order once the
    // clock has gone back.
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
    rows.removeLast(); // the open Files record
    QList<int> stored;
    for (const ActivityRecord &r : rows) {
        stored.append(r.durationSeconds);
        // No stored record may end before it starts, even after the clock went back.
        QVERIFY(*r.endTime >= r.startTime);
    }
    QCOMPARE(stored, durations);
    if (usedFor > 0) {
        QCOMPARE(rows.first().id, first);
        QCOMPARE(*rows.first().endTime, lastSeen);
    }
}

void TestSessionManager::blockedWritesLandLater_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("write lock held by another program") << false;
    QTest::newRow("disk full") << true;
}

// Stretches that change while the database cannot be written are kept and
// land, in order, once it can; only the newest becomes the current session,
// and the user hears once that writing fails and once that it works again.
void TestSessionManager::blockedWritesLandLater()
{
    // For a full disk, a small mount at the folder is tried first; when mountAt reports failure,
    // PageLimit on the open database is used instead. The other case holds the write lock from
    // outside. The database is reopened inside the folder so the blocker covers its file.
    QFETCH(bool, diskFull);
    Fixture f;
    const QString folder = f.dir.filePath(u"disk"_s);
    QDir().mkpath(folder);
    const bool tmpfs = diskFull && FullDisk::mountAt(folder);
    f.db = std::make_unique<Database>(folder + u"/tracker.db"_s, f.clock);
    std::unique_ptr<WriteBlocker> blocker;
    if (tmpfs)
        blocker = std::make_unique<FullDisk>(folder);
    else if (diskFull)
        blocker = std::make_unique<PageLimit>(*f.db);
    else
        blocker = std::make_unique<LockHolder>(folder + u"/tracker.db"_s);

    SessionManager &m = f.make();
    QSignalSpy published(&m, &SessionManager::currentSessionChanged);
    QSignalSpy counted(&m, &SessionManager::pendingApprovalCountChanged);
    QSignalSpy failing(&m, &SessionManager::writesFailing);
    QSignalSpy recovered(&m, &SessionManager::writesRecovered);
    const double start = f.clock.now();
    // Long titles need pages of their own, so every insert must grow the file.
    const QString title(5000, u'x');
    m.process(tracked(u"Terminal"_s, u"org.gnome.Terminal"_s, std::nullopt, title));
    drain();
    QCOMPARE(published.size(), 1);

    blocker->block();
    f.clock.advance(40);
    m.process(tracked(u"Unknown App"_s, u"org.example.unknown"_s, std::nullopt, title)); // needs approval
    f.clock.advance(25);
    m.heartbeat();
    f.clock.advance(3);
    m.process(away()); // shorter than 5 s when it ends: never stored
    f.clock.advance(2);
    m.process(tracked(u"Files"_s, u"org.gnome.Nautilus"_s, std::nullopt, title));
    drain();
    QCOMPARE(published.size(), 1);
    QCOMPARE(counted.size(), 0);
    QCOMPARE(f.rows().size(), 1);
    QCOMPARE(m.unsavedWriteCount(), 3); // the close, the unknown app, Files
    // The first write was refused at 40 s. This heartbeat is at 90 s, 50 s of failing, and the
    // next one, at 105 s, is 65 s.
    f.clock.advance(20);
    m.heartbeat();
    QCOMPARE(failing.size(), 0); // 50 s of failing writes
    f.clock.advance(15);
    m.heartbeat();
    QCOMPARE(failing.size(), 1); // over a minute
    if (diskFull)
        QCOMPARE(failing.first().first().toString(), u"the disk is full"_s);
    else
        QCOMPARE(failing.first().first().toString(), u"another program is holding the database locked"_s);
    f.clock.advance(20);
    m.heartbeat();
    QCOMPARE(failing.size(), 1); // said once
    blocker->release();
    f.clock.advance(4);
    // The same Files sample makes the manager try again, and the kept writes land in the order
    // they were made.
    m.process(tracked(u"Files"_s, u"org.gnome.Nautilus"_s, std::nullopt, title)); // the same: tries again
    drain();
    QCOMPARE(m.unsavedWriteCount(), 0);
    QCOMPARE(recovered.size(), 1);
    QCOMPARE(published.size(), 2);
    QCOMPARE(m.currentSession()->appName, u"Files"_s);
    QCOMPARE(counted.size(), 2); // both new records wait for the user, counted as they land
    QCOMPARE(m.pendingApprovalCount(), 2);

    const QList<ActivityRecord> rows = f.rows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].appName, u"Terminal"_s);
    // Terminal was closed when the unknown app's sample came, 40 s after its start.
    QCOMPARE(rows[0].durationSeconds, 40);
    QCOMPARE(rows[1].appName, u"Unknown App"_s);
    QCOMPARE(rows[1].startTime, start + 40);
    // The unknown app's record ended when the idle stretch began: 40 + 25 + 3 = 68, so it lasted
    // 28 s. The 2 s idle stretch was dropped as too short.
    QCOMPARE(rows[1].durationSeconds, 28);
    QVERIFY(rows[1].needsApproval);
    QCOMPARE(rows[2].appName, u"Files"_s);
    // 40 + 25 + 3 + 2 = 70 s after the first start.
    QCOMPARE(rows[2].startTime, start + 70);
    QCOMPARE(m.currentSession()->id, rows[2].id);
    // Its end is kept current from now on.
    f.clock.advance(30);
    m.heartbeat();
    // The last heartbeat is at 70 + 20 + 15 + 20 + 4 + 30 = 159 s, so Files has 159 − 70 = 89 s.
    QCOMPARE(f.rows()[2].durationSeconds, 89);
}

void TestSessionManager::waitingWritesGetALastTryAtQuit_data()
{
    QTest::addColumn<bool>("lockCleared");
    QTest::newRow("lock cleared since the last sample") << true;
    QTest::newRow("lock still held") << false;
}

// Tracking's kept writes go with the counts at quit, in order: a record
// closed and two begun under the lock land when it has cleared (the open one
// as an open record), or are named as lost.
void TestSessionManager::waitingWritesGetALastTryAtQuit()
{
    // A 50 ms busy timeout limits how long each write waits on the held lock.
    QFETCH(bool, lockCleared);
    Fixture f;
    f.db->setBusyTimeout(50);
    SessionManager &m = f.make();
    const double start = f.clock.now();
    m.process(tracked(u"Terminal"_s, u"org.gnome.Terminal"_s));
    LockHolder lock(f.db->path());
    lock.block();
    f.clock.advance(20);
    m.process(tracked(u"Kate"_s, u"org.kde.kate"_s));
    f.clock.advance(20);
    m.process(tracked(u"Files"_s, u"org.gnome.Nautilus"_s));
    // Three writes are kept: Terminal's end, Kate's record with its end, and the open Files
    // record.
    QCOMPARE(m.unsavedWriteCount(), 3);
    if (lockCleared)
        lock.release();

    // Returns an empty string when everything landed; otherwise the message names what was not
    // stored and why.
    const QString lost = m.storeWaitingWritesAtQuit();
    // Releases the lock in both cases so the rows can be read.
    lock.release();
    if (!lockCleared) {
        QCOMPARE(lost,
            u"Tidewatch quit without storing these, because another program is holding the database locked: "
            "2 activity records; the end of 1 activity record."_s);
        // Only Terminal's row, as it stood before the lock, is in the database.
        QCOMPARE(f.rows().size(), 1);
        return;
    }
    QCOMPARE(lost, QString());
    QCOMPARE(m.unsavedWriteCount(), 0);
    const QList<ActivityRecord> rows = f.rows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(*rows.at(0).endTime, start + 20);
    QCOMPARE(rows.at(1).appName, u"Kate"_s);
    QCOMPARE(rows.at(1).durationSeconds, 20);
    QCOMPARE(rows.at(2).appName, u"Files"_s);
    QVERIFY(!rows.at(2).endTime);
}

void TestSessionManager::refusedEndOfTheOpenRecordGetsTheLastTryAtQuit_data()
{
    QTest::addColumn<QByteArray>("begin");
    QTest::addColumn<bool>("lockCleared");
    // BEGIN IMMEDIATE blocks other writers, while BEGIN EXCLUSIVE can block readers too, so both
    // kinds of lock are covered.
    for (const char *begin : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
        QTest::addRow("%s, lock cleared before the quit", begin) << QByteArray(begin) << true;
        QTest::addRow("%s, lock still held at the quit", begin) << QByteArray(begin) << false;
    }
}

// Another program holds the write lock over two heartbeats of the record in
// front; the user quits before the next one. The newer refused end is
// stored at quit once the lock is gone, or named with the time it held.
void TestSessionManager::refusedEndOfTheOpenRecordGetsTheLastTryAtQuit()
{
    QFETCH(QByteArray, begin);
    QFETCH(bool, lockCleared);
    Fixture f;
    f.db->setBusyTimeout(50);
    SessionManager &m = f.make();
    const double start = f.clock.now();
    m.process(tracked(u"Terminal"_s, u"org.gnome.Terminal"_s));
    f.clock.advance(30);
    // This heartbeat stores the end at +30 before the lock is taken; the heartbeats at +60 and +90
    // are refused.
    m.heartbeat();
    LockHolder lock(f.db->path(), begin.constData());
    lock.block();
    f.clock.advance(30);
    m.heartbeat();
    f.clock.advance(30);
    m.heartbeat();
    f.clock.advance(2);
    if (lockCleared)
        lock.release();

    const QString lost = m.storeWaitingWritesAtQuit();
    lock.release();
    const QList<ActivityRecord> rows = f.rows();
    QCOMPARE(rows.size(), 1);
    if (!lockCleared) {
        QCOMPARE(lost,
            u"Tidewatch quit without storing these, because another program is holding the database locked: "
            "the end of the current activity, 60 s."_s);
        // The message names 60 s, the time between the stored end (+30) and the newest refused one
        // (+90).
        QCOMPARE(*rows.at(0).endTime, start + 30);
        return;
    }
    QCOMPARE(lost, QString());
    // The quit stores the refused heartbeat's end at +90, not the quit moment at +92.
    QCOMPARE(*rows.at(0).endTime, start + 90);
    QCOMPARE(rows.at(0).durationSeconds, 90);
}

TIDEWATCH_TEST_MAIN(TestSessionManager)
#include "tst_sessionmanager.moc"
