#pragma once

#include <QList>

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
// `unansweredHoldSeconds` after that answer. One that answers that it shows
// no page, a window not read before, or a longer silence gives no page. Each
// window of a browser keeps its own page. The hold is timed on the steady
// clock, so setting the wall clock neither stretches nor cuts it.
//
// A silence that begins as the window's title changes may hide a change of
// site, which only the browser's next answer tells. That answer, or the end
// of the hold without one, is told late (lastTabLateBy): by the time since
// the first read that found the window under another title, so the time
// from there on can go to what the window showed since.
class DesktopScriptEnvironment final : public ScriptEnvironment
{
public:
    static constexpr double unansweredHoldSeconds = 30.0;

    DesktopScriptEnvironment(
        const Workspace &workspace, const Accessibility &accessibility, PageReader &pages, const Clock &clock);

    std::optional<QString> frontWindowName(const QString &application) const override;
    std::optional<BrowserPage> activeTab(const QString &application) const override;
    double lastTabLateBy() const override { return m_lateBy; }

private:
    std::optional<BrowserPage> pageOf(qint64 pid) const;

    // The last page a browser told, with its window, that window's title
    // then, and when it told it (steady clock).
    struct ShownPage
    {
        qint64 pid = 0;
        quint64 window = 0;
        std::optional<QString> windowTitle;
        BrowserPage page;
        double answeredAt = 0.0;
        // Unanswered reads found the window under another title, first at
        // `retitledAt`.
        bool retitled = false;
        double retitledAt = 0.0;
    };

    const Workspace &m_workspace;
    const Accessibility &m_accessibility;
    PageReader &m_pages;
    const Clock &m_clock;
    // One per window of the browser last asked for; asked only from the
    // sampler's thread, one read at a time.
    mutable QList<ShownPage> m_shownPages;
    mutable double m_lateBy = 0.0;
};
