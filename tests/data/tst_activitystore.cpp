/*
 * Tests the activity operations of Database, each against a fresh ScratchDatabase reached through
 * s-> or s.db(). The helpers build ActivityRecords, list their ids in fetch order, and read the
 * rows of any SQL as text. That text lets a test check the stored table, the approved-count table
 * and SQLite query plans directly, besides the public fetches. The tests cover exact round trips,
 * NULLs for absent fields, the 30-second threshold of the waiting list, ordering, bounds and
 * limits, per-category approved counts after every kind of write, domain totals and concurrent
 * inserts from several threads.
 */
#include "data/Database.h"
#include "support/ScratchDatabase.h"
#include "support/TestMain.h"

#include <thread>
#include <vector>

#include <QSet>

#include <sqlite3.h>

namespace {

// Builds a record of app Editor whose end is start plus duration: record(100, 30) spans 100 to 130
// with durationSeconds 30. The category defaults to 1, and passing std::nullopt leaves it without
// one.
ActivityRecord record(double start, int duration, std::optional<qint64> category = 1)
{
    ActivityRecord r;
    r.appName = QStringLiteral("Editor");
    r.categoryID = category;
    r.startTime = start;
    r.endTime = start + duration;
    r.durationSeconds = duration;
    return r;
}

// A record from record() flagged as needing approval and not yet approved; as pendingBoundary
// shows, it only counts as pending once its duration is at least 30 seconds.
ActivityRecord waiting(double start, int duration)
{
    ActivityRecord r = record(start, duration);
    r.needsApproval = true;
    r.isApproved = false;
    return r;
}

// Keeps the order the fetch returned, so comparing against a list checks ordering as well as
// membership.
QList<qint64> idsOf(const QList<ActivityRecord> &records)
{
    QList<qint64> ids;
    for (const ActivityRecord &r : records)
        ids << r.id;
    return ids;
}

// Every row of a statement, its columns joined by "|".
QStringList rowsOf(Database &db, const QString &sql)
{
    QStringList rows;
    db.queryRows(sql, nullptr, [&](sqlite3_stmt *stmt) {
        QStringList columns;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            columns << Database::string(stmt, i).value_or(QStringLiteral("NULL"));
        rows << columns.join(QLatin1Char('|'));
    });
    return rows;
}

} // namespace

class TestActivityStore : public QObject
{
    Q_OBJECT
private slots:
    // The strings hold quotes, an emoji, SQL-looking text and a newline, and the doubles carry
    // many digits, so any splicing of values into SQL or any float rounding would show up as a
    // mismatch.
    void fullRecordRoundTripsExactly()
    {
        ScratchDatabase s;
        ActivityRecord r;
        r.id = 777; // ignored: the database assigns ids
        r.appName = QStringLiteral("Browser \"Nightly\"");
        r.bundleID = QStringLiteral("org.example.browser");
        r.windowTitle = QStringLiteral("It's a \U0001F600 title; DROP TABLE activities; --");
        r.url = QStringLiteral("https://example.org/a?b='c'&d=\"e\"");
        r.urlDomain = QStringLiteral("example.org");
        r.categoryID = 9;
        r.confidence = 0.6499999999999999;
        r.needsApproval = true;
        r.isApproved = false;
        r.startTime = 1780000000.1234567;
        r.endTime = 1780000123.9876543;
        r.durationSeconds = 123;
        r.isManual = true;
        r.notes = QStringLiteral("line one\nline 'two'");

        const qint64 id = s->insertActivity(r);
        QVERIFY(id > 0);
        QVERIFY(id != r.id);
        const std::optional<ActivityRecord> back = s->fetchActivity(id);
        QVERIFY(back);
        QCOMPARE(back->id, id);
        QCOMPARE(back->appName, r.appName);
        QCOMPARE(back->bundleID, r.bundleID);
        QCOMPARE(back->windowTitle, r.windowTitle);
        QCOMPARE(back->url, r.url);
        QCOMPARE(back->urlDomain, r.urlDomain);
        QCOMPARE(back->categoryID, r.categoryID);
        // QCOMPARE compares doubles fuzzily, so plain == is used to require the stored value bit
        // for bit.
        QVERIFY(back->confidence == r.confidence);
        QCOMPARE(back->needsApproval, true);
        QCOMPARE(back->isApproved, false);
        QVERIFY(back->startTime == r.startTime); // bit-exact, not fuzzy
        QVERIFY(back->endTime && *back->endTime == *r.endTime);
        QCOMPARE(back->durationSeconds, 123);
        QCOMPARE(back->isManual, true);
        QCOMPARE(back->notes, r.notes);

        // The same record again makes a second row.
        QVERIFY(s->insertActivity(r) > id);
    }

