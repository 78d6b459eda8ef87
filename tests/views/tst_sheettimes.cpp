/*
 * Checks the time and form-value helpers of SheetTimes and SheetValues against fixed Europe/Berlin
 * clock times. Most tests follow the QtTest data-driven pattern: a _data slot declares columns and
 * rows, and the matching slot fetches one row per run. Moments go in and out as double seconds
 * since the epoch, built from Berlin wall-clock times, so results never depend on the machine's
 * own zone. Rows on 29 March and 25 October 2026 cover the skipped and repeated clock hours.
 */
#include "views/timeline/SheetTimes.h"
#include "views/timeline/SheetValues.h"
#include "support/TestMain.h"

#include <QDateTime>

using OptDouble = std::optional<double>;

namespace {

// Every clock-dependent helper gets this zone passed explicitly, so the expected wall-clock values
// hold on any host.
const QTimeZone berlin("Europe/Berlin");

// Converts a Berlin wall-clock time to the seconds-since-epoch form the helpers take; milliseconds
// are divided by 1000.0 so fractions survive.
double at(QDate date, QTime time)
{
    return double(QDateTime(date, time, berlin).toMSecsSinceEpoch()) / 1000.0;
}

// Builds a Category with only an id and a name set, which is all the filtering test reads.
Category named(qint64 id, const QString &name)
{
    Category category;
    category.id = id;
    category.name = name;
    return category;
}

} // namespace

