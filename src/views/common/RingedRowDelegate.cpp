/*
 * Becomes the view's delegate and watches both the view and its viewport. Focus and key events on
 * the view decide whether the ring shows, and a press on the viewport hides it. Only the row the
 * style marks as focused gets the ring.
 */
#include "views/common/RingedRowDelegate.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QPainter>

RingedRowDelegate::RingedRowDelegate(QAbstractItemView *view, qreal radius)
    : QStyledItemDelegate(view), m_view(view), m_radius(radius)
{
    view->setItemDelegate(this);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

bool RingedRowDelegate::isRingShown() const
{
    return m_ring.isShown() && m_view->hasFocus();
}

void RingedRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (isRingShown() && (option.state & QStyle::State_HasFocus))
        FocusRing::paint(*painter, QRectF(option.rect), m_radius);
}

bool RingedRowDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse presses arrive at the viewport, while focus and key events arrive at the view. Each
    // event therefore counts only from the object it belongs to.
    const bool onViewport = watched == m_view->viewport();
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!onViewport)
            m_ring.focusIn(static_cast<QFocusEvent *>(event)->reason());
        break;
    case QEvent::FocusOut:
        if (!onViewport)
            m_ring.focusOut();
        break;
    case QEvent::MouseButtonPress:
        if (onViewport)
            m_ring.setFromKeyboard(false);
        break;
    case QEvent::KeyPress:
        if (!onViewport)
            m_ring.setFromKeyboard(true);
        break;
    default:
        return false;
    }
    // Each handled event repaints the rows so the ring changes at once. Returning false still lets
    // the view handle the event.
    m_view->viewport()->update();
    return false;
}
