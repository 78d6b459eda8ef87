/*
 * Paints the active-task bar in its colour, faded by m_shown. setOn runs m_fade from the present
 * opacity to 0 or 1, and each fade step stores the value and repaints.
 */
#include "views/focus/ActiveBar.h"

#include <QPainter>

#include "views/common/Colors.h"

ActiveBar::ActiveBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("activeBar"));
    setFixedWidth(Width);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_fade.setDuration(FadeMs);
    m_fade.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toDouble();
        update();
    });
}

void ActiveBar::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void ActiveBar::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    m_fade.stop();
    const double target = on ? 1.0 : 0.0;
    // A row that is not on screen yet starts in its final look.
    if (!isVisible()) {
        m_shown = target;
        update();
        return;
    }
    // Starting from m_shown lets a toggle in mid-fade turn back: switched off at 0.4, the bar
    // fades from 0.4 to 0, still over the full 200 ms.
    m_fade.setStartValue(m_shown);
    m_fade.setEndValue(target);
    m_fade.start();
}

void ActiveBar::paintEvent(QPaintEvent *)
{
    if (m_shown <= 0.0)
        return;
    QPainter painter(this);
    // The colour's own alpha is scaled, not replaced: a colour at alpha 0.8 halfway through the
    // fade paints at 0.4.
    painter.fillRect(rect(), Colors::withOpacity(m_colour, m_colour.alphaF() * m_shown));
}
