#pragma once

#include <QColor>
#include <QFont>

class QPushButton;
class QWidget;

// The look both floating popups share: a 340 wide card with 14 of padding,
// 10 between rows, a rounded translucent background with a faint border, and
// answer chips in three columns 6 apart.
inline constexpr int kPopupPadding = 14;
inline constexpr int kPopupRowSpacing = 10;
inline constexpr qreal kPopupCornerRadius = 16.0;
inline constexpr int kPopupChipSpacing = 6;
inline constexpr int kPopupChipColumns = 3;

// Text sizes in pixels, after the desktop styles the popups are drawn in.
enum class PopupText
{
    subheadline,
    caption,
    caption2,
    title3,
    chipLabel
};
QFont popupFont(PopupText style, QFont::Weight weight = QFont::Normal);
// The font for a category's emoji icon: colour emoji first, whatever the
// text font carries in black and white only as a fallback.
QFont popupEmojiFont();

// The dimmed text colours: secondary for questions and plain buttons,
// tertiary for the countdown.
QColor popupSecondaryText();
QColor popupTertiaryText();

// The fixed blue and orange of the popups' symbols and welcome-back chips.
QColor popupBlue();
QColor popupOrange();

// A button drawn as plain dimmed caption text, such as "Skip" and "Dismiss".
QPushButton *makePlainPopupButton(const QString &text, QWidget *parent);
