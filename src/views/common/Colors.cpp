/*
 * Gives colours by role from the application palette. Plain roles read the palette directly, and
 * the dimmer text roles blend the text colour toward the window colour. The system colours pick a
 * fixed light or dark value from whether the palette is dark. Every call reads the palette afresh,
 * so a palette change shows on the next paint.
 */
#include "views/common/Colors.h"

#include <QGuiApplication>

namespace {

// The light and the dark form of a system colour.
QColor variant(QRgb light, QRgb dark)
{
    // isDark with no argument reads the current application palette.
    return QColor::fromRgb(Colors::isDark() ? dark : light);
}

} // namespace

QPalette Colors::palette()
{
    return QGuiApplication::palette();
}

bool Colors::isDark(const QPalette &palette)
{
    // Dark means a window less light than its text, whatever the hues.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QColor Colors::mix(const QColor &from, const QColor &to, double amount)
{
    // A linear blend per channel, where amount 0 gives from and 1 gives to; alpha is not blended,
    // so the result is opaque.
    const auto channel = [amount](float a, float b) { return a + (b - a) * float(amount); };
    return QColor::fromRgbF(
        channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()), channel(from.blueF(), to.blueF()));
}

QColor Colors::label()
{
    return palette().color(QPalette::WindowText);
}

// The dimmer text colours are the text colour moved toward the window's, so
// they stay readable on whichever background the style paints.
QColor Colors::secondaryLabel()
{
    const QPalette p = palette();
    // With black text on a white window, 0.42 gives a grey 0.42 of the way to white; tertiary
    // (0.5) and separator (0.85) lie further toward the window.
    return mix(p.color(QPalette::WindowText), p.color(QPalette::Window), 0.42);
}

QColor Colors::tertiaryLabel()
{
    const QPalette p = palette();
    return mix(p.color(QPalette::WindowText), p.color(QPalette::Window), 0.5);
}

QColor Colors::separator()
{
    const QPalette p = palette();
    return mix(p.color(QPalette::WindowText), p.color(QPalette::Window), 0.85);
}

QColor Colors::windowBackground()
{
    return palette().color(QPalette::Window);
}

QColor Colors::controlBackground()
{
    return palette().color(QPalette::Base);
}

QColor Colors::accent()
{
    return palette().color(QPalette::Highlight);
}

QColor Colors::systemOrange()
{
    return variant(0xff9500, 0xff9f0a);
}

QColor Colors::systemRed()
{
    return variant(0xff3b30, 0xff453a);
}

QColor Colors::systemGreen()
{
    return variant(0x34c759, 0x30d158);
}

QColor Colors::systemBlue()
{
    return variant(0x007aff, 0x0a84ff);
}

QColor Colors::systemYellow()
{
    return variant(0xffcc00, 0xffd60a);
}

QColor Colors::systemPurple()
{
    return variant(0xaf52de, 0xbf5af2);
}

QColor Colors::systemGray()
{
    return variant(0x8e8e93, 0x98989d);
}
