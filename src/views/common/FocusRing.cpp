#include "views/common/FocusRing.h"

#include <QPainter>

#include "views/common/Colors.h"

void FocusRing::focusIn(Qt::FocusReason reason)
{
    m_focused = true;
    switch (reason) {
    case Qt::MouseFocusReason:
        m_fromKeyboard = false;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        // The window coming back, or a menu closing: the focus returns as it left.
        break;
    default:
        m_fromKeyboard = true;
        break;
    }
}

void FocusRing::focusOut()
{
    m_focused = false;
}

void FocusRing::setFromKeyboard(bool fromKeyboard)
{
    m_fromKeyboard = fromKeyboard;
}

void FocusRing::paint(QPainter &painter, const QRectF &box, qreal radius, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour.isValid() ? colour : Colors::accent(), width));
    const qreal inset = width / 2;
    const qreal rounding = qMax<qreal>(0, radius - inset);
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), rounding, rounding);
    painter.restore();
}

QRectF FocusRing::fillInside(const QRectF &box)
{
    const qreal inset = width + gap;
    return box.adjusted(inset, inset, -inset, -inset);
}
