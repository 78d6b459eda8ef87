#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The named text styles of the views and the helpers that put outside text
// on screen safely.
namespace TextStyles {

// The styles the views are written in, largest first.
enum class Style
{
    title2,
    title3,
    headline,
    body,
    subheadline,
    caption,
    caption2,
};

// The one table of the styles: the application font at the style's size (in
// points) and weight. A weight given here replaces the style's own.
double pointSize(Style style);
QFont font(Style style);
QFont font(Style style, QFont::Weight weight);
// The style with digits all of one width, so running times do not jitter.
QFont digits(Style style, QFont::Weight weight = QFont::Normal);
// The emoji of category icons at the style's size, in the colour emoji font
// when one is installed.
QFont emoji(Style style);

QFont system(double pointSize, QFont::Weight weight = QFont::Normal);
QFont monospacedDigits(double pointSize, QFont::Weight weight = QFont::Normal);
QFont emoji(double pointSize);

// The most characters of outside text (a window title, a page address) a view
// lays out. Laying out a whole megabyte-long title costs tens of megabytes for
// a line that shows forty characters; the stored text stays whole.
inline constexpr qsizetype MaxShownChars = 2000;
// The text cut to MaxShownChars, an ellipsis marking the cut.
QString bounded(const QString &text);

// A plain-text label (a window title never renders as HTML) in the given font
// and text colour, holding at most MaxShownChars of the text.
QLabel *makeLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent = nullptr);
// Tooltip text that shows exactly as given, even when it looks like HTML.
QString plainToolTip(const QString &text);
void setTextColour(QWidget *widget, const QColor &colour);

} // namespace TextStyles
