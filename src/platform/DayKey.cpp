#include "platform/DayKey.h"

#include <cmath>

#include <QDateTime>
#include <QTimeZone>

#include "platform/LocalZone.h"

QString dayKey(const QDate &date)
{
    // Formatted by hand: QDate::toString follows no locale for this format, but
    // spelling it out keeps the digits ASCII and the year four wide.
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QDate localDate(double secondsSince1970)
{
    const auto ms = static_cast<qint64>(std::floor(secondsSince1970 * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(ms, LocalZone::current()).date();
}

QString dayKey(double secondsSince1970)
{
    return dayKey(localDate(secondsSince1970));
}

double startOfDay(const QDate &date)
{
    return date.startOfDay(LocalZone::current()).toMSecsSinceEpoch() / 1000.0;
}
