/*
 * Checks how activity records become timeline blocks. It covers a single block's derived values,
 * then computeBlocks grouping a day's records under a minimum duration and a smart-grouping
 * switch. It also covers the resourceKey strings that decide which neighbours may join, and which
 * identifiers isGroupedByApp treats as one app. Each *_data slot fills rows whose column names and
 * types must match the QFETCH calls in the slot of the same name. Grouping results are compared as
 * id strings, where a space separates blocks and a plus sign joins record ids inside one block.
 */
#include "views/timeline/TimelineBlocks.h"
#include "support/TestMain.h"
#include "support/TimelineFixture.h"

#include "platform/AppAliases.h"

using namespace TimelineFixture;

// Registering the record and the optional string with Qt's meta-type system lets QTest::addColumn
// and QFETCH carry them as row values in keys_data and groupedApps_data.
Q_DECLARE_METATYPE(ActivityRecord)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Keeps the fourth argument at 1 and the app name at App, so rows built with it differ only in the
// bundle identifier and title that form the resource key.
ActivityRecord windowOf(qint64 id, double start, double end, const QString &bundle, const QString &title)
{
    return record(id, start, end, 1, QStringLiteral("App"), bundle, title);
}

} // namespace

class TestTimelineBlocks : public QObject
{
    Q_OBJECT
private slots:
    // A block built from one record takes that record's id, duration and category as its own, and
    // does not count as merged.
    void blockOfOneRecord()
    {
        const TimelineBlock block = makeBlock({lasting(7, at(9), 90, 3)});
        QCOMPARE(block.id(), 7);
        QVERIFY(!block.isMerged());
        QCOMPARE(block.durationSeconds(), 90);
        QCOMPARE(block.primary().id, 7);
        QCOMPARE(block.categoryID, 3);
    }

    // The expected 480 counts only the records' own time, while startTime and endTime still reach
    // from the first record's start across the gap to the second record's end.
    void durationIsEngagedTimeNotSpan()
    {
        const TimelineBlock block = makeBlock({record(1, at(10), at(10, 5)), record(2, at(10, 7), at(10, 10))});
        QVERIFY(block.isMerged());
        QCOMPARE(block.durationSeconds(), 480);
        QCOMPARE(block.startTime, at(10));
        QCOMPARE(block.endTime, at(10, 10));
    }

    // One record lasts 60 seconds and two last 120 seconds, so the primary is the earlier of the
    // two longest, id 2. The block's category follows that primary (6), not the first record's 4.
    void primaryIsFirstOfTheLongest()
    {
        const TimelineBlock block
            = makeBlock({lasting(1, at(10), 60, 4), lasting(2, at(10, 1), 120, 6), lasting(3, at(10, 3), 120, 8)});
        QCOMPARE(block.primary().id, 2);
        QCOMPARE(block.categoryID, 6);
    }

    // Record 1 ends later than record 2, yet the block ends where record 2 ends, because the end
    // is read from the last record rather than from the latest end.
    void endComesFromTheLastRecord()
    {
        const TimelineBlock block = makeBlock({record(1, at(10), at(11)), record(2, at(10, 10), at(10, 20))});
        QCOMPARE(block.endTime, at(10, 20));
    }

    // With endTime cleared, the block end falls back to the record's start plus its 45 seconds.
    void endOfAnOpenRecordIsStartPlusDuration()
    {
        ActivityRecord open = lasting(1, at(10), 45);
        open.endTime.reset();
        QCOMPARE(makeBlock({open}).endTime, at(10, 0, 45));
    }

