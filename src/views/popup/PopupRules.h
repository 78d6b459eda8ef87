#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// The rules that decide when a floating popup may appear and what it offers.
// Kept free of widgets so they can be checked case by case.

// At most one popup of either kind per this many seconds.
inline constexpr double kMinPopupInterval = 600.0;
// Only absences longer than this earn a welcome-back question.
inline constexpr double kWelcomeBackMinIdleSeconds = 300.0;
// The approval popup offers this many categories as chips.
inline constexpr int kTopCategoryCount = 6;
// Both popups are this wide; their height follows the content.
inline constexpr int kPopupWidth = 340;
// Gap between a popup and the right and bottom edges of the free screen area.
inline constexpr int kPopupScreenMargin = 20;

// True when strictly more than minInterval seconds lie between the last popup
// and now. The moment of the last popup may be -infinity (never shown).
bool popupIntervalElapsed(double lastPopupTime, double now, double minInterval = kMinPopupInterval);

// True when an absence of that many seconds deserves the welcome-back popup.
// Not-a-number counts as no absence at all.
bool isLongAbsence(double idleSeconds);

// The categories the user approves most, topped up from a fixed list of
// everyday categories until there are six, without repeating any.
QList<qint64> fillTopCategoryIDs(QList<qint64> top);

// The chips of the approval popup: the ids of topIDs that name an existing
// category (categoryIDs), in the order of topIDs, at most six.
QList<qint64> chipCategoryIDs(const QList<qint64> &categoryIDs, const QList<qint64> &topIDs);

// The "More…" menu: every category whose id is not among topIDs, in the
// order of categoryIDs.
QList<qint64> moreMenuCategoryIDs(const QList<qint64> &categoryIDs, const QList<qint64> &topIDs);

// How long the user was away, as the welcome-back popup words it: whole
// minutes (" min") under an hour, hours and minutes ("1h 2m") from an hour on.
// Leftover seconds are dropped. Negative or not-a-number durations read as
// "0 min"; absurdly long ones are capped rather than overflowing.
QString formatAwayDuration(double seconds);

// Top-left corner of a panel of the given size placed at the bottom-right of
// the available screen area, kPopupScreenMargin away from both edges.
QPoint bottomRightPopupOrigin(const QRect &available, const QSize &panelSize);
