#include "data/DBError.h"

#include <sqlite3.h>

static QString kindName(DBError::Kind kind)
{
    switch (kind) {
    case DBError::Kind::openFailed:
        return QStringLiteral("openFailed");
    case DBError::Kind::execFailed:
        return QStringLiteral("execFailed");
    case DBError::Kind::prepareFailed:
        return QStringLiteral("prepareFailed");
    }
    return {};
}

DBError::DBError(Kind kind, const QString &message, int code) : m_kind(kind), m_message(message), m_code(code)
{
    m_what = description().toUtf8();
}

QString DBError::description() const
{
    return kindName(m_kind) + QStringLiteral(": ") + m_message;
}

bool DBError::isTransient() const
{
    switch (primaryCode()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_PERM:
        return true;
    default:
        return false;
    }
}

bool DBError::isForeignKeyFailure() const
{
    return m_code == SQLITE_CONSTRAINT_FOREIGNKEY;
}

QString DBError::reason() const
{
    // The one place these words live: the failure lines under views and
    // sheets and the notification about tracking's writes both say them.
    switch (primaryCode()) {
    case SQLITE_FULL:
        return QStringLiteral("the disk is full");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("another program is holding the database locked");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return QStringLiteral("the database file cannot be written");
    case SQLITE_IOERR:
        return QStringLiteral("the disk reported an error");
    case SQLITE_NOMEM:
        return QStringLiteral("the computer is out of memory");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("the database file is damaged");
    case SQLITE_CONSTRAINT:
        // Every reference in the schema names a category; names are the only unique texts.
        if (m_code == SQLITE_CONSTRAINT_FOREIGNKEY)
            return QStringLiteral("the category no longer exists");
        if (m_code == SQLITE_CONSTRAINT_UNIQUE)
            return QStringLiteral("that name is taken already");
        return QStringLiteral("the database refused the change");
    default:
        // Never SQLite's own English: it names statements, not what the user did.
        return QStringLiteral("the database could not be written");
    }
}
