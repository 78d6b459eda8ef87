#pragma once

#include <QCache>
#include <QIcon>

#include "views/menubar/StatusTitle.h"

// The tray icons made so far, one per look (emoji, ring, badge). Switching
// between windows of a few categories goes back and forth between a few
// looks; each is drawn once and the same icon handed out again.
class StatusIconCache
{
public:
    // The icon for the title's look, drawn on first use.
    QIcon icon(const StatusTitle &title);
    // How many icons were drawn.
    int renderCount() const { return m_renders; }

private:
    // A few dozen looks: categories times timer states; each icon is a few tens of KiB.
    QCache<QString, QIcon> m_icons {48};
    int m_renders = 0;
};
