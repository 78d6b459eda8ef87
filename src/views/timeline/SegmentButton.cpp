#include "views/timeline/SegmentButton.h"

#include <QFontMetrics>
#include <QPainter>

#include "views/common/Colors.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"

namespace {
constexpr int kTextPadX = 8;
constexpr int kTextPadY = 3;
constexpr int kIconPadY = 4;
constexpr int kIconSize = 14;
} // namespace

SegmentButton::SegmentButton(
    const QString &text, const QIcon &icon, qreal radius, const QColor &uncheckedFill, QWidget *parent)
    : RingedButton(parent), m_radius(radius), m_uncheckedFill(uncheckedFill)
{
    setText(text);
    setIcon(icon);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(TextStyles::font(TextStyles::Style::caption));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SegmentButton::sizeHint() const
{
    if (text().isEmpty())
        return {kIconSize + 2 * kTextPadX, kIconSize + 2 * kIconPadY};
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 2 * kTextPadX, fm.height() + 2 * kTextPadY};
}

void SegmentButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const qreal radius = m_radius < 0 ? box.height() / 2 : m_radius;
    QColor fill = isChecked() ? Colors::accent() : m_uncheckedFill;
    if (isDown())
        fill = Colors::mix(fill.alpha() ? fill : Colors::windowBackground(), Colors::label(), 0.15);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const QRectF fillArea = fillBox(box);
    const qreal fillRadius = m_radius < 0 ? fillArea.height() / 2 : radius;
    p.drawRoundedRect(fillArea, fillRadius, fillRadius);
    paintRing(p, box, radius);
    if (text().isEmpty() && !m_symbol.isEmpty()) {
        // A symbolic theme icon takes the colours of text, as the glyph does.
        const QRect glyph(QPoint(0, 0), QSize(kIconSize, kIconSize));
        tintedSymbolIcon(m_symbol, isChecked() ? QColor(Qt::white) : Colors::secondaryLabel())
            .paint(&p, glyph.translated(rect().center() - glyph.center()));
        return;
    }
    if (text().isEmpty() && m_glyph.isEmpty()) {
        // A given icon ignores the text colour: a checked icon is drawn as its selected mode.
        const QRect glyph(QPoint(0, 0), QSize(kIconSize, kIconSize));
        icon().paint(&p, glyph.translated(rect().center() - glyph.center()), Qt::AlignCenter,
            isChecked() ? QIcon::Selected : QIcon::Normal);
        return;
    }
    if (text().isEmpty()) {
        // A drawn symbol takes the colours of text: white on the accent, else secondary.
        p.setPen(isChecked() ? QColor(Qt::white) : Colors::secondaryLabel());
        p.setFont(TextStyles::font(TextStyles::Style::caption));
        p.drawText(box, Qt::AlignCenter, m_glyph);
        return;
    }
    p.setPen(isChecked() ? QColor(Qt::white) : Colors::label());
    p.setFont(font());
    p.drawText(box, Qt::AlignCenter, text());
}

void SegmentButton::setSymbol(const QString &symbol)
{
    // The theme's symbolic icon or the symbol's drawing, either in the colour of text.
    m_symbol = symbol;
    m_glyph.clear();
    update();
}
