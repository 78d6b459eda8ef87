#pragma once

#include <QHash>
#include <QMutex>

#include "platform/PageReader.h"

// Readings by process id, set by the test; a process without one shows no
// page. Counts reads.
class FakePageReader final : public PageReader
{
public:
    PageReading readPage(qint64 pid, const std::optional<QString> &windowTitle) override
    {
        QMutexLocker lock(&m_mutex);
        ++m_reads;
        m_lastWindowTitle = windowTitle;
        return m_readings.value(pid, PageReading::none());
    }

    void setPage(qint64 pid, const BrowserPage &page) { setReading(pid, PageReading::shown(page)); }
    // The browser stops answering, or answers again with setPage.
    void setUnanswered(qint64 pid) { setReading(pid, PageReading::unanswered()); }
    void setReading(qint64 pid, const PageReading &reading)
    {
        QMutexLocker lock(&m_mutex);
        m_readings.insert(pid, reading);
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_readings.clear();
    }
    int reads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_reads;
    }
    // The title of the window in front the last read was asked for.
    std::optional<QString> lastWindowTitle() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lastWindowTitle;
    }

private:
    mutable QMutex m_mutex;
    QHash<qint64, PageReading> m_readings;
    int m_reads = 0;
    std::optional<QString> m_lastWindowTitle;
};
