#pragma once

#include <functional>
#include <memory>

class Accessibility;
class ActivityMonitor;
class CategoryEngine;
class Clock;
class Database;
class MenuBarController;
class Notifier;
class PomodoroTimer;
class Preferences;
class QWidget;
class SessionManager;
class SoundPlayer;

// Everything AppDelegate creates, in one place: the desktop's services and the
// long-lived objects. The program uses DesktopAppFactory; tests hand in fakes
// and watch the order in which the objects are asked for.
class AppFactory
{
public:
    virtual ~AppFactory() = default;

    // The desktop's services; they live as long as the factory.
    virtual Clock &clock() = 0;
    virtual Preferences &preferences() = 0;
    virtual Notifier &notifier() = 0;
    virtual SoundPlayer &soundPlayer() = 0;
    virtual Accessibility &accessibility() = 0;

    // The one database, opened, upgraded and seeded; it lives as long as the
    // factory. Throws DBError when any of that fails.
    virtual Database &database() = 0;
    // A sampler that is not started yet.
    virtual std::unique_ptr<ActivityMonitor> createMonitor() = 0;

    // The long-lived objects built on those services.
    virtual std::unique_ptr<CategoryEngine> createEngine();
    virtual std::unique_ptr<SessionManager> createSessionManager(Database &database, CategoryEngine &engine);
    virtual std::unique_ptr<PomodoroTimer> createPomodoroTimer();
    virtual std::unique_ptr<MenuBarController> createMenuBar(SessionManager &sessionManager, Database &database,
        PomodoroTimer &pomodoroTimer, std::function<void()> onOpenDashboard);
    virtual QWidget *createDashboardView(
        Database &database, SessionManager &sessionManager, PomodoroTimer &pomodoroTimer);
};
