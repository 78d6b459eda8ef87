/*
 * Lends out one connection's prepared statements through Use handles. use() looks the text up in
 * the map and, if the entry is free, marks it busy and lends it. If the entry is busy, or the map
 * is full, it prepares a one-off statement instead. A Use's release() then either resets and
 * clears a cached statement and drops its mark, or finalizes a one-off. The destructor finalizes
 * whatever the map still holds.
 */
#include "data/StatementCache.h"

#include <utility>

#include <sqlite3.h>

StatementCache::Use::Use(Use &&other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr)), m_inUse(std::exchange(other.m_inUse, nullptr))
{
}

StatementCache::Use &StatementCache::Use::operator=(Use &&other) noexcept
{
    if (this != &other) {
        // Gives back whatever this Use held before taking the other's statement, so a reassigned
        // Use never leaves a cached entry marked busy for good.
        release();
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_inUse = std::exchange(other.m_inUse, nullptr);
    }
    return *this;
}

StatementCache::Use::~Use()
{
    release();
}

void StatementCache::Use::release()
{
    if (!m_stmt)
        return;
    if (m_inUse) {
        // Reset comes before the mark is cleared, so the next borrower never gets a statement that
        // is still partway through its rows.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        *m_inUse = false;
    } else {
        sqlite3_finalize(m_stmt);
    }
    m_stmt = nullptr;
    m_inUse = nullptr;
}

StatementCache::~StatementCache()
{
    for (const auto &[sql, entry] : m_entries)
        sqlite3_finalize(entry.stmt);
}

sqlite3_stmt *StatementCache::prepare(const QString &sql, bool persistent) const
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(
        m_db, utf8.constData(), int(utf8.size()), persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

StatementCache::Use StatementCache::use(const QString &sql)
{
    const auto found = m_entries.find(sql);
    if (found != m_entries.end()) {
        Entry &entry = found->second;
        if (entry.inUse)
            return Use(prepare(sql, false), nullptr);
        entry.inUse = true;
        return Use(entry.stmt, &entry.inUse);
    }
    // With 64 entries held, a 65th distinct text is prepared without the persistent flag and
    // finalized after its one use; texts already in the map are still served from it.
    if (size() >= capacity)
        return Use(prepare(sql, false), nullptr);
    sqlite3_stmt *stmt = prepare(sql, true);
    // A failed prepare is not kept: the next use tries again. A text that
    // holds no statement (only a comment) prepares to null without an error.
    if (!stmt)
        return {};
    Entry &entry = m_entries.emplace(sql, Entry {stmt, true}).first->second;
    return Use(stmt, &entry.inUse);
}
