/*
 * Checks the focus tab of a pomodoro app against a real timer, a scratch database and the tray
 * that mirrors the same timer. Most tests build a Fixture: a fake clock, preferences and sound
 * player from CoreServices, with a MenuBarController and a FocusView sharing one PomodoroTimer.
 * Tests move time only through Fixture::tick, which advances the clock and calls timer.tick. Task
 * lists load in the background, so a test calls settle or reload before it reads rows. The
 * table-driven tests call free functions such as trimSpaces, stepSetting and pressKind directly,
 * and the later tests also check keyboard focus and spoken notices.
 */
#include "core/CategoryEngine.h"
#include "core/PomodoroTimer.h"
#include "core/SessionManager.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/TestClock.h"
#include "data/models/TextTrim.h"
#include "platform/DayKey.h"
#include "support/ScratchDatabase.h"
#include "support/ShownDashboard.h"
#include "support/Styles.h"
#include "support/CoreServices.h"
#include "support/TestMain.h"
#include "views/common/ElidedLabel.h"
#include "views/common/PomodoroColors.h"
#include "views/focus/ActiveBar.h"
#include "views/focus/CycleDots.h"
#include "views/focus/FocusButton.h"
#include "views/focus/FocusFigures.h"
#include "views/focus/FocusView.h"
#include "views/focus/SettingStepper.h"
#include "views/focus/TaskSection.h"
#include "views/focus/TimerSection.h"
#include "views/focus/TimerSettingsSheet.h"
#include "views/focus/TodoRow.h"
#include "views/menubar/MenuBarController.h"
#include "views/menubar/PomodoroRing.h"
#include "views/menubar/QuickSummaryFigures.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSemaphore>
#include <QThreadPool>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// 2026-06-03 10:00 in Berlin.
double morning()
{
    // startOfDay works in the zone that initTestCase sets. Adding ten hours gives a fixed moment
    // well away from midnight, so adding a task or stepping back a day is never ambiguous.
    return startOfDay(QDate(2026, 6, 3)) + 10 * 3600.0;
}

TodoItem task(qint64 id, const QString &title)
{
    TodoItem item;
    item.id = id;
    item.title = title;
    return item;
}

// Counts the paint events the watched widgets receive.
struct PaintCounter : QObject
{
    // Installs itself as an event filter on each given row. The rows must outlive the counter, or
    // the filter is left pointing at destroyed widgets.
    explicit PaintCounter(const QList<TodoRow *> &rows)
    {
        for (TodoRow *row : rows)
            row->installEventFilter(this);
    }
    // Returns false, so every event still reaches the row. The counter only watches and never
    // suppresses a paint.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

// The focus tab on a scratch database, beside the tray that shows the same timer.
struct Fixture : CoreServices
{
    // Members are built in declaration order after the CoreServices base, so the tray and the view
    // see the same timer and database that morning() set up. The empty lambda is passed as the
    // controller's last argument.
    MenuBarController tray {sessionManager, database.db(), timer, [] {}};
    FocusView view {timer, database.db()};

    // The callback copies what the application does when a phase ends. Only a finished Focus phase
    // counts: it raises the active task's pomodoro count, if there is a task, and then the day's
    // stored count. Breaks change nothing in the database.
    Fixture() : CoreServices(morning())
    {
        // What the application does at the end of a phase.
        timer.setOnSessionComplete([this](PomodoroTimer::Mode finished, std::optional<qint64> taskID) {
            if (finished != PomodoroTimer::Mode::Focus)
                return;
            if (taskID)
                database.db().incrementTodoPomo(*taskID);
            database.db().incrementDailyPomoCount();
        });
    }
    // Waits for background task loads in the global pool to finish before the view and the scratch
    // database are torn down. Otherwise a load could still be reading from the database as it is
    // destroyed.
    ~Fixture() { QThreadPool::globalInstance()->waitForDone(); }

    void show()
    {
        // A fixed size keeps row layout and title wrapping the same from run to run, which the row
        // and screenshot checks rely on.
        view.resize(860, 740);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        settle();
    }
    // Waits for the task loads that are running to be shown.
    void settle()
    {
        // waitForAll blocks until the loads that were started have finished. The short wait then
        // lets their queued results reach the task section and be laid out.
        view.taskLoad().waitForAll();
        QTest::qWait(5);
    }
    void reload()
    {
        // Starts a new load, which is how the view notices database changes made directly through
        // database.db().
        view.loadTasks();
        settle();
    }
    qint64 addTask(const QString &title) { return database.db().insertTodo(title); }
    // Moves the timer on by whole ticks of half a second.
    void tick(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            // Each tick is half a second of clock time. For example, 3 ticks is 1.5 s, so a 25:00
            // focus phase reads 24:59, and 25 * 120 ticks is exactly 1500 s, one whole focus
            // phase.
            clock.advance(0.5);
            timer.tick();
        }
    }
    template <typename T = QWidget> T *find(const QString &name) const
    {
        // The search is recursive, so names inside rows and sections are found too. When a name is
        // missing the warning names it, so a failing test shows which child it could not find.
        T *found = view.findChild<T *>(name);
        if (!found)
            qWarning("no child %s", qPrintable(name));
        return found;
    }
    void click(const QString &name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    // isVisibleTo(&view) asks whether the widget would be visible if the view were shown, so it
    // also works for tests that never show the view.
    bool shown(const QString &name) const { return find(name)->isVisibleTo(&view); }
    QStringList controls() const
    {
        QStringList texts;
        // Reads the three timer buttons in their on-screen order and skips any that are hidden. An
        // idle timer therefore gives just the Start/Pause button's text.
        for (const QString &name : {u"timerStop"_s, u"timerStartPause"_s, u"timerSkip"_s})
            if (shown(name))
                texts.append(find<FocusButton>(name)->text());
        return texts;
    }
    TodoRow *row(qint64 id) const { return view.taskSection()->row(id); }
    QList<qint64> rowOrder() const
    {
        // findChildren returns rows in creation order, not layout order. Sorting by y gives the
        // order the user sees, and leaving out hidden rows keeps rows that are not shown out of
        // the result.
        QList<TodoRow *> rows = view.findChildren<TodoRow *>();
        std::sort(rows.begin(), rows.end(), [](TodoRow *a, TodoRow *b) { return a->y() < b->y(); });
        QList<qint64> ids;
        for (TodoRow *row : rows)
            if (row->isVisibleTo(&view))
                ids.append(row->task().id);
        return ids;
    }
    QString trayText() const { return tray.title().text(); }
    // Shown as the active window, so that it can hold the keyboard focus.
    void showActive()
    {
        show();
        // Keyboard focus only lands in an active window. Tests that check hasFocus or
        // QApplication::focusWidget need this, not just show().
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
    }
};

// What the window of `within` said last through its unseen notice
// (Announcement::say); how it reaches the bus is tst_accessibleevents'.
QString lastSaid(QWidget *within)
{
    // Only direct children of the top-level window are searched, so a widget with the same name
    // deeper in the tree is never picked up. With no such child the result is an empty string.
    auto *notice = within->window()->findChild<QWidget *>(u"spokenNotice"_s, Qt::FindDirectChildrenOnly);
    return notice ? notice->accessibleName() : QString();
}

// Lets what a click or key queued (a notice, a focus) run out.
void letQueuedRun()
{
    // Three rounds let work queued by a queued handler run as well, such as a notice posted after
    // a focus change. One processEvents call could stop one step short.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
}

} // namespace

