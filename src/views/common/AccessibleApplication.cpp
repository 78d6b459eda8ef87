/*
 * Replaces the application's accessibility interface so that chosen popup widgets appear among its
 * windows. exposePopup records a popup and installs the factory, then drops any application
 * interface Qt created earlier, so the factory's interface replaces it. Every child query rebuilds
 * the window list: Qt's own windows first, then each recorded popup that is visible.
 */
#include "views/common/AccessibleApplication.h"

#include <QApplication>
#include <QWidget>

// Guarded pointers turn null when a popup is destroyed, and exposePopup clears them out.
QList<QPointer<QWidget>> AccessibleApplication::s_popups;

QAccessibleInterface *AccessibleApplication::create(const QString &, QObject *object)
{
    // Only the application object gets this interface; the factory returns null for every other
    // object, leaving it to Qt's other factories.
    return object && object == qApp ? new AccessibleApplication : nullptr;
}

void AccessibleApplication::exposePopup(QWidget *popup)
{
    s_popups.removeAll(nullptr);
    // Recording the same popup twice keeps a single entry.
    if (!s_popups.contains(popup))
        s_popups.append(popup);
    QAccessible::installFactory(&AccessibleApplication::create);
    // Qt makes the application's interface once; one made before the factory
    // was installed (the bus can ask early) is dropped for ours.
    QAccessibleInterface *current = QAccessible::queryAccessibleInterface(qApp);
    if (current && !dynamic_cast<AccessibleApplication *>(current))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

QObjectList AccessibleApplication::windows() const
{
    QObjectList list;
    // Qt's windows come first, keeping their own order, and the popups follow them.
    for (int i = 0; i < QAccessibleApplication::childCount(); ++i)
        if (QAccessibleInterface *window = QAccessibleApplication::child(i))
            list.append(window->object());
    for (const QPointer<QWidget> &popup : std::as_const(s_popups))
        if (popup && popup->isVisible() && !list.contains(popup.data()))
            list.append(popup.data());
    return list;
}

int AccessibleApplication::childCount() const
{
    return int(windows().size());
}

QAccessibleInterface *AccessibleApplication::child(int index) const
{
    const QObjectList list = windows();
    // The list is rebuilt on each call, so an index can name a different window once a popup shows
    // or hides.
    return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index)) : nullptr;
}

int AccessibleApplication::indexOfChild(const QAccessibleInterface *child) const
{
    return child ? int(windows().indexOf(child->object())) : -1;
}
