#pragma once

#include <QString>

// Posts a desktop notification at once. Delivery is best effort: the caller
// never learns whether it was shown, and the notification makes no sound of
// its own (sounds are played separately).
class Notifier
{
public:
    virtual ~Notifier() = default;
    virtual void notify(const QString &title, const QString &body) = 0;
};
