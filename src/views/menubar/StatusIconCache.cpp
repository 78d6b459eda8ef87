/*
 * Keys each icon by its look string, drawing and counting a new one only when the cache misses.
 */
#include "views/menubar/StatusIconCache.h"

#include "views/menubar/StatusIcon.h"

QIcon StatusIconCache::icon(const StatusTitle &title)
{
    const QString look = statusIconLook(title);
    if (const QIcon *icon = m_icons.object(look))
        return *icon;
    ++m_renders;
    auto *icon = new QIcon(statusIcon(title));
    const QIcon result = *icon;
    m_icons.insert(look, icon);
    return result;
}
