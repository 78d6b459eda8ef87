#pragma once

#include <optional>

// The desktop's accessibility support, as org.a11y.Status on the session bus
// tells it: when it is on, toolkits put their applications on the
// accessibility bus (GNOME keeps the setting across sessions).
class AccessibilityStatus final
{
public:
    static constexpr int timeoutMs = 300;

    // Whether it is on; none when the desktop does not say within the time
    // limit. Does not start the accessibility bus to ask.
    static std::optional<bool> isEnabled();
    // Turns it on; returns at once.
    static void enable();
};
