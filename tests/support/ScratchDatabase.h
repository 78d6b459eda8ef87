#pragma once

#include <memory>

#include <QTemporaryDir>
#include <QTest>

#include "data/Database.h"

// A database on a real file in a fresh temporary folder, removed afterwards.
// reopen() closes the connection and opens the same file again, as a second
// start of the program would.
class ScratchDatabase
{
public:
    explicit ScratchDatabase(const Clock &clock = SystemClock::instance()) : m_clock(clock)
    {
        m_path = m_dir.path() + QStringLiteral("/Tidewatch/tracker.db");
        reopen();
    }
    Database &db() { return *m_db; }
    Database *operator->() { return m_db.get(); }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    void reopen()
    {
        m_db.reset();
        m_db = std::make_unique<Database>(m_path, m_clock);
    }
    void close() { m_db.reset(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    const Clock &m_clock;
    std::unique_ptr<Database> m_db;
};
