#pragma once

#include <QHash>
#include <QMutex>

#include "platform/Accessibility.h"

// Window titles by process id, set by the test.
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

    void setTitle(qint64 pid, const QString &title)
    {
        QMutexLocker lock(&m_mutex);
        m_titles.insert(pid, title);
    }

    bool m_trusted = true;
    int m_trustRequests = 0;

private:
    mutable QMutex m_mutex;
    QHash<qint64, QString> m_titles;
};
