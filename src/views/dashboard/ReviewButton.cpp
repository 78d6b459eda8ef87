/*
 * Paints the sidebar's review button and gives its size: a symbol, a title over a count line, and
 * a chevron between fixed paddings on a rounded fill. setCount and setSelected act only on a new
 * value; a new count also renews the accessible name and the geometry, since the count line's
 * width feeds sizeHint. sizeHint and paintEvent use the same constants and fonts, so what is
 * painted fits the hinted size.
 */
#include "views/dashboard/ReviewButton.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "views/common/TextStyles.h"
#include "views/dashboard/DashboardFigures.h"

using TextStyles::Style;

namespace {
// These measures feed both sizeHint and paintEvent; changing one moves the painted parts and the
// hinted size alike.
constexpr int HorizontalPadding = 14;
constexpr int VerticalPadding = 10;
constexpr int Spacing = 10;
constexpr int LineSpacing = 1;
constexpr double Radius = 8.0;
constexpr int SymbolSize = 16;

QFont titleFont()
{
    return TextStyles::font(Style::caption, QFont::DemiBold);
}
QFont countFont()
{
    return TextStyles::font(Style::caption2);
}
} // namespace

ReviewButton::ReviewButton(QWidget *parent) : RingedButton(parent)
{
    setObjectName(QStringLiteral("reviewButton"));
    setText(QStringLiteral("Review Activities"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateAccessibleName();
}

void ReviewButton::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    updateAccessibleName();
    // The count line's width depends on the count, so the layout must ask for a new size hint.
    updateGeometry();
    update();
}

void ReviewButton::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QString ReviewButton::countText() const
{
    return reviewCountText(m_count);
}

void ReviewButton::updateAccessibleName()
{
    // The name joins the title and the count line with a comma, so a screen reader hears both
    // lines.
    setAccessibleName(text() + QStringLiteral(", ") + countText());
}

QSize ReviewButton::sizeHint() const
{
    // Two text lines one pixel apart: title heights of 15 and 13 give 29, which beats the 16-pixel
    // symbol, so the button is 49 high.
    const int textHeight = QFontMetrics(titleFont()).height() + LineSpacing + QFontMetrics(countFont()).height();
    const int textWidth = std::max(
        QFontMetrics(titleFont()).horizontalAdvance(text()), QFontMetrics(countFont()).horizontalAdvance(countText()));
    const int chevronWidth = QFontMetrics(countFont()).horizontalAdvance(QStringLiteral("›"));
    // Padding, the symbol, the texts and the chevron, with the spacing between
    // them, and two pixels the painting's rounding and eliding may take.
    const int width = 2 * HorizontalPadding + SymbolSize + Spacing + textWidth + Spacing + chevronWidth + 2;
    return {width, 2 * VerticalPadding + qMax(textHeight, SymbolSize)};
}

QSize ReviewButton::minimumSizeHint() const
{
    // The title and the count are never cut.
    return sizeHint();
}

void ReviewButton::paintEvent(QPaintEvent *)
{
    const ReviewButtonColours colours = reviewButtonColours(m_selected);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The fill is drawn inside fillBox of the rect, with the same radius the ring uses.
    shape.addRoundedRect(fillBox(rect()), Radius, Radius);
    QColor background = colours.background;
    if (isDown())
        background = background.darker(115);
    painter.fillPath(shape, background);

    const QRect content = rect().adjusted(HorizontalPadding, VerticalPadding, -HorizontalPadding, -VerticalPadding);
    // The exclamation mark in a filled circle.
    const QRectF symbol(content.left(), content.center().y() - SymbolSize / 2.0, SymbolSize, SymbolSize);
    QPainterPath circle;
    circle.addEllipse(symbol);
    QFont markFont = TextStyles::font(Style::subheadline, QFont::Bold);
    QPainterPath mark;
    const QFontMetricsF markMetrics(markFont);
    const QString bang = QStringLiteral("!");
    // The mark is centered horizontally by half its advance, and its baseline sits half a cap
    // height below the center so the capital stands centered.
    mark.addText(symbol.center().x() - markMetrics.horizontalAdvance(bang) / 2.0,
        symbol.center().y() + markMetrics.capHeight() / 2.0, markFont, bang);
    // Subtracting the mark punches it out of the circle, so the background shows through the
    // exclamation mark.
    painter.fillPath(circle.subtracted(mark), colours.symbol);

    const QFontMetrics chevronMetrics(countFont());
    const QString chevron = QStringLiteral("›");
    const int chevronWidth = chevronMetrics.horizontalAdvance(chevron);
    const int textLeft = int(symbol.right()) + Spacing;
    // The text runs from past the symbol to a spacing before the chevron; when the button is
    // narrower than its hint both lines are elided to this width.
    const int textWidth = content.right() - chevronWidth - Spacing - textLeft;
    const QFontMetrics titleMetrics(titleFont());
    const int textHeight = titleMetrics.height() + LineSpacing + chevronMetrics.height();
    // The two lines together are centered vertically in the content.
    int y = content.center().y() - textHeight / 2;
    painter.setFont(titleFont());
    painter.setPen(colours.title);
    painter.drawText(QRect(textLeft, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(text(), Qt::ElideRight, textWidth));
    y += titleMetrics.height() + LineSpacing;
    painter.setFont(countFont());
    painter.setPen(colours.count);
    painter.drawText(QRect(textLeft, y, textWidth, chevronMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        chevronMetrics.elidedText(countText(), Qt::ElideRight, textWidth));
    painter.setPen(colours.chevron);
    painter.drawText(QRect(content.right() - chevronWidth, content.top(), chevronWidth, content.height()),
        Qt::AlignRight | Qt::AlignVCenter, chevron);
    // The ring is painted last so it lies over the fill and the text.
    paintRing(painter, rect(), Radius);
}
