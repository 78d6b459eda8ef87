#pragma once

#include <utility>

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent>

// Runs `read` on a worker thread and hands its result to `deliver` on the
// thread of `owner`, in a later turn of its event loop. The watcher between
// the two is a child of `owner`, so a result that arrives after `owner` is
// gone goes nowhere; `read` must not touch `owner` itself.
template <typename T, typename Read, typename Deliver> void readInBackground(QObject *owner, Read read, Deliver deliver)
{
    auto *running = new QFutureWatcher<T>(owner);
    QObject::connect(running, &QFutureWatcherBase::finished, owner, [running, deliver = std::move(deliver)] {
        deliver(running->result());
        running->deleteLater();
    });
    running->setFuture(QtConcurrent::run(std::move(read)));
}

// Waits for the reads of `owner` still running: an owner's destructor calls it
// when what those reads use may be destroyed right after the owner.
template <typename T> void waitForBackgroundReads(QObject *owner)
{
    for (auto *running : owner->findChildren<QFutureWatcher<T> *>(Qt::FindDirectChildrenOnly))
        running->waitForFinished();
}
