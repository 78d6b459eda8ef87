#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include "data/models/Category.h"
#include "views/timeline/PositionedChapter.h"

// The timeline mode's picture of the day: 24 hour rows with their labels and
// rules, the chapters as cards tinted with their category or as grey idle
// bars, and, on today, the line at the current time. It paints what the
// screen hands it and reports a click on a card; idle bars take no clicks.
class HourGridCanvas final : public QWidget
{
    Q_OBJECT

public:
    explicit HourGridCanvas(std::function<void(const TimelineChapter &chapter)> onTap, QWidget *parent = nullptr);

    // `nowY` is the current time's place on the grid, only when the day is today.
    void setData(const QList<PositionedChapter> &positioned, const QList<Category> &categories, qint64 selectedID,
        std::optional<double> nowY);

    const QList<PositionedChapter> &positioned() const { return m_positioned; }
    QSize sizeHint() const override;
    // Paints the part of the canvas inside `exposed`, as a paint event would.
    void paintCanvas(QPainter &painter, const QRectF &exposed) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintHourGrid(QPainter &p, const QRectF &exposed) const;
    void paintCard(QPainter &p, const PositionedChapter &positioned) const;
    void paintIdleBar(QPainter &p, const PositionedChapter &positioned) const;
    void paintStrip(QPainter &p, const TimelineChapter &chapter, const QRectF &card) const;
    void paintNowLine(QPainter &p) const;
    QColor categoryColour(std::optional<qint64> id) const;
    // Draws an emoji (never elided: an ellipsis would replace it whole) and
    // answers the width it took.
    double drawIcon(QPainter &p, const QString &icon, double pointSize, double x, double centreY) const;

    std::function<void(const TimelineChapter &chapter)> m_onTap;
    QList<PositionedChapter> m_positioned;
    QList<Category> m_categories;
    qint64 m_selectedID = -1;
    std::optional<double> m_nowY;
    double m_height = 0.0;
    mutable QHash<QString, QPixmap> m_iconCache;
};
