#include "data/Database.h"
#include "data/WalCheckpointer.h"
#include "support/ScratchDatabase.h"
#include "support/TestMain.h"
#include "support/WriteBlockers.h"

#include <functional>
#include <csignal>
#include <stdexcept>
#include <utility>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace {

qint64 intOf(Database &db, const QString &sql)
{
    return db.query<qint64>(
        sql, nullptr,
        [](sqlite3_stmt *s) -> qint64 { return sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1; }, -2);
}

QStringList columnOf(Database &db, const QString &sql)
{
    QStringList values;
    db.queryRows(
        sql, nullptr, [&](sqlite3_stmt *s) { values << Database::string(s, 0).value_or(QStringLiteral("NULL")); });
    return values;
}

int modeOf(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// A second, plain connection to the same file, for fixtures the program would
// never write itself.
class RawConnection
{
public:
    explicit RawConnection(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        sqlite3_open(QFile::encodeName(path).constData(), &m_db);
    }
    ~RawConnection() { sqlite3_close(m_db); }
    void exec(const char *sql)
    {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const QString message = QString::fromUtf8(error);
            sqlite3_free(error);
            QFAIL(qPrintable(message));
        }
    }

private:
    sqlite3 *m_db = nullptr;
};

// The activities table as files made before manual entries and notes existed.
const char *oldSchema = R"(
CREATE TABLE categories (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE,
    color_hex TEXT NOT NULL DEFAULT '#AEAEB2', icon TEXT NOT NULL DEFAULT 'x', productivity INTEGER NOT NULL DEFAULT 0,
    parent_id INTEGER REFERENCES categories(id), is_system INTEGER NOT NULL DEFAULT 0,
    sort_order INTEGER NOT NULL DEFAULT 999);
CREATE TABLE activities (id INTEGER PRIMARY KEY AUTOINCREMENT, app_name TEXT NOT NULL, bundle_id TEXT,
    window_title TEXT, url TEXT, url_domain TEXT, category_id INTEGER REFERENCES categories(id),
    confidence REAL NOT NULL DEFAULT 1.0, needs_approval INTEGER NOT NULL DEFAULT 0,
    is_approved INTEGER NOT NULL DEFAULT 0, start_time REAL NOT NULL, end_time REAL,
    duration_seconds INTEGER NOT NULL DEFAULT 0, created_at REAL NOT NULL DEFAULT (unixepoch()));
INSERT INTO categories (id, name, is_system, sort_order) VALUES (1, 'Coding', 1, 1), (21, 'Other', 1, 21);
INSERT INTO activities (app_name, bundle_id, category_id, start_time, end_time, duration_seconds, is_approved)
    VALUES ('Editor', 'org.example.editor', 1, 1700000000.5, 1700000060.5, 60, 1);
)";

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Permissions do not stop root, and tests may well run as root: the part
// that must be refused then runs in a child process as "nobody", which owns
// the folder but is held back by its modes. Returns what `work` returned.
constexpr uid_t nobody = 65534;
// The Tidewatch folder inside `dir`, where only the folder's own modes may
// stand in the way (another user reaches it through `dir`).
QString tidewatchFolderIn(const QTemporaryDir &dir)
{
    QFile::setPermissions(dir.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ExeGroup
            | QFileDevice::ExeOther);
    return dir.path() + "/Tidewatch";
}

