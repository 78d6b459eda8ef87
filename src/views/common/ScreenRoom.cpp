/*
 * Takes frame allowances off a screen's free area and finds the free area of the screen a window
 * uses.
 */
#include "views/common/ScreenRoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ScreenRoom {

QSize forContent(const QSize &available)
{
    // For example, a 1920×1040 free area leaves 1916×988: 48 for the title bar and 2 on each side.
    return {available.width() - 2 * FrameEdge, available.height() - TitleBarAllowance - 2 * FrameEdge};
}

QRect availableFor(const QWidget *window)
{
    // A hidden child window has no place of its own yet, so its parent's top-level window decides
    // the screen.
    const QWidget *shown = window->isVisible() || !window->parentWidget() ? window : window->parentWidget()->window();
    QScreen *screen = shown->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, the result is an empty rectangle.
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace ScreenRoom
