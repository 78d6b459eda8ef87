#pragma once

#include "platform/Notifier.h"

// org.freedesktop.Notifications over the session bus. The call is sent without
// waiting for the reply, so a missing or hung notification service never
// blocks the program; its errors are dropped.
class DBusNotifier final : public Notifier
{
public:
    explicit DBusNotifier(const QString &appName = QStringLiteral("Tidewatch"));
    void notify(const QString &title, const QString &body) override;

private:
    QString m_appName;
};
