#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include "data/Database.h"

// Something outside the program that keeps the database from being written
// for a while: another connection holding the write lock (a backup, the
// user's sqlite3 shell), or a disk with no room left.
class WriteBlocker
{
public:
    virtual ~WriteBlocker() = default;
    virtual void block() = 0;
    virtual void release() = 0;
};

class LockHolder final : public WriteBlocker
{
public:
    // `begin` takes the lock: BEGIN IMMEDIATE, or BEGIN EXCLUSIVE as some tools do.
    explicit LockHolder(const QString &path, const char *begin = "BEGIN IMMEDIATE") : m_begin(begin)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &m_db);
    }
    ~LockHolder() override { sqlite3_close(m_db); }
    void block() override { QCOMPARE(sqlite3_exec(m_db, m_begin, nullptr, nullptr, nullptr), SQLITE_OK); }
    void release() override { sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); }

private:
    sqlite3 *m_db = nullptr;
    const char *m_begin;
};

// Where no tmpfs can be mounted: the database may not grow by a page, which
// SQLite reports exactly as it reports a full disk. A change that fits in the
// pages the file has (an update, a delete, a short row) still lands.
class PageLimit final : public WriteBlocker
{
public:
    explicit PageLimit(Database &db) : m_db(db) { }
    void block() override
    {
        const int pages = m_db.query<int>(QStringLiteral("PRAGMA page_count"), nullptr,
            [](sqlite3_stmt *stmt) { return sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0; });
        m_db.exec(QStringLiteral("PRAGMA max_page_count=%1").arg(pages));
    }
    void release() override { m_db.exec(QStringLiteral("PRAGMA max_page_count=4294967294")); }

private:
    Database &m_db;
};

// A small tmpfs of this process's own (a private mount namespace, so nothing
// outside the test sees it), filled to the last byte.
class FullDisk final : public WriteBlocker
{
public:
    static bool mountAt(const QString &folder)
    {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (uid != 0) {
            // Without root, a user namespace of our own in which we are root.
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return false;
            const auto write = [](const char *path, const QByteArray &text) {
                QFile file(QString::fromLatin1(path));
                return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
            };
            write("/proc/self/setgroups", "deny");
            if (!write("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(uid) + " 1")
                || !write("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(gid) + " 1"))
                return false;
        } else if (::unshare(CLONE_NEWNS) != 0) {
            return false;
        }
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=2m") == 0;
    }
    explicit FullDisk(const QString &folder) : m_folder(folder), m_filler(folder + QStringLiteral("/filler")) { }
    ~FullDisk() override { ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH); }
    void block() override
    {
        QFile filler(m_filler);
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray chunk(4096, 'x');
        while (filler.write(chunk) == chunk.size() && filler.flush()) { }
    }
    void release() override { QFile::remove(m_filler); }

private:
    QString m_folder;
    QString m_filler;
};

// A change of many rows that fails partway, as a constraint would refuse
// one row: the `nth` row that `change` touches (a row updated in activities
// unless told otherwise) is refused, after the rows and statements before it
// went through (counted in a table the same statements change, so a
// rolled-back change is not counted).
class MidwayRefusal final : public WriteBlocker
{
public:
    MidwayRefusal(Database &db, int nth, const QString &change = QStringLiteral("UPDATE ON activities"))
        : m_db(db), m_nth(nth), m_change(change)
    {
    }
    void block() override
    {
        m_db.exec(QStringLiteral("CREATE TABLE changes_seen(n INTEGER); INSERT INTO changes_seen VALUES (0);"
                                 "CREATE TRIGGER refuse_midway BEFORE %1 BEGIN"
                                 " UPDATE changes_seen SET n = n + 1;"
                                 " SELECT RAISE(ABORT, 'refused midway') WHERE (SELECT n FROM changes_seen) = %2;"
                                 " END")
                      .arg(m_change)
                      .arg(m_nth));
    }
    void release() override { m_db.exec(QStringLiteral("DROP TRIGGER refuse_midway; DROP TABLE changes_seen")); }

private:
    Database &m_db;
    int m_nth;
    QString m_change;
};
