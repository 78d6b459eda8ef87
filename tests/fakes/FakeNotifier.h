#pragma once

#include <QList>
#include <QPair>

#include "platform/Notifier.h"

// Remembers every notification instead of showing it.
class FakeNotifier final : public Notifier
{
public:
    struct Posted
    {
        QString title;
        QString body;
    };
    void notify(const QString &title, const QString &body) override { m_posted.append({title, body}); }

    QList<Posted> m_posted;
};
