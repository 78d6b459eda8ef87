#pragma once

#include <QWidget>

#include "views/analytics/AnalyticsFigures.h"

class StatCard;

// The range's totals at a glance: tracked, productive with its share,
// pomodoros, focus sessions and active days, five cards of equal width. In
// one row where the width holds five; in rows of three (then two, then one)
// where it does not, so that no value is ever shrunk past reading.
class StatsRow : public QWidget
{
    Q_OBJECT

public:
    explicit StatsRow(QWidget *parent = nullptr);

    void setFigures(const AnalyticsFigures &figures);
    // The five values as shown, in order.
    QStringList values() const;
    // How many cards stand side by side at `width`.
    int columnsAt(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The least width that shows each card whole (the widest card's need)
    // and the cards' height.
    QSize cardMinimum() const;
    void placeCards();

    QList<StatCard *> m_cards;
};
