/*
 * Paints the focus tab's buttons by hand. Kind and size pick the font, padding, corner radius and
 * colours. sizeHint measures the text, any icon and the padding, and with a fixed size policy the
 * button is laid out at that size. Hover is a flag set by the enter and leave events. A segment's
 * look follows setSelected, which also sets the checked state read by accessibility tools.
 */
#include "views/focus/FocusButton.h"

#include <QPainter>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

FocusButton::FocusButton(const QString &text, Kind kind, Size size, QWidget *parent)
    : RingedButton(parent), m_kind(kind), m_size(size), m_tint(Colors::accent())
{
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    // Segments are reached by Tab only; the other kinds also take the focus on a click.
    setFocusPolicy(kind == Kind::Segment ? Qt::TabFocus : Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setIconSize(QSize(14, 14));
    // Checkable so that a segment can report a checked state. nextCheckState is empty, so a click
    // leaves the state as setSelected put it.
    setCheckable(kind == Kind::Segment);
}

void FocusButton::setTint(const QColor &tint)
{
    if (tint == m_tint)
        return;
    m_tint = tint;
    update();
}

void FocusButton::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setChecked(selected);
    update();
}

QFont FocusButton::textFont() const
{
    // A selected segment turns semibold; sizeHint measures every segment in semibold.
    if (m_kind == Kind::Segment)
        return TextStyles::font(TextStyles::Style::caption, m_selected ? QFont::DemiBold : QFont::Normal);
    if (m_kind == Kind::Plain)
        return TextStyles::font(TextStyles::Style::caption);
    // Prominent and bordered buttons use body when Large and caption when Small, semibold only for
    // Prominent.
    const auto style = m_size == Size::Large ? TextStyles::Style::body : TextStyles::Style::caption;
    return TextStyles::font(style, m_kind == Kind::Prominent ? QFont::DemiBold : QFont::Normal);
}

QMargins FocusButton::padding() const
{
    if (m_kind == Kind::Segment)
        return {14, 6, 14, 6};
    if (m_kind == Kind::Plain)
        return {6, 3, 6, 3};
    return m_size == Size::Large ? QMargins(18, 8, 18, 8) : QMargins(10, 3, 10, 3);
}

QSize FocusButton::sizeHint() const
{
    // A segment is measured in semibold, so selecting one never resizes the row.
    const QFont measured
        = m_kind == Kind::Segment ? TextStyles::font(TextStyles::Style::caption, QFont::DemiBold) : textFont();
    const QFontMetrics metrics(measured);
    const QMargins pad = padding();
    // Example: a Small bordered "Skip" with an icon is 14 + 6 + the text width + 10 + 10 wide.
    const int iconWidth = icon().isNull() ? 0 : iconSize().width() + IconGap;
    return {iconWidth + metrics.horizontalAdvance(text()) + pad.left() + pad.right(),
        metrics.height() + pad.top() + pad.bottom()};
}

void FocusButton::enterEvent(QEnterEvent *event)
{
    // The flag drives the hover fills in paintEvent; the base class still gets the event
    // afterwards.
    m_hovered = true;
    update();
    RingedButton::enterEvent(event);
}

void FocusButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    RingedButton::leaveEvent(event);
}

void FocusButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = m_kind == Kind::Segment ? 6.0 : (m_size == Size::Large ? 8.0 : 5.0);
    const QColor ink = Colors::label();
    // Unselected segments and plain buttons show only a light fill under the pointer.
    const QColor quietFill
        = m_hovered || isDown() ? Colors::withOpacity(ink, isDown() ? 0.1 : 0.05) : QColor(Qt::transparent);
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    QColor textColour = ink;
    switch (m_kind) {
    case Kind::Prominent:
        // A disabled prominent button keeps its tint at 35% opacity and, further on, its white
        // text. Pressing darkens the fill, and hovering lightens it only while enabled.
        fill = isEnabled() ? m_tint : Colors::withOpacity(m_tint, 0.35);
        if (isDown())
            fill = fill.darker(120);
        else if (m_hovered && isEnabled())
            fill = fill.lighter(110);
        textColour = Qt::white;
        break;
    case Kind::Bordered:
        fill = Colors::withOpacity(ink, isDown() ? 0.14 : (m_hovered ? 0.09 : 0.05));
        border = Colors::withOpacity(ink, 0.16);
        break;
    case Kind::Segment:
        if (m_selected) {
            fill = m_tint;
            textColour = Qt::white;
        } else {
            fill = quietFill;
            textColour = Colors::secondaryLabel();
        }
        break;
    case Kind::Plain:
        fill = quietFill;
        textColour = m_tint;
        break;
    }
    painter.setPen(border.alpha() ? QPen(border, 1.0) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawRoundedRect(fillBox(box), radius, radius);
    paintRing(painter, rect(), radius);
    // Disabled text turns tertiary, except on a prominent button, whose white stays on its faded
    // tint.
    painter.setPen(isEnabled() || m_kind == Kind::Prominent ? textColour : Colors::tertiaryLabel());
    painter.setFont(textFont());
    if (icon().isNull()) {
        painter.drawText(rect(), Qt::AlignCenter, text());
        return;
    }
    // The symbol leads the text; the pair is centred together.
    const int textWidth = QFontMetrics(textFont()).horizontalAdvance(text());
    const int width = iconSize().width() + IconGap + textWidth;
    // The icon and text are centred as one block. In a 100-wide button with a 14 icon, the gap of
    // 6 and 50-wide text, the icon starts at x 15 and the text at 35.
    const int left = (this->width() - width) / 2;
    const QRect iconBox(QPoint(left, (height() - iconSize().height()) / 2), iconSize());
    icon().paint(&painter, iconBox);
    painter.drawText(QRect(iconBox.right() + 1 + IconGap, 0, textWidth + 1, height()), Qt::AlignVCenter, text());
}
