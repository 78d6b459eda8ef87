/*
 * Tests PomodoroTimer against a test clock, fake preferences and a fake sound player, so time,
 * stored settings and played sounds are all under the test's control. A Fixture owns these fakes
 * and builds the timer on demand, which lets a test seed preferences before construction and, by
 * building again, act out a restart that reads the same stored values. Time moves only when a test
 * advances the clock, and the timer reacts only when tick is called, so tests interleave advance
 * and tick to drive a phase to its end. The cases cover parsing of stored settings, the focus and
 * break cycle with its sounds, pause and stop, clock jumps, the per-day completion count and which
 * signals fire.
 */
#include <limits>
#include <map>

#include <QDate>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include "core/PomodoroTimer.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/TestClock.h"
#include "platform/DayKey.h"
#include "support/TestMain.h"

using namespace Qt::StringLiterals;
using Mode = PomodoroTimer::Mode;
using RunState = PomodoroTimer::RunState;

namespace {

// A moment on a given Berlin wall-clock time.
double at(const QDate &day, const QTime &time)
{
    // Adds the seconds since midnight to startOfDay's result: 10:00 gives 36000 s past the start
    // of the day. Dividing by 1000.0 keeps fractions of a second.
    return startOfDay(day) + time.msecsSinceStartOfDay() / 1000.0;
}

const QDate day1(2026, 3, 28);

// The clock starts at 10:00, so a 25-minute focus phase ends on the same day unless a test moves
// the clock itself.
struct Fixture
{
    TestClock clock {at(day1, QTime(10, 0))};
    FakePreferences prefs;
    FakeSoundPlayer sounds;
    std::unique_ptr<PomodoroTimer> timer;

    PomodoroTimer &make()
    {
        // Replaces any earlier timer. The new timer reads its settings and the stored count from
        // prefs when it is built, which is how tests act out a restart.
        timer = std::make_unique<PomodoroTimer>(clock, prefs, sounds);
        return *timer;
    }

    // Runs the current phase to its end through the tick.
    void finishPhase()
    {
        // start does nothing while the timer is already running. secondsLeft is rounded up (900.3
        // s into 1500 s shows 600), so the extra 0.2 s puts the elapsed time past the phase length
        // rather than exactly on it.
        timer->start();
        clock.advance(double(timer->secondsLeft()) + 0.2);
        timer->tick();
    }
};

} // namespace

class TestPomodoroTimer : public QObject
{
    Q_OBJECT

private slots:
    void freshTimer();
    void storedSetting_data();
    void storedSetting();
    void setterAcceptsWhatLoaderAccepts_data();
    void setterAcceptsWhatLoaderAccepts();
    void settingsRoundTripThroughFile();
    void cycleOfCompletions();
    void skipNeverCounts();
    void stopKeepsMode();
    void pauseAndResumeKeepSecondsLeft();
    void startWhileRunningDoesNothing();
    void clockJumpCompletesOnce();
    void callbackSeesAdvancedMode();
    void loweredDurationWhileRunning();
    void loweredDurationWhilePaused();
    void countFromAnotherDayIsZero();
    void focusEndingAfterMidnightCountsForNewDay();
    void onlyChangesPublish();
    void modeTexts();
};

// Defaults with nothing stored: focus mode, idle, 25 minutes = 1500 s shown as "25:00", and no
// sound played.
void TestPomodoroTimer::freshTimer()
{
    Fixture f;
    PomodoroTimer &t = f.make();
    QCOMPARE(t.mode(), Mode::Focus);
    QCOMPARE(t.runState(), RunState::Idle);
    QCOMPARE(t.secondsLeft(), 1500);
    QCOMPARE(t.displayTime(), u"25:00"_s);
    QCOMPARE(t.progress(), 0.0);
    QCOMPARE(t.dotsFilled(), 0);
    QCOMPARE(t.todayCount(), 0);
    QVERIFY(!t.isTicking());
    QVERIFY(f.sounds.m_played.isEmpty());
}

