#pragma once

#include <optional>

#include <QString>

#include "platform/PageReader.h"
#include "platform/ScriptHost.h"

// What a script can learn from the desktop.
class ScriptEnvironment
{
public:
    virtual ~ScriptEnvironment() = default;
    // The title of the named application's front window; none when that
    // application runs no window.
    virtual std::optional<QString> frontWindowName(const QString &application) const = 0;
    // The page in the named browser's active tab; none when the desktop
    // cannot tell it.
    virtual std::optional<BrowserPage> activeTab(const QString &application) const = 0;
    // How late the browser told the page (or that it shows none) of the last
    // activeTab: the seconds its window had already shown the title it has
    // now. 0 when it answered in time.
    virtual double lastTabLateBy() const { return 0.0; }
};

// A script host for the few statements the browser tab scripts use:
//   tell application "N" ... end tell
//   tell <window> ... end tell
//   try ... on error ... end try
//   set <variable> to <expression>
//   return <expression>
// where an expression joins text literals, variables and references such as
// `URL of current tab of front window` with `&`. A window's `name` is its
// title; a tab's `URL`, `title` and `name` are its page's. A tab whose page
// the desktop cannot tell makes the run give no answer rather than a made-up
// one (nor the script's error branch). Any other text fails to compile;
// nothing in a script ever reaches a shell, and the desktop is only asked
// the questions above.
class InterpretingScriptHost final : public ScriptHost
{
public:
    explicit InterpretingScriptHost(const ScriptEnvironment &environment);

    std::shared_ptr<CompiledScript> compile(const QString &source) override;

private:
    const ScriptEnvironment &m_environment;
};
