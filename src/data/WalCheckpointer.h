#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include <QByteArray>

struct sqlite3;

// Copies the write-ahead log back into the database file on a thread of its
// own, through a second connection. SQLite would otherwise do it inside
// whichever commit pushes the log past its limit, and those commits run on
// the main thread: about once a minute of tracking, one of them would take
// several milliseconds longer. A passive checkpoint never waits for, nor
// blocks, the main connection's readers and writers.
class WalCheckpointer final
{
public:
    // Log size, in pages, from which a checkpoint is run (SQLite's own default).
    static constexpr int pagesBeforeCheckpoint = 1000;

    // Takes over checkpointing from `main` when a second connection to `path`
    // can be opened; otherwise SQLite keeps checkpointing as it did.
    WalCheckpointer(sqlite3 *main, const QByteArray &path);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer &) = delete;
    WalCheckpointer &operator=(const WalCheckpointer &) = delete;

    bool isRunning() const { return m_thread.joinable(); }
    // Checkpoints completed so far.
    int checkpoints() const;
    // Asks the checkpointing thread to hand its connection's page cache back
    // to the allocator; returns at once.
    void releaseMemory();

private:
    static int walHook(void *self, sqlite3 *db, const char *name, int pages);
    void run();

    sqlite3 *m_main = nullptr;
    sqlite3 *m_own = nullptr;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_wanted = false;
    bool m_releaseWanted = false;
    bool m_stopping = false;
    int m_checkpoints = 0;
};
