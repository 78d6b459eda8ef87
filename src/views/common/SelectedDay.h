#pragma once

#include <QDate>
#include <QObject>

// The day the dashboard's timeline shows and its calendar marks: one value
// both tabs read and write, owned by the dashboard.
class SelectedDay final : public QObject
{
    Q_OBJECT

public:
    explicit SelectedDay(const QDate &date, QObject *parent = nullptr);

    QDate date() const { return m_date; }
    // Announces only a change.
    void setDate(const QDate &date);

signals:
    void dateChanged(const QDate &date);

private:
    QDate m_date;
};
