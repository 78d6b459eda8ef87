/*
 * Draws the month's category strip: setData stores the categories, their colours and the total,
 * then schedules a repaint. Each paint recomputes the segments with categoryBarSegments for the
 * current width, filling segment i with colour i.
 */
#include "views/calendar/CategoryStrip.h"

#include <QPainter>

#include "views/calendar/CalendarFigures.h"

CategoryStrip::CategoryStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("categoryStrip"));
    setFixedHeight(Height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CategoryStrip::setData(const QList<CategorySeconds> &categories, const QList<QColor> &colours, qint64 totalSeconds)
{
    m_categories = categories;
    m_colours = colours;
    m_total = totalSeconds;
    update();
}

void CategoryStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The clip cuts the segments that categoryBarSegments places past the right edge.
    painter.setClipRect(rect());
    painter.setPen(Qt::NoPen);
    const QList<BarSegment> segments = categoryBarSegments(m_categories, m_total, width());
    for (int i = 0; i < segments.size(); ++i) {
        painter.setBrush(m_colours.value(i));
        painter.drawRoundedRect(QRectF(segments[i].x, 0, segments[i].width, Height), 3, 3);
    }
}
