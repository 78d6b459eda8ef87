#pragma once

#include "platform/ScriptInterpreter.h"

class Accessibility;
class Workspace;

// Answers scripts from the running applications and their window titles.
// An application is found by its name, or, for the browsers whose scripts
// name them by their product name, by its identifier (Firefox ESR is told
// as "Firefox").
class DesktopScriptEnvironment final : public ScriptEnvironment
{
public:
    DesktopScriptEnvironment(const Workspace &workspace, const Accessibility &accessibility);

    std::optional<QString> frontWindowName(const QString &application) const override;

private:
    const Workspace &m_workspace;
    const Accessibility &m_accessibility;
};
