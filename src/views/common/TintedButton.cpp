/*
 * Paints the button as a flat tint over its whole rectangle, darker while it is held, with the
 * focus ring on top, and makes plain Enter press it at once.
 */
#include "views/common/TintedButton.h"

#include <QKeyEvent>
#include <QPainter>

TintedButton::TintedButton(QWidget *parent) : RingedButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TintedButton::setTint(const QColor &tint)
{
    m_tint = tint;
    update();
}

void TintedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // darker(115) divides the tint's brightness by 1.15 for the pressed look.
    painter.fillRect(rect(), isDown() ? m_tint.darker(115) : m_tint);
    paintRing(painter, rect(), 4);
}

void TintedButton::keyPressEvent(QKeyEvent *event)
{
    // Enter presses it at once, as the dashboard's buttons answer Enter.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // The base sees the key first; click() then gives a full press, release and clicked.
        RingedButton::keyPressEvent(event);
        click();
        return;
    }
    RingedButton::keyPressEvent(event);
}
