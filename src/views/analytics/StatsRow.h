#pragma once

#include <QWidget>

#include "views/analytics/AnalyticsFigures.h"

class StatCard;

// The range's totals at a glance: tracked, productive with its share,
// pomodoros, focus sessions and active days, five cards of equal width.
class StatsRow : public QWidget
{
    Q_OBJECT

public:
    explicit StatsRow(QWidget *parent = nullptr);

    void setFigures(const AnalyticsFigures &figures);
    // The five values as shown, in order.
    QStringList values() const;

private:
    void equaliseWidths();

    QList<StatCard *> m_cards;
};