// pomo_focus may be stored as text, as an integer or as a double. Only whole, positive values
// within range are taken, as minutes (50 gives 3000 s). Zero, negatives, fractions, non-numbers
// and huge values fall back to the default 25 minutes, which is 1500 s.
void TestPomodoroTimer::storedSetting_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<qint64>("secondsLeft");

    QTest::newRow("text 50") << QVariant(u"50"_s) << 3000ll;
    QTest::newRow("integer 50") << QVariant(50) << 3000ll;
    QTest::newRow("whole double") << QVariant(50.0) << 3000ll;
    QTest::newRow("zero") << QVariant(u"0"_s) << 1500ll;
    QTest::newRow("negative") << QVariant(u"-3"_s) << 1500ll;
    QTest::newRow("negative integer") << QVariant(-3) << 1500ll;
    QTest::newRow("not a number") << QVariant(u"abc"_s) << 1500ll;
    QTest::newRow("fraction text") << QVariant(u"2.5"_s) << 1500ll;
    QTest::newRow("fraction") << QVariant(2.5) << 1500ll;
    QTest::newRow("absent") << QVariant() << 1500ll;
    // Far above INT_MAX / 60, the largest value the setter rows accept, so it is rejected like any
    // other bad value.
    QTest::newRow("absurdly large") << QVariant(u"99999999999999"_s) << 1500ll;
}

void TestPomodoroTimer::storedSetting()
{
    QFETCH(QVariant, stored);
    QFETCH(qint64, secondsLeft);
    Fixture f;
    // An invalid QVariant is never written, so the "absent" row really leaves the key unset.
    if (stored.isValid())
        f.prefs.setValue(u"pomo_focus"_s, stored);
    QCOMPARE(f.make().secondsLeft(), secondsLeft);
}

// For each of the four settings, the setter keeps any value from 1 to INT_MAX / 60 and ignores 0,
// negatives and anything larger, leaving the initial value (25, 5, 15 or 4). The upper bound keeps
// minutes times 60 within an int: 2147483647 / 60 = 35791394, and 35791394 × 60 = 2147483640.
void TestPomodoroTimer::setterAcceptsWhatLoaderAccepts_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("expected");

    const qint64 largest = std::numeric_limits<int>::max() / 60;
    for (const auto &[setting, initial] : {std::pair {u"focus"_s, 25ll}, std::pair {u"short"_s, 5ll},
             std::pair {u"long"_s, 15ll}, std::pair {u"cycle"_s, 4ll}}) {
        QTest::addRow("%s 1", qPrintable(setting)) << setting << 1ll << 1ll;
        QTest::addRow("%s largest", qPrintable(setting)) << setting << largest << largest;
        QTest::addRow("%s 0", qPrintable(setting)) << setting << 0ll << initial;
        QTest::addRow("%s -5", qPrintable(setting)) << setting << -5ll << initial;
        QTest::addRow("%s too large", qPrintable(setting)) << setting << largest + 1 << initial;
    }
}

void TestPomodoroTimer::setterAcceptsWhatLoaderAccepts()
{
    QFETCH(QString, setting);
    QFETCH(qint64, value);
    QFETCH(qint64, expected);
    Fixture f;
    PomodoroTimer &t = f.make();
    // Maps each row's setting name to its setter and getter as member-function pointers, so one
    // test body serves all four settings; map::at throws if a row names a setting that is not
    // listed.
    const std::map<QString, std::pair<void (PomodoroTimer::*)(qint64), qint64 (PomodoroTimer::*)() const>> access {
        {u"focus"_s, {&PomodoroTimer::setFocusMinutes, &PomodoroTimer::focusMinutes}},
        {u"short"_s, {&PomodoroTimer::setShortBreakMinutes, &PomodoroTimer::shortBreakMinutes}},
        {u"long"_s, {&PomodoroTimer::setLongBreakMinutes, &PomodoroTimer::longBreakMinutes}},
        {u"cycle"_s, {&PomodoroTimer::setSessionsBeforeLongBreak, &PomodoroTimer::sessionsBeforeLongBreak}}};
    const auto [set, get] = access.at(setting);
    (t.*set)(value);
    QCOMPARE((t.*get)(), expected);

    // What the setter takes is what a later start loads back.
    t.saveSettings();
    Fixture reloaded;
    reloaded.prefs.m_values = f.prefs.m_values;
    QCOMPARE((reloaded.make().*get)(), expected);
}

// Uses the real SettingsPreferences on an ini file in a temporary directory. The inner scope
// destroys the first prefs and timer before the file is opened again, and the values set before
// applySettings are all read back by the second timer. applySettings also resets the idle focus
// phase to the new 50 minutes, 3000 s.
void TestPomodoroTimer::settingsRoundTripThroughFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"prefs.ini"_s);
    TestClock clock;
    FakeSoundPlayer sounds;
    {
        SettingsPreferences prefs(path);
        PomodoroTimer t(clock, prefs, sounds);
        t.setFocusMinutes(50);
        t.setShortBreakMinutes(10);
        t.setLongBreakMinutes(30);
        t.setSessionsBeforeLongBreak(2);
        t.applySettings();
        QCOMPARE(t.secondsLeft(), 3000);
    }
    SettingsPreferences prefs(path);
    PomodoroTimer t(clock, prefs, sounds);
    QCOMPARE(t.focusMinutes(), 50);
    QCOMPARE(t.shortBreakMinutes(), 10);
    QCOMPARE(t.longBreakMinutes(), 30);
    QCOMPARE(t.sessionsBeforeLongBreak(), 2);
    QCOMPARE(t.secondsLeft(), 3000);
}

