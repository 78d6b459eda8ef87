/*
 * Builds the "Productivity Pattern" card: a title with a subtitle, an HourlyChart and an
 * empty-state caption. setRange only rewrites the subtitle, single-day ranges getting per-hour
 * wording and longer ranges average wording, and setMinutes passes the map to the chart.
 */
#include "views/analytics/HourlyPatternCard.h"

#include <QLabel>
#include <QVBoxLayout>

#include "views/analytics/HourlyChart.h"
#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

HourlyPatternCard::HourlyPatternCard(QWidget *parent) : AnalyticsCard(QStringLiteral("Productivity Pattern"), parent)
{
    setObjectName(QStringLiteral("hourlyCard"));
    // The subtitle sits 2 below the title, inside the card's 10-point column.
    column()->removeWidget(title());
    auto *heading = new QVBoxLayout;
    heading->setSpacing(2);
    heading->addWidget(title());
    m_subtitle
        = TextStyles::makeLabel({}, TextStyles::font(TextStyles::Style::caption), Colors::secondaryLabel(), this);
    m_subtitle->setObjectName(QStringLiteral("subtitle"));
    heading->addWidget(m_subtitle);
    column()->insertLayout(0, heading);
    m_chart = new HourlyChart(this);
    m_chart->setObjectName(QStringLiteral("hourlyChart"));
    column()->addWidget(m_chart);
    m_empty = TextStyles::makeLabel(QStringLiteral("No productive activity in this period"),
        TextStyles::font(TextStyles::Style::caption), Colors::secondaryLabel(), this);
    m_empty->setObjectName(QStringLiteral("emptyText"));
    column()->addWidget(m_empty);
    // The card starts with week wording and no data until the owner supplies both.
    setRange(TimeRange::week);
    setMinutes({});
}

void HourlyPatternCard::setRange(TimeRange range)
{
    // Both day and today count as a single day; every other range is described as an average.
    const bool oneDay = range == TimeRange::day || range == TimeRange::today;
    m_subtitle->setText(oneDay ? QStringLiteral("Productive minutes per hour")
                               : QStringLiteral("Average productive minutes per hour of day"));
}

void HourlyPatternCard::setMinutes(const QMap<int, double> &minutes)
{
    m_chart->setMinutes(minutes);
    // Only the empty text is toggled; the chart stays visible and, with an empty map, draws its
    // minimum-height stubs above the message.
    m_empty->setVisible(minutes.isEmpty());
}
