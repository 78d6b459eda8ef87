/*
 * Checks the timeline's text helpers. These cover duration formats, percent shares, the day
 * summary line, hour and clock labels, chapter subtitles and category mixes. They also cover the
 * label and value rows of the detail panels and the parts of a list row. Data-driven tests feed
 * fixture records through makeBlock or makeChapter and resolve names against the seeded
 * categories, where ids 1 and 2 read Coding and Terminal. rowsText and mixText join structured
 * results into one string, so each row is compared in a single QCOMPARE. Clock texts use UTC
 * unless a test passes another zone.
 */
#include "views/timeline/TimelineBlocks.h"
#include "views/timeline/TimelineChapters.h"
#include "views/timeline/TimelinePanels.h"
#include "views/timeline/TimelineTexts.h"
#include "support/TestMain.h"
#include "support/TimelineFixture.h"

using namespace TimelineFixture;

namespace {

// Formatting in UTC makes the fixture's times read back unchanged, so 09:00 from the fixture
// prints as 09:00.
const QTimeZone utc = QTimeZone::utc();

// Renders each row as label=value and joins them with "; ", for example "Start=09:00; End=09:40".
QString rowsText(const QList<DetailRow> &rows)
{
    QStringList out;
    for (const DetailRow &row : rows)
        out << row.label + u'=' + row.value;
    return out.join(u"; ");
}

// Renders each entry as its name, a space and the percent with a sign, for example "Coding 66%".
QString mixText(const QList<MixEntry> &mix)
{
    QStringList out;
    for (const MixEntry &entry : mix)
        out << entry.name + u' ' + QString::number(entry.percent) + u'%';
    return out.join(u"; ");
}

} // namespace

