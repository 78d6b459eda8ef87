#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>

// A one-colour icon (an icon theme's symbolic icon) painted in another
// colour: its shape is kept, its colour replaced. Each size is made when it is
// first asked for, so the icon stays sharp at any size and scale; the other
// modes (disabled, selected) are derived by the style as for any icon.
class TintedIconEngine : public QIconEngine
{
public:
    TintedIconEngine(const QIcon &source, const QColor &colour);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    QString iconName() override;
    bool isNull() override;

private:
    QPixmap tinted(const QSize &size, QIcon::State state);

    QIcon m_source;
    QColor m_colour;
    // Keyed by width, height and state; icons are painted on the main thread only.
    QHash<QString, QPixmap> m_made;
};
