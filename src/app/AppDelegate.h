#pragma once

#include <memory>
#include <optional>

#include <QFuture>
#include <QObject>
#include <QPointer>

#include "core/PomodoroTimer.h"

class ActivityMonitor;
class AppFactory;
class CategoryEngine;
class Database;
class DashboardView;
class DashboardWindow;
class MenuBarController;
class PopupScheduler;
class SessionManager;

// Creates the long-lived objects in a fixed order and owns them for the
// program's whole life: the database, the category engine and the sampler at
// construction; the session manager, the pomodoro timer and the status item
// once launched. Connects the sampler to the session manager, turns the end
// of each pomodoro phase into counts and a notification, and opens the
// dashboard on request. Its end is the program's quit: the writes still
// waiting for the database get one last try then.
class AppDelegate final : public QObject
{
    Q_OBJECT

public:
    // How long an untrusted program waits before asking for accessibility again.
    static constexpr double AccessibilityPromptInterval = 604800.0;
    static constexpr const char *LastAccessibilityPromptKey = "lastAccessibilityPromptDate";

    // Opens the database first; throws DBError when it cannot be opened.
    explicit AppDelegate(AppFactory &factory, QObject *parent = nullptr);
    ~AppDelegate() override;

    // Start-up once the application object runs: launches, and when the
    // desktop has no tray opens the dashboard so the program is never invisible.
    void applicationDidFinishLaunching();
    // The one-time start of the timer, the status item and tracking; later calls do nothing.
    void launchApp();
    // Shows the dashboard window, building it on first use.
    void openDashboard();
    // Shows the dashboard on its review tab.
    void openReview();

    // The pomodoro timer's completion callback: a finished focus phase counts
    // for the active task and the day; every phase end is announced.
    void handlePhaseEnd(PomodoroTimer::Mode finished, std::optional<qint64> taskID);

    Database &database() const { return m_database; }
    CategoryEngine &categoryEngine() const { return *m_categoryEngine; }
    ActivityMonitor &activityMonitor() const { return *m_activityMonitor; }
    SessionManager *sessionManager() const { return m_sessionManager.get(); }
    PomodoroTimer *pomodoroTimer() const { return m_pomodoroTimer.get(); }
    MenuBarController *menuBarController() const { return m_menuBarController.get(); }
    PopupScheduler *popupScheduler() const { return m_popupScheduler.get(); }
    DashboardWindow *dashboardWindow() const;
    bool isAppLaunched() const { return m_isAppLaunched; }

private:
    void sendPomoNotification(PomodoroTimer::Mode mode);
    void requestAccessibilityPermission();
    void startTracking();
    void maybeShowApprovalPopup();
    void handleReturnFromIdle(double idleSeconds);
    void showWithoutTray();
    // The dashboard was closed: what it read and drew, and rebuilds cheaply,
    // goes back to the system.
    void releaseDashboardMemory();

    AppFactory &m_factory;
    Database &m_database;
    std::unique_ptr<CategoryEngine> m_categoryEngine;
    std::unique_ptr<ActivityMonitor> m_activityMonitor;
    std::unique_ptr<SessionManager> m_sessionManager;
    std::unique_ptr<PomodoroTimer> m_pomodoroTimer;
    std::unique_ptr<MenuBarController> m_menuBarController;
    std::unique_ptr<PopupScheduler> m_popupScheduler;
    QPointer<DashboardWindow> m_dashboardWindow;
    QPointer<DashboardView> m_dashboardView;
    QFuture<void> m_memoryRelease;
    bool m_isAppLaunched = false;
    // Without a tray the dashboard carries the way to quit.
    bool m_withoutTray = false;
};
