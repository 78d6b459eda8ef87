#pragma once

#include <optional>

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the popover's top-left corner goes. Below the tray icon, centred on it,
// when the tray reports the icon's geometry (above it when the panel is at the
// bottom of the screen and there is no room below); otherwise just below and
// centred on the pointer. Always moved into the screen's available area.
QPoint popoverPosition(const QRect &iconGeometry, const QPoint &pointer, const QSize &popover, const QRect &available);

// Where the tray menu's top-left corner goes when the tray reports the icon's
// geometry: under the icon at its left edge, 4 below it (above the icon when
// the panel is at the bottom of the screen and there is no room below), moved
// into the screen's available area. None without the icon's geometry: the
// menu stays where the tray host put it.
std::optional<QPoint> menuPosition(const QRect &iconGeometry, const QSize &menu, const QRect &available);
