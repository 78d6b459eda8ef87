/*
 * Builds the "Daily Activity" card: an empty-state caption and a DailyChart stacked in the card's
 * column, with only one of them shown at a time. Callers pass the day bars through setDays, which
 * hands them to the chart and picks what shows.
 */
#include "views/analytics/DailyActivityCard.h"

#include <QLabel>
#include <QVBoxLayout>

#include "views/analytics/DailyChart.h"
#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

DailyActivityCard::DailyActivityCard(QWidget *parent) : AnalyticsCard(QStringLiteral("Daily Activity"), parent)
{
    setObjectName(QStringLiteral("dailyChartCard"));
    m_empty = TextStyles::makeLabel(QStringLiteral("No data for this period"),
        TextStyles::font(TextStyles::Style::caption), Colors::secondaryLabel(), this);
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(80);
    column()->addWidget(m_empty);
    m_chart = new DailyChart(this);
    m_chart->setObjectName(QStringLiteral("dailyChart"));
    column()->addWidget(m_chart);
    // Starting with no days leaves only the empty text shown until the first real data arrives.
    setDays({});
}

void DailyActivityCard::setDays(const QList<DayBar> &days)
{
    m_chart->setDays(days);
    // The chart and the empty text are toggled together, so exactly one of them is visible for any
    // list.
    m_chart->setVisible(!days.isEmpty());
    m_empty->setVisible(days.isEmpty());
}