// Europe/Berlin puts its clocks forward at 02:00 on 29 March 2026 and back
// at 03:00 on 25 October 2026.
class TestSheetTimes : public QObject
{
    Q_OBJECT
private slots:
    // Expects a 12-hour clock in which hour 0 reads as 12 AM and hour 12 as 12 PM.
    void hourLabels_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("label");
        QTest::newRow("midnight") << 0 << "12 AM";
        QTest::newRow("1") << 1 << "1 AM";
        QTest::newRow("11") << 11 << "11 AM";
        QTest::newRow("noon") << 12 << "12 PM";
        QTest::newRow("13") << 13 << "1 PM";
        QTest::newRow("23") << 23 << "11 PM";
    }
    void hourLabels()
    {
        QFETCH(int, hour);
        QFETCH(QString, label);
        QCOMPARE(SheetTimes::hourMenuLabel(hour), label);
    }

    // Walks every entry of minuteSteps in order, so the expected string also fixes their count
    // (twelve) and their five-minute spacing.
    void minuteLabels()
    {
        QStringList labels;
        for (const int minute : SheetTimes::minuteSteps)
            labels.append(SheetTimes::minuteMenuLabel(minute));
        QCOMPARE(labels.join(u' '), QStringLiteral("00 05 10 15 20 25 30 35 40 45 50 55"));
    }

    // The shown minute is floored to a multiple of five, for example 10:37:12 gives hour 10 and
    // minute 35, while the hour is never rounded.
    void shownTime_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::newRow("exact minute floored") << QTime(10, 37, 12) << 10 << 35;
        QTest::newRow("a multiple of five") << QTime(10, 5) << 10 << 5;
        QTest::newRow("midnight") << QTime(0, 0) << 0 << 0;
        QTest::newRow("noon") << QTime(12, 0) << 12 << 0;
        QTest::newRow("last second") << QTime(23, 59, 59) << 23 << 55;
    }
    void shownTime()
    {
        QFETCH(QTime, time);
        QFETCH(int, hour);
        QFETCH(int, minute);
        // A June date keeps these rows away from any daylight saving change.
        const double moment = at(QDate(2026, 6, 3), time);
        QCOMPARE(SheetTimes::shownHour(moment, berlin), hour);
        QCOMPARE(SheetTimes::shownMinute(moment, berlin), minute);
    }

    // A choice changes the hour or the minute of the same day and nothing
    // else; the seconds go to zero; a clock time the day skips changes nothing.
    void choices_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<bool>("isHour");
        QTest::addColumn<int>("value");
        // An invalid QDateTime in this column marks a row where the helper must return no value.
        QTest::addColumn<QDateTime>("to"); // invalid: no change
        const QDate june(2026, 6, 3);
        const QDate spring(2026, 3, 29);
        const QDate autumn(2026, 10, 25);
        QTest::newRow("hour keeps the exact minute")
            << QDateTime(june, QTime(10, 37, 12), berlin) << true << 14 << QDateTime(june, QTime(14, 37), berlin);
        QTest::newRow("minute is the one chosen")
            << QDateTime(june, QTime(10, 37, 12), berlin) << false << 40 << QDateTime(june, QTime(10, 40), berlin);
        QTest::newRow("same minute drops the seconds")
            << QDateTime(june, QTime(23, 59, 59), berlin) << false << 55 << QDateTime(june, QTime(23, 55), berlin);
        QTest::newRow("late hour stays on the day")
            << QDateTime(june, QTime(0, 20), berlin) << true << 23 << QDateTime(june, QTime(23, 20), berlin);
        QTest::newRow("early hour stays on the day")
            << QDateTime(june, QTime(23, 45), berlin) << true << 0 << QDateTime(june, QTime(0, 45), berlin);
        // At 02:00 on the spring date the clock jumps to 03:00, so a 02:30 that does not exist
        // must yield an empty optional.
        QTest::newRow("skipped hour") << QDateTime(spring, QTime(1, 30), berlin) << true << 2 << QDateTime();
        QTest::newRow("hour after the skip")
            << QDateTime(spring, QTime(1, 30), berlin) << true << 3 << QDateTime(spring, QTime(3, 30), berlin);
        // 02:10 occurs twice on this day; the check compares only the date and time, so either
        // occurrence passes.
        QTest::newRow("repeated hour") << QDateTime(autumn, QTime(0, 10), berlin) << true << 2
                                       << QDateTime(autumn, QTime(2, 10), berlin);
    }
    void choices()
    {
        QFETCH(QDateTime, from);
        QFETCH(bool, isHour);
        QFETCH(int, value);
        QFETCH(QDateTime, to);
        // Seconds since the epoch, the same form the helpers use for every moment.
        const double moment = double(from.toMSecsSinceEpoch()) / 1000.0;
        const OptDouble chosen
            = isHour ? SheetTimes::withHour(moment, value, berlin) : SheetTimes::withMinute(moment, value, berlin);
        if (!to.isValid()) {
            QVERIFY(!chosen);
            return;
        }
        QVERIFY(chosen);
        // Converting back in the Berlin zone yields the wall clock that the two comparisons below
        // check.
        const QDateTime result = QDateTime::fromMSecsSinceEpoch(qint64(*chosen * 1000.0), berlin);
        QCOMPARE(result.date(), to.date());
        QCOMPARE(result.time(), to.time());
    }

    // Zero and negative durations show a dash; under a minute shows seconds, under an hour shows
    // whole minutes, and above that hours plus minutes with seconds dropped, for example 3661
    // gives 1h 1m.
    void durationText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative") << qint64(-5) << "\u2014";
        QTest::newRow("zero") << qint64(0) << "\u2014";
        QTest::newRow("45s") << qint64(45) << "45s";
        QTest::newRow("59s") << qint64(59) << "59s";
        QTest::newRow("1m") << qint64(60) << "1m";
        QTest::newRow("59m") << qint64(3599) << "59m";
        QTest::newRow("1h 0m") << qint64(3600) << "1h 0m";
        QTest::newRow("1h 1m") << qint64(3661) << "1h 1m";
        QTest::newRow("1h 30m") << qint64(5400) << "1h 30m";
        QTest::newRow("2h 2m") << qint64(7322) << "2h 2m";
    }
    void durationText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(SheetTimes::durationText(seconds), text);
    }

    // Durations are whole seconds, truncated and never negative: 100 to 161.9 gives 61, and an end
    // at or before the start gives 0.
    void duration_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("seconds");
        QTest::newRow("half a second") << 100.0 << 100.5 << 0;
        QTest::newRow("equal") << 100.0 << 100.0 << 0;
        QTest::newRow("end first") << 200.0 << 100.0 << 0;
        QTest::newRow("truncated") << 100.0 << 161.9 << 61;
    }
    void duration()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(int, seconds);
        QCOMPARE(SheetTimes::durationSeconds(start, end), seconds);
    }

    // Opened at a moment, the sheet ends then and starts an hour of elapsed
    // time earlier, seconds and all.
    void manualEntryStartsAnHourBack_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("start");
        // 14:23:47 minus one hour keeps the seconds, so the start is 13:23:47.
        QTest::newRow("14:23:47") << QDateTime(QDate(2026, 6, 3), QTime(14, 23, 47), berlin)
                                  << QDateTime(QDate(2026, 6, 3), QTime(13, 23, 47), berlin);
        QTest::newRow("00:30") << QDateTime(QDate(2026, 6, 3), QTime(0, 30), berlin)
                               << QDateTime(QDate(2026, 6, 2), QTime(23, 30), berlin);
        // One elapsed hour before 03:15 lands at 01:15 because the hour from 02:00 to 03:00 does
        // not exist that day.
        QTest::newRow("after the skipped hour") << QDateTime(QDate(2026, 3, 29), QTime(3, 15), berlin)
                                                << QDateTime(QDate(2026, 3, 29), QTime(1, 15), berlin);
    }
    void manualEntryStartsAnHourBack()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, start);
        const double moment = double(now.toMSecsSinceEpoch()) / 1000.0;
        // Only the moment is passed in, no zone, so the hour back is measured in elapsed seconds
        // and not on the clock.
        const ManualEntryValues values = SheetValues::initialManualEntry(moment);
        QCOMPARE(values.end, moment);
        QCOMPARE(values.start, double(start.toMSecsSinceEpoch()) / 1000.0);
        // With no category chosen, a new manual entry is expected to default to id 4.
        QCOMPARE(values.categoryID, qint64(4));
        QVERIFY(values.title.isEmpty());
        QVERIFY(values.notes.isEmpty());
    }

    // Presets count from the end, whatever the start is.
    void presets_data()
    {
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QDateTime>("start");
        const QDate day(2026, 6, 3);
        // Presets subtract minutes from the end moment itself, so -30 at 14:00 gives 13:30.
        QTest::newRow("-30m") << QDateTime(day, QTime(14, 0), berlin) << -30 << QDateTime(day, QTime(13, 30), berlin);
        QTest::newRow("-2h") << QDateTime(day, QTime(14, 0), berlin) << -120 << QDateTime(day, QTime(12, 0), berlin);
        QTest::newRow("-15m over midnight")
            << QDateTime(day, QTime(0, 10), berlin) << -15 << QDateTime(day.addDays(-1), QTime(23, 55), berlin);
        // addMinutes takes no zone; 60 elapsed minutes back from 03:10 crosses the skipped hour
        // and lands at 01:10.
        QTest::newRow("-1h over the skipped hour") << QDateTime(QDate(2026, 3, 29), QTime(3, 10), berlin) << -60
                                                   << QDateTime(QDate(2026, 3, 29), QTime(1, 10), berlin);
    }
    void presets()
    {
        QFETCH(QDateTime, end);
        QFETCH(int, minutes);
        QFETCH(QDateTime, start);
        QCOMPARE(SheetTimes::addMinutes(double(end.toMSecsSinceEpoch()) / 1000.0, minutes),
            double(start.toMSecsSinceEpoch()) / 1000.0);
    }

    void presetLabels()
    {
        QStringList labels;
        // Each preset is rendered as label=minutes, so one comparison checks both fields and the
        // order.
        for (const StartPreset &preset : SheetValues::startPresets())
            labels.append(preset.label + u'=' + QString::number(preset.minutes));
        // Labels use the Unicode minus sign, not an ASCII hyphen, and run from the longest step to
        // the shortest.
        QCOMPARE(labels.join(u' '), QStringLiteral("\u22122h=-120 \u22121h=-60 \u221230m=-30 \u221215m=-15"));
    }

    // The idle category is left out by its name, not its id.
    void offeredCategories()
    {
        // Only id 15 matches the idle name exactly; "Away" and the copy with a trailing space must
        // stay, so the match is exact and untrimmed.
        const QList<Category> all = {named(1, QStringLiteral("Development")), named(15, QStringLiteral("Away / Break")),
            named(16, QStringLiteral("Away")), named(30, QStringLiteral("Away / Break ")),
            named(21, QStringLiteral("Other"))};
        QList<qint64> ids;
        for (const Category &category : SheetValues::offeredManualCategories(all))
            ids.append(category.id);
        // The surviving categories keep their input order.
        QCOMPARE(ids, (QList<qint64> {1, 16, 30, 21}));

        // Renaming shows the filter follows the name: id 15 called Breaks is offered, while id 1
        // renamed to the idle name is dropped.
        QList<Category> renamed = all;
        renamed[1].name = QStringLiteral("Breaks");
        renamed[0].name = QStringLiteral("Away / Break");
        ids.clear();
        for (const Category &category : SheetValues::offeredManualCategories(renamed))
            ids.append(category.id);
        QCOMPARE(ids, (QList<qint64> {15, 16, 30, 21}));
    }

    void savedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hasNotes");
        // An empty entry saves the fallback title and stores no notes.
        QTest::newRow("empty") << ""
                               << "Manual Activity" << false;
        // Whitespace is not trimmed: three spaces are saved as both the title and the notes.
        QTest::newRow("spaces stay") << "   "
                                     << "   " << true;
        QTest::newRow("one space") << " "
                                   << " " << true;
        QTest::newRow("text") << "Standup"
                              << "Standup" << true;
    }
    void savedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(bool, hasNotes);
        QCOMPARE(SheetValues::savedTitle(typed), title);
        const std::optional<QString> notes = SheetValues::savedNotes(typed);
        QCOMPARE(notes.has_value(), hasNotes);
        if (hasNotes)
            QCOMPARE(*notes, typed);
    }

    void editStartsFromTheRecord_data()
    {
        QTest::addColumn<bool>("hasEnd");
        QTest::addColumn<bool>("hasCategory");
        QTest::addColumn<bool>("hasNotes");
        QTest::addColumn<double>("end");
        QTest::addColumn<qint64>("category");
        QTest::addColumn<QString>("notes");
        // The record's end, category and notes carry over unchanged.
        QTest::newRow("complete") << true << true << true << 1900.5 << qint64(3) << "kept";
        // Without an end, the end becomes the start plus the duration: 1000.25 + 90 = 1090.25.
        QTest::newRow("no end: start + duration") << false << true << true << 1090.25 << qint64(3) << "kept";
        // Without a category the edit falls back to id 21, the id this row name calls Other, and
        // missing notes become an empty string.
        QTest::newRow("no category: Other") << true << false << false << 1900.5 << qint64(21) << "";
    }
    void editStartsFromTheRecord()
    {
        QFETCH(bool, hasEnd);
        QFETCH(bool, hasCategory);
        QFETCH(bool, hasNotes);
        QFETCH(double, end);
        QFETCH(qint64, category);
        QFETCH(QString, notes);
        // Every row shares the same id, start and duration; only the optional fields change from
        // row to row.
        ActivityRecord record;
        record.id = 7;
        record.startTime = 1000.25;
        record.durationSeconds = 90;
        if (hasEnd)
            record.endTime = 1900.5;
        if (hasCategory)
            record.categoryID = 3;
        if (hasNotes)
            record.notes = QStringLiteral("kept");
        // The start is copied from the record in every case, which the next comparison checks.
        const EditActivityValues values = SheetValues::initialEdit(record);
        QCOMPARE(values.start, 1000.25);
        QCOMPARE(values.end, end);
        QCOMPARE(values.categoryID, category);
        QCOMPARE(values.notes, notes);
    }
};

// The class declares Q_OBJECT inside this .cpp, so the generated moc file is included right after
// it.
TIDEWATCH_TEST_MAIN(TestSheetTimes)
#include "tst_sheettimes.moc"
