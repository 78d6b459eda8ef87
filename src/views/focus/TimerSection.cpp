/*
 * Builds the upper part of the focus tab and keeps it in step with a PomodoroTimer held by
 * reference. The constructor stacks the header, mode switch, active-task line, ring, cycle dots,
 * controls and today row, then wires each timer signal to the refresh methods that show it. It
 * calls those refreshes once so the widgets start out matching the timer. Clicks call the timer
 * directly (switchMode, start, pause, stop, skip, resetTodayCount), and the screen changes come
 * back through the timer's signals rather than from the click handlers. setTasks supplies the list
 * that the active task's title is looked up in.
 */
#include "views/focus/TimerSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/PomodoroTimer.h"
#include "views/common/Announcement.h"
#include "views/common/Colors.h"
#include "views/common/ElidedLabel.h"
#include "views/common/PomodoroColors.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/common/TintedRow.h"
#include "views/common/RingedButton.h"
#include "views/focus/CycleDots.h"
#include "views/focus/FocusButton.h"
#include "views/focus/FocusFigures.h"
#include "views/focus/SteadyName.h"
#include "views/menubar/PomodoroRing.h"

using namespace Qt::StringLiterals;
using TextStyles::Style;

namespace {

// In device-independent pixels; it also sizes the time label inside the ring: 210 − 2 × 14 = 182
// pixels wide.
constexpr int RingDiameter = 210;
constexpr double RingLineWidth = 14.0;
// Passed to PomodoroRing together with the diameter and the line width.
constexpr double RingTrackOpacity = 0.12;

// A symbol as a small picture beside a text.
QLabel *symbolLabel(const QString &symbol, int size, const QColor &colour, QWidget *parent)
{
    // The pixmap is rendered at size × size and the label is fixed to that size, so the layout
    // cannot stretch it. The accessible name is the symbol's meaning, so a screen reader has words
    // to say for the picture.
    auto *label = new QLabel(parent);
    label->setPixmap(tintedSymbolIcon(symbol, colour).pixmap(QSize(size, size)));
    label->setFixedSize(size, size);
    label->setAccessibleName(symbolEntry(symbol).meaning);
    return label;
}

// The skip symbol (a forward triangle against a bar), drawn so that it takes
// the text's colour rather than an emoji's.
QIcon forwardEndIcon(const QColor &colour)
{
    // A 28 × 28 canvas that the device pixel ratio of 2 set below turns into a 14 × 14 logical
    // icon. The triangle spans x 6 to 19 and the bar spans x 19.5 to 23, both from y 6 to 22.
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF({QPointF(6, 6), QPointF(19, 14), QPointF(6, 22)}));
    painter.drawRoundedRect(QRectF(19.5, 6, 3.5, 16), 1, 1);
    painter.end();
    // Set after painting, so the coordinates above are device pixels and the icon stays sharp on a
    // 2× screen.
    pixmap.setDevicePixelRatio(2.0);
    return QIcon(pixmap);
}

// The tip is shown as plain text and is also used as the accessible name, so the spoken name and
// the tooltip say the same thing.
QToolButton *symbolButton(const QIcon &icon, int size, const QString &toolTip, QWidget *parent)
{
    auto *button = new RingedToolButton(parent);
    button->setIcon(icon);
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(TextStyles::plainToolTip(toolTip));
    button->setAccessibleName(toolTip);
    return button;
}

} // namespace

