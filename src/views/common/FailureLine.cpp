#include "views/common/FailureLine.h"

#include <sqlite3.h>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

FailureLine::FailureLine(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("failureLine"));
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setFont(TextStyles::font(TextStyles::Style::caption, QFont::Medium));
    TextStyles::setTextColour(this, Colors::systemRed());
    setAccessibleName(QStringLiteral("Not saved"));
    hide();
}

QString FailureLine::failureText(const QString &what, const std::optional<DBError> &error)
{
    QString reason;
    if (!error) {
        reason = QStringLiteral("the database could not be written");
    } else {
        switch (error->primaryCode()) {
        case SQLITE_FULL:
            reason = QStringLiteral("the disk is full");
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            reason = QStringLiteral("another program is holding the database locked; try again in a moment");
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            reason = QStringLiteral("the database cannot be written");
            break;
        case SQLITE_IOERR:
            reason = QStringLiteral("the disk reported an error");
            break;
        default:
            reason = error->code() == SQLITE_CONSTRAINT_UNIQUE ? QStringLiteral("that name is taken already")
                                                               : error->message();
        }
    }
    return what + QStringLiteral(": ") + reason + QLatin1Char('.');
}

void FailureLine::showFailure(const QString &what, const std::optional<DBError> &error)
{
    const QString line = failureText(what, error);
    setText(TextStyles::bounded(line));
    setToolTip(TextStyles::plainToolTip(line));
    show();
}

void FailureLine::clearFailure()
{
    clear();
    setToolTip(QString());
    hide();
}
