#pragma once

#include <unordered_map>

#include <QHashFunctions>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The statements one connection runs again and again, each prepared once
// (persistent, so SQLite keeps it out of its short-lived lookaside memory)
// and handed out for one use at a time. Preparing is most of the cost of the
// short statements the tracker runs all day.
//
// Not thread-safe: whoever uses the connection serialises the uses of its
// cache too.
class StatementCache final
{
public:
    // Enough for every statement the operations run, with room for the few
    // ad-hoc ones; texts beyond it are prepared for their one use.
    static constexpr qsizetype capacity = 64;

    // One use of a statement: reset, bindings cleared, and given back when
    // it goes, whether the use completed, failed in a step or threw. A reset
    // statement holds no read transaction, so its next use sees every commit
    // made before it.
    class Use final
    {
    public:
        Use() = default;
        Use(Use &&other) noexcept;
        Use &operator=(Use &&other) noexcept;
        ~Use();
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;

        sqlite3_stmt *get() const { return m_stmt; }
        explicit operator bool() const { return m_stmt != nullptr; }

    private:
        friend class StatementCache;
        Use(sqlite3_stmt *stmt, bool *inUse) : m_stmt(stmt), m_inUse(inUse) { }
        void release();

        sqlite3_stmt *m_stmt = nullptr;
        // The cache's mark for this statement; null for a statement prepared
        // for this use alone, which is finalized instead.
        bool *m_inUse = nullptr;
    };

    explicit StatementCache(sqlite3 *db) : m_db(db) { }
    // Finalizes every statement; no use may be outstanding.
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // The statement for `sql`, prepared on first use. A statement already in
    // use (a reader that runs the same text again inside its rows) gets a
    // fresh one for this use. An empty Use when it cannot be prepared; the
    // connection's error says why.
    Use use(const QString &sql);

    // Statements held (for tests).
    qsizetype size() const { return qsizetype(m_entries.size()); }
    // The connection whose statements these are; its error says why a use failed.
    sqlite3 *connection() const { return m_db; }

private:
    struct Entry
    {
        sqlite3_stmt *stmt = nullptr;
        bool inUse = false;
    };

    struct Hash
    {
        size_t operator()(const QString &text) const { return qHash(text); }
    };

    sqlite3_stmt *prepare(const QString &sql, bool persistent) const;

    sqlite3 *m_db = nullptr;
    // The elements of an unordered_map never move once made, so a Use can
    // hold the address of its mark.
    std::unordered_map<QString, Entry, Hash> m_entries;
};
