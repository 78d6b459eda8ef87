/*
 * Drives the focus cycle from user calls (start, pause, stop, skip, switchMode) and a 500 ms
 * precise QTimer whose timeout runs tick(). start() backdates m_sessionStart by the time already
 * run, so tick() derives seconds left as phase length minus the truncated clock time since then.
 * At zero, complete() counts a finished focus phase, picks the next mode, returns to Idle and
 * calls the session handler. Lengths, cycle size and today's count live in Preferences under the
 * pomo_ keys, the count tagged with the day from dayKey. Every state change goes through a setter
 * that emits only on change.
 */
#include "core/PomodoroTimer.h"

#include <cmath>
#include <limits>

#include "platform/Clock.h"
#include "platform/DayKey.h"
#include "platform/Preferences.h"
#include "platform/SoundPlayer.h"

using namespace Qt::StringLiterals;

namespace {

// Keys in Preferences for the four settings (written by saveSettings, read by loadSettings) and
// for today's count with the day it belongs to, which saveTodayCount writes as a pair.
const QString focusKey = u"pomo_focus"_s;
const QString shortKey = u"pomo_short"_s;
const QString longKey = u"pomo_long"_s;
const QString cycleKey = u"pomo_cycle"_s;
const QString countKey = u"pomo_count"_s;
const QString dateKey = u"pomo_date"_s;

// Two ticks a second keep the shown whole second within about half a second of the clock, when
// ticks arrive on time.
constexpr int tickIntervalMs = 500;

// With a 32-bit int this is 2147483647 / 60 = 35791394 minutes, and 35791394 * 60 = 2147483640
// still fits.
constexpr qint64 largestSetting = std::numeric_limits<int>::max() / 60;

// A length in minutes or a count of phases is a number above 0 whose seconds
// fit an int. A setting of 0 would end a focus phase, and count it, at the
// first tick; the setters and the loader accept the same values.
bool acceptableSetting(qint64 number)
{
    return number > 0 && number <= largestSetting;
}

// A stored setting counts only as a whole number above 0. The settings file
// hands back text, so "50" is a number but "2.5" and "abc" are not. Values
// whose seconds would not fit an int are treated as garbage too.
std::optional<qint64> positiveWholeNumber(const QVariant &value)
{
    qint64 number = 0;
    // Dispatches on the stored type: integer types are taken as they are, floating and text types
    // must hold a whole number, and every other type, bool included, is rejected.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        number = value.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Finite and whole: 25.0 gives 25, while 2.5 and NaN are rejected; the upper bound is
        // checked before the cast, so an oversized double is never converted to qint64.
        if (!std::isfinite(d) || std::trunc(d) != d || d > double(largestSetting))
            return std::nullopt;
        number = qint64(d);
        break;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        // Byte arrays go through toString as well, and surrounding whitespace is trimmed, so ' 50
        // ' gives 50.
        number = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        break;
    }
    default:
        return std::nullopt;
    }
    // Shared range check, so the text '0' or the integer -7 ends here as nullopt and the caller
    // keeps its default.
    if (!acceptableSetting(number))
        return std::nullopt;
    return number;
}

} // namespace

QString PomodoroTimer::modeText(Mode mode)
{
    switch (mode) {
    case Mode::Focus:
        return u"Focus"_s;
    case Mode::ShortBreak:
        return u"Short Break"_s;
    case Mode::LongBreak:
        return u"Long Break"_s;
    }
    // Reached only for a value outside the three enumerators; the empty label matches no mode in
    // modeFromText.
    return {};
}

std::optional<PomodoroTimer::Mode> PomodoroTimer::modeFromText(const QString &text)
{
    // Exact, case-sensitive match against the labels: 'Short Break' gives ShortBreak, 'short
    // break' gives nullopt.
    for (Mode mode : allModes())
        if (modeText(mode) == text)
            return mode;
    return std::nullopt;
}

QList<PomodoroTimer::Mode> PomodoroTimer::allModes()
{
    return {Mode::Focus, Mode::ShortBreak, Mode::LongBreak};
}

PomodoroTimer::PomodoroTimer(Clock &clock, Preferences &preferences, SoundPlayer &sounds, QObject *parent)
    : QObject(parent), m_clock(clock), m_preferences(preferences), m_sounds(sounds)
{
    m_ticker.setInterval(tickIntervalMs);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &PomodoroTimer::tick);

    // Settings load before the first display, so a stored focus length of 50 shows 3000 seconds;
    // with the defaults the value stays 1500 and setSecondsLeft emits nothing. Signals emitted
    // here reach no slot connected after construction.
    loadSettings();
    loadTodayCount();
    setSecondsLeft(m_focusMinutes * 60);
}

void PomodoroTimer::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged(mode);
}

void PomodoroTimer::setRunState(RunState state)
{
    if (state == m_runState)
        return;
    m_runState = state;
    emit runStateChanged(state);
}

void PomodoroTimer::setSecondsLeft(qint64 seconds)
{
    if (seconds == m_secondsLeft)
        return;
    m_secondsLeft = seconds;
    emit secondsLeftChanged(seconds);
}

