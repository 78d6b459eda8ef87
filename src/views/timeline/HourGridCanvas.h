#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QTimeZone>
#include <QWidget>

#include "data/models/Category.h"
#include "views/common/FocusRing.h"
#include "views/timeline/PositionedChapter.h"

// The timeline mode's picture of the day: 24 hour rows with their labels and
// rules, the chapters as cards tinted with their category or as grey idle
// bars, and, on today, the line at the current time. It paints what the
// screen hands it and reports a click on a card; idle bars take no clicks.
//
// From the keyboard the canvas is one stop of the Tab chain with a current
// card, ringed while the canvas holds the focus: the arrow keys step to the
// card before or after (in time), Home and End to the first and last, and
// Enter or Space taps it as a click would. On the accessibility bus each card
// and idle bar is a child of the canvas, named with its title, span and time.
class HourGridCanvas final : public QWidget
{
    Q_OBJECT

public:
    explicit HourGridCanvas(std::function<void(const TimelineChapter &chapter)> onTap, QWidget *parent = nullptr);

    // `nowY` is the current time's place on the grid, only when the day is today.
    void setData(const QList<PositionedChapter> &positioned, const QList<Category> &categories, qint64 selectedID,
        std::optional<double> nowY);

    // The zone the cards' times are named in on the accessibility bus.
    void setZone(const QTimeZone &zone) { m_zone = zone; }
    const QTimeZone &zone() const { return m_zone; }

    const QList<PositionedChapter> &positioned() const { return m_positioned; }
    // The place of the chapter with that id in positioned(); -1 for none.
    qsizetype indexOf(qint64 chapterID) const;
    qint64 selectedID() const { return m_selectedID; }
    // The card the keyboard is on; -1 before the canvas first had the focus.
    qint64 currentID() const { return m_currentID; }
    // Makes the card current (and rings it while the canvas has the focus).
    void setCurrent(qint64 chapterID);
    // A tap on the card with that id, as a click on it; nothing for an idle bar.
    void tap(qint64 chapterID);
    // The card's rectangle on the canvas.
    QRectF cardRect(qsizetype index) const;
    QSize sizeHint() const override;
    // As wide as the cards: narrower, the area around it scrolls sideways rather than cut them.
    QSize minimumSizeHint() const override;
    // Paints the part of the canvas inside `exposed`, as a paint event would.
    void paintCanvas(QPainter &painter, const QRectF &exposed) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The cards the keyboard steps through (idle bars take no taps), in time order.
    QList<qsizetype> tappable() const;
    // The card to start from: the selected one, else the first in view.
    qint64 startingCard() const;
    // Makes the card current; `tell` tells it focused on the bus while the canvas has the focus.
    void moveCurrent(qint64 chapterID, bool tell = true);
    QRect ringRect(qint64 chapterID) const;
    // Repaints where the ring is: around the current card, else around the part in view.
    void updateRing();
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
    QTimeZone m_zone = QTimeZone::systemTimeZone();
    qint64 m_currentID = -1;
    FocusRing m_ring;
    double m_height = 0.0;
    mutable QHash<QString, QPixmap> m_iconCache;
};
