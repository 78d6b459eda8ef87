#pragma once

#include <optional>

#include <QColor>
#include <QList>
#include <QString>

// The status item's title as plain values: built from what the session manager
// and the pomodoro timer publish, free of widgets so a table can test it.

struct StatusCategory
{
    qint64 id = 0;
    QString name;
    QString icon;
};

// The part of the current activity record the title reads.
struct StatusSession
{
    std::optional<qint64> categoryID;
    QString appName;
    bool isIdle = false;
};

enum class StatusTimerState
{
    Idle,
    Running,
    Paused,
};

struct StatusTitleInput
{
    std::optional<StatusSession> session;
    QList<StatusCategory> categories;
    StatusTimerState timerState = StatusTimerState::Idle;
    bool focusMode = true;
    // The colour of the timer's mode, for the icon's ring.
    QColor modeColour;
    QString displayTime;
    int pendingCount = 0;
};

// How a segment is drawn: the activity in the label colour at 12 points medium,
// the timer in monospaced digits at 11 points (secondary colour when paused),
// the pending count in orange at 11 points bold.
enum class StatusSegmentStyle
{
    Activity,
    Timer,
    TimerPaused,
    Pending,
};

struct StatusSegment
{
    StatusSegmentStyle style;
    QString text;

    bool operator==(const StatusSegment &other) const = default;
};

struct StatusTitle
{
    QList<StatusSegment> segments;
    // The activity's icon: its category's emoji, or "⏱".
    QString icon;
    StatusTimerState timerState = StatusTimerState::Idle;
    bool focusMode = true;
    QColor modeColour;
    int pendingCount = 0;

    // The segments joined, exactly as the title reads.
    QString text() const;
};

StatusTitle buildStatusTitle(const StatusTitleInput &input);
