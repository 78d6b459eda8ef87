#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include <QByteArray>

#include "data/StatementCache.h"

struct sqlite3;

// Read-only connections to the database file for the reads that run on other
// threads than the main connection's, each with its own prepared statements.
// The write-ahead log lets them read beside the writer: a background read of
// a month no longer holds the connection that a record change on the main
// thread waits for. A connection serves one read at a time and starts a
// fresh read transaction with each statement, so it sees every commit made
// before the statement started.
class ReadConnectionPool final
{
public:
    // Connections kept open between reads; a read beyond them opens one more
    // and closes it afterwards.
    static constexpr int idleKept = 4;

    // One read-only connection with its statements.
    class Connection final
    {
    public:
        // Null when the file cannot be opened for reading.
        static std::unique_ptr<Connection> open(const QByteArray &path);
        ~Connection();
        Connection(const Connection &) = delete;
        Connection &operator=(const Connection &) = delete;

        StatementCache &statements() { return *m_statements; }

    private:
        friend class ReadConnectionPool;
        explicit Connection(sqlite3 *db);

        sqlite3 *m_db = nullptr;
        std::unique_ptr<StatementCache> m_statements;
        // The pool's closeIdle() count when the connection was leased: one
        // leased before the last closeIdle() is closed when given back.
        quint64 m_generation = 0;
    };

    // One read's connection, given back to the pool when it goes.
    class Lease final
    {
    public:
        Lease() = default;
        Lease(Lease &&other) noexcept;
        Lease &operator=(Lease &&other) = delete;
        ~Lease();
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;

        explicit operator bool() const { return m_connection != nullptr; }
        StatementCache &statements() const;

    private:
        friend class ReadConnectionPool;
        Lease(ReadConnectionPool *pool, std::unique_ptr<Connection> connection);

        ReadConnectionPool *m_pool = nullptr;
        std::unique_ptr<Connection> m_connection;
    };

    explicit ReadConnectionPool(const QByteArray &path) : m_path(path) { }
    // Waits for the reads still running, then closes every connection.
    ~ReadConnectionPool();
    ReadConnectionPool(const ReadConnectionPool &) = delete;
    ReadConnectionPool &operator=(const ReadConnectionPool &) = delete;

    // An idle connection, or a new one; an empty lease when none can be
    // opened (the caller then reads through the main connection).
    Lease acquire();

    // Closes the idle connections (their page caches go with them); those of
    // reads still running close when their read ends. Never waits for a read.
    // The next read opens one again.
    void closeIdle();

    // Connections open now, idle or reading (for tests).
    int openConnections() const;

private:
    void giveBack(std::unique_ptr<Connection> connection);

    const QByteArray m_path;
    mutable std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<std::unique_ptr<Connection>> m_idle;
    int m_leased = 0;
    quint64 m_generation = 0;
};
