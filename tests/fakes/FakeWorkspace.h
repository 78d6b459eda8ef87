#pragma once

#include <QMutex>

#include "platform/Workspace.h"

// A workspace whose front application a test sets; safe to read from the sampler's thread.
// (No Q_OBJECT: it adds no signals, and the fakes library holds headers only.)
class FakeWorkspace final : public Workspace
{
public:
    std::optional<RunningApplication> frontmostApplication() const override
    {
        QMutexLocker lock(&m_mutex);
        ++m_frontmostQueries;
        return m_frontmost;
    }
    int frontmostQueries() const
    {
        QMutexLocker lock(&m_mutex);
        return m_frontmostQueries;
    }
    QList<RunningApplication> runningApplications() const override
    {
        QMutexLocker lock(&m_mutex);
        return m_running;
    }

    void setFrontmost(const std::optional<RunningApplication> &app)
    {
        QMutexLocker lock(&m_mutex);
        m_frontmost = app;
    }
    void setRunning(const QList<RunningApplication> &apps)
    {
        QMutexLocker lock(&m_mutex);
        m_running = apps;
    }
    // Brings an application to the front and says so, as the desktop would.
    void activate(const RunningApplication &app)
    {
        setFrontmost(app);
        emit applicationActivated();
    }

private:
    mutable QMutex m_mutex;
    mutable int m_frontmostQueries = 0;
    std::optional<RunningApplication> m_frontmost;
    QList<RunningApplication> m_running;
};
