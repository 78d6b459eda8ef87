#pragma once

#include <QMap>
#include <QWidget>

// Productive minutes per hour of day, 6a to 11p: bars whose height and colour
// strength follow the busiest shown hour.
class HourlyChart : public QWidget
{
    Q_OBJECT

public:
    explicit HourlyChart(QWidget *parent = nullptr);

    const QMap<int, double> &minutes() const { return m_minutes; }
    void setMinutes(const QMap<int, double> &minutes);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMap<int, double> m_minutes;
};
