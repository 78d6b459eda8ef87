/*
 * Default builds of the long-lived objects, each fed the factory's own clock(), preferences() and
 * soundPlayer(), so a subclass that supplies those services gets matching objects and may still
 * replace any single builder.
 */
#include "app/AppFactory.h"

#include "core/CategoryEngine.h"
#include "core/PomodoroTimer.h"
#include "core/SessionManager.h"
#include "data/Database.h"
#include "views/dashboard/DashboardView.h"
#include "views/menubar/MenuBarController.h"

std::unique_ptr<CategoryEngine> AppFactory::createEngine()
{
    return std::make_unique<CategoryEngine>();
}

std::unique_ptr<SessionManager> AppFactory::createSessionManager(Database &database, CategoryEngine &engine)
{
    return std::make_unique<SessionManager>(database, engine, clock());
}

std::unique_ptr<PomodoroTimer> AppFactory::createPomodoroTimer()
{
    return std::make_unique<PomodoroTimer>(clock(), preferences(), soundPlayer());
}

std::unique_ptr<MenuBarController> AppFactory::createMenuBar(SessionManager &sessionManager, Database &database,
    PomodoroTimer &pomodoroTimer, std::function<void()> onOpenDashboard)
{
    return std::make_unique<MenuBarController>(sessionManager, database, pomodoroTimer, std::move(onOpenDashboard));
}

QWidget *AppFactory::createDashboardView(
    Database &database, SessionManager &sessionManager, PomodoroTimer &pomodoroTimer)
{
    // Returned without a parent; the caller owns it, and DashboardWindow takes it as its child.
    return new DashboardView(database, sessionManager, pomodoroTimer, clock());
}
