#include "common/SqlFloor.h"

#include <cstdio>
#include <cstdlib>

#include <QFile>

SqlFloor::SqlFloor(const QString &path, const char *sql)
{
    const auto fail = [this](const char *what) {
        std::fprintf(stderr, "SqlFloor: %s: %s\n", what, sqlite3_errmsg(m_db));
        std::abort();
    };
    if (sqlite3_open_v2(
            QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        fail("open");
    sqlite3_busy_timeout(m_db, 250);
    if (sqlite3_exec(m_db, "PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-4000", nullptr,
            nullptr, nullptr)
        != SQLITE_OK)
        fail("pragmas");
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK)
        fail(sql);
}

SqlFloor::~SqlFloor()
{
    // Finalizing first lets sqlite3_close_v2 close the connection at once rather than leave it
    // open until the statement is freed.
    sqlite3_finalize(m_stmt);
    sqlite3_close_v2(m_db);
}
