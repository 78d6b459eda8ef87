/*
 * Drives AppDelegate against the fakes of TestAppFactory, covering several areas: the order in
 * which it builds and launches its parts; how activity samples and timer phase ends reach the
 * session manager, database and notifier; when it asks for accessibility trust; and how the
 * dashboard window is sized, hidden, restored and reopened. Each test builds its own factory and
 * delegate, and most call launchApp() first, since the session manager is null until then. The
 * helpers read pomodoro counts straight from the factory's database, and StderrCapture redirects
 * the standard error descriptor to a temporary file.
 */
#include <cstdio>
#include <memory>

#include <unistd.h>

#include <QAction>
#include <QBackingStore>
#include <QDateTime>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QPointer>
#include <QShortcut>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QTimer>

#include "app/AppDelegate.h"
#include "core/SessionManager.h"
#include "platform/DayKey.h"
#include "app/DashboardWindow.h"
#include "views/common/SelectedDay.h"
#include "views/dashboard/DashboardView.h"
#include "views/dashboard/SettingsView.h"
#include "views/menubar/MenuBarController.h"
#include "views/menubar/StatusPopover.h"
#include "views/popup/FloatingPanel.h"
#include "views/popup/PopupScheduler.h"
#include "fakes/TestAppFactory.h"
#include "support/TestMain.h"
#include "support/WriteBlockers.h"

// Registers the mode enum with the meta-type system so phaseEnd_data can hold it in a test column.
Q_DECLARE_METATYPE(PomodoroTimer::Mode)

namespace {

// Turns seconds since the epoch, as the fake clock gives them, into a QDateTime. The fraction is
// truncated to whole milliseconds, so 1.0005 seconds gives 1000 ms.
QDateTime dateAt(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000.0));
}

// Today's pomodoro count: the fetch spans only the current moment, and its result is looked up by
// today's day key.
int dailyCount(TestAppFactory &factory)
{
    const double now = factory.m_clock.now();
    return factory.m_database->fetchDailyPomoCounts(now, now).value(dayKey(now));
}

// Pomodoro count of a task among today's to-dos, or -1 when the id is not among them, which tells
// a missing task apart from a count of zero.
int taskCount(TestAppFactory &factory, qint64 id)
{
    for (const TodoItem &item : factory.m_database->fetchTodayTodos()) {
        if (item.id == id)
            return item.pomodoroCount;
    }
    return -1;
}

// What is written to standard error from its construction until text().
class StderrCapture
{
public:
    // Flushes stderr first so text buffered before the capture does not end up in the file, then
    // points descriptor 2 at the temporary file. If the file cannot be opened, stderr stays where
    // it was. m_saved already holds a duplicate of the original descriptor when this body runs,
    // because member initializers come first.
    StderrCapture()
    {
        std::fflush(stderr);
        if (m_file.open())
            ::dup2(m_file.handle(), STDERR_FILENO);
    }
    // Puts stderr back even when text() is never called.
    ~StderrCapture() { restore(); }
    // Restores stderr before reading, so nothing written afterwards lands in the file, then reads
    // the file from its start.
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    // Runs at most once: after the saved descriptor is copied back and closed, m_saved becomes -1,
    // so the destructor's call after text() does nothing. The flush sends output still buffered to
    // the file before the switch.
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    // Duplicate of the original stderr, taken at construction. It is -1 once restored, or if dup
    // failed, and then restore() does nothing.
    int m_saved = ::dup(STDERR_FILENO);
    QTemporaryFile m_file;
};

} // namespace

