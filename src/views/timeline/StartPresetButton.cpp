/*
 * Draws a preset as a capsule filled with faint secondary-label colour, with the label centred on
 * it. The size hint and the painting measure with the same caption2 font, so the capsule fits its
 * text.
 */
#include "views/timeline/StartPresetButton.h"

#include <QFontMetrics>
#include <QPainter>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

namespace {
constexpr int kSidePadding = 6;
constexpr int kTopPadding = 2;
constexpr double kFillOpacity = 0.1;

QFont labelFont()
{
    return TextStyles::font(TextStyles::Style::caption2);
}
} // namespace

StartPresetButton::StartPresetButton(const QString &label, QWidget *parent) : QAbstractButton(parent)
{
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize StartPresetButton::sizeHint() const
{
    const QFontMetrics fm(labelFont());
    // A label 30 points wide in a font 12 points high gives 42 by 16.
    return {fm.horizontalAdvance(text()) + 2 * kSidePadding, fm.height() + 2 * kTopPadding};
}

void StartPresetButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Pressed reads darker, as a plain button's label does.
    p.setBrush(Colors::withOpacity(Colors::secondaryLabel(), kFillOpacity * (isDown() ? 2.0 : 1.0)));
    // A radius of half the height makes both ends full semicircles.
    const qreal radius = height() / 2.0;
    p.drawRoundedRect(QRectF(rect()), radius, radius);
    if (hasFocus()) {
        p.setPen(QPen(Colors::accent(), 1.0));
        p.setBrush(Qt::NoBrush);
        // The rectangle is inset half a pixel, so the one-pixel focus ring is drawn inside the
        // edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    p.setPen(Colors::label());
    p.setFont(labelFont());
    p.drawText(rect(), Qt::AlignCenter, text());
}
