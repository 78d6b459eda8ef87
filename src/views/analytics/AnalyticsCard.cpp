#include "views/analytics/AnalyticsCard.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"

AnalyticsCard::AnalyticsCard(const QString &title, QWidget *parent) : QFrame(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(10);
    m_title = TextStyles::makeLabel(title, TextStyles::font(TextStyles::Style::headline), Colors::label(), this);
    m_title->setObjectName(QStringLiteral("cardTitle"));
    m_column->addWidget(m_title);
    setAccessibleName(title);
}

QPixmap tintedSymbol(const QString &symbol, const QColor &colour, int size, qreal devicePixelRatio)
{
    return tintedSymbolIcon(symbol, colour).pixmap(QSize(size, size), devicePixelRatio);
}

void paintPanel(QWidget *widget, const QColor &fill)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(widget->rect()), 12, 12);
}

void AnalyticsCard::paintEvent(QPaintEvent *)
{
    paintPanel(this, Colors::controlBackground());
}
