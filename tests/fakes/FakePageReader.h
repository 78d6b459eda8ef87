#pragma once

#include <QHash>
#include <QMutex>

#include "platform/PageReader.h"

// Pages by process id, set by the test. Counts reads.
class FakePageReader final : public PageReader
{
public:
    std::optional<BrowserPage> activePage(qint64 pid) override
    {
        QMutexLocker lock(&m_mutex);
        ++m_reads;
        const auto it = m_pages.constFind(pid);
        if (it == m_pages.constEnd())
            return std::nullopt;
        return *it;
    }

    void setPage(qint64 pid, const BrowserPage &page)
    {
        QMutexLocker lock(&m_mutex);
        m_pages.insert(pid, page);
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_pages.clear();
    }
    int reads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_reads;
    }

private:
    mutable QMutex m_mutex;
    QHash<qint64, BrowserPage> m_pages;
    int m_reads = 0;
};
