#pragma once

#include <QDate>
#include <QString>

// Calendar days are stored and compared as "yyyy-MM-dd" text of the local
// (Gregorian) calendar day, always with ASCII digits whatever the locale.
// Every day-keyed table and preference goes through these helpers.
QString dayKey(const QDate &date);
// The local calendar day in which the moment (seconds since 1970) lies.
QString dayKey(double secondsSince1970);
// The local calendar day of a moment.
QDate localDate(double secondsSince1970);
// The first moment of the given local day (seconds since 1970; see LocalDay.h).
double startOfDay(const QDate &date);
// Whether the local clocks ever read the date (see LocalDay.h).
bool hasMoments(const QDate &date);
