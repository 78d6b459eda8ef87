/*
 * Sizes and paints a small tinted pill button. The width hint is the padding and the text, plus
 * the emoji and a gap when there is one, at a fixed height of 26. Painting fills and outlines the
 * rounded shape in the tint, then lays the emoji and the elided text out from left to right.
 */
#include "views/common/Chip.h"

#include <QPainter>
#include <QPainterPath>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

namespace {
constexpr int HorizontalPadding = 8;
constexpr int Height = 26;
constexpr int IconGap = 4;
} // namespace

Chip::Chip(const QString &icon, const QString &text, const QColor &tint, QWidget *parent)
    : QPushButton(text, parent), m_icon(icon), m_tint(tint)
{
    setFont(TextStyles::system(11, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize Chip::sizeHint() const
{
    const QFontMetrics fm(font());
    int width = 2 * HorizontalPadding + fm.horizontalAdvance(text());
    // An empty icon adds neither its width nor the gap, matching the painting below.
    if (!m_icon.isEmpty())
        width += QFontMetrics(TextStyles::emoji(11)).horizontalAdvance(m_icon) + IconGap;
    return {width, Height};
}

void Chip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    // The fill deepens with interaction, 0.15 at rest, 0.25 under the mouse and 0.35 pressed,
    // while the outline stays at 0.5.
    const double fill = isDown() ? 0.35 : (underMouse() ? 0.25 : 0.15);
    painter.fillPath(path, Colors::withOpacity(m_tint, fill));
    painter.setPen(QPen(Colors::withOpacity(m_tint, 0.5), 1.0));
    painter.drawPath(path);

    QRect content = rect().adjusted(HorizontalPadding, 0, -HorizontalPadding, 0);
    if (!m_icon.isEmpty()) {
        painter.setFont(TextStyles::emoji(11));
        const int iconWidth = painter.fontMetrics().horizontalAdvance(m_icon);
        painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, m_icon);
        // The text starts after the emoji's measured width and the gap and is elided to what
        // remains, so a narrow chip keeps its emoji whole.
        content.setLeft(content.left() + iconWidth + IconGap);
    }
    painter.setFont(font());
    painter.setPen(Colors::label());
    const QString shown = painter.fontMetrics().elidedText(text(), Qt::ElideRight, content.width());
    painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, shown);
}
