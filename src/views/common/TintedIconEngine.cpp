/*
 * Makes a one-colour icon from a source icon. tinted() asks the source for a pixmap at an exact
 * pixel size, floods it with the colour and caches it by size and state. pixmap() passes modes
 * other than Normal to the application style, and paint() scales each request by the device's
 * pixel ratio. Sizes, the name and nullness come straight from the source.
 */
#include "views/common/TintedIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TintedIconEngine::TintedIconEngine(const QIcon &source, const QColor &colour) : m_source(source), m_colour(colour) { }

void TintedIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // A 16×16 rect on a 2.0 device asks for 32×32 pixels, drawn back into the 16×16 rect.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap made = pixmap(rect.size() * scale, mode, state);
    made.setDevicePixelRatio(scale);
    painter->drawPixmap(rect, made);
}

QPixmap TintedIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap made = tinted(size, state);
    if (mode == QIcon::Normal || made.isNull())
        return made;
    // Without a QApplication there is no widget style to derive the disabled or selected look, so
    // the plain tint is returned.
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application)
        return made;
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, made, &option);
}

QSize TintedIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return m_source.actualSize(size, mode, state);
}

QIconEngine *TintedIconEngine::clone() const
{
    return new TintedIconEngine(m_source, m_colour);
}

QString TintedIconEngine::key() const
{
    return QStringLiteral("TintedIconEngine");
}

QString TintedIconEngine::iconName()
{
    return m_source.name();
}

bool TintedIconEngine::isNull()
{
    return m_source.isNull();
}

QPixmap TintedIconEngine::tinted(const QSize &size, QIcon::State state)
{
    // A 32×32 Off request is keyed "32x32/1", since QIcon::Off is 1.
    const QString key = QStringLiteral("%1x%2/%3").arg(size.width()).arg(size.height()).arg(int(state));
    if (const auto it = m_made.constFind(key); it != m_made.constEnd())
        return *it;
    // At the device's own pixels: the caller has already multiplied by its scale.
    QPixmap made = m_source.pixmap(size, 1.0, QIcon::Normal, state);
    if (!made.isNull()) {
        QPainter painter(&made);
        // SourceIn keeps each pixel's alpha and takes the colour, so antialiased edges stay soft.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(made.rect(), m_colour);
    }
    // A null result is cached too, so the source is not asked again for that size.
    m_made.insert(key, made);
    return made;
}
