#pragma once

#include "platform/ScriptInterpreter.h"

class Accessibility;
class Clock;
class PageReader;
class Workspace;

// Answers scripts from the running applications, their window titles and,
// for Chromium-family browsers, the page their active window shows. An
// application is found by its name, or, for the browsers whose scripts name
// them by their product name, by its identifier (Firefox ESR is told as
// "Firefox"). Safari, Firefox, Arc and Orion have no tabs to tell here:
// their scripts keep answering from window titles alone.
//
// A browser that gives no answer (busy, or in the middle of switching tabs)
// is taken to show the page it last showed in the same window, for up to
// `unansweredHoldSeconds` after that answer; one that answers that it shows
// no page, another window, or a longer silence gives no page.
class DesktopScriptEnvironment final : public ScriptEnvironment
{
public:
    static constexpr double unansweredHoldSeconds = 30.0;

    DesktopScriptEnvironment(
        const Workspace &workspace, const Accessibility &accessibility, PageReader &pages, const Clock &clock);

    std::optional<QString> frontWindowName(const QString &application) const override;
    std::optional<BrowserPage> activeTab(const QString &application) const override;

private:
    std::optional<BrowserPage> pageOf(qint64 pid) const;

    // The last page a browser told, with its window and when it told it.
    struct ShownPage
    {
        qint64 pid = 0;
        quint64 window = 0;
        BrowserPage page;
        double answeredAt = 0.0;
    };

    const Workspace &m_workspace;
    const Accessibility &m_accessibility;
    PageReader &m_pages;
    const Clock &m_clock;
    // Asked only from the sampler's thread, one read at a time.
    mutable std::optional<ShownPage> m_lastPage;
};
