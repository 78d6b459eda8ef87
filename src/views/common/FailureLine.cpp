#include "views/common/FailureLine.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLayout>
#include <QScrollArea>

#include "views/common/Announcement.h"
#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

FailureLine::FailureLine(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("failureLine"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // As wide as its place, as high as the wrapped text needs.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFont(TextStyles::font(TextStyles::Style::caption, QFont::Medium));
    TextStyles::setTextColour(this, Colors::systemRed());
    setAccessibleName(QStringLiteral("Not saved"));
    // Told wherever the keyboard is: the user must not miss why nothing changed.
    Announcement::makeNotice(this);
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
    setAccessibleDescription(line);
    // Coming on screen announces it; a line already up is announced afresh.
    const bool wasShown = isVisible();
    show();
    if (wasShown)
        Announcement::announce(this);
    bringIntoView();
}

void FailureLine::bringIntoView()
{
    // Lay out now what showing the line changed, so that its place is known.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget *parent = parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(parent)) {
            scroll->ensureWidgetVisible(this, 0, 8);
            return;
        }
    }
    // A sheet of fixed width: taller by the wrapped lines. A view's own
    // window is the user's to size.
    auto *sheet = qobject_cast<QDialog *>(window());
    QLayout *layout = sheet ? sheet->layout() : nullptr;
    if (!layout)
        return;
    const int needed
        = layout->hasHeightForWidth() ? layout->totalHeightForWidth(sheet->width()) : layout->totalSizeHint().height();
    if (sheet->height() < needed)
        sheet->resize(sheet->width(), needed);
}

void FailureLine::clearFailure()
{
    clear();
    setToolTip(QString());
    setAccessibleDescription(QString());
    hide();
}
