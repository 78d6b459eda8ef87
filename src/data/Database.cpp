#include "data/Database.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <sqlite3.h>

#include "data/ReadConnectionPool.h"
#include "data/StatementCache.h"
#include "data/WalCheckpointer.h"
#include "platform/DayKey.h"

namespace {

// Statements older SQLite versions cannot run (unixepoch(), upserts) appear in
// the schema and the operations.
constexpr int minimumSqliteVersion = 3038000;

QString createTable(const char *name, std::initializer_list<const char *> lines)
{
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\n").arg(QLatin1String(name));
    qsizetype i = 0;
    for (const char *line : lines) {
        sql += QStringLiteral("    ") + QString::fromUtf8(line);
        sql += (++i < qsizetype(lines.size())) ? QStringLiteral(",\n") : QStringLiteral("\n");
    }
    sql += QStringLiteral(");");
    return sql;
}

// The Tidewatch folder keeps every window title and URL the user saw, so it is
// made private to the user; only the folder itself is created with 0700, its
// parents get the usual mode.
void createPrivateFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return;
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(QFileInfo(folder).absolutePath()).toStdString(), error);
    const QByteArray native = QFile::encodeName(folder);
    if (!error && ::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        error = std::error_code(errno, std::generic_category());
    if (!error && !QFileInfo(folder).isDir())
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        throw DBError::openFailed(
            QStringLiteral("cannot create the folder %1: %2").arg(folder, QString::fromStdString(error.message())));
}

// Whether anything goes by this name, a link that leads nowhere included.
bool nameTaken(const QString &file)
{
    struct stat status
    {
    };
    return ::lstat(QFile::encodeName(file).constData(), &status) == 0;
}

} // namespace

Database::Database(const QString &path, const Clock &clock) : m_path(path), m_clock(clock)
{
    // A refused start leaves the folder as it found it.
    const StartFiles files = startFiles();
    try {
        openDB();
        migrate();
        seedCategories();
        m_checkpointer = std::make_unique<WalCheckpointer>(m_db, QFile::encodeName(m_path));
        m_readers = std::make_unique<ReadConnectionPool>(QFile::encodeName(m_path));
    } catch (const DBError &error) {
        close();
        removeWhatTheStartMade(files);
        const QString folder = QFileInfo(m_path).absolutePath();
        if (!startFailedOnFullDisk(error, freeBytes(folder)))
            throw;
        throw DBError::openFailed(
            QStringLiteral("the disk that holds %1 is full; free some space on it and start Tidewatch again")
                .arg(folder),
            SQLITE_FULL);
    } catch (...) {
        close();
        removeWhatTheStartMade(files);
        throw;
    }
}

Database::StartFiles Database::startFiles() const
{
    if (m_path.isEmpty())
        return {};
    // SQLite keeps the log and index beside the file a link leads to.
    const QString target = QFileInfo(m_path).canonicalFilePath();
    StartFiles files;
    files.log = (target.isEmpty() ? m_path : target) + QStringLiteral("-wal");
    files.index = (target.isEmpty() ? m_path : target) + QStringLiteral("-shm");
    files.logWasThere = nameTaken(files.log);
    files.indexWasThere = nameTaken(files.index);
    return files;
}

void Database::removeWhatTheStartMade(const StartFiles &files) const
{
    if (files.log.isEmpty())
        return;
    // A name that was there before the start stays whatever it is: a link
    // to a disk not mounted yet is no file to open, yet it is the user's.
    // SQLite removes the -wal and -shm files when it closes the last
    // connection, but not when it cannot use them (a full disk) or another
    // program still has the file open.
    const bool madeLog = !files.logWasThere && nameTaken(files.log);
    const bool madeIndex = !files.indexWasThere && nameTaken(files.index);
    // A database file this start created holds nothing yet, nor do the log
    // and index it made for it.
    if (m_madeFile) {
        for (const auto &[made, file] : {std::pair(madeLog, files.log), std::pair(madeIndex, files.index)})
            if (made)
                QFile::remove(file);
        QFile::remove(m_path);
        return;
    }
    // A log too short for one page written to it (its 32-byte header, a
    // frame's 24-byte header and the smallest page, 512 bytes) holds no
    // change the file needs. One holding changes stays for the next start,
    // and so does the index that goes with it.
    if (madeLog && QFileInfo(files.log).size() < 32 + 24 + 512)
        QFile::remove(files.log);
    if (madeIndex && !nameTaken(files.log))
        QFile::remove(files.index);
}

std::optional<quint64> Database::freeBytes(const QString &folder)
{
    struct statvfs disk
    {
    };
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return std::nullopt;
    return quint64(disk.f_bavail) * disk.f_frsize;
}

bool Database::startFailedOnFullDisk(const DBError &error, std::optional<quint64> freeBytes)
{
    if (error.primaryCode() == SQLITE_FULL)
        return true;
    // Opening needs room for the shared-memory index and the first pages of
    // the log; SQLite reports their failing writes as I/O errors, which on a
    // disk without that room is what happened.
    return error.primaryCode() == SQLITE_IOERR && freeBytes && *freeBytes < minimumFreeBytes;
}

Database::~Database()
{
    close();
}

void Database::close()
{
    m_checkpointer.reset();
    // The read connections first: the main connection, closed last, folds
    // the write-ahead log back into the file.
    m_readers.reset();
    m_statements.reset();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

QString Database::defaultPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    return base + QStringLiteral("/Tidewatch/tracker.db");
}

Database &Database::shared()
{
    // A throwing initialiser leaves the static unmade, so the next call retries.
    static Database instance(defaultPath());
    return instance;
}