    // Rows give the records, the minimum seconds a record needs to be kept, the smart-grouping
    // switch and the expected id string.
    void groups_data()
    {
        QTest::addColumn<QList<ActivityRecord>>("records");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("smart");
        QTest::addColumn<QString>("expected");

        const QString vscode = QStringLiteral("com.microsoft.VSCode");
        const QString gedit = QStringLiteral("org.gnome.gedit");
        // Equal in their first 60 characters, different after.
        const QString long1 = QString(60, u'x') + QStringLiteral(" one");
        // Both titles are 64 characters long, and they differ only from character 62 on.
        const QString long2 = QString(60, u'x') + QStringLiteral(" two");
        // An emoji (two code units) and a letter with a combining mark count
        // as one character each, so these differ within their first 60.
        const QString emoji1 = QStringLiteral("\U0001F600") + QString(58, u'a') + u'x';
        const QString emoji2 = QStringLiteral("\U0001F600") + QString(58, u'a') + u'y';
        const QString mark1 = QStringLiteral("e\u0301") + QString(58, u'a') + u'x';
        const QString mark2 = QStringLiteral("e\u0301") + QString(58, u'a') + u'y';

        // With no records, or with every record under the minimum, no block is produced and the id
        // string is empty.
        QTest::newRow("empty day") << QList<ActivityRecord>() << 0 << true << "";
        QTest::newRow("all under the minimum")
            << QList<ActivityRecord> {lasting(1, at(9), 10), lasting(2, at(9, 1), 20)} << 30 << true << "";
        // With smart grouping off, 15 seconds meets a minimum of 15 while 14 does not, so the
        // minimum is inclusive.
        QTest::newRow(">15s keeps 15, drops 14")
            << QList<ActivityRecord> {lasting(1, at(9), 15), lasting(2, at(9, 1), 14)} << 15 << false << "1";
        // A minimum of 0 keeps even a record of zero seconds.
        QTest::newRow("all keeps 0 seconds") << QList<ActivityRecord> {lasting(1, at(9), 0)} << 0 << false << "1";
        // Same domain on both sides: a gap of exactly 300 seconds still joins, and the next row's
        // 301 splits, so the limit is inclusive at 300.
        QTest::newRow("gap 300 joins") << QList<ActivityRecord> {browsing(1, at(9), at(9, 10), "github.com"),
            browsing(2, at(9, 15), at(9, 20), "github.com")}
                                       << 0 << true << "1+2";
        QTest::newRow("gap 301 splits") << QList<ActivityRecord> {browsing(1, at(9), at(9, 10), "github.com"),
            browsing(2, at(9, 15, 1), at(9, 20), "github.com")}
                                        << 0 << true << "1 2";
        // An overlap counts as no gap, so overlapping records of the same domain join.
        QTest::newRow("overlap joins") << QList<ActivityRecord> {browsing(1, at(9), at(9, 10), "github.com"),
            browsing(2, at(9, 5), at(9, 20), "github.com")}
                                       << 0 << true << "1+2";
        // Only neighbours in time order can join: the two a.org records stay apart because the
        // b.org record lies between them.
        QTest::newRow("domains A, B, A") << QList<ActivityRecord> {browsing(1, at(9), at(9, 1), "a.org"),
            browsing(2, at(9, 1), at(9, 2), "b.org"), browsing(3, at(9, 2), at(9, 3), "a.org")}
                                         << 0 << true << "1 2 3";
        // Without a domain, browser records fall back to comparing titles, so different titles
        // split and equal ones join.
        QTest::newRow("no domain, other titles") << QList<ActivityRecord> {browsing(1, at(9), at(9, 1), "", "Page one"),
            browsing(2, at(9, 1), at(9, 2), "", "Page two")}
                                                 << 0 << true << "1 2";
        QTest::newRow("no domain, equal titles") << QList<ActivityRecord> {browsing(1, at(9), at(9, 1), "", "Page"),
            browsing(2, at(9, 1), at(9, 2), "", "Page")}
                                                 << 0 << true << "1+2";
        // Records of an app that isGroupedByApp accepts join whatever their titles, while the text
        // editor in the next row still compares titles and keeps its windows apart.
        QTest::newRow("editor windows join") << QList<ActivityRecord> {windowOf(1, at(9), at(9, 1), vscode, "main.cpp"),
            windowOf(2, at(9, 1), at(9, 2), vscode, "README.md")}
                                             << 0 << true << "1+2";
        QTest::newRow("text editor windows stay apart")
            << QList<ActivityRecord> {windowOf(1, at(9), at(9, 1), gedit, "notes.txt"),
                   windowOf(2, at(9, 1), at(9, 2), gedit, "todo.txt")}
            << 0 << true << "1 2";
        QTest::newRow("GNOME Terminal windows join")
            << QList<ActivityRecord> {windowOf(1, at(9), at(9, 1), "org.gnome.Terminal", "~/src"),
                   windowOf(2, at(9, 1), at(9, 2), "org.gnome.Terminal", "~/doc")}
            << 0 << true << "1+2";
        // Only the first 60 characters of a title are compared, so these two titles look equal and
        // the records join.
        QTest::newRow("equal first 60 characters") << QList<ActivityRecord> {windowOf(1, at(9), at(9, 1), gedit, long1),
            windowOf(2, at(9, 1), at(9, 2), gedit, long2)}
                                                   << 0 << true << "1+2";
        // Each title is 61 UTF-16 units long. A cut by units would drop the differing last letter
        // and join the records, so the expected split shows the cut counts characters.
        QTest::newRow("emoji counts once") << QList<ActivityRecord> {windowOf(1, at(9), at(9, 1), gedit, emoji1),
            windowOf(2, at(9, 1), at(9, 2), gedit, emoji2)}
                                           << 0 << true << "1 2";
        QTest::newRow("combining mark counts with its letter")
            << QList<ActivityRecord> {windowOf(1, at(9), at(9, 1), gedit, mark1),
                   windowOf(2, at(9, 1), at(9, 2), gedit, mark2)}
            << 0 << true << "1 2";
        // The key follows the bundle identifier, not the shared app name Code, and an identifier
        // that merely starts with another one is still a different key.
        QTest::newRow("same name, other identifier")
            << QList<ActivityRecord> {record(1, at(9), at(9, 1), 1, "Code", vscode, "a"),
                   record(2, at(9, 1), at(9, 2), 1, "Code", QStringLiteral("com.microsoft.VSCodeInsiders"), "a")}
            << 0 << true << "1 2";
        // Without an identifier the key is the app name plus the title, so record 1 (title a)
        // stands alone and records 2 and 3 (title b) join.
        QTest::newRow("no identifier: app name and title")
            << QList<ActivityRecord> {record(1, at(9), at(9, 1), 1, "Code", std::nullopt, "a"),
                   record(2, at(9, 1), at(9, 2), 1, "Code", std::nullopt, "b"),
                   record(3, at(9, 2), at(9, 3), 1, "Code", std::nullopt, "b")}
            << 0 << true << "1 2+3";
        // With smart grouping off nothing joins, even with the same domain and no gap.
        QTest::newRow("smart group off") << QList<ActivityRecord> {browsing(1, at(9), at(9, 1), "github.com"),
            browsing(2, at(9, 1), at(9, 2), "github.com")}
                                         << 0 << false << "1 2";
        // Filtering runs before grouping. Record 2 is shorter than the minimum of 15 and is
        // removed, so records 1 and 3 become neighbours and join across the space it leaves.
        QTest::newRow("filtered record no longer separates")
            << QList<ActivityRecord> {browsing(1, at(9), at(9, 1), "github.com"),
                   browsing(2, at(9, 1), at(9, 1, 10), "b.org"), browsing(3, at(9, 2), at(9, 3), "github.com")}
            << 15 << true << "1+3";
        // Record 2 lies inside record 1, and the gap to record 3 is measured from record 2's end
        // as the run's last record, not from record 1's later end. That gap is over 300 seconds,
        // so record 3 starts a new block.
        QTest::newRow("run continues from its last record's end")
            << QList<ActivityRecord> {browsing(1, at(9), at(9, 30), "github.com"),
                   browsing(2, at(9, 1), at(9, 2), "github.com"), browsing(3, at(9, 7, 1), at(9, 8), "github.com")}
            << 0 << true << "1+2 3";
    }
    // The label callback returns an empty string for every block, so the expected strings hold
    // only ids and separators.
    void groups()
    {
        QFETCH(QList<ActivityRecord>, records);
        QFETCH(int, minimum);
        QFETCH(bool, smart);
        QFETCH(QString, expected);
        QCOMPARE(idGroups(computeBlocks(records, minimum, smart), [](const TimelineBlock &) { return QString(); }),
            expected);
    }

