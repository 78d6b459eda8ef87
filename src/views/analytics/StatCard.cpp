#include "views/analytics/StatCard.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "views/analytics/AnalyticsCard.h"
#include "views/analytics/FittingLabel.h"
#include "views/common/Colors.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"

namespace {

// The symbol drawn in one colour, as a template image is tinted.
QPixmap tinted(const QString &symbol, const QColor &colour, int size, qreal ratio)
{
    QPixmap pixmap = symbolIcon(symbol).pixmap(QSize(size, size), ratio);
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    return pixmap;
}

} // namespace

StatCard::StatCard(const QString &title, const QString &symbol, const QColor &colour, QWidget *parent)
    : QFrame(parent), m_colour(colour)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(6);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("statSymbol"));
    const int size = int(TextStyles::pointSize(TextStyles::Style::subheadline) * 4 / 3);
    icon->setPixmap(tinted(symbol, colour, size, devicePixelRatioF()));
    icon->setAccessibleName(symbolEntry(symbol).meaning);
    column->addWidget(icon);
    m_value = new FittingLabel(TextStyles::font(TextStyles::Style::title2, QFont::Bold), 0.6, this);
    m_value->setObjectName(QStringLiteral("statValue"));
    column->addWidget(m_value);
    auto *caption
        = TextStyles::makeLabel(title, TextStyles::font(TextStyles::Style::caption), Colors::secondaryLabel(), this);
    caption->setObjectName(QStringLiteral("statTitle"));
    column->addWidget(caption);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString StatCard::value() const
{
    return m_value->text();
}

void StatCard::setValue(const QString &value)
{
    m_value->setText(value);
    setAccessibleDescription(value);
}

void StatCard::paintEvent(QPaintEvent *)
{
    paintPanel(this, Colors::withOpacity(m_colour, 0.08));
}
