/*
 * Pure geometry for the popover and the tray menu: a position is first placed beside the icon or
 * the pointer, then clamped into the available area by keptInside.
 */
#include "views/menubar/PopoverPlacement.h"

#include <algorithm>

namespace {
constexpr int Gap = 4;
}

namespace {
// Left and top win when the window is larger than the area.
QPoint keptInside(QPoint position, const QSize &size, const QRect &available)
{
    // For example, an area from x 0 to 1919 and a width of 300 turn x 1800 into min(1800, 1620),
    // which is 1620.
    position.setX(std::max(available.left(), std::min(position.x(), available.right() + 1 - size.width())));
    position.setY(std::max(available.top(), std::min(position.y(), available.bottom() + 1 - size.height())));
    return position;
}

// Below the icon, or above it where the area has no room below and has room above.
int besideIcon(const QRect &icon, int height, const QRect &available)
{
    const int below = icon.bottom() + 1 + Gap;
    // For example, an icon from y 1056 to 1079, an area ending at 1079 and a height of 400: below
    // is 1084, which overflows, so the window goes to 1056 - 4 - 400 = 652.
    if (below + height > available.bottom() + 1 && icon.top() - Gap - height >= available.top())
        return icon.top() - Gap - height;
    return below;
}
} // namespace

QPoint popoverPosition(const QRect &iconGeometry, const QPoint &pointer, const QSize &popover, const QRect &available)
{
    QPoint position;
    if (iconGeometry.isValid() && !iconGeometry.isEmpty()) {
        // Centred: the icon's middle minus half the popover's width.
        position.setX(iconGeometry.x() + iconGeometry.width() / 2 - popover.width() / 2);
        position.setY(besideIcon(iconGeometry, popover.height(), available));
    } else {
        position.setX(pointer.x() - popover.width() / 2);
        position.setY(pointer.y() + Gap);
        // Flips above the pointer only when the space below overflows; keptInside then clamps the
        // result.
        if (position.y() + popover.height() > available.bottom() + 1)
            position.setY(pointer.y() - Gap - popover.height());
    }
    return keptInside(position, popover, available);
}

std::optional<QPoint> menuPosition(const QRect &iconGeometry, const QSize &menu, const QRect &available)
{
    if (!iconGeometry.isValid() || iconGeometry.isEmpty())
        return std::nullopt;
    return keptInside(QPoint(iconGeometry.left(), besideIcon(iconGeometry, menu.height(), available)), menu, available);
}
