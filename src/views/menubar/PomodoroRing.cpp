#include "views/menubar/PomodoroRing.h"

#include <QPainter>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"
#include "views/menubar/QuickSummaryFigures.h"

PomodoroRing::PomodoroRing(QWidget *parent) : PomodoroRing(Diameter, LineWidth, 0.2, parent) { }

PomodoroRing::PomodoroRing(int diameter, double lineWidth, double trackOpacity, QWidget *parent)
    : QWidget(parent), m_diameter(diameter), m_lineWidth(lineWidth), m_trackOpacity(trackOpacity)
{
    setObjectName(QStringLiteral("pomodoroRing"));
    setFixedSize(diameter, diameter);
    m_animation.setDuration(500);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toDouble();
        update();
    });
}

void PomodoroRing::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void PomodoroRing::setCentreText(const QString &text)
{
    if (text == m_centreText)
        return;
    m_centreText = text;
    update();
}

void PomodoroRing::setProgress(double progress)
{
    if (progress == m_target)
        return;
    m_target = progress;
    m_animation.stop();
    // Nobody sees a hidden ring move; it shows the right value when it next appears.
    if (!isVisible()) {
        m_shown = progress;
        update();
        return;
    }
    m_animation.setStartValue(m_shown);
    m_animation.setEndValue(progress);
    m_animation.start();
}

void PomodoroRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = ringRect(size(), m_lineWidth);

    painter.setPen(QPen(Colors::withOpacity(m_colour, m_trackOpacity), m_lineWidth));
    painter.drawEllipse(circle);

    if (const int span = ringSpanAngle16(m_shown); span != 0) {
        painter.setPen(QPen(m_colour, m_lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(circle, kRingStartAngle16, span);
    }

    if (!m_centreText.isEmpty()) {
        painter.setFont(TextStyles::emoji(12));
        painter.drawText(rect(), Qt::AlignCenter, m_centreText);
    }
}