class TestAppDelegate : public QObject
{
    Q_OBJECT

private slots:
    // Construction alone builds the database, engine and monitor in that order and leaves the
    // monitor's poll timer stopped. launchApp() then adds four more parts and starts polling.
    void startUpOrder()
    {
        TestAppFactory factory;
        AppDelegate delegate(factory);
        QCOMPARE(factory.m_log, (QStringList {"database", "engine", "monitor"}));
        QVERIFY(!delegate.sessionManager());
        QVERIFY(!delegate.activityMonitor().findChild<QTimer *>("pollTimer")->isActive());

        delegate.launchApp();
        QCOMPARE(factory.m_log,
            (QStringList {
                "database", "engine", "monitor", "sessionManager", "pomodoroTimer", "statusItem", "accessibility"}));
        QVERIFY(delegate.activityMonitor().findChild<QTimer *>("pollTimer")->isActive());
        QVERIFY(!delegate.dashboardWindow());

        // A second launch creates and registers nothing.
        SessionManager *sessionManager = delegate.sessionManager();
        delegate.launchApp();
        // Still the seven entries logged by the first launch.
        QCOMPARE(factory.m_log.size(), 7);
        QCOMPARE(delegate.sessionManager(), sessionManager);
    }

    void samplesReachTheSessionManager()
    {
        TestAppFactory factory;
        AppDelegate delegate(factory);
        delegate.launchApp();
        // The sample reaches the session manager later, which is why QTRY_VERIFY polls for the
        // session instead of checking at once.
        factory.m_workspace.activate({QStringLiteral("Terminal"), QStringLiteral("org.gnome.Terminal"), 42});
        QTRY_VERIFY(delegate.sessionManager()->currentSession().has_value());
        QCOMPARE(delegate.sessionManager()->currentSession()->appName, QStringLiteral("Terminal"));
    }

    void popupsFollowTheSamplerAndTheSessions()
    {
        TestAppFactory factory;
        AppDelegate delegate(factory);
        delegate.launchApp();
        PopupScheduler *popups = delegate.popupScheduler();
        QVERIFY(popups);

        // Returning from 900 seconds idle shows the idle panel at once, without a turn of the
        // event loop.
        emit delegate.activityMonitor().returnedFromIdle(900);
        QVERIFY(popups->idlePanel() && popups->idlePanel()->isVisible());

        // A record that has waited long enough is offered once the interval has passed.
        ActivityRecord waiting;
        waiting.appName = QStringLiteral("Kate");
        waiting.categoryID = 21;
        waiting.needsApproval = true;
        // The record started 300 seconds ago and lasted 120. The clock is then moved 601 seconds
        // on, and the activation after that jump is what gives the scheduler its chance to offer
        // the record.
        waiting.startTime = factory.m_clock.now() - 300;
        waiting.durationSeconds = 120;
        factory.m_database->insertActivity(waiting);
        factory.m_clock.advance(601);
        factory.m_workspace.activate({QStringLiteral("Terminal"), QStringLiteral("org.gnome.Terminal"), 42});
        QTRY_VERIFY(popups->approvalPanel() && popups->approvalPanel()->isVisible());
    }

    void writeTroubleIsAnnouncedAndItsEnd()
    {
        TestAppFactory factory;
        AppDelegate delegate(factory);
        delegate.launchApp();
        // Both signals are emitted directly and the two posts are there right after, so the
        // notices are posted synchronously, with the failure reason appended to the first title.
        emit delegate.sessionManager()->writesFailing(QStringLiteral("disk full"));
        emit delegate.sessionManager()->writesRecovered();
        QCOMPARE(factory.m_notifier.m_posted.size(), 2);
        QCOMPARE(
            factory.m_notifier.m_posted[0].title, QStringLiteral("Tidewatch cannot write its database: disk full"));
        QCOMPARE(factory.m_notifier.m_posted[1].title, QStringLiteral("Tidewatch can write its database again"));
    }