void PomodoroTimer::setSessionInCycle(qint64 count)
{
    if (count == m_sessionInCycle)
        return;
    m_sessionInCycle = count;
    emit sessionInCycleChanged(count);
}

void PomodoroTimer::setTodayCount(qint64 count)
{
    if (count == m_todayCount)
        return;
    m_todayCount = count;
    emit todayCountChanged(count);
}

void PomodoroTimer::setActiveTaskID(std::optional<qint64> taskID)
{
    // Two empty optionals compare equal, so clearing an already cleared task emits nothing.
    if (taskID == m_activeTaskID)
        return;
    m_activeTaskID = taskID;
    emit activeTaskIDChanged(taskID);
}

void PomodoroTimer::setFocusMinutes(qint64 minutes)
{
    // An out-of-range length is dropped without a signal. m_secondsLeft is not touched here;
    // applySettings refreshes it when Idle, but while Running the next tick already measures
    // against the new length, because tick() reads currentDurationSecs() each time.
    if (!acceptableSetting(minutes) || minutes == m_focusMinutes)
        return;
    m_focusMinutes = minutes;
    emit focusMinutesChanged(minutes);
}

void PomodoroTimer::setShortBreakMinutes(qint64 minutes)
{
    if (!acceptableSetting(minutes) || minutes == m_shortBreakMinutes)
        return;
    m_shortBreakMinutes = minutes;
    emit shortBreakMinutesChanged(minutes);
}

void PomodoroTimer::setLongBreakMinutes(qint64 minutes)
{
    if (!acceptableSetting(minutes) || minutes == m_longBreakMinutes)
        return;
    m_longBreakMinutes = minutes;
    emit longBreakMinutesChanged(minutes);
}

void PomodoroTimer::setSessionsBeforeLongBreak(qint64 count)
{
    if (!acceptableSetting(count) || count == m_sessionsBeforeLongBreak)
        return;
    m_sessionsBeforeLongBreak = count;
    emit sessionsBeforeLongBreakChanged(count);
}

QString PomodoroTimer::displayTime() const
{
    // 65 seconds gives 01:05 and 6000 gives 100:00; %02lld pads but never truncates.
    return QString::asprintf(
        "%02lld:%02lld", static_cast<long long>(m_secondsLeft / 60), static_cast<long long>(m_secondsLeft % 60));
}

double PomodoroTimer::progress() const
{
    const qint64 duration = currentDurationSecs();
    // A guard only, since the setters and the loader keep every length at 1 minute or more. With
    // 1500 s and 600 left, the result is 0.6.
    if (duration <= 0)
        return 0.0;
    return 1.0 - double(m_secondsLeft) / double(duration);
}

void PomodoroTimer::loadSettings()
{
    // A missing or unusable stored value leaves the member default in place, and valid ones pass
    // through the setters, so the same range rule holds.
    if (auto v = positiveWholeNumber(m_preferences.value(focusKey)))
        setFocusMinutes(*v);
    if (auto v = positiveWholeNumber(m_preferences.value(shortKey)))
        setShortBreakMinutes(*v);
    if (auto v = positiveWholeNumber(m_preferences.value(longKey)))
        setLongBreakMinutes(*v);
    if (auto v = positiveWholeNumber(m_preferences.value(cycleKey)))
        setSessionsBeforeLongBreak(*v);
}

void PomodoroTimer::loadTodayCount()
{
    const QVariant day = m_preferences.value(dateKey);
    // The stored count is used only when the day stored beside it is today; a different or missing
    // day reads as 0. Nothing is written back here.
    if (day.isValid() && day.toString() == todayString())
        setTodayCount(m_preferences.value(countKey).toLongLong());
    else
        setTodayCount(0);
}

void PomodoroTimer::saveTodayCount()
{
    m_preferences.setValue(countKey, m_todayCount);
    m_preferences.setValue(dateKey, todayString());
}

QString PomodoroTimer::todayString() const
{
    return dayKey(m_clock.now());
}

qint64 PomodoroTimer::currentDurationSecs() const
{
    switch (m_mode) {
    case Mode::Focus:
        // Minutes times 60 stays within int, because acceptableSetting caps minutes at
        // largestSetting.
        return m_focusMinutes * 60;
    case Mode::ShortBreak:
        return m_shortBreakMinutes * 60;
    case Mode::LongBreak:
        return m_longBreakMinutes * 60;
    }
    return 0;
}

void PomodoroTimer::start()
{
    if (m_runState == RunState::Running)
        return;
    // Reloading here resets a count left from an earlier day, for example when the app stayed open
    // overnight, before the new phase begins.
    loadTodayCount();
    // From Idle the phase begins at full length; from Paused, m_pausedLeft still holds what
    // pause() saved.
    if (m_runState == RunState::Idle) {
        m_pausedLeft = currentDurationSecs();
        setSecondsLeft(m_pausedLeft);
    }
    const qint64 elapsed = currentDurationSecs() - m_pausedLeft;
    // Backdating: paused with 900 of 1500 s left gives elapsed 600 and start = now - 600, so the
    // first tick shows 900 again. If the length changed to 3000 while paused, elapsed becomes 2100
    // and the 900 left is kept.
    m_sessionStart = m_clock.now() - double(elapsed);
    setRunState(RunState::Running);
    m_ticker.start();
    m_sounds.play(u"Tink"_s);
}

