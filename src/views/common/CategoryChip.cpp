#include "views/common/CategoryChip.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

namespace {
constexpr int kSidePadding = 2;
} // namespace

CategoryChip::CategoryChip(
    const QString &icon, const QString &label, const QColor &colour, const Look &look, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_label(TextStyles::bounded(label)), m_colour(colour), m_look(look)
{
    setText(m_label);
    setAccessibleName(m_label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(look.wrapLabel);
    setSizePolicy(policy);
}

QFont CategoryChip::iconFont() const
{
    if (m_look.iconPointSize > 0)
        return TextStyles::emoji(m_look.iconPointSize);
    return TextStyles::emoji(TextStyles::Style::title3);
}

QFont CategoryChip::labelFont() const
{
    if (m_look.labelPointSize > 0)
        return TextStyles::system(m_look.labelPointSize);
    return TextStyles::font(TextStyles::Style::caption2);
}

QColor CategoryChip::fillColour() const
{
    if (m_chosen)
        return Colors::withOpacity(m_colour, m_look.fillOpacity);
    const qreal opacity = m_look.unchosenFillOpacity >= 0 ? m_look.unchosenFillOpacity : m_look.fillOpacity;
    return Colors::withOpacity(Colors::secondaryLabel(), opacity);
}

void CategoryChip::setChosen(bool chosen)
{
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    update();
}

int CategoryChip::labelHeight(int width) const
{
    const QFontMetrics fm(labelFont());
    if (!m_look.wrapLabel)
        return fm.height();
    const int textWidth = qMax(1, width - 2 * kSidePadding);
    return fm.boundingRect(QRect(0, 0, textWidth, 10000), Qt::AlignHCenter | Qt::TextWordWrap, m_label).height();
}

int CategoryChip::heightForWidth(int width) const
{
    return m_look.verticalPadding + QFontMetrics(iconFont()).height() + m_look.iconLabelGap + labelHeight(width)
        + m_look.verticalPadding;
}

QSize CategoryChip::sizeHint() const
{
    // Columns share the width evenly; the hint only has to be small enough.
    return {60, heightForWidth(60)};
}

QSize CategoryChip::minimumSizeHint() const
{
    return {10, heightForWidth(60)};
}

void CategoryChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, m_look.radius, m_look.radius);
    const QColor tint = m_chosen ? m_colour : Colors::secondaryLabel();
    const QColor fill = fillColour();
    p.fillPath(shape, isDown() ? Colors::withOpacity(fill, std::min(1.0, double(fill.alphaF()) * 1.6)) : fill);
    if (m_look.chosenBorderWidth > 0) {
        if (m_chosen) {
            p.setPen(QPen(m_colour, m_look.chosenBorderWidth));
            const qreal inset = m_look.chosenBorderWidth / 2;
            p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_look.radius, m_look.radius);
        }
    } else if (m_look.borderOpacity > 0) {
        p.setPen(QPen(Colors::withOpacity(tint, m_look.borderOpacity), 1.0));
        p.drawPath(shape);
    }

    const int iconHeight = QFontMetrics(iconFont()).height();
    const int textWidth = width() - 2 * kSidePadding;
    const int contentHeight = iconHeight + m_look.iconLabelGap + labelHeight(width());
    int y = (height() - contentHeight) / 2;

    p.setPen(Colors::label());
    p.setFont(iconFont());
    p.drawText(QRect(kSidePadding, y, textWidth, iconHeight), Qt::AlignCenter, m_icon);
    y += iconHeight + m_look.iconLabelGap;

    p.setFont(labelFont());
    const QRect labelBox(kSidePadding, y, textWidth, height() - y);
    if (m_look.wrapLabel)
        p.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_label);
    else
        p.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop,
            QFontMetrics(labelFont()).elidedText(m_label, Qt::ElideRight, textWidth));
}