    // Only appName and startTime are set; every optional field must read back empty and be stored
    // as SQL NULL rather than as empty text, which the COUNT over the whole table, expecting this
    // one row, checks.
    void absentFieldsStayAbsent()
    {
        ScratchDatabase s;
        ActivityRecord r;
        r.appName = QStringLiteral("Terminal");
        r.startTime = 1000.5;
        const qint64 id = s->insertActivity(r);
        const ActivityRecord back = s->fetchActivity(id).value();
        QVERIFY(!back.bundleID && !back.windowTitle && !back.url && !back.urlDomain);
        QVERIFY(!back.categoryID && !back.endTime && !back.notes);
        QVERIFY(!back.isManual && !back.needsApproval && !back.isApproved);
        QCOMPARE(s->query<qint64>(
                     QStringLiteral("SELECT COUNT(*) FROM activities WHERE bundle_id IS NULL AND window_title IS NULL "
                                    "AND url IS NULL AND url_domain IS NULL AND category_id IS NULL AND end_time IS "
                                    "NULL AND notes IS NULL"),
                     nullptr,
                     [](sqlite3_stmt *st) { return sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0; }),
            1);
        // An id past every inserted row yields an empty optional rather than an error.
        QVERIFY(!s->fetchActivity(id + 100));
    }

    // Flags read as true only when the column holds exactly 1; the raw UPDATE stores 2, which a
    // nonzero test would have read as true.
    void flagsReadTrueOnlyForOne()
    {
        ScratchDatabase s;
        const qint64 id = s->insertActivity(record(10, 40));
        s->exec(
            QStringLiteral("UPDATE activities SET needs_approval=2, is_approved=2, is_manual=2 WHERE id=%1").arg(id));
        const ActivityRecord back = s->fetchActivity(id).value();
        QVERIFY(!back.needsApproval && !back.isApproved && !back.isManual);
    }

    // Category 999 does not exist, so the foreign key refuses the insert. The DBError carries
    // execFailed and SQLite's extended code and is not transient, and the empty fetch over all
    // time shows no row was left behind.
    void unknownCategoryIsRefused()
    {
        ScratchDatabase s;
        try {
            s->insertActivity(record(10, 40, 999));
            QFAIL("stored a record of a category that does not exist");
        } catch (const DBError &e) {
            QCOMPARE(e.kind(), DBError::Kind::execFailed);
            QCOMPARE(e.message(), QStringLiteral("FOREIGN KEY constraint failed"));
            QCOMPARE(e.code(), SQLITE_CONSTRAINT_FOREIGNKEY);
            QVERIFY(!e.isTransient());
        }
        QVERIFY(s->fetchActivities(0, 1e12).isEmpty());
    }

