/*
 * Sizes and paints a clickable chip by hand: a tinted rounded box, with an icon line above a
 * label, centred vertically. heightForWidth adds padding, the icon font's height, a gap and the
 * label's height. paintEvent reuses labelHeight, so the drawing matches the height the layout was
 * given. With wrapLabel the label wraps and the height follows the width; without it the label is
 * one line, elided.
 */
#include "views/popup/PopupChip.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "views/common/Colors.h"
#include "views/popup/PopupLook.h"

namespace {
constexpr int kVerticalPadding = 7;
constexpr int kIconLabelGap = 3;
constexpr int kSidePadding = 2;
constexpr qreal kChipRadius = 8.0;
} // namespace

PopupChip::PopupChip(const QString &icon, const QString &label, const Tint &tint, bool wrapLabel, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_label(label), m_tint(tint), m_wrapLabel(wrapLabel)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(wrapLabel);
    setSizePolicy(policy);
}

int PopupChip::labelHeight(int width) const
{
    const QFontMetrics fm(popupFont(PopupText::chipLabel));
    if (!m_wrapLabel)
        return fm.height();
    // qMax keeps the text width at least 1 when the chip is narrower than both side paddings; the
    // 10000 height leaves room for any number of wrapped lines.
    const int textWidth = qMax(1, width - 2 * kSidePadding);
    return fm.boundingRect(QRect(0, 0, textWidth, 10000), Qt::AlignHCenter | Qt::TextWordWrap, m_label).height();
}

int PopupChip::heightForWidth(int width) const
{
    const QFontMetrics iconMetrics(popupFont(PopupText::title3));
    return kVerticalPadding + iconMetrics.height() + kIconLabelGap + labelHeight(width) + kVerticalPadding;
}

QSize PopupChip::sizeHint() const
{
    // Columns share the width evenly; the hint only has to be small enough.
    return {60, heightForWidth(60)};
}

QSize PopupChip::minimumSizeHint() const
{
    return {10, heightForWidth(60)};
}

void PopupChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-pixel border's stroke inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kChipRadius, kChipRadius);
    QColor fill = m_tint.color;
    // While the chip is held down the fill darkens: a fill opacity of 0.12 becomes 0.192.
    fill.setAlphaF(m_tint.fillOpacity * (isDown() ? 1.6 : 1.0));
    p.fillPath(shape, fill);
    QColor border = m_tint.color;
    border.setAlphaF(m_tint.borderOpacity);
    p.setPen(QPen(border, 1.0));
    p.drawPath(shape);

    const QFont iconFont = popupFont(PopupText::title3);
    const QFont labelFont = popupFont(PopupText::chipLabel);
    const int iconHeight = QFontMetrics(iconFont).height();
    const int textWidth = width() - 2 * kSidePadding;
    const int contentHeight = iconHeight + kIconLabelGap + labelHeight(width());
    // When the chip is taller than its content, the surplus is split evenly above and below.
    int y = (height() - contentHeight) / 2;

    p.setPen(Colors::label());
    p.setFont(iconFont);
    p.drawText(QRect(kSidePadding, y, textWidth, iconHeight), Qt::AlignCenter, m_icon);
    y += iconHeight + kIconLabelGap;

    p.setFont(labelFont);
    const QFontMetrics fm(labelFont);
    const QRect labelBox(kSidePadding, y, textWidth, height() - y);
    if (m_wrapLabel)
        p.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_label);
    else
        p.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(m_label, Qt::ElideRight, textWidth));
}