// With the default cycle of 4, the first three focus completions lead to a short break and the
// fourth to a long break, while sessionInCycle steps 1, 2, 3 and wraps to 0. Each finished focus
// plays Glass and raises todayCount; each finished break plays Ping and returns to an idle 1500 s
// focus. At the end the count and today's day key are stored under pomo_count and pomo_date.
void TestPomodoroTimer::cycleOfCompletions()
{
    Fixture f;
    PomodoroTimer &t = f.make();
    const QList<Mode> expected {Mode::ShortBreak, Mode::ShortBreak, Mode::ShortBreak, Mode::LongBreak};
    const QList<qint64> cycle {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        f.finishPhase();
        QCOMPARE(t.mode(), expected[i]);
        QCOMPARE(t.sessionInCycle(), cycle[i]);
        QCOMPARE(t.todayCount(), i + 1);
        QCOMPARE(t.runState(), RunState::Idle);
        QVERIFY(!t.isTicking());
        QCOMPARE(f.sounds.m_played.last(), u"Glass"_s);
        // A finished break goes back to focus without touching the cycle.
        f.finishPhase();
        QCOMPARE(t.mode(), Mode::Focus);
        QCOMPARE(t.sessionInCycle(), cycle[i]);
        QCOMPARE(f.sounds.m_played.last(), u"Ping"_s);
        QCOMPARE(t.secondsLeft(), 1500);
    }
    QCOMPARE(f.prefs.value(u"pomo_count"_s).toLongLong(), 4);
    QCOMPARE(f.prefs.value(u"pomo_date"_s).toString(), dayKey(day1));
}

// Skipping a focus phase, even one that has run for a minute, moves to an idle short break at its
// full 300 s and plays Funk. Neither todayCount nor sessionInCycle changes, so only the one
// completed focus is counted.
void TestPomodoroTimer::skipNeverCounts()
{
    Fixture f;
    PomodoroTimer &t = f.make();
    f.finishPhase(); // one counted focus phase
    t.skip(); // short break -> focus
    QCOMPARE(t.mode(), Mode::Focus);
    for (int i = 0; i < 5; ++i) {
        t.start();
        f.clock.advance(60);
        t.tick();
        t.skip();
        QCOMPARE(t.mode(), Mode::ShortBreak);
        QCOMPARE(t.runState(), RunState::Idle);
        QVERIFY(!t.isTicking());
        QCOMPARE(t.secondsLeft(), 300);
        QCOMPARE(f.sounds.m_played.last(), u"Funk"_s);
        // Skips the break as well, so the next round starts from focus again.
        t.skip();
    }
    QCOMPARE(t.todayCount(), 1);
    QCOMPARE(t.sessionInCycle(), 1);
}

// stop goes back to the full length of the current mode (900 s for the long break) without leaving
// that mode. Starting plays Tink and stopping plays Funk, while switchMode plays nothing.
void TestPomodoroTimer::stopKeepsMode()
{
    Fixture f;
    PomodoroTimer &t = f.make();
    t.switchMode(Mode::LongBreak);
    QCOMPARE(t.secondsLeft(), 900);
    QVERIFY(f.sounds.m_played.isEmpty()); // switching is silent
    t.start();
    f.clock.advance(100);
    t.tick();
    t.stop();
    QCOMPARE(t.mode(), Mode::LongBreak);
    QCOMPARE(t.runState(), RunState::Idle);
    QCOMPARE(t.secondsLeft(), 900);
    QVERIFY(!t.isTicking());
    QCOMPARE(f.sounds.m_played, QStringList({u"Tink"_s, u"Funk"_s}));
}

