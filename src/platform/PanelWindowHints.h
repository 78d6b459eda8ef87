#pragma once

class QWindow;

// Desktop hints for the small floating panels (approval and welcome-back
// questions). Qt's window flags already keep such a panel above other windows
// and out of the focus chain; what Qt has no flag for is asked of the window
// manager here. Where the desktop offers none of it, the calls do nothing.

// Marks the window as shown on every desktop and left out of task bars and
// pagers. Call once the native window exists; before it is mapped the states
// are written as properties, afterwards they are requested from the window
// manager.
void markAsFloatingPanel(QWindow *window);

// True when a compositing manager runs, so translucent windows really are
// translucent; otherwise a panel must cut its rounded shape with a mask.
bool compositorRunning();
