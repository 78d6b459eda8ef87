/*
 * Paints the daily bar chart: one rounded column per DayBar, each drawn first at its full total in
 * a faint grey and then overlaid from the same baseline with its productive part in green, with a
 * day label under each bar and a two-item legend under the labels. setDays stores the list,
 * rebuilds the accessible description and schedules a repaint; the size hints add the fixed chart
 * area to the label and legend heights so the layout reserves room for everything paintEvent
 * draws.
 */
#include "views/analytics/DailyChart.h"

#include <QFontMetrics>
#include <QPainter>

#include "views/analytics/AnalyticsGeometry.h"
#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

using namespace AnalyticsGeometry;

namespace {

QFont labelFont()
{
    return TextStyles::system(8);
}

QFont legendFont()
{
    return TextStyles::font(TextStyles::Style::caption2);
}

QColor productiveColour()
{
    return Colors::withOpacity(Colors::systemGreen(), 0.75);
}

} // namespace

DailyChart::DailyChart(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Daily Activity chart"));
}

void DailyChart::setDays(const QList<DayBar> &days)
{
    // An unchanged list returns early, so neither the accessible description is rebuilt nor a
    // repaint is queued.
    if (days == m_days)
        return;
    m_days = days;
    QStringList description;
    for (const DayBar &day : m_days)
        description.append(day.key + u' ' + formatTime(day.total));
    setAccessibleDescription(description.join(QStringLiteral(", ")));
    update();
}

int DailyChart::labelHeight() const
{
    return QFontMetrics(labelFont()).height();
}

int DailyChart::legendHeight() const
{
    // The legend row is at least 8 high so the 8-high swatch drawn in paintEvent always fits
    // inside it.
    return std::max(8, QFontMetrics(legendFont()).height());
}

// The busiest day's bar fills the 130-point area; its label sits below it,
// and the legend 10 below that.
QSize DailyChart::sizeHint() const
{
    return {400, int(dailyChartHeight) + labelHeight() + 10 + legendHeight()};
}

QSize DailyChart::minimumSizeHint() const
{
    // The width may shrink to 100, but the height stays the full hint because the bars, labels and
    // legend are laid out at fixed offsets.
    return {100, sizeHint().height()};
}

void DailyChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int count = int(m_days.size());
    // Columns share the width evenly after subtracting the gaps; bar i starts at i × (column +
    // spacing).
    const double column = columnWidth(width(), count, dailyBarSpacing);
    const qint64 largest = largestDayTotal(m_days);
    const double baseline = dailyChartHeight;
    const QColor secondary = Colors::secondaryLabel();
    painter.setFont(labelFont());
    const QFontMetrics labels(labelFont());
    for (int i = 0; i < count; ++i) {
        const DayBar &day = m_days[i];
        const double x = i * (column + dailyBarSpacing);
        // Bar heights are scaled against the largest total, so the same day can draw taller or
        // shorter depending on the other days in the range.
        const double height = dayBarHeight(day.total, largest);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colors::withOpacity(secondary, 0.18));
        painter.drawRoundedRect(QRectF(x, baseline - height, column, height), 3, 3);
        // The productive overlay is drawn only when it has height, so a day with no productive
        // time shows just the grey bar.
        const double productive = productiveBarHeight(height, day.productive, day.total);
        if (productive > 0) {
            painter.setBrush(productiveColour());
            painter.drawRoundedRect(QRectF(x, baseline - productive, column, productive), 3, 3);
        }
        painter.setPen(secondary);
        // Labels hang from the baseline, top-aligned, and are elided to the column width so narrow
        // columns cut the text rather than overlap.
        const QRectF labelBox(x, baseline, column, labels.height());
        painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop,
            labels.elidedText(dayLabel(day.key), Qt::ElideRight, int(column)));
    }

    // The legend: a swatch and its name for each part of a bar.
    painter.setFont(legendFont());
    const QFontMetrics legend(legendFont());
    // The legend starts 10 below the day labels, matching the 10 that sizeHint reserves.
    const double top = baseline + labels.height() + 10;
    double x = 0;
    // The lambda advances the shared x: a 12-wide swatch, 4 of space, the text's advance, then 12
    // before the next item.
    const auto item = [&](const QColor &colour, const QString &text) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        // Centres the 8-high swatch in the legend row: with a 14-high row it sits 3 below top.
        painter.drawRoundedRect(QRectF(x, top + (legendHeight() - 8) / 2.0, 12, 8), 2, 2);
        x += 12 + 4;
        painter.setPen(secondary);
        painter.drawText(QRectF(x, top, legend.horizontalAdvance(text) + 1, legendHeight()), Qt::AlignVCenter, text);
        x += legend.horizontalAdvance(text) + 12;
    };
    item(productiveColour(), QStringLiteral("Productive"));
    item(Colors::withOpacity(secondary, 0.25), QStringLiteral("Other"));
}
