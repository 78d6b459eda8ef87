#pragma once

#include <QAccessibleObject>
#include <QList>
#include <QPointer>

class QWidget;

// The application on the accessibility bus, with its popups. Qt lists every
// top-level window of the application there except those of the Popup type,
// whose contents it expects to reach through the control that opened them (a
// combo box's list). The status popover and the tray menu belong to no such
// control: without this they cannot be reached at all. A popup named here is
// listed among the application's windows while it shows.
class AccessibleApplication final : public QAccessibleApplication
{
public:
    // Lists `popup` on the bus while it is visible; from the first call on,
    // the application's interface is this one.
    static void exposePopup(QWidget *popup);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    static QAccessibleInterface *create(const QString &className, QObject *object);
    // What Qt lists, then the exposed popups that show.
    QObjectList windows() const;

    static QList<QPointer<QWidget>> s_popups;
};
