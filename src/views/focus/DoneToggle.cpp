/*
 * Draws a task row's done toggle and keeps its accessible name in step with the done state and the
 * task title. Undone, it is an accent-coloured ring that darkens while pressed and takes a faint
 * fill under the pointer. Done, it is a filled secondary circle with a check stroked in the window
 * colour.
 */
#include "views/focus/DoneToggle.h"

#include <QPainter>
#include <QPainterPath>

#include "views/common/Colors.h"

DoneToggle::DoneToggle(QWidget *parent) : RingedButton(parent)
{
    setObjectName(QStringLiteral("doneToggle"));
    setFixedSize(Size, Size);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches it, but a click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    updateName();
}

void DoneToggle::setDone(bool done)
{
    if (done == m_done)
        return;
    m_done = done;
    updateName();
    update();
}

void DoneToggle::setSubject(const QString &title)
{
    if (title == m_subject)
        return;
    m_subject = title;
    updateName();
}

void DoneToggle::updateName()
{
    // The name says what a click will do. Done, with title "Write report", it reads "Mark as not
    // done: Write report". An empty title leaves just the action.
    QString name = m_done ? QStringLiteral("Mark as not done") : QStringLiteral("Mark as done");
    if (!m_subject.isEmpty())
        name += QStringLiteral(": ") + m_subject;
    setAccessibleName(name);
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
    paintRing(painter, rect(), Size / 2.0);
    // The circle keeps clear of the ring around it.
    const QRectF circle = QRectF(rect()).adjusted(Inset, Inset, -Inset, -Inset);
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
    // The check scales with the circle. With Size 24 and Inset 4 the circle is 16 wide, so r is 8:
    // the stroke starts 3.6 left of centre, dips to 3 below it, and ends 3.8 right and 2.8 above.
    check.moveTo(c.x() - r * 0.45, c.y() + r * 0.02);
    check.lineTo(c.x() - r * 0.1, c.y() + r * 0.38);
    check.lineTo(c.x() + r * 0.48, c.y() - r * 0.35);
    painter.setPen(QPen(Colors::windowBackground(), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(check);
}
