#pragma once

class FailureLine;
class QPushButton;
class QString;
class QWidget;

// The look both floating popups share: a 340 wide card with 14 of padding,
// 10 between rows, a rounded translucent background with a faint border, and
// answer chips in three columns 6 apart.
inline constexpr int kPopupPadding = 14;
inline constexpr int kPopupRowSpacing = 10;
inline constexpr double kPopupCornerRadius = 16.0;
inline constexpr int kPopupChipSpacing = 6;
inline constexpr int kPopupChipColumns = 3;

// A button drawn as plain dimmed caption text, such as "Skip" and "Dismiss".
QPushButton *makePlainPopupButton(const QString &text, QWidget *parent);

// The line under a popup's answers that says why an answer could not be
// stored; hidden until then. It wraps: the popup keeps its width.
FailureLine *makePopupFailureLine(QWidget *parent);
