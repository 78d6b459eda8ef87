#include "data/DBError.h"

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

DBError::DBError(Kind kind, const QString &message) : m_kind(kind), m_message(message)
{
    m_what = description().toUtf8();
}

QString DBError::description() const
{
    return kindName(m_kind) + QStringLiteral(": ") + m_message;
}
