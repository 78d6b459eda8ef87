#include "platform/DesktopAccessibility.h"

DesktopAccessibility::DesktopAccessibility(
    const Accessibility &windows, std::function<std::optional<bool>()> isEnabled, std::function<void()> enable, Ask ask)
    : m_windows(windows), m_isEnabled(std::move(isEnabled)), m_enable(std::move(enable)), m_ask(std::move(ask))
{
}

bool DesktopAccessibility::isTrusted() const
{
    // A desktop that does not answer is not asked to change either: treating
    // it as trusted keeps the question away until it can be answered.
    return m_isEnabled().value_or(true);
}

void DesktopAccessibility::requestTrust()
{
    m_ask(m_enable);
}

std::optional<QString> DesktopAccessibility::focusedWindowTitle(qint64 pid) const
{
    return m_windows.focusedWindowTitle(pid);
}

std::optional<quint64> DesktopAccessibility::focusedWindow(qint64 pid) const
{
    return m_windows.focusedWindow(pid);
}

std::optional<QRect> DesktopAccessibility::focusedWindowBounds(qint64 pid) const
{
    return m_windows.focusedWindowBounds(pid);
}