// 900.3 s into a 1500 s phase leaves 599.7 s, shown as 600. Paused time does not count: after
// resuming, 0.5 s leaves 599.2 s, still shown as 600, and 1.0 s leaves 598.7 s, shown as 599.
// Progress is worked out from the whole-second value.
void TestPomodoroTimer::pauseAndResumeKeepSecondsLeft()
{
    Fixture f;
    PomodoroTimer &t = f.make();
    t.start();
    QVERIFY(t.isTicking());
    f.clock.advance(900.3);
    t.tick();
    QCOMPARE(t.secondsLeft(), 600);
    QCOMPARE(t.displayTime(), u"10:00"_s);
    t.pause();
    QCOMPARE(t.runState(), RunState::Paused);
    QVERIFY(!t.isTicking());
    f.clock.advance(5000);
    t.tick(); // a stray tick while paused changes nothing
    QCOMPARE(t.secondsLeft(), 600);
    t.start();
    f.clock.advance(0.5);
    t.tick();
    QCOMPARE(t.secondsLeft(), 600);
    f.clock.advance(0.5);
    t.tick();
    QCOMPARE(t.secondsLeft(), 599);
    QCOMPARE(f.sounds.m_played, QStringList({u"Tink"_s, u"Pop"_s, u"Tink"_s}));
    QCOMPARE(t.progress(), 1.0 - 599.0 / 1500.0);
}

// A second start plays no sound and does not reload the count, even though the stored count for
// today was raised to 7 in the meantime.
void TestPomodoroTimer::startWhileRunningDoesNothing()
{
    Fixture f;
    PomodoroTimer &t = f.make();
    t.start();
    f.prefs.setValue(u"pomo_count"_s, 7);
    f.prefs.setValue(u"pomo_date"_s, dayKey(day1));
    t.start();
    QCOMPARE(f.sounds.m_played.size(), 1);
    QCOMPARE(t.todayCount(), 0);
}

// A ten-hour jump ends the focus phase on the first tick, and the timer then sits idle in a short
// break. The second tick and the hour after it change nothing, so there is one callback, a count
// of 1 and a full 300 s break.
void TestPomodoroTimer::clockJumpCompletesOnce()
{
    Fixture f;
    PomodoroTimer &t = f.make();
    int calls = 0;
    t.setOnSessionComplete([&](Mode, std::optional<qint64>) { ++calls; });
    t.start();
    f.clock.advance(10 * 3600); // asleep for hours
    t.tick();
    t.tick();
    f.clock.advance(3600);
    t.tick();
    QCOMPARE(calls, 1);
    QCOMPARE(t.todayCount(), 1);
    QCOMPARE(t.mode(), Mode::ShortBreak);
    QCOMPARE(t.secondsLeft(), 300);
}

// The callback receives the mode that just finished and the task ID active at that moment, while
// the timer already reports the next mode and is idle.
void TestPomodoroTimer::callbackSeesAdvancedMode()
{
    Fixture f;
    PomodoroTimer &t = f.make();
    t.setActiveTaskID(42);
    QList<Mode> finished;
    QList<std::optional<qint64>> tasks;
    QList<Mode> modeDuringCallback;
    t.setOnSessionComplete([&](Mode m, std::optional<qint64> task) {
        finished.append(m);
        tasks.append(task);
        modeDuringCallback.append(t.mode());
        QCOMPARE(t.runState(), RunState::Idle);
    });
    f.finishPhase();
    t.setActiveTaskID(std::nullopt);
    f.finishPhase();
    QCOMPARE(finished, QList<Mode>({Mode::Focus, Mode::ShortBreak}));
    QCOMPARE(tasks, QList<std::optional<qint64>>({42, std::nullopt}));
    QCOMPARE(modeDuringCallback, QList<Mode>({Mode::ShortBreak, Mode::Focus}));
}

// applySettings leaves a running phase running, but the phase length follows the setting on the
// next tick: 600 s into a phase that is now 15 minutes long leaves 300 s. Lowering it to 5
// minutes, below the 600 s already spent, completes the phase on the next tick and counts it.
void TestPomodoroTimer::loweredDurationWhileRunning()
{
    Fixture f;
    PomodoroTimer &t = f.make();
    t.start();
    f.clock.advance(600);
    t.setFocusMinutes(15);
    t.applySettings(); // running: not reset
    t.tick();
    QCOMPARE(t.secondsLeft(), 300);
    t.setFocusMinutes(5); // below the time already spent
    t.tick();
    QCOMPARE(t.runState(), RunState::Idle);
    QCOMPARE(t.todayCount(), 1);
}

// While paused, the remaining 1200 s stay even after focus drops to 10 minutes. Progress is worked
// out against the new 600 s length, so it goes negative (1 − 1200/600 = −1). Resuming counts down
// from 1200.
void TestPomodoroTimer::loweredDurationWhilePaused()
{
    Fixture f;
    PomodoroTimer &t = f.make();
    t.start();
    f.clock.advance(300);
    t.tick();
    t.pause();
    QCOMPARE(t.secondsLeft(), 1200);
    t.setFocusMinutes(10);
    t.applySettings();
    QCOMPARE(t.secondsLeft(), 1200);
    QVERIFY(t.progress() < 0.0);
    t.start();
    f.clock.advance(0.5);
    t.tick();
    QCOMPARE(t.secondsLeft(), 1199);
}

