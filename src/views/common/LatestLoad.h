#pragma once

#include <functional>
#include <memory>

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent>

// One view's loads: each runs on the thread pool and its result is delivered
// on the thread that started it (the main thread) only if no newer load of
// the same view started in the meantime. A load started later reads the
// database later, so an older result never replaces a newer one, whatever
// order they finish in. Destroying it waits for the loads still running: they
// read from objects (the database) the view does not outlive.
//
// The loader must capture nothing of the view, only what outlives it.
template <typename T> class LatestLoad
{
public:
    using Loader = std::function<T()>;
    using Deliver = std::function<void(T)>;

    LatestLoad(Loader loader, Deliver deliver) : m_loader(std::move(loader)), m_deliver(std::move(deliver)) { }
    ~LatestLoad() { waitForAll(); }
    LatestLoad(const LatestLoad &) = delete;
    LatestLoad &operator=(const LatestLoad &) = delete;

    // Replaces what a load reads (tests hold loads back to finish them out of order).
    void setLoader(Loader loader) { m_loader = std::move(loader); }

    void start()
    {
        ++m_started;
        const quint64 generation = ++m_newest;
        // The watcher belongs to the context, so a result that arrives after
        // this object is gone goes nowhere.
        auto *running = new QFutureWatcher<T>(m_context.get());
        QObject::connect(running, &QFutureWatcherBase::finished, m_context.get(), [this, running, generation] {
            running->deleteLater();
            if (generation != m_newest)
                return;
            m_deliver(running->result());
        });
        running->setFuture(QtConcurrent::run(m_loader));
    }

    // Drops the results of the loads running now: what the view was handed
    // since they started is newer than what they read.
    void discardRunning() { ++m_newest; }

    // Loads started so far.
    quint64 started() const { return m_started; }
    bool isRunning() const
    {
        for (auto *running : m_context->template findChildren<QFutureWatcher<T> *>(Qt::FindDirectChildrenOnly))
            if (running->isRunning())
                return true;
        return false;
    }

    void waitForAll()
    {
        for (auto *running : m_context->template findChildren<QFutureWatcher<T> *>(Qt::FindDirectChildrenOnly))
            running->waitForFinished();
    }

private:
    Loader m_loader;
    Deliver m_deliver;
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
    quint64 m_started = 0;
    // The generation whose result is still wanted.
    quint64 m_newest = 0;
};
