/*
 * Unit tests for the calendar's figure functions: the day disc's colour and opacity, the hour and
 * pomodoro texts, the month-wide figures and the category bar segments. The small helpers build
 * `DaySummary` values and a month map, which the data-driven slots fetch row by row through
 * `QFETCH`. The light style is set once before any slot runs, so colours are compared against the
 * light palette.
 */
#include "views/calendar/CalendarFigures.h"
#include "support/Styles.h"
#include "views/common/Colors.h"
#include "support/TestMain.h"

#include <clocale>

// Registering the types lets `DaySummary` and lists of it serve as `QTest` data columns.
Q_DECLARE_METATYPE(DaySummary)
Q_DECLARE_METATYPE(QList<DaySummary>)

namespace {

// Sets the total, productive and per-category seconds; the leading double stays at 0.0 in every
// test here.
DaySummary day(qint64 total, qint64 productive, QMap<qint64, qint64> byCategory = {})
{
    return DaySummary {0.0, total, productive, byCategory};
}

// Days keyed as the load keys them; the keys' dates do not matter here.
QMap<QString, DaySummary> month(const QList<DaySummary> &days)
{
    QMap<QString, DaySummary> summaries;
    // Index i becomes day i+1, zero-padded, so three days give the keys "2026-06-01" to
    // "2026-06-03" in order.
    for (int i = 0; i < days.size(); ++i)
        summaries.insert(QStringLiteral("2026-06-%1").arg(i + 1, 2, 10, QLatin1Char('0')), days[i]);
    return summaries;
}

} // namespace

