#pragma once

#include <QDate>
#include <QString>

// Times and days as the user's locale writes them.

// A moment's time of day in the locale's short form, hour and minute only
// (the C locale's short form would add seconds).
QString shortTimeText(double secondsSince1970);

// A day in the locale's long form without the weekday: "3 June 2026",
// "June 3, 2026", "3. Juni 2026".
QString longDateText(const QDate &date);
// The locale's long date format with the weekday taken out.
QString longDateFormatWithoutWeekday(const QString &longFormat);
