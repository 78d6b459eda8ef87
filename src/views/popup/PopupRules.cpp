#include "views/popup/PopupRules.h"

#include <array>
#include <cmath>

bool popupIntervalElapsed(double lastPopupTime, double now, double minInterval)
{
    return now - lastPopupTime > minInterval;
}

bool isLongAbsence(double idleSeconds)
{
    return idleSeconds > kWelcomeBackMinIdleSeconds;
}

QList<qint64> fillTopCategoryIDs(QList<qint64> top)
{
    // Coding, Learning, Communication, Reading, Entertainment, Social Media,
    // Writing, AI Tools, Planning, Design among the default categories.
    static constexpr std::array<qint64, 10> fallback {1, 4, 6, 10, 16, 17, 3, 9, 7, 8};
    for (qint64 id : fallback) {
        if (top.size() >= kTopCategoryCount)
            break;
        if (!top.contains(id))
            top.append(id);
    }
    return top;
}

QList<qint64> chipCategoryIDs(const QList<qint64> &categoryIDs, const QList<qint64> &topIDs)
{
    QList<qint64> chips;
    for (qint64 id : topIDs) {
        if (chips.size() >= kTopCategoryCount)
            break;
        if (categoryIDs.contains(id))
            chips.append(id);
    }
    return chips;
}

QList<qint64> moreMenuCategoryIDs(const QList<qint64> &categoryIDs, const QList<qint64> &topIDs)
{
    QList<qint64> rest;
    for (qint64 id : categoryIDs) {
        if (!topIDs.contains(id))
            rest.append(id);
    }
    return rest;
}

QString formatAwayDuration(double seconds)
{
    // A billion hours is far beyond any real absence and keeps the arithmetic
    // inside 64 bits.
    static constexpr double cap = 3600.0 * 1e9;
    if (!(seconds > 0.0))
        seconds = 0.0;
    if (seconds > cap)
        seconds = cap;
    const qint64 minutes = static_cast<qint64>(std::trunc(seconds)) / 60;
    if (minutes >= 60)
        return QStringLiteral("%1h %2m").arg(minutes / 60).arg(minutes % 60);
    return QStringLiteral("%1 min").arg(minutes);
}

QPoint bottomRightPopupOrigin(const QRect &available, const QSize &panelSize)
{
    // QRect::right() and bottom() are the last pixel, not the edge, hence x()+width().
    return {available.x() + available.width() - panelSize.width() - kPopupScreenMargin,
        available.y() + available.height() - panelSize.height() - kPopupScreenMargin};
}
