/*
 * Groups a day's records into the timeline list's blocks. computeBlocks drops each record that
 * fails the minimum duration. Without Smart Group, every remaining record becomes its own block.
 * With Smart Group, records collect into a run while each shares the run's resource key and starts
 * within the join gap of the run's last kept record; each finished run becomes one block through
 * makeBlock. resourceKey picks the key from the web domain, then the editor and terminal lists,
 * and otherwise the window title cut to whole graphemes.
 */
#include "views/timeline/TimelineBlocks.h"

#include <QTextBoundaryFinder>

#include "views/timeline/TimelineRecords.h"

// Matched with startsWith, so "com.jetbrains." covers every identifier under it, and
// "com.microsoft.VSCode" covers any identifier that merely begins with those letters.
const QStringList &groupedAppPrefixes()
{
    static const QStringList prefixes = {
        QStringLiteral("com.cursor."),
        QStringLiteral("com.microsoft.VSCode"),
        QStringLiteral("com.apple.dt.Xcode"),
        QStringLiteral("com.jetbrains."),
        QStringLiteral("io.zed.zed"),
        QStringLiteral("com.sublimetext."),
        QStringLiteral("com.panic.Nova"),
        QStringLiteral("dev.warp.Warp-1"),
        QStringLiteral("com.apple.Terminal"),
        QStringLiteral("com.googlecode.iterm2"),
        QStringLiteral("com.mitchellh.ghostty"),
        QStringLiteral("net.kovidgoyal.kitty"),
    };
    return prefixes;
}

const QStringList &groupedLinuxAppIds()
{
    // VS Code, Cursor, Zed, Sublime Text, kitty and Ghostty already reach the
    // prefixes above through the alias table, and every JetBrains IDE as
    // "com.jetbrains.<name>". These are the ones that do not. Compared whole:
    // desktop-file ids such as "foot" are too short to serve as prefixes.
    static const QStringList ids = {
        // Code editors and IDEs.
        QStringLiteral("codium"),
        QStringLiteral("com.vscodium.codium"),
        QStringLiteral("org.gnome.Builder"),
        QStringLiteral("org.qt-project.qtcreator"),
        QStringLiteral("org.kde.kdevelop"),
        QStringLiteral("geany"),
        QStringLiteral("org.geany.Geany"),
        QStringLiteral("android-studio"),
        QStringLiteral("com.google.AndroidStudio"),
        // Terminals. xterm has no desktop entry that matches its window, so
        // it is known by its WM_CLASS instance.
        QStringLiteral("org.gnome.Terminal"),
        QStringLiteral("org.gnome.Console"),
        QStringLiteral("org.gnome.Ptyxis"),
        QStringLiteral("org.kde.konsole"),
        QStringLiteral("org.kde.yakuake"),
        QStringLiteral("xfce4-terminal"),
        QStringLiteral("org.xfce.terminal"),
        QStringLiteral("mate-terminal"),
        QStringLiteral("lxterminal"),
        QStringLiteral("io.elementary.terminal"),
        QStringLiteral("com.gexperts.Tilix"),
        QStringLiteral("terminator"),
        QStringLiteral("com.raggesilver.BlackBox"),
        QStringLiteral("Alacritty"),
        QStringLiteral("org.wezfurlong.wezterm"),
        QStringLiteral("foot"),
        QStringLiteral("footclient"),
        QStringLiteral("org.codeberg.dnkl.foot"),
        QStringLiteral("org.codeberg.dnkl.footclient"),
        QStringLiteral("dev.warp.Warp"),
        QStringLiteral("xterm"),
        QStringLiteral("uxterm"),
        QStringLiteral("debian-xterm"),
        QStringLiteral("debian-uxterm"),
    };
    return ids;
}

bool isGroupedByApp(const std::optional<QString> &bundleID)
{
    // A record without a bundle identifier is never grouped by app, even when its app name matches
    // an entry.
    if (!bundleID)
        return false;
    for (const QString &prefix : groupedAppPrefixes()) {
        if (bundleID->startsWith(prefix))
            return true;
    }
    // Consulted only after no prefix matched; contains compares the whole identifier,
    // case-sensitively.
    return groupedLinuxAppIds().contains(*bundleID);
}

QString leadingGraphemes(const QString &text, int count)
{
    // Each character takes at least one code unit, so a text this short
    // cannot hold more: skip the boundary finder for most titles.
    if (text.size() <= count)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        end = finder.toNextBoundary();
        // No further boundary means the text holds fewer than `count` graphemes, for example a
        // 70-unit title made of 40 emoji, so all of it is kept.
        if (end < 0)
            return text;
    }
    return text.left(end);
}

QString resourceKey(const ActivityRecord &record)
{
    const QString app = record.bundleID.value_or(record.appName);
    // An empty domain counts as none and falls through to the app or title key.
    if (record.urlDomain && !record.urlDomain->isEmpty())
        return app + u'|' + *record.urlDomain;
    if (isGroupedByApp(record.bundleID))
        return app;
    // Two windows of the same app whose titles differ only after the 60th grapheme share a key and
    // can join.
    return app + u'|' + leadingGraphemes(record.windowTitle.value_or(record.appName), kResourceTitleLength);
}

TimelineBlock makeBlock(const QList<ActivityRecord> &records)
{
    const RunSpan span = runSpan(records);
    // The block's category follows its longest record, not the first record or the most common
    // one.
    return {records, span.start, span.end, longestRecord(records).categoryID};
}

QList<TimelineBlock> computeBlocks(const QList<ActivityRecord> &records, int minimumDuration, bool smartGroup)
{
    QList<TimelineBlock> blocks;
    if (!smartGroup) {
        for (const ActivityRecord &record : records) {
            if (passesDurationFilter(record, minimumDuration))
                blocks.append(makeBlock({record}));
        }
        return blocks;
    }

    QList<ActivityRecord> run;
    QString runKey;
    for (const ActivityRecord &record : records) {
        // A filtered record neither joins nor breaks a run: the pause is measured from the last
        // record that was kept.
        if (!passesDurationFilter(record, minimumDuration))
            continue;
        QString key = resourceKey(record);
        // For example, if the run's last record ends at 1000, a record starting at 1300 joins and
        // one starting at 1301 opens a new block; an overlap gives a negative pause and joins.
        if (!run.isEmpty() && key == runKey && record.startTime - recordEnd(run.last()) <= kBlockJoinGapSeconds) {
            run.append(record);
            continue;
        }
        if (!run.isEmpty())
            blocks.append(makeBlock(run));
        run = {record};
        runKey = std::move(key);
    }
    // Closes the run still open after the loop, so the last records are not lost.
    if (!run.isEmpty())
        blocks.append(makeBlock(run));
    return blocks;
}
