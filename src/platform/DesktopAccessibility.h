#pragma once

#include <functional>

#include "platform/Accessibility.h"

// Window titles from the window system, and the desktop's accessibility
// support as the permission: with it on, browsers tell their tabs over the
// accessibility bus; without it, tracking keeps to window titles. Asking
// means asking the user whether to turn it on, through the question the
// application shows.
class DesktopAccessibility final : public Accessibility
{
public:
    // Shows the question; calls `turnOn` if and when the user agrees.
    using Ask = std::function<void(std::function<void()> turnOn)>;
    // `isEnabled` tells whether the support is on (none: the desktop did not
    // say); `enable` turns it on.
    DesktopAccessibility(const Accessibility &windows, std::function<std::optional<bool>()> isEnabled,
        std::function<void()> enable, Ask ask);

    bool isTrusted() const override;
    void requestTrust() override;
    std::optional<QString> focusedWindowTitle(qint64 pid) const override;
    std::optional<quint64> focusedWindow(qint64 pid) const override;
    std::optional<QRect> focusedWindowBounds(qint64 pid) const override;

private:
    const Accessibility &m_windows;
    std::function<std::optional<bool>()> m_isEnabled;
    std::function<void()> m_enable;
    Ask m_ask;
};
