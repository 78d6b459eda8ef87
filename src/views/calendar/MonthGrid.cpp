/*
 * Paints one month as a grid of day cells and turns mouse and keyboard input into dayClicked for
 * days that have begun. setSlots gives the layout, and setData gives the per-day summaries and
 * pomodoro counts keyed by dayKey. setNow gives the moment and zone that decide which cell is
 * today and which are dimmed; taps are tested against presentMoment() instead. m_focusSlot indexes
 * m_slots, while accessibility events use a day's index among the dated days from days(), and
 * m_ring decides whether the keyboard's mark shows.
 */
#include "views/calendar/MonthGrid.h"

#include <algorithm>
#include <utility>

#include <QAccessible>
#include <QDateTime>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "platform/DayKey.h"
#include "views/calendar/CalendarFigures.h"
#include "views/calendar/CalendarMonth.h"
#include "views/calendar/MonthGridAccessible.h"
#include "views/calendar/MonthGridGeometry.h"
#include "views/common/Announcement.h"
#include "views/common/Colors.h"
#include "views/common/DateText.h"
#include "views/common/TextStyles.h"

namespace {

// Fixed whatever the locale's names and first weekday: the columns start on Sunday.
const QStringList weekdayNames = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
    QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};

constexpr double CornerRadius = 8.0;
// Today's 2-point ring fills the cell's outer 2 points; the keyboard's mark lies 1.5 inside it.
constexpr double FocusInset = 3.5;
constexpr double DiscSize = 26.0;
constexpr double StackSpacing = 2.0;
constexpr double PomodoroLineHeight = 10.0;
// The minimum width gives each column this many pixels; the size hint doubles it.
constexpr int MinimumColumnWidth = 44;

} // namespace

