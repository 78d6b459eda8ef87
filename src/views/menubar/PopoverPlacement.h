#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the popover's top-left corner goes. Below the tray icon, centred on it,
// when the tray reports the icon's geometry (above it when the panel is at the
// bottom of the screen and there is no room below); otherwise just below and
// centred on the pointer. Always moved into the screen's available area.
QPoint popoverPosition(const QRect &iconGeometry, const QPoint &pointer, const QSize &popover, const QRect &available);
