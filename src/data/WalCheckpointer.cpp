/*
 * Moves write-ahead log checkpoints onto a dedicated thread with its own read-write connection.
 * The main connection's WAL hook only sets a flag and wakes that thread. run() waits on the
 * condition variable and takes the flags under the mutex. It then checkpoints and/or releases
 * memory with the lock dropped, and counts the checkpoints that succeed. The destructor removes
 * the hook before stopping and joining the thread, and it closes the connection only after the
 * join.
 */
#include "data/WalCheckpointer.h"

#include <utility>

#include <sqlite3.h>

WalCheckpointer::WalCheckpointer(sqlite3 *main, const QByteArray &path) : m_main(main)
{
    // On failure no thread is started, so isRunning() stays false, and both the destructor and
    // releaseMemory() return at once.
    if (sqlite3_open_v2(path.constData(), &m_own, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(m_own);
        m_own = nullptr;
        return;
    }
    m_thread = std::thread([this] { run(); });
    // Replaces SQLite's automatic checkpoint on the main connection.
    sqlite3_wal_hook(m_main, &WalCheckpointer::walHook, this);
}

WalCheckpointer::~WalCheckpointer()
{
    if (!m_thread.joinable())
        return;
    sqlite3_wal_hook(m_main, nullptr, nullptr);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    sqlite3_close_v2(m_own);
}

int WalCheckpointer::checkpoints() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_checkpoints;
}

void WalCheckpointer::releaseMemory()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_releaseWanted = true;
    }
    m_wake.notify_one();
}

int WalCheckpointer::walHook(void *self, sqlite3 *, const char *, int pages)
{
    auto *checkpointer = static_cast<WalCheckpointer *>(self);
    // Called after each commit with the log's size in pages: 999 leaves the flag unset, 1000 sets
    // it.
    if (pages >= pagesBeforeCheckpoint) {
        {
            std::lock_guard<std::mutex> lock(checkpointer->m_mutex);
            checkpointer->m_wanted = true;
        }
        checkpointer->m_wake.notify_one();
    }
    return SQLITE_OK;
}

void WalCheckpointer::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_wanted || m_releaseWanted || m_stopping; });
        if (m_stopping)
            return;
        // Both flags are taken at once, so requests that arrive while a checkpoint runs merge into
        // a single next round.
        const bool checkpoint = std::exchange(m_wanted, false);
        const bool release = std::exchange(m_releaseWanted, false);
        lock.unlock();
        // The connection is this thread's alone (opened without SQLite's mutex).
        const int rc
            = checkpoint ? sqlite3_wal_checkpoint_v2(m_own, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) : -1;
        if (release)
            sqlite3_db_release_memory(m_own);
        lock.lock();
        if (rc == SQLITE_OK)
            ++m_checkpoints;
    }
}
