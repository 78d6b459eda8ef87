/*
 * Turns the timer's run state, today's tasks and counts into the controls, labels, setting rows
 * and press kinds the focus tab shows, as free functions with no shared state. stepSetting holds
 * the only rule for a stepper click. canStepSetting just asks whether that click would change the
 * value.
 */
#include "views/focus/FocusFigures.h"

using namespace Qt::StringLiterals;

QList<TimerControl> timerControls(PomodoroTimer::RunState state)
{
    switch (state) {
    case PomodoroTimer::RunState::Idle:
        return {TimerControl::Start};
    case PomodoroTimer::RunState::Running:
        return {TimerControl::Stop, TimerControl::Pause, TimerControl::Skip};
    case PomodoroTimer::RunState::Paused:
        return {TimerControl::Stop, TimerControl::Start, TimerControl::Skip};
    }
    // Reached only for a value outside the enum, since every named state returns above.
    return {};
}

QString timerControlText(TimerControl control)
{
    switch (control) {
    case TimerControl::Stop:
        return u"Stop"_s;
    case TimerControl::Start:
        return u"Start"_s;
    case TimerControl::Pause:
        return u"Pause"_s;
    case TimerControl::Skip:
        return u"Skip"_s;
    }
    return {};
}

std::optional<QString> activeTaskTitle(
    const QList<TodoItem> &tasks, std::optional<qint64> activeID, PomodoroTimer::RunState state)
{
    // Paused or idle hides the title even while an active id is set.
    if (state != PomodoroTimer::RunState::Running || !activeID)
        return std::nullopt;
    for (const TodoItem &task : tasks)
        if (task.id == *activeID)
            return task.title;
    return std::nullopt;
}

QString todayCountText(qint64 count)
{
    return QString::number(count) + u" pomodoros today"_s;
}

QString focusedEstimateText(qint64 count, qint64 focusMinutes)
{
    // Example: 3 pomodoros at 25 focus minutes give "≈ 75m focused". The product is neither
    // rounded nor capped.
    return u"≈ "_s + QString::number(count * focusMinutes) + u"m focused"_s;
}

QList<SettingRow> settingRows()
{
    // Each entry reads label, lowest, highest, step, unit, in SettingRow's field order.
    return {
        {u"Focus duration"_s, 5, 90, 5, u"min"_s},
        {u"Short break"_s, 1, 30, 1, u"min"_s},
        {u"Long break"_s, 5, 60, 5, u"min"_s},
        {u"Long break after"_s, 2, 8, 1, u"sessions"_s},
    };
}

QString settingValueText(qint64 value, const QString &unit)
{
    return QString::number(value) + u' ' + unit;
}

qint64 stepSetting(qint64 value, const SettingRow &row, bool up)
{
    if (up) {
        if (value >= row.highest)
            return value;
        if (value < row.lowest)
            return row.lowest;
        // Trace for Focus duration (5 to 90, step 5): 88 up gives min(93, 90) = 90; 3 up is below
        // the range and gives 5; 95 up returns 95 unchanged.
        return std::min(value + row.step, row.highest);
    }
    if (value <= row.lowest)
        return value;
    if (value > row.highest)
        return row.highest;
    return std::max(value - row.step, row.lowest);
}

bool canStepSetting(qint64 value, const SettingRow &row, bool up)
{
    // False exactly where a click would do nothing, which the stepper uses to disable that button.
    return stepSetting(value, row, up) != value;
}

PressKind pressKind(qint64 heldMs, double moved)
{
    // Movement is checked first, so a press moved past the slop is None however long it was held.
    // Example: held 600 ms and moved 10.0 gives LongPress; moved 10.5 gives None.
    if (moved > LongPressSlop)
        return PressKind::None;
    return heldMs >= LongPressMs ? PressKind::LongPress : PressKind::Tap;
}
