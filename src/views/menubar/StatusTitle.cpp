/*
 * Turns the session, timer and review state into title segments; text() joins them with no
 * separator, so each later segment brings its own two leading spaces.
 */
#include "views/menubar/StatusTitle.h"

QString StatusTitle::text() const
{
    QString joined;
    for (const StatusSegment &segment : segments)
        joined += segment.text;
    return joined;
}

StatusTitle buildStatusTitle(const StatusTitleInput &input)
{
    StatusTitle title;
    title.timerState = input.timerState;
    title.focusMode = input.focusMode;
    title.modeColour = input.modeColour;
    title.pendingCount = input.pendingCount;

    // With no session the title reads "⏱ Starting…".
    QString icon = QStringLiteral("⏱");
    QString label = QStringLiteral("Starting…");
    if (input.session) {
        const StatusCategory *category = nullptr;
        // The category is found by a linear scan for the session's ID; no ID, or one missing from
        // the list, keeps "⏱" and shows the app name.
        if (input.session->categoryID) {
            for (const StatusCategory &candidate : input.categories) {
                if (candidate.id == *input.session->categoryID) {
                    category = &candidate;
                    break;
                }
            }
        }
        if (category)
            icon = category->icon;
        // Idle wins over both names: an idle session reads "Away" but keeps its category's icon.
        if (input.session->isIdle)
            label = QStringLiteral("Away");
        else
            label = category ? category->name : input.session->appName;
    }
    title.icon = icon;
    title.segments.append({StatusSegmentStyle::Activity, icon + QLatin1Char(' ') + label});

    if (input.timerState != StatusTimerState::Idle) {
        const bool paused = input.timerState == StatusTimerState::Paused;
        // Example: focus mode running with "12:34" adds "  🍅12:34"; paused, it adds "  🍅⏸12:34" in
        // the paused style.
        QString text = QStringLiteral("  ");
        text += input.focusMode ? QStringLiteral("🍅") : QStringLiteral("☕");
        if (paused)
            text += QStringLiteral("⏸");
        text += input.displayTime;
        title.segments.append({paused ? StatusSegmentStyle::TimerPaused : StatusSegmentStyle::Timer, text});
    }

    // A count of 3 adds "  3 ●"; zero or less adds nothing.
    if (input.pendingCount > 0) {
        title.segments.append({StatusSegmentStyle::Pending,
            QStringLiteral("  ") + QString::number(input.pendingCount) + QStringLiteral(" ●")});
    }
    return title;
}
