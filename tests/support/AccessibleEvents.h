#pragma once

// What a widget tells assistive technology, in the order it tells it: the
// events Qt would hand the accessibility bus, recorded while an instance
// lives.
#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>

#include "views/common/Announcement.h"

struct AccessibleEvent
{
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QString description;
    QObject *object;
    int child;
    // Whether the program passes it on to the bus (Announcement::tellsTheBus).
    bool told;
};

class AccessibleEvents
{
public:
    AccessibleEvents()
    {
        s_current = this;
        m_previous = QAccessible::installUpdateHandler(&record);
        QAccessible::setActive(true);
    }
    ~AccessibleEvents()
    {
        QAccessible::installUpdateHandler(m_previous);
        s_current = nullptr;
    }
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    void clear() { m_events.clear(); }
    const QList<AccessibleEvent> &all() const { return m_events; }
    QList<AccessibleEvent> ofType(QAccessible::Event type) const
    {
        QList<AccessibleEvent> out;
        for (const AccessibleEvent &e : m_events)
            if (e.type == type)
                out.append(e);
        return out;
    }
    // "Focus list Month", one line an event, for a failure message.
    QString describe(QAccessible::Event type) const
    {
        QStringList lines;
        for (const AccessibleEvent &e : ofType(type))
            lines.append(QStringLiteral("%1 role %2 '%3'").arg(int(e.type)).arg(int(e.role)).arg(e.name));
        return lines.join(QStringLiteral("; "));
    }

private:
    static void record(QAccessibleEvent *event)
    {
        if (!s_current)
            return;
        QAccessibleInterface *iface = event->accessibleInterface();
        s_current->m_events.append({event->type(), iface ? iface->role() : QAccessible::NoRole,
            iface ? iface->text(QAccessible::Name) : QString(),
            iface ? iface->text(QAccessible::Description) : QString(), event->object(), event->child(),
            Announcement::tellsTheBus(event)});
    }

    inline static AccessibleEvents *s_current = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
    QList<AccessibleEvent> m_events;
};
