#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QList>
#include <QMap>
#include <QTimeZone>
#include <QWidget>

#include "data/models/AppSession.h"
#include "platform/LocalZone.h"
#include "views/common/FocusRing.h"

// The painted month: the weekday names over one cell a day, each with its
// number, a disc coloured by the day's productive share with its hours, and
// its pomodoros; the selected day filled, today ringed. A click on a day that
// has begun reports it; later days and the empty slots take no click. The
// keyboard moves a focus ring over the days and opens one with Enter or Space.
// On the accessibility bus each day is an item of the grid (MonthGridAccessible),
// and the keyboard's day is the focused one.
class MonthGrid final : public QWidget
{
    Q_OBJECT

public:
    explicit MonthGrid(QWidget *parent = nullptr);

    void setSlots(const QList<std::optional<QDate>> &daySlots);
    const QList<std::optional<QDate>> &daySlots() const { return m_slots; }
    // The totals and pomodoros by day key; a day without an entry shows blank.
    void setData(const QMap<QString, DaySummary> &summaries, const QMap<QString, int> &pomoCounts);
    void setSelectedDay(const QDate &day);
    // The current moment and its zone: today's ring and which days have begun.
    void setNow(double now, const QTimeZone &zone);
    // Where a tap or a key reads the present: a day may have begun since the
    // last setNow. Without one, the moment given to setNow.
    void setNowSource(std::function<double()> source) { m_nowSource = std::move(source); }

    // The day the keyboard focus is on, if any.
    std::optional<QDate> focusedDay() const;
    // Whether the grid holds the focus and shows its ring: the keyboard put it there.
    bool isRingShown() const { return hasFocus() && m_ring.isShown(); }
    // Puts the keyboard focus on a day of the grid.
    void focusDay(const QDate &day);
    QDate selectedDay() const { return m_selected; }
    // The days of the grid, in order, without the empty slots.
    QList<QDate> days() const;
    // Whether the day has begun and so opens.
    bool canOpen(const QDate &day) const;
    // Reports the day as a click on it does, when it opens.
    void openDay(const QDate &day);
    // The day's cell as assistive technology reads it.
    QString dayAccessibleName(const QDate &day) const;

    // The rectangle a day is drawn in; empty for a day not in the grid.
    QRectF dayRect(const QDate &day) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void dayClicked(const QDate &day);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The day under the point that takes a click, if any.
    std::optional<QDate> tappableDayAt(const QPointF &point) const;
    double presentMoment() const { return m_nowSource ? m_nowSource() : m_now; }
    void paintDay(QPainter &painter, const QRectF &rect, const QDate &day) const;
    void setHovered(int slot);
    void setFocusSlot(int slot);
    // Tells assistive technology which day has the focus.
    void announceFocusedDay();

    QList<std::optional<QDate>> m_slots;
    QMap<QString, DaySummary> m_summaries;
    QMap<QString, int> m_pomoCounts;
    QDate m_selected;
    double m_now = 0.0;
    std::function<double()> m_nowSource;
    QTimeZone m_zone = LocalZone::current();
    int m_hovered = -1;
    int m_focusSlot = -1;
    FocusRing m_ring;
    // The day a left press went down on: a click is a press and a release on one day.
    std::optional<QDate> m_pressed;
};
