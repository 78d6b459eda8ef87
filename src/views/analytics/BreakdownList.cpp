/*
 * Paints the lines of a breakdown card as rows of icon, name, proportional bar and time, all
 * measured from one Look. setLines stores the lines with an accessible summary, then asks for
 * relayout and repaint. The size hints and paintEvent derive row height and the time column from
 * the Look's fonts and the current times. AnalyticsGeometry places the name, bar and time columns
 * across the widget's width.
 */
#include "views/analytics/BreakdownList.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "views/analytics/AnalyticsCard.h"
#include "views/analytics/AnalyticsGeometry.h"
#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

namespace {

// Of the width a flexible name shares with its bar, the name's part: the
// names line up in one column, the bars in another.
constexpr double sharedNamePart = 0.42;

} // namespace

BreakdownList::BreakdownList(const Look &look, QWidget *parent) : QWidget(parent), m_look(look)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BreakdownList::setLines(const QList<Line> &lines)
{
    // Equal lines skip the accessible text, relayout and repaint.
    if (lines == m_lines)
        return;
    m_lines = lines;
    QStringList description;
    for (const Line &line : m_lines)
        description.append(line.name + u' ' + line.time);
    setAccessibleDescription(description.join(QStringLiteral(", ")));
    updateGeometry();
    update();
}

int BreakdownList::lineHeight() const
{
    // Each row is as tall as the tallest of the icon, name and time fonts.
    return std::max({QFontMetrics(m_look.iconFont).height(), QFontMetrics(m_look.nameFont).height(),
        QFontMetrics(m_look.timeFont).height()});
}

int BreakdownList::timeWidth() const
{
    // The box is sized for the platform's narrower font; never cut a time.
    const QFontMetrics metrics(m_look.timeFont);
    // The time column is at least the Look's time box, widened to the longest time plus 1 pixel.
    int widest = m_look.timeBox;
    for (const Line &line : m_lines)
        widest = std::max(widest, metrics.horizontalAdvance(line.time) + 1);
    return widest;
}

QSize BreakdownList::sizeHint() const
{
    const int count = int(m_lines.size());
    // Gaps fall only between rows: 3 rows of 16 with spacing 10 give 3 × 16 + 2 × 10 = 68, and no
    // lines give 0.
    const int height = count == 0 ? 0 : count * lineHeight() + (count - 1) * m_look.lineSpacing;
    // The preferred width gives names at least 160 pixels, or nameBox if that is larger, plus
    // three gaps between the four columns.
    return {m_look.iconBox + timeWidth() + std::max(m_look.nameBox, 160) + 3 * m_look.spacing, height};
}

QSize BreakdownList::minimumSizeHint() const
{
    // The smallest width keeps the fixed columns and gaps and adds 40 pixels.
    return {m_look.iconBox + timeWidth() + m_look.nameBox + 3 * m_look.spacing + 40, sizeHint().height()};
}

void BreakdownList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int height = lineHeight();
    const int timeBox = timeWidth();
    // Column positions are worked out once for the widget's width, and every row uses them.
    const AnalyticsGeometry::BreakdownLineGeometry geometry = AnalyticsGeometry::breakdownLine(
        width(), m_look.iconBox, m_look.nameBox, timeBox, m_look.spacing, sharedNamePart);
    const double nameX = geometry.nameX;
    const int nameWidth = int(geometry.nameWidth);
    const double barX = geometry.barX;
    const double barWidth = geometry.barWidth;
    const double timeX = geometry.timeX;
    const QColor secondary = Colors::secondaryLabel();
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        // Row i starts at i × (row height + line spacing).
        const double y = i * (height + m_look.lineSpacing);
        const QRectF iconBox(0, y, m_look.iconBox, height);
        if (line.icon.isEmpty()) {
            // The symbol is sized to the icon font's ascent, centred in the icon box and tinted
            // with the secondary colour.
            const int side = QFontMetrics(m_look.iconFont).ascent();
            const QPixmap tinted = tintedSymbol(m_look.symbol, secondary, side, devicePixelRatioF());
            painter.drawPixmap(QRectF(iconBox.center().x() - side / 2.0, iconBox.center().y() - side / 2.0, side, side),
                tinted, QRectF(tinted.rect()));
        } else {
            painter.setFont(m_look.iconFont);
            painter.setPen(Colors::label());
            painter.drawText(iconBox, Qt::AlignCenter, line.icon);
        }
        painter.setFont(m_look.nameFont);
        painter.setPen(Colors::label());
        // The name goes through TextStyles::bounded and is then elided at the right to fit the
        // name column.
        const QString name = TextStyles::bounded(line.name);
        painter.drawText(QRectF(nameX, y, nameWidth, height), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(m_look.nameFont).elidedText(name, Qt::ElideRight, nameWidth));

        const QRectF track(barX, y + (height - m_look.barHeight) / 2.0, barWidth, m_look.barHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colors::withOpacity(secondary, 0.1));
        painter.drawRoundedRect(track, m_look.barRadius, m_look.barRadius);
        // The fraction is clamped to 0..1, so the fill never runs past the track.
        const double fill = std::clamp(line.fraction, 0.0, 1.0) * barWidth;
        if (fill > 0) {
            painter.setBrush(line.fill);
            // The radius is capped at half the fill, so a short fill stays a valid rounded shape:
            // a fill 4 pixels wide with radius 3 is drawn with radius 2.
            const double radius = std::min(m_look.barRadius, fill / 2);
            painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(fill, m_look.barHeight)), radius, radius);
        }
        painter.setFont(m_look.timeFont);
        painter.setPen(secondary);
        // Times are right-aligned within the time column, so they line up at its right edge.
        painter.drawText(QRectF(timeX, y, timeBox, height), Qt::AlignRight | Qt::AlignVCenter, line.time);
    }
}
