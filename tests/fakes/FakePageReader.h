#pragma once

#include <QHash>
#include <QList>
#include <QMutex>

#include "platform/PageReader.h"

// Readings by process id, set by the test, or by process id and the place of
// the window asked for; a process without one shows no page. Counts reads.
class FakePageReader final : public PageReader
{
public:
    PageReading readPage(
        qint64 pid, const std::optional<QString> &windowTitle, const std::optional<QRect> &windowBounds) override
    {
        QMutexLocker lock(&m_mutex);
        ++m_reads;
        m_lastWindowTitle = windowTitle;
        for (const PlacedPage &placed : std::as_const(m_placedPages)) {
            if (placed.pid == pid && placed.bounds == windowBounds)
                return PageReading::shown(placed.page);
        }
        return m_readings.value(pid, PageReading::none());
    }

    void setPage(qint64 pid, const BrowserPage &page) { setReading(pid, PageReading::shown(page)); }
    // The page of the process's window at that place on the screen.
    void setPageAt(qint64 pid, const QRect &bounds, const BrowserPage &page)
    {
        QMutexLocker lock(&m_mutex);
        m_placedPages.append({pid, bounds, page});
    }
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
    struct PlacedPage
    {
        qint64 pid;
        QRect bounds;
        BrowserPage page;
    };
    QHash<qint64, PageReading> m_readings;
    QList<PlacedPage> m_placedPages;
    int m_reads = 0;
    std::optional<QString> m_lastWindowTitle;
};