    // A waiting record of 29 s is not pending and one of 30 s is; an approved record, or one that
    // needs no approval, is not pending even at 300 s.
    void pendingBoundary_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<bool>("needsApproval");
        QTest::addColumn<bool>("isApproved");
        QTest::addColumn<bool>("waits");
        QTest::newRow("29 s") << 29 << true << false << false;
        QTest::newRow("30 s") << 30 << true << false << true;
        QTest::newRow("approved") << 300 << true << true << false;
        QTest::newRow("needs nothing") << 300 << false << false << false;
    }
    void pendingBoundary()
    {
        QFETCH(int, duration);
        QFETCH(bool, needsApproval);
        QFETCH(bool, isApproved);
        QFETCH(bool, waits);
        ScratchDatabase s;
        ActivityRecord r = record(100, duration);
        r.needsApproval = needsApproval;
        r.isApproved = isApproved;
        s->insertActivity(r);
        // The count and the fetched list must agree on every row of the table.
        QCOMPARE(s->pendingApprovalCount(), waits ? 1 : 0);
        QCOMPARE(s->fetchPendingApprovals().size(), waits ? 1 : 0);
    }

    // The waiting index follows the writes that move a record in and out of waiting.
    void waitingFollowsHeartbeatAndAnswer()
    {
        ScratchDatabase s;
        // Inserted with duration 0 it is below the threshold; the heartbeat to 30 s makes it
        // pending, and answering with category 4 takes it out again.
        const qint64 id = s->insertActivity(waiting(100, 0));
        QCOMPARE(s->pendingApprovalCount(), 0);
        s->updateActivityEnd(id, 130, 30);
        QCOMPARE(s->pendingApprovalCount(), 1);
        QCOMPARE(idsOf(s->fetchPendingApprovals(1)), QList<qint64>({id}));
        s->updateActivityCategory(id, 4, true);
        QCOMPARE(s->pendingApprovalCount(), 0);
        QVERIFY(s->fetchPendingApprovals(1).isEmpty());
    }

    // Without statistics SQLite plans by the shape of the query, so an empty
    // file shows the plan a year of history gets.
    void approvalQueriesUseTheWaitingIndex_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("uses");
        // COUNT reads only indexed columns, so SQLite reports a covering index; the fetch also
        // needs app_name and notes, so it reports the index plus row lookups.
        QTest::newRow("pendingApprovalCount")
            << "SELECT COUNT(*) FROM activities WHERE needs_approval=1 AND is_approved=0 AND duration_seconds >= 30"
            << "USING COVERING INDEX idx_act_waiting";
        QTest::newRow("fetchPendingApprovals")
            << "SELECT id, app_name, notes\nFROM activities\n"
               "WHERE needs_approval=1 AND is_approved=0 AND duration_seconds >= 30\n"
               "ORDER BY start_time DESC LIMIT 1"
            << "USING INDEX idx_act_waiting";
    }
    void approvalQueriesUseTheWaitingIndex()
    {
        QFETCH(QString, sql);
        QFETCH(QString, uses);
        ScratchDatabase s;
        // Each plan row comes back as its columns joined by "|" and the rows are joined by
        // newlines, so one substring search covers the whole plan, which is printed if the check
        // fails.
        const QString plan = rowsOf(s.db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql).join(QLatin1Char('\n'));
        QVERIFY2(plan.contains(uses), qPrintable(plan));
        // Newest first straight from the index, without sorting the waiting rows.
        QVERIFY2(!plan.contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan));
    }

    // Inserted in start order 100, 300, 200, so the expected newest-first order can only come from
    // sorting by start time, not from insertion order; a limit of 1 keeps just the newest.
    void pendingNewestFirstWithLimit()
    {
        ScratchDatabase s;
        const qint64 older = s->insertActivity(waiting(100, 60));
        const qint64 newest = s->insertActivity(waiting(300, 60));
        const qint64 middle = s->insertActivity(waiting(200, 60));
        QCOMPARE(idsOf(s->fetchPendingApprovals()), QList<qint64>({newest, middle, older}));
        QCOMPARE(idsOf(s->fetchPendingApprovals(1)), QList<qint64>({newest}));
    }

    // Duration is the whole seconds between the bounds: 1060.4 − 1000.5 = 59.9 gives 59, and an
    // end before the start gives 0 rather than a negative value.
    void updateActivityTimes_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("duration");
        QTest::newRow("truncated") << 1000.5 << 1060.4 << 59;
        QTest::newRow("end before start") << 2000.25 << 1000.75 << 0;
    }
    void updateActivityTimes()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(int, duration);
        ScratchDatabase s;
        const qint64 id = s->insertActivity(record(10, 40));
        s->updateActivityTimes(id, start, end);
        const ActivityRecord back = s->fetchActivity(id).value();
        QCOMPARE(back.startTime, start);
        QCOMPARE(back.endTime, std::optional<double>(end));
        QCOMPARE(back.durationSeconds, duration);
    }

    void updatesAndDelete()
    {
        ScratchDatabase s;
        const qint64 id = s->insertActivity(waiting(10, 40));

        // updateActivityEnd stores the end and the duration exactly as passed: end 99.75, duration
        // 89.
        s->updateActivityEnd(id, 99.75, 89);
        ActivityRecord back = s->fetchActivity(id).value();
        QCOMPARE(back.endTime, std::optional<double>(99.75));
        QCOMPARE(back.durationSeconds, 89);

        // Answering without approving still stops the record from waiting.
        s->updateActivityCategory(id, 8, false);
        back = s->fetchActivity(id).value();
        QCOMPARE(back.categoryID, std::optional<qint64>(8));
        QVERIFY(!back.isApproved && !back.needsApproval);
        QCOMPARE(s->pendingApprovalCount(), 0);

        s->updateActivityCategory(id, 999, true); // no such category: dropped, row unchanged
        back = s->fetchActivity(id).value();
        QCOMPARE(back.categoryID, std::optional<qint64>(8));
        QVERIFY(!back.isApproved);

        s->updateActivityNotes(id, QStringLiteral("Tom's notes; ' OR 1=1 --"));
        QCOMPARE(s->fetchActivity(id)->notes, std::optional<QString>(QStringLiteral("Tom's notes; ' OR 1=1 --")));
        s->updateActivityNotes(id, QString());
        QCOMPARE(s->fetchActivity(id)->notes, std::optional<QString>(QString())); // empty, not NULL

        s->deleteActivity(id + 1); // no such row
        QVERIFY(s->fetchActivity(id));
        s->deleteActivity(id);
        QVERIFY(!s->fetchActivity(id));
    }

    // Records exactly at from and at to are included, ones 0.001 s outside either bound are not,
    // and the out-of-order inserts require the result to be sorted by start time ascending.
    void fetchActivitiesIncludesBothBounds()
    {
        ScratchDatabase s;
        const double from = 1780000000.0;
        const double to = from + 86400.0;
        s->insertActivity(record(from - 0.001, 10));
        const qint64 last = s->insertActivity(record(to, 10));
        const qint64 mid = s->insertActivity(record(from + 3600.5, 10));
        const qint64 first = s->insertActivity(record(from, 10));
        s->insertActivity(record(to + 0.001, 10));
        QCOMPARE(idsOf(s->fetchActivities(from, to)), QList<qint64>({first, mid, last}));
    }

    // Category 9 has the most records (10) but none approved, and five approved records have no
    // category; neither shows up. The approved counts rank 3 (three), 7 (two), 5 (one), and a
    // limit of 2 keeps the first two.
    void topCategoriesCountApprovedRecordsOnly()
    {
        ScratchDatabase s;
        const auto add = [&](qint64 category, bool approved, int times) {
            for (int i = 0; i < times; ++i) {
                ActivityRecord r = record(100 + i, 10, category);
                r.isApproved = approved;
                s->insertActivity(r);
            }
        };
        add(3, true, 3);
        add(5, true, 1);
        add(7, true, 2);
        add(9, false, 10);
        ActivityRecord noCategory = record(1, 1, std::nullopt);
        noCategory.isApproved = true;
        for (int i = 0; i < 5; ++i)
            s->insertActivity(noCategory);
        QCOMPARE(s->fetchTopCategoryIDs(), QList<qint64>({3, 7, 5}));
        QCOMPARE(s->fetchTopCategoryIDs(2), QList<qint64>({3, 7}));
    }

    // The top list reads counts that triggers keep; after every kind of write
    // they must equal grouping the approved records themselves.
    void topCategoryCountsFollowEveryWrite_data()
    {
        QTest::addColumn<QString>("write");
        QTest::newRow("insert approved") << "insert";
        QTest::newRow("approve a waiting record") << "approve";
        QTest::newRow("recategorise an approved record") << "recategorise";
        QTest::newRow("answer without approving") << "unapprove";
        QTest::newRow("delete a record") << "delete";
        QTest::newRow("delete a category") << "deleteCategory";
        QTest::newRow("another writer's statement") << "exec";
        QTest::newRow("file from before the counts") << "reopen";
        QTest::newRow("a trigger dropped by hand") << "lost trigger";
    }
    void topCategoryCountsFollowEveryWrite()
    {
        QFETCH(QString, write);
        ScratchDatabase s;
        const auto add = [&](qint64 category, bool approved) {
            ActivityRecord r = record(100, 10, category);
            r.needsApproval = !approved;
            r.isApproved = approved;
            return s->insertActivity(r);
        };
        // Starting approved counts: category 3 has two, 5 one, 8 two, 21 one; the record in 7
        // waits and is not counted. Each case then makes one kind of write.
        const qint64 coding = add(3, true);
        add(3, true);
        add(5, true);
        const qint64 waits = add(7, false);
        const qint64 design = add(8, true);
        add(8, true);
        add(21, true);

        if (write == "insert") {
            add(5, true);
            add(5, true);
        } else if (write == "approve") {
            s->updateActivityCategory(waits, 5, true);
        } else if (write == "recategorise") {
            s->updateActivityCategory(coding, 8, true);
        } else if (write == "unapprove") {
            s->updateActivityCategory(design, 8, false);
        } else if (write == "delete") {
            s->deleteActivity(coding);
        } else if (write == "deleteCategory") {
            s->deleteCategory(8); // its records move to Other
        } else if (write == "exec") {
            // A raw statement goes around Database's methods, so only the triggers can keep the
            // counts in step here.
            s->exec(QStringLiteral("UPDATE activities SET is_approved=0 WHERE category_id=3"));
        } else if (write == "reopen") {
            // Dropping the count table and its three triggers makes the file look like one from
            // before the counts. The insert made in between is never counted, so after reopen the
            // counts must again equal the grouping of the records.
            s->exec(QStringLiteral("DROP TABLE approved_category_counts; DROP TRIGGER approved_counts_insert;"
                                   "DROP TRIGGER approved_counts_delete; DROP TRIGGER approved_counts_update"));
            add(5, true);
            s.reopen();
            add(5, true);
        } else if (write == "lost trigger") {
            // With the delete trigger gone, deleting a record of category 3 leaves its count one
            // too high until the reopen, after which the counts must again match the records.
            s->exec(QStringLiteral("DROP TRIGGER approved_counts_delete"));
            s->deleteActivity(coding);
            s.reopen();
        }
        // The truth: approved records with a category, grouped and counted straight from the
        // activities table.
        const QStringList grouped = rowsOf(s.db(),
            QStringLiteral(
                "SELECT category_id, COUNT(*) FROM activities WHERE is_approved=1 AND category_id IS NOT NULL "
                "GROUP BY category_id ORDER BY category_id"));
        // Only positive counts are compared, so a category whose count fell to zero may keep its
        // row in the count table.
        QCOMPARE(rowsOf(s.db(),
                     QStringLiteral("SELECT category_id, approved FROM approved_category_counts WHERE approved > 0 "
                                    "ORDER BY category_id")),
            grouped);
        // With a limit of 21, the top list has one entry for each category that has approved
        // records.
        QCOMPARE(s->fetchTopCategoryIDs(21).size(), grouped.size());
    }

    void topDomainsSumAndSkipEmptyDomains()
    {
        ScratchDatabase s;
        // Each added record uses start and duration as its range and total; domain may be a value,
        // empty text or absent.
        const auto add = [&](double start, int duration, std::optional<QString> domain) {
            ActivityRecord r = record(start, duration);
            r.urlDomain = domain;
            s->insertActivity(r);
        };
        add(100, 50, QStringLiteral("github.com"));
        add(200, 70, QStringLiteral("github.com"));
        add(300, 100, QStringLiteral("example.org"));
        add(400, 500, std::nullopt);
        add(500, 500, QString());
        add(600, 5, QStringLiteral("a.test"));
        add(5000, 900, QStringLiteral("late.test")); // outside the range
        // Seconds are summed per domain within 100..600: github.com 50 + 70 = 120, example.org
        // 100, a.test 5. The 500 s records with no domain or an empty one are skipped, late.test
        // starts outside the range, and the results are ordered by total descending.
        const QList<DomainTotal> top = s->fetchTopDomains(100, 600);
        QCOMPARE(top.size(), 3);
        QCOMPARE(top.at(0).domain, QStringLiteral("github.com"));
        QCOMPARE(top.at(0).seconds, 120);
        QCOMPARE(top.at(1).domain, QStringLiteral("example.org"));
        QCOMPARE(top.at(2).domain, QStringLiteral("a.test"));
        QCOMPARE(s->fetchTopDomains(100, 600, 1).size(), 1);
    }

    void insertsFromManyThreadsGetTheirOwnIds()
    {
        ScratchDatabase s;
        constexpr int threads = 4;
        constexpr int perThread = 100;
        std::vector<QList<qint64>> ids(threads);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            // Each thread appends only to its own ids[t], so the lists need no lock; start times
            // t·1000 + i differ for all 400 records, and each record already waits at 40 s before
            // its end is moved to 45 s.
            workers.emplace_back([&, t] {
                for (int i = 0; i < perThread; ++i) {
                    const qint64 id = s->insertActivity(waiting(t * 1000 + i, 40));
                    s->updateActivityEnd(id, t * 1000 + i + 45.0, 45);
                    ids[t].append(id);
                }
            });
        }
        // Meanwhile the main thread counts without the operations' lock.
        while (s->pendingApprovalCount() < threads * perThread)
            QThread::yieldCurrentThread();
        for (std::thread &w : workers)
            w.join();
        // If two inserts had been handed the same id, the set would hold fewer than 400.
        QSet<qint64> distinct;
        for (const QList<qint64> &list : ids)
            for (qint64 id : list)
                distinct.insert(id);
        QCOMPARE(distinct.size(), threads * perThread);
        QCOMPARE(s->fetchActivities(0, 1e9).size(), threads * perThread);
    }
};

TIDEWATCH_TEST_MAIN(TestActivityStore)
#include "tst_activitystore.moc"
