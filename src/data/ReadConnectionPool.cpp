#include "data/ReadConnectionPool.h"

#include <utility>

#include <sqlite3.h>

std::unique_ptr<ReadConnectionPool::Connection> ReadConnectionPool::Connection::open(const QByteArray &path)
{
    sqlite3 *db = nullptr;
    // No mutex of SQLite's own: the pool hands a connection to one thread at
    // a time, and every column read would otherwise take a lock.
    const int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK || sqlite3_exec(db, "PRAGMA cache_size=-4000", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // A reader meets a lock only while the log is being reset or recovered,
    // briefly; off the main thread it may wait for it.
    sqlite3_busy_timeout(db, 1000);
    return std::unique_ptr<Connection>(new Connection(db));
}

ReadConnectionPool::Connection::Connection(sqlite3 *db) : m_db(db), m_statements(std::make_unique<StatementCache>(db))
{
}

ReadConnectionPool::Connection::~Connection()
{
    m_statements.reset();
    sqlite3_close_v2(m_db);
}

ReadConnectionPool::Lease::Lease(ReadConnectionPool *pool, std::unique_ptr<Connection> connection)
    : m_pool(pool), m_connection(std::move(connection))
{
}

ReadConnectionPool::Lease::Lease(Lease &&other) noexcept
    : m_pool(std::exchange(other.m_pool, nullptr)), m_connection(std::move(other.m_connection))
{
}

ReadConnectionPool::Lease::~Lease()
{
    if (m_pool)
        m_pool->giveBack(std::move(m_connection));
}

StatementCache &ReadConnectionPool::Lease::statements() const
{
    return m_connection->statements();
}

ReadConnectionPool::~ReadConnectionPool()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_returned.wait(lock, [this] { return m_leased == 0; });
    m_idle.clear();
}

ReadConnectionPool::Lease ReadConnectionPool::acquire()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_idle.empty()) {
            std::unique_ptr<Connection> connection = std::move(m_idle.back());
            m_idle.pop_back();
            connection->m_generation = m_generation;
            ++m_leased;
            return Lease(this, std::move(connection));
        }
    }
    // Opened outside the lock: opening reads the file's header.
    std::unique_ptr<Connection> connection = Connection::open(m_path);
    if (!connection)
        return {};
    std::lock_guard<std::mutex> lock(m_mutex);
    connection->m_generation = m_generation;
    ++m_leased;
    return Lease(this, std::move(connection));
}

void ReadConnectionPool::giveBack(std::unique_ptr<Connection> connection)
{
    // All under the lock: once the count reaches 0 the pool may be destroyed.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (int(m_idle.size()) < idleKept && connection->m_generation == m_generation)
        m_idle.push_back(std::move(connection));
    else
        connection.reset();
    --m_leased;
    m_returned.notify_all();
}

void ReadConnectionPool::closeIdle()
{
    std::vector<std::unique_ptr<Connection>> closing;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        closing.swap(m_idle);
        ++m_generation;
    }
    // Closed outside the lock, so a read starting meanwhile does not wait for them.
}

int ReadConnectionPool::openConnections() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_idle.size()) + m_leased;
}
