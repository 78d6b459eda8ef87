#pragma once

#include <QColor>
#include <QPalette>

// The named colours every view uses. Text and background colours come from
// the application's palette, in pairs that contrast under a light and a dark
// style alike; the system colours (orange, red, green, blue) have a light and
// a dark variant. Views ask for a colour by role, never by value.
struct Colors
{
    // The palette the colours are taken from: the application's.
    static QPalette palette();
    // True when the palette draws light text on a dark window.
    static bool isDark(const QPalette &palette = Colors::palette());

    static QColor label();
    static QColor secondaryLabel();
    static QColor tertiaryLabel();
    static QColor separator();
    static QColor windowBackground();
    static QColor controlBackground();
    static QColor accent();
    static QColor systemOrange();
    static QColor systemRed();
    static QColor systemGreen();
    static QColor systemBlue();
    static QColor systemYellow();
    static QColor systemPurple();
    static QColor systemGray();

    // The colour with its alpha replaced (0..1), for the translucent fills.
    static QColor withOpacity(QColor colour, double opacity)
    {
        colour.setAlphaF(static_cast<float>(opacity));
        return colour;
    }
    // `from` moved `amount` (0..1) of the way toward `to`, opaque.
    static QColor mix(const QColor &from, const QColor &to, double amount);
};
