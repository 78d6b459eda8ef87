/*
 * Draws one summary figure: a large value label over a caption, on a rounded fill. setValue keeps
 * the label's text and colour, the accessible description and the fill colour together, and
 * paintEvent draws the fill from the stored colour.
 */
#include "views/calendar/MonthStatCard.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

MonthStatCard::MonthStatCard(const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 12, 8, 12);
    column->setSpacing(4);
    m_value = TextStyles::makeLabel(
        QString(), TextStyles::font(TextStyles::Style::title2, QFont::Bold), Colors::label(), this);
    m_value->setObjectName(QStringLiteral("statValue"));
    m_value->setAlignment(Qt::AlignCenter);
    auto *caption
        = TextStyles::makeLabel(title, TextStyles::font(TextStyles::Style::caption), Colors::secondaryLabel(), this);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(m_value);
    column->addWidget(caption);
    // The title becomes the accessible name and each value the description, so a screen reader
    // hears both.
    setAccessibleName(title);
}

void MonthStatCard::setValue(const QString &value, const QColor &colour)
{
    m_value->setText(value);
    TextStyles::setTextColour(m_value, colour);
    setAccessibleDescription(value);
    // Only a colour change repaints the fill; the label repaints its own new text.
    if (colour != m_colour) {
        m_colour = colour;
        update();
    }
}

QString MonthStatCard::value() const
{
    return m_value->text();
}

void MonthStatCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The fill is the card's colour at one-tenth opacity, with corners of radius 10.
    painter.setBrush(Colors::withOpacity(m_colour, 0.1));
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
}