class TestCalendarFigures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useStyle(false); }

    // The rows fix the thresholds. A day must exceed 600 seconds to get a disc at all. A
    // productive share above 0.6 is green, with opacity 0.4 + 0.3 × share; for example, 601 of 601
    // gives 0.4 + 0.3 = 0.7. A share above 0.3 up to 0.6 is orange at 0.35. A share of 0.3 or less
    // is red at 0.3.
    void discColour_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("productive");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<double>("opacity");
        QTest::newRow("ten minutes exactly: none") << qint64(600) << qint64(600) << "none" << 0.0;
        QTest::newRow("one second more, all productive") << qint64(601) << qint64(601) << "green" << 0.7;
        QTest::newRow("one second more, nothing productive") << qint64(601) << qint64(0) << "red" << 0.3;
        QTest::newRow("share just over 0.6") << qint64(10000) << qint64(6001) << "green" << 0.4 + 0.3 * 0.6001;
        QTest::newRow("share exactly 0.6") << qint64(1000) << qint64(600) << "orange" << 0.35;
        QTest::newRow("share just over 0.3") << qint64(10000) << qint64(3001) << "orange" << 0.35;
        QTest::newRow("share exactly 0.3") << qint64(1000) << qint64(300) << "red" << 0.3;
    }
    void discColour()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, productive);
        QFETCH(QString, tone);
        QFETCH(double, opacity);
        const QColor colour = dayDiscColour(day(total, productive));
        // A blank disc is checked only for being fully transparent; its RGB does not matter.
        if (tone == QLatin1String("none")) {
            QCOMPARE(colour.alpha(), 0);
            return;
        }
        const QColor expected = tone == QLatin1String("green") ? Colors::systemGreen()
            : tone == QLatin1String("orange")                  ? Colors::systemOrange()
                                                               : Colors::systemRed();
        // The RGB is compared apart from the alpha, and the alpha gets a 0.005 tolerance because
        // an 8-bit alpha moves in steps of about 0.004.
        QCOMPARE(colour.rgb(), expected.rgb());
        QVERIFY(qAbs(colour.alphaF() - opacity) < 0.005);
    }

    void dayWithoutSummaryIsBlank()
    {
        // A missing summary gives a transparent disc and an empty text. Zero pomodoros give no
        // text, and three give the symbol followed directly by the digit, with no space.
        QCOMPARE(dayDiscColour(std::nullopt).alpha(), 0);
        QCOMPARE(dayHoursText(std::nullopt), QString());
        QCOMPARE(dayPomodoroText(0), QString());
        QCOMPARE(dayPomodoroText(3), QStringLiteral("\U0001F3453"));
    }

    // Hours round half to even, as printf's "%.0f" does: 0.5 h gives 0h, 1.5 h gives 2h and 2.5 h
    // gives 2h, while 1801 s, just over half, gives 1h. Zero seconds give an empty text, but a
    // single second already gives "0h".
    void hoursRoundLikePrintf_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing tracked") << qint64(0) << QString();
        QTest::newRow("a second, still hours") << qint64(1) << QStringLiteral("0h");
        QTest::newRow("half an hour to even") << qint64(1800) << QStringLiteral("0h");
        QTest::newRow("an hour and a half to even") << qint64(5400) << QStringLiteral("2h");
        QTest::newRow("two and a half to even") << qint64(9000) << QStringLiteral("2h");
        QTest::newRow("just over half") << qint64(1801) << QStringLiteral("1h");
        QTest::newRow("nine hours") << qint64(32400) << QStringLiteral("9h");
    }
    void hoursRoundLikePrintf()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        // Only the total feeds the hours text, so the productive seconds are left at zero.
        QCOMPARE(dayHoursText(day(seconds, 0)), text);
    }

    // Qt sets the process's locale from the environment; the texts keep their dot.
    void textsIgnoreTheLocale()
    {
        // The C numeric locale is saved before switching to German, where the decimal separator is
        // a comma. If that locale is missing, setlocale returns null and only the QLocale default
        // changes.
        const QByteArray before = std::setlocale(LC_NUMERIC, nullptr);
        const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // 90000 s over 7 days is about 3.571 h, shown as "3.6h" with a dot.
        QCOMPARE(averageHoursText(90000.0 / 7 / 3600.0), QStringLiteral("3.6h"));
        QCOMPARE(dayHoursText(day(1800, 0)), QStringLiteral("0h"));
        QCOMPARE(dayHoursText(day(5400, 0)), QStringLiteral("2h"));
        // The defaults are put back so that later slots run under the C locale.
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_NUMERIC, before.constData());
        if (!german)
            qInfo("de_DE.UTF-8 is not installed: checked under the German QLocale only");
    }

    // Only days with tracked time count as active. The average is total hours over active days, so
    // seven days with 90000 s give 25 h / 7 = 3.6h, and the trailing idle day is left out. No
    // active days give "0.0h" and 0%. The percentage is truncated: 7200 of 10800 gives 66, 29 of
    // 100 gives 28, and 57 of 100 gives 56.
    void monthFigures_data()
    {
        QTest::addColumn<QList<DaySummary>>("days");
        QTest::addColumn<int>("activeDays");
        QTest::addColumn<QString>("average");
        QTest::addColumn<int>("percent");
        QTest::newRow("empty month") << QList<DaySummary> {day(0, 0), day(0, 0)} << 0 << "0.0h" << 0;
        QTest::newRow("ten days, ten hours") << QList<DaySummary>(10, day(3600, 0)) << 10 << "1.0h" << 0;
        QTest::newRow("seven days, 25 hours, idle days left out")
            << (QList<DaySummary>(6, day(12000, 0)) << day(18000, 0) << day(0, 0)) << 7 << "3.6h" << 0;
        QTest::newRow("two of three hours") << QList<DaySummary> {day(10800, 7200)} << 1 << "3.0h" << 66;
        QTest::newRow("29 of 100 truncates to 28") << QList<DaySummary> {day(100, 29)} << 1 << "0.0h" << 28;
        QTest::newRow("57 of 100 truncates to 56") << QList<DaySummary> {day(100, 57)} << 1 << "0.0h" << 56;
    }
    void monthFigures()
    {
        QFETCH(QList<DaySummary>, days);
        QFETCH(int, activeDays);
        QFETCH(QString, average);
        QFETCH(int, percent);
        // No pomodoro counts are passed; these rows test only the time figures.
        const MonthFigures figures = ::monthFigures(month(days), {});
        QCOMPARE(figures.activeDays, activeDays);
        QCOMPARE(averageHoursText(figures.averageHours), average);
        QCOMPARE(figures.productivePercent, percent);
    }

    // Categories are summed across days and sorted by seconds, largest first. Category 1 gets 3000
    // + 1000 = 4000, then category 7 gets 3000, then category 21 gets 2000. The pomodoros add up
    // to 4 + 2, and the idle middle day changes nothing.
    void monthCombinesCategoriesAndPomodoros()
    {
        const auto figures = ::monthFigures(
            month({day(5000, 3000, {{1, 3000}, {21, 2000}}), day(0, 0), day(4000, 1000, {{1, 1000}, {7, 3000}})}),
            {{QStringLiteral("2026-06-01"), 4}, {QStringLiteral("2026-06-03"), 2}});
        QCOMPARE(figures.totalSeconds, 9000);
        QCOMPARE(figures.productiveSeconds, 4000);
        QCOMPARE(figures.pomodoros, 6);
        QCOMPARE(figures.categories.size(), 3);
        QCOMPARE(figures.categories[0].categoryID, 1);
        QCOMPARE(figures.categories[0].seconds, 4000);
        QCOMPARE(figures.categories[1].seconds, 3000);
        QCOMPARE(figures.categories[2].categoryID, 21);
    }

    void barSegments()
    {
        // Seven categories: the seventh is drawn nowhere; a tiny share still gets 2 points.
        const QList<CategorySeconds> categories {{1, 5000}, {2, 2500}, {3, 1000}, {4, 1000}, {5, 490}, {6, 1}, {7, 1}};
        // With 10000 s across 1000 points, each second is 0.1 point, so 5000 s is 500 points wide.
        // The next segment starts at 502, which leaves a 2-point gap. Category 6 would be 0.1
        // point wide and is raised to the minimum. A zero total yields no segments at all.
        const auto segments = categoryBarSegments(categories, 10000, 1000);
        QCOMPARE(segments.size(), 6);
        QCOMPARE(segments[0].x, 0.0);
        QCOMPARE(segments[0].width, 500.0);
        QCOMPARE(segments[1].x, 502.0);
        QCOMPARE(segments[1].width, 250.0);
        QCOMPARE(segments[5].categoryID, 6);
        QCOMPARE(segments[5].width, 2.0);
        QVERIFY(categoryBarSegments(categories, 0, 1000).isEmpty());
    }
};

// The test entry point comes from the project's TestMain support header.
TIDEWATCH_TEST_MAIN(TestCalendarFigures)
#include "tst_calendarfigures.moc"