TimerSection::TimerSection(PomodoroTimer &timer, QWidget *parent) : QWidget(parent), m_timer(timer)
{
    setObjectName(u"timerSection"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(20);
    layout->addWidget(buildHeader());
    layout->addWidget(buildModes(), 0, Qt::AlignHCenter);
    layout->addWidget(buildActiveTask(), 0, Qt::AlignHCenter);
    layout->addWidget(buildRing(), 0, Qt::AlignHCenter);
    // m_dots must exist before the constructor's final refreshMode() call, because refreshMode
    // ends by calling refreshDots.
    layout->addWidget(m_dots = new CycleDots(this), 0, Qt::AlignHCenter);
    layout->addWidget(buildControls(), 0, Qt::AlignHCenter);
    layout->addWidget(buildToday(), 0, Qt::AlignHCenter);

    // Each change repaints only what shows it: the half-second tick reaches the ring and the time alone.
    connect(&m_timer, &PomodoroTimer::secondsLeftChanged, this, &TimerSection::refreshTime);
    // A new mode brings its own colour and its own duration, so both the colours and the time or
    // progress are redrawn.
    connect(&m_timer, &PomodoroTimer::modeChanged, this, [this] {
        refreshMode();
        refreshTime();
    });
    // The run state decides which buttons show and is also an input to activeTaskTitle, so the
    // task line can appear or vanish with it.
    connect(&m_timer, &PomodoroTimer::runStateChanged, this, [this] {
        refreshControls();
        refreshActiveTask();
    });
    connect(&m_timer, &PomodoroTimer::activeTaskIDChanged, this, &TimerSection::refreshActiveTask);
    // Both the position in the cycle and the cycle's length feed setDots.
    connect(&m_timer, &PomodoroTimer::sessionInCycleChanged, this, &TimerSection::refreshDots);
    connect(&m_timer, &PomodoroTimer::sessionsBeforeLongBreakChanged, this, &TimerSection::refreshDots);
    connect(&m_timer, &PomodoroTimer::todayCountChanged, this, &TimerSection::refreshToday);
    // A changed duration changes how much of the phase has passed.
    connect(&m_timer, &PomodoroTimer::focusMinutesChanged, this, [this] {
        refreshTime();
        refreshToday();
    });
    // Break lengths move only the progress: the day's estimate in refreshToday uses focusMinutes
    // alone.
    connect(&m_timer, &PomodoroTimer::shortBreakMinutesChanged, this, &TimerSection::refreshTime);
    connect(&m_timer, &PomodoroTimer::longBreakMinutesChanged, this, &TimerSection::refreshTime);

    // The initial pass. refreshDots is not listed because refreshMode already calls it.
    refreshMode();
    refreshTime();
    refreshControls();
    refreshActiveTask();
    refreshToday();
}

QWidget *TimerSection::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *title = TextStyles::makeLabel(u"Focus"_s, TextStyles::font(Style::title2, QFont::Bold), Colors::label());
    title->setObjectName(u"focusTitle"_s);
    row->addWidget(title);
    row->addStretch(1);
    auto *settings = symbolButton(symbolIcon(u"gearshape"_s), 16, u"Timer settings"_s, header);
    settings->setObjectName(u"timerSettingsButton"_s);
    // Until setOnOpenSettings is given a handler, the button does nothing.
    connect(settings, &QToolButton::clicked, this, [this] {
        if (m_onOpenSettings)
            m_onOpenSettings();
    });
    row->addWidget(settings);
    return header;
}

QWidget *TimerSection::buildModes()
{
    auto *modes = new TintedRow(this);
    modes->setObjectName(u"modeSwitch"_s);
    modes->setTint(Colors::withOpacity(Colors::secondaryLabel(), 0.08));
    modes->setRadius(8);
    auto *row = new QHBoxLayout(modes);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    // refreshMode pairs m_modeButtons[i] with allModes().at(i), so the buttons must be appended in
    // this same order.
    for (PomodoroTimer::Mode mode : PomodoroTimer::allModes()) {
        auto *button = new FocusButton(
            PomodoroTimer::modeText(mode), FocusButton::Kind::Segment, FocusButton::Size::Small, modes);
        // The object name is the mode's text with its spaces removed, so a text of "Short Break"
        // would give "modeShortBreak".
        button->setObjectName(u"mode"_s + PomodoroTimer::modeText(mode).remove(u' '));
        // The selected mode too: a click restarts its countdown from the full duration.
        connect(button, &FocusButton::clicked, this, [this, mode] { m_timer.switchMode(mode); });
        row->addWidget(button);
        m_modeButtons.append(button);
    }
    return modes;
}

QWidget *TimerSection::buildActiveTask()
{
    // refreshActiveTask hides this whole line when there is no title to show.
    m_activeTask = new QWidget(this);
    m_activeTask->setObjectName(u"activeTask"_s);
    auto *row = new QHBoxLayout(m_activeTask);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    // Drawn in the label colour for now; refreshMode repaints it in the mode's colour.
    m_activeTaskIcon = symbolLabel(u"scope"_s, 13, Colors::label(), m_activeTask);
    m_activeTaskTitle = new ElidedLabel(m_activeTask);
    m_activeTaskTitle->setObjectName(u"activeTaskTitle"_s);
    m_activeTaskTitle->setFont(TextStyles::font(Style::caption));

    row->addWidget(m_activeTaskIcon);
    row->addWidget(m_activeTaskTitle);
    return m_activeTask;
}

