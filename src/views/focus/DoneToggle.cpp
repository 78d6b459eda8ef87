#include "views/focus/DoneToggle.h"

#include <QPainter>
#include <QPainterPath>

#include "views/common/Colors.h"

DoneToggle::DoneToggle(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("doneToggle"));
    setFixedSize(Size, Size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(QStringLiteral("Mark as done"));
}

void DoneToggle::setDone(bool done)
{
    if (done == m_done)
        return;
    m_done = done;
    setAccessibleName(done ? QStringLiteral("Mark as not done") : QStringLiteral("Mark as done"));
    update();
}

void DoneToggle::setAccent(const QColor &accent)
{
    if (accent == m_accent)
        return;
    m_accent = accent;
    update();
}

void DoneToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (!m_done) {
        painter.setPen(QPen(isDown() ? m_accent.darker(130) : m_accent, 1.6));
        painter.setBrush(underMouse() ? Colors::withOpacity(m_accent, 0.1) : QColor(Qt::transparent));
        painter.drawEllipse(circle);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::secondaryLabel());
    painter.drawEllipse(circle.adjusted(-0.5, -0.5, 0.5, 0.5));
    QPainterPath check;
    const QPointF c = circle.center();
    const double r = circle.width() / 2;
    check.moveTo(c.x() - r * 0.45, c.y() + r * 0.02);
    check.lineTo(c.x() - r * 0.1, c.y() + r * 0.38);
    check.lineTo(c.x() + r * 0.48, c.y() - r * 0.35);
    painter.setPen(QPen(Colors::windowBackground(), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(check);
}
