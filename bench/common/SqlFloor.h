#pragma once

#include <QString>

#include <sqlite3.h>

// One statement prepared once on a plain connection of its own to the same
// file, with the program's pragmas but no lock and no wrapper: the least
// SQLite itself needs for an operation's answer. The storage benchmarks set
// each operation beside the floor of the single statement that gives its
// answer.
class SqlFloor final
{
public:
    SqlFloor(const QString &path, const char *sql);
    ~SqlFloor();
    SqlFloor(const SqlFloor &) = delete;
    SqlFloor &operator=(const SqlFloor &) = delete;

    // Binds with `bind`, hands every row to `each`, then resets the
    // statement; returns the number of rows.
    template <typename Bind, typename Each> int run(Bind &&bind, Each &&each)
    {
        bind(m_stmt);
        int rows = 0;
        while (sqlite3_step(m_stmt) == SQLITE_ROW) {
            each(m_stmt);
            ++rows;
        }
        sqlite3_reset(m_stmt);
        return rows;
    }
    template <typename Each> int run(Each &&each)
    {
        return run([](sqlite3_stmt *) {}, std::forward<Each>(each));
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};
