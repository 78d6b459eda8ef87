#include "views/common/CategoryBarTrack.h"

#include <algorithm>

#include <QPainter>

#include "views/common/Colors.h"

CategoryBarTrack::CategoryBarTrack(const QColor &colour, double fraction, QWidget *parent)
    : QWidget(parent), m_colour(colour), m_fraction(fraction)
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CategoryBarTrack::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::withOpacity(Colors::secondaryLabel(), 0.15));
    painter.drawRoundedRect(QRectF(rect()), 3, 3);
    // A category never holds more than the day, but a bar must not spill
    // out of its track if the figures ever disagree.
    const double width = std::clamp(m_fraction, 0.0, 1.0) * this->width();
    if (width > 0) {
        painter.setBrush(m_colour);
        painter.drawRoundedRect(QRectF(0, 0, width, height()), 3, 3);
    }
}
