#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "core/PomodoroTimer.h"
#include "data/models/TodoItem.h"

// What the focus tab shows, worked out without widgets so tables can check it.

// The timer's controls, left to right, for a run state.
enum class TimerControl
{
    Stop,
    Start,
    Pause,
    Skip,
};
QList<TimerControl> timerControls(PomodoroTimer::RunState state);
QString timerControlText(TimerControl control);

// The title of the task being worked on: only while a phase runs and the
// active id names a listed task (the first with that id).
std::optional<QString> activeTaskTitle(
    const QList<TodoItem> &tasks, std::optional<qint64> activeID, PomodoroTimer::RunState state);

// "3 pomodoros today" (the same wording for every count) and "≈ 75m focused".
QString todayCountText(qint64 count);
QString focusedEstimateText(qint64 count, qint64 focusMinutes);

// One row of the timer settings: the range is inclusive.
struct SettingRow
{
    QString label;
    qint64 lowest = 0;
    qint64 highest = 0;
    qint64 step = 1;
    QString unit;
};
// Focus duration, short break, long break, long break after; in that order.
QList<SettingRow> settingRows();
QString settingValueText(qint64 value, const QString &unit);
// One click of a row's stepper. A value inside the range moves by the step and
// stops at the ends; a value outside it (stored by hand in the settings file)
// moves to the nearer end on a click toward the range and stays on a click
// away from it. No click leaves the range.
qint64 stepSetting(qint64 value, const SettingRow &row, bool up);
bool canStepSetting(qint64 value, const SettingRow &row, bool up);

// A press on a task's title: held this long without moving this far begins a
// rename; shorter, it is a tap that selects the task.
inline constexpr int LongPressMs = 500;
inline constexpr double LongPressSlop = 10.0;
enum class PressKind
{
    Tap,
    LongPress,
    None, // moved too far: neither
};
PressKind pressKind(qint64 heldMs, double moved);
