#include "views/common/RingedButton.h"

#include <QFocusEvent>

void RingedButton::paintRing(QPainter &painter, const QRectF &box, qreal radius) const
{
    if (isRingShown())
        FocusRing::paint(painter, box, radius);
}

QRectF RingedButton::fillBox(const QRectF &box) const
{
    return isRingShown() ? FocusRing::fillInside(box) : box;
}

void RingedButton::focusInEvent(QFocusEvent *event)
{
    m_ring.focusIn(event->reason());
    QAbstractButton::focusInEvent(event);
    update();
}

void RingedButton::focusOutEvent(QFocusEvent *event)
{
    m_ring.focusOut();
    QAbstractButton::focusOutEvent(event);
    update();
}

void RingedButton::mousePressEvent(QMouseEvent *event)
{
    m_ring.setFromKeyboard(false);
    QAbstractButton::mousePressEvent(event);
    update();
}

void RingedButton::keyPressEvent(QKeyEvent *event)
{
    m_ring.setFromKeyboard(true);
    update();
    QAbstractButton::keyPressEvent(event);
}
