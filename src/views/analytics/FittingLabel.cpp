/*
 * A single-line text widget that shrinks its font in 5% steps, down to a fixed least scale, until
 * the text fits its width, and only then elides. setText and setColour update the stored text and
 * pen; sizeHint reports the text at full size, while minimumSizeHint and fitsWhole use the width
 * at the least scale, so a layout that honours the minimum never has to elide.
 */
#include "views/analytics/FittingLabel.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "views/common/Colors.h"

FittingLabel::FittingLabel(const QFont &font, double leastScale, QWidget *parent)
    : QWidget(parent), m_font(font), m_leastScale(leastScale), m_colour(Colors::label())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FittingLabel::setText(const QString &text)
{
    // Repeated equal text skips the geometry update, which would otherwise make the layout
    // recompute.
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void FittingLabel::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

QSize FittingLabel::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    return QSizeF(metrics.horizontalAdvance(m_text), metrics.height()).toSize() + QSize(1, 1);
}

int FittingLabel::leastWidth() const
{
    QFont font = m_font;
    // Example: a 20-point font with least scale 0.6 measures the text at 12 points; the ceil and
    // +1 keep the reported width from clipping the last pixel.
    font.setPointSizeF(m_font.pointSizeF() * m_leastScale);
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(m_text))) + 1;
}

bool FittingLabel::fitsWhole() const
{
    return width() >= leastWidth();
}

QSize FittingLabel::minimumSizeHint() const
{
    // Shrunk to its least scale, the text still shows whole: a value is never cut.
    return {leastWidth(), sizeHint().height()};
}

void FittingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font = m_font;
    const double fullSize = m_font.pointSizeF();
    // Shrink in small steps until the text fits or the least scale is reached.
    for (double scale = 1.0; scale >= m_leastScale - 1e-9; scale -= 0.05) {
        font.setPointSizeF(fullSize * scale);
        if (QFontMetricsF(font).horizontalAdvance(m_text) <= width())
            break;
    }
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(m_colour);
    // Eliding at the shrunk size only cuts the text when even the least scale is wider than the
    // widget.
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(m_text, Qt::ElideRight, width()));
}
