#pragma once

#include <optional>

#include <QTimeZone>
#include <QWidget>

class QComboBox;

// An hour menu, a colon and a minute menu that set the time of day of a
// moment owned by someone else: the owner hands the moment in with setTime()
// and hears of a choice through timeChanged(), then hands the new moment
// back. Only the hour or the minute changes; the day stays.
class HourMinutePicker final : public QWidget
{
    Q_OBJECT

public:
    // `name` begins the menus' accessible names ("Start" gives "Start hour").
    explicit HourMinutePicker(const QString &name, QWidget *parent = nullptr);

    double time() const { return m_time; }
    // Shows the moment; announces nothing.
    void setTime(double time);

signals:
    // The user chose an hour or a minute; a choice the day cannot hold (the
    // hour the clocks skip) is not announced and the menus go back.
    void timeChanged(double time);

private:
    void hourChosen(int index);
    void minuteChosen(int index);
    void choose(std::optional<double> chosen);
    void showTime();

    // The zone the picker was made in: the user's calendar of that moment.
    QTimeZone m_zone;
    double m_time = 0.0;
    QComboBox *m_hour;
    QComboBox *m_minute;
};
