/*
 * Paints a fixed 14×14 symbol in the colour given at construction: either a filled disc with a
 * white bold "?", or a crescent cut from a disc with a small bold "z" at its top right.
 */
#include "views/popup/PopupSymbol.h"

#include <QPainter>
#include <QPainterPath>

PopupSymbol::PopupSymbol(Shape shape, const QColor &color, QWidget *parent)
    : QWidget(parent), m_shape(shape), m_color(color)
{
    // Fixed to the size hint, so a layout never stretches or squeezes the drawing, whose offsets
    // assume a 14-pixel square.
    setFixedSize(sizeHint());
}

void PopupSymbol::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps antialiased edges inside the widget's pixels; box becomes 0.5,
    // 0.5, 13 × 13.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_shape == Shape::questionCircle) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(box);
        QFont font = p.font();
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
        return;
    }
    // A crescent: the full disc minus a disc shifted up and to the right.
    const QRectF disc(box.left(), box.top() + 2, box.width() - 3, box.height() - 3);
    QPainterPath moon;
    moon.addEllipse(disc);
    QPainterPath bite;
    // With the 13 × 13 box, disc is 10 × 10 at (0.5, 2.5), so the bite sits 4.2 right and 3 up.
    bite.addEllipse(disc.translated(disc.width() * 0.42, -disc.height() * 0.3));
    p.fillPath(moon.subtracted(bite), m_color);
    QFont font = p.font();
    font.setPixelSize(6);
    font.setBold(true);
    p.setFont(font);
    p.setPen(m_color);
    // A 6×7 box at the right edge, starting one pixel above the box, lands the z beside the bitten
    // corner.
    p.drawText(QRectF(box.right() - 6, box.top() - 1, 6, 7), Qt::AlignCenter, QStringLiteral("z"));
}