QWidget *TimerSection::buildRing()
{
    m_ring = new PomodoroRing(RingDiameter, RingLineWidth, RingTrackOpacity, this);
    m_ring->setObjectName(u"focusRing"_s);
    SteadyName::make(m_ring, u"Pomodoro timer"_s);
    auto *centre = new QVBoxLayout(m_ring);
    centre->setSpacing(6);
    centre->addStretch(1);
    // 58 device-independent pixels, as the ring's 210 are: a point size would outgrow the ring.
    QFont timeFont = TextStyles::monospacedDigits(58, QFont::Thin);
    timeFont.setPixelSize(58);
    m_time = TextStyles::makeLabel({}, timeFont, Colors::label(), m_ring);
    m_time->setObjectName(u"focusTime"_s);
    SteadyName::make(m_time, u"Time left"_s);
    m_time->setAlignment(Qt::AlignCenter);
    // A fixed size keeps the twice-a-second change of text from laying out the tab again.
    m_time->setFixedSize(RingDiameter - 2 * int(RingLineWidth), QFontMetrics(timeFont).height());
    m_modeName = TextStyles::makeLabel({}, TextStyles::font(Style::subheadline), Colors::label(), m_ring);
    m_modeName->setObjectName(u"focusModeName"_s);
    m_modeName->setAlignment(Qt::AlignCenter);
    centre->addWidget(m_time);
    centre->addWidget(m_modeName);
    centre->addStretch(1);
    return m_ring;
}

QWidget *TimerSection::buildControls()
{
    auto *controls = new QWidget(this);
    controls->setObjectName(u"timerControls"_s);
    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_stop = new FocusButton(u"Stop"_s, FocusButton::Kind::Bordered, FocusButton::Size::Large, controls);
    m_stop->setObjectName(u"timerStop"_s);
    connect(m_stop, &FocusButton::clicked, this, [this] {
        // The focus is moved before the timer call because the call's signals can hide this
        // button.
        keepFocusFrom(m_stop);
        m_timer.stop();
        Announcement::say(this, u"Stopped"_s);
    });
    m_startPause = new FocusButton(u"Start"_s, FocusButton::Kind::Prominent, FocusButton::Size::Large, controls);
    m_startPause->setObjectName(u"timerStartPause"_s);
    // The tip is also what a screen reader says after the button's name.
    m_startPause->setToolTip(u"Shortcut: Space"_s);
    connect(m_startPause, &FocusButton::clicked, this, &TimerSection::startOrPause);
    m_skip = new FocusButton(u"Skip"_s, FocusButton::Kind::Bordered, FocusButton::Size::Large, controls);
    m_skip->setObjectName(u"timerSkip"_s);
    m_skip->setIcon(forwardEndIcon(Colors::label()));
    connect(m_skip, &FocusButton::clicked, this, [this] {
        keepFocusFrom(m_skip);
        m_timer.skip();
        // mode() is read after skip(), so the announcement names the mode the timer has moved on
        // to.
        Announcement::say(this, u"Skipped: "_s + PomodoroTimer::modeText(m_timer.mode()));
    });
    row->addWidget(m_stop);
    row->addWidget(m_startPause);
    row->addWidget(m_skip);
    return controls;
}

QWidget *TimerSection::buildToday()
{
    auto *today = new QWidget(this);
    today->setObjectName(u"todayRow"_s);
    auto *row = new QHBoxLayout(today);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *countPart = new QHBoxLayout;
    countPart->setSpacing(4);
    countPart->addWidget(symbolLabel(u"checkmark.circle.fill"_s, 12, Colors::secondaryLabel(), today));
    m_todayCount = TextStyles::makeLabel({}, TextStyles::font(Style::caption), Colors::secondaryLabel(), today);
    m_todayCount->setObjectName(u"todayCount"_s);
    countPart->addWidget(m_todayCount);
    row->addLayout(countPart);
    m_estimate = TextStyles::makeLabel({}, TextStyles::font(Style::caption), Colors::secondaryLabel(), today);
    m_estimate->setObjectName(u"todayEstimate"_s);
    row->addWidget(m_estimate);
    m_reset = symbolButton(
        tintedSymbolIcon(u"arrow.counterclockwise.circle"_s, Colors::withOpacity(Colors::secondaryLabel(), 0.7)), 12,
        u"Reset today's pomodoro count to 0"_s, today);
    m_reset->setObjectName(u"todayReset"_s);
    // refreshToday hides this button while the count is 0.
    connect(m_reset, &QToolButton::clicked, this, [this] { m_timer.resetTodayCount(); });
    row->addWidget(m_reset);
    return today;
}

void TimerSection::setTasks(const QList<TodoItem> &tasks)
{
    // A copy of the list; the title is then looked up again, since a rename or a deletion can
    // change it.
    m_tasks = tasks;
    refreshActiveTask();
}

