#pragma once

#include "platform/ScriptInterpreter.h"

class Accessibility;
class PageReader;
class Workspace;

// Answers scripts from the running applications, their window titles and,
// for Chromium-family browsers, the page their active window shows. An
// application is found by its name, or, for the browsers whose scripts name
// them by their product name, by its identifier (Firefox ESR is told as
// "Firefox"). Safari, Firefox, Arc and Orion have no tabs to tell here:
// their scripts keep answering from window titles alone.
class DesktopScriptEnvironment final : public ScriptEnvironment
{
public:
    DesktopScriptEnvironment(const Workspace &workspace, const Accessibility &accessibility, PageReader &pages);

    std::optional<QString> frontWindowName(const QString &application) const override;
    std::optional<BrowserPage> activeTab(const QString &application) const override;

private:
    const Workspace &m_workspace;
    const Accessibility &m_accessibility;
    PageReader &m_pages;
};