void Database::openDB()
{
    if (sqlite3_libversion_number() < minimumSqliteVersion)
        throw DBError::openFailed(QStringLiteral("SQLite 3.38 or later is needed, this system has %1")
                                      .arg(QString::fromLatin1(sqlite3_libversion())));
    if (m_path.isEmpty())
        throw DBError::openFailed(QStringLiteral("no folder for user data could be found"));

    const QFileInfo file(m_path);
    createPrivateFolder(file.absolutePath());

    // Create the file ourselves so that it is private from its first byte;
    // SQLite gives its -wal and -shm files the mode of the database file.
    const QByteArray native = QFile::encodeName(m_path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    m_madeFile = fd >= 0;
    if (fd >= 0)
        ::close(fd);
    else
        refuseUnwritableFiles();

    const int rc = sqlite3_open_v2(
        native.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? errMsg() : QString::fromUtf8(sqlite3_errstr(rc));
        throw DBError::openFailed(message, rc);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    m_statements = std::make_unique<StatementCache>(m_db);

    // Before the first pragma that writes: a file we must not or cannot
    // change stays exactly as it was.
    checkWritableAndOurs();

    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    exec(QStringLiteral("PRAGMA cache_size=-4000"));
}

void Database::refuseUnwritableFiles() const
{
    // SQLite opens a file it may not write read-only without a word, and
    // reading a database in WAL mode makes it create the -wal and -shm files
    // beside it, with the file's own read-only mode. Those would outlive the
    // user's fix of the file's mode and refuse every later start, so the
    // decision falls here, before SQLite touches anything. access() asks with
    // this process's real rights (root may write what is marked read-only).
    // Every file the user must fix is named at once, not one per start.
    QStringList readOnly;
    QStringList unreadable;
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString file = m_path + suffix;
        const QByteArray native = QFile::encodeName(file);
        // A file that is not there (no -wal after a clean exit) is made by SQLite.
        if (::access(native.constData(), F_OK) != 0 || ::access(native.constData(), R_OK | W_OK) == 0)
            continue;
        (::access(native.constData(), R_OK) == 0 ? readOnly : unreadable).append(file);
    }
    if (readOnly.isEmpty() && unreadable.isEmpty())
        return;
    const auto files = [](const QStringList &names) {
        const QString list = names.size() == 1
            ? names.first()
            : names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
        return (names.size() == 1 ? QStringLiteral("the database file ") : QStringLiteral("the database files "))
            + list;
    };
    QStringList parts;
    if (!unreadable.isEmpty())
        parts.append(files(unreadable) + QStringLiteral(" cannot be read"));
    if (!readOnly.isEmpty())
        parts.append(files(readOnly) + QStringLiteral(" can only be read, not written"));
    const bool one = readOnly.size() + unreadable.size() == 1;
    parts.append((one ? QStringLiteral("make it") : QStringLiteral("make them"))
        + QStringLiteral(" readable and writable for your user"));
    throw DBError::openFailed(
        parts.join(QStringLiteral("; ")), unreadable.isEmpty() ? SQLITE_READONLY : SQLITE_CANTOPEN);
}

void Database::checkWritableAndOurs()
{
    // Reading the schema also makes SQLite open the file, and tells us
    // whether it could only open it for reading.
    struct Schema
    {
        bool readable = false;
        int tables = 0;
        bool hasActivities = false;
    };
    const Schema schema = query<Schema>(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type='table'"), nullptr, [](sqlite3_stmt *stmt) {
            Schema found;
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                ++found.tables;
                if (string(stmt, 0) == QStringLiteral("activities"))
                    found.hasActivities = true;
            }
            found.readable = rc == SQLITE_DONE;
            return found;
        });
    if (!schema.readable)
        throw DBError::openFailed(errMsg(), sqlite3_extended_errcode(m_db));
    if (sqlite3_db_readonly(m_db, "main") == 1)
        throw DBError::openFailed(
            QStringLiteral("the database file %1 can only be read, not written").arg(m_path), SQLITE_READONLY);
    // Another program's data is not ours to convert.
    if (schema.tables > 0 && !schema.hasActivities)
        throw DBError::openFailed(
            QStringLiteral("%1 is another program's SQLite database, not Tidewatch's").arg(m_path), SQLITE_MISMATCH);

    // A folder we cannot write lets SQLite open the file read-write and
    // fails only at the first change (it cannot make its journal). A change
    // that is rolled back finds out without altering the file. A lock held
    // by another program is no reason to stop: it will be released.
    char *error = nullptr;
    const int rc = sqlite3_exec(
        m_db, "BEGIN IMMEDIATE; CREATE TABLE tidewatch_write_check (x); ROLLBACK;", nullptr, nullptr, &error);
    const QString message = error ? QString::fromUtf8(error) : errMsg();
    sqlite3_free(error);
    if (sqlite3_get_autocommit(m_db) == 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    const int primary = rc & 0xff;
    if (rc != SQLITE_OK && primary != SQLITE_BUSY && primary != SQLITE_LOCKED)
        throw DBError::openFailed(QStringLiteral("the database %1 cannot be written: %2").arg(m_path, message), rc);
}

