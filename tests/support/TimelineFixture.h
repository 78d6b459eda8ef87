#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "data/models/ActivityRecord.h"

// Records for the timeline's tables, on one fixed day (Monday 2 March 2026,
// midnight UTC), so that times read as clock times in the tests.
namespace TimelineFixture {

constexpr double day = 1772409600.0;

constexpr double at(int hour, int minute = 0, double second = 0.0)
{
    return day + hour * 3600.0 + minute * 60.0 + second;
}

// A closed record from `start` to `end`, its duration the whole seconds between.
inline ActivityRecord record(qint64 id, double start, double end, std::optional<qint64> category = 1,
    const QString &app = QStringLiteral("Files"), std::optional<QString> bundle = QStringLiteral("org.gnome.Nautilus"),
    std::optional<QString> title = std::nullopt, std::optional<QString> domain = std::nullopt)
{
    return {.id = id,
        .appName = app,
        .bundleID = bundle,
        .windowTitle = title,
        .url = std::nullopt,
        .urlDomain = domain,
        .categoryID = category,
        .startTime = start,
        .endTime = end,
        .durationSeconds = ActivityRecord::wholeSecondsBetween(start, end),
        .notes = std::nullopt};
}

// A record of `seconds` from `start`, with a category, for sums and ties.
inline ActivityRecord lasting(qint64 id, double start, int seconds, std::optional<qint64> category = 1)
{
    return record(id, start, start + seconds, category);
}

inline ActivityRecord browsing(qint64 id, double start, double end, const QString &domain, const QString &title = {})
{
    return record(id, start, end, 1, QStringLiteral("Firefox"), QStringLiteral("org.mozilla.firefox"),
        title.isEmpty() ? std::nullopt : std::optional<QString>(title), domain);
}

inline ActivityRecord away(qint64 id, double start, double end)
{
    ActivityRecord r = ActivityRecord::idle(start);
    r.id = id;
    r.endTime = end;
    r.durationSeconds = ActivityRecord::wholeSecondsBetween(start, end);
    return r;
}

// "1+2 ~3 4": the record ids of each block or chapter, separated by spaces;
// `prefix` marks a run (the chapters' "~" for idle).
template <typename Runs, typename Prefix> QString idGroups(const Runs &runs, Prefix prefix)
{
    QStringList out;
    for (const auto &run : runs) {
        QStringList ids;
        for (const ActivityRecord &r : run.activities)
            ids << QString::number(r.id);
        out << prefix(run) + ids.join(u'+');
    }
    return out.join(u' ');
}

} // namespace TimelineFixture