int asOwnerWithoutRoot(const QString &folder, const std::function<int()> &work)
{
    if (::geteuid() != 0)
        return work();
    for (const QString &path : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        ::chown(QFile::encodeName(folder + "/" + path).constData(), nobody, nobody);
    ::chown(QFile::encodeName(folder).constData(), nobody, nobody);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(99);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    void freshFileHasSchemaPragmasAndSeeds()
    {
        ScratchDatabase s;
        Database &db = s.db();
        QCOMPARE(columnOf(db,
                     "SELECT name FROM sqlite_master WHERE type='table' AND name != 'sqlite_sequence' "
                     "ORDER BY name"),
            QStringList({"activities", "approval_queue", "approved_category_counts", "categories", "daily_pomo_counts",
                "learned_rules", "todo_items"}));
        QCOMPARE(columnOf(db, "SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL ORDER BY name"),
            QStringList({"idx_act_app", "idx_act_approval", "idx_act_start", "idx_act_waiting", "idx_todo_date"}));
        QCOMPARE(columnOf(db, "PRAGMA journal_mode"), QStringList({"wal"}));
        QCOMPARE(intOf(db, "PRAGMA foreign_keys"), 1);
        QCOMPARE(intOf(db, "PRAGMA synchronous"), 1); // NORMAL
        QCOMPARE(intOf(db, "PRAGMA cache_size"), -4000);
        QVERIFY(columnOf(db, "SELECT sql FROM sqlite_master WHERE name='categories'")
                    .value(0)
                    .startsWith("CREATE TABLE categories (\n    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"));
        QVERIFY(columnOf(db, "SELECT sql FROM sqlite_master WHERE name='learned_rules'")
                    .value(0)
                    .endsWith(",\n    UNIQUE(rule_type, rule_key)\n)"));
        QCOMPARE(columnOf(db, "SELECT name FROM pragma_table_info('activities') ORDER BY cid").mid(13),
            QStringList({"created_at", "is_manual", "notes"}));

        QCOMPARE(intOf(db, "SELECT COUNT(*) FROM categories"), 21);
        QCOMPARE(
            intOf(db, "SELECT COUNT(*) FROM categories WHERE is_system=1 AND sort_order=id AND parent_id IS NULL"), 21);
        const QList<Category> &seeded = Category::seeded();
        QStringList expected;
        for (const Category &c : seeded)
            expected
                << QStringLiteral("%1|%2|%3|%4|%5").arg(c.id).arg(c.name, c.colorHex, c.icon).arg(int(c.productivity));
        QCOMPARE(columnOf(db,
                     "SELECT id || '|' || name || '|' || color_hex || '|' || icon || '|' || productivity "
                     "FROM categories ORDER BY id"),
            expected);
    }

    void folderAndFileArePrivate()
    {
        ScratchDatabase s;
        QCOMPARE(modeOf(QFileInfo(s.path()).absolutePath()), 0700);
        QCOMPARE(modeOf(s.path()), 0600);
        s->exec("CREATE TABLE scratch (x)"); // the write-ahead log is made with the file's mode
        QCOMPARE(modeOf(s.path() + "-wal"), 0600);
    }

    void reopeningKeepsTheUsersChanges()
    {
        ScratchDatabase s;
        s->exec("UPDATE categories SET name='Programming' WHERE id=1");
        s->exec("DELETE FROM categories WHERE id=20");
        s.reopen();
        QCOMPARE(columnOf(s.db(), "SELECT name FROM categories WHERE id IN (1, 20)"), QStringList({"Programming"}));
        QCOMPARE(intOf(s.db(), "SELECT COUNT(*) FROM categories"), 20);
        QCOMPARE(intOf(s.db(),
                     "SELECT COUNT(*) FROM pragma_table_info('activities') WHERE name IN "
                     "('is_manual', 'notes')"),
            2);
    }

    void oldFileGainsTheNewColumns()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Tidewatch/tracker.db";
        RawConnection(path).exec(oldSchema);
        Database db(path);
        QCOMPARE(columnOf(db,
                     "SELECT app_name || '|' || COALESCE(is_manual, 'NULL') || '|' || COALESCE(notes, 'NULL') "
                     "FROM activities"),
            QStringList({"Editor|0|NULL"}));
        const QList<ActivityRecord> rows = db.fetchActivities(0, 2e9);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().bundleID, std::optional<QString>("org.example.editor"));
        QCOMPARE(rows.first().startTime, 1700000000.5);
        QCOMPARE(rows.first().durationSeconds, 60);
        QVERIFY(rows.first().isApproved && !rows.first().isManual && !rows.first().notes);
        // The two rows it had are kept and no default is added.
        QCOMPARE(intOf(db, "SELECT COUNT(*) FROM categories"), 2);
    }

    void columnThatCannotBeAddedStopsStartUp()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/tracker.db";
        RawConnection other(path);
        other.exec("PRAGMA journal_mode=WAL");
        other.exec(oldSchema);
        // Another writer holds the file: reading the schema works, the ALTER cannot.
        other.exec("BEGIN IMMEDIATE");
        try {
            Database db(path);
            QFAIL("opened although the new columns could not be added");
        } catch (const DBError &e) {
            QCOMPARE(e.kind(), DBError::Kind::execFailed);
            QCOMPARE(e.message(), QStringLiteral("database is locked"));
        }
        other.exec("COMMIT");
        Database db(path);
        QCOMPARE(
            intOf(db, "SELECT COUNT(*) FROM pragma_table_info('activities') WHERE name IN ('is_manual', 'notes')"), 2);
    }

    void unopenablePathsFail_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("folder below a file") << "file/Tidewatch/tracker.db";
        QTest::newRow("file is a folder") << "folder";
    }
    void unopenablePathsFail()
    {
        QFETCH(QString, relative);
        QTemporaryDir dir;
        QFile(dir.path() + "/file").open(QIODevice::WriteOnly);
        QDir(dir.path()).mkdir("folder");
        try {
            Database db(dir.path() + "/" + relative);
            QFAIL("opened");
        } catch (const DBError &e) {
            QCOMPARE(e.kind(), DBError::Kind::openFailed);
            QVERIFY(!e.message().isEmpty());
            QVERIFY(e.description().startsWith("openFailed: "));
        }
    }

    // A database Tidewatch cannot write, or one that belongs to another
    // program, stops start-up and is left exactly as it was.
    void unwritableOrForeignFilesAreRefusedAndKept_data()
    {
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode");
        QTest::newRow("read-only file") << QByteArray("tidewatch") << 0700 << 0400;
        QTest::newRow("read-only folder") << QByteArray("tidewatch") << 0500 << 0600;
        QTest::newRow("read-only folder, rollback journal")
            << QByteArray("PRAGMA journal_mode=DELETE; CREATE TABLE activities (x);") << 0500 << 0600;
        QTest::newRow("another program's database")
            << QByteArray("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES (1, 'x');")
            << 0700 << 0600;
    }
    void unwritableOrForeignFilesAreRefusedAndKept()
    {
        QFETCH(QByteArray, fixture);
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        QTemporaryDir dir;
        const QString folder = tidewatchFolderIn(dir);
        const QString path = folder + "/tracker.db";
        if (fixture == "tidewatch") {
            Database(path).insertActivity(ActivityRecord::idle(1700000000.0));
        } else {
            RawConnection other(path);
            other.exec(fixture.constData());
        }
        const QByteArray before = fileHash(path);
        QVERIFY(!before.isEmpty());
        ::chmod(QFile::encodeName(path).constData(), fileMode);
        ::chmod(QFile::encodeName(folder).constData(), folderMode);

        const int outcome = asOwnerWithoutRoot(folder, [&] {
            try {
                Database db(path);
                return 1;
            } catch (const DBError &e) {
                if (e.kind() != DBError::Kind::openFailed || e.message().isEmpty())
                    return 2;
                return 0;
            }
        });
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        ::chmod(QFile::encodeName(path).constData(), 0600);
        QCOMPARE(outcome, 0);
        QCOMPARE(fileHash(path), before);
    }

    // Read-only -wal and -shm files left over (the user's sqlite3 opened
    // the file while it was read-only): one refusal names both.
    void everyUnwritableFileIsNamedAtOnce()
    {
        QTemporaryDir dir;
        const QString folder = tidewatchFolderIn(dir);
        const QString path = folder + "/tracker.db";
        Database(path).insertActivity(ActivityRecord::idle(1700000000.0));
        for (const char *suffix : {"-wal", "-shm"}) {
            QFile leftover(path + suffix);
            QVERIFY(leftover.open(QIODevice::WriteOnly));
            leftover.close();
            ::chmod(QFile::encodeName(leftover.fileName()).constData(), 0444);
        }
        const int outcome = asOwnerWithoutRoot(folder, [&] {
            try {
                Database db(path);
                return 1;
            } catch (const DBError &e) {
                std::fprintf(stderr, "%s\n", e.what());
                const bool both = e.message().contains(path + "-wal") && e.message().contains(path + "-shm");
                return both && e.message().contains("can only be read") && e.primaryCode() == SQLITE_READONLY ? 0 : 2;
            }
        });
        QCOMPARE(outcome, 0);
    }

    // An I/O error while opening counts as a full disk only where the disk
    // has no room left; SQLite's own "full" always does.
    void fullDiskIsToldApart_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<qint64>("freeBytes");
        QTest::addColumn<bool>("full");
        QTest::newRow("full, room unknown") << SQLITE_FULL << qint64(-1) << true;
        QTest::newRow("I/O error, nothing free") << SQLITE_IOERR_WRITE << qint64(0) << true;
        QTest::newRow("I/O error, a few pages free") << SQLITE_IOERR_SHMSIZE << qint64(12288) << true;
        QTest::newRow("I/O error, plenty free") << SQLITE_IOERR_READ << qint64(1) << false;
        QTest::newRow("I/O error, room unknown") << SQLITE_IOERR << qint64(-1) << false;
        QTest::newRow("read-only, nothing free") << SQLITE_READONLY << qint64(0) << false;
    }
    void fullDiskIsToldApart()
    {
        QFETCH(int, code);
        QFETCH(qint64, freeBytes);
        QFETCH(bool, full);
        const std::optional<quint64> room = freeBytes < 0 ? std::nullopt
            : freeBytes == 1                              ? std::optional<quint64>(quint64(1) << 34)
                                                          : std::optional<quint64>(freeBytes);
        QCOMPARE(Database::startFailedOnFullDisk(DBError::openFailed("disk I/O error", code), room), full);
    }

    // A start refused for want of room leaves the folder as it found it: no
    // empty log and index beside the untouched file, no empty file after a
    // first start. On a full disk it says so and to free space, not "disk
    // I/O error". Where no tmpfs can be mounted, a limit on the size of the
    // files this process writes refuses the same writes without privilege
    // (SQLite reports those as I/O errors, not as a full disk).
    void refusedStartForWantOfRoomLeavesNoTrace_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<bool>("firstStart");
        QTest::newRow("disk filled after the first run") << true << false;
        QTest::newRow("first start on a full disk") << true << true;
        QTest::newRow("no file may grow, after the first run") << false << false;
        QTest::newRow("no file may grow, first start") << false << true;
    }
    void refusedStartForWantOfRoomLeavesNoTrace()
    {
        QFETCH(bool, fullDisk);
        QFETCH(bool, firstStart);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/disk";
        QDir().mkpath(folder);
        // The mount needs a process of one thread, and the size limit must
        // not reach the test program; the child is one and has its own.
        const pid_t child = ::fork();
        if (child == 0) {
            if (fullDisk && !FullDisk::mountAt(folder))
                ::_exit(77);
            const QString path = folder + "/Tidewatch/tracker.db";
            if (!firstStart)
                Database(path).insertActivity(ActivityRecord::idle(1700000000.0));
            if (fullDisk) {
                QFile filler(folder + "/filler");
                if (!filler.open(QIODevice::WriteOnly))
                    ::_exit(3);
                const QByteArray chunk(4096, 'x');
                while (filler.write(chunk) == chunk.size() && filler.flush()) { }
            } else {
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit none {0, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &none);
            }
            const auto listing = [&] {
                QStringList files;
                for (const QFileInfo &file : QDir(folder + "/Tidewatch").entryInfoList(QDir::Files | QDir::Hidden))
                    files.append(QStringLiteral("%1 %2 %3")
                                     .arg(file.fileName())
                                     .arg(file.size())
                                     .arg(QString::fromLatin1(fileHash(file.filePath()).toHex().left(12))));
                return files.join(QStringLiteral(", "));
            };
            const QString before = listing();
            try {
                Database db(path);
                ::_exit(1);
            } catch (const DBError &e) {
                std::fprintf(stderr, "%s\n", e.what());
                if (fullDisk && !(e.primaryCode() == SQLITE_FULL && e.message().contains("free some space")))
                    ::_exit(2);
            }
            const QString after = listing();
            if (after != before) {
                std::fprintf(stderr, "before: %s\nafter:  %s\n", qPrintable(before), qPrintable(after));
                ::_exit(4);
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        QVERIFY(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77)
            QSKIP("no tmpfs can be mounted here (neither as root nor in a user namespace of our own)");
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    // A database kept elsewhere through a link: on a disk not mounted yet
    // (the link leads nowhere) or as a file the user may only read. A refused
    // start leaves the link, and the file behind it, as they were; once the
    // disk is back, the start reads the record behind the link.
    void refusedStartKeepsALinkedDatabase_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link into a folder that is not there") << true;
        QTest::newRow("link to a read-only file") << false;
    }
    void refusedStartKeepsALinkedDatabase()
    {
        QFETCH(bool, dangling);
        QTemporaryDir dir;
        const QString folder = tidewatchFolderIn(dir);
        const QString target = dir.path() + "/disk/tracker.db";
        Database(target).insertActivity(ActivityRecord::idle(1700000000.0));
        // The other disk's folder lets the user through, whoever they are.
        QFile::setPermissions(dir.path() + "/disk",
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                | QFileDevice::ExeOther);
        const QByteArray before = fileHash(target);
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/tracker.db";
        QVERIFY(QFile::link(target, path));
        if (dangling)
            QVERIFY(QDir(dir.path()).rename("disk", "unmounted"));
        else
            ::chmod(QFile::encodeName(target).constData(), 0400);

        const int outcome = asOwnerWithoutRoot(folder, [&] {
            try {
                Database db(path);
                return 1;
            } catch (const DBError &e) {
                std::fprintf(stderr, "%s\n", e.what());
                return e.kind() == DBError::Kind::openFailed ? 0 : 2;
            }
        });
        QCOMPARE(outcome, 0);
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
            QStringList({"tracker.db"}));
        if (dangling)
            QVERIFY(QDir(dir.path()).rename("unmounted", "disk"));
        ::chmod(QFile::encodeName(target).constData(), 0600);
        QCOMPARE(fileHash(target), before);
        QCOMPARE(QDir(dir.path() + "/disk").entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList({"tracker.db"}));

        Database db(path);
        QCOMPARE(db.fetchActivities(0, 2e9).size(), 1);
    }

    // Another program (the user's sqlite3 shell, a backup) opens the
    // database while a start is under way, writes to it and holds its lock,
    // so the start cannot add its columns. The log the other program wrote
    // its change to appeared during the start, yet it holds that change: the
    // refused start leaves it, and the change is read once the lock is gone.
    void refusedStartKeepsALogWithChanges()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Tidewatch/tracker.db";
        {
            RawConnection fixture(path);
            fixture.exec("PRAGMA journal_mode=WAL");
            fixture.exec(oldSchema);
        }
        QVERIFY(!QFileInfo::exists(path + "-wal"));
        static QString otherPath;
        static sqlite3 *other = nullptr;
        otherPath = path;
        // Runs as each connection of this process opens: the first one is the start's.
        const auto opening = [](sqlite3 *, const char **, const sqlite3_api_routines *) {
            if (other || otherPath.isEmpty())
                return SQLITE_OK;
            const QString opened = std::exchange(otherPath, QString());
            sqlite3_open(QFile::encodeName(opened).constData(), &other);
            sqlite3_exec(other,
                "INSERT INTO activities (app_name, start_time, end_time, duration_seconds) "
                "VALUES ('Shell', 1700000100, 1700000160, 60); BEGIN IMMEDIATE",
                nullptr, nullptr, nullptr);
            return SQLITE_OK;
        };
        using Entry = int (*)(sqlite3 *, const char **, const sqlite3_api_routines *);
        const auto entry = reinterpret_cast<void (*)()>(static_cast<Entry>(opening));
        QCOMPARE(sqlite3_auto_extension(entry), SQLITE_OK);
        try {
            Database db(path);
            QFAIL("opened although another program held the lock");
        } catch (const DBError &e) {
            QCOMPARE(e.message(), QStringLiteral("database is locked"));
        }
        sqlite3_cancel_auto_extension(entry);
        QVERIFY(other);
        QVERIFY2(QFileInfo::exists(path + "-wal"), "the refused start removed the log holding a change");
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(std::exchange(other, nullptr));

        Database db(path);
        QCOMPARE(columnOf(db, "SELECT app_name FROM activities ORDER BY id"), QStringList({"Editor", "Shell"}));
    }

    // Commits on the main thread never copy the log back into the file
    // themselves; a thread of the database's own does, once it is long.
    void logIsCheckpointedInTheBackground()
    {
        ScratchDatabase s;
        QVERIFY(s->checkpointer() && s->checkpointer()->isRunning());
        ActivityRecord record = ActivityRecord::idle(1700000000.0);
        record.windowTitle = QString(8000, u'x'); // pages of its own
        const auto walPages = [&] { return QFileInfo(s.path() + "-wal").size() / 4096; };
        int inserted = 0;
        while (s->checkpointer()->checkpoints() == 0 && walPages() < 3 * WalCheckpointer::pagesBeforeCheckpoint) {
            s->insertActivity(record);
            ++inserted;
        }
        QTRY_VERIFY(s->checkpointer()->checkpoints() > 0);
        QVERIFY(walPages() < 3 * WalCheckpointer::pagesBeforeCheckpoint);
        s.reopen();
        QCOMPARE(s->fetchActivities(0, 2e9).size(), inserted);
    }

    void execReportsTheLibrarysMessage()
    {
        ScratchDatabase s;
        QVERIFY(s->exec("CREATE TABLE a (x); CREATE TABLE b (y)"));
        try {
            s->exec("INSERT INTO nowhere VALUES (1)");
            QFAIL("no error");
        } catch (const DBError &e) {
            QCOMPARE(e.kind(), DBError::Kind::execFailed);
            QCOMPARE(e.message(), QStringLiteral("no such table: nowhere"));
        }
    }

    // A reader that throws must not leave its statement open: an open
    // statement keeps the table busy, so it could no longer be dropped.
    void throwingReaderFinalizesItsStatement_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::newRow("query") << false;
        QTest::newRow("queryRows") << true;
    }
    void throwingReaderFinalizesItsStatement()
    {
        QFETCH(bool, rows);
        ScratchDatabase s;
        s->exec("CREATE TABLE t (x); INSERT INTO t VALUES (1), (2)");
        const auto fail = [](sqlite3_stmt *) { throw std::runtime_error("reader failed"); };
        try {
            if (rows)
                s->queryRows("SELECT x FROM t", nullptr, fail);
            else
                s->query<int>("SELECT x FROM t", nullptr, [&](sqlite3_stmt *stmt) {
                    sqlite3_step(stmt);
                    fail(stmt);
                    return 0;
                });
            QFAIL("the reader's exception was lost");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(s->exec("DROP TABLE t"));
    }

    void unpreparableReadsGiveEmptyResults()
    {
        ScratchDatabase s;
        QCOMPARE(intOf(s.db(), "SELECT nonsense FROM nowhere"), -2);
        bool called = false;
        s->queryRows(
            "SELECT nonsense FROM nowhere", [&](sqlite3_stmt *) { called = true; },
            [&](sqlite3_stmt *) { called = true; });
        QVERIFY(!called);
    }
};

TIDEWATCH_TEST_MAIN(TestDatabase)
#include "tst_database.moc"