    void databaseFailureStopsConstruction()
    {
        // The factory is pointed at a temporary folder in which a plain file already takes the
        // data folder's name.
        QTemporaryDir dir;
        // A file where the data folder should be: the database cannot be created.
        QFile blocker(dir.path() + QStringLiteral("/Tidewatch"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TestAppFactory factory(dir.path());
        // The constructor throws DBError, and nothing follows "database" in the log, so the engine
        // and monitor are never built.
        QVERIFY_THROWS_EXCEPTION(DBError, AppDelegate {factory});
        QCOMPARE(factory.m_log, QStringList {"database"});
    }

    // The rows straddle a one-week limit of 604800 seconds. One hour short of it does not ask
    // again, while exactly seven days does. A stored value that is not a date counts as never
    // asked, and a trusted process is never asked.
    void accessibilityPrompt_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("prompts");
        // The rows are measured against a fresh TestClock's now, which the exact seven-day row
        // relies on matching the factory's clock at launch.
        const double now = TestClock().now();
        QTest::newRow("trusted never asks") << true << QVariant() << false;
        QTest::newRow("never asked") << false << QVariant() << true;
        QTest::newRow("6 days 23 hours ago") << false << QVariant(dateAt(now - 604800 + 3600)) << false;
        QTest::newRow("exactly 7 days ago") << false << QVariant(dateAt(now - 604800)) << true;
        QTest::newRow("8 days ago") << false << QVariant(dateAt(now - 8 * 86400)) << true;
        QTest::newRow("not a date") << false << QVariant(QStringLiteral("yesterday")) << true;
    }
    void accessibilityPrompt()
    {
        QFETCH(bool, trusted);
        QFETCH(QVariant, stored);
        QFETCH(bool, prompts);
        TestAppFactory factory;
        factory.m_accessibility.m_trusted = trusted;
        // An invalid variant means nothing is stored at all, rather than a stored null.
        if (stored.isValid())
            factory.m_preferences.setValue(QStringLiteral("lastAccessibilityPromptDate"), stored);
        AppDelegate delegate(factory);
        delegate.launchApp();
        QCOMPARE(factory.m_accessibility.m_trustRequests, prompts ? 1 : 0);
        const QVariant after = factory.m_preferences.value(QStringLiteral("lastAccessibilityPromptDate"));
        // Asking stamps the preference with the fake clock's now. Not asking leaves the stored
        // value untouched, including no value at all, since an invalid variant must compare equal.
        if (prompts)
            QCOMPARE(after.toDateTime(), dateAt(factory.m_clock.now()));
        else
            QCOMPARE(after, stored);
    }

    // Only a focus phase counts. It adds one to the day's count and, when a task is given, one to
    // that task. Breaks count nothing, and every phase end posts exactly one notification with its
    // own title and body.
    void phaseEnd_data()
    {
        QTest::addColumn<PomodoroTimer::Mode>("mode");
        QTest::addColumn<bool>("withTask");
        QTest::addColumn<int>("daily");
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        using M = PomodoroTimer::Mode;
        QTest::newRow("focus with a task") << M::Focus << true << 1 << 1 << "🍅 Focus session complete!"
                                           << "Great work! Time for a break.";
        QTest::newRow("focus without a task") << M::Focus << false << 1 << 0 << "🍅 Focus session complete!"
                                              << "Great work! Time for a break.";
        QTest::newRow("short break") << M::ShortBreak << true << 0 << 0 << "☕ Short break over"
                                     << "Ready to focus again?";
        QTest::newRow("long break") << M::LongBreak << true << 0 << 0 << "🌿 Long break over"
                                    << "Recharged and ready to go!";
    }
    void phaseEnd()
    {
        QFETCH(PomodoroTimer::Mode, mode);
        QFETCH(bool, withTask);
        QFETCH(int, daily);
        QFETCH(int, task);
        QFETCH(QString, title);
        QFETCH(QString, body);
        TestAppFactory factory;
        AppDelegate delegate(factory);
        delegate.launchApp();
        const qint64 taskID = factory.m_database->insertTodo(QStringLiteral("Write the report"));

        // Called directly instead of through the timer, with the task id or no task.
        delegate.handlePhaseEnd(mode, withTask ? std::optional<qint64>(taskID) : std::nullopt);
        QCOMPARE(dailyCount(factory), daily);
        QCOMPARE(taskCount(factory, taskID), task);
        QCOMPARE(factory.m_notifier.m_posted.size(), 1);
        QCOMPARE(factory.m_notifier.m_posted[0].title, title);
        QCOMPARE(factory.m_notifier.m_posted[0].body, body);
    }

    // Through the real timer, 25 minutes on the fake clock and one tick end the focus phase. The
    // result is the same counts and notification as calling handlePhaseEnd directly with the
    // active task.
    void finishedFocusPhaseThroughTheTimer()
    {
        TestAppFactory factory;
        AppDelegate delegate(factory);
        delegate.launchApp();
        const qint64 taskID = factory.m_database->insertTodo(QStringLiteral("Review"));
        PomodoroTimer &timer = *delegate.pomodoroTimer();
        timer.setActiveTaskID(taskID);
        timer.start();
        factory.m_clock.advance(25 * 60);
        timer.tick();
        QCOMPARE(taskCount(factory, taskID), 1);
        QCOMPARE(dailyCount(factory), 1);
        QCOMPARE(factory.m_notifier.m_posted.size(), 1);
        QCOMPARE(factory.m_notifier.m_posted[0].title, QStringLiteral("🍅 Focus session complete!"));
        // The timer plays the sound; the notification itself is silent.
        QCOMPARE(factory.m_sounds.m_played, (QStringList {"Tink", "Glass"}));
    }

    // The dashboard opens at 1100 x 740 where the screen has room, smaller
    // where it has not (with the title bar inside the screen's free area),
    // never below its least size.
    void dashboardOpensAtASizeTheScreenHolds_data()
    {
        // The rows fit this pattern. Width is capped at 1100, otherwise 4 less than the screen's,
        // as 1024 gives 1020. Height is capped at 740, otherwise 52 less than the free height, as
        // 736 gives 684 and 724 gives 672. Neither dimension goes below MinimumSize.
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("1920x1080, a 32 top bar") << QSize(1920, 1048) << QSize(1100, 740);
        QTest::newRow("1366x768, a 32 top bar") << QSize(1366, 736) << QSize(1100, 684);
        QTest::newRow("1366x768, a 44 bottom panel") << QSize(1366, 724) << QSize(1100, 672);
        QTest::newRow("1024x768 whole") << QSize(1024, 768) << QSize(1020, 716);
        QTest::newRow("800x600: the least size") << QSize(800, 600) << DashboardView::MinimumSize;
    }
    void dashboardOpensAtASizeTheScreenHolds()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, expected);
        const QSize opening = DashboardWindow::openingSize(available);
        QCOMPARE(opening, expected);
        // The frame checks are made only for screens at least 1000 wide, which leaves out the
        // 800x600 row, where the least size decides instead of the screen.
        if (available.width() >= 1000) {
            // With the tallest title bar allowed for, the frame stays on the screen.
            QVERIFY(opening.height() + DashboardWindow::TitleBarAllowance <= available.height());
            QVERIFY(opening.width() <= available.width());
        }
    }

    // A focus phase that ends while another program holds the database
    // locked is still counted: the counts are kept and land with tracking's
    // next writes once the lock is gone.
    void focusCountsUnderALockLandLater()
    {
        TestAppFactory factory;
        AppDelegate delegate(factory);
        delegate.launchApp();
        // A 100 ms busy timeout makes writes against the held lock give up quickly instead of
        // stalling the test.
        factory.m_database->setBusyTimeout(100);
        const qint64 taskID = factory.m_database->insertTodo(QStringLiteral("Write the report"));
        LockHolder lock(factory.m_database->path());
        lock.block();
        delegate.handlePhaseEnd(PomodoroTimer::Mode::Focus, taskID);
        QCOMPARE(dailyCount(factory), 0);
        QCOMPARE(taskCount(factory, taskID), 0);
        // Two writes wait: the day's count and the task's count.
        QCOMPARE(delegate.sessionManager()->unsavedWriteCount(), 2);

        lock.release();
        // A heartbeat retries the waiting writes. With the lock gone, both land and the queue
        // empties.
        delegate.sessionManager()->heartbeat();
        QCOMPARE(delegate.sessionManager()->unsavedWriteCount(), 0);
        QCOMPARE(dailyCount(factory), 1);
        QCOMPARE(taskCount(factory, taskID), 1);
    }

    // Counts still waiting when the program quits get one last try: a lock
    // that cleared since the last heartbeat loses nothing, and what still
    // cannot be stored is named on standard error.
    void focusCountsWaitingAtQuit_data()
    {
        QTest::addColumn<bool>("lockCleared");
        QTest::newRow("lock cleared before the next heartbeat") << true;
        QTest::newRow("lock still held") << false;
    }
    void focusCountsWaitingAtQuit()
    {
        QFETCH(bool, lockCleared);
        TestAppFactory factory;
        // Held in a unique_ptr so the delegate can be destroyed mid-test, which is when the last
        // try at quit takes place.
        auto delegate = std::make_unique<AppDelegate>(factory);
        delegate->launchApp();
        factory.m_database->setBusyTimeout(100);
        const qint64 taskID = factory.m_database->insertTodo(QStringLiteral("Write the report"));
        LockHolder lock(factory.m_database->path());
        lock.block();
        delegate->handlePhaseEnd(PomodoroTimer::Mode::Focus, taskID);
        QCOMPARE(delegate->sessionManager()->unsavedWriteCount(), 2);
        if (lockCleared)
            lock.release();

        // Capture starts just before destruction, so only what the destructor writes is checked.
        StderrCapture stderrText;
        delegate.reset();
        const QString said = stderrText.text();
        // The lock is let go only after destruction, so the counts read below show exactly what
        // the destructor managed to store.
        lock.release();
        QCOMPARE(dailyCount(factory), lockCleared ? 1 : 0);
        QCOMPARE(taskCount(factory, taskID), lockCleared ? 1 : 0);
        if (lockCleared) {
            QVERIFY2(!said.contains(QStringLiteral("without storing")), qPrintable(said));
        } else {
            // The message names the task id and the day key of the count that could not be stored.
            const QString day = dayKey(factory.m_clock.now());
            QVERIFY2(said.contains(QStringLiteral("Tidewatch quit without storing these, because another program is "
                                                  "holding the database locked: a pomodoro of task %1; a pomodoro in "
                                                  "the count of %2.\n")
                                       .arg(taskID)
                                       .arg(day)),
                qPrintable(said));
        }
    }

    void closedDashboardComesBackAsItWasLeft()
    {
        TestAppFactory factory;
        AppDelegate delegate(factory);
        delegate.launchApp();
        delegate.openDashboard();
        QPointer<DashboardWindow> window = delegate.dashboardWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Tidewatch"));
        // The size matches openingSize for the primary screen's free area, which the data-driven
        // test checks on its own.
        QCOMPARE(
            window->size(), DashboardWindow::openingSize(QGuiApplication::primaryScreen()->availableGeometry().size()));
        QCOMPARE(window->minimumSize(), DashboardView::MinimumSize);
        QPointer<DashboardView> dashboard = window->findChild<DashboardView *>(QStringLiteral("dashboardView"));
        QVERIFY(dashboard);
        // A new window starts on the timeline at today.
        QCOMPARE(dashboard->shownTab(), DashTab::timeline);
        QCOMPARE(dashboard->selectedDay().date(), dateAt(factory.m_clock.now()).date());

        // While open, a request brings the same window to the front.
        delegate.openDashboard();
        QCOMPARE(delegate.dashboardWindow(), window);

        // The user leaves it on the calendar at another day and closes it.
        const QDate day = dateAt(factory.m_clock.now()).date().addDays(-40);
        dashboard->selectedDay().setDate(day);
        dashboard->selectTab(DashTab::calendar);
        // Kept to show that closing keeps the tab's widget alive: the same pointer is shown again
        // after reopening.
        QPointer<QWidget> calendar = dashboard->tabView();
        // The tabs' background reads have left read connections open.
        QTRY_VERIFY(factory.m_database->readConnections() >= 1);
        // Loads still queued would open a connection after the close has
        // released them (on a busy machine they start late): let them end.
        QTRY_COMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
        window->close();
        QTRY_VERIFY(!window->isVisible());
        // What the reads cached goes, and the image the window is drawn into,
        // not the widgets: no idle read connection is left.
        QTRY_COMPARE_WITH_TIMEOUT(factory.m_database->readConnections(), 0, 30000);
        QVERIFY(window && dashboard && calendar);
        // A 1x1 backing store shows the image the window draws into was shrunk on close.
        QTRY_COMPARE(window->backingStore()->size(), QSize(1, 1));

        // Shown again, the same window, the same tab and day.
        delegate.openDashboard();
        QCOMPARE(delegate.dashboardWindow(), window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(dashboard->shownTab(), DashTab::calendar);
        QCOMPARE(dashboard->tabView(), calendar);
        QVERIFY(calendar->isVisible());
        QCOMPARE(dashboard->selectedDay().date(), day);
        // Reopened, the backing store grows back to the window's size.
        QTRY_COMPARE(window->backingStore()->size(), window->size());
        window->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/dashboard-window.png"));
    }

    // The popover's pending banner opens the dashboard on its review, whatever
    // tab it showed before; both entries of the status menu open it as it was left.
    void thePendingBannerOpensTheReview()
    {
        TestAppFactory factory;
        AppDelegate delegate(factory);
        delegate.launchApp();
        delegate.openDashboard();
        DashboardWindow *window = delegate.dashboardWindow();
        auto *dashboard = window->findChild<DashboardView *>();
        dashboard->selectTab(DashTab::analytics);
        window->close();
        QTRY_VERIFY(!window->isVisible());

        // A record waits: the popover shows the banner.
        MenuBarController &statusItem = *delegate.menuBarController();
        delegate.sessionManager()->process(RawActivity(QStringLiteral("Mystery"), QStringLiteral("org.example.Mystery"),
            QStringLiteral("window"), std::nullopt, std::nullopt, false, 0));
        QTRY_VERIFY(statusItem.menu()->findChild<QAction *>(QStringLiteral("reviewPendingAction"))->isVisible());
        // A tray click opens the popover, which holds the banner for waiting records.
        statusItem.handleClick(QSystemTrayIcon::Trigger);
        QWidget *banner = statusItem.popover()->findChild<QWidget *>(QStringLiteral("pendingBanner"));
        QTRY_VERIFY(banner->isVisible());
        QTest::mouseClick(banner, Qt::LeftButton);
        QTRY_VERIFY(!statusItem.popover()->isVisible());
        QTRY_VERIFY(window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(dashboard->shownTab(), DashTab::pendingReview);
        QTRY_VERIFY(window->findChild<QWidget *>(QStringLiteral("pendingReviewView"))->isVisible());

        // "Review N Pending…" and "Open Dashboard" leave the tab as it is.
        dashboard->selectTab(DashTab::calendar);
        // Both menu entries are tried in turn, each starting from a closed window. Neither
        // switches tabs, and neither creates the view for pending records.
        for (const char *entry : {"reviewPendingAction", "openDashboardAction"}) {
            window->close();
            QTRY_VERIFY(!window->isVisible());
            statusItem.menu()->findChild<QAction *>(QString::fromLatin1(entry))->trigger();
            QTRY_VERIFY(window->isVisible());
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCOMPARE(dashboard->shownTab(), DashTab::calendar);
            QVERIFY(!window->findChild<QWidget *>(QStringLiteral("pendingReviewView")));
        }
    }

    void categoriesChangedInTheDashboardReachTheTray()
    {
        TestAppFactory factory;
        AppDelegate delegate(factory);
        delegate.launchApp();
        delegate.openDashboard();
        auto *dashboard = delegate.dashboardWindow()->findChild<DashboardView *>();
        dashboard->selectTab(DashTab::settings);
        // The last category is the one the unknown app is filed under, as the tray title below
        // shows. Its icon is changed in the database, bypassing the dashboard.
        Category other = factory.m_database->fetchCategories().last();
        other.icon = QStringLiteral("🧩");
        factory.m_database->updateCategory(other);
        delegate.sessionManager()->process(RawActivity(QStringLiteral("Mystery"), QStringLiteral("org.example.Mystery"),
            QStringLiteral("window"), std::nullopt, std::nullopt, false, 0));
        // The tray still shows the old icon, because the change went straight to the database.
        QTRY_VERIFY(delegate.menuBarController()->title().text().startsWith(QStringLiteral("❓ Other")));
        // Reloading in the settings tab pushes the new icon to the tray title at once, with no
        // wait.
        qobject_cast<SettingsView *>(dashboard->tabView())->reloadCategories();
        QVERIFY(delegate.menuBarController()->title().text().startsWith(QStringLiteral("🧩 Other")));
    }

    void dashboardFrameIsRestored()
    {
        TestAppFactory factory;
        // The first delegate saves the frame on close. The same factory, with its preferences,
        // then feeds a second delegate.
        QRect frame(120, 80, 1180, 700);
        {
            AppDelegate delegate(factory);
            delegate.launchApp();
            delegate.openDashboard();
            DashboardWindow *window = delegate.dashboardWindow();
            window->setGeometry(frame);
            window->close();
            QVERIFY(factory.m_preferences.value(QStringLiteral("Dashboard")).isValid());
        }
        // A later start: the saved frame wins over centring.
        AppDelegate delegate(factory);
        delegate.launchApp();
        delegate.openDashboard();
        QCOMPARE(delegate.dashboardWindow()->geometry(), frame);
    }

    void dashboardIsCentredWithoutASavedFrame()
    {
        TestAppFactory factory;
        AppDelegate delegate(factory);
        delegate.launchApp();
        delegate.openDashboard();
        const QRect available = delegate.dashboardWindow()->screen()->availableGeometry();
        // Within the window frame's few pixels, which are known only once it shows.
        const QPoint offset = delegate.dashboardWindow()->frameGeometry().center() - available.center();
        QVERIFY2(qAbs(offset.x()) <= 4 && qAbs(offset.y()) <= 4, qPrintable(QString::number(offset.x())));
    }

    void withoutATrayTheDashboardOpensAndSaysSoOnce()
    {
        // The offscreen platform has no system tray.
        TestAppFactory factory;
        AppDelegate delegate(factory);
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        // The full launch path, not just launchApp(). Without a tray the dashboard shows at once,
        // and one notice says the program is running.
        delegate.applicationDidFinishLaunching();
        QVERIFY(delegate.dashboardWindow() && delegate.dashboardWindow()->isVisible());
        QCOMPARE(factory.m_notifier.m_posted.size(), 1);
        QCOMPARE(factory.m_notifier.m_posted[0].title, QStringLiteral("Tidewatch is running"));
        QVERIFY(delegate.dashboardWindow()->findChild<QShortcut *>(QStringLiteral("quitShortcut")));

        DashboardWindow *window = delegate.dashboardWindow();
        window->close();
        QTRY_VERIFY(!window->isVisible());
        // Reopening reuses the same window, posts no second notice and does not add the quit
        // shortcut twice.
        delegate.openDashboard();
        QCOMPARE(delegate.dashboardWindow(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(factory.m_notifier.m_posted.size(), 1);
        QVERIFY(window->findChildren<QShortcut *>(QStringLiteral("quitShortcut")).size() == 1);
    }
};

TIDEWATCH_TEST_MAIN(TestAppDelegate)
#include "tst_appdelegate.moc"
