/*
 * Fills its rectangle with the tint, rounded when the radius is positive, and paints nothing while
 * the tint is fully transparent.
 */
#include "views/common/TintedRow.h"

#include <QPainter>

TintedRow::TintedRow(QWidget *parent) : QWidget(parent) { }

void TintedRow::setTint(const QColor &tint)
{
    // Setting the same value again schedules no repaint.
    if (tint == m_tint)
        return;
    m_tint = tint;
    update();
}

void TintedRow::setRadius(double radius)
{
    // Zero or a negative radius gives square corners.
    if (radius == m_radius)
        return;
    m_radius = radius;
    update();
}

void TintedRow::paintEvent(QPaintEvent *)
{
    if (m_tint.alpha() == 0)
        return;
    QPainter painter(this);
    if (m_radius <= 0) {
        painter.fillRect(rect(), m_tint);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_tint);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}
