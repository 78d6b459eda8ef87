#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class Clock;
class Preferences;
class SoundPlayer;

// The focus cycle: focus, short break, and a long break after every few
// completed focus phases. Phases are started by the user only; seconds left are
// recomputed from the clock on every tick, so late ticks never make it drift.
class PomodoroTimer final : public QObject
{
    Q_OBJECT

public:
    enum class Mode
    {
        Focus,
        ShortBreak,
        LongBreak
    };
    Q_ENUM(Mode)
    enum class RunState
    {
        Idle,
        Running,
        Paused
    };
    Q_ENUM(RunState)

    using SessionCompleteHandler = std::function<void(Mode finished, std::optional<qint64> taskID)>;

    // The label of a mode: "Focus", "Short Break", "Long Break".
    static QString modeText(Mode mode);
    static std::optional<Mode> modeFromText(const QString &text);
    static QList<Mode> allModes();

    PomodoroTimer(Clock &clock, Preferences &preferences, SoundPlayer &sounds, QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    RunState runState() const { return m_runState; }
    qint64 secondsLeft() const { return m_secondsLeft; }
    qint64 sessionInCycle() const { return m_sessionInCycle; }
    qint64 todayCount() const { return m_todayCount; }
    std::optional<qint64> activeTaskID() const { return m_activeTaskID; }
    qint64 focusMinutes() const { return m_focusMinutes; }
    qint64 shortBreakMinutes() const { return m_shortBreakMinutes; }
    qint64 longBreakMinutes() const { return m_longBreakMinutes; }
    qint64 sessionsBeforeLongBreak() const { return m_sessionsBeforeLongBreak; }

    // Assigned by the focus tab. Durations take effect at their next use. A
    // length or count below 1 (or too large for its seconds to fit an int) is
    // ignored, as it is in the stored settings.
    void setActiveTaskID(std::optional<qint64> taskID);
    void setFocusMinutes(qint64 minutes);
    void setShortBreakMinutes(qint64 minutes);
    void setLongBreakMinutes(qint64 minutes);
    void setSessionsBeforeLongBreak(qint64 count);

    void setOnSessionComplete(SessionCompleteHandler handler) { m_onSessionComplete = std::move(handler); }

    // "mm:ss"; minutes may run past two digits.
    QString displayTime() const;
    // 0 at the start of a phase, 1 at its end; not clamped.
    double progress() const;
    qint64 dotsFilled() const { return m_sessionInCycle; }
    bool isTicking() const { return m_ticker.isActive(); }

    void start();
    void pause();
    void stop();
    void skip();
    void switchMode(Mode mode);
    void applySettings();
    void saveSettings();
    void resetTodayCount();

    // Called by the half-second timer while a phase runs.
    void tick();

signals:
    void modeChanged(PomodoroTimer::Mode mode);
    void runStateChanged(PomodoroTimer::RunState runState);
    void secondsLeftChanged(qint64 secondsLeft);
    void sessionInCycleChanged(qint64 sessionInCycle);
    void todayCountChanged(qint64 todayCount);
    void activeTaskIDChanged(std::optional<qint64> taskID);
    void focusMinutesChanged(qint64 minutes);
    void shortBreakMinutesChanged(qint64 minutes);
    void longBreakMinutesChanged(qint64 minutes);
    void sessionsBeforeLongBreakChanged(qint64 count);

private:
    // Only a change is announced: a view repaints what changed, not on every tick.
    void setMode(Mode mode);
    void setRunState(RunState state);
    void setSecondsLeft(qint64 seconds);
    void setSessionInCycle(qint64 count);
    void setTodayCount(qint64 count);

    void loadSettings();
    void loadTodayCount();
    void saveTodayCount();
    QString todayString() const;
    qint64 currentDurationSecs() const;
    void complete();
    void advanceMode(bool afterCompleted);

    Clock &m_clock;
    Preferences &m_preferences;
    SoundPlayer &m_sounds;
    QTimer m_ticker;

    Mode m_mode = Mode::Focus;
    RunState m_runState = RunState::Idle;
    qint64 m_secondsLeft = 1500;
    qint64 m_sessionInCycle = 0;
    qint64 m_todayCount = 0;
    std::optional<qint64> m_activeTaskID;
    qint64 m_focusMinutes = 25;
    qint64 m_shortBreakMinutes = 5;
    qint64 m_longBreakMinutes = 15;
    qint64 m_sessionsBeforeLongBreak = 4;
    SessionCompleteHandler m_onSessionComplete;
    // The moment the phase would have begun had it never been paused.
    std::optional<double> m_sessionStart;
    qint64 m_pausedLeft = 0;
};
