#pragma once

#include <memory>

#include "app/AppFactory.h"

class AtspiPageReader;
class CanberraSoundPlayer;
class DesktopAccessibility;
class DBusNotifier;
class DesktopScriptEnvironment;
class InterpretingScriptHost;
class SettingsPreferences;
class X11Accessibility;
class X11InputIdle;
class X11Workspace;

// The real services of a Linux desktop: X11 for windows and idle time, D-Bus
// for notifications, libcanberra for sounds, QSettings for preferences and the
// database in the user's data folder.
class DesktopAppFactory final : public AppFactory
{
public:
    DesktopAppFactory();
    ~DesktopAppFactory() override;

    Clock &clock() override;
    Preferences &preferences() override;
    Notifier &notifier() override;
    SoundPlayer &soundPlayer() override;
    Accessibility &accessibility() override;
    Database &database() override;
    std::unique_ptr<ActivityMonitor> createMonitor() override;

private:
    std::unique_ptr<SettingsPreferences> m_preferences;
    std::unique_ptr<DBusNotifier> m_notifier;
    std::unique_ptr<CanberraSoundPlayer> m_soundPlayer;
    std::unique_ptr<X11Workspace> m_workspace;
    std::unique_ptr<X11Accessibility> m_windowTitles;
    std::unique_ptr<DesktopAccessibility> m_accessibility;
    std::unique_ptr<X11InputIdle> m_inputIdle;
    std::unique_ptr<AtspiPageReader> m_pageReader;
    std::unique_ptr<DesktopScriptEnvironment> m_scriptEnvironment;
    std::unique_ptr<InterpretingScriptHost> m_scriptHost;
};
