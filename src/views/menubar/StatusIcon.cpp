#include "views/menubar/StatusIcon.h"

#include <QCache>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

QString statusBadgeText(int pendingCount)
{
    return pendingCount > 99 ? QStringLiteral("99+") : QString::number(pendingCount);
}

namespace {

int g_emojiRenders = 0;

double ringWidthAt(int size)
{
    return qMax(1.5, size / 12.0);
}

// The emoji as drawn into `glyphBox` of an icon of that size, on a
// transparent layer of the icon's size. Drawing a colour emoji loads and
// shapes its glyph, which cost more than everything else in the icon; each
// emoji is drawn once per size and place (a ring or a badge narrows it) and kept.
QImage emojiLayer(const QString &emoji, int size, const QRectF &glyphBox)
{
    static QCache<QString, QImage> layers(4096); // in KiB: a few dozen emoji at every size
    const QString key = QStringLiteral("%1|%2|%3,%4,%5")
                            .arg(emoji)
                            .arg(size)
                            .arg(glyphBox.x())
                            .arg(glyphBox.y())
                            .arg(glyphBox.width());
    if (const QImage *layer = layers.object(key))
        return *layer;

    ++g_emojiRenders;
    // Colour emoji fonts come as fixed-size bitmaps; draw the glyph large and
    // scale it down so every size looks the same.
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
        glyphPainter.drawText(QRect(0, 0, canvas, canvas), Qt::AlignCenter, emoji);
    }
    auto *layer = new QImage(size, size, QImage::Format_ARGB32_Premultiplied);
    layer->fill(Qt::transparent);
    {
        QPainter painter(layer);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.drawImage(glyphBox, glyph);
    }
    const QImage result = *layer;
    layers.insert(key, layer, qMax<qsizetype>(1, layer->sizeInBytes() / 1024));
    return result;
}

QFont badgeFont(int size)
{
    QFont font = TextStyles::system(10, QFont::Bold);
    font.setPixelSize(qMax(7, size * 9 / 22));
    return font;
}

} // namespace

int statusEmojiRenderCount()
{
    return g_emojiRenders;
}

StatusIconLayout statusIconLayout(int size, bool ring, const QString &badgeText)
{
    StatusIconLayout layout;
    const QRectF box(0, 0, size, size);
    const double ringWidth = ringWidthAt(size);
    layout.glyph = ring ? box.adjusted(ringWidth * 2, ringWidth * 2, -ringWidth * 2, -ringWidth * 2) : box;
    if (badgeText.isEmpty())
        return layout;
    const QFontMetricsF fm(badgeFont(size));
    const double height = qMax(fm.height() * 0.95, size * 0.45);
    const double width = qMin(double(size), qMax(height, fm.horizontalAdvance(badgeText) + height * 0.4));
    layout.badge = QRectF(size - width, size - height, width, height);
    // The count goes beside the activity, never over it: the glyph shrinks
    // into the room above the badge, centred there.
    const double side = qMin(layout.glyph.width(), layout.badge.top() - layout.glyph.top());
    layout.glyph = QRectF(layout.glyph.center().x() - side / 2, layout.glyph.top(), side, side);
    return layout;
}

QImage renderStatusIcon(const StatusTitle &title, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

    const QRectF box(0, 0, size, size);
    const bool ring = title.timerState != StatusTimerState::Idle;
    const QString badgeText = title.pendingCount > 0 ? statusBadgeText(title.pendingCount) : QString();
    const StatusIconLayout layout = statusIconLayout(size, ring, badgeText);

    if (ring) {
        const double ringWidth = ringWidthAt(size);
        painter.setPen(QPen(statusRingColour(title), ringWidth));
        painter.setBrush(Qt::NoBrush);
        const double inset = ringWidth / 2.0 + 0.5;
        painter.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
    }

    painter.drawImage(0, 0, emojiLayer(title.icon, size, layout.glyph));

    if (!badgeText.isEmpty()) {
        const QRectF badge = layout.badge;
        QPainterPath path;
        path.addRoundedRect(badge, badge.height() / 2, badge.height() / 2);
        painter.fillPath(path, Colors::systemOrange());
        painter.setPen(Qt::white);
        painter.setFont(badgeFont(size));
        painter.drawText(badge, Qt::AlignCenter, badgeText);
    }
    return image;
}

QColor statusRingColour(const StatusTitle &title)
{
    if (title.timerState == StatusTimerState::Idle)
        return {};
    if (title.timerState == StatusTimerState::Paused)
        return Colors::secondaryLabel();
    if (title.modeColour.isValid())
        return title.modeColour;
    return title.focusMode ? Colors::systemRed() : Colors::systemGreen();
}

QString statusIconLook(const StatusTitle &title)
{
    const QColor ring = statusRingColour(title);
    return QStringLiteral("%1|%2|%3")
        .arg(title.icon, ring.isValid() ? ring.name(QColor::HexArgb) : QString(),
            title.pendingCount > 0 ? statusBadgeText(title.pendingCount) : QString());
}

QIcon statusIcon(const StatusTitle &title)
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(renderStatusIcon(title, size)));
    return icon;
}
