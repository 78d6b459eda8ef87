#include "views/menubar/StatusIcon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

QString statusBadgeText(int pendingCount)
{
    return pendingCount > 99 ? QStringLiteral("99+") : QString::number(pendingCount);
}

QImage renderStatusIcon(const StatusTitle &title, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

    const QRectF box(0, 0, size, size);
    const bool ring = title.timerState != StatusTimerState::Idle;
    const double ringWidth = qMax(1.5, size / 12.0);

    if (ring) {
        QColor colour = title.modeColour.isValid() ? title.modeColour
                                                   : (title.focusMode ? Colors::systemRed() : Colors::systemGreen());
        if (title.timerState == StatusTimerState::Paused)
            colour = Colors::secondaryLabel();
        painter.setPen(QPen(colour, ringWidth));
        painter.setBrush(Qt::NoBrush);
        const double inset = ringWidth / 2.0 + 0.5;
        painter.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
    }

    // Colour emoji fonts come as fixed-size bitmaps; draw the glyph large and
    // scale it down so every size looks the same.
    const QRectF glyphBox = ring ? box.adjusted(ringWidth * 2, ringWidth * 2, -ringWidth * 2, -ringWidth * 2) : box;
    const int canvas = 128;
    QImage glyph(canvas, canvas, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter glyphPainter(&glyph);
        glyphPainter.setRenderHint(QPainter::TextAntialiasing);
        QFont font = TextStyles::emoji(10);
        font.setPixelSize(canvas * 3 / 4);
        glyphPainter.setFont(font);
        glyphPainter.setPen(Colors::label());
        glyphPainter.drawText(QRect(0, 0, canvas, canvas), Qt::AlignCenter, title.icon);
    }
    painter.drawImage(glyphBox, glyph);

    if (title.pendingCount > 0) {
        const QString text = statusBadgeText(title.pendingCount);
        QFont font = TextStyles::system(10, QFont::Bold);
        font.setPixelSize(qMax(7, size * 9 / 22));
        const QFontMetricsF fm(font);
        const double height = qMax(fm.height() * 0.95, size * 0.45);
        const double width = qMax(height, fm.horizontalAdvance(text) + height * 0.4);
        const QRectF badge(size - width, size - height, width, height);
        QPainterPath path;
        path.addRoundedRect(badge, height / 2, height / 2);
        painter.fillPath(path, Colors::systemOrange());
        painter.setPen(Qt::white);
        painter.setFont(font);
        painter.drawText(badge, Qt::AlignCenter, text);
    }
    return image;
}

QIcon statusIcon(const StatusTitle &title)
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(renderStatusIcon(title, size)));
    return icon;
}