    // Expected resourceKey strings use a pipe between parts. Domain records join the browser
    // identifier and the domain, grouped apps use the identifier alone, and other apps pair the
    // identifier with the title.
    void keys_data()
    {
        QTest::addColumn<ActivityRecord>("record");
        QTest::addColumn<QString>("key");
        QTest::newRow("domain") << browsing(1, 0, 1, "github.com", "pulls") << "org.mozilla.firefox|github.com";
        QTest::newRow("grouped app") << record(1, 0, 1, 1, "Code", QStringLiteral("com.microsoft.VSCode"), "x.cpp")
                                     << "com.microsoft.VSCode";
        QTest::newRow("window title") << record(1, 0, 1, 1, "Files", QStringLiteral("org.gnome.Nautilus"), "Home")
                                      << "org.gnome.Nautilus|Home";
        // With no title, the app name takes the title's place after the pipe.
        QTest::newRow("no title: app name")
            << record(1, 0, 1, 1, "Files", QStringLiteral("org.gnome.Nautilus")) << "org.gnome.Nautilus|Files";
        // Without an identifier the app name takes the identifier's place before the pipe.
        QTest::newRow("no identifier") << record(1, 0, 1, 1, "Game", std::nullopt, "Level 3") << "Game|Level 3";
        // Without an identifier the app-only form never applies.
        QTest::newRow("no identifier, editor name")
            << record(1, 0, 1, 1, "com.microsoft.VSCode", std::nullopt, "x") << "com.microsoft.VSCode|x";
        // A 70-character title is cut to 60 in the key, the same cut that makes long titles join
        // in groups_data.
        QTest::newRow("long title cut") << record(1, 0, 1, 1, "Files", QStringLiteral("f"), QString(70, u'z'))
                                        << "f|" + QString(60, u'z');
    }
    void keys()
    {
        QFETCH(ActivityRecord, record);
        QFETCH(QString, key);
        QCOMPARE(resourceKey(record), key);
    }

