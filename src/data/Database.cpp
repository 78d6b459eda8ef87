#include "data/Database.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sqlite3.h>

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

} // namespace

Database::Database(const QString &path, const Clock &clock) : m_path(path), m_clock(clock)
{
    try {
        openDB();
        migrate();
        seedCategories();
    } catch (...) {
        if (m_db)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

Database::~Database()
{
    if (m_db)
        sqlite3_close_v2(m_db);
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
    if (fd >= 0)
        ::close(fd);

    const int rc = sqlite3_open_v2(
        native.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? errMsg() : QString::fromUtf8(sqlite3_errstr(rc));
        throw DBError::openFailed(message);
    }

    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    exec(QStringLiteral("PRAGMA cache_size=-4000"));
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
        throw DBError::execFailed(message);
    }
    return true;
}

sqlite3_stmt *Database::prepare(const QString &sql) const
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

void Database::finalize(sqlite3_stmt *stmt)
{
    sqlite3_finalize(stmt);
}

void Database::queryRows(const QString &sql, const Binder &bind, const RowHandler &each)
{
    onQueue([&] {
        sqlite3_stmt *stmt = prepare(sql);
        if (!stmt)
            return;
        if (bind)
            bind(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            each(stmt);
        finalize(stmt);
    });
}

qint64 Database::run(const QString &sql, const Binder &bind, DBError::Kind prepareKind)
{
    sqlite3_stmt *stmt = prepare(sql);
    if (!stmt)
        throw DBError(prepareKind, errMsg());
    if (bind)
        bind(stmt);
    const int rc = sqlite3_step(stmt);
    // Read before finalize, which may replace the connection's message.
    const QString message = rc == SQLITE_DONE ? QString() : errMsg();
    const qint64 rowID = sqlite3_last_insert_rowid(m_db);
    finalize(stmt);
    if (rc != SQLITE_DONE)
        throw DBError::execFailed(message);
    return rowID;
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
