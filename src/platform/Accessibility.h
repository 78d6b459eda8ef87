#pragma once

#include <optional>

#include <QRect>
#include <QString>

// Reading other applications' windows. Safe to call from any thread.
class Accessibility
{
public:
    virtual ~Accessibility() = default;

    // Whether the user allowed this program to read other applications' windows.
    virtual bool isTrusted() const = 0;
    // Asks the user for that permission; returns at once.
    virtual void requestTrust() = 0;
    // The title of the focused window of the application with this process id,
    // or none when it has no window or the title cannot be read. An empty title
    // stays empty.
    virtual std::optional<QString> focusedWindowTitle(qint64 pid) const = 0;
    // That same window as a number that stays its own while it is open, or
    // none when the application has no window.
    virtual std::optional<quint64> focusedWindow(qint64 pid) const = 0;
    // Where that same window's content is on the screen, in the screen's
    // pixels, without the window manager's decorations; none when the
    // application has no window or the desktop cannot tell.
    virtual std::optional<QRect> focusedWindowBounds(qint64 pid) const = 0;
};
