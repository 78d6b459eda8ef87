#include "data/Database.h"
#include "support/ScratchDatabase.h"
#include "support/TestMain.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>
#include <sys/stat.h>

#include <QFileInfo>
#include <QSemaphore>
#include <QtConcurrent>

#include <sqlite3.h>

namespace {

ActivityRecord record(double start, int duration, std::optional<qint64> category = 1)
{
    ActivityRecord r;
    r.appName = QStringLiteral("Editor");
    r.urlDomain = QStringLiteral("example.org");
    r.categoryID = category;
    r.startTime = start;
    r.endTime = start + duration;
    r.durationSeconds = duration;
    r.needsApproval = duration >= 60;
    return r;
}

// A few hours of records of several categories, some waiting.
void fill(Database &db)
{
    for (int i = 0; i < 40; ++i)
        db.insertActivity(record(
            1'780'000'000.0 + i * 300, 30 + 7 * i, i % 5 == 0 ? std::nullopt : std::optional<qint64>(1 + i % 4)));
    db.saveLearnedRule(QStringLiteral("domain"), QStringLiteral("example.org"), 2);
    db.insertTodo(QStringLiteral("write"));
    db.incrementDailyPomoCount();
}

// What every read operation answers, in one text to compare.
QString everyRead(Database &db)
{
    QStringList out;
    for (const ActivityRecord &r : db.fetchActivities(0, 2e9))
        out << QString::number(r.id) << QString::number(r.durationSeconds);
    if (const auto one = db.fetchActivity(3))
        out << one->appName;
    for (const ActivityRecord &r : db.fetchPendingApprovals(5))
        out << QString::number(r.id);
    out << QString::number(db.pendingApprovalCount());
    for (qint64 id : db.fetchTopCategoryIDs())
        out << QString::number(id);
    for (const DomainTotal &d : db.fetchTopDomains(0, 2e9))
        out << d.domain << QString::number(d.seconds);
    for (const Category &c : db.fetchCategories())
        out << c.name;
    for (const LearnedRule &r : db.fetchLearnedRules())
        out << r.ruleKey;
    for (const TodoItem &t : db.fetchTodayTodos())
        out << t.title;
    out << QStringList(db.fetchDailyPomoCounts(0, 2e9).keys());
    const DaySummary day = db.daySummary(1'780'000'000.0 + 3600);
    out << QString::number(day.totalSeconds) << QString::number(day.productiveSeconds);
    qint64 spans = 0;
    db.scanActivitySpans(0, 2e9, [&](const ActivitySpanRow &row) { spans += row.durationSeconds; });
    out << QString::number(spans);
    return out.join(QLatin1Char(','));
}

// Runs `work` on a thread of the pool, as the views' loads run, and waits.
// Runs the work on a thread of its own and waits for it. Not QtConcurrent:
// a future's result() runs a task that has not started yet on the waiting
// thread, which on a busy machine would make it a main-thread read.
template <typename Work> auto inBackground(Work work)
{
    std::optional<std::invoke_result_t<Work>> result;
    std::thread thread([&] { result = work(); });
    thread.join();
    return *result;
}

int modeOf(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

class TestConnections : public QObject
{
    Q_OBJECT
private slots:
    // Statements are prepared once and reused: a hundred rounds of every read
    // give what the first gave and keep no more statements than it made.
    void keptStatementsGiveTheSameResultsEveryTime()
    {
        ScratchDatabase s;
        fill(s.db());
        const QString first = everyRead(s.db());
        const int kept = s->cachedStatements();
        QVERIFY(kept > 10);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(everyRead(s.db()), first);
        QCOMPARE(s->cachedStatements(), kept);
        // The same on a read connection of the thread pool.
        for (int i = 0; i < 20; ++i)
            QCOMPARE(inBackground([&] { return everyRead(s.db()); }), first);
    }

    // A kept statement is compiled anew after the schema changed under it,
    // on the main connection and on a read connection alike.
    void keptStatementsFollowSchemaChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("index dropped") << "DROP INDEX idx_act_start";
        QTest::newRow("index added") << "CREATE INDEX by_duration ON activities(duration_seconds)";
        QTest::newRow("column added") << "ALTER TABLE activities ADD COLUMN extra TEXT";
        QTest::newRow("table rebuilt") << "CREATE TABLE copy AS SELECT * FROM categories; DROP TABLE categories; "
                                          "ALTER TABLE copy RENAME TO categories";
    }
    void keptStatementsFollowSchemaChanges()
    {
        QFETCH(QString, change);
        ScratchDatabase s;
        fill(s.db());
        const QString before = everyRead(s.db());
        QCOMPARE(inBackground([&] { return everyRead(s.db()); }), before);
        s->exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
        s->exec(change);
        QCOMPARE(everyRead(s.db()), before);
        QCOMPARE(inBackground([&] { return everyRead(s.db()); }), before);
    }

    // A use that ends early (a reader that throws, a statement whose rows are
    // not all read, a write the constraints refuse, a write the lock refuses)
    // leaves its statement reset and without bindings, ready for the next.
    void failedUseLeavesTheStatementReusable()
    {
        ScratchDatabase s;
        fill(s.db());
        const QList<Category> categories = s->fetchCategories();
        try {
            s->queryRows(QStringLiteral("SELECT id, name, color_hex, icon, productivity, parent_id, is_system, "
                                        "sort_order\nFROM categories ORDER BY sort_order ASC"),
                nullptr, [](sqlite3_stmt *) { throw std::runtime_error("reader failed"); });
            QFAIL("the reader's exception was lost");
        } catch (const std::runtime_error &) {
        }
        QCOMPARE(s->fetchCategories().size(), categories.size());
        // Only the newest of the waiting records was read: the statement still
        // sees the write that follows.
        const QList<ActivityRecord> newest = s->fetchPendingApprovals(1);
        QCOMPARE(newest.size(), 1);
        const qint64 later = s->insertActivity(record(1'790'000'000.0, 90));
        QCOMPARE(s->fetchPendingApprovals(1).value(0).id, later);

        Category parent = categories.first();
        Category child;
        child.name = QStringLiteral("Child");
        child.parentID = parent.id;
        s->insertCategory(child);
        child.name = parent.name; // taken: refused by the unique name
        QVERIFY_THROWS_EXCEPTION(DBError, s->insertCategory(child));
        Category orphan;
        orphan.name = QStringLiteral("Orphan");
        s->insertCategory(orphan);
        const QList<Category> after = s->fetchCategories();
        const auto named = [&](const QString &name) {
            return *std::find_if(after.begin(), after.end(), [&](const Category &c) { return c.name == name; });
        };
        QCOMPARE(named(QStringLiteral("Child")).parentID, std::optional(parent.id));
        QCOMPARE(named(QStringLiteral("Orphan")).parentID, std::nullopt);

        // Another program holds the write lock: the heartbeat fails, and lands
        // once the lock is gone.
        sqlite3 *other = nullptr;
        sqlite3_open(QFile::encodeName(s.path()).constData(), &other);
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        QVERIFY(!s->updateActivityEnd(later, 1'790'000'500.0, 500));
        QVERIFY(s->lastWriteError() && s->lastWriteError()->isTransient());
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QVERIFY(s->updateActivityEnd(later, 1'790'000'500.0, 500));
        QCOMPARE(s->fetchActivity(later)->durationSeconds, 500);
    }

    // An insert whose table is gone fails as one that cannot be prepared, as
    // it did when every call prepared its statement afresh.
    void keptInsertOfADroppedTableFailsToPrepare()
    {
        ScratchDatabase s;
        s->insertActivity(record(1'780'000'000.0, 60));
        s->exec(QStringLiteral("DROP TABLE activities"));
        try {
            s->insertActivity(record(1'780'000'100.0, 60));
            QFAIL("inserted into a dropped table");
        } catch (const DBError &e) {
            QCOMPARE(e.kind(), DBError::Kind::prepareFailed);
            QVERIFY2(e.message().startsWith(QStringLiteral("no such table")), qPrintable(e.message()));
        }
    }

    // A read on the thread pool, on its own connection, sees the write the
    // main thread committed just before it started, every time.
    void backgroundReadSeesTheWriteJustCommitted()
    {
        ScratchDatabase s;
        const double start = 1'780'000'000.0;
        const qint64 id = s->insertActivity(record(start, 10));
        for (int duration = 11; duration < 40; ++duration) {
            s->updateActivityEnd(id, start + duration, duration);
            QCOMPARE(inBackground([&] { return s->fetchActivity(id)->durationSeconds; }), duration);
            QCOMPARE(inBackground([&] { return s->daySummary(start).totalSeconds; }), qint64(duration));
        }
        QVERIFY(s->readConnections() >= 1);
        QVERIFY(s->readConnections() <= QThreadPool::globalInstance()->maxThreadCount());

        // Released (the dashboard closed), the idle read connections close with
        // their caches; the next background read opens one and sees the latest write.
        s->releaseMemory();
        QCOMPARE(s->readConnections(), 0);
        s->updateActivityEnd(id, start + 50, 50);
        QCOMPARE(inBackground([&] { return s->fetchActivity(id)->durationSeconds; }), 50);
    }

    // A release while a background read runs does not wait for it; the
    // read's connection closes with its cache when the read ends, instead of
    // staying open for the next one.
    void releaseDuringAReadClosesItsConnectionAfterwards()
    {
        ScratchDatabase s;
        s->insertActivity(record(1'780'000'000.0, 60));
        s->insertActivity(record(1'780'000'060.0, 60));
        QSemaphore reading;
        QSemaphore released;
        bool gaveUp = false;
        QFuture<void> read = QtConcurrent::run([&] {
            bool first = true;
            s->scanActivitySpans(0, 2e9, [&](const ActivitySpanRow &) {
                if (std::exchange(first, false)) {
                    reading.release();
                    gaveUp = !released.tryAcquire(1, 60'000);
                }
            });
        });
        QVERIFY(reading.tryAcquire(1, 60'000));
        QCOMPARE(s->readConnections(), 1);
        s->releaseMemory();
        released.release();
        read.waitForFinished();
        QVERIFY(!gaveUp);
        QCOMPARE(s->readConnections(), 0);
    }

    // A main-thread write does not wait for a background read: the read is
    // held in the middle of its rows until the write has returned, so with a
    // shared connection the write could only finish by the read giving up.
    // The read keeps the snapshot it started with; the next read sees the write.
    void mainThreadWriteDoesNotWaitForABackgroundRead()
    {
        ScratchDatabase s;
        const double start = 1'780'000'000.0;
        s->insertActivity(record(start, 60));
        const qint64 second = s->insertActivity(record(start + 60, 60));
        QSemaphore reading;
        QSemaphore written;
        bool gaveUp = false;
        QList<int> seen;
        QFuture<void> read = QtConcurrent::run([&] {
            s->scanActivitySpans(0, 2e9, [&](const ActivitySpanRow &row) {
                seen << row.durationSeconds;
                if (seen.size() == 1) {
                    reading.release();
                    gaveUp = !written.tryAcquire(1, 60'000);
                }
            });
        });
        QVERIFY(reading.tryAcquire(1, 60'000));
        QVERIFY(s->updateActivityEnd(second, start + 180, 120));
        written.release();
        read.waitForFinished();
        QVERIFY(!gaveUp);
        QCOMPARE(seen, QList<int>({60, 60}));
        QCOMPARE(inBackground([&] { return s->fetchActivity(second)->durationSeconds; }), 120);
    }

    // Closing after background reads closes their connections before the main
    // one, which folds the log back into the file; the files stay private.
    void readConnectionsCloseCleanly()
    {
        ScratchDatabase s;
        fill(s.db());
        // Eight reads at once, each on a thread of its own (see inBackground).
        std::vector<QString> results(8);
        std::vector<std::thread> reads;
        for (QString &result : results)
            reads.emplace_back([&] { result = everyRead(s.db()); });
        for (std::thread &read : reads)
            read.join();
        for (const QString &result : results)
            QCOMPARE(result, results.front());
        QVERIFY(s->readConnections() >= 1);
        QCOMPARE(modeOf(s.path() + "-shm"), 0600);
        s.close();
        QVERIFY(!QFileInfo::exists(s.path() + "-wal"));
        s.reopen();
        QCOMPARE(s->fetchActivities(0, 2e9).size(), 40);
    }
};

TIDEWATCH_TEST_MAIN(TestConnections)
#include "tst_connections.moc"
