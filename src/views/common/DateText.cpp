#include "views/common/DateText.h"

#include <cmath>

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

QString shortTimeText(double secondsSince1970)
{
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::ShortFormat);
    static const QRegularExpression seconds(QStringLiteral("[:.]ss?"));
    format.remove(seconds);
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(secondsSince1970 * 1000.0)));
    return locale.toString(moment.time(), format);
}

QString longDateFormatWithoutWeekday(const QString &longFormat)
{
    // The weekday ("dddd" or "ddd") with the separator that joins it to the
    // rest, whether it leads ("dddd, d MMMM yyyy") or trails ("d MMMM yyyy, dddd").
    static const QRegularExpression leading(QStringLiteral("^\\s*d{3,4}[\\s,.]*"));
    static const QRegularExpression trailing(QStringLiteral("[\\s,]*d{3,4}\\s*$"));
    static const QRegularExpression inner(QStringLiteral("d{3,4}[\\s,]*"));
    QString format = longFormat;
    format.remove(leading);
    format.remove(trailing);
    format.remove(inner);
    return format.trimmed();
}

QString longDateText(const QDate &date)
{
    const QLocale locale;
    return locale.toString(date, longDateFormatWithoutWeekday(locale.dateFormat(QLocale::LongFormat)));
}
