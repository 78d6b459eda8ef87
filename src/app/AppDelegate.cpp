#include "app/AppDelegate.h"

#include <cstdio>

#include <malloc.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QKeySequence>
#include <QPixmapCache>
#include <QShortcut>
#include <QtConcurrent/QtConcurrentRun>

#include "app/AppFactory.h"
#include "app/DashboardWindow.h"
#include "core/ActivityMonitor.h"
#include "core/CategoryEngine.h"
#include "core/SessionManager.h"
#include "data/Database.h"
#include "platform/Accessibility.h"
#include "platform/Clock.h"
#include "platform/Notifier.h"
#include "platform/Preferences.h"
#include "views/common/SymbolIcons.h"
#include "views/dashboard/DashboardView.h"
#include "views/menubar/MenuBarController.h"
#include "views/popup/PopupScheduler.h"

AppDelegate::AppDelegate(AppFactory &factory, QObject *parent)
    : QObject(parent),
      m_factory(factory),
      m_database(factory.database()),
      m_categoryEngine(factory.createEngine()),
      m_activityMonitor(factory.createMonitor())
{
}

AppDelegate::~AppDelegate()
{
    // The program is quitting. What could not be stored is lost with this
    // process; the user learns of it where a terminal or the session's log
    // shows it, there being no window left to say so.
    if (m_sessionManager) {
        const QString lost = m_sessionManager->storeWaitingWritesAtQuit();
        if (!lost.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(lost));
            std::fflush(stderr);
        }
    }
    delete m_dashboardWindow;
    // The database outlives the delegate, but not by much.
    m_memoryRelease.waitForFinished();
    // The status item and the timer refer to the session manager; end them first.
    m_menuBarController.reset();
    m_popupScheduler.reset();
    m_pomodoroTimer.reset();
    m_sessionManager.reset();
    m_activityMonitor.reset();
}

void AppDelegate::applicationDidFinishLaunching()
{
    launchApp();
    if (!m_menuBarController->isTrayAvailable())
        showWithoutTray();
}

void AppDelegate::launchApp()
{
    if (m_isAppLaunched)
        return;
    m_isAppLaunched = true;

    m_sessionManager = m_factory.createSessionManager(m_database, *m_categoryEngine);
    m_popupScheduler = std::make_unique<PopupScheduler>(m_database, *m_sessionManager, m_factory.clock());
    m_pomodoroTimer = m_factory.createPomodoroTimer();
    m_pomodoroTimer->setOnSessionComplete(
        [self = QPointer<AppDelegate>(this)](PomodoroTimer::Mode finished, std::optional<qint64> taskID) {
            if (self)
                self->handlePhaseEnd(finished, taskID);
        });
    m_menuBarController = m_factory.createMenuBar(
        *m_sessionManager, m_database, *m_pomodoroTimer, [self = QPointer<AppDelegate>(this)] {
            if (self)
                self->openDashboard();
        });
    m_menuBarController->setOnReviewPending([self = QPointer<AppDelegate>(this)] {
        if (self)
            self->openReview();
    });
    // Tracking goes on while the database cannot be written; the user hears
    // about it once it lasts, and once more when it is over.
    connect(m_sessionManager.get(), &SessionManager::writesFailing, this, [this](const QString &reason) {
        m_factory.notifier().notify(QStringLiteral("Tidewatch cannot write its database: %1").arg(reason),
            QStringLiteral("Tracking goes on. What you do is kept and stored as soon as the database can be written "
                           "again; quitting Tidewatch before then loses it."));
    });
    connect(m_sessionManager.get(), &SessionManager::writesRecovered, this, [this] {
        m_factory.notifier().notify(QStringLiteral("Tidewatch can write its database again"),
            QStringLiteral("Everything tracked meanwhile has been stored."));
    });
    requestAccessibilityPermission();
    startTracking();
    connect(m_activityMonitor.get(), &ActivityMonitor::returnedFromIdle, this, &AppDelegate::handleReturnFromIdle);
}

void AppDelegate::handlePhaseEnd(PomodoroTimer::Mode finished, std::optional<qint64> taskID)
{
    if (finished == PomodoroTimer::Mode::Focus) {
        // Counted even while the database cannot be written: kept and stored
        // with tracking's own writes, on the day the phase ended.
        if (taskID)
            m_sessionManager->writeUntilLanded(QStringLiteral("a pomodoro of task %1").arg(*taskID),
                [id = *taskID](Database &db) { return db.incrementTodoPomo(id); });
        const QString day = m_database.todayKey();
        m_sessionManager->writeUntilLanded(QStringLiteral("a pomodoro in the count of %1").arg(day),
            [day](Database &db) { return db.incrementDailyPomoCount(day); });
    }
    sendPomoNotification(finished);
}

