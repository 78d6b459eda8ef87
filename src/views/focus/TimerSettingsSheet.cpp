/*
 * Shows a window-modal dialog that edits the timer's four settings with one SettingStepper per
 * row. Every step writes to the timer at once through a setter paired with that row. The
 * constructor pairs each row of settingRows() with a member-function pointer by index and gives
 * all steppers one shared value width. It also subscribes to the four change signals so that
 * refresh() reads the values back from the timer. Done, Esc and the close button all report
 * through m_onDone, and the dialog actually closes only after closeSheet() has set m_closing and
 * called accept().
 */
#include "views/focus/TimerSettingsSheet.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/PomodoroTimer.h"
#include "views/common/Colors.h"
#include "views/common/PomodoroColors.h"
#include "views/common/TextStyles.h"
#include "views/common/TintedRow.h"
#include "views/focus/FocusButton.h"
#include "views/focus/FocusFigures.h"
#include "views/focus/SettingStepper.h"

using namespace Qt::StringLiterals;
using TextStyles::Style;

TimerSettingsSheet::TimerSettingsSheet(PomodoroTimer &timer, QWidget *parent) : SheetFit::Dialog(parent), m_timer(timer)
{
    setObjectName(u"timerSettingsSheet"_s);
    setWindowTitle(u"Timer Settings"_s);
    setWindowModality(Qt::WindowModal);
    // 360 wide, or wider where the desktop's font needs the room.
    setMinimumWidth(360);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(20);
    layout->addWidget(TextStyles::makeLabel(
        u"Timer Settings"_s, TextStyles::font(Style::title2, QFont::Bold), Colors::label(), this));

    auto *rows = new TintedRow(this);
    rows->setObjectName(u"settingRows"_s);
    rows->setTint(Colors::withOpacity(Colors::secondaryLabel(), 0.06));
    rows->setRadius(10);
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(16, 16, 16, 16);
    rowsLayout->setSpacing(14);
    // The timer's setters, in the order of settingRows().
    const QList<void (PomodoroTimer::*)(qint64)> writers
        = {&PomodoroTimer::setFocusMinutes, &PomodoroTimer::setShortBreakMinutes, &PomodoroTimer::setLongBreakMinutes,
            &PomodoroTimer::setSessionsBeforeLongBreak};
    const QList<SettingRow> table = settingRows();
    for (qsizetype i = 0; i < table.size(); ++i) {
        auto *line = new QHBoxLayout;
        line->addWidget(
            TextStyles::makeLabel(table.at(i).label, TextStyles::font(Style::subheadline), Colors::label(), rows));
        line->addStretch(1);
        const auto writer = writers.at(i);
        auto *stepper = new SettingStepper(
            table.at(i), [this, writer](qint64 value) { (m_timer.*writer)(value); }, rows);
        // Names run from setting0 to setting3 in row order.
        stepper->setObjectName(u"setting%1"_s.arg(i));
        line->addWidget(stepper);
        rowsLayout->addLayout(line);
        m_steppers.append(stepper);
    }
    layout->addWidget(rows);
    // The widest hint of all the steppers is applied to every stepper, so the value columns line
    // up.
    int valueWidth = 0;
    for (SettingStepper *stepper : std::as_const(m_steppers))
        valueWidth = std::max(valueWidth, stepper->valueWidthHint());
    for (SettingStepper *stepper : std::as_const(m_steppers))
        stepper->setValueWidth(valueWidth);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *done = new FocusButton(u"Done"_s, FocusButton::Kind::Prominent, FocusButton::Size::Large, this);
    done->setObjectName(u"settingsDone"_s);
    // The tint is taken once from the mode at construction; nothing here updates it later.
    done->setTint(pomodoroModeColour(m_timer.mode()));
    connect(done, &FocusButton::clicked, this, [this] {
        if (m_onDone)
            m_onDone();
    });
    buttons->addWidget(done);
    layout->addLayout(buttons);

    // This also fires for the sheet's own writes, so each stepper always ends up showing the
    // timer's value.
    for (auto signal : {&PomodoroTimer::focusMinutesChanged, &PomodoroTimer::shortBreakMinutesChanged,
             &PomodoroTimer::longBreakMinutesChanged, &PomodoroTimer::sessionsBeforeLongBreakChanged})
        connect(&m_timer, signal, this, &TimerSettingsSheet::refresh);
    refresh();
}

void TimerSettingsSheet::refresh()
{
    // Listed in the same order as the steppers, which is the order of settingRows().
    const QList<qint64> values = {m_timer.focusMinutes(), m_timer.shortBreakMinutes(), m_timer.longBreakMinutes(),
        m_timer.sessionsBeforeLongBreak()};
    for (qsizetype i = 0; i < m_steppers.size(); ++i)
        m_steppers.at(i)->setValue(values.at(i));
}

void TimerSettingsSheet::closeSheet()
{
    // Set first, so that closeEvent lets the close go through and reject stops reporting.
    m_closing = true;
    accept();
}

void TimerSettingsSheet::reject()
{
    // Esc lands here. What the sheet shows is in use already, so leaving it
    // keeps that, as "Done" does; the tab closes it.
    if (!m_closing && m_onDone)
        m_onDone();
}

void TimerSettingsSheet::closeEvent(QCloseEvent *event)
{
    if (m_closing)
        return;
    // The close is ignored so the window stays open, and it is turned into the same report that
    // Esc makes.
    event->ignore();
    reject();
}
