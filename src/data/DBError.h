#pragma once

#include <exception>

#include <QByteArray>
#include <QString>

// The database's error: which step failed and SQLite's message for it.
class DBError : public std::exception
{
public:
    enum class Kind
    {
        openFailed,
        execFailed,
        prepareFailed
    };

    DBError(Kind kind, const QString &message);
    static DBError openFailed(const QString &message) { return DBError(Kind::openFailed, message); }
    static DBError execFailed(const QString &message) { return DBError(Kind::execFailed, message); }
    static DBError prepareFailed(const QString &message) { return DBError(Kind::prepareFailed, message); }

    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    // The case name and the message, e.g. "execFailed: UNIQUE constraint failed: categories.name".
    QString description() const;
    const char *what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_message;
    QByteArray m_what;
};