void AppDelegate::sendPomoNotification(PomodoroTimer::Mode mode)
{
    // The timer has played its own end-of-phase sound; the notification stays silent.
    switch (mode) {
    case PomodoroTimer::Mode::Focus:
        m_factory.notifier().notify(
            QStringLiteral("🍅 Focus session complete!"), QStringLiteral("Great work! Time for a break."));
        break;
    case PomodoroTimer::Mode::ShortBreak:
        m_factory.notifier().notify(QStringLiteral("☕ Short break over"), QStringLiteral("Ready to focus again?"));
        break;
    case PomodoroTimer::Mode::LongBreak:
        m_factory.notifier().notify(QStringLiteral("🌿 Long break over"), QStringLiteral("Recharged and ready to go!"));
        break;
    }
}

void AppDelegate::requestAccessibilityPermission()
{
    Accessibility &accessibility = m_factory.accessibility();
    if (accessibility.isTrusted())
        return;
    Preferences &preferences = m_factory.preferences();
    const QString key = QString::fromLatin1(LastAccessibilityPromptKey);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(qint64(m_factory.clock().now() * 1000.0));
    const QVariant last = preferences.value(key);
    if (last.typeId() == QMetaType::QDateTime) {
        const QDateTime lastDate = last.toDateTime();
        if (lastDate.isValid() && lastDate.msecsTo(now) / 1000.0 < AccessibilityPromptInterval)
            return;
    }
    preferences.setValue(key, now);
    accessibility.requestTrust();
}

void AppDelegate::startTracking()
{
    m_activityMonitor->start();
    // Both delivered in a later turn of the event loop, like every subscriber of the core.
    connect(
        m_activityMonitor.get(), &ActivityMonitor::currentActivityChanged, this,
        [this](const RawActivity &activity) { m_sessionManager->process(activity); }, Qt::QueuedConnection);
    // A signal carries only changes, so the record present now never triggers the check.
    connect(
        m_sessionManager.get(), &SessionManager::currentSessionChanged, this, [this] { maybeShowApprovalPopup(); },
        Qt::QueuedConnection);
}

void AppDelegate::maybeShowApprovalPopup()
{
    m_popupScheduler->maybeShowApprovalPopup();
}

void AppDelegate::handleReturnFromIdle(double idleSeconds)
{
    m_popupScheduler->handleReturnFromIdle(idleSeconds);
}

void AppDelegate::openDashboard()
{
    if (!m_dashboardWindow) {
        // Built once: window and view stay for the program's life, so the
        // dashboard comes back on the tab and the day the user left.
        QWidget *view = m_factory.createDashboardView(m_database, *m_sessionManager, *m_pomodoroTimer);
        // The status item reads the categories only when they can have changed.
        m_dashboardView = qobject_cast<DashboardView *>(view);
        if (m_dashboardView)
            connect(m_dashboardView, &DashboardView::categoriesChanged, m_menuBarController.get(),
                &MenuBarController::reloadCategories);
        m_dashboardWindow = new DashboardWindow(view, m_factory.preferences());
        // Once it is hidden (the program runs in the tray all day; the
        // dashboard is open minutes of it).
        connect(m_dashboardWindow, &DashboardWindow::closed, this, &AppDelegate::releaseDashboardMemory,
            Qt::QueuedConnection);
        if (m_withoutTray) {
            // Without a tray the dashboard is the program's only window, so it
            // also carries the way to quit.
            auto *quit = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Q")), m_dashboardWindow);
            quit->setObjectName(QStringLiteral("quitShortcut"));
            connect(quit, &QShortcut::activated, qApp, &QCoreApplication::quit);
        }
    }
    m_dashboardWindow->present();
}

void AppDelegate::releaseDashboardMemory()
{
    // What rebuilds cheaply goes back: the symbol icons and Qt's pixmap cache
    // the tabs drew, and the hidden window's image, here on the main thread,
    // which alone uses them.
    releaseSymbolIcons();
    QPixmapCache::clear();
    if (m_dashboardWindow)
        m_dashboardWindow->releaseImage();
    // SQLite's page caches, which the tabs' reads fill with megabytes, then
    // the freed heap, which stays with the process unless the allocator is
    // asked to return it. Off the main thread: the release waits for the
    // operation running on the database, and trimming a large heap takes a while.
    if (m_memoryRelease.isRunning())
        return;
    m_memoryRelease = QtConcurrent::run([database = &m_database] {
        database->releaseMemory();
        malloc_trim(0);
    });
}

void AppDelegate::openReview()
{
    openDashboard();
    if (m_dashboardView)
        m_dashboardView->selectTab(DashTab::pendingReview);
}

void AppDelegate::showWithoutTray()
{
    m_withoutTray = true;
    openDashboard();
    m_factory.notifier().notify(QStringLiteral("Tidewatch is running"),
        QStringLiteral("This desktop has no system tray, so Tidewatch opened its dashboard. Closing it keeps "
                       "tracking; start Tidewatch again to bring it back, or press Ctrl+Q in it to quit."));
}

DashboardWindow *AppDelegate::dashboardWindow() const
{
    return m_dashboardWindow;
}
