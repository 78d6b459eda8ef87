#pragma once

#include <QHash>
#include <QMutex>

#include "platform/Accessibility.h"

// Window titles by process id, set by the test. A process with a title has one
// window, numbered as the process unless the test moves it to another.
class FakeAccessibility final : public Accessibility
{
public:
    bool isTrusted() const override { return m_trusted; }
    void requestTrust() override { ++m_trustRequests; }
    std::optional<QString> focusedWindowTitle(qint64 pid) const override
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_titles.constFind(pid);
        if (it == m_titles.constEnd())
            return std::nullopt;
        return *it;
    }

    std::optional<quint64> focusedWindow(qint64 pid) const override
    {
        QMutexLocker lock(&m_mutex);
        if (!m_titles.contains(pid))
            return std::nullopt;
        return m_windows.value(pid, quint64(pid));
    }

    std::optional<QRect> focusedWindowBounds(qint64 pid) const override
    {
        QMutexLocker lock(&m_mutex);
        if (!m_titles.contains(pid))
            return std::nullopt;
        return m_bounds.value(m_windows.value(pid, quint64(pid)));
    }

    void setTitle(qint64 pid, const QString &title)
    {
        QMutexLocker lock(&m_mutex);
        m_titles.insert(pid, title);
    }
    // The process's focused window becomes another one.
    void setWindow(qint64 pid, quint64 window)
    {
        QMutexLocker lock(&m_mutex);
        m_windows.insert(pid, window);
    }
    // Where a window is on the screen; none unless set.
    void setBounds(quint64 window, const QRect &bounds)
    {
        QMutexLocker lock(&m_mutex);
        m_bounds.insert(window, bounds);
    }

    bool m_trusted = true;
    int m_trustRequests = 0;

private:
    mutable QMutex m_mutex;
    QHash<qint64, QString> m_titles;
    QHash<qint64, quint64> m_windows;
    QHash<quint64, std::optional<QRect>> m_bounds;
};
