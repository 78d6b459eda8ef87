#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// The room a window's content has on a screen. The window manager's title bar
// and frame edges lie outside the content and are known only once the window
// is on screen: room is kept for the tallest title bar of the common desktops
// and a thin edge on each side.
namespace ScreenRoom {

constexpr int TitleBarAllowance = 48;
constexpr int FrameEdge = 2;

// The most content that fits, with its frame, in a screen's free area
// (without panels and docks) of that size.
QSize forContent(const QSize &available);

// The free area of the screen `window` opens on: its parent's screen for a
// window not shown yet.
QRect availableFor(const QWidget *window);

} // namespace ScreenRoom
