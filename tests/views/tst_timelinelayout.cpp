/*
 * Checks how chapters are placed on the day canvas. layoutChapters turns idle chapters into
 * full-width bars and work chapters into cards, which move below bars and split into two lanes
 * when they overlap. Other slots cover canvasHeight, the now line, which card parts cardContent
 * shows at a given height, the category strip inside a card, hit testing with chapterAt, and hour
 * rows. In the expected values an hour is 100 points, and cards sit at x 8 with a full width of
 * 290 or a half width of 145.
 */
#include "views/timeline/TimelineCanvasGeometry.h"
#include "views/timeline/TimelineChapters.h"
#include "views/timeline/TimelineDay.h"
#include "views/timeline/TimelineLayout.h"
#include "support/TestMain.h"
#include "support/TimelineFixture.h"

using namespace TimelineFixture;

namespace {

// Builds a work chapter from one ordinary record. The idle helper below wraps an away record, so
// isIdleChapter separates the two.
TimelineChapter work(qint64 id, double start, double end)
{
    return makeChapter({record(id, start, end)});
}

TimelineChapter idle(qint64 id, double start, double end)
{
    return makeChapter({away(id, start, end)});
}

// "x,y,w,h" of each frame, rounded to 0.01, frames separated by spaces.
QString framesText(const QList<PositionedChapter> &placed)
{
    QStringList out;
    for (const PositionedChapter &p : placed) {
        const QRectF f = p.frame;
        QStringList numbers;
        for (double v : {f.x(), f.y(), f.width(), f.height()})
            numbers << QString::number(std::round(v * 100.0) / 100.0);
        out << numbers.join(u',');
    }
    return out.join(u' ');
}

} // namespace

class TestTimelineLayout : public QObject
{
    Q_OBJECT
private slots:
    void frames_data()
    {
        QTest::addColumn<QList<TimelineChapter>>("chapters");
        QTest::addColumn<QString>("frames");

        QTest::newRow("no chapters") << QList<TimelineChapter>() << "";
        // The worked example: the first card clears both bars, the second
        // finds lane 0 taken and lane 1 free, and the two share the width.
        QTest::newRow("worked example") << QList<TimelineChapter> {idle(1, at(10), at(10, 10)),
            work(2, at(10, 10), at(10, 12)), idle(3, at(10, 12), at(10, 22)), work(4, at(10, 22), at(10, 30))}
                                        << "8,1000,290,28 8,1050,145,22 8,1020,290,28 153,1050,145,22";
        // A chapter that starts the evening before is cut at the day's start, so its frame begins
        // at y 0.
        QTest::newRow("from the evening before") << QList<TimelineChapter> {work(1, at(-2), at(0, 30))} << "8,0,290,50";
        // A chapter running past midnight is cut at the day's end: from 2300 only 100 points
        // remain down to 2400.
        QTest::newRow("into the next day") << QList<TimelineChapter> {work(1, at(23), at(25))} << "8,2300,290,100";
        // Chapters lying wholly on another day, or with no length, get no frame at all.
        QTest::newRow("another day") << QList<TimelineChapter> {work(1, at(25), at(26)), work(2, at(-3), at(-1))} << "";
        QTest::newRow("no length") << QList<TimelineChapter> {work(1, at(9), at(9))} << "";
        // Bars are at least 28 points high and, in these rows, at most 50, even though the
        // two-hour bar would span 200.
        QTest::newRow("short idle bar") << QList<TimelineChapter> {idle(1, at(9), at(9, 5))} << "8,900,290,28";
        QTest::newRow("long idle bar") << QList<TimelineChapter> {idle(1, at(9), at(11))} << "8,900,290,50";
        // A one-minute card would be under 2 points tall and is raised to the 22-point minimum.
        QTest::newRow("one-minute card") << QList<TimelineChapter> {work(1, at(9), at(9, 1))} << "8,900,290,22";
        // 3.92 points above lane 0's end is within the tolerance of 4 ...
        QTest::newRow("lane 0 still free")
            << QList<TimelineChapter> {work(1, at(10), at(10, 0, 1)), work(2, at(10, 10, 51), at(10, 11, 51))}
            << "8,1000,290,22 8,1018.08,290,22";
        // ... 4.11 points is not: the second card goes beside the first.
        QTest::newRow("lane 1 beside") << QList<TimelineChapter> {work(1, at(10), at(10, 0, 1)),
            work(2, at(10, 10, 44), at(10, 11, 44))}
                                       << "8,1000,145,22 153,1017.89,145,22";
        // Cards 1 and 2 fill both lanes. Card 3 overlaps both and goes into the lane whose card
        // ends first, with a 2-point gap: card 1 ends at 1000 + 50 = 1050, so card 3 starts at
        // 1052.
        QTest::newRow("both lanes busy: below the one ending first") << QList<TimelineChapter> {
            work(1, at(10), at(10, 30)), work(2, at(10, 5), at(10, 40)),
            work(3, at(10, 10), at(10, 12))} << "8,1000,145,50 153,1008.33,145,58.33 8,1052,145,22";
        // Both lane cards end at 1050, so lane 0 wins. At 1052 card 3 overlaps no other card and
        // keeps the full width of 290.
        QTest::newRow("both lanes busy, equal ends: lane 0") << QList<TimelineChapter> {work(1, at(10), at(10, 30)),
            work(2, at(10, 3), at(10, 30)), work(3, at(10, 6), at(10, 8))}
                                                             << "8,1000,145,50 153,1005,145,45 8,1052,290,22";
    }
    void frames()
    {
        QFETCH(QList<TimelineChapter>, chapters);
        QFETCH(QString, frames);
        QCOMPARE(framesText(layoutChapters(chapters, day)), frames);
    }

