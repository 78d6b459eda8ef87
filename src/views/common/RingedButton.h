#pragma once

#include <QAbstractButton>

#include "views/common/FocusRing.h"

// A painted button that shows the focus ring while the keyboard put the
// focus on it, as the category chips do: it keeps the ring's bookkeeping
// (Tab and the keys show it, a click hides it), and its paintEvent draws the
// ring last with paintRing.
class RingedButton : public QAbstractButton
{
    Q_OBJECT

public:
    using QAbstractButton::QAbstractButton;

    bool isRingShown() const { return m_ring.isShown() && hasFocus(); }

protected:
    // The ring just inside `box`, when it shows.
    void paintRing(QPainter &painter, const QRectF &box, qreal radius) const;
    // `box`, or the smaller fill that leaves room for the ring while it shows.
    QRectF fillBox(const QRectF &box) const;

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    FocusRing m_ring;
};
