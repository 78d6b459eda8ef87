#pragma once

#include <QColor>

// The named colours every view uses, after the system colours the program was
// designed with. Views ask for a colour by role, never by value, so the whole
// look can be adjusted here.
struct Colors
{
    static QColor label() { return QColor(0x1d, 0x1d, 0x1f); }
    static QColor secondaryLabel() { return QColor(0x6e, 0x6e, 0x73); }
    static QColor tertiaryLabel() { return QColor(0xa1, 0xa1, 0xa6); }
    static QColor separator() { return QColor(0xd2, 0xd2, 0xd7); }
    static QColor windowBackground() { return QColor(0xf5, 0xf5, 0xf7); }
    static QColor controlBackground() { return QColor(0xff, 0xff, 0xff); }
    static QColor systemOrange() { return QColor(0xff, 0x95, 0x00); }
    static QColor systemRed() { return QColor(0xff, 0x3b, 0x30); }
    static QColor systemGreen() { return QColor(0x34, 0xc7, 0x59); }
    static QColor systemBlue() { return QColor(0x00, 0x7a, 0xff); }
    static QColor systemYellow() { return QColor(0xff, 0xcc, 0x00); }
    static QColor accent() { return systemBlue(); }

    // The colour with its alpha replaced (0..1), for the translucent fills.
    static QColor withOpacity(QColor colour, double opacity)
    {
        colour.setAlphaF(static_cast<float>(opacity));
        return colour;
    }
};
