#include "views/common/FailureLine.h"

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
    const QString reason = error ? error->reason() : QStringLiteral("the database could not be written");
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