class TestTimelineTexts : public QObject
{
    Q_OBJECT
private slots:
    void durations_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("precise");
        QTest::addColumn<QString>("compact");
        // Under a minute both forms show seconds only.
        QTest::newRow("0") << qint64(0) << "0s"
                           << "0s";
        QTest::newRow("59") << qint64(59) << "59s"
                            << "59s";
        // From one minute on, the compact form drops the seconds: 754 s is 12m 34s precise but 12m
        // compact.
        QTest::newRow("60") << qint64(60) << "1m 0s"
                            << "1m";
        QTest::newRow("754") << qint64(754) << "12m 34s"
                             << "12m";
        QTest::newRow("3599") << qint64(3599) << "59m 59s"
                              << "59m";
        // From an hour on, both forms show hours and minutes and drop the seconds: 3661 s reads 1h
        // 1m.
        QTest::newRow("3600") << qint64(3600) << "1h 0m"
                              << "1h 0m";
        QTest::newRow("3661") << qint64(3661) << "1h 1m"
                              << "1h 1m";
        // Hours don't roll over into days: 90061 s is 25 h, 1 min and 1 s, shown as 25h 1m.
        QTest::newRow("90061") << qint64(90061) << "25h 1m"
                               << "25h 1m";
    }
    void durations()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, precise);
        QFETCH(QString, compact);
        QCOMPARE(formatDuration(seconds), precise);
        QCOMPARE(formatCompactDuration(seconds), compact);
    }

    void shares_data()
    {
        QTest::addColumn<qint64>("part");
        QTest::addColumn<qint64>("whole");
        QTest::addColumn<int>("percent");
        // 29 / 100 × 100 is just under 29 in double precision.
        QTest::newRow("29 of 100") << qint64(29) << qint64(100) << 28;
        // Shares are cut down, not rounded: 200 of 300 is 66.67 and reads 66.
        QTest::newRow("200 of 300") << qint64(200) << qint64(300) << 66;
        QTest::newRow("100 of 300") << qint64(100) << qint64(300) << 33;
        QTest::newRow("all") << qint64(300) << qint64(300) << 100;
        // A zero whole gives 0 rather than dividing by zero.
        QTest::newRow("nothing engaged") << qint64(0) << qint64(0) << 0;
    }
    void shares()
    {
        QFETCH(qint64, part);
        QFETCH(qint64, whole);
        QFETCH(int, percent);
        QCOMPARE(sharePercent(part, whole), percent);
    }

    void daySummary_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("productive");
        QTest::addColumn<QString>("text");
        // 7500 s is 2 h 5 min, and 4650 / 7500 is 0.62, so the line reads 62% productive.
        QTest::newRow("a working day") << qint64(7500) << qint64(4650) << "2h 5m tracked \u00B7 62% productive";
        QTest::newRow("empty day") << qint64(0) << qint64(0) << "0s tracked \u00B7 0% productive";
        // 999 of 1000 reads 99%, not 100%, by the same cutting down; 1000 s reads 16m 40s.
        QTest::newRow("0.999") << qint64(1000) << qint64(999) << "16m 40s tracked \u00B7 99% productive";
    }
    void daySummary()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, productive);
        QFETCH(QString, text);
        DaySummary summary;
        summary.totalSeconds = total;
        summary.productiveSeconds = productive;
        QCOMPARE(daySummaryText(summary), text);
    }

    void hourLabels()
    {
        // Indexed by hour: 0 reads 12a and 12 reads 12p, with no separate midnight or noon label.
        const QStringList expected {"12a", "1a", "2a", "3a", "4a", "5a", "6a", "7a", "8a", "9a", "10a", "11a", "12p",
            "1p", "2p", "3p", "4p", "5p", "6p", "7p", "8p", "9p", "10p", "11p"};
        for (int hour = 0; hour < 24; ++hour)
            QCOMPARE(hourLabel(hour), expected[hour]);
    }

    void timesOfDay()
    {
        // Seconds are dropped, not rounded: 14:05:30 reads 14:05.
        QCOMPARE(timeOfDayText(at(14, 5, 30), utc), QStringLiteral("14:05"));
        // The same instant in another zone reads that zone's local time, here one hour ahead of
        // UTC.
        QCOMPARE(timeOfDayText(at(14, 5), QTimeZone("Europe/Berlin")), QStringLiteral("15:05"));
        QCOMPARE(timeRangeText(at(9), at(9, 30), utc), QStringLiteral("09:00 \u2013 09:30"));
    }

    void chapterSubtitles_data()
    {
        QTest::addColumn<QList<ActivityRecord>>("records");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("secondLine");
        // The fourth argument to lasting is the record's category id; a single record gives that
        // category's name and its precise duration.
        QTest::newRow("one record") << QList<ActivityRecord> {lasting(1, at(9), 754, 1)} << "Coding"
                                    << "12m 34s";
        // A missing category and an id absent from the seeded list (99) both read Uncategorized.
        QTest::newRow("one uncategorised")
            << QList<ActivityRecord> {lasting(1, at(9), 60, std::nullopt)} << "Uncategorized"
            << "1m 0s";
        QTest::newRow("unknown category") << QList<ActivityRecord> {lasting(1, at(9), 60, 99)} << "Uncategorized"
                                          << "1m 0s";
        // With two records, the subtitle names the category holding more time (Terminal, 500 s
        // against 254 s); the second line counts visits and sums 754 s to 12m 34s.
        QTest::newRow("merged") << QList<ActivityRecord> {lasting(1, at(9), 500, 2), lasting(2, at(9, 10), 254, 1)}
                                << "2 activities \u00B7 Terminal"
                                << "2 visits \u00B7 12m 34s";
        // Uncategorised time holds the largest share (200 of 320 s), so the subtitle reads Mixed
        // rather than any name; 320 s is 5m 20s.
        QTest::newRow("merged, uncategorised outweighs") << QList<ActivityRecord> {lasting(1, at(9), 100, 1),
            lasting(2, at(9, 2), 200, std::nullopt), lasting(3, at(9, 6), 10, 2), lasting(4, at(9, 7), 10, 3)}
                                                         << "4 activities \u00B7 Mixed"
                                                         << "4 visits \u00B7 5m 20s";
    }
    void chapterSubtitles()
    {
        QFETCH(QList<ActivityRecord>, records);
        QFETCH(QString, subtitle);
        QFETCH(QString, secondLine);
        const TimelineChapter chapter = makeChapter(records);
        QCOMPARE(chapterSubtitle(chapter, Category::seeded()), subtitle);
        QCOMPARE(chapterCardSecondLine(chapter), secondLine);
        // The records heading simply counts the chapter's records.
        QCOMPARE(chapterRecordsHeading(chapter), QString::number(records.size()) + QStringLiteral(" activities"));
    }

    void categoryMix_data()
    {
        QTest::addColumn<QList<ActivityRecord>>("records");
        QTest::addColumn<QString>("mix");
        // A single category gives an empty mix.
        QTest::newRow("one category: no mix") << QList<ActivityRecord> {lasting(1, at(9), 60, 1)} << "";
        QTest::newRow("66 and 33") << QList<ActivityRecord> {lasting(1, at(9), 200, 1), lasting(2, at(9, 4), 100, 2)}
                                   << "Coding 66%; Terminal 33%";
        // A missing id and an unknown id both read Other and stay as two separate entries.
        QTest::newRow("none or unknown read Other") << QList<ActivityRecord> {lasting(1, at(9), 200, std::nullopt),
            lasting(2, at(9, 4), 100, 99)} << "Other 66%; Other 33%";
        // With no engaged time at all, every share is 0%.
        QTest::newRow("no engaged time") << QList<ActivityRecord> {lasting(1, at(9), 0, 1), lasting(2, at(9, 4), 0, 2)}
                                         << "Coding 0%; Terminal 0%";
        // Seven records of 79 down to 73 seconds in categories 1 to 7, 532 s in all. The mix keeps
        // only the five largest, and 79/532 through 75/532 all cut down to 14%.
        QList<ActivityRecord> seven;
        for (int i = 1; i <= 7; ++i)
            seven << lasting(i, at(9, i), 80 - i, i);
        QTest::newRow("first five of seven")
            << seven << "Coding 14%; Terminal 14%; Writing 14%; Learning 14%; Email 14%";
    }
    void categoryMix()
    {
        QFETCH(QList<ActivityRecord>, records);
        QFETCH(QString, mix);
        QCOMPARE(mixText(chapterCategoryMix(makeChapter(records), Category::seeded())), mix);
    }

    void chapterRows()
    {
        // Span runs from the first start to the last end (09:00 to 09:40), while Engaged sums the
        // two ten-minute records.
        const TimelineChapter chapter = makeChapter({record(1, at(9), at(9, 10)), record(2, at(9, 30), at(9, 40))});
        QCOMPARE(rowsText(chapterDetailRows(chapter, utc)),
            QStringLiteral("Start=09:00; End=09:40; Span=40m 0s; Engaged=20m 0s"));
    }

    void activityRows_data()
    {
        QTest::addColumn<QList<ActivityRecord>>("records");
        QTest::addColumn<QString>("rows");
        // A tracked record in category 1 lists its category, app name, start, end and duration.
        QTest::newRow("one tracked record") << QList<ActivityRecord> {record(1, at(9), at(9, 10), 1, "Files")}
                                            << "Category=Coding; App=Files; Start=09:00; End=09:10; Duration=10m 0s";
        // A manual entry in category 4 gets no App row.
        ActivityRecord manual = ActivityRecord::manual(at(9), at(10), 4, "Reading group", std::nullopt);
        QTest::newRow("manual: no App row")
            << QList<ActivityRecord> {manual} << "Category=Learning; Start=09:00; End=10:00; Duration=1h 0m";
        // With the end time cleared, the End row disappears but Duration still reads 5m, so the
        // duration doesn't come from the end time.
        ActivityRecord open = record(1, at(9), at(9, 5), std::nullopt, "Files");
        open.endTime.reset();
        QTest::newRow("open, uncategorised")
            << QList<ActivityRecord> {open} << "Category=Uncategorized; App=Files; Start=09:00; Duration=5m 0s";
        // Start and End are the primary's own; Duration is the whole block's.
        QTest::newRow("merged")
            << QList<ActivityRecord> {record(1, at(9), at(9, 2), 2, "Files"),
                   record(2, at(9, 3), at(9, 13), 2, "Files"), record(3, at(9, 14), at(9, 15), 2, "Files")}
            << "Category=Terminal; App=Files; Start=09:03; End=09:13; Duration=13m 0s; Sessions=3 visits stitched";
    }
    void activityRows()
    {
        QFETCH(QList<ActivityRecord>, records);
        QFETCH(QString, rows);
        // activityDetailRows takes the whole block, and only the three-record block gains a
        // Sessions row.
        QCOMPARE(rowsText(activityDetailRows(makeBlock(records), Category::seeded(), utc)), rows);
    }

    void visitsHeading()
    {
        // 60 + 60 + 4 s gives 2m 4s engaged across the three visits.
        const TimelineBlock block
            = makeBlock({lasting(1, at(9), 60), lasting(2, at(9, 1), 60), lasting(3, at(9, 2), 4)});
        QCOMPARE(blockVisitsHeading(block), QStringLiteral("3 visits \u00B7 2m 4s engaged"));
    }

    void listRows_data()
    {
        QTest::addColumn<QList<ActivityRecord>>("records");
        QTest::addColumn<QString>("expected");
        // For this record the window title Home becomes the title and the string Files the
        // subtitle.
        QTest::newRow("desktop app: category as subtitle") << QList<ActivityRecord> {record(
            1, at(9), at(9, 10), 14, "Files", QStringLiteral("org.gnome.Nautilus"), "Home")}
                                                           << "\U0001F4C1|Home|09:00 \u2013 09:10|Files|||-|10m";
        // For a browser record the domain is the title and the page title the subtitle.
        QTest::newRow("browser: page title as subtitle")
            << QList<ActivityRecord> {browsing(1, at(9), at(9, 1), "example.org", "Welcome")}
            << "\U0001F4BB|example.org|09:00 \u2013 09:01|Welcome|||-|1m";
        // Without a page title, the subtitle falls back to the record's category name, Coding.
        QTest::newRow("browser, no page title: category") << QList<ActivityRecord> {
            browsing(1, at(9), at(9, 1), "example.org")} << "\U0001F4BB|example.org|09:00 \u2013 09:01|Coding|||-|1m";
        // A manual entry carries the manual mark and no subtitle.
        QTest::newRow("manual: mark, no subtitle")
            << QList<ActivityRecord> {ActivityRecord::manual(at(9), at(10), 4, "Reading group", std::nullopt)}
            << "\U0001F4DA|Reading group|09:00 \u2013 10:00|-|manual||-|1h 0m";
        // Needing approval shows the dot, and the unknown category 99 leaves no subtitle. Both
        // ends of the 45-second range read 09:00 because seconds are dropped.
        ActivityRecord waiting
            = record(1, at(9), at(9, 0, 45), 99, "Tool", QStringLiteral("org.example.tool"), "Untitled");
        waiting.needsApproval = true;
        QTest::newRow("waiting, unknown category")
            << QList<ActivityRecord> {waiting} << "\u2753|Untitled|09:00 \u2013 09:00|-||dot|-|45s";
        // The title comes from the longest visit, and the range spans the whole block, 09:00 to
        // 09:14. The compact duration sums 1 + 10 + 1 minutes to 12m, and the badge counts 3
        // visits.
        QTest::newRow("merged: visits, range of the block")
            << QList<ActivityRecord> {browsing(1, at(9), at(9, 1), "github.com", "pulls \u00B7 GitHub"),
                   browsing(2, at(9, 2), at(9, 12), "github.com", "issues \u00B7 GitHub"),
                   browsing(3, at(9, 13), at(9, 14), "github.com", "wiki \u00B7 GitHub")}
            << "\U0001F4BB|issues|09:00 \u2013 09:14|github.com|||3 visits|12m";
    }
    void listRows()
    {
        QFETCH(QList<ActivityRecord>, records);
        QFETCH(QString, expected);
        const ListRowContent row = listRowContent(makeBlock(records), Category::seeded(), utc);
        // Fields go in a fixed order, with absent optionals as "-" and false flags as empty text,
        // so each expected string reads icon|title|range|subtitle|manual|dot|badge|duration.
        const QStringList parts {row.icon, row.title, row.timeRange, row.subtitle.value_or("-"),
            row.manualMark ? "manual" : "", row.approvalDot ? "dot" : "", row.visitsBadge.value_or("-"), row.duration};
        QCOMPARE(parts.join(u'|'), expected);
    }

    void gridOffersTheFirstTwelve()
    {
        // The grid offers only the first twelve seeded categories, Coding through Music.
        const QList<Category> grid = gridCategories(Category::seeded());
        QCOMPARE(grid.size(), 12);
        QCOMPARE(grid.first().name, QStringLiteral("Coding"));
        QCOMPARE(grid.last().name, QStringLiteral("Music"));
        // An empty category list gives an empty grid.
        QVERIFY(gridCategories({}).isEmpty());
        QCOMPARE(categoryIcon(findCategory(Category::seeded(), 15)), QStringLiteral("\u2615"));
        // A missing category id and a lookup in an empty list both give the same fallback icon.
        QCOMPARE(categoryIcon(findCategory(Category::seeded(), std::nullopt)), QStringLiteral("\u2753"));
        QCOMPARE(categoryIcon(findCategory({}, 1)), QStringLiteral("\u2753"));
    }
};

TIDEWATCH_TEST_MAIN(TestTimelineTexts)
#include "tst_timelinetexts.moc"
