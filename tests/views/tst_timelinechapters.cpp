/*
 * Checks timeline chapters: their wall-clock length, the per-category breakdown and dominant
 * category, and the values derived from their records. It also checks how computeChapters splits a
 * day at idle records and pauses, with thresholds that depend on the smart switch. Expected
 * results reuse the id-string form of the block tests, and a label callback built on isIdleChapter
 * puts a tilde before each idle chapter.
 */
#include "views/timeline/TimelineChapters.h"
#include "support/TestMain.h"
#include "support/TimelineFixture.h"

using namespace TimelineFixture;

namespace {

// Writes each share as category:seconds in breakdown order, with none for a share without a
// category, so a row checks the order of the shares as well as their sums.
QString breakdownText(const TimelineChapter &chapter)
{
    QStringList out;
    for (const CategoryShare &share : chapter.categoryBreakdown())
        out << (share.categoryID ? QString::number(*share.categoryID) : QStringLiteral("none")) + u':'
                + QString::number(share.seconds);
    return out.join(u' ');
}

} // namespace

class TestTimelineChapters : public QObject
{
    Q_OBJECT
private slots:
    // Wall seconds are rounded down and never fall below 1. Spans of 0.4, zero and minus 30 all
    // give 1, and 59.9 gives 59.
    void wallSeconds_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<qint64>("wall");
        QTest::newRow("0.4 s") << 0.4 << qint64(1);
        QTest::newRow("59.9 s") << 59.9 << qint64(59);
        QTest::newRow("no length") << 0.0 << qint64(1);
        QTest::newRow("ends before it starts") << -30.0 << qint64(1);
        QTest::newRow("an hour") << 3600.0 << qint64(3600);
    }
    void wallSeconds()
    {
        QFETCH(double, span);
        QFETCH(qint64, wall);
        // The record ends span seconds after it starts, so a negative span makes a record that
        // ends before it begins.
        const TimelineChapter chapter = makeChapter({record(1, at(10), at(10) + span)});
        QCOMPARE(chapter.wallSeconds(), wall);
    }

    void breakdown_data()
    {
        QTest::addColumn<QList<ActivityRecord>>("records");
        QTest::addColumn<QString>("breakdown");
        QTest::addColumn<std::optional<qint64>>("dominant");
        // Records 1 and 4 share category 4, so 120 + 30 = 150 sums into one share, which sorts
        // between 200 and the uncategorised 60.
        QTest::newRow("largest first") << QList<ActivityRecord> {lasting(1, at(9), 120, 4),
            lasting(2, at(9, 2), 200, 6), lasting(3, at(9, 6), 60, std::nullopt), lasting(4, at(9, 7), 30, 4)}
                                       << "6:200 4:150 none:60" << std::optional<qint64>(6);
        // The uncategorised share can lead the breakdown but is not reported as dominant, so the
        // result here is empty even though category 4 has time.
        QTest::newRow("uncategorised outweighs")
            << QList<ActivityRecord> {lasting(1, at(9), 100, 4), lasting(2, at(9, 2), 300, std::nullopt)}
            << "none:300 4:100" << std::optional<qint64>();
        // Equal sums: the category met first, in the breakdown and as dominant.
        QTest::newRow("tie goes to the first met")
            << QList<ActivityRecord> {lasting(1, at(9), 100, 4), lasting(2, at(9, 2), 100, 6)} << "4:100 6:100"
            << std::optional<qint64>(4);
        // In a tie the uncategorised share keeps its first-met place in the breakdown and still
        // yields no dominant category.
        QTest::newRow("tie with the uncategorised")
            << QList<ActivityRecord> {lasting(1, at(9), 100, std::nullopt), lasting(2, at(9, 2), 100, 6)}
            << "none:100 6:100" << std::optional<qint64>();
        // With no records the breakdown is empty and there is no dominant category.
        QTest::newRow("no records") << QList<ActivityRecord>() << "" << std::optional<qint64>();
    }
    void breakdown()
    {
        QFETCH(QList<ActivityRecord>, records);
        QFETCH(QString, breakdown);
        QFETCH(std::optional<qint64>, dominant);
        const TimelineChapter chapter = makeChapter(records);
        QCOMPARE(breakdownText(chapter), breakdown);
        QCOMPARE(chapter.dominantCategoryID(), dominant);
    }

    // The engaged 300 is 60 + 120 plus record 7's own time. The primary is record 6, the longest
    // one, and the id comes from record 5.
    void derivedMembers()
    {
        const TimelineChapter chapter
            = makeChapter({lasting(5, at(9), 60, 1), lasting(6, at(9, 1), 120, 2), record(7, at(9, 2), at(9, 4), 2)});
        QCOMPARE(chapter.id(), 5);
        QVERIFY(chapter.isMerged());
        QCOMPARE(chapter.engagedSeconds(), 300);
        QCOMPARE(chapter.primaryActivity().id, 6);
        QCOMPARE(chapter.startTime, at(9));
        QCOMPARE(chapter.endTime, at(9, 4));
        // Without records the chapter is known by its start in whole seconds.
        QCOMPARE((TimelineChapter {{}, 1000.7, 1001.0}).id(), 1000);
    }

    // As with blocks, the chapter ends at the last record's end even though an earlier record ends
    // later.
    void endComesFromTheLastRecord()
    {
        const TimelineChapter chapter = makeChapter({record(1, at(9), at(11)), record(2, at(9, 30), at(9, 40))});
        QCOMPARE(chapter.endTime, at(9, 40));
    }

    void chapters_data()
    {
        QTest::addColumn<QList<ActivityRecord>>("records");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("smart");
        QTest::addColumn<QString>("expected");

        // Work, an idle record of `idle` seconds, work right after it.
        const auto aroundIdle = [](int idle) {
            // The third record starts right where the idle record ends, so the idle length alone
            // sets the distance between the two work records.
            return QList<ActivityRecord> {record(1, at(9), at(9, 10)), away(2, at(9, 10), at(9, 10) + idle),
                record(3, at(9, 10) + idle, at(9, 30) + idle)};
        };
        // Two work records with a pause of `pause` seconds between them.
        const auto withPause = [](int pause) {
            return QList<ActivityRecord> {record(1, at(9), at(9, 10)), record(2, at(9, 10) + pause, at(10) + pause)};
        };

        // The columns match groups_data, and a tilde before an id marks an idle chapter.
        QTest::newRow("empty day") << QList<ActivityRecord>() << 0 << true << "";
        QTest::newRow("all under the minimum") << QList<ActivityRecord> {lasting(1, at(9), 20)} << 30 << true << "";
        // With smart on, an idle record must reach 600 seconds to become its own chapter, and a
        // shorter one is dropped while the work around it joins. With smart off the threshold is
        // 300, inclusive in both cases.
        QTest::newRow("on: idle 599 left out") << aroundIdle(599) << 0 << true << "1+3";
        QTest::newRow("on: idle 600 is a chapter") << aroundIdle(600) << 0 << true << "1 ~2 3";
        QTest::newRow("off: idle 299 left out") << aroundIdle(299) << 0 << false << "1+3";
        QTest::newRow("off: idle 300 is a chapter") << aroundIdle(300) << 0 << false << "1 ~2 3";
        // For pauses with no idle record, smart on allows up to 1200 seconds and smart off up to
        // 600 before a new chapter starts, both inclusive.
        QTest::newRow("on: pause 1200 joins") << withPause(1200) << 0 << true << "1+2";
        QTest::newRow("on: pause 1201 splits") << withPause(1201) << 0 << true << "1 2";
        QTest::newRow("off: pause 600 joins") << withPause(600) << 0 << false << "1+2";
        QTest::newRow("off: pause 601 splits") << withPause(601) << 0 << false << "1 2";
        const QList<ActivityRecord> idle500 {
            record(1, at(9), at(10)), away(2, at(10), at(10, 8, 20)), record(3, at(10, 8, 20), at(10, 30))};
        // An idle of 500 seconds falls under the smart threshold of 600 but over the 300 of smart
        // off, so only smart off gives it a chapter of its own.
        QTest::newRow("on: idle 500 between work") << idle500 << 0 << true << "1+3";
        QTest::newRow("off: idle 500 between work") << idle500 << 0 << false << "1 ~2 3";
        // A long idle record at the start, or two long idles in a row, each becomes its own idle
        // chapter.
        QTest::newRow("long idle first") << QList<ActivityRecord> {away(1, at(8), at(9)), record(2, at(9), at(9, 30))}
                                         << 0 << true << "~1 2";
        QTest::newRow("two long idles in a row")
            << QList<ActivityRecord> {away(1, at(8), at(9)), away(2, at(9), at(10))} << 0 << true << "~1 ~2";
        // Overlapping work records have no pause between them, so they stay in one chapter.
        QTest::newRow("overlap stays together")
            << QList<ActivityRecord> {record(1, at(9), at(9, 30)), record(2, at(9, 20), at(9, 40))} << 0 << true
            << "1+2";
        // The pause to 3 is measured from 2's end (9:20), not 1's (10:00).
        QTest::newRow("record inside the previous moves the end back") << QList<ActivityRecord> {
            record(1, at(9), at(10)), record(2, at(9, 10), at(9, 20)),
            record(3, at(9, 41), at(9, 50))} << 0 << true << "1+2 3";
        // The pause to 3 is measured from 1's end: the short idle record does not move it.
        QTest::newRow("short idle keeps the remembered end") << QList<ActivityRecord> {record(1, at(9), at(9, 10)),
            away(2, at(9, 10), at(9, 19)), record(3, at(9, 31), at(9, 40))}
                                                             << 0 << true << "1 3";
        // The idle record is shorter than the minimum of 400 and is removed before idle detection,
        // so even with smart off it neither makes a chapter nor splits 1 from 3.
        QTest::newRow("idle under the minimum is filtered first") << QList<ActivityRecord> {record(1, at(9), at(9, 10)),
            away(2, at(9, 10), at(9, 15, 20)), record(3, at(9, 15, 20), at(9, 30))}
                                                                  << 400 << false << "1+3";
    }
    void chapters()
    {
        QFETCH(QList<ActivityRecord>, records);
        QFETCH(int, minimum);
        QFETCH(bool, smart);
        QFETCH(QString, expected);
        // The callback gives idle chapters a tilde and other chapters nothing, so idGroups shows
        // idleness next to the ids.
        const auto idle = [](const TimelineChapter &c) { return isIdleChapter(c) ? QStringLiteral("~") : QString(); };
        QCOMPARE(idGroups(computeChapters(records, minimum, smart), idle), expected);
    }

    // Idleness is the application name's, not the category's.
    void idleByNameNotCategory()
    {
        // This record carries category 15 but an ordinary app name, so its chapter is not idle,
        // while the record built by away is.
        ActivityRecord breakInCategory = record(1, at(9), at(10), 15);
        QVERIFY(!isIdleChapter(makeChapter({breakInCategory})));
        QVERIFY(isIdleChapter(makeChapter({away(2, at(9), at(10))})));
    }
};

TIDEWATCH_TEST_MAIN(TestTimelineChapters)
#include "tst_timelinechapters.moc"
