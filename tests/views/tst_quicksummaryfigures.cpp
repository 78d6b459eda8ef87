/*
 * Table-driven tests of the free functions behind the menu-bar quick summary: duration text,
 * productive percentage with its text and tone, top-four category selection, map-to-entry
 * conversion, bar fractions and recent-record filtering. They also cover the ring's geometry: its
 * box, when a change needs a repaint in device pixels, the area a change dirties, and its span
 * angle. The short time text is checked under several locales. Each slot pairs with a _data slot
 * whose rows are worked inputs and expected outputs. No fixture or widget is involved.
 */
#include "views/menubar/QuickSummaryFigures.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QMap>

#include <map>

// Needed so ProductiveTone can be a QTest column and a QFETCH type.
Q_DECLARE_METATYPE(ProductiveTone)

class TestQuickSummaryFigures : public QObject
{
    Q_OBJECT
private slots:
    void formatsDurations_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("expected");
        // Under a minute gives seconds; under an hour gives whole minutes with the seconds dropped
        // (119 gives 1m).
        QTest::newRow("zero") << qint64(0) << "0s";
        QTest::newRow("last second") << qint64(59) << "59s";
        QTest::newRow("one minute") << qint64(60) << "1m";
        QTest::newRow("seconds dropped") << qint64(119) << "1m";
        QTest::newRow("last minute") << qint64(3599) << "59m";
        // From an hour on the format is "Hh Mm", with hours not wrapped at a day (90000 gives 25h
        // 0m).
        QTest::newRow("one hour") << qint64(3600) << "1h 0m";
        QTest::newRow("hour and minute") << qint64(3660) << "1h 1m";
        QTest::newRow("over a day") << qint64(90000) << "25h 0m";
        // Negative values fall back to plain seconds, even a whole negative hour.
        QTest::newRow("negative") << qint64(-5) << "-5s";
        QTest::newRow("negative hour") << qint64(-7200) << "-7200s";
    }
    void formatsDurations()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, expected);
        QCOMPARE(formatSeconds(seconds), expected);
    }

    void productiveShare_data()
    {
        QTest::addColumn<qint64>("productive");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::addColumn<ProductiveTone>("tone");
        // Tone boundaries: above 60 is Good, 31 to 60 is Fair, and 30 or below is Poor.
        QTest::newRow("61 of 100") << qint64(61) << qint64(100) << "61% productive today" << ProductiveTone::Good;
        QTest::newRow("60 of 100") << qint64(60) << qint64(100) << "60% productive today" << ProductiveTone::Fair;
        QTest::newRow("31 of 100") << qint64(31) << qint64(100) << "31% productive today" << ProductiveTone::Fair;
        QTest::newRow("30 of 100") << qint64(30) << qint64(100) << "30% productive today" << ProductiveTone::Poor;
        // 0.29 * 100 is just under 29 in double precision.
        QTest::newRow("29 of 100") << qint64(29) << qint64(100) << "28% productive today" << ProductiveTone::Poor;
        // The percentage is truncated, not rounded: 2/3 gives 66, and 9999/10000 gives 99 rather
        // than 100.
        QTest::newRow("2 of 3") << qint64(2) << qint64(3) << "66% productive today" << ProductiveTone::Good;
        QTest::newRow("none") << qint64(0) << qint64(500) << "0% productive today" << ProductiveTone::Poor;
        QTest::newRow("all") << qint64(500) << qint64(500) << "100% productive today" << ProductiveTone::Good;
        QTest::newRow("just short of all")
            << qint64(9999) << qint64(10000) << "99% productive today" << ProductiveTone::Good;
    }
    void productiveShare()
    {
        QFETCH(qint64, productive);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QFETCH(ProductiveTone, tone);
        // The share is formed as a double division first; no row has a zero total.
        const int percent = productivePercent(double(productive) / double(total));
        QCOMPARE(productiveText(percent), text);
        QCOMPARE(productiveTone(percent), tone);
    }

    void percentOfNonsenseIsZero()
    {
        // A share that is not a finite number gives 0 percent.
        QCOMPARE(productivePercent(std::nan("")), 0);
        QCOMPARE(productivePercent(std::numeric_limits<double>::infinity()), 0);
    }

    void keepsTopFourLargestFirst()
    {
        // Sorted by seconds, largest first, and cut to four: 500, the two 400s, then 300; 200 and
        // 100 are dropped.
        const QList<CategorySeconds> top = topCategories({{1, 100}, {2, 400}, {3, 500}, {4, 200}, {5, 400}, {6, 300}});
        QCOMPARE(top.size(), 4);
        QCOMPARE(top[0].categoryID, 3);
        QCOMPARE(top[0].seconds, 500);
        // Categories 2 and 5 tie at 400 s, so their order is not fixed and they are compared as a
        // set.
        QCOMPARE(QSet<qint64>({top[1].categoryID, top[2].categoryID}), QSet<qint64>({2, 5}));
        QCOMPARE(top[3].categoryID, 6);
    }

    void topOfFewerKeepsAll()
    {
        // An empty input gives an empty result, and fewer than four are all kept, largest first.
        QCOMPARE(topCategories({}).size(), 0);
        const QList<CategorySeconds> top = topCategories({{7, 10}, {8, 20}});
        QCOMPARE(top.size(), 2);
        QCOMPARE(top[0].categoryID, 8);
    }

    void entriesFromEitherMapKind()
    {
        const QMap<qint64, int> qmap {{1, 10}, {2, 20}};
        const std::map<qint64, qint64> stdmap {{1, 10}, {2, 20}};
        // Both map kinds go in key order, so index 1 is key 2 in each.
        for (const QList<CategorySeconds> &entries : {categoryEntries(qmap), categoryEntries(stdmap)}) {
            QCOMPARE(entries.size(), 2);
            QCOMPARE(entries[1].categoryID, 2);
            QCOMPARE(entries[1].seconds, 20);
        }
    }

    void barFraction_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("fraction");
        QTest::newRow("whole day") << qint64(3600) << qint64(3600) << 1.0;
        QTest::newRow("quarter") << qint64(900) << qint64(3600) << 0.25;
        // A zero or negative total gives 0 instead of a division.
        QTest::newRow("nothing tracked") << qint64(0) << qint64(0) << 0.0;
        QTest::newRow("negative total") << qint64(10) << qint64(-1) << 0.0;
    }
    void barFraction()
    {
        QFETCH(qint64, seconds);
        QFETCH(qint64, total);
        QFETCH(double, fraction);
        QCOMPARE(::barFraction(seconds, total), fraction);
    }

    void recentKeepsLongerThanHalfAMinuteNewestFirst()
    {
        struct Record
        {
            qint64 id;
            double startTime;
            qint64 durationSeconds;
        };
        // Only durations over 30 s are kept (30 and 0 go, 31 stays), ordered by start time, newest
        // first: 2500, 2000, 1500.
        const QList<Record> records {
            {1, 1000.0, 30}, {2, 2000.0, 31}, {3, 1500.0, 600}, {4, 3000.0, 0}, {5, 2500.0, 45}};
        QList<qint64> ids;
        for (const Record &record : recentRecords(records))
            ids.append(record.id);
        QCOMPARE(ids, QList<qint64>({5, 2, 3}));
    }

    void ringStaysInsideItsBox()
    {
        QCOMPARE(ringRect(QSizeF(38, 38), 4), QRectF(2, 2, 34, 34));
        // A wider box centres the square: x is (50 - 38) / 2 + 2 = 8.
        QCOMPARE(ringRect(QSizeF(50, 38), 4), QRectF(8, 2, 34, 34));
    }

    void ringRepaintsForADevicePixel_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("atRatio1");
        QTest::addColumn<bool>("atRatio2");
        // The popover's ring (radius 17) and the focus tab's (radius 98).
        QTest::newRow("a second of 25 minutes, popover") << 0.5 << 0.5 + 1.0 / 1500 << 17.0 << false << false;
        // At radius 98 the same second is about 0.41 px, or 0.82 device px at ratio 2: still no
        // repaint.
        QTest::newRow("a second of 25 minutes, focus tab") << 0.5 << 0.5 + 1.0 / 1500 << 98.0 << false << false;
        // One second of 300 at radius 98 is about 2.05 px, enough at both ratios.
        QTest::newRow("a second of a 5-minute break, focus tab") << 0.5 << 0.5 + 1.0 / 300 << 98.0 << true << true;
        QTest::newRow("one degree at radius 40: 0.7 px, 1.4 device px") << 0.0 << 1.0 / 360 << 40.0 << false << true;
        // A reset or a mode change moves the arc far, so it repaints at both ratios.
        QTest::newRow("reset") << 0.8 << 0.0 << 17.0 << true << true;
        QTest::newRow("mode change, full to empty") << 1.0 << 0.0 << 17.0 << true << true;
        QTest::newRow("no change") << 0.3 << 0.3 << 98.0 << false << false;
        // Progress is clamped to 0..1 first, so two values both past one end make no change and no
        // repaint.
        QTest::newRow("both beyond full") << 1.2 << 1.4 << 98.0 << false << false;
        QTest::newRow("both below zero") << -0.2 << 0.0 << 98.0 << false << false;
    }
    void ringRepaintsForADevicePixel()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, radius);
        QFETCH(bool, atRatio1);
        QFETCH(bool, atRatio2);
        QCOMPARE(ringArcNeedsRepaint(from, to, radius, 1.0), atRatio1);
        QCOMPARE(ringArcNeedsRepaint(from, to, radius, 2.0), atRatio2);
        // Swapping from and to must not change the answer.
        QCOMPARE(ringArcNeedsRepaint(to, from, radius, 2.0), atRatio2);
    }

    void ringChangeBoundsCoverTheChangedArc_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<QRectF>("expected");
        // A ring of 100 with a line of 10: the circle runs from 5 to 95; margin 7.
        QTest::newRow("a tick at twelve o'clock") << 0.0 << 0.001 << QRectF(43, 0, 14.28, 12);
        // From the top point to the rightmost point (95, 50): x from 43 to 102, clipped to 100,
        // and y from 0 to 57.
        QTest::newRow("first quarter") << 0.0 << 0.25 << QRectF(43, 0, 57, 57);
        // Endpoints at 72° and 216° clockwise from twelve: the top edge is 50 - 45·cos 72° - 7 ≈
        // 29.09, the left edge is 50 - 45·sin 36° - 7 ≈ 16.55, and the right and bottom extremes
        // are clipped to 100.
        QTest::newRow("past half: the right side bulges") << 0.2 << 0.6 << QRectF(16.55, 29.09, 83.45, 70.91);
        // From full to empty the whole ring changes, so the bounds are the whole box.
        QTest::newRow("everything") << 1.0 << 0.0 << QRectF(0, 0, 100, 100);
    }
    void ringChangeBoundsCoverTheChangedArc()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(QRectF, expected);
        const QRectF bounds = ringArcChangeBounds(QSizeF(100, 100), 10, from, to);
        // Each edge is compared to within 0.1 px; a failure prints the bounds found.
        QVERIFY2(qAbs(bounds.left() - expected.left()) < 0.1 && qAbs(bounds.top() - expected.top()) < 0.1
                && qAbs(bounds.right() - expected.right()) < 0.1 && qAbs(bounds.bottom() - expected.bottom()) < 0.1,
            qPrintable(QStringLiteral("%1,%2 %3x%4")
                           .arg(bounds.x())
                           .arg(bounds.y())
                           .arg(bounds.width())
                           .arg(bounds.height())));
    }

    void shortTimeIsHourAndMinuteOfTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        // At 14:05:59 the seconds are dropped in every locale, and the US English locale uses the
        // 12-hour clock.
        QTest::newRow("C, seconds dropped") << QLocale::c() << "14:05";
        QTest::newRow("12-hour") << QLocale(QLocale::English, QLocale::UnitedStates) << "2:05 PM";
        QTest::newRow("24-hour") << QLocale(QLocale::German, QLocale::Germany) << "14:05";
    }
    void shortTimeIsHourAndMinuteOfTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        // The zone is set so the local date-time built below maps to the same wall-clock time when
        // shortTimeText formats it.
        setTimeZone("Europe/Berlin");
        QLocale::setDefault(locale);
        const double moment = QDateTime(QDate(2026, 6, 3), QTime(14, 5, 59)).toMSecsSinceEpoch() / 1000.0;
        // Locale data differ in the kind of space before "PM".
        const QString text
            = shortTimeText(moment).replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0xA0), QLatin1Char(' '));
        // The default locale is restored before QCOMPARE, which returns on failure and would
        // otherwise leave the test's locale set for later slots.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(text, expected);
    }

    void ringSpan_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<int>("span");
        QTest::newRow("not started") << 0.0 << 0;
        // Spans are in sixteenths of a degree and negative for clockwise, as QPainter::drawArc
        // takes them: a quarter is -90·16.
        QTest::newRow("quarter, clockwise") << 0.25 << -90 * 16;
        QTest::newRow("full") << 1.0 << -360 * 16;
        // Progress is clamped to 0..1, and NaN gives no arc.
        QTest::newRow("over full is clamped") << 1.4 << -360 * 16;
        QTest::newRow("negative is clamped") << -0.2 << 0;
        QTest::newRow("nan") << std::nan("") << 0;
    }
    void ringSpan()
    {
        QFETCH(double, progress);
        QFETCH(int, span);
        QCOMPARE(ringSpanAngle16(progress), span);
        // QPainter's zero angle is at three o'clock with positive counterclockwise, so 90·16
        // starts the arc at twelve.
        QCOMPARE(kRingStartAngle16, 90 * 16);
    }
};

// The moc include below is needed because the test class is declared in this .cpp with Q_OBJECT.
TIDEWATCH_TEST_MAIN(TestQuickSummaryFigures)
#include "tst_quicksummaryfigures.moc"
