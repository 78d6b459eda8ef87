#include "platform/DayKey.h"

#include "platform/LocalDay.h"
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
    return localDate(secondsSince1970, LocalZone::current());
}

QString dayKey(double secondsSince1970)
{
    return dayKey(localDate(secondsSince1970));
}

double startOfDay(const QDate &date)
{
    return startOfDay(date, LocalZone::current());
}

bool hasMoments(const QDate &date)
{
    return hasMoments(date, LocalZone::current());
}
