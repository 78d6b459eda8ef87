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
        m_shown = value.value<QColor>();
        update();
    });
}

void ActiveBar::setTarget(const QColor &colour)
{
    if (colour == m_target)
        return;
    m_target = colour;
    m_fade.stop();
    // A row that is not on screen yet starts in its final look.
    if (!isVisible()) {
        m_shown = colour;
        update();
        return;
    }
    // Fading to or from transparent keeps the hue, so the bar does not flash grey.
    m_fade.setStartValue(m_shown.alpha() ? m_shown : Colors::withOpacity(colour, 0));
    m_fade.setEndValue(colour.alpha() ? colour : Colors::withOpacity(m_shown, 0));
    m_fade.start();
}

void ActiveBar::paintEvent(QPaintEvent *)
{
    if (m_shown.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_shown);
}
