#pragma once

#include <QIcon>
#include <QImage>
#include <QRectF>

#include "views/menubar/StatusTitle.h"

// Tray hosts on Linux show an icon, not a line of text, so the title's state is
// drawn: the activity's emoji in the middle, a ring while a pomodoro phase is
// started (tomato red for focus, green for a break, grey when paused) and an
// orange badge with the number of records waiting for review.
QImage renderStatusIcon(const StatusTitle &title, int size);

// Where the icon's parts go: the emoji's box and the badge's pill (empty
// without a badge). The two never overlap.
struct StatusIconLayout
{
    QRectF glyph;
    QRectF badge;
};
StatusIconLayout statusIconLayout(int size, bool ring, const QString &badgeText);

// The same at the sizes tray hosts ask for.
QIcon statusIcon(const StatusTitle &title);

// The ring's colour for the title's timer state; invalid when no ring shows.
QColor statusRingColour(const StatusTitle &title);
// Everything the icon shows, as text: two titles of one look draw the same icon.
QString statusIconLook(const StatusTitle &title);
// How many times an emoji was drawn for an icon in this process (each emoji
// is drawn once per icon size and kept).
int statusEmojiRenderCount();

// The badge text: the count, or "99+" beyond 99.
QString statusBadgeText(int pendingCount);