// A stored count whose pomo_date is not today's key reads as 0; with today's key the same 5 reads
// back. resetTodayCount zeroes both the timer's count and the stored value.
void TestPomodoroTimer::countFromAnotherDayIsZero()
{
    Fixture f;
    f.prefs.setValue(u"pomo_count"_s, 5);
    f.prefs.setValue(u"pomo_date"_s, dayKey(day1.addDays(-1)));
    QCOMPARE(f.make().todayCount(), 0);
    f.prefs.setValue(u"pomo_date"_s, dayKey(day1));
    QCOMPARE(f.make().todayCount(), 5);
    f.timer->resetTodayCount();
    QCOMPARE(f.timer->todayCount(), 0);
    QCOMPARE(f.prefs.value(u"pomo_count"_s).toLongLong(), 0);
}

// A focus phase started at 23:50, with 3 completions stored for that day, ends at 00:15 the next
// day. The completion counts for the new day, so the count restarts at 1 and pomo_date moves to
// the new day's key.
void TestPomodoroTimer::focusEndingAfterMidnightCountsForNewDay()
{
    Fixture f;
    f.clock.set(at(day1, QTime(23, 50)));
    f.prefs.setValue(u"pomo_count"_s, 3);
    f.prefs.setValue(u"pomo_date"_s, dayKey(day1));
    PomodoroTimer &t = f.make();
    t.start();
    QCOMPARE(t.todayCount(), 3);
    f.clock.set(at(day1.addDays(1), QTime(0, 15)));
    t.tick();
    QCOMPARE(t.todayCount(), 1);
    QCOMPARE(f.prefs.value(u"pomo_count"_s).toLongLong(), 1);
    QCOMPARE(f.prefs.value(u"pomo_date"_s).toString(), dayKey(day1.addDays(1)));
}

// secondsLeftChanged fires only when the whole-second value changes: 0.5 s and 0.9 s in both round
// up to 1500, and 1.1 s gives 1499. Calling start again, setting the same focus minutes or
// switching to the current mode emits no mode or minutes change. The switch does stop the run, so
// runStateChanged has fired twice in all.
void TestPomodoroTimer::onlyChangesPublish()
{
    Fixture f;
    PomodoroTimer &t = f.make();
    QSignalSpy seconds(&t, &PomodoroTimer::secondsLeftChanged);
    QSignalSpy state(&t, &PomodoroTimer::runStateChanged);
    QSignalSpy mode(&t, &PomodoroTimer::modeChanged);
    QSignalSpy minutes(&t, &PomodoroTimer::focusMinutesChanged);
    t.start();
    f.clock.advance(0.5);
    t.tick();
    f.clock.advance(0.4);
    t.tick(); // the same whole second: nothing to announce
    QCOMPARE(seconds.size(), 0);
    f.clock.advance(0.2);
    t.tick();
    QCOMPARE(seconds.size(), 1);
    QCOMPARE(seconds.last().first().toLongLong(), 1499);
    t.start(); // already running
    t.setFocusMinutes(t.focusMinutes());
    t.switchMode(Mode::Focus);
    QCOMPARE(mode.size(), 0);
    QCOMPARE(minutes.size(), 0);
    QCOMPARE(state.size(), 2); // running, then idle again after the switch
    QCOMPARE(state.first().first().value<RunState>(), RunState::Running);
    QCOMPARE(state.first().first().value<RunState>(), RunState::Running);
}

// allModes gives the three modes in display order. modeFromText accepts only the exact text, so
// lower case gives nullopt. A 100-minute focus is shown with three minute digits.
void TestPomodoroTimer::modeTexts()
{
    QStringList texts;
    for (Mode m : PomodoroTimer::allModes())
        texts.append(PomodoroTimer::modeText(m));
    QCOMPARE(texts, QStringList({u"Focus"_s, u"Short Break"_s, u"Long Break"_s}));
    QCOMPARE(PomodoroTimer::modeFromText(u"Short Break"_s), Mode::ShortBreak);
    QCOMPARE(PomodoroTimer::modeFromText(u"short break"_s), std::nullopt);
    Fixture f;
    f.prefs.setValue(u"pomo_focus"_s, 100);
    QCOMPARE(f.make().displayTime(), u"100:00"_s);
}

TIDEWATCH_TEST_MAIN(TestPomodoroTimer)
#include "tst_pomodorotimer.moc"
