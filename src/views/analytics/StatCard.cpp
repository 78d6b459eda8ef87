/*
 * Builds one statistic card: a tinted symbol, a FittingLabel for the value and a caption title in
 * a column with 14 margins, painted on a faint fill of the card's colour. setValue updates both
 * the shown value and the card's accessible description, and value returns the text the label
 * holds.
 */
#include "views/analytics/StatCard.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "views/analytics/AnalyticsCard.h"
#include "views/analytics/FittingLabel.h"
#include "views/common/Colors.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"

StatCard::StatCard(const QString &title, const QString &symbol, const QColor &colour, QWidget *parent)
    : QFrame(parent), m_colour(colour)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(6);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("statSymbol"));
    // The subheadline style's size in pixels, a little larger for the emoji fallback to read.
    const int size = int(TextStyles::pointSize(TextStyles::Style::subheadline) * 4 / 3) + 2;
    // The device pixel ratio is passed along with the size so that the pixmap is drawn for the
    // screen it shows on.
    icon->setPixmap(tintedSymbol(symbol, colour, size, devicePixelRatioF()));
    icon->setAccessibleName(symbolEntry(symbol).meaning);
    column->addWidget(icon);
    // The value may shrink to 60% of its bold title2 font before it is elided; that least width
    // becomes the card's minimum width, which StatsRow uses to choose its arrangement.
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
    // Not calling QFrame's paintEvent means no frame is drawn; the card shows only this panel fill
    // at 8% opacity.
    paintPanel(this, Colors::withOpacity(m_colour, 0.08));
}
