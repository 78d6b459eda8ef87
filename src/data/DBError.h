#pragma once

#include <exception>

#include <QByteArray>
#include <QString>

// The database's error: which step failed, SQLite's message for it and its
// extended result code (0 when the failure did not come from SQLite).
class DBError : public std::exception
{
public:
    enum class Kind
    {
        openFailed,
        execFailed,
        prepareFailed
    };

    DBError(Kind kind, const QString &message, int code = 0);
    static DBError openFailed(const QString &message, int code = 0) { return DBError(Kind::openFailed, message, code); }
    static DBError execFailed(const QString &message, int code = 0) { return DBError(Kind::execFailed, message, code); }
    static DBError prepareFailed(const QString &message, int code = 0)
    {
        return DBError(Kind::prepareFailed, message, code);
    }

    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    // SQLite's extended result code, e.g. SQLITE_CONSTRAINT_FOREIGNKEY.
    int code() const { return m_code; }
    // The primary result code (SQLITE_FULL, SQLITE_BUSY, ...).
    int primaryCode() const { return m_code & 0xff; }
    // True when the same write may succeed later: the file was locked, the
    // disk full or unreadable for a moment. A constraint or a malformed
    // statement fails the same way every time.
    bool isTransient() const;
    // A row named another row that does not exist.
    bool isForeignKeyFailure() const;
    // Why writing failed, in the user's words ("the disk is full"): the one
    // table every message about a failed write takes its reason from.
    QString reason() const;
    // The case name and the message, e.g. "execFailed: UNIQUE constraint failed: categories.name".
    QString description() const;
    const char *what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_message;
    int m_code = 0;
    QByteArray m_what;
};
