#pragma once

#include <QColor>

#include "core/PomodoroTimer.h"

// The accent colour of each pomodoro mode, shared by the tray, the popover
// and the focus tab.
QColor pomodoroModeColour(PomodoroTimer::Mode mode);
