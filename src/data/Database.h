#pragma once

#include <functional>
#include <mutex>
#include <optional>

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

struct sqlite3;
struct sqlite3_stmt;

// The one SQLite connection that holds everything lasting: activity records,
// categories, learned rules, tasks and pomodoro counts.
//
// Threads: each operation holds m_queue for its statement work, so the
// operations of all threads run one after another while their callers wait.
// exec() and query() use the connection on the caller's thread without that
// lock (operations call exec() while holding it); the connection is opened in
// SQLite's serialized mode so those calls are safe anyway.
class Database final
{
public:
    using Binder = std::function<void(sqlite3_stmt *)>;
    using RowHandler = std::function<void(sqlite3_stmt *)>;

    // Opens (creating the folder and the file when missing), migrates and seeds
    // the database at `path`. Throws DBError when any of it fails.
    explicit Database(const QString &path, const Clock &clock = SystemClock::instance());
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // The program's instance at defaultPath(), made on first use. Throws
    // DBError if it cannot be opened; a later call tries again.
    static Database &shared();
    // ~/.local/share/Tidewatch/tracker.db (the user's generic data folder).
    static QString defaultPath();
    QString path() const { return m_path; }

    // Runs one or more statements; throws DBError::execFailed with SQLite's message.
    bool exec(const QString &sql);

    // For a statement that yields at most one value: `read` steps the statement
    // itself. A statement that cannot be prepared gives `empty`.
    template <typename T, typename Reader>
    T query(const QString &sql, const Binder &bind, Reader &&read, T empty = T {})
    {
        sqlite3_stmt *stmt = prepare(sql);
        if (!stmt)
            return empty;
        if (bind)
            bind(stmt);
        T value = read(stmt);
        finalize(stmt);
        return value;
    }

    // Runs a statement that yields rows, calling `each` per row, on the queue.
    // A statement that cannot be prepared yields no rows and no error.
    void queryRows(const QString &sql, const Binder &bind, const RowHandler &each);

    // Column and parameter helpers (columns count from 0, parameters from 1).
    static std::optional<QString> string(sqlite3_stmt *stmt, int column);
    static void bindText(sqlite3_stmt *stmt, int index, const QString &text);
    static void bindText(sqlite3_stmt *stmt, int index, const std::optional<QString> &text);

private:
    void openDB();
    void migrate();
    void addColumnIfMissing(const QString &table, const QString &column, const QString &definition);
    void seedCategories();
    QString errMsg() const;

    sqlite3_stmt *prepare(const QString &sql) const;
    static void finalize(sqlite3_stmt *stmt);
    // Prepares, binds and steps one statement on the caller's thread; returns
    // the last inserted row id. Throws `prepareKind` when it cannot be
    // prepared and execFailed when it does not complete.
    qint64 run(const QString &sql, const Binder &bind, DBError::Kind prepareKind = DBError::Kind::execFailed);

    // The statement work of one operation, under the queue's lock.
    template <typename Work> auto onQueue(Work &&work)
    {
        std::lock_guard<std::mutex> lock(m_queue);
        return work();
    }

    sqlite3 *m_db = nullptr;
    std::mutex m_queue;
    QString m_path;
    const Clock &m_clock;
};
