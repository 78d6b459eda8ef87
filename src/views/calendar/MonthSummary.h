#pragma once

#include <QList>
#include <QMap>
#include <QWidget>

#include "data/models/AppSession.h"
#include "data/models/Category.h"

class CategoryStrip;
class Dot;
class QLabel;
class MonthStatCard;

// The month under the grid in four figures (active days, hours per active
// day, productive share, pomodoros) and its time by category: a strip of the
// six largest and a legend of the first four. A month without tracked time
// shows the figures and no category block.
class MonthSummary final : public QWidget
{
    Q_OBJECT

public:
    explicit MonthSummary(QWidget *parent = nullptr);

    void setData(const QMap<QString, DaySummary> &summaries, const QMap<QString, int> &pomoCounts,
        const QList<Category> &categories);

private:
    MonthStatCard *m_activeDays;
    MonthStatCard *m_averageHours;
    MonthStatCard *m_productive;
    MonthStatCard *m_pomodoros;
    QWidget *m_categoryBlock;
    CategoryStrip *m_strip;
    QList<QWidget *> m_legendItems;
    QList<Dot *> m_legendDots;
    QList<QLabel *> m_legendNames;
};
