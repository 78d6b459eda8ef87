/*
 * Keeps a dot count, a filled count and a colour, and draws that many dots in one row: the filled
 * ones solid, the rest as faint outlines. setDots refreshes the accessible name, and asks for a
 * new size only when the count changes.
 */
#include "views/focus/CycleDots.h"

#include <QPainter>

#include "views/common/Colors.h"

CycleDots::CycleDots(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cycleDots"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CycleDots::setDots(qint64 count, qint64 filled, const QColor &colour)
{
    // A count of 0 or less shows no dots.
    count = std::max<qint64>(0, count);
    if (count == m_count && filled == m_filled && colour == m_colour)
        return;
    const bool resized = count != m_count;
    m_count = count;
    m_filled = filled;
    m_colour = colour;
    // The name clamps filled into 0..count, so filled 5 of count 4 reads "4 of 4". Painting needs
    // no clamp, since its loop stops at the shown count.
    setAccessibleName(QStringLiteral("%1 of %2 focus sessions before the long break")
                          .arg(std::clamp<qint64>(filled, 0, count))
                          .arg(count));
    if (resized)
        updateGeometry();
    update();
}

int CycleDots::shownCount() const
{
    return int(std::min<qint64>(m_count, MaxShown));
}

QSize CycleDots::sizeHint() const
{
    const int count = shownCount();
    // Width for 4 dots: 4 × 10 + 3 × 10 = 70. No dots give a zero width but keep the 10-pixel
    // height.
    return {count > 0 ? count * Diameter + (count - 1) * Spacing : 0, Diameter};
}

void CycleDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int count = shownCount();
    const double top = (height() - Diameter) / 2.0;
    for (int i = 0; i < count; ++i) {
        const QRectF dot(i * (Diameter + Spacing) + 0.5, top + 0.5, Diameter - 1.0, Diameter - 1.0);
        if (i < m_filled) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_colour);
        } else {
            painter.setPen(QPen(Colors::withOpacity(Colors::secondaryLabel(), 0.35), 1.2));
            painter.setBrush(Qt::NoBrush);
        }
        // Shrinking the dot by half the 1.2 pen width keeps the outline inside the dot's rect.
        painter.drawEllipse(dot.adjusted(0.6, 0.6, -0.6, -0.6));
    }
}
