#include "platform/LocalZone.h"

#include <atomic>

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMutex>

namespace {

const QString kLocaltime = QStringLiteral("/etc/localtime");

struct Resolved
{
    QMutex mutex;
    QTimeZone zone;
    quint64 generation = 0;
    int resolutions = 0;
};

Resolved &resolved()
{
    static Resolved instance;
    return instance;
}

// Bumped by every reset; each thread keeps its own copy of the zone and takes
// the shared one again only when this moved on, so the common path is one
// atomic load.
std::atomic<quint64> g_generation {1};

} // namespace

QTimeZone LocalZone::current()
{
    thread_local QTimeZone zone;
    thread_local quint64 seen = 0;
    const quint64 generation = g_generation.load(std::memory_order_acquire);
    if (seen == generation)
        return zone;
    Resolved &shared = resolved();
    QMutexLocker lock(&shared.mutex);
    if (shared.generation != generation) {
        shared.zone = QTimeZone::systemTimeZone();
        shared.generation = generation;
        ++shared.resolutions;
    }
    zone = shared.zone;
    seen = generation;
    return zone;
}

void LocalZone::reset()
{
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

void LocalZone::followSystemChanges(QObject *owner)
{
    // /etc/localtime is usually a symlink that tools replace (timedatectl),
    // which a watch on the file itself does not see: /etc is watched too.
    auto *watcher = new QFileSystemWatcher(owner);
    watcher->addPath(QFileInfo(kLocaltime).absolutePath());
    if (QFileInfo::exists(kLocaltime))
        watcher->addPath(kLocaltime);
    // Only a change of the link's target counts, not every file written in /etc.
    QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, watcher,
        [watcher, target = QFileInfo(kLocaltime).canonicalFilePath()]() mutable {
            const QString now = QFileInfo(kLocaltime).canonicalFilePath();
            if (now != target) {
                target = now;
                reset();
            }
            // A replaced file drops out of the watch; it is watched again.
            if (QFileInfo::exists(kLocaltime) && !watcher->files().contains(kLocaltime))
                watcher->addPath(kLocaltime);
        });
    QObject::connect(watcher, &QFileSystemWatcher::fileChanged, watcher, [watcher] {
        reset();
        if (QFileInfo::exists(kLocaltime) && !watcher->files().contains(kLocaltime))
            watcher->addPath(kLocaltime);
    });
}

int LocalZone::resolutionCount()
{
    Resolved &shared = resolved();
    QMutexLocker lock(&shared.mutex);
    return shared.resolutions;
}