class TestFocusView : public QObject
{
    Q_OBJECT

private slots:
    // Every day boundary and stored day key in these tests depends on this zone, so it is set once
    // before any test.
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    // --- figures ---

    void trimsOnlySpacesAndTabs_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Each row gives typed input and the expected trim. Ordinary, no-break, ideographic and
        // thin spaces are stripped at both ends, while inner spaces and a line break at the end
        // stay. A string made only of such spaces becomes a null QString.
        QTest::newRow("spaces") << u"  Write report  "_s << u"Write report"_s;
        QTest::newRow("tab") << u"\tWrite\t"_s << u"Write"_s;
        QTest::newRow("no-break space") << u"\u00A0Write\u00A0"_s << u"Write"_s;
        QTest::newRow("ideographic and thin spaces") << u"\u3000\u2009Write\u202F"_s << u"Write"_s;
        QTest::newRow("inner spaces stay") << u" Write  the report "_s << u"Write  the report"_s;
        QTest::newRow("trailing line break kept") << u"Write\n"_s << u"Write\n"_s;
        QTest::newRow("space after the line break goes") << u" Write\n "_s << u"Write\n"_s;
        QTest::newRow("only spaces") << u"   \t "_s << QString();
    }
    void trimsOnlySpacesAndTabs()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(trimSpaces(typed), kept);
    }

    void controlsByRunState_data()
    {
        QTest::addColumn<PomodoroTimer::RunState>("state");
        QTest::addColumn<QStringList>("texts");
        // The expected texts follow the on-screen order Stop, Start/Pause, Skip. Paused shows
        // Start, not Resume, in the middle slot.
        QTest::newRow("idle") << PomodoroTimer::RunState::Idle << QStringList {u"Start"_s};
        QTest::newRow("running") << PomodoroTimer::RunState::Running << QStringList {u"Stop"_s, u"Pause"_s, u"Skip"_s};
        QTest::newRow("paused") << PomodoroTimer::RunState::Paused << QStringList {u"Stop"_s, u"Start"_s, u"Skip"_s};
    }
    void controlsByRunState()
    {
        QFETCH(PomodoroTimer::RunState, state);
        QFETCH(QStringList, texts);
        QStringList got;
        // Checks the pure mapping first, then builds a live view in the same state and compares
        // its visible buttons. The list and the widgets must agree.
        for (TimerControl control : timerControls(state))
            got.append(timerControlText(control));
        QCOMPARE(got, texts);

        Fixture f;
        f.show();
        if (state != PomodoroTimer::RunState::Idle)
            f.timer.start();
        if (state == PomodoroTimer::RunState::Paused)
            f.timer.pause();
        QCOMPARE(f.controls(), texts);
    }

    void activeTaskTitleOnlyWhileRunningWithAListedTask_data()
    {
        QTest::addColumn<PomodoroTimer::RunState>("state");
        QTest::addColumn<std::optional<qint64>>("active");
        QTest::addColumn<std::optional<QString>>("title");
        using RS = PomodoroTimer::RunState;
        const std::optional<QString> none;
        QTest::newRow("running, listed") << RS::Running << std::optional<qint64>(2) << std::optional(u"Second"_s);
        // The task list holds id 1 twice, first as First and later as Duplicate. This row expects
        // the first match, so the search stops at the first item with that id.
        QTest::newRow("running, first of two with the id")
            << RS::Running << std::optional<qint64>(1) << std::optional(u"First"_s);
        // Id 9 is not in the list, so the title is empty even though the timer is running. A
        // paused or idle timer also hides the title, even when the task exists.
        QTest::newRow("running, deleted") << RS::Running << std::optional<qint64>(9) << none;
        QTest::newRow("running, none") << RS::Running << std::optional<qint64>() << none;
        QTest::newRow("paused") << RS::Paused << std::optional<qint64>(2) << none;
        QTest::newRow("idle") << RS::Idle << std::optional<qint64>(2) << none;
    }
    void activeTaskTitleOnlyWhileRunningWithAListedTask()
    {
        QFETCH(PomodoroTimer::RunState, state);
        QFETCH(std::optional<qint64>, active);
        QFETCH(std::optional<QString>, title);
        const QList<TodoItem> tasks = {task(1, u"First"_s), task(2, u"Second"_s), task(1, u"Duplicate"_s)};
        QCOMPARE(activeTaskTitle(tasks, active, state), title);
    }

    void settingSteps_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("up");
        QTest::addColumn<qint64>("next");
        // Rows index settingRows(): 0 is focus, stepping by 5 within 5 to 90; 1 is the short
        // break, stepping by 1 down to 1; 2 is the long break, up to 60; 3 is sessions, 2 to 8. At
        // either end the value stays where it is.
        QTest::newRow("focus up by 5") << 0 << qint64(25) << true << qint64(30);
        QTest::newRow("focus at its top") << 0 << qint64(90) << true << qint64(90);
        QTest::newRow("focus at its bottom") << 0 << qint64(5) << false << qint64(5);
        QTest::newRow("short break by 1") << 1 << qint64(5) << false << qint64(4);
        QTest::newRow("short break at 1") << 1 << qint64(1) << false << qint64(1);
        QTest::newRow("long break at 60") << 2 << qint64(60) << true << qint64(60);
        QTest::newRow("sessions at 2") << 3 << qint64(2) << false << qint64(2);
        QTest::newRow("sessions at 8") << 3 << qint64(8) << true << qint64(8);
        // 88 is off the 5-minute grid. Stepping up gives 93, which is clamped to the top, 90.
        QTest::newRow("off its step, up stops at the top") << 0 << qint64(88) << true << qint64(90);
        // A value above the range comes back to the top on a step down, so 120 becomes 90. A step
        // up leaves it unchanged, and the same holds in mirror form below the range.
        QTest::newRow("above the range, down") << 0 << qint64(120) << false << qint64(90);
        QTest::newRow("above the range, up stays") << 0 << qint64(120) << true << qint64(120);
        QTest::newRow("below the range, up") << 3 << qint64(1) << true << qint64(2);
        QTest::newRow("below the range, down stays") << 3 << qint64(1) << false << qint64(1);
    }
    void settingSteps()
    {
        QFETCH(int, row);
        QFETCH(qint64, value);
        QFETCH(bool, up);
        QFETCH(qint64, next);
        QCOMPARE(stepSetting(value, settingRows().at(row), up), next);
    }

    void pressKinds_data()
    {
        QTest::addColumn<qint64>("heldMs");
        QTest::addColumn<double>("moved");
        QTest::addColumn<PressKind>("kind");
        // 500 ms is the long-press threshold and counts as a long press, while 490 ms is a tap. A
        // drift of exactly 10 points is still allowed, but 10.5 points cancels the press whatever
        // its length.
        QTest::newRow("0.49 s is a tap") << qint64(490) << 0.0 << PressKind::Tap;
        QTest::newRow("0.5 s renames") << qint64(500) << 0.0 << PressKind::LongPress;
        QTest::newRow("10 points of drift still count") << qint64(600) << 10.0 << PressKind::LongPress;
        QTest::newRow("moved further: neither") << qint64(600) << 10.5 << PressKind::None;
        QTest::newRow("a quick drag: neither") << qint64(100) << 30.0 << PressKind::None;
    }
    void pressKinds()
    {
        QFETCH(qint64, heldMs);
        QFETCH(double, moved);
        QFETCH(PressKind, kind);
        QCOMPARE(pressKind(heldMs, moved), kind);
    }

    // --- the timer section ---

    void buttonsDriveTheOneTimerAndTheTrayFollows()
    {
        Fixture f;
        f.show();
        // Both views start from the same timer, so the tab reads 25:00 while the tray shows no
        // tomato until something runs.
        QCOMPARE(f.find<QLabel>(u"focusTime"_s)->text(), u"25:00"_s);
        QVERIFY(!f.trayText().contains(u"🍅"_s));

        f.click(u"timerStartPause"_s);
        QCOMPARE(f.timer.runState(), PomodoroTimer::RunState::Running);
        // The tray updates on its own schedule, so QTRY polls its text instead of reading it once.
        QTRY_VERIFY(f.trayText().contains(u"🍅25:00"_s));
        // 3 ticks is 1.5 s, which takes the display from 25:00 to 24:59.
        f.tick(3);
        QCOMPARE(f.find<QLabel>(u"focusTime"_s)->text(), u"24:59"_s);
        QTRY_VERIFY(f.trayText().contains(u"🍅24:59"_s));

        f.click(u"timerStartPause"_s);
        QCOMPARE(f.timer.runState(), PomodoroTimer::RunState::Paused);
        QTRY_VERIFY(f.trayText().contains(u"🍅⏸24:59"_s));

        // Skipping a paused focus phase moves to a short break and leaves it idle. The mode name
        // and the selected segment follow.
        f.click(u"timerSkip"_s);
        QCOMPARE(f.timer.mode(), PomodoroTimer::Mode::ShortBreak);
        QCOMPARE(f.timer.runState(), PomodoroTimer::RunState::Idle);
        QCOMPARE(f.find<QLabel>(u"focusModeName"_s)->text(), u"Short Break"_s);
        QVERIFY(f.find<FocusButton>(u"modeShortBreak"_s)->isSelected());

        // Start and then Stop within the short break returns it to a full 05:00 idle countdown,
        // still in the same mode.
        f.click(u"timerStartPause"_s);
        f.click(u"timerStop"_s);
        QCOMPARE(f.timer.runState(), PomodoroTimer::RunState::Idle);
        QCOMPARE(f.timer.mode(), PomodoroTimer::Mode::ShortBreak);
        QCOMPARE(f.find<QLabel>(u"focusTime"_s)->text(), u"05:00"_s);
        QTRY_VERIFY(!f.trayText().contains(u"🍅"_s));

        // Started in the tray's popover, the tab shows it.
        f.timer.start();
        // This start does not come from the tab, yet the tab's buttons still switch to Stop,
        // Pause, Skip, because the view follows the timer's own state.
        QCOMPARE(f.controls(), (QStringList {u"Stop"_s, u"Pause"_s, u"Skip"_s}));
    }

    void theSpaceBarStartsAndPausesButNotInATextField()
    {
        Fixture f;
        f.show();
        // The view needs focus for the key click to reach its own handler rather than a child
        // button.
        f.view.activateWindow();
        f.view.setFocus();
        QTest::keyClick(&f.view, Qt::Key_Space);
        QCOMPARE(f.timer.runState(), PomodoroTimer::RunState::Running);
        QTest::keyClick(&f.view, Qt::Key_Space);
        QCOMPARE(f.timer.runState(), PomodoroTimer::RunState::Paused);
        // On a focused button the space bar presses that button, once.
        QWidget *skip = f.find(u"timerSkip"_s);
        skip->setFocus();
        // The key reaches only the focused Skip button, so the timer skips once and is not also
        // started or paused by the view.
        QTest::keyClick(skip, Qt::Key_Space);
        QCOMPARE(f.timer.runState(), PomodoroTimer::RunState::Idle);
        QCOMPARE(f.timer.mode(), PomodoroTimer::Mode::ShortBreak);

        f.view.taskSection()->openAddRow();
        auto *field = f.find<QLineEdit>(u"newTaskTitle"_s);
        QTRY_VERIFY(field->hasFocus());
        // Spaces typed into the field are text. The timer stays idle, which shows the view does
        // not catch Space while a text field has focus.
        QTest::keyClicks(field, u"a b"_s);
        QCOMPARE(field->text(), u"a b"_s);
        QCOMPARE(f.timer.runState(), PomodoroTimer::RunState::Idle);
    }

    void clickingTheSelectedModeRestartsItsCountdownSilently()
    {
        Fixture f;
        f.show();
        f.timer.start();
        // 20 ticks is 10 s into the focus phase. Clearing the played sounds afterwards means only
        // sounds caused by the click would be seen.
        f.tick(20);
        f.sounds.m_played.clear();
        // Clicking the mode that is already selected resets it to idle at the full 25 minutes,
        // plays no sound and counts no pomodoro, so the cycle dots stay empty.
        f.click(u"modeFocus"_s);
        QCOMPARE(f.timer.runState(), PomodoroTimer::RunState::Idle);
        QCOMPARE(f.timer.secondsLeft(), 25 * 60);
        QVERIFY(f.sounds.m_played.isEmpty());
        QCOMPARE(f.timer.todayCount(), 0);
        QCOMPARE(f.find<CycleDots>(u"cycleDots"_s)->filled(), 0);
        // Switching to the long break shows its default length, 15:00.
        f.click(u"modeLongBreak"_s);
        QCOMPARE(f.find<QLabel>(u"focusTime"_s)->text(), u"15:00"_s);
    }

    void activeTaskLabelOnlyWhileRunningWithAFoundTask()
    {
        Fixture f;
        const qint64 id = f.addTask(u"Write the report"_s);
        f.show();
        // Having an active task is not enough: the label also needs a running timer, so it stays
        // hidden while idle.
        f.timer.setActiveTaskID(id);
        QVERIFY(!f.shown(u"activeTask"_s));
        f.timer.start();
        QVERIFY(f.shown(u"activeTask"_s));
        QCOMPARE(f.find<ElidedLabel>(u"activeTaskTitle"_s)->text(), u"Write the report"_s);
        f.timer.pause();
        QVERIFY(!f.shown(u"activeTask"_s));
        f.timer.start();
        // An id that no loaded row carries hides the label even while running.
        f.timer.setActiveTaskID(id + 100);
        QVERIFY(!f.shown(u"activeTask"_s));
    }

    void todayRowAndDots()
    {
        Fixture f;
        f.show();
        QCOMPARE(f.find<QLabel>(u"todayCount"_s)->text(), u"0 pomodoros today"_s);
        QVERIFY(!f.shown(u"todayEstimate"_s));
        QVERIFY(!f.shown(u"todayReset"_s));
        QCOMPARE(f.find<CycleDots>(u"cycleDots"_s)->count(), 4);

        // Each pass puts the timer back in Focus, starts it and ticks 1500 s, so each completes
        // one focus phase through the fixture's callback.
        for (int i = 0; i < 3; ++i) {
            f.timer.switchMode(PomodoroTimer::Mode::Focus);
            f.timer.start();
            f.tick(25 * 120);
        }
        QCOMPARE(f.find<QLabel>(u"todayCount"_s)->text(), u"3 pomodoros today"_s);
        // The estimate is the count times the 25-minute focus length: 3 × 25 = 75 minutes.
        QCOMPARE(f.find<QLabel>(u"todayEstimate"_s)->text(), u"≈ 75m focused"_s);
        QCOMPARE(f.find<CycleDots>(u"cycleDots"_s)->filled(), 3);
        // Fewer sessions before the long break than already done: every dot filled at once.
        f.timer.setSessionsBeforeLongBreak(2);
        QCOMPARE(f.find<CycleDots>(u"cycleDots"_s)->count(), 2);

        // Reset clears the timer's count for today and hides itself. It does not touch the
        // database.
        f.click(u"todayReset"_s);
        QCOMPARE(f.timer.todayCount(), 0);
        QVERIFY(!f.shown(u"todayReset"_s));
        // The stored day count, which the calendar shows, stays.
        const auto counts = f.database.db().fetchDailyPomoCounts(morning(), morning());
        QCOMPARE(counts.value(u"2026-06-03"_s), 3);
    }

    void aFinishedFocusPhaseCountsForTheActiveTask()
    {
        Fixture f;
        const qint64 id = f.addTask(u"Write the report"_s);
        f.show();
        f.timer.setActiveTaskID(id);
        f.timer.start();
        // One whole focus phase: 3000 ticks of 0.5 s. The callback adds to the task's count and
        // the day's count, and the timer moves on to the short break.
        f.tick(25 * 120);
        QCOMPARE(f.timer.mode(), PomodoroTimer::Mode::ShortBreak);
        QCOMPARE(f.find<QLabel>(u"todayCount"_s)->text(), u"1 pomodoros today"_s);
        QCOMPARE(f.database.db().fetchDailyPomoCounts(morning(), morning()).value(u"2026-06-03"_s), 1);
        // The row learns of it at its next load.
        QVERIFY(!f.row(id)->findChild<QWidget *>(u"todoPomodoros"_s)->isVisibleTo(&f.view));
        f.reload();
        QVERIFY(f.row(id)->findChild<QWidget *>(u"todoPomodoros"_s)->isVisibleTo(&f.view));
        QCOMPARE(f.row(id)->findChild<QLabel *>(u"todoPomodoroCount"_s)->text(), u"1"_s);
    }

    void aMinuteOfTicksRebuildsNothing()
    {
        Fixture f;
        for (int i = 0; i < 5; ++i)
            f.addTask(u"Task %1"_s.arg(i));
        f.show();
        const QList<TodoRow *> rows = f.view.findChildren<TodoRow *>();
        QCOMPARE(rows.size(), 5);
        // rowsBuilt and started() are read before the run starts, so any row rebuilt or load
        // started during the minute shows up in the counts.
        const int built = f.view.taskSection()->rowsBuilt();
        const quint64 loads = f.view.taskLoad().started();
        f.timer.start();
        // The counter is attached only after the start has been handled, so paints caused by
        // starting do not count.
        QTest::qWait(5);
        PaintCounter rowPaints(rows);
        // 120 ticks is 60 s, from 25:00 to 24:00. Processing events after each tick gives every
        // queued repaint a chance to reach the rows.
        for (int i = 0; i < 120; ++i) {
            f.tick(1);
            QCoreApplication::processEvents();
        }
        QTest::qWait(5);
        QCOMPARE(rowPaints.count, 0);
        QCOMPARE(f.find<QLabel>(u"focusTime"_s)->text(), u"24:00"_s);
        QCOMPARE(f.view.taskSection()->rowsBuilt(), built);
        QCOMPARE(f.view.taskLoad().started(), loads);
        // The same row objects in the same order show that no row was destroyed and rebuilt.
        QCOMPARE(f.view.findChildren<TodoRow *>(), rows);
        // The counter does see a repaint that is due: a mode change recolours the rows.
        f.timer.switchMode(PomodoroTimer::Mode::ShortBreak);
        // Rows are repainted when the mode changes, so a count of zero above means that ticking
        // left them alone, not that the counter missed paints.
        QTRY_VERIFY(rowPaints.count > 0);
    }

    void leavingTheTabLeavesTheTimerRunning()
    {
        Fixture f;
        // A view of its own on the fixture's timer, deleted while the timer runs, stands for
        // leaving the tab.
        auto *view = new FocusView(f.timer, f.database.db());
        view->show();
        f.timer.start();
        delete view;
        // 4 ticks is 2 s, so 1498 s are left. The countdown kept going with no view open.
        f.tick(4);
        QCOMPARE(f.timer.runState(), PomodoroTimer::RunState::Running);
        QCOMPARE(f.timer.secondsLeft(), 25 * 60 - 2);
        FocusView again(f.timer, f.database.db());
        // A fresh view reads the timer's current state when it is built, without being shown: 1498
        // s shows as 24:58.
        QCOMPARE(again.findChild<QLabel *>(u"focusTime"_s)->text(), u"24:58"_s);
    }

    void ringClampsAFractionBelowZero()
    {
        Fixture f;
        f.show();
        f.timer.setFocusMinutes(5); // idle at 25:00 until "Done": progress is -4
        QVERIFY(f.timer.progress() < 0);
        // The ring keeps the unclamped value it got from the timer, and only the angle it draws is
        // clamped to zero.
        QCOMPARE(f.view.timerSection()->ring()->progress(), f.timer.progress());
        QCOMPARE(ringSpanAngle16(f.timer.progress()), 0);
    }

    // --- the settings sheet ---

    void settingsWriteAtOnceAndDoneSavesAndApplies()
    {
        Fixture f;
        f.show();
        // The sheet is opened through the button and found through settingsSheet(), which is null
        // whenever no sheet is open.
        f.click(u"timerSettingsButton"_s);
        TimerSettingsSheet *sheet = f.view.settingsSheet();
        QVERIFY(sheet && sheet->isVisible());
        SettingStepper *focus = sheet->steppers().at(0);
        QCOMPARE(focus->valueText(), u"25 min"_s);
        // A stepper click goes straight into the timer, so focusMinutes is 30 at once. The
        // countdown and the stored preference wait for Done.
        QTest::mouseClick(focus->upButton(), Qt::LeftButton);
        QCOMPARE(f.timer.focusMinutes(), 30);
        QCOMPARE(focus->valueText(), u"30 min"_s);
        // Before "Done" the countdown still reads 25 minutes.
        QCOMPARE(f.find<QLabel>(u"focusTime"_s)->text(), u"25:00"_s);
        QVERIFY(!f.preferences.m_values.contains(u"pomo_focus"_s));

        // The dots follow while the sheet is open.
        SettingStepper *sessions = sheet->steppers().at(3);
        // Sessions start at 4, so six steps up would reach 10. Stepping stops at the top, 8, and
        // the up button is then disabled.
        for (int i = 0; i < 6; ++i)
            sessions->step(true);
        QCOMPARE(f.timer.sessionsBeforeLongBreak(), 8);
        QVERIFY(!sessions->upButton()->isEnabled());
        QCOMPARE(f.find<CycleDots>(u"cycleDots"_s)->count(), 8);

        // settingsSheet() is cleared as soon as Done is pressed. The widget itself goes later, so
        // the QPointer is polled until it becomes null.
        QPointer<TimerSettingsSheet> closing = sheet;
        f.click(u"settingsDone"_s);
        QVERIFY(!f.view.settingsSheet());
        QTRY_VERIFY(!closing);
        // Done writes both changed values to the preferences and applies the new focus length to
        // the idle countdown, which now reads 30:00.
        QCOMPARE(f.preferences.m_values.value(u"pomo_focus"_s).toLongLong(), 30);
        QCOMPARE(f.preferences.m_values.value(u"pomo_cycle"_s).toLongLong(), 8);
        QCOMPARE(f.find<QLabel>(u"focusTime"_s)->text(), u"30:00"_s);
    }

    void aStoredValueOutsideItsRangeIsShownUnchanged()
    {
        Fixture f;
        // Values outside the ranges are stored before the timer exists, so the timer below reads
        // them as it starts up.
        f.preferences.setValue(u"pomo_focus"_s, 120);
        f.preferences.setValue(u"pomo_cycle"_s, 1);
        // A separate timer and view on the fixture's fake clock, preferences and sounds. They are
        // never shown, because only the sheet's state is checked.
        PomodoroTimer timer(f.clock, f.preferences, f.sounds);
        FocusView view(timer, f.database.db());
        view.openSettings();
        TimerSettingsSheet *sheet = view.settingsSheet();
        QCOMPARE(sheet->steppers().at(0)->valueText(), u"120 min"_s);
        QCOMPARE(sheet->steppers().at(3)->valueText(), u"1 sessions"_s);
        QCOMPARE(timer.focusMinutes(), 120);
        // 120 is already above the top, so stepping up is disabled. The value is shown and used as
        // it is rather than clamped when read.
        QVERIFY(!sheet->steppers().at(0)->upButton()->isEnabled());
        // The first click brings it into the range.
        sheet->steppers().at(0)->step(false);
        QCOMPARE(timer.focusMinutes(), 90);
        sheet->steppers().at(3)->step(true);
        QCOMPARE(timer.sessionsBeforeLongBreak(), 2);
    }

    // --- the task list ---

    void addingTrimsStoresAndMakesTheTaskActive()
    {
        Fixture f;
        const qint64 earlier = f.addTask(u"Earlier"_s);
        f.show();
        // Another task is active first, so the test can see the new task take over.
        f.timer.setActiveTaskID(earlier);
        f.click(u"addTaskButton"_s);
        auto *field = f.find<QLineEdit>(u"newTaskTitle"_s);
        QVERIFY(f.shown(u"addTaskRow"_s));

        field->setText(u"   "_s);
        // Whitespace-only text disables Confirm, and Return does nothing. The row stays open with
        // the spaces still in the field.
        QVERIFY(!f.find(u"addTaskConfirm"_s)->isEnabled());
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(f.shown(u"addTaskRow"_s));
        QCOMPARE(field->text(), u"   "_s);

        // The add button again keeps the text.
        f.click(u"addTaskButton"_s);
        QCOMPARE(field->text(), u"   "_s);

        field->setText(u"  Write the report  "_s);
        // Confirm stores the trimmed title, closes the add row and empties the field. The new task
        // becomes active and is listed after the earlier one.
        f.click(u"addTaskConfirm"_s);
        QVERIFY(!f.shown(u"addTaskRow"_s));
        QVERIFY(field->text().isEmpty());
        f.settle();
        const QList<TodoItem> stored = f.database.db().fetchTodayTodos();
        QCOMPARE(stored.last().title, u"Write the report"_s);
        QCOMPARE(f.timer.activeTaskID(), stored.last().id);
        QCOMPARE(f.rowOrder(), (QList<qint64> {earlier, stored.last().id}));
        QVERIFY(f.row(stored.last().id)->isActive());
        QVERIFY(!f.row(earlier)->isActive());
    }

    void emptyStateAndCancel()
    {
        Fixture f;
        f.show();
        QVERIFY(f.shown(u"tasksEmpty"_s));
        // The empty-state button opens the same add row as the Add task button and hides the empty
        // message.
        f.click(u"emptyAddTask"_s);
        QVERIFY(!f.shown(u"tasksEmpty"_s));
        QVERIFY(f.shown(u"addTaskRow"_s));
        f.find<QLineEdit>(u"newTaskTitle"_s)->setText(u"Draft"_s);
        // Cancel discards the draft: reopening the add row shows an empty field, and nothing was
        // stored.
        f.click(u"addTaskCancel"_s);
        QVERIFY(f.shown(u"tasksEmpty"_s));
        f.click(u"addTaskButton"_s);
        QVERIFY(f.find<QLineEdit>(u"newTaskTitle"_s)->text().isEmpty());
        QVERIFY(f.database.db().fetchTodayTodos().isEmpty());
    }

    void selectCompleteDeleteAndClearDone()
    {
        Fixture f;
        const qint64 a = f.addTask(u"A"_s);
        const qint64 b = f.addTask(u"B"_s);
        f.show();
        QVERIFY(!f.shown(u"clearDone"_s));

        // Clicking a row's title selects its task. Clicking the title of the task that is already
        // active clears the selection.
        QTest::mouseClick(f.row(a)->findChild<QWidget *>(u"todoTitle"_s), Qt::LeftButton);
        QCOMPARE(f.timer.activeTaskID(), a);
        QTest::mouseClick(f.row(b)->findChild<QWidget *>(u"todoTitle"_s), Qt::LeftButton);
        QCOMPARE(f.timer.activeTaskID(), b);
        QTest::mouseClick(f.row(b)->findChild<QWidget *>(u"todoTitle"_s), Qt::LeftButton);
        QCOMPARE(f.timer.activeTaskID(), std::nullopt);

        f.timer.setActiveTaskID(a);
        // Completing keeps the task active; the done toggle does not select.
        QTest::mouseClick(f.row(a)->findChild<QWidget *>(u"doneToggle"_s), Qt::LeftButton);
        f.settle();
        QVERIFY(f.row(a)->task().isCompleted);
        QCOMPARE(f.timer.activeTaskID(), a);
        QVERIFY(f.shown(u"clearDone"_s));

        // Deleting another task leaves the active one; deleting the active one clears it.
        QTest::mouseClick(f.row(b)->findChild<QWidget *>(u"todoDelete"_s), Qt::LeftButton);
        f.settle();
        QCOMPARE(f.timer.activeTaskID(), a);
        QCOMPARE(f.rowOrder(), QList<qint64> {a});
        const qint64 c = f.addTask(u"C"_s);
        f.reload();
        // Clear Done removes the completed A, the only done task. C stays, and the button hides
        // again.
        f.click(u"clearDone"_s);
        f.settle();
        QCOMPARE(f.rowOrder(), QList<qint64> {c});
        QVERIFY(!f.shown(u"clearDone"_s));
        f.timer.setActiveTaskID(c);
        // Deleting the active task clears the active id at once, even before the list reloads.
        QTest::mouseClick(f.row(c)->findChild<QWidget *>(u"todoDelete"_s), Qt::LeftButton);
        QCOMPARE(f.timer.activeTaskID(), std::nullopt);
        f.settle();
        QVERIFY(f.shown(u"tasksEmpty"_s));
    }

    void yesterdaysTasksAreNotShownToday()
    {
        Fixture f;
        // The first task is inserted with the clock one day back, so it belongs to the day before
        // and the list of today's tasks leaves it out.
        f.clock.set(morning() - 86400);
        f.addTask(u"Yesterday"_s);
        f.clock.set(morning());
        const qint64 today = f.addTask(u"Today"_s);
        f.show();
        QCOMPARE(f.rowOrder(), QList<qint64> {today});
    }

    void anOlderLoadNeverReplacesANewerOne()
    {
        Fixture f;
        f.show();
        QSemaphore release;
        // The first loader blocks on the semaphore, so its load cannot finish until the test
        // releases it.
        f.view.taskLoad().setLoader([&] {
            release.acquire();
            return QList<TodoItem> {task(1, u"Old"_s)};
        });
        f.view.loadTasks();
        // The second load finishes first and shows id 2. Once released, the first load's result
        // arrives later and must be discarded.
        f.view.taskLoad().setLoader([] { return QList<TodoItem> {task(2, u"New"_s)}; });
        f.view.loadTasks();
        QTRY_COMPARE(f.rowOrder(), QList<qint64> {2});
        // This must come before settle: waitForAll would otherwise wait forever on the blocked
        // loader.
        release.release();
        f.settle();
        QCOMPARE(f.rowOrder(), QList<qint64> {2});
    }

    void aRenameInProgressSurvivesAReload()
    {
        Fixture f;
        const qint64 id = f.addTask(u"Draft"_s);
        f.show();
        TodoRow *row = f.row(id);
        // A rename is under way when another task is added and the list reloads.
        row->beginRename();
        row->editField()->setText(u"Final"_s);
        f.addTask(u"Another"_s);
        f.reload();
        // The reload keeps the same row object, so the half-typed edit and its field contents are
        // kept.
        QCOMPARE(f.row(id), row);
        QVERIFY(row->isEditing());
        QCOMPARE(row->editField()->text(), u"Final"_s);
    }

    void renameCommits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trimmed") << u"  Final \t"_s << u"Final"_s;
        // Text equal to the old title is still committed. Empty or whitespace-only text ends the
        // edit without storing anything, so Draft stays.
        QTest::newRow("unchanged is passed too") << u"Draft"_s << u"Draft"_s;
        QTest::newRow("only spaces: nothing") << u"   "_s << u"Draft"_s;
        QTest::newRow("empty: nothing") << QString() << u"Draft"_s;
    }
    void renameCommits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f;
        const qint64 id = f.addTask(u"Draft"_s);
        f.show();
        TodoRow *row = f.row(id);
        row->beginRename();
        QCOMPARE(row->editField()->text(), u"Draft"_s);
        row->editField()->setText(typed);
        // Return ends editing at once. The stored title and the label are checked only after the
        // reload.
        QTest::keyClick(row->editField(), Qt::Key_Return);
        QVERIFY(!row->isEditing());
        f.settle();
        QCOMPARE(f.database.db().fetchTodayTodos().first().title, stored);
        QCOMPARE(f.row(id)->findChild<ElidedLabel *>(u"todoTitle"_s)->text(), stored);
    }

    void aLongPressRenamesWithoutSelecting()
    {
        Fixture f;
        const qint64 id = f.addTask(u"Draft"_s);
        f.show();
        QWidget *title = f.row(id)->findChild<QWidget *>(u"todoTitle"_s);
        QTest::mousePress(title, Qt::LeftButton, {}, QPoint(10, 5));
        // Holding the press without moving starts a rename once the long-press time is up. The
        // generous timeout covers a slow test machine.
        QTRY_VERIFY_WITH_TIMEOUT(f.row(id)->isEditing(), 10000);
        QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(10, 5));
        // A long press renames without selecting, so no task becomes active when the button is
        // released.
        QCOMPARE(f.timer.activeTaskID(), std::nullopt);

        // A press that drifts further than 10 points neither renames nor selects.
        const qint64 other = f.addTask(u"Other"_s);
        f.reload();
        QWidget *otherTitle = f.row(other)->findChild<QWidget *>(u"todoTitle"_s);
        QTest::mousePress(otherTitle, Qt::LeftButton, {}, QPoint(10, 5));
        // The press moves 20 points, past the 10-point drift limit, so even a hold past
        // LongPressMs does neither.
        QTest::mouseMove(otherTitle, QPoint(30, 5));
        QTest::qWait(LongPressMs + 100);
        QTest::mouseRelease(otherTitle, Qt::LeftButton, {}, QPoint(30, 5));
        QVERIFY(!f.row(other)->isEditing());
        QCOMPARE(f.timer.activeTaskID(), std::nullopt);
    }

    void rowLooks()
    {
        Fixture f;
        const qint64 id = f.addTask(u"A title long enough to need more than two lines in a narrow row, "
                                    "so that the third line is cut with an ellipsis at its end"_s);
        // Completed and given one pomodoro directly in the database before the view loads, so the
        // first load already shows both.
        f.database.db().toggleTodoComplete(id);
        f.database.db().incrementTodoPomo(id);
        f.show();
        f.timer.setActiveTaskID(id);
        TodoRow *row = f.row(id);
        auto *bar = row->findChild<ActiveBar *>();
        QCOMPARE(bar->colour(), pomodoroModeColour(PomodoroTimer::Mode::Focus));
        // The active bar fades in, so its opacity is polled until it reaches 1.
        QTRY_COMPARE(bar->shownOpacity(), 1.0);
        QVERIFY(row->tint().alpha() > 0);
        auto *title = row->findChild<ElidedLabel *>(u"todoTitle"_s);
        QVERIFY(title->font().strikeOut());
        QCOMPARE(title->maximumLines(), 2);
        // At 220 pixels wide the long title fills both allowed lines, and the second ends in an
        // ellipsis.
        QVERIFY(title->shownLines(220).size() == 2);
        QVERIFY(title->shownLines(220).last().endsWith(u"…"_s));
        // A mode change recolours the rows in place.
        f.timer.switchMode(PomodoroTimer::Mode::LongBreak);
        QCOMPARE(row->accent(), pomodoroModeColour(PomodoroTimer::Mode::LongBreak));
        QCOMPARE(bar->colour(), pomodoroModeColour(PomodoroTimer::Mode::LongBreak));
        QCOMPARE(bar->shownOpacity(), 1.0);
        // No longer active: the bar fades out, the tint goes at once.
        f.timer.setActiveTaskID(std::nullopt);
        // The tint is cleared at once while the bar is still above zero opacity. The bar then
        // fades to 0.
        QCOMPARE(row->tint().alpha(), 0);
        QVERIFY(bar->shownOpacity() > 0.0);
        QTRY_COMPARE(bar->shownOpacity(), 0.0);
    }

    // --- the keyboard and the ear ---

    // The space bar goes first to the control the keyboard is on, as any key
    // does; only where nothing takes it does it start or pause the timer.
    void theSpaceBarIsTheFocusedControlsFirst_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Skip skips") << u"timerSkip"_s << u"skipped"_s;
        QTest::newRow("Add task opens the add row") << u"addTaskButton"_s << u"adding"_s;
        QTest::newRow("a segment chooses its mode") << u"modeShortBreak"_s << u"short break"_s;
        QTest::newRow("a done toggle completes its task") << u"doneToggle"_s << u"done"_s;
        QTest::newRow("the sidebar's list keeps the tab") << u"dashboardTabList"_s << u"list"_s;
        QTest::newRow("Start/Pause resumes") << u"timerStartPause"_s << u"resumed"_s;
        QTest::newRow("nothing that takes Space: the timer resumes") << QString() << u"resumed"_s;
    }
    void theSpaceBarIsTheFocusedControlsFirst()
    {
        QFETCH(QString, control);
        QFETCH(QString, outcome);
        ShownDashboard f;
        f.database->insertTodo(u"Write the summary"_s);
        f.show();
        // A full dashboard is used so that sidebar controls such as the tab list can take the key
        // as well.
        f.view.selectTab(DashTab::focus);
        auto *tab = qobject_cast<FocusView *>(f.view.tabView());
        QVERIFY(tab);
        tab->taskLoad().waitForAll();
        letQueuedRun();
        // Started and then paused, so resuming can be told apart from a control that leaves the
        // timer alone, which stays Paused.
        f.timer.start();
        f.timer.pause();

        QWidget *target = &f.view;
        if (control.isEmpty()) {
            // With focus cleared, no widget takes Space, so the key goes to the dashboard itself.
            if (QWidget *focused = QApplication::focusWidget())
                focused->clearFocus();
            QVERIFY(!QApplication::focusWidget());
        } else {
            // Several widgets can share a name, so the first visible one is used.
            const QList<QWidget *> named = f.view.findChildren<QWidget *>(control);
            const auto shown = std::find_if(named.cbegin(), named.cend(), [](QWidget *w) { return w->isVisible(); });
            QVERIFY(shown != named.cend());
            target = *shown;
            target->setFocus(Qt::TabFocusReason);
            QVERIFY(target->hasFocus());
        }
        QTest::keyClick(target, Qt::Key_Space);
        // Some controls start loads or queue work, such as the done toggle's save, so these finish
        // before the outcome is read.
        tab->taskLoad().waitForAll();
        letQueuedRun();

        const PomodoroTimer::RunState untouched = PomodoroTimer::RunState::Paused;
        // Skip and choosing the short-break segment both leave an idle short break. The other
        // controls must leave the timer paused. Start/Pause and the no-focus case resume the focus
        // phase.
        if (outcome == u"skipped"_s) {
            QCOMPARE(f.timer.mode(), PomodoroTimer::Mode::ShortBreak);
            QCOMPARE(f.timer.runState(), PomodoroTimer::RunState::Idle);
        } else if (outcome == u"adding"_s) {
            QVERIFY(tab->taskSection()->isAdding());
            QCOMPARE(QApplication::focusWidget(), f.view.findChild<QWidget *>(u"newTaskTitle"_s));
            QCOMPARE(f.timer.runState(), untouched);
        } else if (outcome == u"short break"_s) {
            QCOMPARE(f.timer.mode(), PomodoroTimer::Mode::ShortBreak);
            QCOMPARE(f.timer.runState(), PomodoroTimer::RunState::Idle);
        } else if (outcome == u"done"_s) {
            QVERIFY(f.database->fetchTodayTodos().constFirst().isCompleted);
            QCOMPARE(f.timer.runState(), untouched);
        } else if (outcome == u"list"_s) {
            QCOMPARE(f.view.shownTab(), DashTab::focus);
            QVERIFY(target->hasFocus());
            QCOMPARE(f.timer.runState(), untouched);
        } else {
            QCOMPARE(f.timer.runState(), PomodoroTimer::RunState::Running);
            QCOMPARE(f.timer.mode(), PomodoroTimer::Mode::Focus);
        }
    }

    // Starting, pausing and finishing a task change a button's name, which a
    // screen reader does not speak for the focused button: each is told.
    void startPauseAndDoneAreTold()
    {
        Fixture f;
        const qint64 id = f.addTask(u"Write the summary"_s);
        f.showActive();
        QStringList said;
        // Start, Pause and Start again give Started, Paused and Resumed, read from the window's
        // notice after each press.
        for (int press = 0; press < 3; ++press) {
            f.click(u"timerStartPause"_s);
            letQueuedRun();
            said.append(lastSaid(&f.view));
        }
        auto *done = f.row(id)->findChild<QWidget *>(u"doneToggle"_s);
        // Toggling done twice completes the task and then reopens it, and each change is told with
        // the task's title.
        for (int press = 0; press < 2; ++press) {
            QTest::mouseClick(done, Qt::LeftButton);
            f.settle();
            letQueuedRun();
            said.append(lastSaid(&f.view));
        }
        QCOMPARE(said,
            (QStringList {u"Started"_s, u"Paused"_s, u"Resumed"_s, u"Done: Write the summary"_s,
                u"Not done: Write the summary"_s}));
    }

    // Stop and Skip hide themselves: the keyboard goes to Start, not down the
    // window, and what happened is told.
    void stopAndSkipKeepTheKeyboardOnTheTimer_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("told");
        QTest::newRow("stop a running phase") << u"timerStop"_s << true << u"Stopped"_s;
        QTest::newRow("stop a paused phase") << u"timerStop"_s << false << u"Stopped"_s;
        QTest::newRow("skip a running phase") << u"timerSkip"_s << true << u"Skipped: Short Break"_s;
        QTest::newRow("skip a paused phase") << u"timerSkip"_s << false << u"Skipped: Short Break"_s;
    }
    void stopAndSkipKeepTheKeyboardOnTheTimer()
    {
        QFETCH(QString, control);
        QFETCH(bool, running);
        QFETCH(QString, told);
        Fixture f;
        f.addTask(u"Write the summary"_s);
        f.showActive();
        // Each row runs the control from a running or a paused state, and both end idle.
        f.timer.start();
        if (!running)
            f.timer.pause();
        letQueuedRun();
        QWidget *button = f.find(control);
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Space);
        letQueuedRun();

        QCOMPARE(f.timer.runState(), PomodoroTimer::RunState::Idle);
        // Both buttons hide after use, so focus must land on Start/Pause, not on whatever comes
        // next in the tab order.
        QCOMPARE(QApplication::focusWidget(), f.find(u"timerStartPause"_s));
        QCOMPARE(lastSaid(&f.view), told);
    }

    // A deleted task's row takes the keyboard with it: it goes to the next
    // task, else to the add button, and the deletion is told.
    void deletingATaskKeepsTheKeyboardOnTheTab_data()
    {
        QTest::addColumn<int>("tasks");
        QTest::addColumn<int>("deleted");
        // Task indices refer to the order the tasks were added. Deleting the last task sends focus
        // to the add button, not to the task before it.
        QTest::addColumn<int>("focusedTask"); // -1: the add button
        QTest::newRow("the first of three") << 3 << 0 << 1;
        QTest::newRow("the middle of three") << 3 << 1 << 2;
        QTest::newRow("the last of three") << 3 << 2 << -1;
        QTest::newRow("the only one") << 1 << 0 << -1;
    }
    void deletingATaskKeepsTheKeyboardOnTheTab()
    {
        QFETCH(int, tasks);
        QFETCH(int, deleted);
        QFETCH(int, focusedTask);
        Fixture f;
        QList<qint64> ids;
        for (int i = 0; i < tasks; ++i)
            ids.append(f.addTask(u"Task %1"_s.arg(i + 1)));
        f.showActive();
        auto *remove = f.row(ids.at(deleted))->findChild<QWidget *>(u"todoDelete"_s);
        remove->setFocus(Qt::TabFocusReason);
        QVERIFY(remove->hasFocus());
        // Return activates the focused delete button. After the reload the row is gone and focus
        // must already have moved.
        QTest::keyClick(remove, Qt::Key_Return);
        f.settle();
        letQueuedRun();

        QCOMPARE(f.database.db().fetchTodayTodos().size(), tasks - 1);
        QWidget *expected = focusedTask < 0 ? f.find(u"addTaskButton"_s) : f.row(ids.at(focusedTask));
        QCOMPARE(QApplication::focusWidget(), expected);
        QCOMPARE(lastSaid(&f.view), u"Task deleted"_s);
    }

    // Esc and the window's close button end the sheet as "Done" does: the
    // values it shows, already in use, are kept.
    void escClosesTheSettingsAsDoneDoes_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Esc") << true;
        QTest::newRow("the window's close button") << false;
    }
    void escClosesTheSettingsAsDoneDoes()
    {
        QFETCH(bool, esc);
        Fixture f;
        f.showActive();
        f.click(u"timerSettingsButton"_s);
        QPointer<TimerSettingsSheet> sheet = f.view.settingsSheet();
        QVERIFY(sheet && sheet->isVisible());
        // The focus length goes from 25 to 30 before the sheet is closed. Both ways of closing
        // must keep it.
        QTest::mouseClick(sheet->steppers().at(0)->upButton(), Qt::LeftButton);
        if (esc)
            QTest::keyClick(sheet, Qt::Key_Escape);
        else
            sheet->close();
        // Neither path counts as a cancel: the sheet is gone, the value is saved, and the
        // countdown shows 30:00.
        QVERIFY(!f.view.settingsSheet());
        QTRY_VERIFY(!sheet);
        QCOMPARE(f.preferences.m_values.value(u"pomo_focus"_s).toLongLong(), 30);
        QCOMPARE(f.find<QLabel>(u"focusTime"_s)->text(), u"30:00"_s);
    }

    // The time left changes every second; the names assistive technology
    // knows the ring and the time by do not, and the time is read when asked
    // for (that no change reaches the bus is tst_accessibleevents').
    void theRunningTimerKeepsItsNamesSteady()
    {
        Fixture f;
        f.show();
        QWidget *time = f.find(u"focusTime"_s);
        QWidget *ring = f.find(u"focusRing"_s);
        f.timer.start();
        // The names are read once running and compared after 10 ticks, 5 s. Only the descriptions
        // carry the changing time.
        const QStringList names = {time->accessibleName(), ring->accessibleName()};
        f.tick(10);
        QCOMPARE((QStringList {time->accessibleName(), ring->accessibleName()}), names);
        QAccessibleInterface *timeHeard = QAccessible::queryAccessibleInterface(time);
        QCOMPARE(timeHeard->text(QAccessible::Name), u"Time left"_s);
        // 5 s after 25:00 is 24:55. The ring adds "left" to the same time.
        QCOMPARE(timeHeard->text(QAccessible::Description), u"24:55"_s);
        QAccessibleInterface *ringHeard = QAccessible::queryAccessibleInterface(ring);
        QCOMPARE(ringHeard->text(QAccessible::Name), u"Pomodoro timer"_s);
        QCOMPARE(ringHeard->text(QAccessible::Description), u"24:55 left"_s);
    }

    // --- looks ---

    void grabsTheTab_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void grabsTheTab()
    {
        QFETCH(bool, dark);
        // Each row draws the tab in one style. The style is reset to light at the end so later
        // tests keep the default look.
        useStyle(dark);
        const QDir shots(QStringLiteral(TIDEWATCH_SCREENSHOTS));
        const QString theme = dark ? u"dark"_s : u"light"_s;
        {
            Fixture f;
            f.show();
            QVERIFY(f.view.grab().save(shots.filePath(u"focus-idle-empty-%1.png"_s.arg(theme))));
        }
        Fixture f;
        const QList<qint64> ids = {f.addTask(u"Write the quarterly report"_s),
            f.addTask(u"Review Anna's pull request on the sync engine, then answer the open questions in the "
                      "thread before the stand-up"_s),
            f.addTask(u"Reply to the design feedback"_s), f.addTask(u"Plan tomorrow"_s),
            f.addTask(u"Read the migration notes"_s)};
        // The third task is completed, the first gets two pomodoros and the third gets one. The
        // first is made active before the view is shown.
        f.database.db().toggleTodoComplete(ids.at(2));
        for (int i = 0; i < 2; ++i)
            f.database.db().incrementTodoPomo(ids.at(0));
        f.database.db().incrementTodoPomo(ids.at(2));
        f.timer.setActiveTaskID(ids.at(0));
        f.show();
        // Two focus phases done, the third 8 minutes in.
        for (int i = 0; i < 2; ++i) {
            f.timer.switchMode(PomodoroTimer::Mode::Focus);
            f.timer.start();
            f.tick(25 * 120);
        }
        f.reload();
        // Back to an idle focus phase after the second one ended in a break.
        f.timer.switchMode(PomodoroTimer::Mode::Focus);
        QTest::qWait(300); // the active bar's fade
        QVERIFY(f.view.grab().save(shots.filePath(u"focus-idle-%1.png"_s.arg(theme))));
        f.timer.start();
        // 8 × 120 ticks is 480 s, eight minutes into the third focus phase.
        f.tick(8 * 120);
        QTest::qWait(600); // the ring's glide
        // Every visible button must have an accessible name while the timer runs, which is when
        // the most controls are shown.
        for (QAbstractButton *button : f.view.findChildren<QAbstractButton *>())
            if (button->isVisibleTo(&f.view))
                QVERIFY(!QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).isEmpty());
        QVERIFY(f.view.grab().save(shots.filePath(u"focus-running-%1.png"_s.arg(theme))));
        f.timer.pause();
        QVERIFY(f.view.grab().save(shots.filePath(u"focus-paused-%1.png"_s.arg(theme))));
        // Skipping the paused focus phase leads to a break, which is then run for 3 × 120 ticks,
        // three minutes.
        f.timer.skip();
        f.timer.start();
        f.tick(3 * 120);
        QTest::qWait(600);
        QVERIFY(f.view.grab().save(shots.filePath(u"focus-break-%1.png"_s.arg(theme))));
        f.view.openSettings();
        QTest::qWait(20);
        // The sheet is grabbed on its own, since it is a separate widget from the view.
        QVERIFY(f.view.settingsSheet()->grab().save(shots.filePath(u"focus-settings-%1.png"_s.arg(theme))));
        useStyle(false);
    }
};

// Runs the test class through the shared test main from TestMain.h. The moc include then supplies
// the meta-object code for the Q_OBJECT class in this file.
TIDEWATCH_TEST_MAIN(TestFocusView)
#include "tst_focusview.moc"
