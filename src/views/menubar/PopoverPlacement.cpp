#include "views/menubar/PopoverPlacement.h"

#include <algorithm>

namespace {
constexpr int Gap = 4;
}

QPoint popoverPosition(const QRect &iconGeometry, const QPoint &pointer, const QSize &popover, const QRect &available)
{
    QPoint position;
    if (iconGeometry.isValid() && !iconGeometry.isEmpty()) {
        position.setX(iconGeometry.x() + iconGeometry.width() / 2 - popover.width() / 2);
        position.setY(iconGeometry.bottom() + 1 + Gap);
        if (position.y() + popover.height() > available.bottom() + 1
            && iconGeometry.top() - Gap - popover.height() >= available.top())
            position.setY(iconGeometry.top() - Gap - popover.height());
    } else {
        position.setX(pointer.x() - popover.width() / 2);
        position.setY(pointer.y() + Gap);
        if (position.y() + popover.height() > available.bottom() + 1)
            position.setY(pointer.y() - Gap - popover.height());
    }
    // Left and top win when the popover is larger than the area.
    position.setX(std::max(available.left(), std::min(position.x(), available.right() + 1 - popover.width())));
    position.setY(std::max(available.top(), std::min(position.y(), available.bottom() + 1 - popover.height())));
    return position;
}
