/*
 * Paints productive minutes per hour as one rounded purple column for each hour from
 * firstShownHour to lastShownHour, with the hour label under each column. setMinutes stores a map
 * from hour to minutes and rebuilds the accessible description; paintEvent reads missing hours as
 * zero and takes each column's height and opacity from hourBar, relative to hourlyMaximum of the
 * map.
 */
#include "views/analytics/HourlyChart.h"

#include <QFontMetrics>
#include <QPainter>

#include "views/analytics/AnalyticsGeometry.h"
#include "views/common/Colors.h"
#include "views/common/TextStyles.h"
#include "views/timeline/TimelineTexts.h"

using namespace AnalyticsGeometry;

namespace {

QFont labelFont()
{
    return TextStyles::system(7);
}

// The range is inclusive, so both the first and the last shown hour get a column.
constexpr int shownHours = lastShownHour - firstShownHour + 1;

} // namespace

HourlyChart::HourlyChart(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Productive minutes per hour chart"));
}

void HourlyChart::setMinutes(const QMap<int, double> &minutes)
{
    // An equal map returns early, skipping the accessible description rebuild and repaint.
    if (minutes == m_minutes)
        return;
    m_minutes = minutes;
    QStringList description;
    for (auto it = m_minutes.begin(); it != m_minutes.end(); ++it)
        description.append(hourLabel(it.key()) + u' ' + QString::number(it.value(), 'f', 0) + u'm');
    setAccessibleDescription(description.join(QStringLiteral(", ")));
    update();
}

// The busiest hour's bar takes the whole 110-point area; the labels sit
// below the area rather than inside it.
QSize HourlyChart::sizeHint() const
{
    // The labels sit 2 below the bar area, which is the 2 added here.
    return {400, int(hourlyChartHeight) + 2 + QFontMetrics(labelFont()).height()};
}

QSize HourlyChart::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

void HourlyChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(labelFont());
    const QFontMetrics labels(labelFont());
    const double column = columnWidth(width(), shownHours, hourlyBarSpacing);
    const double maximum = hourlyMaximum(m_minutes);
    const QColor purple = Colors::systemPurple();
    for (int hour = firstShownHour; hour <= lastShownHour; ++hour) {
        const double x = (hour - firstShownHour) * (column + hourlyBarSpacing);
        // An hour missing from the map counts as 0 minutes.
        const HourBar bar = hourBar(m_minutes.value(hour, 0.0), maximum);
        // Every column is at least minimumBar tall, so hours with no activity still show a small
        // stub.
        const double height = std::max(minimumBar, bar.height);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colors::withOpacity(purple, bar.opacity));
        painter.drawRoundedRect(QRectF(x, hourlyChartHeight - height, column, height), 3, 3);
        painter.setPen(Colors::secondaryLabel());
        // Labels are elided to the column width so that narrow windows cut the label rather than
        // letting neighbours overlap.
        painter.drawText(QRectF(x, hourlyChartHeight + 2, column, labels.height()), Qt::AlignHCenter | Qt::AlignTop,
            labels.elidedText(hourLabel(hour), Qt::ElideRight, int(column)));
    }
}
