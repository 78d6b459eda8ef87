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
    switch (primaryCode()) {
    case SQLITE_FULL:
        return QStringLiteral("disk full");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("another program is holding it locked");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return QStringLiteral("it cannot be written");
    case SQLITE_IOERR:
        return QStringLiteral("the disk reports an error");
    default:
        return m_message;
    }
}