    // The loop adds one row for each entry of groupedAppPrefixes, so every listed prefix must
    // itself count as grouped. The rows written by hand cover matches beyond the exact entries.
    void groupedApps_data()
    {
        QTest::addColumn<std::optional<QString>>("bundle");
        QTest::addColumn<bool>("grouped");
        QTest::newRow("none") << std::optional<QString>() << false;
        for (const QString &prefix : groupedAppPrefixes())
            QTest::newRow(qPrintable(prefix)) << std::optional<QString>(prefix) << true;
        // A longer identifier under a grouped prefix is expected to count as grouped, while the
        // row after it shows that a change of letter case breaks the match.
        QTest::newRow("a JetBrains IDE") << std::optional<QString>("com.jetbrains.clion") << true;
        QTest::newRow("prefix, case differs") << std::optional<QString>("com.Microsoft.VSCode") << false;
        QTest::newRow("text editor") << std::optional<QString>("org.gnome.gedit") << false;
        QTest::newRow("Linux terminal") << std::optional<QString>("org.kde.konsole") << true;
        // As the row name says, Linux ids are compared whole, so this dotless id is expected not
        // to be grouped.
        QTest::newRow("Linux ids are whole") << std::optional<QString>("football") << false;
    }
    void groupedApps()
    {
        QFETCH(std::optional<QString>, bundle);
        QFETCH(bool, grouped);
        QCOMPARE(isGroupedByApp(bundle), grouped);
    }

    // What the sampler stores for the editors and terminals of a Linux desktop
    // (desktop-file id or WM_CLASS instance, through the alias table).
    void linuxDesktopIdsAreGrouped_data()
    {
        QTest::addColumn<QString>("desktopId");
        // Each id passes through bundleIdentifierForDesktopId before the check, so these rows test
        // the alias table and isGroupedByApp together.
        for (const char *id : {"code", "code-oss", "cursor", "dev.zed.Zed", "sublime_text", "jetbrains-pycharm-ce",
                 "jetbrains-idea", "kitty", "com.mitchellh.ghostty", "org.gnome.Terminal", "org.kde.konsole", "xterm",
                 "Alacritty", "com.vscodium.codium"})
            QTest::newRow(id) << QString::fromLatin1(id);
    }
    void linuxDesktopIdsAreGrouped()
    {
        QFETCH(QString, desktopId);
        QVERIFY(isGroupedByApp(bundleIdentifierForDesktopId(desktopId)));
    }
};

// The moc output included after this line is needed because the Q_OBJECT class is declared in this
// .cpp file and not in a header.
TIDEWATCH_TEST_MAIN(TestTimelineBlocks)
#include "tst_timelineblocks.moc"