void PomodoroTimer::tick()
{
    // Ignores a timeout that lands after a pause, a stop or completion.
    if (!m_sessionStart || m_runState != RunState::Running)
        return;
    // Truncation counts 12.7 s as 12, so a 1500 s phase shows 1488 until a full 13 s have passed.
    const qint64 elapsed = qint64(std::trunc(m_clock.now() - *m_sessionStart));
    // Clamped, so a tick arriving after the end shows 0 and completes once, not a negative time.
    const qint64 remaining = std::max<qint64>(0, currentDurationSecs() - elapsed);
    setSecondsLeft(remaining);
    if (remaining == 0)
        complete();
}

void PomodoroTimer::pause()
{
    if (m_runState != RunState::Running)
        return;
    // Saves the last tick's whole-second value, from which start() rebuilds the start time.
    // m_sessionStart stays set; the run state holds tick() off.
    m_pausedLeft = m_secondsLeft;
    setRunState(RunState::Paused);
    m_ticker.stop();
    m_sounds.play(u"Pop"_s);
}

void PomodoroTimer::stop()
{
    // Callable from any state; the mode and the cycle count stay, and the phase returns to its
    // full length.
    m_ticker.stop();
    setRunState(RunState::Idle);
    m_sessionStart.reset();
    m_pausedLeft = 0;
    setSecondsLeft(currentDurationSecs());
    m_sounds.play(u"Funk"_s);
}

void PomodoroTimer::skip()
{
    m_ticker.stop();
    m_sessionStart.reset();
    m_pausedLeft = 0;
    // Passing false means a skipped focus phase is not counted and never leads to a long break; a
    // skipped break returns to Focus.
    advanceMode(false);
    setRunState(RunState::Idle);
    setSecondsLeft(currentDurationSecs());
    m_sounds.play(u"Funk"_s);
}

void PomodoroTimer::switchMode(Mode mode)
{
    // Unlike stop and skip, this plays no sound; the cycle count is kept.
    m_ticker.stop();
    setMode(mode);
    setRunState(RunState::Idle);
    m_sessionStart.reset();
    m_pausedLeft = 0;
    setSecondsLeft(currentDurationSecs());
}

void PomodoroTimer::advanceMode(bool afterCompleted)
{
    if (m_mode == Mode::Focus) {
        // complete() raised the count just before: with 4 per cycle, the fourth finished focus
        // phase makes it 4, and 4 >= 4 gives a long break and restarts the count at 0. Because of
        // >=, lowering the setting below the count still leads to a long break at the next
        // completion.
        if (afterCompleted && m_sessionInCycle >= m_sessionsBeforeLongBreak) {
            setSessionInCycle(0);
            setMode(Mode::LongBreak);
        } else {
            setMode(Mode::ShortBreak);
        }
    } else {
        setMode(Mode::Focus);
    }
}

void PomodoroTimer::complete()
{
    m_ticker.stop();
    // Copied before advanceMode changes m_mode, so the sound and the handler see the phase that
    // ended.
    const Mode finished = m_mode;
    const std::optional<qint64> task = m_activeTaskID;
    // Only a finished focus phase changes the counts; a finished break only advances the mode.
    if (finished == Mode::Focus) {
        // The phase may have begun yesterday: count toward the day it ends in,
        // not on top of yesterday's count.
        if (m_preferences.value(dateKey).toString() != todayString())
            setTodayCount(0);
        setTodayCount(m_todayCount + 1);
        saveTodayCount();
        // Raised before advanceMode, which reads it to choose the long break.
        setSessionInCycle(m_sessionInCycle + 1);
    }
    advanceMode(true);
    setRunState(RunState::Idle);
    m_sessionStart.reset();
    m_pausedLeft = 0;
    setSecondsLeft(currentDurationSecs());
    m_sounds.play(finished == Mode::Focus ? u"Glass"_s : u"Ping"_s);
    // The handler runs last, after the timer is Idle at the next phase's full length, and gets the
    // task ID as it was when the phase ended.
    if (m_onSessionComplete)
        m_onSessionComplete(finished, task);
}

void PomodoroTimer::saveSettings()
{
    // Writes the in-memory values only; applySettings refreshes the shown time.
    m_preferences.setValue(focusKey, m_focusMinutes);
    m_preferences.setValue(shortKey, m_shortBreakMinutes);
    m_preferences.setValue(longKey, m_longBreakMinutes);
    m_preferences.setValue(cycleKey, m_sessionsBeforeLongBreak);
}

void PomodoroTimer::applySettings()
{
    saveSettings();
    // A running or paused phase keeps its shown time here; start() shows how a paused phase
    // resumes after a length change.
    if (m_runState == RunState::Idle)
        setSecondsLeft(currentDurationSecs());
}

void PomodoroTimer::resetTodayCount()
{
    // Writing today's date with the 0 keeps the reset when loadTodayCount runs later.
    setTodayCount(0);
    saveTodayCount();
}
