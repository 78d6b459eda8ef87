/*
 * Both helpers ask isRingShown, so the ring and the shrunken fill appear and vanish together.
 */
#include "views/common/RingedButton.h"

void RingedButton::paintRing(QPainter &painter, const QRectF &box, qreal radius) const
{
    if (isRingShown())
        FocusRing::paint(painter, box, radius);
}

QRectF RingedButton::fillBox(const QRectF &box) const
{
    return isRingShown() ? FocusRing::fillInside(box) : box;
}