void Database::migrate()
{
    exec(createTable("categories",
        {
            "id INTEGER PRIMARY KEY AUTOINCREMENT",
            "name TEXT NOT NULL UNIQUE",
            "color_hex TEXT NOT NULL DEFAULT '#AEAEB2'",
            "icon TEXT NOT NULL DEFAULT '\u2753'",
            "productivity INTEGER NOT NULL DEFAULT 0",
            "parent_id INTEGER REFERENCES categories(id)",
            "is_system INTEGER NOT NULL DEFAULT 0",
            "sort_order INTEGER NOT NULL DEFAULT 999",
        }));
    exec(createTable("activities",
        {
            "id INTEGER PRIMARY KEY AUTOINCREMENT",
            "app_name TEXT NOT NULL",
            "bundle_id TEXT",
            "window_title TEXT",
            "url TEXT",
            "url_domain TEXT",
            "category_id INTEGER REFERENCES categories(id)",
            "confidence REAL NOT NULL DEFAULT 1.0",
            "needs_approval INTEGER NOT NULL DEFAULT 0",
            "is_approved INTEGER NOT NULL DEFAULT 0",
            "start_time REAL NOT NULL",
            "end_time REAL",
            "duration_seconds INTEGER NOT NULL DEFAULT 0",
            "created_at REAL NOT NULL DEFAULT (unixepoch())",
        }));
    exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_act_start ON activities(start_time);"));
    exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_act_app ON activities(app_name);"));
    exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_act_approval ON activities(needs_approval, is_approved);"));
    exec(createTable("approval_queue",
        {
            "id INTEGER PRIMARY KEY AUTOINCREMENT",
            "activity_id INTEGER NOT NULL REFERENCES activities(id)",
            "suggested_category_id INTEGER REFERENCES categories(id)",
            "created_at REAL NOT NULL DEFAULT (unixepoch())",
            "resolved_at REAL",
            "resolved_category_id INTEGER REFERENCES categories(id)",
            "snoozed INTEGER NOT NULL DEFAULT 0",
        }));
    addColumnIfMissing(
        QStringLiteral("activities"), QStringLiteral("is_manual"), QStringLiteral("INTEGER NOT NULL DEFAULT 0"));
    addColumnIfMissing(QStringLiteral("activities"), QStringLiteral("notes"), QStringLiteral("TEXT"));
    exec(createTable("todo_items",
        {
            "id INTEGER PRIMARY KEY AUTOINCREMENT",
            "title TEXT NOT NULL",
            "pomodoro_count INTEGER NOT NULL DEFAULT 0",
            "is_completed INTEGER NOT NULL DEFAULT 0",
            "created_date TEXT NOT NULL",
            "sort_order INTEGER NOT NULL DEFAULT 0",
        }));
    exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_todo_date ON todo_items(created_date);"));
    exec(createTable("daily_pomo_counts",
        {
            "date TEXT PRIMARY KEY",
            "count INTEGER NOT NULL DEFAULT 0",
        }));
    exec(createTable("learned_rules",
        {
            "id INTEGER PRIMARY KEY AUTOINCREMENT",
            "rule_type TEXT NOT NULL",
            "rule_key TEXT NOT NULL",
            "category_id INTEGER NOT NULL REFERENCES categories(id)",
            "updated_at REAL NOT NULL DEFAULT (unixepoch())",
            "UNIQUE(rule_type, rule_key)",
        }));
    // The approval popup and the pending count ask for the waiting records at
    // every session change. idx_act_approval alone still reads every waiting
    // row for its duration, and records that never reach 30 s wait for ever,
    // so those reads grew with the history; this one holds only the records
    // that really wait, and all the columns the two queries test.
    exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_act_waiting\n"
                        "ON activities(needs_approval, is_approved, start_time, duration_seconds)\n"
                        "WHERE needs_approval=1 AND is_approved=0 AND duration_seconds >= 30;"));
    createApprovedCategoryCounts();
}

void Database::createApprovedCategoryCounts()
{
    // Counting approved records by category scans the whole history, tens of
    // milliseconds on a year of data, while the connection is held. Triggers
    // keep the counts current for every writer of the file, this program or
    // any other. Looked up first: a start needs no write lock when they exist.
    const auto complete = [this] {
        return query<qint64>(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                                            "('approved_category_counts', 'approved_counts_insert', "
                                            "'approved_counts_delete', 'approved_counts_update')"),
                   nullptr,
                   [](sqlite3_stmt *stmt) -> qint64 {
                       return sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
                   })
            == 4;
    };
    if (complete())
        return;
    // The table, its triggers and the first count appear together or not at
    // all; counts missing a trigger may have drifted, so they are made anew.
    inTransaction([&] {
        if (!complete()) {
            exec(QStringLiteral(
                "DROP TABLE IF EXISTS approved_category_counts;\n"
                "DROP TRIGGER IF EXISTS approved_counts_insert;\n"
                "DROP TRIGGER IF EXISTS approved_counts_delete;\n"
                "DROP TRIGGER IF EXISTS approved_counts_update;\n"
                "CREATE TABLE approved_category_counts (\n"
                "    category_id INTEGER PRIMARY KEY,\n"
                "    approved INTEGER NOT NULL DEFAULT 0\n"
                ");\n"
                "CREATE TRIGGER approved_counts_insert AFTER INSERT ON activities\n"
                "WHEN NEW.is_approved=1 AND NEW.category_id IS NOT NULL\n"
                "BEGIN\n"
                "    INSERT INTO approved_category_counts (category_id, approved) VALUES (NEW.category_id, 1)\n"
                "    ON CONFLICT(category_id) DO UPDATE SET approved = approved + 1;\n"
                "END;\n"
                "CREATE TRIGGER approved_counts_delete AFTER DELETE ON activities\n"
                "WHEN OLD.is_approved=1 AND OLD.category_id IS NOT NULL\n"
                "BEGIN\n"
                "    UPDATE approved_category_counts SET approved = approved - 1 WHERE category_id = OLD.category_id;\n"
                "END;\n"
                "CREATE TRIGGER approved_counts_update AFTER UPDATE OF is_approved, category_id ON "
                "activities\n"
                "BEGIN\n"
                "    UPDATE approved_category_counts SET approved = approved - 1\n"
                "    WHERE OLD.is_approved=1 AND category_id = OLD.category_id;\n"
                "    INSERT INTO approved_category_counts (category_id, approved)\n"
                "    SELECT NEW.category_id, 1 WHERE NEW.is_approved=1 AND NEW.category_id IS NOT NULL\n"
                "    ON CONFLICT(category_id) DO UPDATE SET approved = approved + 1;\n"
                "END;\n"
                "INSERT INTO approved_category_counts (category_id, approved)\n"
                "SELECT category_id, COUNT(*) FROM activities\n"
                "WHERE is_approved=1 AND category_id IS NOT NULL GROUP BY category_id;"));
        }
    });
}

void Database::inTransaction(const std::function<void()> &work)
{
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        work();
        exec(QStringLiteral("COMMIT"));
    } catch (const DBError &) {
        try {
            exec(QStringLiteral("ROLLBACK"));
        } catch (const DBError &) {
            // SQLite has rolled back on its own already.
        }
        throw;
    }
}

void Database::addColumnIfMissing(const QString &table, const QString &column, const QString &definition)
{
    // Looked up rather than inferred from a failing ALTER: a lock or a full
    // disk would otherwise pass for "already there" and leave every later
    // insert failing on the missing column.
    bool present = false;
    bool readable = false;
    queryRows(QStringLiteral("PRAGMA table_info(%1)").arg(table), nullptr, [&](sqlite3_stmt *stmt) {
        readable = true;
        if (string(stmt, 1) == column)
            present = true;
    });
    if (!readable)
        throw DBError::execFailed(QStringLiteral("cannot read the columns of %1: %2").arg(table, errMsg()));
    if (!present)
        exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, definition));
}

