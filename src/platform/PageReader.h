#pragma once

#include <optional>

#include <QRect>
#include <QString>

// The page a web browser shows in its active window.
struct BrowserPage
{
    QString url;
    QString title;

    friend bool operator==(const BrowserPage &, const BrowserPage &) = default;
};

// What one read of a browser's page found: its page; that it shows none (it
// answered, and has no window showing, or the desktop cannot tell pages at
// all); or that it gave no answer in time (busy, hung, its tree changing
// under the read as during a switch of tabs, or a page it is still building
// and cannot name yet).
struct PageReading
{
    enum class Result
    {
        Page,
        NoPage,
        NoAnswer
    };
    Result result = Result::NoPage;
    BrowserPage page; // with Result::Page

    static PageReading shown(const BrowserPage &page) { return {Result::Page, page}; }
    static PageReading none() { return {Result::NoPage, {}}; }
    static PageReading unanswered() { return {Result::NoAnswer, {}}; }
    std::optional<BrowserPage> pageIfShown() const
    {
        return result == Result::Page ? std::optional(page) : std::nullopt;
    }

    friend bool operator==(const PageReading &, const PageReading &) = default;
};

// Reads which page a browser shows, as screen readers do. Used from the
// sampler's worker thread only; a read gives up rather than wait long.
class PageReader
{
public:
    virtual ~PageReader() = default;
    // The page of the browser window with this process id that is in front:
    // the one titled `windowTitle` as the window system names it, when given,
    // and among several so titled the one at `windowBounds` on the screen;
    // else its active window.
    virtual PageReading readPage(
        qint64 pid, const std::optional<QString> &windowTitle, const std::optional<QRect> &windowBounds)
        = 0;
};
