/*
 * Holds the shared day; setting the same date again emits nothing.
 */
#include "views/common/SelectedDay.h"

SelectedDay::SelectedDay(const QDate &date, QObject *parent) : QObject(parent), m_date(date) { }

void SelectedDay::setDate(const QDate &date)
{
    if (date == m_date)
        return;
    m_date = date;
    emit dateChanged(date);
}
