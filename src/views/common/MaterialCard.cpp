/*
 * Paints the card as a rounded path. The fill is the window colour at 94% opacity and the outline
 * is a one-pixel pen in the secondary colour at 20%. Changing the radius repaints at once.
 */
#include "views/common/MaterialCard.h"

#include <QPainter>
#include <QPainterPath>

#include "views/common/Colors.h"

MaterialCard::MaterialCard(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("materialCard"));
    // Only the rounded path is painted, so the corners outside it show whatever lies behind the
    // card.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void MaterialCard::setRadius(double radius)
{
    m_radius = radius;
    update();
}

void MaterialCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving half a pixel in on each side centres the one-pixel pen on pixel centres, so the
    // border stays sharp and fully inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, m_radius, m_radius);
    painter.fillPath(path, Colors::withOpacity(Colors::windowBackground(), 0.94));
    painter.setPen(QPen(Colors::withOpacity(Colors::secondaryLabel(), 0.2), 1.0));
    painter.drawPath(path);
}