    // Every bar is tested in turn against the card as moved so far.
    void cardPassesSeveralBars()
    {
        // Below bar 2 (1000 to 1028) the card would sit at 1030 and overlap bar 3 (1020 to 1048),
        // so it moves a second time to 1048 + 2 = 1050.
        const QList<TimelineChapter> chapters {
            work(1, at(9, 59), at(10, 1)), idle(2, at(10), at(10, 10)), idle(3, at(10, 12), at(10, 20))};
        const QList<PositionedChapter> placed = layoutChapters(chapters, day);
        QCOMPARE(placed[0].frame.y(), 1050.0);
        QCOMPARE(placed[0].id(), 1);
    }

    // Bars count among no lanes: a card beside nothing keeps the full width.
    void idleBarsDoNotNarrowCards()
    {
        const QList<PositionedChapter> placed
            = layoutChapters({work(1, at(10), at(10, 30)), idle(2, at(10, 10), at(10, 40))}, day);
        QCOMPARE(placed[0].frame.width(), 290.0);
    }

    // Chapters are placed by the seconds since midnight. On the day the clocks
    // go back the grid's 24 hours end an hour before the day does; the real
    // day length keeps the last hour's work on the canvas.
    void daylightSavingDays_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<bool>("wholeDay");
        QTest::addColumn<QString>("frames");
        // Noon sits at 1100 on the 23-hour day and at 1300 on the 25-hour day, because y counts
        // real seconds since midnight and not clock hours.
        QTest::newRow("23-hour day, noon") << QDate(2026, 3, 29) << QTime(12, 0) << false << "8,1100,290,50";
        QTest::newRow("25-hour day, noon") << QDate(2026, 10, 25) << QTime(12, 0) << false << "8,1300,290,50";
        // On the 25-hour day the last hour starts 24 real hours after midnight. The two-argument
        // call covers only 24 hours and drops it, while passing the real length places it at 2400.
        QTest::newRow("25-hour day, last hour, 24 hours") << QDate(2026, 10, 25) << QTime(23, 0) << false << "";
        QTest::newRow("25-hour day, last hour, whole day")
            << QDate(2026, 10, 25) << QTime(23, 0) << true << "8,2400,290,50";
    }
    void daylightSavingDays()
    {
        QFETCH(QDate, date);
        QFETCH(QTime, start);
        QFETCH(bool, wholeDay);
        QFETCH(QString, frames);
        const QTimeZone berlin("Europe/Berlin");
        const double begin = QDateTime(date, start, berlin).toSecsSinceEpoch();
        const DayBounds bounds = dayBounds(begin, berlin);
        const QList<TimelineChapter> chapters {work(1, begin, begin + 1800)};
        const auto placed = wholeDay ? layoutChapters(chapters, bounds.start, bounds.length())
                                     : layoutChapters(chapters, bounds.start);
        QCOMPARE(framesText(placed), frames);
    }

    void canvasHeight_data()
    {
        QTest::addColumn<QList<TimelineChapter>>("chapters");
        QTest::addColumn<double>("height");
        QTest::newRow("no chapters") << QList<TimelineChapter>() << 2400.0;
        // The clipped frame ends at 2400, and 40 points below the last frame's bottom give 2440.
        QTest::newRow("cut at the day's end") << QList<TimelineChapter> {work(1, at(23, 30), at(24, 30))} << 2440.0;
        // A bottom of 2300 + 40 = 2340 falls under the floor of 2400, so the height stays 2400.
        QTest::newRow("last ends at 2300") << QList<TimelineChapter> {work(1, at(22), at(23))} << 2400.0;
        // The last chapter counts, even when an earlier card reaches lower.
        QTest::newRow("earlier card reaches lower")
            << QList<TimelineChapter> {work(1, at(20), at(24)), work(2, at(21), at(21, 30))} << 2400.0;
    }
    void canvasHeight()
    {
        QFETCH(QList<TimelineChapter>, chapters);
        QFETCH(double, height);
        QCOMPARE(::canvasHeight(layoutChapters(chapters, day)), height);
    }

    void canvasHeightFollowsTheLastFrame()
    {
        const auto endingAt = [](double bottom) {
            return QList<PositionedChapter> {{work(1, at(1), at(2)), QRectF(8, 2500, 290, 100)},
                {work(2, at(3), at(4)), QRectF(8, bottom - 50, 290, 50)}};
        };
        // The last frame's bottom of 2450 gives 2450 + 40 = 2490. With 2300 the sum of 2340 falls
        // under the 2400 floor, and the first frame's lower bottom of 2600 is ignored in both
        // cases.
        QCOMPARE(::canvasHeight(endingAt(2450)), 2490.0);
        QCOMPARE(::canvasHeight(endingAt(2300)), 2400.0);
    }

    void nowLineAndRows()
    {
        // The moment tested here lies 1450 points down, and the 1453.5 expected in the next check
        // implies a nowDotSize of 7.
        QCOMPARE(nowLineY(at(14, 30), day), 1450.0);
        QCOMPARE(nowLineY(at(14, 30), day) + TimelineCanvas::nowDotSize / 2, 1453.5);
        QCOMPARE(TimelineCanvas::chapterShift, 56.0);
        QCOMPARE(hourRowId(0), QStringLiteral("hour-0"));
        QCOMPARE(hourRowId(23), QStringLiteral("hour-23"));
    }

    // Each threshold turns on one more part: content at 14, title at 18, icon at 20, duration at
    // 22, second line at 30. The icon is 0.38 of the height (13.9 × 0.38 = 5.282), capped at 14 as
    // the 40 row shows.
    void cardContent_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("iconSize");
        QTest::newRow("13.9") << 13.9 << "" << 5.282;
        QTest::newRow("14") << 14.0 << "content" << 5.32;
        QTest::newRow("18") << 18.0 << "content title" << 6.84;
        QTest::newRow("20") << 20.0 << "content title icon" << 7.6;
        QTest::newRow("22") << 22.0 << "content title icon duration" << 8.36;
        QTest::newRow("30") << 30.0 << "content title icon duration second" << 11.4;
        QTest::newRow("40") << 40.0 << "content title icon duration second" << 14.0;
    }
    void cardContent()
    {
        QFETCH(double, height);
        QFETCH(QString, shown);
        QFETCH(double, iconSize);
        const CardContent c = ::cardContent(height);
        QStringList parts;
        const std::pair<bool, const char *> flags[] = {{c.content, "content"}, {c.title, "title"}, {c.icon, "icon"},
            {c.duration, "duration"}, {c.secondLine, "second"}};
        for (const auto &[on, name] : flags) {
            if (on)
                parts << QString::fromLatin1(name);
        }
        QCOMPARE(parts.join(u' '), shown);
        // A tolerance is used because the icon size is a fractional product and need not equal the
        // written decimal exactly.
        QVERIFY(qAbs(c.iconSize - iconSize) < 1e-9);
    }

    // In the one percent row, 990 of 1000 seconds gives 21.78 points and 10 gives 0.22, raised to
    // 2. The 23.78-point stack then overhangs the 22-point card by 0.89 at each end.
    void strip_data()
    {
        QTest::addColumn<QList<ActivityRecord>>("records");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("segments");
        // Each segment is its category's share of 410 seconds times 22: 200 gives 10.73, 150 gives
        // 8.05 and 60 gives 3.22, stacked from the top in breakdown order.
        QTest::newRow("three categories on 22 points") << QList<ActivityRecord> {lasting(1, at(9), 200, 6),
            lasting(2, at(9, 4), 150, 4), lasting(3, at(9, 7), 60, std::nullopt)}
                                                       << 22.0 << "6:0-10.73 4:10.73-8.05 none:18.78-3.22";
        // Six of seven scaled against all seven, centred with bands around.
        QTest::newRow("seven categories") << QList<ActivityRecord> {lasting(1, at(9), 100, 1),
            lasting(2, at(9, 2), 100, 2), lasting(3, at(9, 4), 100, 3), lasting(4, at(9, 6), 100, 4),
            lasting(5, at(9, 8), 100, 5), lasting(6, at(9, 10), 100, 6), lasting(7, at(9, 12), 100, 7)}
                                          << 70.0 << "1:5-10 2:15-10 3:25-10 4:35-10 5:45-10 6:55-10";
        // A sliver still gets 2 points; the stack, now taller than the card,
        // sticks out equally at both ends.
        QTest::newRow("one percent") << QList<ActivityRecord> {lasting(1, at(9), 990, 1), lasting(2, at(9, 20), 10, 2)}
                                     << 22.0 << "1:-0.89-21.78 2:20.89-2";
        // With no time at all, the single segment still gets 2 points, centred at 22 / 2 − 1 = 10.
        QTest::newRow("no time at all") << QList<ActivityRecord> {lasting(1, at(9), 0, 1)} << 22.0 << "1:10-2";
    }
    void strip()
    {
        QFETCH(QList<ActivityRecord>, records);
        QFETCH(double, height);
        QFETCH(QString, segments);
        QStringList out;
        for (const StripSegment &s : breakdownStrip(makeChapter(records), height))
            out << (s.categoryID ? QString::number(*s.categoryID) : QStringLiteral("none")) + u':'
                    + QString::number(std::round(s.top * 100) / 100) + u'-'
                    + QString::number(std::round(s.height * 100) / 100);
        QCOMPARE(out.join(u' '), segments);
    }

    // Points of the canvas: a frame's x is measured from the label column,
    // which with the inset starts cards 60 points right of the canvas's edge.
    void hitTest_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<qint64>("chapter");
        // Adding 60 to a frame's x gives canvas x, so 68 is exactly the first card's left edge and
        // counts as inside.
        QTest::newRow("inside the first card") << QPointF(60 + 10, 905) << qint64(1);
        QTest::newRow("the card's left edge") << QPointF(60 + 8, 950) << qint64(1);
        QTest::newRow("left of the card, in the label column") << QPointF(40, 950) << qint64(-1);
        // This point lies only inside bar 2, yet no chapter is returned because idle bars take no
        // clicks.
        QTest::newRow("an idle bar takes no click") << QPointF(60 + 100, 1010) << qint64(-1);
        QTest::newRow("second lane") << QPointF(60 + 8 + 145 + 20, 1105) << qint64(4);
        // Cards 3 and 5 both cover this point, and chapterAt returns the later entry, 5.
        QTest::newRow("where two cards overlap, the one drawn last") << QPointF(60 + 20, 1125) << qint64(5);
        QTest::newRow("below every card") << QPointF(60 + 20, 2300) << qint64(-1);
    }
    void hitTest()
    {
        QFETCH(QPointF, point);
        QFETCH(qint64, chapter);
        const QList<PositionedChapter> placed {
            {work(1, at(9), at(10)), QRectF(8, 900, 290, 100)},
            {idle(2, at(10), at(10, 25)), QRectF(8, 1000, 290, 30)},
            {work(3, at(11), at(11, 30)), QRectF(8, 1100, 145, 50)},
            {work(4, at(11), at(11, 30)), QRectF(8 + 145, 1100, 145, 50)},
            {work(5, at(11, 20), at(11, 40)), QRectF(8, 1120, 145, 30)},
        };
        const qsizetype hit = chapterAt(placed, point);
        // chapterAt reports a miss with a negative index, which is mapped to -1 here to match the
        // expected ids.
        QCOMPARE(hit < 0 ? -1 : placed[hit].id(), chapter);
    }

    void hourRules()
    {
        // The rule lies half the row's spare height down; the label is raised 7 to straddle it.
        QCOMPARE(hourRowTop(13), 1300.0);
        // With 12 as the second argument the rule lies (100 − 12) / 2 = 44 points into the row,
        // and 900 + 44 = 944 for row 9.
        QCOMPARE(hourRuleY(0, 12.0), 44.0);
        QCOMPARE(hourRuleY(9, 12.0), 944.0);
        // chapterRect moves a frame right by 60, the label column plus the inset, and leaves its y
        // and size unchanged.
        QCOMPARE(chapterRect(QRectF(8, 900, 290, 100)), QRectF(68, 900, 290, 100));
    }
};

TIDEWATCH_TEST_MAIN(TestTimelineLayout)
#include "tst_timelinelayout.moc"
