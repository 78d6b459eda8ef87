#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include "data/DBError.h"
#include "data/models/ActivityRecord.h"
#include "data/models/AppSession.h"
#include "data/models/Category.h"
#include "data/models/LearnedRule.h"
#include "data/models/TodoItem.h"
#include "platform/Clock.h"

class ReadConnectionPool;
class StatementCache;
class WalCheckpointer;
struct sqlite3;
struct sqlite3_stmt;

// Time spent on one web domain over a range.
struct DomainTotal
{
    QString domain;
    int seconds = 0;
};

// The columns of one record that totals over a range need, read in place: the
// two texts point into the statement's row and last only until the next row.
struct ActivitySpanRow
{
    double startTime = 0.0;
    // A record still open, with no end time yet, ends at its start plus its duration.
    double endTime = 0.0;
    int durationSeconds = 0;
    std::optional<qint64> categoryID;
    QByteArrayView appName; // UTF-8
    QByteArrayView urlDomain; // UTF-8; empty for none
};

// The one SQLite connection that holds everything lasting: activity records,
// categories, learned rules, tasks and pomodoro counts.
//
// Threads: each operation holds m_queue for its statement work, so the
// operations of all threads run one after another while their callers wait.
// exec() and query() use the connection on the caller's thread without that
// lock (operations call exec() while holding it); the connection is opened in
// SQLite's serialized mode so those calls are safe anyway. Reads called on
// any other thread than the one that made the database (the thread pool's
// loads) run on read-only connections of their own instead, beside the
// writer, so they never hold up a write on the main thread.
//
// The statements the operations run are prepared once per connection and
// reused (StatementCache); exec() and query() prepare theirs for each call.
class Database final
{
public:
    using Binder = std::function<void(sqlite3_stmt *)>;
    using RowHandler = std::function<void(sqlite3_stmt *)>;
    // A prepared statement that finalizes itself, also when a reader throws.
    struct Finalizer
    {
        void operator()(sqlite3_stmt *stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    // How long a statement waits for another connection's lock before it
    // fails with SQLITE_BUSY. Writes run on the main thread, so it is short;
    // the session manager retries what could not be written.
    static constexpr int busyTimeoutMs = 250;
    // Replaces busyTimeoutMs on this connection (tests wait less).
    void setBusyTimeout(int ms);
    int busyTimeout() const { return m_busyTimeoutMs; }

    // Opens (creating the folder and the file when missing), migrates and seeds
    // the database at `path`. Throws DBError when any of it fails; a start
    // that failed for want of disk space says so (SQLITE_FULL).
    explicit Database(const QString &path, const Clock &clock = SystemClock::instance());
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Below this much free space, an I/O error while opening is a full disk.
    static constexpr quint64 minimumFreeBytes = 1024 * 1024;
    // Whether a start that failed with `error`, on a disk with `freeBytes`
    // available (none when unknown), failed because the disk is full.
    static bool startFailedOnFullDisk(const DBError &error, std::optional<quint64> freeBytes);
    // The space available to this user on the disk holding `folder`.
    static std::optional<quint64> freeBytes(const QString &folder);

    // The program's instance at defaultPath(), made on first use. Throws
    // DBError if it cannot be opened; a later call tries again.
    static Database &shared();
    // ~/.local/share/Tidewatch/tracker.db (the user's generic data folder).
    static QString defaultPath();
    QString path() const { return m_path; }
    // Checkpoints of the write-ahead log run on a thread of their own; null
    // when that could not be set up and SQLite checkpoints inside commits.
    const WalCheckpointer *checkpointer() const { return m_checkpointer.get(); }
    // Hands the page caches back to the allocator: the main connection's, and
    // the idle read connections', which close (the dashboard's reads fill them
    // with megabytes nobody needs once it is closed).
    void releaseMemory();

    // Runs one or more statements; throws DBError::execFailed with SQLite's message.
    bool exec(const QString &sql);

    // For a statement that yields at most one value: `read` steps the statement
    // itself. A statement that cannot be prepared gives `empty`.
    template <typename T, typename Reader>
    T query(const QString &sql, const Binder &bind, Reader &&read, T empty = T {})
    {
        const Statement stmt = prepare(sql);
        if (!stmt)
            return empty;
        if (bind)
            bind(stmt.get());
        return read(stmt.get());
    }

    // Runs a read that yields rows, calling `each` per row: on the queue, or
    // on a read connection when called off the database's own thread. Says
    // why when the rows could not all be read (a statement that cannot be
    // prepared yields no rows); the many callers that show an empty result
    // instead need not ask.
    std::optional<DBError> queryRows(const QString &sql, const Binder &bind, const RowHandler &each);

    // Column and parameter helpers (columns count from 0, parameters from 1).
    static std::optional<QString> string(sqlite3_stmt *stmt, int column);
    static void bindText(sqlite3_stmt *stmt, int index, const QString &text);
    static void bindText(sqlite3_stmt *stmt, int index, const std::optional<QString> &text);

    // Activity records. The insert throws on failure; the other writes drop
    // their errors (the two the session manager must retry say whether they
    // landed, and lastWriteError() says why not), and reads give an empty result.
    qint64 insertActivity(const ActivityRecord &record);
    bool updateActivityEnd(qint64 id, double endTime, int duration);
    // Always clears needs-approval, whatever `isApproved` says.
    bool updateActivityCategory(qint64 id, qint64 categoryID, bool isApproved);
    // The user's answer for a waiting record: the category, approved, and
    // the rules learned from it, all or none. Throws DBError.
    void approveActivity(qint64 id, qint64 categoryID, const QList<LearnedRule> &rules);
    // The same for many records at once, all or none, in one transaction
    // that waits for another program's lock once, not once per record.
    // Throws DBError::execFailed when nothing was changed.
    struct CategoryChange
    {
        qint64 activityID = -1;
        qint64 categoryID = 0;
    };
    void updateActivityCategories(const QList<CategoryChange> &changes, bool isApproved);
    // What the edit sheet saves, all or none: the category (approved), the
    // times with their duration and, when given, the notes. Throws DBError.
    void saveActivityEdit(
        qint64 id, qint64 categoryID, double startTime, double endTime, const std::optional<QString> &notes);
    void updateActivityTimes(qint64 id, double startTime, double endTime);
    void updateActivityNotes(qint64 id, const QString &notes);
    bool deleteActivity(qint64 id);
    // Removes every record that started strictly before `cutoff`, whatever it
    // holds; no other table is touched. How many went; none when the delete
    // did not run.
    std::optional<qint64> deleteActivitiesBefore(double cutoff);
    // Why the last of those writes failed, when it did.
    std::optional<DBError> lastWriteError();
    // Records starting in [from, to], both ends included, in ascending start.
    // `failure`, when given, says why the read failed, if it did.
    QList<ActivityRecord> fetchActivities(double from, double to, std::optional<DBError> *failure = nullptr);
    std::optional<ActivityRecord> fetchActivity(qint64 id);
    // Waiting records (need approval, not approved, at least 30 s), newest first.
    QList<ActivityRecord> fetchPendingApprovals(int limit = 10);
    int pendingApprovalCount();
    QList<qint64> fetchTopCategoryIDs(int limit = 6);
    QList<DomainTotal> fetchTopDomains(double from, double to, int limit = 10);
    // The records starting in [from, to], both ends included, in ascending
    // start, one row at a time and without building whole records: a long
    // range's totals read tens of thousands of them.
    void scanActivitySpans(double from, double to, const std::function<void(const ActivitySpanRow &)> &each);

    // Categories and learned rules.
    void saveLearnedRule(const QString &type, const QString &key, qint64 categoryID);
    QList<LearnedRule> fetchLearnedRules();
    QList<Category> fetchCategories();
    // Both throw DBError::execFailed, above all for a name another category has.
    void insertCategory(const Category &category);
    void updateCategory(const Category &category);
    // Moves the category's records to "Other" (21), drops the learned rules
    // that name it and detaches its children, all or nothing. 21 stays.
    void deleteCategory(qint64 id);

    // Totals of the local calendar day containing `date`; a record counts wholly
    // in the day it starts in.
    DaySummary daySummary(double date);
    // One summary per day of the month, dated at each day's midnight; a date
    // the clocks skipped whole (a zone moving across the date line) has none.
    QList<DaySummary> monthSummaries(int year, int month);

    // Today's tasks and the daily pomodoro counts; "today" is the clock's local day.
    QList<TodoItem> fetchTodayTodos();
    // The insert throws on failure; the other writes say whether they landed
    // (lastWriteError() says why not).
    qint64 insertTodo(const QString &title);
    bool updateTodoTitle(qint64 id, const QString &title);
    bool toggleTodoComplete(qint64 id);
    bool incrementTodoPomo(qint64 id);
    bool deleteTodo(qint64 id);
    bool deleteCompletedTodos();
    // Adds one to the count of `day` (a day key), today when none is given.
    bool incrementDailyPomoCount(const std::optional<QString> &day = std::nullopt);
    // The clock's local day as a day key.
    QString todayKey() const;
    // Day key -> count for the days from `from`'s day to `to`'s day, both included.
    QMap<QString, int> fetchDailyPomoCounts(double from, double to);

    // Statements kept prepared on the main connection, and read connections
    // open now (for tests).
    int cachedStatements();
    int readConnections() const;

private:
    void openDB();
    // Finalizes the kept statements and closes every connection.
    void close();
    void migrate();
    // Approved records per category, kept by triggers for fetchTopCategoryIDs.
    void createApprovedCategoryCounts();
    void addColumnIfMissing(const QString &table, const QString &column, const QString &definition);
    void seedCategories();
    QString errMsg() const;
    // Runs `work` in one write transaction, rolled back when it throws DBError.
    void inTransaction(const std::function<void()> &work);

    // Refuses an existing database file (or its -wal and -shm files) that this
    // process may not read and write, before SQLite opens anything.
    void refuseUnwritableFiles() const;
    // The log and index SQLite keeps for the file (beside a link's target),
    // and whether each name was taken before the start.
    struct StartFiles
    {
        QString log;
        QString index;
        bool logWasThere = false;
        bool indexWasThere = false;
    };
    StartFiles startFiles() const;
    // After a refused start, once closed: removes what this start made and
    // nothing a later start needs.
    void removeWhatTheStartMade(const StartFiles &files) const;
    // Refuses a connection that cannot write or a file that belongs to
    // another program, before anything is written to it.
    void checkWritableAndOurs();
    Statement prepare(const QString &sql) const;
    // Prepares, binds and steps one statement on the caller's thread; returns
    // the last inserted row id. Throws `prepareKind` when it cannot be
    // prepared and execFailed when it does not complete.
    qint64 run(const QString &sql, const Binder &bind, DBError::Kind prepareKind = DBError::Kind::execFailed);
    // A write whose failure the caller does not want to hear about, on the
    // queue; true when it completed, and then `changed` (when given) holds
    // the number of rows it wrote.
    bool runDroppingErrors(const QString &sql, const Binder &bind, qint64 *changed = nullptr);
    // The same for a statement whose one parameter is a row id.
    bool runDroppingErrors(const QString &sql, qint64 id);
    QList<ActivityRecord> fetchActivityRows(
        const QString &tail, const Binder &bind, std::optional<DBError> *failure = nullptr);
    // Category id -> productivity, the part of the category list totals need.
    QHash<qint64, Category::Productivity> fetchProductivityByID();

    // The statement work of one operation, under the queue's lock.
    template <typename Work> auto onQueue(Work &&work)
    {
        std::lock_guard<std::mutex> lock(m_queue);
        return work();
    }

    // Runs `work(StatementCache &)` for a read: on this database's own
    // thread on the main connection under the queue's lock, on any other
    // thread on a read connection (the main one when none can be opened).
    template <typename Work> auto onReader(Work &&work);

    sqlite3 *m_db = nullptr;
    std::mutex m_queue;
    // The main connection's statements; guarded by m_queue.
    std::unique_ptr<StatementCache> m_statements;
    std::unique_ptr<ReadConnectionPool> m_readers;
    // The thread that made the database: its reads stay on the main
    // connection, and see what it wrote inside a transaction of its own.
    const std::thread::id m_owner = std::this_thread::get_id();
    // Guarded by m_queue.
    std::optional<DBError> m_lastWriteError;
    std::unique_ptr<WalCheckpointer> m_checkpointer;
    int m_busyTimeoutMs = busyTimeoutMs;
    QString m_path;
    // This start created the database file itself (its exclusive creation succeeded).
    bool m_madeFile = false;
    const Clock &m_clock;
};