void Database::seedCategories()
{
    const qint64 count
        = query<qint64>(QStringLiteral("SELECT COUNT(*) FROM categories"), nullptr, [](sqlite3_stmt *stmt) -> qint64 {
              return sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
          });
    // Seeded once only: defaults the user deleted stay deleted.
    if (count != 0)
        return;
    const QString sql = QStringLiteral(
        "INSERT OR IGNORE INTO categories (id, name, color_hex, icon, productivity, is_system, sort_order)\n"
        "VALUES (?, ?, ?, ?, ?, 1, ?);");
    for (const Category &c : Category::seeded()) {
        run(sql, [&c](sqlite3_stmt *stmt) {
            sqlite3_bind_int64(stmt, 1, c.id);
            bindText(stmt, 2, c.name);
            bindText(stmt, 3, c.colorHex);
            bindText(stmt, 4, c.icon);
            sqlite3_bind_int(stmt, 5, Category::rawValue(c.productivity));
            sqlite3_bind_int(stmt, 6, c.sortOrder);
        });
    }
}

void Database::setBusyTimeout(int ms)
{
    m_busyTimeoutMs = ms;
    sqlite3_busy_timeout(m_db, ms);
}

QString Database::errMsg() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("unknown");
}

bool Database::exec(const QString &sql)
{
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : QStringLiteral("unknown");
        sqlite3_free(error);
        throw DBError::execFailed(message, rc);
    }
    return true;
}

void Database::Finalizer::operator()(sqlite3_stmt *stmt) const
{
    sqlite3_finalize(stmt);
}

Database::Statement Database::prepare(const QString &sql) const
{
    sqlite3_stmt *raw = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK)
        return nullptr;
    return stmt;
}

template <typename Work> auto Database::onReader(Work &&work)
{
    if (std::this_thread::get_id() != m_owner && m_readers) {
        if (const ReadConnectionPool::Lease reader = m_readers->acquire())
            return work(reader.statements());
    }
    return onQueue([&] { return work(*m_statements); });
}

std::optional<DBError> Database::queryRows(const QString &sql, const Binder &bind, const RowHandler &each)
{
    return onReader([&](StatementCache &statements) -> std::optional<DBError> {
        sqlite3 *connection = statements.connection();
        const StatementCache::Use stmt = statements.use(sql);
        if (!stmt)
            return DBError::prepareFailed(
                QString::fromUtf8(sqlite3_errmsg(connection)), sqlite3_extended_errcode(connection));
        if (bind)
            bind(stmt.get());
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
            each(stmt.get());
        if (rc != SQLITE_DONE)
            return DBError::execFailed(
                QString::fromUtf8(sqlite3_errmsg(connection)), sqlite3_extended_errcode(connection));
        return std::nullopt;
    });
}

qint64 Database::run(const QString &sql, const Binder &bind, DBError::Kind prepareKind)
{
    const StatementCache::Use stmt = m_statements->use(sql);
    if (!stmt)
        throw DBError(prepareKind, errMsg(), sqlite3_extended_errcode(m_db));
    if (bind)
        bind(stmt.get());
    const int rc = sqlite3_step(stmt.get());
    // Read before the reset, which may replace the connection's message.
    const QString message = rc == SQLITE_DONE ? QString() : errMsg();
    const qint64 rowID = sqlite3_last_insert_rowid(m_db);
    if (rc != SQLITE_DONE) {
        // A kept statement is compiled again when the schema has changed
        // (a table dropped); when that fails, the text cannot be prepared
        // any more, as a fresh prepare would have said.
        if (!prepare(sql))
            throw DBError(prepareKind, errMsg(), sqlite3_extended_errcode(m_db));
        throw DBError::execFailed(message, rc);
    }
    return rowID;
}

int Database::cachedStatements()
{
    return onQueue([&] { return int(m_statements->size()); });
}

int Database::readConnections() const
{
    return m_readers ? m_readers->openConnections() : 0;
}

std::optional<QString> Database::string(sqlite3_stmt *stmt, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

void Database::bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    // Up to the terminating zero; SQLITE_TRANSIENT makes SQLite copy the bytes
    // before the temporary goes away.
    sqlite3_bind_text(stmt, index, text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
}

void Database::bindText(sqlite3_stmt *stmt, int index, const std::optional<QString> &text)
{
    if (text)
        bindText(stmt, index, *text);
    else
        sqlite3_bind_null(stmt, index);
}

bool Database::runDroppingErrors(const QString &sql, const Binder &bind, qint64 *changed)
{
    return onQueue([&] {
        try {
            run(sql, bind);
            if (changed)
                *changed = sqlite3_changes64(m_db);
            return true;
        } catch (const DBError &error) {
            // A failed write leaves the row as it was; the few callers that
            // must not lose it ask why.
            m_lastWriteError = error;
            return false;
        }
    });
}

bool Database::runDroppingErrors(const QString &sql, qint64 id)
{
    return runDroppingErrors(sql, [id](sqlite3_stmt *stmt) { sqlite3_bind_int64(stmt, 1, id); });
}

std::optional<DBError> Database::lastWriteError()
{
    return onQueue([&] { return m_lastWriteError; });
}

// ---- Activity records ----

namespace {

const QString saveLearnedRuleSql = QStringLiteral("INSERT INTO learned_rules (rule_type, rule_key, category_id, "
                                                  "updated_at)\nVALUES (?, ?, ?, unixepoch())\n"
                                                  "ON CONFLICT(rule_type, rule_key) DO UPDATE SET\n"
                                                  "    category_id = excluded.category_id, updated_at = unixepoch()");

void bindLearnedRule(sqlite3_stmt *stmt, const LearnedRule &rule)
{
    Database::bindText(stmt, 1, rule.ruleType);
    Database::bindText(stmt, 2, rule.ruleKey);
    sqlite3_bind_int64(stmt, 3, rule.categoryID);
}

const QString activityColumns
    = QStringLiteral("SELECT id, app_name, bundle_id, window_title, url, url_domain, category_id,\n"
                     "       confidence, needs_approval, is_approved, start_time, end_time, duration_seconds,\n"
                     "       COALESCE(is_manual,0), notes\n"
                     "FROM activities");

// Binds the two ends of a range of start times as parameters 1 and 2.
Database::Binder bindRange(double from, double to)
{
    return [from, to](sqlite3_stmt *stmt) {
        sqlite3_bind_double(stmt, 1, from);
        sqlite3_bind_double(stmt, 2, to);
    };
}

std::optional<qint64> optionalInt64(sqlite3_stmt *stmt, int column)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(stmt, column);
}

// Flags read true only when stored as exactly 1.
bool flag(sqlite3_stmt *stmt, int column)
{
    return sqlite3_column_int(stmt, column) == 1;
}

ActivityRecord activityFromStmt(sqlite3_stmt *stmt)
{
    ActivityRecord r;
    r.id = sqlite3_column_int64(stmt, 0);
    r.appName = Database::string(stmt, 1).value_or(QString());
    r.bundleID = Database::string(stmt, 2);
    r.windowTitle = Database::string(stmt, 3);
    r.url = Database::string(stmt, 4);
    r.urlDomain = Database::string(stmt, 5);
    r.categoryID = optionalInt64(stmt, 6);
    r.confidence = sqlite3_column_double(stmt, 7);
    r.needsApproval = flag(stmt, 8);
    r.isApproved = flag(stmt, 9);
    r.startTime = sqlite3_column_double(stmt, 10);
    if (sqlite3_column_type(stmt, 11) != SQLITE_NULL)
        r.endTime = sqlite3_column_double(stmt, 11);
    r.durationSeconds = sqlite3_column_int(stmt, 12);
    r.isManual = flag(stmt, 13);
    r.notes = Database::string(stmt, 14);
    return r;
}

void bindOptionalInt64(sqlite3_stmt *stmt, int index, const std::optional<qint64> &value)
{
    if (value)
        sqlite3_bind_int64(stmt, index, *value);
    else
        sqlite3_bind_null(stmt, index);
}

} // namespace

