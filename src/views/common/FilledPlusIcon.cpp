/*
 * Paints a disc in the given colour with a white plus over it, once at `size` and once at twice
 * that, and adds both pixmaps to one QIcon, which picks between them by the pixel size asked for.
 */
#include "views/common/FilledPlusIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon filledPlusIcon(const QColor &colour, int size)
{
    QIcon icon;
    for (const int side : {size, 2 * size}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(0.5, 0.5, side - 1.0, side - 1.0));
        // The stroke is a ninth of the side, so 2 pixels at 18 and 4 at 36, and its round caps
        // reach past the arms' ends by half that.
        painter.setPen(QPen(Qt::white, side / 9.0, Qt::SolidLine, Qt::RoundCap));
        const double c = side / 2.0;
        const double arm = side * 0.24;
        painter.drawLine(QPointF(c - arm, c), QPointF(c + arm, c));
        painter.drawLine(QPointF(c, c - arm), QPointF(c, c + arm));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