MonthGrid::MonthGrid(QWidget *parent) : QWidget(parent)
{
    // Qt keeps the first interface made for a widget: the factory must be in
    // place before anything here (the name) makes one.
    QAccessible::installFactory(&MonthGridAccessible::create);
    // When assistive technology is running, an interface may already exist for the grid; one not
    // made by MonthGridAccessible is deleted so that a later query can reach the factory.
    if (QAccessible::isActive()) {
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(this);
        if (made && !dynamic_cast<MonthGridAccessible *>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    setObjectName(QStringLiteral("monthGrid"));
    setAccessibleName(QStringLiteral("Month"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height comes from heightForWidth, which depends only on the number of slots.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void MonthGrid::setSlots(const QList<std::optional<QDate>> &daySlots)
{
    // An unchanged layout keeps the hover and the keyboard ring where they are.
    if (daySlots == m_slots)
        return;
    const std::optional<QDate> focused = focusedDay();
    m_slots = daySlots;
    m_hovered = -1;
    // The ring follows its day to the new month: the same day number, or the
    // month's last day when it is shorter. A slot index would land anywhere.
    m_focusSlot = -1;
    if (focused) {
        const auto first
            = std::find_if(m_slots.cbegin(), m_slots.cend(), [](const auto &slot) { return slot.has_value(); });
        QDate target = *focused;
        // Example: the ring is on January 31 and February 2026 is shown. The 31st is missing and
        // the first dated slot is February 1, so the target is February min(31, 28) = 28. With no
        // dated slots the target is not found and the ring stays off.
        if (!m_slots.contains(std::optional(target)) && first != m_slots.cend())
            target = QDate((*first)->year(), (*first)->month(), std::min(focused->day(), (*first)->daysInMonth()));
        // m_focusSlot was cleared above, so a found target always counts as a change and is
        // announced.
        setFocusSlot(int(m_slots.indexOf(std::optional(target))));
    }
    // The number of rows, and so the height, may have changed.
    updateGeometry();
    update();
}

QList<QDate> MonthGrid::days() const
{
    // Only dated slots, in order: an index here is the accessible child index, not a slot index.
    QList<QDate> days;
    for (const std::optional<QDate> &slot : m_slots)
        if (slot)
            days.append(*slot);
    return days;
}

bool MonthGrid::canOpen(const QDate &day) const
{
    // The day must be one of the shown slots, and a day that has not begun by presentMoment() is
    // refused.
    return m_slots.contains(std::optional(day)) && !CalendarMonth::isFuture(day, presentMoment(), m_zone);
}

void MonthGrid::openDay(const QDate &day)
{
    // The keyboard's way to open a day: it emits the same signal as a mouse tap, under the same
    // test.
    if (canOpen(day))
        emit dayClicked(day);
}

void MonthGrid::focusDay(const QDate &day)
{
    const int slot = int(m_slots.indexOf(std::optional(day)));
    // A day outside the shown month leaves the focus alone.
    if (slot < 0)
        return;
    setFocusSlot(slot);
    setFocus(Qt::OtherFocusReason);
}

QString MonthGrid::dayAccessibleName(const QDate &day) const
{
    const QString key = dayKey(day);
    std::optional<DaySummary> summary;
    if (const auto found = m_summaries.constFind(key); found != m_summaries.cend())
        summary = *found;
    // m_now is in seconds; the date of that moment in the grid's zone is today.
    const QDate today = QDateTime::fromMSecsSinceEpoch(qint64(m_now * 1000.0), m_zone).date();
    return dayCellAccessibleName(
        day, summary, m_pomoCounts.value(key, 0), day == today, CalendarMonth::isFuture(day, m_now, m_zone));
}

void MonthGrid::setData(const QMap<QString, DaySummary> &summaries, const QMap<QString, int> &pomoCounts)
{
    m_summaries = summaries;
    m_pomoCounts = pomoCounts;
    update();
}

void MonthGrid::setSelectedDay(const QDate &day)
{
    if (day == m_selected)
        return;
    m_selected = day;
    update();
}

void MonthGrid::setNow(double now, const QTimeZone &zone)
{
    // Today and the future days are worked out from these at each paint, so a new moment shows
    // only after the next setNow.
    m_now = now;
    m_zone = zone;
    update();
}

std::optional<QDate> MonthGrid::focusedDay() const
{
    if (m_focusSlot < 0 || m_focusSlot >= m_slots.size())
        return std::nullopt;
    return m_slots[m_focusSlot];
}

QRectF MonthGrid::dayRect(const QDate &day) const
{
    const int slot = m_slots.indexOf(day);
    return slot < 0 ? QRectF() : MonthGridGeometry::cellRect(slot, width());
}

int MonthGrid::heightForWidth(int) const
{
    // The width is ignored: the height follows the slot count alone, rounded up to a whole pixel.
    return int(std::ceil(MonthGridGeometry::height(int(m_slots.size()))));
}

QSize MonthGrid::sizeHint() const
{
    return {MinimumColumnWidth * MonthGridGeometry::Columns * 2, heightForWidth(0)};
}

QSize MonthGrid::minimumSizeHint() const
{
    return {MinimumColumnWidth * MonthGridGeometry::Columns, heightForWidth(0)};
}

std::optional<QDate> MonthGrid::tappableDayAt(const QPointF &point) const
{
    const int slot = MonthGridGeometry::slotAt(point, width(), int(m_slots.size()));
    // No day for a point off the cells, for an empty leading slot, or for a day that has not
    // begun.
    if (slot < 0 || !m_slots[slot] || CalendarMonth::isFuture(*m_slots[slot], presentMoment(), m_zone))
        return std::nullopt;
    return m_slots[slot];
}

void MonthGrid::setHovered(int slot)
{
    if (slot == m_hovered)
        return;
    m_hovered = slot;
    // The pointing hand shows only over a day that takes a tap.
    setCursor(slot >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void MonthGrid::mouseMoveEvent(QMouseEvent *event)
{
    // Only tappable days are hovered, so future days get no highlight.
    setHovered(tappableDayAt(event->position())
            ? MonthGridGeometry::slotAt(event->position(), width(), int(m_slots.size()))
            : -1);
}

void MonthGrid::leaveEvent(QEvent *)
{
    setHovered(-1);
}

void MonthGrid::mousePressEvent(QMouseEvent *event)
{
    // The mouse was used last, so m_ring is told and the cell is repainted.
    m_ring.setFromKeyboard(false);
    update();
    // Only a left press on a tappable day is remembered.
    m_pressed = event->button() == Qt::LeftButton ? tappableDayAt(event->position()) : std::nullopt;
}

void MonthGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The press is consumed whatever the release does; a press on the 3rd dragged to the 4th
    // releases on a different day and emits nothing.
    const std::optional<QDate> pressed = std::exchange(m_pressed, std::nullopt);
    if (event->button() != Qt::LeftButton || !pressed)
        return;
    // The tap is tested again here: the day may have begun since the last paint.
    if (const auto day = tappableDayAt(event->position()); day == pressed)
        emit dayClicked(*day);
}

void MonthGrid::setFocusSlot(int slot)
{
    if (slot == m_focusSlot)
        return;
    m_focusSlot = slot;
    update();
    announceFocusedDay();
}

void MonthGrid::announceFocusedDay()
{
    const auto day = focusedDay();
    // Nothing is announced while another widget has the focus or no assistive technology is
    // active.
    if (!day || !hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    // The child is the day's place among the dated days: in a month starting on Wednesday, the 1st
    // sits in slot 3 but is child 0.
    focus.setChild(int(days().indexOf(*day)));
    QAccessible::updateAccessibility(&focus);
}

void MonthGrid::focusInEvent(QFocusEvent *event)
{
    // m_ring is given the reason the focus arrived.
    m_ring.focusIn(event->reason());
    QWidget::focusInEvent(event);
    // The day is told after the grid: the last focus told is what is heard.
    Announcement::focusItemAfterList(this, [this] {
        const auto day = focusedDay();
        return day ? int(days().indexOf(*day)) : -1;
    });
    // A ring already on a day is kept; otherwise a start is picked below.
    if (focusedDay())
        return;
    // The ring starts on the selected day, else on today, else on the 1st.
    const QDate today = QDateTime::fromMSecsSinceEpoch(qint64(m_now * 1000.0), m_zone).date();
    int start = -1;
    for (const QDate &day : {m_selected, today})
        if (const int slot = int(m_slots.indexOf(day)); slot >= 0 && day.isValid() && start < 0)
            start = slot;
    for (int slot = 0; slot < m_slots.size() && start < 0; ++slot)
        if (m_slots[slot])
            start = slot;
    // Set directly, without setFocusSlot's announcement. With no dated slots it stays -1, and keys
    // then pass to QWidget.
    m_focusSlot = start;
    update();
}

void MonthGrid::focusOutEvent(QFocusEvent *event)
{
    m_ring.focusOut();
    QWidget::focusOutEvent(event);
    update();
}

void MonthGrid::keyPressEvent(QKeyEvent *event)
{
    // No ring means no day to move from, so keys go on to the base class.
    if (m_focusSlot < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    int delta = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        delta = -1;
        break;
    case Qt::Key_Right:
        delta = 1;
        break;
    case Qt::Key_Up:
        // Up and Down move by one row of Columns slots, a week. moveFocus keeps the slot when the
        // result leaves the days, so Up from the first row does nothing.
        delta = -MonthGridGeometry::Columns;
        break;
    case Qt::Key_Down:
        delta = MonthGridGeometry::Columns;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        m_ring.setFromKeyboard(true);
        // openDay refuses a day that has not begun, so Enter on a future day does nothing.
        if (const auto day = focusedDay())
            openDay(*day);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    m_ring.setFromKeyboard(true);
    // Repainted here as well, since setFocusSlot does nothing when the slot stays the same, and
    // the mark may only now show.
    update();
    setFocusSlot(CalendarMonth::moveFocus(m_slots, m_focusSlot, delta));
}

bool MonthGrid::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int slot = MonthGridGeometry::slotAt(help->pos(), width(), int(m_slots.size()));
        // Over an empty slot or off the cells, any tooltip is hidden and the event is ignored but
        // counted as handled.
        if (slot < 0 || !m_slots[slot]) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const QDate day = *m_slots[slot];
        QString text = longDateText(day);
        const auto summary = m_summaries.constFind(dayKey(day));
        // The productive share is added only for a day with tracked time.
        if (summary != m_summaries.cend() && summary->totalSeconds > 0)
            text += QStringLiteral("\n%1% productive").arg(productivePercent(summary->productivityRatio()));
        // Given the cell's rectangle, Qt hides the tooltip once the pointer leaves the cell.
        QToolTip::showText(help->globalPos(), TextStyles::plainToolTip(text), this,
            MonthGridGeometry::cellRect(slot, width()).toAlignedRect());
        return true;
    }
    return QWidget::event(event);
}

void MonthGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();

    painter.setFont(TextStyles::font(TextStyles::Style::caption, QFont::Medium));
    painter.setPen(Colors::secondaryLabel());
    for (int column = 0; column < MonthGridGeometry::Columns; ++column)
        painter.drawText(MonthGridGeometry::weekdayRect(column, w), Qt::AlignCenter, weekdayNames[column]);

    for (int slot = 0; slot < m_slots.size(); ++slot) {
        if (!m_slots[slot])
            continue;
        const QRectF rect = MonthGridGeometry::cellRect(slot, w);
        // The selected day has its own fill, so hover is not drawn on it; the hover fill goes
        // under the cell's contents.
        if (slot == m_hovered && *m_slots[slot] != m_selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Colors::withOpacity(Colors::label(), 0.06));
            painter.drawRoundedRect(rect, CornerRadius, CornerRadius);
        }
        paintDay(painter, rect, *m_slots[slot]);
        // Today wears an accent ring at the cell's edge: the keyboard's mark
        // is drawn in the text colour, a gap inside it, so the two are told
        // apart at a glance and both show on today.
        if (slot == m_focusSlot && hasFocus() && m_ring.isShown())
            FocusRing::paint(painter, rect.adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset),
                CornerRadius - FocusInset, Colors::label());
    }
}

void MonthGrid::paintDay(QPainter &painter, const QRectF &rect, const QDate &day) const
{
    // Today and the future test use the stored m_now, not presentMoment(), so a cell keeps its
    // look until the next setNow.
    const bool isToday = day == QDateTime::fromMSecsSinceEpoch(qint64(m_now * 1000.0), m_zone).date();
    const bool isFuture = CalendarMonth::isFuture(day, m_now, m_zone);
    const QString key = dayKey(day);
    std::optional<DaySummary> summary;
    if (const auto found = m_summaries.constFind(key); found != m_summaries.cend())
        summary = *found;
    const int pomodoros = m_pomoCounts.value(key, 0);

    painter.setBrush(Qt::NoBrush);
    // The selection, today's ring and the text are drawn in that order, so the ring lies over the
    // selection fill.
    if (day == m_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colors::withOpacity(Colors::accent(), 0.2));
        painter.drawRoundedRect(rect, CornerRadius, CornerRadius);
    }
    if (isToday) {
        painter.setPen(QPen(Colors::accent(), 2.0));
        painter.setBrush(Qt::NoBrush);
        // The stroke stays inside the cell, as the fill does.
        painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), CornerRadius - 1, CornerRadius - 1);
    }

    // The three lines of the cell, centred together.
    const QFont numberFont = TextStyles::system(13, isToday ? QFont::Bold : QFont::Normal);
    const QFont hoursFont = TextStyles::system(8, QFont::Medium);
    const QFont pomodoroFont = TextStyles::system(7, QFont::Medium);
    const double numberHeight = QFontMetricsF(numberFont).height();
    // The pomodoro line is reserved even on days without pomodoros, so a cell's stack does not
    // move with its count.
    const double pomodoroHeight = std::max(PomodoroLineHeight, QFontMetricsF(pomodoroFont).height());
    const double stackHeight = numberHeight + StackSpacing + DiscSize + StackSpacing + pomodoroHeight;
    // Example: with a 16-pixel number line and a 10-pixel pomodoro line, the stack is 16 + 2 + 26
    // + 2 + 10 = 56, centred in the cell.
    double y = rect.top() + (rect.height() - stackHeight) / 2.0;

    painter.setFont(numberFont);
    // Days that have not begun have a dimmed number.
    painter.setPen(isFuture ? Colors::tertiaryLabel() : Colors::label());
    painter.drawText(QRectF(rect.left(), y, rect.width(), numberHeight), Qt::AlignCenter, QString::number(day.day()));
    y += numberHeight + StackSpacing;

    const QRectF disc(rect.center().x() - DiscSize / 2.0, y, DiscSize, DiscSize);
    painter.setPen(Qt::NoPen);
    // The disc is filled for every day with whatever dayDiscColour gives, so an unrated day relies
    // on that colour alone.
    painter.setBrush(dayDiscColour(summary));
    painter.drawEllipse(disc);
    // The hours are written on the disc only when dayHoursText gives any.
    if (const QString hours = dayHoursText(summary); !hours.isEmpty()) {
        painter.setFont(hoursFont);
        painter.setPen(Colors::label());
        painter.drawText(disc, Qt::AlignCenter, hours);
    }
    y += DiscSize + StackSpacing;

    if (const QString text = dayPomodoroText(pomodoros); !text.isEmpty()) {
        painter.setFont(pomodoroFont);
        painter.setPen(Colors::secondaryLabel());
        painter.drawText(QRectF(rect.left(), y, rect.width(), pomodoroHeight), Qt::AlignCenter, text);
    }
}