QList<ActivityRecord> Database::fetchActivityRows(
    const QString &tail, const Binder &bind, std::optional<DBError> *failure)
{
    QList<ActivityRecord> records;
    std::optional<DBError> error
        = queryRows(activityColumns + tail, bind, [&](sqlite3_stmt *stmt) { records.append(activityFromStmt(stmt)); });
    if (failure)
        *failure = std::move(error);
    return records;
}

qint64 Database::insertActivity(const ActivityRecord &r)
{
    static const QString sql
        = QStringLiteral("INSERT INTO activities\n"
                         "(app_name, bundle_id, window_title, url, url_domain, category_id, confidence,\n"
                         " needs_approval, is_approved, start_time, end_time, duration_seconds, is_manual, notes)\n"
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    return onQueue([&] {
        return run(
            sql,
            [&r](sqlite3_stmt *stmt) {
                bindText(stmt, 1, r.appName);
                bindText(stmt, 2, r.bundleID);
                bindText(stmt, 3, r.windowTitle);
                bindText(stmt, 4, r.url);
                bindText(stmt, 5, r.urlDomain);
                bindOptionalInt64(stmt, 6, r.categoryID);
                sqlite3_bind_double(stmt, 7, r.confidence);
                sqlite3_bind_int(stmt, 8, r.needsApproval ? 1 : 0);
                sqlite3_bind_int(stmt, 9, r.isApproved ? 1 : 0);
                sqlite3_bind_double(stmt, 10, r.startTime);
                if (r.endTime)
                    sqlite3_bind_double(stmt, 11, *r.endTime);
                else
                    sqlite3_bind_null(stmt, 11);
                sqlite3_bind_int(stmt, 12, r.durationSeconds);
                sqlite3_bind_int(stmt, 13, r.isManual ? 1 : 0);
                bindText(stmt, 14, r.notes);
            },
            DBError::Kind::prepareFailed);
    });
}

bool Database::updateActivityEnd(qint64 id, double endTime, int duration)
{
    return runDroppingErrors(
        QStringLiteral("UPDATE activities SET end_time=?, duration_seconds=? WHERE id=?"), [&](sqlite3_stmt *stmt) {
            sqlite3_bind_double(stmt, 1, endTime);
            sqlite3_bind_int(stmt, 2, duration);
            sqlite3_bind_int64(stmt, 3, id);
        });
}

bool Database::updateActivityCategory(qint64 id, qint64 categoryID, bool isApproved)
{
    return runDroppingErrors(
        QStringLiteral("UPDATE activities SET category_id=?, is_approved=?, needs_approval=0 WHERE id=?"),
        [&](sqlite3_stmt *stmt) {
            sqlite3_bind_int64(stmt, 1, categoryID);
            sqlite3_bind_int(stmt, 2, isApproved ? 1 : 0);
            sqlite3_bind_int64(stmt, 3, id);
        });
}

void Database::updateActivityCategories(const QList<CategoryChange> &changes, bool isApproved)
{
    if (changes.isEmpty())
        return;
    onQueue([&] {
        // BEGIN IMMEDIATE takes the write lock first, so only it can wait
        // out a lock another program holds; the updates after it never wait.
        inTransaction([&] {
            for (const CategoryChange &change : changes)
                run(QStringLiteral("UPDATE activities SET category_id=?, is_approved=?, needs_approval=0 WHERE id=?"),
                    [&](sqlite3_stmt *stmt) {
                        sqlite3_bind_int64(stmt, 1, change.categoryID);
                        sqlite3_bind_int(stmt, 2, isApproved ? 1 : 0);
                        sqlite3_bind_int64(stmt, 3, change.activityID);
                    });
        });
    });
}

void Database::approveActivity(qint64 id, qint64 categoryID, const QList<LearnedRule> &rules)
{
    onQueue([&] {
        inTransaction([&] {
            run(QStringLiteral("UPDATE activities SET category_id=?, is_approved=1, needs_approval=0 WHERE id=?"),
                [&](sqlite3_stmt *stmt) {
                    sqlite3_bind_int64(stmt, 1, categoryID);
                    sqlite3_bind_int64(stmt, 2, id);
                });
            for (const LearnedRule &rule : rules)
                run(saveLearnedRuleSql, [&](sqlite3_stmt *stmt) { bindLearnedRule(stmt, rule); });
        });
    });
}

void Database::saveActivityEdit(
    qint64 id, qint64 categoryID, double startTime, double endTime, const std::optional<QString> &notes)
{
    const int duration = ActivityRecord::wholeSecondsBetween(startTime, endTime);
    onQueue([&] {
        inTransaction([&] {
            run(QStringLiteral("UPDATE activities SET category_id=?, is_approved=1, needs_approval=0,\n"
                               "start_time=?, end_time=?, duration_seconds=? WHERE id=?"),
                [&](sqlite3_stmt *stmt) {
                    sqlite3_bind_int64(stmt, 1, categoryID);
                    sqlite3_bind_double(stmt, 2, startTime);
                    sqlite3_bind_double(stmt, 3, endTime);
                    sqlite3_bind_int(stmt, 4, duration);
                    sqlite3_bind_int64(stmt, 5, id);
                });
            if (notes)
                run(QStringLiteral("UPDATE activities SET notes=? WHERE id=?"), [&](sqlite3_stmt *stmt) {
                    bindText(stmt, 1, *notes);
                    sqlite3_bind_int64(stmt, 2, id);
                });
        });
    });
}

void Database::updateActivityTimes(qint64 id, double startTime, double endTime)
{
    const int duration = ActivityRecord::wholeSecondsBetween(startTime, endTime);
    runDroppingErrors(QStringLiteral("UPDATE activities SET start_time=?,\nend_time=?, duration_seconds=? WHERE id=?"),
        [&](sqlite3_stmt *stmt) {
            sqlite3_bind_double(stmt, 1, startTime);
            sqlite3_bind_double(stmt, 2, endTime);
            sqlite3_bind_int(stmt, 3, duration);
            sqlite3_bind_int64(stmt, 4, id);
        });
}

void Database::updateActivityNotes(qint64 id, const QString &notes)
{
    runDroppingErrors(QStringLiteral("UPDATE activities SET notes=? WHERE id=?"), [&](sqlite3_stmt *stmt) {
        bindText(stmt, 1, notes);
        sqlite3_bind_int64(stmt, 2, id);
    });
}

bool Database::deleteActivity(qint64 id)
{
    return runDroppingErrors(QStringLiteral("DELETE FROM activities WHERE id=?"), id);
}

std::optional<qint64> Database::deleteActivitiesBefore(double cutoff)
{
    qint64 deleted = 0;
    if (!runDroppingErrors(
            QStringLiteral("DELETE FROM activities WHERE start_time < ?"),
            [cutoff](sqlite3_stmt *stmt) { sqlite3_bind_double(stmt, 1, cutoff); }, &deleted))
        return std::nullopt;
    return deleted;
}

QList<ActivityRecord> Database::fetchActivities(double from, double to, std::optional<DBError> *failure)
{
    return fetchActivityRows(QStringLiteral("\nWHERE start_time >= ? AND start_time <= ?\nORDER BY start_time ASC"),
        bindRange(from, to), failure);
}

std::optional<ActivityRecord> Database::fetchActivity(qint64 id)
{
    const QList<ActivityRecord> rows = fetchActivityRows(
        QStringLiteral(" WHERE id=? LIMIT 1"), [&](sqlite3_stmt *stmt) { sqlite3_bind_int64(stmt, 1, id); });
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QList<ActivityRecord> Database::fetchPendingApprovals(int limit)
{
    return fetchActivityRows(QStringLiteral("\nWHERE needs_approval=1 AND is_approved=0 AND duration_seconds >= 30\n"
                                            "ORDER BY start_time DESC LIMIT ?"),
        [&](sqlite3_stmt *stmt) { sqlite3_bind_int(stmt, 1, limit); });
}

int Database::pendingApprovalCount()
{
    qint64 count = 0;
    queryRows(
        QStringLiteral(
            "SELECT COUNT(*) FROM activities WHERE needs_approval=1 AND is_approved=0 AND duration_seconds >= 30"),
        nullptr, [&](sqlite3_stmt *stmt) { count = sqlite3_column_int64(stmt, 0); });
    return int(count);
}

QList<qint64> Database::fetchTopCategoryIDs(int limit)
{
    QList<qint64> ids;
    // The same list as grouping the approved records by category, read from
    // the counts the triggers keep (see createApprovedCategoryCounts).
    queryRows(
        QStringLiteral("SELECT category_id FROM approved_category_counts\n"
                       "WHERE approved > 0\n"
                       "ORDER BY approved DESC\n"
                       "LIMIT ?"),
        [&](sqlite3_stmt *stmt) { sqlite3_bind_int(stmt, 1, limit); },
        [&](sqlite3_stmt *stmt) { ids.append(sqlite3_column_int64(stmt, 0)); });
    return ids;
}

QList<DomainTotal> Database::fetchTopDomains(double from, double to, int limit)
{
    QList<DomainTotal> domains;
    queryRows(
        QStringLiteral("SELECT url_domain, SUM(duration_seconds) as total\n"
                       "FROM activities\n"
                       "WHERE start_time >= ? AND start_time <= ? AND url_domain IS NOT NULL AND url_domain != ''\n"
                       "GROUP BY url_domain ORDER BY total DESC LIMIT ?"),
        [&](sqlite3_stmt *stmt) {
            sqlite3_bind_double(stmt, 1, from);
            sqlite3_bind_double(stmt, 2, to);
            sqlite3_bind_int(stmt, 3, limit);
        },
        [&](sqlite3_stmt *stmt) {
            if (const auto domain = string(stmt, 0))
                domains.append(DomainTotal {*domain, sqlite3_column_int(stmt, 1)});
        });
    return domains;
}

void Database::scanActivitySpans(double from, double to, const std::function<void(const ActivitySpanRow &)> &each)
{
    const auto text = [](sqlite3_stmt *stmt, int column) {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        return bytes ? QByteArrayView(bytes, sqlite3_column_bytes(stmt, column)) : QByteArrayView();
    };
    ActivitySpanRow row;
    // Every column call takes the serialized connection's lock, so the open
    // record's end is worked out by the statement rather than tested here.
    queryRows(QStringLiteral("SELECT start_time, IFNULL(end_time, start_time + duration_seconds), duration_seconds,\n"
                             "       category_id, app_name, url_domain\n"
                             "FROM activities WHERE start_time >= ? AND start_time <= ?\n"
                             "ORDER BY start_time ASC"),
        bindRange(from, to), [&](sqlite3_stmt *stmt) {
            row.startTime = sqlite3_column_double(stmt, 0);
            row.endTime = sqlite3_column_double(stmt, 1);
            row.durationSeconds = sqlite3_column_int(stmt, 2);
            row.categoryID = optionalInt64(stmt, 3);
            row.appName = text(stmt, 4);
            row.urlDomain = text(stmt, 5);
            each(row);
        });
}

// ---- Categories and learned rules ----

void Database::saveLearnedRule(const QString &type, const QString &key, qint64 categoryID)
{
    runDroppingErrors(saveLearnedRuleSql, [&](sqlite3_stmt *stmt) {
        bindLearnedRule(stmt, LearnedRule {type, key, categoryID});
    });
}

QList<LearnedRule> Database::fetchLearnedRules()
{
    QList<LearnedRule> rules;
    queryRows(
        QStringLiteral("SELECT rule_type, rule_key, category_id FROM learned_rules"), nullptr, [&](sqlite3_stmt *stmt) {
            const auto type = string(stmt, 0);
            const auto key = string(stmt, 1);
            if (type && key)
                rules.append(LearnedRule {*type, *key, sqlite3_column_int64(stmt, 2)});
        });
    return rules;
}

QList<Category> Database::fetchCategories()
{
    QList<Category> categories;
    queryRows(QStringLiteral("SELECT id, name, color_hex, icon, productivity, parent_id, is_system, sort_order\n"
                             "FROM categories ORDER BY sort_order ASC"),
        nullptr, [&](sqlite3_stmt *stmt) {
            Category c;
            c.id = sqlite3_column_int64(stmt, 0);
            c.name = string(stmt, 1).value_or(QString());
            c.colorHex = string(stmt, 2).value_or(QStringLiteral("#AEAEB2"));
            c.icon = string(stmt, 3).value_or(QStringLiteral("\u2753"));
            c.productivity
                = Category::productivityFromRaw(sqlite3_column_int(stmt, 4)).value_or(Category::Productivity::neutral);
            c.parentID = optionalInt64(stmt, 5);
            c.isSystem = flag(stmt, 6);
            c.sortOrder = sqlite3_column_int(stmt, 7);
            categories.append(c);
        });
    return categories;
}

void Database::insertCategory(const Category &c)
{
    onQueue([&] {
        run(QStringLiteral("INSERT INTO categories (name, color_hex, icon, productivity, parent_id, is_system, "
                           "sort_order)\nVALUES (?, ?, ?, ?, ?, 0, ?)"),
            [&](sqlite3_stmt *stmt) {
                bindText(stmt, 1, c.name);
                bindText(stmt, 2, c.colorHex);
                bindText(stmt, 3, c.icon);
                sqlite3_bind_int(stmt, 4, Category::rawValue(c.productivity));
                bindOptionalInt64(stmt, 5, c.parentID);
                sqlite3_bind_int(stmt, 6, c.sortOrder);
            });
    });
}

void Database::updateCategory(const Category &c)
{
    onQueue([&] {
        run(QStringLiteral("UPDATE categories SET name=?, color_hex=?, icon=?, productivity=? WHERE id=?"),
            [&](sqlite3_stmt *stmt) {
                bindText(stmt, 1, c.name);
                bindText(stmt, 2, c.colorHex);
                bindText(stmt, 3, c.icon);
                sqlite3_bind_int(stmt, 4, Category::rawValue(c.productivity));
                sqlite3_bind_int64(stmt, 5, c.id);
            });
    });
}

void Database::deleteCategory(qint64 id)
{
    if (id == Category::otherID)
        return;
    const Binder bindID = [id](sqlite3_stmt *stmt) { sqlite3_bind_int64(stmt, 1, id); };
    onQueue([&] {
        // One transaction: a learned rule or a child naming the category would
        // otherwise make the final delete fail after its records had already
        // been moved to "Other". Its rules go, so the built-in tables decide again.
        inTransaction([&] {
            run(QStringLiteral("UPDATE activities SET category_id=21 WHERE category_id=?"), bindID);
            run(QStringLiteral("DELETE FROM learned_rules WHERE category_id=?"), bindID);
            run(QStringLiteral("UPDATE categories SET parent_id=NULL WHERE parent_id=?"), bindID);
            run(QStringLiteral("DELETE FROM categories WHERE id=?"), bindID);
        });
    });
}

// ---- Day and month summaries ----

namespace {

using ProductivityByID = QHash<qint64, Category::Productivity>;

// Adds one record to a day's totals; records without a positive duration add nothing.
void addToSummary(
    DaySummary &summary, std::optional<qint64> categoryID, qint64 seconds, const ProductivityByID &productivity)
{
    if (seconds <= 0)
        return;
    const qint64 id = categoryID.value_or(Category::otherID);
    summary.totalSeconds += seconds;
    summary.byCategory[id] += seconds;
    if (productivity.value(id, Category::Productivity::neutral) == Category::Productivity::productive)
        summary.productiveSeconds += seconds;
}

} // namespace

ProductivityByID Database::fetchProductivityByID()
{
    // Read as fetchCategories reads the column.
    ProductivityByID productivity;
    queryRows(QStringLiteral("SELECT id, productivity FROM categories"), nullptr, [&](sqlite3_stmt *stmt) {
        productivity.insert(sqlite3_column_int64(stmt, 0),
            Category::productivityFromRaw(sqlite3_column_int(stmt, 1)).value_or(Category::Productivity::neutral));
    });
    return productivity;
}

DaySummary Database::daySummary(double date)
{
    const QDate day = localDate(date);
    const ProductivityByID productivity = fetchProductivityByID();

    DaySummary summary;
    summary.date = date;
    // The two columns the totals need of the records fetchActivities gives
    // for the day, read as it reads them.
    queryRows(QStringLiteral("SELECT category_id, duration_seconds FROM activities\n"
                             "WHERE start_time >= ? AND start_time <= ?"),
        bindRange(startOfDay(day), startOfDay(day.addDays(1))), [&](sqlite3_stmt *stmt) {
            addToSummary(summary, optionalInt64(stmt, 0), sqlite3_column_int(stmt, 1), productivity);
        });
    return summary;
}

QList<DaySummary> Database::monthSummaries(int year, int month)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    // Every day's bounds: day d holds the records starting from bounds[d] to
    // bounds[d + 1], both included, as daySummary reads one day. One range read
    // of the three columns the totals need, bucketed here, costs a fraction of
    // reading whole records day by day. A date the clocks skipped has no
    // moments and no summary, so the day before the date after it is the
    // date before it.
    std::vector<double> bounds;
    QList<DaySummary> summaries;
    for (int d = 0; d < first.daysInMonth(); ++d) {
        const QDate date = first.addDays(d);
        if (!hasMoments(date))
            continue;
        bounds.push_back(startOfDay(date));
        summaries.append(DaySummary {bounds.back()});
    }
    bounds.push_back(startOfDay(first.addMonths(1)));
    const auto days = int(summaries.size());
    const ProductivityByID productivity = fetchProductivityByID();

    queryRows(
        QStringLiteral("SELECT start_time, category_id, duration_seconds FROM activities\n"
                       "WHERE start_time >= ? AND start_time <= ?"),
        [&](sqlite3_stmt *stmt) {
            sqlite3_bind_double(stmt, 1, bounds.front());
            sqlite3_bind_double(stmt, 2, bounds.back());
        },
        [&](sqlite3_stmt *stmt) {
            const double start = sqlite3_column_double(stmt, 0);
            const std::optional<qint64> categoryID = optionalInt64(stmt, 1);
            // Read as the record itself reads it.
            const qint64 seconds = sqlite3_column_int(stmt, 2);
            const auto after = std::upper_bound(bounds.begin(), bounds.end(), start);
            const auto day = int(after - bounds.begin()) - 1;
            if (day >= 0 && day < days)
                addToSummary(summaries[day], categoryID, seconds, productivity);
            // A record starting exactly at a midnight belongs to the day before too.
            if (day > 0 && start == bounds[day])
                addToSummary(summaries[day - 1], categoryID, seconds, productivity);
        });
    return summaries;
}

// ---- Tasks and daily pomodoro counts ----

QString Database::todayKey() const
{
    return dayKey(m_clock.now());
}

QList<TodoItem> Database::fetchTodayTodos()
{
    const QString today = todayKey();
    QList<TodoItem> items;
    queryRows(
        QStringLiteral("SELECT id, title, pomodoro_count, is_completed, created_date, sort_order FROM todo_items "
                       "WHERE created_date = ? ORDER BY sort_order ASC, id ASC"),
        [&](sqlite3_stmt *stmt) { bindText(stmt, 1, today); },
        [&](sqlite3_stmt *stmt) {
            items.append(TodoItem {sqlite3_column_int64(stmt, 0), string(stmt, 1).value_or(QString()),
                sqlite3_column_int(stmt, 2), flag(stmt, 3), string(stmt, 4).value_or(today),
                sqlite3_column_int(stmt, 5)});
        });
    return items;
}

qint64 Database::insertTodo(const QString &title)
{
    const QString today = todayKey();
    return onQueue([&] {
        return run(
            QStringLiteral("INSERT INTO todo_items (title, created_date) VALUES (?, ?)"),
            [&](sqlite3_stmt *stmt) {
                bindText(stmt, 1, title);
                bindText(stmt, 2, today);
            },
            DBError::Kind::prepareFailed);
    });
}

bool Database::updateTodoTitle(qint64 id, const QString &title)
{
    return runDroppingErrors(QStringLiteral("UPDATE todo_items SET title = ? WHERE id = ?"), [&](sqlite3_stmt *stmt) {
        bindText(stmt, 1, title);
        sqlite3_bind_int64(stmt, 2, id);
    });
}

bool Database::toggleTodoComplete(qint64 id)
{
    return runDroppingErrors(QStringLiteral("UPDATE todo_items SET is_completed = NOT is_completed WHERE id = ?"), id);
}

bool Database::incrementTodoPomo(qint64 id)
{
    return runDroppingErrors(
        QStringLiteral("UPDATE todo_items SET pomodoro_count = pomodoro_count + 1 WHERE id = ?"), id);
}

bool Database::deleteTodo(qint64 id)
{
    return runDroppingErrors(QStringLiteral("DELETE FROM todo_items WHERE id = ?"), id);
}

bool Database::deleteCompletedTodos()
{
    const QString today = todayKey();
    return runDroppingErrors(QStringLiteral("DELETE FROM todo_items WHERE is_completed = 1 AND created_date = ?"),
        [&](sqlite3_stmt *stmt) { bindText(stmt, 1, today); });
}

bool Database::incrementDailyPomoCount(const std::optional<QString> &day)
{
    const QString key = day.value_or(todayKey());
    return runDroppingErrors(QStringLiteral("INSERT INTO daily_pomo_counts (date, count) VALUES (?, 1)\n"
                                            "ON CONFLICT(date) DO UPDATE SET count = count + 1"),
        [&](sqlite3_stmt *stmt) { bindText(stmt, 1, key); });
}

QMap<QString, int> Database::fetchDailyPomoCounts(double from, double to)
{
    const QString first = dayKey(from);
    const QString last = dayKey(to);
    QMap<QString, int> counts;
    queryRows(
        QStringLiteral("SELECT date, count FROM daily_pomo_counts WHERE date >= ? AND date <= ?"),
        [&](sqlite3_stmt *stmt) {
            bindText(stmt, 1, first);
            bindText(stmt, 2, last);
        },
        [&](sqlite3_stmt *stmt) {
            if (const auto date = string(stmt, 0))
                counts.insert(*date, sqlite3_column_int(stmt, 1));
        });
    return counts;
}

// Every connection's page cache: the main connection's, once the operation
// running on it ends; the checkpointer's, on its own thread; the read
// connections', which close when idle or else when their read ends. It waits
// for the operation running on the main connection, so the program calls it
// off the main thread.
void Database::releaseMemory()
{
    onQueue([this] { sqlite3_db_release_memory(m_db); });
    if (m_checkpointer)
        m_checkpointer->releaseMemory();
    // Each read connection keeps a page cache of its own.
    if (m_readers)
        m_readers->closeIdle();
}
