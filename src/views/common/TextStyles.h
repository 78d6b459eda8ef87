#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The text styles of the views: the system font at a size in points and a
// weight, and a variant whose digits all have the same width so that running
// times do not jitter.
namespace TextStyles {

QFont system(double pointSize, QFont::Weight weight = QFont::Normal);
QFont monospacedDigits(double pointSize, QFont::Weight weight = QFont::Normal);

// The emoji of category icons, in the colour emoji font when one is installed.
QFont emoji(double pointSize);

inline QFont title()
{
    return system(15, QFont::DemiBold);
}
inline QFont headline()
{
    return system(13, QFont::DemiBold);
}
inline QFont body()
{
    return system(12);
}
inline QFont caption()
{
    return system(10);
}

// A label in the given font and text colour (the palette's window text).
QLabel *makeLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent = nullptr);
// Tooltip text that shows exactly as given, even when it looks like HTML.
QString plainToolTip(const QString &text);
void setTextColour(QLabel *label, const QColor &colour);

} // namespace TextStyles
