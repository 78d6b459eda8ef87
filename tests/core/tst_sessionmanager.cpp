#include <algorithm>
#include <memory>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/CategoryEngine.h"
#include "core/SessionManager.h"
#include "data/Database.h"
#include "fakes/TestClock.h"
#include "support/TestMain.h"

using namespace Qt::StringLiterals;
using OptText = std::optional<QString>;
using Rule = std::pair<QString, QString>;

namespace {

RawActivity tracked(const QString &app, const OptText &bundle = std::nullopt, const OptText &domain = std::nullopt,
    const OptText &title = std::nullopt, const OptText &url = std::nullopt)
{
    return RawActivity {app, bundle, title, url, domain, false, 0.0};
}

RawActivity away(double idleSeconds = 130.0)
{
    return RawActivity {u"Away"_s, std::nullopt, u"Away / Break"_s, std::nullopt, std::nullopt, true, idleSeconds};
}

// Queued publications arrive in a later turn of the event loop.
void drain()
{
    QCoreApplication::processEvents();
}

struct Fixture
{
    QTemporaryDir dir;
    TestClock clock;
    std::unique_ptr<Database> db;
    CategoryEngine engine;
    std::unique_ptr<SessionManager> manager;

    Fixture() { db = std::make_unique<Database>(dir.filePath(u"tracker.db"_s), clock); }

    SessionManager &make()
    {
        manager = std::make_unique<SessionManager>(*db, engine, clock);
        drain();
        return *manager;
    }

    QList<ActivityRecord> rows() { return db->fetchActivities(0, 1e12); }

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
    void failedInsertLeavesNoOpenRecord();
    void recordPublishedBeforeCount();
    void idleSample();
    void publishesOnlyRealChanges();
    void resolveApproval_data();
    void resolveApproval();
    void resolveMissingRecord();
    void startupLoadsRulesAndCount();
    void deletedCategoryFallsBackToOther();
    void sleepEndsRecordWhenLastSeen_data();
    void sleepEndsRecordWhenLastSeen();
    void clockSteppingBack_data();
    void clockSteppingBack();
};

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

void TestSessionManager::closeBoundary_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("duration");
    QTest::newRow("4.9 s is deleted") << 4.9 << false << 0;
    QTest::newRow("5.0 s is kept") << 5.0 << true << 5;
    QTest::newRow("65.7 s") << 65.7 << true << 65;
}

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
    drain();
    QCOMPARE(m.pendingApprovalCount(), 0);
    f.clock.advance(30);
    m.heartbeat();
    QCOMPARE(m.nextPendingApproval()->id, row.id);
    m.refreshApprovalCount();
    drain();
    QCOMPARE(m.pendingApprovalCount(), 1);
}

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
    drain();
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

void TestSessionManager::resolveMissingRecord()
{
    Fixture f;
    SessionManager &m = f.make();
    QSignalSpy counted(&m, &SessionManager::pendingApprovalCountChanged);
    m.resolveApproval(4711, 8);
    drain();
    QVERIFY(f.rules().isEmpty());
    // The count was recounted and stayed 0: nothing to announce.
    QCOMPARE(counted.size(), 0);
}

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
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
    rows.removeLast(); // the open Files record
    QList<int> stored;
    for (const ActivityRecord &r : rows) {
        stored.append(r.durationSeconds);
        QVERIFY(*r.endTime >= r.startTime);
    }
    QCOMPARE(stored, durations);
    if (usedFor > 0) {
        QCOMPARE(rows.first().id, first);
        QCOMPARE(*rows.first().endTime, lastSeen);
    }
}

TIDEWATCH_TEST_MAIN(TestSessionManager)
#include "tst_sessionmanager.moc"
