#pragma once

#include <QTimeZone>

class QObject;

// The system's time zone, resolved once. LocalZone::current() reads
// /etc/localtime again on every call when TZ is unset (as on every desktop),
// which made each local-day calculation cost more than the day's records.
// The zone is resolved again only after a change: the watched /etc/localtime
// changed, or reset() was called (after the program set TZ itself).
// Safe to call from any thread.
class LocalZone
{
public:
    // The zone local days are counted in.
    static QTimeZone current();
    // Forgets the resolved zone; the next current() resolves it again.
    static void reset();
    // Resets on every change of /etc/localtime (a new symlink or a new file),
    // for as long as owner lives. Call once, on the main thread.
    static void followSystemChanges(QObject *owner);
    // How often the zone has been resolved in this process.
    static int resolutionCount();
};
