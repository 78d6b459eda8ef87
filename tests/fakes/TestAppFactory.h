/*
 * Serves tests a full application wiring. The fixed fakes are returned by reference on every call,
 * while database() and each create method log a name in m_log and then build a fresh object, most
 * of them by delegating to AppFactory. The accessibility fake logs every trust check into the same
 * list, so one log shows how checks and construction interleave. The factory holds the fakes that
 * the monitor and the database are built on.
 */
#pragma once

#include <memory>

#include <QStringList>
#include <QTemporaryDir>

#include "app/AppFactory.h"
#include "core/ActivityMonitor.h"
#include "core/CategoryEngine.h"
#include "core/PomodoroTimer.h"
#include "core/SessionManager.h"
#include "data/Database.h"
#include "fakes/FakeAccessibility.h"
#include "fakes/FakeInputIdle.h"
#include "fakes/FakeNotifier.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeScriptHost.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/TestClock.h"
#include "views/menubar/MenuBarController.h"

// An AppFactory of fakes around a real database in a temporary folder. It
// writes down, in order, each long-lived object it is asked for and each
// accessibility check, so tests can see the start-up order.
class TestAppFactory final : public AppFactory
{
public:
    // Checks of the accessibility permission, written into the factory's log.
    class RecordingAccessibility final : public Accessibility
    {
    public:
        explicit RecordingAccessibility(TestAppFactory &factory) : m_factory(factory) { }
        bool isTrusted() const override
        {
            // Logged on every call, even when the answer is false, so repeated checks each show
            // up.
            m_factory.m_log.append(QStringLiteral("accessibility"));
            return m_trusted;
        }
        void requestTrust() override { ++m_trustRequests; }
        std::optional<QString> focusedWindowTitle(qint64) const override { return std::nullopt; }
        std::optional<quint64> focusedWindow(qint64) const override { return std::nullopt; }
        std::optional<QRect> focusedWindowBounds(qint64) const override { return std::nullopt; }

        bool m_trusted = true;
        int m_trustRequests = 0;

    private:
        TestAppFactory &m_factory;
    };

    // m_dir is declared before m_folder, so its path exists when this initializer reads it; when a
    // folder is given, that folder is used and the temporary one stays empty.
    explicit TestAppFactory(const QString &folder = QString()) : m_folder(folder.isEmpty() ? m_dir.path() : folder) { }

    Clock &clock() override { return m_clock; }
    Preferences &preferences() override { return m_preferences; }
    Notifier &notifier() override { return m_notifier; }
    SoundPlayer &soundPlayer() override { return m_sounds; }
    Accessibility &accessibility() override { return m_accessibility; }

    Database &database() override
    {
        m_log.append(QStringLiteral("database"));
        // Each call replaces the previous Database, destroying it; m_database is the last member,
        // so it is destroyed before the clock it was built with.
        m_database = std::make_unique<Database>(m_folder + QStringLiteral("/Tidewatch/tracker.db"), m_clock);
        return *m_database;
    }
    std::unique_ptr<ActivityMonitor> createMonitor() override
    {
        m_log.append(QStringLiteral("monitor"));
        // The monitor is built on the factory's own workspace, accessibility, idle, script and
        // clock fakes, which tests drive through the members below.
        return std::make_unique<ActivityMonitor>(m_workspace, m_accessibility, m_idle, m_scripts, m_clock);
    }
    std::unique_ptr<CategoryEngine> createEngine() override
    {
        m_log.append(QStringLiteral("engine"));
        return AppFactory::createEngine();
    }
    std::unique_ptr<SessionManager> createSessionManager(Database &database, CategoryEngine &engine) override
    {
        m_log.append(QStringLiteral("sessionManager"));
        return AppFactory::createSessionManager(database, engine);
    }
    std::unique_ptr<PomodoroTimer> createPomodoroTimer() override
    {
        m_log.append(QStringLiteral("pomodoroTimer"));
        return AppFactory::createPomodoroTimer();
    }
    std::unique_ptr<MenuBarController> createMenuBar(SessionManager &sessionManager, Database &database,
        PomodoroTimer &pomodoroTimer, std::function<void()> onOpenDashboard) override
    {
        // Logged as statusItem, not menuBar, so tests look for that name.
        m_log.append(QStringLiteral("statusItem"));
        return AppFactory::createMenuBar(sessionManager, database, pomodoroTimer, std::move(onOpenDashboard));
    }

    QTemporaryDir m_dir;
    QString m_folder;
    QStringList m_log;
    TestClock m_clock;
    FakePreferences m_preferences;
    FakeNotifier m_notifier;
    FakeSoundPlayer m_sounds;
    RecordingAccessibility m_accessibility {*this};
    FakeWorkspace m_workspace;
    FakeInputIdle m_idle;
    FakeScriptHost m_scripts;
    std::unique_ptr<Database> m_database;
};
