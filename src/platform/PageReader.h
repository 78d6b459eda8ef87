#pragma once

#include <optional>

#include <QString>

// The page a web browser shows in its active window.
struct BrowserPage
{
    QString url;
    QString title;

    friend bool operator==(const BrowserPage &, const BrowserPage &) = default;
};

// Reads which page a browser shows, as screen readers do. Used from the
// sampler's worker thread only; a read gives up rather than wait long.
class PageReader
{
public:
    virtual ~PageReader() = default;
    // The page of the active window of the browser with this process id, or
    // none when it cannot be told (accessibility off, no page, no answer in time).
    virtual std::optional<BrowserPage> activePage(qint64 pid) = 0;
};
