/*
 * Supplies the Linux desktop's services and keeps every helper they depend on in its own members,
 * because the objects it hands out hold references to those helpers, so the factory must outlive
 * them. Preferences, notifier and sound player exist from construction; accessibility is built on
 * its first request and then shared; the sampler's window, idle, page-reading and script helpers
 * are built with the monitor.
 */
#include "app/DesktopAppFactory.h"

#include "app/AccessibilityQuestion.h"
#include "core/ActivityMonitor.h"
#include "data/Database.h"
#include "platform/Clock.h"
#include "platform/DesktopAccessibility.h"
#include "platform/DesktopScriptEnvironment.h"
#include "platform/Preferences.h"
#include "platform/ScriptInterpreter.h"
#include "platform/SoundPlayer.h"
#include "platform/dbus/AccessibilityStatus.h"
#include "platform/dbus/AtspiPageReader.h"
#include "platform/dbus/DBusNotifier.h"
#include "platform/x11/X11Accessibility.h"
#include "platform/x11/X11InputIdle.h"
#include "platform/x11/X11Workspace.h"

DesktopAppFactory::DesktopAppFactory()
    : m_preferences(std::make_unique<SettingsPreferences>()),
      m_notifier(std::make_unique<DBusNotifier>()),
      m_soundPlayer(std::make_unique<CanberraSoundPlayer>())
{
}

DesktopAppFactory::~DesktopAppFactory() = default;

Clock &DesktopAppFactory::clock()
{
    return SystemClock::instance();
}

Preferences &DesktopAppFactory::preferences()
{
    return *m_preferences;
}

Notifier &DesktopAppFactory::notifier()
{
    return *m_notifier;
}

SoundPlayer &DesktopAppFactory::soundPlayer()
{
    return *m_soundPlayer;
}

Accessibility &DesktopAppFactory::accessibility()
{
    // Built on first call and then shared, so the script environment and the monitor get the same
    // instance; the X11 title reader lives in a member because the accessibility object receives a
    // reference to it.
    if (!m_accessibility) {
        m_windowTitles = std::make_unique<X11Accessibility>();
        m_accessibility = std::make_unique<DesktopAccessibility>(*m_windowTitles, &AccessibilityStatus::isEnabled,
            &AccessibilityStatus::enable, &AccessibilityQuestion::ask);
    }
    return *m_accessibility;
}

Database &DesktopAppFactory::database()
{
    return Database::shared();
}

std::unique_ptr<ActivityMonitor> DesktopAppFactory::createMonitor()
{
    // Each call builds fresh helpers and replaces these members; AppDelegate calls it once, from
    // its constructor.
    m_workspace = std::make_unique<X11Workspace>();
    m_inputIdle = std::make_unique<X11InputIdle>();
    m_pageReader = std::make_unique<AtspiPageReader>();
    m_scriptEnvironment
        = std::make_unique<DesktopScriptEnvironment>(*m_workspace, accessibility(), *m_pageReader, clock());
    m_scriptHost = std::make_unique<InterpretingScriptHost>(*m_scriptEnvironment);
    return std::make_unique<ActivityMonitor>(*m_workspace, accessibility(), *m_inputIdle, *m_scriptHost, clock());
}
