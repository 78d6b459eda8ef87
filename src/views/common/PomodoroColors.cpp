/*
 * Gives each pomodoro mode a fixed accent colour. Gray is returned only for a value outside the
 * three modes.
 */
#include "views/common/PomodoroColors.h"

QColor pomodoroModeColour(PomodoroTimer::Mode mode)
{
    switch (mode) {
    case PomodoroTimer::Mode::Focus:
        return QColor::fromRgbF(0.78f, 0.22f, 0.22f);
    case PomodoroTimer::Mode::ShortBreak:
        return QColor::fromRgbF(0.25f, 0.60f, 0.50f);
    case PomodoroTimer::Mode::LongBreak:
        return QColor::fromRgbF(0.26f, 0.47f, 0.70f);
    }
    return Qt::gray;
}
