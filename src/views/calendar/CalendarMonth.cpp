#include "views/calendar/CalendarMonth.h"

#include <QDateTime>
#include <QLocale>

#include "platform/LocalDay.h"

namespace CalendarMonth {

QList<std::optional<QDate>> daySlots(int year, int month)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    // QDate counts Monday as 1 and Sunday as 7; the grid's first column is Sunday.
    const int leading = first.dayOfWeek() % 7;
    QList<std::optional<QDate>> result(leading, std::nullopt);
    for (int day = 1; day <= first.daysInMonth(); ++day)
        result.append(QDate(year, month, day));
    return result;
}

int moveFocus(const QList<std::optional<QDate>> &daySlots, int from, int delta)
{
    const int to = from + delta;
    if (to < 0 || to >= daySlots.size() || !daySlots[to])
        return from;
    return to;
}

QDate step(const QDate &shown, int months)
{
    // addMonths keeps the day number and clamps it to the target month's length.
    return shown.addMonths(months);
}

bool isFutureMonth(const QDate &shown, const QDate &today)
{
    return shown.year() * 12 + shown.month() > today.year() * 12 + today.month();
}

double dayStart(const QDate &day, const QTimeZone &zone)
{
    return startOfDay(day, zone);
}

bool isFuture(const QDate &day, double now, const QTimeZone &zone)
{
    return dayStart(day, zone) > now;
}

Range range(int year, int month)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    return {first, first.addMonths(1).addDays(-1)};
}

QString title(const QDate &shown, const QLocale &locale)
{
    // The stand-alone name: some languages inflect the month inside a date.
    // The year with all its digits and no group separator.
    return locale.standaloneMonthName(shown.month(), QLocale::LongFormat) + QLatin1Char(' ')
        + QString::number(shown.year());
}

} // namespace CalendarMonth