void TimerSection::startOrPause()
{
    // The button's new name is not spoken while it has the focus, nor at all
    // when the space bar pressed it from elsewhere: what happened is told.
    switch (m_timer.runState()) {
    // Every RunState has its own case, and each one announces what happened, because the button's
    // changed label is not spoken.
    case PomodoroTimer::RunState::Running:
        m_timer.pause();
        Announcement::say(this, u"Paused"_s);
        break;
    case PomodoroTimer::RunState::Paused:
        m_timer.start();
        Announcement::say(this, u"Resumed"_s);
        break;
    case PomodoroTimer::RunState::Idle:
        m_timer.start();
        Announcement::say(this, u"Started"_s);
        break;
    }
}

void TimerSection::keepFocusFrom(QWidget *going)
{
    // Stop and Skip leave the timer idle, where only Start shows: left to Qt,
    // the hidden button would pass the focus on down the window's chain.
    if (going->hasFocus())
        m_startPause->setFocus(Qt::OtherFocusReason);
}

void TimerSection::refreshMode()
{
    const PomodoroTimer::Mode mode = m_timer.mode();
    const QColor colour = pomodoroModeColour(mode);
    const QList<PomodoroTimer::Mode> modes = PomodoroTimer::allModes();
    // The index pairs each button with the mode at the same place in allModes(), as built in
    // buildModes.
    for (qsizetype i = 0; i < m_modeButtons.size(); ++i) {
        m_modeButtons[i]->setTint(colour);
        m_modeButtons[i]->setSelected(modes.at(i) == mode);
    }
    m_ring->setColour(colour);
    m_modeName->setText(PomodoroTimer::modeText(mode));
    TextStyles::setTextColour(m_modeName, colour);
    TextStyles::setTextColour(m_activeTaskTitle, colour);
    // The icon is re-rendered in the new colour at the label's fixed 13 × 13 size.
    m_activeTaskIcon->setPixmap(tintedSymbolIcon(u"scope"_s, colour).pixmap(m_activeTaskIcon->size()));
    m_startPause->setTint(colour);
    // The dots are drawn in the mode's colour too.
    refreshDots();
}

void TimerSection::refreshTime()
{
    m_ring->setProgress(m_timer.progress());
    const QString time = m_timer.displayTime();
    m_time->setText(time);
    // Both readings are updated, so the ring is read as the time followed by " left".
    SteadyName::setReading(m_time, time);
    SteadyName::setReading(m_ring, time + u" left"_s);
}

void TimerSection::refreshControls()
{
    // Start and Pause share one button: its text is Pause when the list for this run state
    // contains Pause, and Start otherwise.
    const QList<TimerControl> controls = timerControls(m_timer.runState());
    m_stop->setVisible(controls.contains(TimerControl::Stop));
    m_skip->setVisible(controls.contains(TimerControl::Skip));
    const QString text
        = timerControlText(controls.contains(TimerControl::Pause) ? TimerControl::Pause : TimerControl::Start);
    // Only on a real change. updateGeometry is needed because the button's width follows its text.
    if (m_startPause->text() != text) {
        m_startPause->setText(text);
        m_startPause->setAccessibleName(text);
        m_startPause->updateGeometry();
    }
}

void TimerSection::refreshActiveTask()
{
    // Without a title the line is hidden and keeps its last text, which the next title will
    // overwrite.
    const std::optional<QString> title = activeTaskTitle(m_tasks, m_timer.activeTaskID(), m_timer.runState());
    if (title) {
        m_activeTaskTitle->setText(*title);
        // As wide as the title up to a limit; a longer one is cut with an ellipsis.
        m_activeTaskTitle->setFixedWidth(
            std::min(m_activeTaskTitle->fontMetrics().horizontalAdvance(m_activeTaskTitle->text()) + 2, 360));
    }
    m_activeTask->setVisible(title.has_value());
}

void TimerSection::refreshDots()
{
    m_dots->setDots(m_timer.sessionsBeforeLongBreak(), m_timer.dotsFilled(), pomodoroModeColour(m_timer.mode()));
}

void TimerSection::refreshToday()
{
    const qint64 count = m_timer.todayCount();
    m_todayCount->setText(todayCountText(count));
    m_estimate->setText(focusedEstimateText(count, m_timer.focusMinutes()));
    // At zero, the count text still shows, but the estimate and the reset button are hidden.
    m_estimate->setVisible(count > 0);
    m_reset->setVisible(count > 0);
}
