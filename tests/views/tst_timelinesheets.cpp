/*
 * Qt Test cases that drive the timeline's hour-and-minute picker, the manual-entry sheet and the
 * edit-activity sheet the way a user would, through menus, chips, preset buttons, keys and window
 * closes. Each sheet is built over a fresh window, either directly or through its presenter and
 * factory, and checks what the sheet shows, which callbacks fire, and what a scratch database
 * holds afterwards. Every time is built in Berlin's zone with the helpers below, so menu texts
 * like "2 PM" map to known seconds. The last cases check that sheets fit a low screen, and they
 * save screenshots.
 */
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include "core/CategoryEngine.h"
#include "core/SessionManager.h"
#include "fakes/TestClock.h"
#include "support/ScratchDatabase.h"
#include "support/Styles.h"
#include "support/TestMain.h"
#include "views/common/CategoryChip.h"
#include "views/common/Colors.h"
#include "views/common/FailureLine.h"
#include "views/timeline/EditActivitySheet.h"
#include "views/timeline/HourMinutePicker.h"
#include "views/timeline/ManualEntrySheet.h"
#include "views/timeline/TimelineSheets.h"
#include "app/DashboardWindow.h"
#include "support/CoreServices.h"
#include "views/dashboard/EditCategorySheet.h"
#include "views/focus/TimerSettingsSheet.h"

using namespace Qt::StringLiterals;

namespace {

// All expected times are built in this zone, and initTestCase sets the process zone to match, so
// the sheets' local times and these values agree.
const QTimeZone berlin("Europe/Berlin");
const QDate kDay(2026, 6, 3);

// Converts a Berlin wall-clock time to seconds since the epoch as a double, the unit the sheets
// and the database use; a QTime with seconds, such as 14:23:47, keeps them.
double at(QDate date, QTime time)
{
    return double(QDateTime(date, time, berlin).toMSecsSinceEpoch()) / 1000.0;
}

// Inverse of at(): truncates the seconds to whole milliseconds and shows them in Berlin's zone, so
// failed comparisons print readable local times.
QDateTime local(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000.0), berlin);
}

// Finds the hour or minute combo box inside a named picker; it returns nullptr if the picker is
// missing, and choose() then fails on its QVERIFY.
QComboBox *menu(QWidget *sheet, const char *picker, const char *which)
{
    auto *owner = sheet->findChild<HourMinutePicker *>(QString::fromLatin1(picker));
    return owner ? owner->findChild<QComboBox *>(QString::fromLatin1(which)) : nullptr;
}

// What a user's choice in an open menu does: the entry becomes current and
// the menu announces it.
void choose(QComboBox *box, const QString &entry)
{
    // QVERIFY in a void helper only returns from this helper; the calling test goes on, but it is
    // already marked failed.
    QVERIFY(box);
    const int index = box->findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    // Setting the index alone is not enough: the picker reacts to activated, which is what a
    // user's choice emits, so programmatic index changes such as re-showing a floored minute are
    // not written back.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Assumes the sheet has a "durationText" label; it dereferences the lookup without a check.
QString durationText(QWidget *sheet)
{
    return sheet->findChild<QLabel *>(u"durationText"_s)->text();
}

QPushButton *button(QWidget *sheet, const char *name)
{
    return sheet->findChild<QPushButton *>(QString::fromLatin1(name));
}

void click(QWidget *widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Returns the ids of chosen chips, in child order, read from the digits after the "categoryChip"
// prefix of each chip's object name.
QList<qint64> chosenChips(QWidget *sheet)
{
    QList<qint64> ids;
    for (CategoryChip *chip : sheet->findChildren<CategoryChip *>()) {
        if (chip->isChosen())
            ids.append(chip->objectName().mid(QStringLiteral("categoryChip").size()).toLongLong());
    }
    return ids;
}

// How a sheet goes away without a save: its own button or the desktop's means.
enum class Ending
{
    // Clicks the sheet's own Cancel button.
    cancel,
    // A key press on the sheet, which a QDialog treats as reject.
    escape,
    // close() stands in for the window manager's close button.
    windowClosed
};

void end(QWidget *sheet, Ending ending)
{
    switch (ending) {
    case Ending::cancel:
        click(button(sheet, "cancelButton"));
        break;
    case Ending::escape:
        QTest::keyClick(sheet, Qt::Key_Escape);
        break;
    case Ending::windowClosed:
        sheet->close();
        break;
    }
}

// Records the arguments of one onSave call, so a test can assert on them after the click returns.
struct SaveCall
{
    double start = 0;
    double end = 0;
    qint64 categoryID = 0;
    QString title;
    std::optional<QString> notes;
};

// A tracked, unapproved record (low confidence, needsApproval set) with notes, category 1 and a
// duration in whole seconds between start and end; tests use it as an edit sheet's starting point.
ActivityRecord browserRecord(double start, double end)
{
    ActivityRecord record;
    record.appName = u"Firefox"_s;
    record.bundleID = u"org.mozilla.firefox"_s;
    record.windowTitle = u"Pull requests · tidewatch"_s;
    record.url = u"https://github.com/pulls"_s;
    record.urlDomain = u"github.com"_s;
    record.categoryID = 1;
    record.confidence = 0.4;
    record.needsApproval = true;
    record.startTime = start;
    record.endTime = end;
    record.durationSeconds = ActivityRecord::wholeSecondsBetween(start, end);
    record.notes = u"Reviewing the sync branch"_s;
    return record;
}

} // namespace

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need to carry
// it in data rows.
Q_DECLARE_METATYPE(Ending)

class TestTimelineSheets : public QObject
{
    Q_OBJECT

    // The dashboard window the sheets open over.
    std::unique_ptr<QWidget> m_window;

private slots:
    void initTestCase() { setTimeZone("Europe/Berlin"); }
    // Runs before every test function and every data row, so each one opens its sheets over a new,
    // shown 900 x 700 parent window.
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_window->show();
    }
    // Destroying the parent also destroys any sheet parented to it that a test left alive.
    void cleanup() { m_window.reset(); }

    // A choice of hour keeps the exact minute; re-showing the minute menu's
    // floored entry must not write it back.
    void pickerKeepsTheExactMinute()
    {
        HourMinutePicker picker(u"Start"_s);
        QSignalSpy changed(&picker, &HourMinutePicker::timeChanged);
        // Opened at 10:37:12.25: the minute menu steps by five minutes, so it shows 35, the
        // floored entry, while the picker keeps 37; setTime itself emits no timeChanged.
        picker.setTime(at(kDay, QTime(10, 37, 12)) + 0.25);
        auto *hour = picker.findChild<QComboBox *>(u"hourMenu"_s);
        auto *minute = picker.findChild<QComboBox *>(u"minuteMenu"_s);
        QCOMPARE(hour->currentText(), u"10 AM"_s);
        QCOMPARE(minute->currentText(), u"35"_s);
        QCOMPARE(changed.size(), 0);

        choose(hour, u"2 PM"_s);
        QCOMPARE(changed.size(), 1);
        // Choosing 2 PM keeps minute 37 but drops the seconds and the fraction: the new time is
        // exactly 14:37:00.
        QCOMPARE(changed.first().first().toDouble(), at(kDay, QTime(14, 37)));
        QCOMPARE(picker.time(), at(kDay, QTime(14, 37)));
        QCOMPARE(minute->currentText(), u"35"_s);

        choose(minute, u"40"_s);
        QCOMPARE(picker.time(), at(kDay, QTime(14, 40)));
        // The hour menu holds 24 entries and the minute menu 12, one every five minutes.
        QCOMPARE(hour->count(), 24);
        QCOMPARE(minute->count(), 12);
    }

    void pickerIgnoresTheSkippedHour()
    {
        HourMinutePicker picker(u"Start"_s);
        QSignalSpy changed(&picker, &HourMinutePicker::timeChanged);
        // On this day Berlin's clocks skip from 2 AM to 3 AM, so choosing 2 AM names no real time;
        // the picker emits nothing, keeps 1:30 and shows 1 AM again.
        const double before = at(QDate(2026, 3, 29), QTime(1, 30));
        picker.setTime(before);
        auto *hour = picker.findChild<QComboBox *>(u"hourMenu"_s);
        choose(hour, u"2 AM"_s);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(picker.time(), before);
        QCOMPARE(hour->currentText(), u"1 AM"_s);
    }

    void manualEntryOpensAnHourBack()
    {
        // Opened at 14:23:47: the end is that moment and the start one hour back, 13:23:47, so the
        // start minute menu shows the floored 20 and the duration reads 1h 0m.
        ManualEntrySheet sheet(Category::seeded(), at(kDay, QTime(14, 23, 47)), m_window.get());
        QCOMPARE(menu(&sheet, "startPicker", "hourMenu")->currentText(), u"1 PM"_s);
        QCOMPARE(menu(&sheet, "startPicker", "minuteMenu")->currentText(), u"20"_s);
        QCOMPARE(menu(&sheet, "endPicker", "hourMenu")->currentText(), u"2 PM"_s);
        QCOMPARE(durationText(&sheet), u"1h 0m"_s);
        // With the seeded categories, the chip chosen by default is id 4.
        QCOMPARE(chosenChips(&sheet), QList<qint64> {4});
        QVERIFY(button(&sheet, "confirmButton")->isEnabled());
        QVERIFY(!sheet.findChild<CategoryChip *>(u"categoryChip15"_s)); // "Away / Break" is not offered
        // Twenty chips: the seeded list without the idle category that the edit sheet also offers.
        QCOMPARE(sheet.findChildren<CategoryChip *>().size(), 20);
        QCOMPARE(sheet.width(), 520);
        QCOMPARE(sheet.windowModality(), Qt::WindowModal);
    }

    // Opened at 00:30 the start lies on the day before; choosing 1 AM moves it
    // within that day, 23 hours before the end.
    void manualEntryAfterMidnight()
    {
        // Opened at 00:30, the start is 23:30 on the previous day; choosing 1 AM keeps that day,
        // giving 01:30 and an end 23 hours later.
        ManualEntrySheet sheet(Category::seeded(), at(kDay, QTime(0, 30)), m_window.get());
        QCOMPARE(menu(&sheet, "startPicker", "hourMenu")->currentText(), u"11 PM"_s);
        QCOMPARE(menu(&sheet, "startPicker", "minuteMenu")->currentText(), u"30"_s);
        choose(menu(&sheet, "startPicker", "hourMenu"), u"1 AM"_s);
        QCOMPARE(durationText(&sheet), u"23h 0m"_s);
        auto *startField = sheet.findChild<QDateTimeEdit *>(u"startField"_s);
        QCOMPARE(startField->dateTime(), QDateTime(kDay.addDays(-1), QTime(1, 30), berlin));
    }

    // Presets count from the end as it is, over midnight too.
    void presetsAndCrossedTimes()
    {
        // The end is 00:10; each preset sets the start that many minutes before the end instead of
        // adding to the current span.
        ManualEntrySheet sheet(Category::seeded(), at(kDay, QTime(0, 10)), m_window.get());
        SaveCall call;
        sheet.onSave
            = [&call](double start, double end, qint64 id, const QString &title, const std::optional<QString> &notes) {
                  call = {start, end, id, title, notes};
              };
        click(sheet.findChild<QWidget *>(u"preset30"_s));
        // After 30 then 120 the span is 2h 0m, not 2h 30m, which shows that presets replace rather
        // than accumulate.
        click(sheet.findChild<QWidget *>(u"preset120"_s));
        QCOMPARE(durationText(&sheet), u"2h 0m"_s);
        click(sheet.findChild<QWidget *>(u"preset15"_s));
        QCOMPARE(durationText(&sheet), u"15m"_s);
        click(button(&sheet, "confirmButton"));
        // A 15-minute preset from 00:10 gives 23:55 on the day before, so the saved start crosses
        // midnight.
        QCOMPARE(local(call.start), QDateTime(kDay.addDays(-1), QTime(23, 55), berlin));
        QCOMPARE(local(call.end), QDateTime(kDay, QTime(0, 10), berlin));
    }

    void crossedTimesDisableAdd()
    {
        ManualEntrySheet sheet(Category::seeded(), at(kDay, QTime(14, 0)), m_window.get());
        // A start of 15:00 after the 14:00 end shows a dash and disables Add instead of swapping
        // or clamping the times.
        choose(menu(&sheet, "startPicker", "hourMenu"), u"3 PM"_s);
        QCOMPARE(durationText(&sheet), u"—"_s);
        QVERIFY(!button(&sheet, "confirmButton")->isEnabled());
        // The start's time field shows the crossed start, not a clamped one.
        QCOMPARE(sheet.findChild<QDateTimeEdit *>(u"startField"_s)->dateTime(), QDateTime(kDay, QTime(15, 0), berlin));
        // Moving the end past the start to 16:00 restores a 1h 0m span and re-enables Add.
        choose(menu(&sheet, "endPicker", "hourMenu"), u"4 PM"_s);
        QCOMPARE(durationText(&sheet), u"1h 0m"_s);
        QVERIFY(button(&sheet, "confirmButton")->isEnabled());
    }

    // The time fields refuse a start after the end and an end before the start.
    void timeFieldsKeepTheOrder()
    {
        ManualEntrySheet sheet(Category::seeded(), at(kDay, QTime(14, 0)), m_window.get());
        auto *startField = sheet.findChild<QDateTimeEdit *>(u"startField"_s);
        auto *endField = sheet.findChild<QDateTimeEdit *>(u"endField"_s);
        // A start of 15:10 past the 14:00 end is pulled back to the end itself; equal times then
        // read as a dash.
        startField->setDateTime(QDateTime(kDay, QTime(15, 10), berlin));
        QCOMPARE(startField->dateTime(), QDateTime(kDay, QTime(14, 0), berlin));
        QCOMPARE(durationText(&sheet), u"\u2014"_s);
        // Likewise an end before the start is raised to the start, 14:00.
        endField->setDateTime(QDateTime(kDay, QTime(13, 0), berlin));
        QCOMPARE(endField->dateTime(), QDateTime(kDay, QTime(14, 0), berlin));
        endField->setDateTime(QDateTime(kDay, QTime(14, 45), berlin));
        QCOMPARE(durationText(&sheet), u"45m"_s);
        // A valid edit in the time field also updates the end picker's minute menu to 45.
        QCOMPARE(menu(&sheet, "endPicker", "minuteMenu")->currentText(), u"45"_s);
    }

    // Return in the title or the notes saves nothing: neither button is the default.
    void returnDoesNotSave()
    {
        ManualEntrySheet sheet(Category::seeded(), at(kDay, QTime(14, 0)), m_window.get());
        sheet.show();
        int calls = 0;
        sheet.onSave = [&](double, double, qint64, const QString &, const std::optional<QString> &) { ++calls; };
        QTest::keyClick(sheet.findChild<QLineEdit *>(u"titleField"_s), Qt::Key_Return);
        auto *notes = sheet.findChild<QPlainTextEdit *>(u"notesField"_s);
        // The notes field starts two lines tall; six lines are typed below, one plus five
        // Return-separated lines.
        const int twoLines = notes->height();
        QTest::keyClicks(notes, u"one"_s);
        for (int line = 0; line < 5; ++line) {
            QTest::keyClick(notes, Qt::Key_Return);
            QTest::keyClicks(notes, u"more"_s);
        }
        QCOMPARE(calls, 0);
        QVERIFY(sheet.isVisible());
        // The notes grew to four lines and no further.
        QCOMPARE(notes->height() - twoLines, 2 * notes->fontMetrics().lineSpacing());
    }

    void savedTexts_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("savedTitle");
        QTest::addColumn<bool>("hasNotes");
        // An empty title is saved as "Manual Activity" and empty notes as no notes at all.
        QTest::newRow("empty") << ""
                               << ""
                               << "Manual Activity" << false;
        // Whitespace-only text is not trimmed: the title is saved as typed and the notes count as
        // present.
        QTest::newRow("spaces kept") << "   "
                                     << " "
                                     << "   " << true;
        QTest::newRow("typed") << "Team meeting"
                               << "Room 2"
                               << "Team meeting" << true;
    }
    void savedTexts()
    {
        QFETCH(QString, title);
        QFETCH(QString, notes);
        QFETCH(QString, savedTitle);
        QFETCH(bool, hasNotes);
        ManualEntrySheet sheet(Category::seeded(), at(kDay, QTime(14, 0)), m_window.get());
        sheet.show();
        int calls = 0;
        SaveCall call;
        sheet.onSave = [&](double start, double end, qint64 id, const QString &t, const std::optional<QString> &n) {
            ++calls;
            call = {start, end, id, t, n};
        };
        QTest::keyClicks(sheet.findChild<QLineEdit *>(u"titleField"_s), title);
        QTest::keyClicks(sheet.findChild<QPlainTextEdit *>(u"notesField"_s), notes);
        // Clicking chip 2 replaces the default choice of 4, so exactly one chip stays chosen.
        click(sheet.findChild<CategoryChip *>(u"categoryChip2"_s));
        QCOMPARE(chosenChips(&sheet), QList<qint64> {2});
        click(button(&sheet, "confirmButton"));
        QCOMPARE(calls, 1);
        QCOMPARE(call.title, savedTitle);
        QCOMPARE(call.categoryID, qint64(2));
        QCOMPARE(call.notes.has_value(), hasNotes);
        if (hasNotes)
            QCOMPARE(*call.notes, notes);
        // Saving only calls onSave; closing is left to whoever presented the sheet.
        QVERIFY(sheet.isVisible()); // a sheet never closes itself
    }

    // Through the presenter: the entry is stored as a manual record, the
    // screen hears it landed, and the sheet closes.
    void presentedSaveStoresAndCloses()
    {
        ScratchDatabase db;
        TestClock clock(at(kDay, QTime(14, 23, 47)));
        QList<bool> saved;
        int closed = 0;
        // The presenter wires the sheet to the database and the clock; the first callback receives
        // whether the insert succeeded, the second counts closes.
        QPointer<ManualEntrySheet> sheet = presentManualEntry(
            m_window.get(), db.db(), db->fetchCategories(), clock, [&](bool inserted) { saved.append(inserted); },
            [&] { ++closed; });
        QVERIFY(sheet->isVisible());
        QTest::keyClicks(sheet->findChild<QLineEdit *>(u"titleField"_s), u"Dentist"_s);
        click(sheet->findChild<QWidget *>(u"preset30"_s));
        // With the clock at 14:23:47, the 30-minute preset gives a start of 13:53:47 and a
        // duration of 1800 seconds.
        click(button(sheet, "confirmButton"));
        QCOMPARE(saved, QList<bool> {true});
        // A successful save does not count as a close; that callback is kept for endings without a
        // save.
        QCOMPARE(closed, 0);
        QVERIFY(!sheet || !sheet->isVisible());
        // The sheet is destroyed after the event loop runs, so QTRY_VERIFY polls until the
        // QPointer goes null.
        QTRY_VERIFY(!sheet);

        const QList<ActivityRecord> rows = db->fetchActivities(0, 1e12);
        QCOMPARE(rows.size(), 1);
        const ActivityRecord &row = rows.first();
        QVERIFY(row.isManual);
        QVERIFY(row.isApproved);
        QCOMPARE(row.appName, u"Dentist"_s);
        // With no chip touched, the default category 4 is stored.
        QCOMPARE(row.categoryID, std::optional<qint64>(4));
        QCOMPARE(row.startTime, at(kDay, QTime(13, 53, 47)));
        QCOMPARE(*row.endTime, at(kDay, QTime(14, 23, 47)));
        QCOMPARE(row.durationSeconds, 1800);
        // No notes typed means the stored notes stay empty, not an empty string.
        QVERIFY(!row.notes);
    }

    // The default category was deleted: nothing is chosen, the sheet still
    // passes 4, and the entry lands under "Other" instead of being lost.
    void saveIntoDeletedCategoryLandsUnderOther()
    {
        ScratchDatabase db;
        // Removes the category the sheet would choose by default, so no chip matches it.
        db->deleteCategory(4);
        TestClock clock(at(kDay, QTime(9, 0)));
        QList<bool> saved;
        QPointer<ManualEntrySheet> sheet = presentManualEntry(
            m_window.get(), db.db(), db->fetchCategories(), clock, [&](bool ok) { saved.append(ok); });
        QVERIFY(chosenChips(sheet).isEmpty());
        click(button(sheet, "confirmButton"));
        QCOMPARE(saved, QList<bool> {true});
        const QList<ActivityRecord> rows = db->fetchActivities(0, 1e12);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().categoryID, std::optional<qint64>(Category::otherID));
        QCOMPARE(rows.first().appName, u"Manual Activity"_s);
    }

    // A refused insert keeps the sheet open with what was entered and says
    // why, so Add Activity can be pressed again.
    void failedInsertKeepsTheSheetOpen()
    {
        ScratchDatabase db;
        // A trigger that aborts every insert into activities makes the presenter's insert fail
        // without any change to the sheet.
        db->exec(u"CREATE TRIGGER refuse BEFORE INSERT ON activities BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
        TestClock clock(at(kDay, QTime(9, 0)));
        QList<bool> saved;
        QPointer<ManualEntrySheet> sheet = presentManualEntry(
            m_window.get(), db.db(), db->fetchCategories(), clock, [&](bool ok) { saved.append(ok); });
        QTest::keyClicks(sheet->findChild<QLineEdit *>(u"titleField"_s), u"Dentist"_s);
        click(button(sheet, "confirmButton"));
        QCOMPARE(saved, QList<bool> {false});
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(sheet->findChild<QLineEdit *>(u"titleField"_s)->text(), u"Dentist"_s);
        // The failure line explains the refusal, and the title stays as typed so the user can try
        // again.
        QCOMPARE(sheet->failureLine()->text(), u"Could not save: the database refused the change."_s);
        QVERIFY(sheet->failureLine()->isVisible());

        // With the trigger gone, the same sheet saves on a second press and then closes, leaving
        // exactly one row.
        db->exec(u"DROP TRIGGER refuse"_s);
        click(button(sheet, "confirmButton"));
        QCOMPARE(saved, (QList<bool> {false, true}));
        QTRY_VERIFY(!sheet);
        QCOMPARE(db->fetchActivities(0, 1e12).size(), 1);
    }

    // Cancel closes through the presenter; Esc and the window's close button
    // are the desktop's own dismissal. Neither stores anything or reports a save.
    void cancelAndEscapeStoreNothing_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::newRow("Cancel") << Ending::cancel;
        QTest::newRow("Esc") << Ending::escape;
        QTest::newRow("window closed") << Ending::windowClosed;
    }
    void cancelAndEscapeStoreNothing()
    {
        QFETCH(Ending, ending);
        ScratchDatabase db;
        TestClock clock(at(kDay, QTime(9, 0)));
        int saved = 0;
        int closed = 0;
        QPointer<ManualEntrySheet> sheet = presentManualEntry(
            m_window.get(), db.db(), db->fetchCategories(), clock, [&](bool) { ++saved; }, [&] { ++closed; });
        QTest::keyClicks(sheet->findChild<QLineEdit *>(u"titleField"_s), u"Lunch"_s);
        end(sheet, ending);
        // All three endings tear the sheet down after the event loop runs, hence the polling wait.
        QTRY_VERIFY(!sheet);
        QCOMPARE(saved, 0);
        QCOMPARE(closed, 1);
        QVERIFY(db->fetchActivities(0, 1e12).isEmpty());
    }

    // The builders the screen opens and closes itself: buttons only report,
    // and Esc rejects the dialog without a callback.
    void buildersOnlyReport()
    {
        ScratchDatabase db;
        TestClock clock(at(kDay, QTime(14, 23, 47)));
        QList<double> starts;
        int cancels = 0;
        // A factory builds a bare sheet that the caller owns; its opening time comes from the
        // clock, so the start reported is 13:23:47, an hour before the clock's now, not the other
        // time passed in.
        std::unique_ptr<QDialog> manual(manualEntrySheetFactory(clock)(
            m_window.get(), at(QDate(2026, 5, 1), QTime(12, 0)), db->fetchCategories(),
            [&](double start, double, qint64, const QString &, const std::optional<QString> &) {
                starts.append(start);
            },
            [&] { ++cancels; }));
        manual->open();
        click(button(manual.get(), "confirmButton"));
        // Confirm and Cancel only call their callbacks; the dialog stays visible because closing
        // belongs to the caller.
        click(button(manual.get(), "cancelButton"));
        QCOMPARE(starts, QList<double> {at(kDay, QTime(13, 23, 47))});
        QCOMPARE(cancels, 1);
        QVERIFY(manual->isVisible());
        QSignalSpy rejected(manual.get(), &QDialog::rejected);
        // Esc rejects the dialog through QDialog's own handling and does not call the cancel
        // callback, so the count stays at 1.
        QTest::keyClick(manual.get(), Qt::Key_Escape);
        QCOMPARE(rejected.size(), 1);
        QCOMPARE(cancels, 1);

        const qint64 id = db->insertActivity(browserRecord(at(kDay, QTime(10, 0)), at(kDay, QTime(10, 30))));
        int done = 0;
        // This factory's argument is null here, and the builder takes the database handle;
        // confirming writes the chosen category straight to the database and then calls the done
        // callback.
        std::unique_ptr<QDialog> edit(editActivitySheetFactory(nullptr)(
            m_window.get(), *db->fetchActivity(id), db->fetchCategories(), db.db(), [&] { ++done; }));
        edit->open();
        click(edit->findChild<CategoryChip *>(u"categoryChip6"_s));
        click(button(edit.get(), "confirmButton"));
        QCOMPARE(done, 1);
        QVERIFY(edit->isVisible());
        QCOMPARE(db->fetchActivity(id)->categoryID, std::optional<qint64>(6));
    }

    // Save writes the category (approved), the times and the notes; the
    // summary icon follows the chosen chip; onDone comes after the writes.
    void editSavesInOrder()
    {
        ScratchDatabase db;
        // The record runs from 10:00 to 10:45:30, so the sheet opens showing 45m with its category
        // 1 chosen.
        const qint64 id = db->insertActivity(browserRecord(at(kDay, QTime(10, 0)), at(kDay, QTime(10, 45, 30))));
        const ActivityRecord record = *db->fetchActivity(id);
        std::optional<ActivityRecord> seenAtDone;
        int dismissed = 0;
        QPointer<EditActivitySheet> sheet = presentEditActivity(
            m_window.get(), db.db(), db->fetchCategories(), record, nullptr,
            [&] { seenAtDone = db->fetchActivity(id); }, [&] { ++dismissed; });
        // A tracked record shows its app summary and no manual badge.
        QVERIFY(!sheet->findChild<QWidget *>(u"manualBadge"_s));
        QVERIFY(sheet->findChild<QWidget *>(u"summaryApp"_s));
        QCOMPARE(durationText(sheet), u"45m"_s);
        QCOMPARE(sheet->findChildren<CategoryChip *>().size(), 21); // the idle category too
        QCOMPARE(chosenChips(sheet), QList<qint64> {1});
        // The summary icon text is saved so the next step can check that it follows the chosen
        // chip.
        const QString devIcon = sheet->findChild<QLabel *>(u"summaryIcon"_s)->text();

        click(sheet->findChild<CategoryChip *>(u"categoryChip3"_s));
        QVERIFY(sheet->findChild<QLabel *>(u"summaryIcon"_s)->text() != devIcon);
        // A start of 9 AM keeps minute 0, and an end minute of 50 keeps hour 10 but drops the :30
        // seconds, giving 9:00 to 10:50, or 1h 50m.
        choose(menu(sheet, "startPicker", "hourMenu"), u"9 AM"_s);
        choose(menu(sheet, "endPicker", "minuteMenu"), u"50"_s);
        QCOMPARE(durationText(sheet), u"1h 50m"_s);
        auto *notes = sheet->findChild<QPlainTextEdit *>(u"notesField"_s);
        QCOMPARE(notes->toPlainText(), u"Reviewing the sync branch"_s);
        notes->selectAll();
        QTest::keyClicks(notes, u"Merged it"_s);
        click(button(sheet, "confirmButton"));

        QVERIFY(seenAtDone);
        QCOMPARE(seenAtDone->categoryID, std::optional<qint64>(3));
        QVERIFY(seenAtDone->isApproved);
        QVERIFY(!seenAtDone->needsApproval);
        QCOMPARE(seenAtDone->startTime, at(kDay, QTime(9, 0)));
        QCOMPARE(*seenAtDone->endTime, at(kDay, QTime(10, 50)));
        // 6600 seconds is the 110 minutes from 9:00 to 10:50.
        QCOMPARE(seenAtDone->durationSeconds, 6600);
        QCOMPARE(seenAtDone->notes, std::optional<QString>(u"Merged it"_s));
        QTRY_VERIFY(!sheet);
        // A save closes the sheet without calling the dismissed callback.
        QCOMPARE(dismissed, 0);
    }

    // An emptied notes field leaves the stored notes; an unchanged save still
    // approves the record and rewrites its times.
    void emptiedNotesAreKept()
    {
        ScratchDatabase db;
        const qint64 id = db->insertActivity(browserRecord(at(kDay, QTime(10, 0)), at(kDay, QTime(10, 30))));
        int done = 0;
        QPointer<EditActivitySheet> sheet = presentEditActivity(
            m_window.get(), db.db(), db->fetchCategories(), *db->fetchActivity(id), nullptr, [&] { ++done; });
        // Clearing the field does not delete notes: an empty field is treated as no change.
        sheet->findChild<QPlainTextEdit *>(u"notesField"_s)->clear();
        click(button(sheet, "confirmButton"));
        QCOMPARE(done, 1);
        const ActivityRecord row = *db->fetchActivity(id);
        QCOMPARE(row.notes, std::optional<QString>(u"Reviewing the sync branch"_s));
        QVERIFY(row.isApproved);
        QVERIFY(!row.needsApproval);
        // Even an unchanged save rewrites the span, 30 minutes giving 1800 seconds, and marks the
        // record approved.
        QCOMPARE(row.durationSeconds, 1800);
    }

    void editCancelAndEscapeWriteNothing_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::newRow("Cancel") << Ending::cancel;
        QTest::newRow("Esc") << Ending::escape;
        QTest::newRow("window closed") << Ending::windowClosed;
    }
    void editCancelAndEscapeWriteNothing()
    {
        QFETCH(Ending, ending);
        // Cancel is the sheet's own button; Esc and a window close come from the desktop, and the
        // two routes report through different callbacks.
        const bool byDesktop = ending != Ending::cancel;
        ScratchDatabase db;
        const qint64 id = db->insertActivity(browserRecord(at(kDay, QTime(10, 0)), at(kDay, QTime(10, 30))));
        const ActivityRecord before = *db->fetchActivity(id);
        int done = 0;
        int dismissed = 0;
        QPointer<EditActivitySheet> sheet = presentEditActivity(
            m_window.get(), db.db(), db->fetchCategories(), before, nullptr, [&] { ++done; }, [&] { ++dismissed; });
        // Changes to chip and start that should all be discarded.
        click(sheet->findChild<CategoryChip *>(u"categoryChip5"_s));
        choose(menu(sheet, "startPicker", "hourMenu"), u"8 AM"_s);
        end(sheet, ending);
        QTRY_VERIFY(!sheet);
        // Cancel reports through the done callback, while desktop endings report through the
        // dismissed callback; neither writes.
        QCOMPARE(done, byDesktop ? 0 : 1);
        QCOMPARE(dismissed, byDesktop ? 1 : 0);
        // The record compares equal to the copy taken before the sheet opened, so no field
        // changed.
        QCOMPARE(*db->fetchActivity(id), before);
    }

    // A record without an end or a category: the end is its start plus its
    // duration, "Other" is chosen, and a zero duration keeps Save off.
    // In both sheets the chosen chip is its colour at 0.3 and every other chip
    // the secondary colour at 0.08, so the choice stands out; clicking another
    // chip moves the tint.
    void sheetChipsTintOnlyTheChosenOne_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("manual entry") << false;
        QTest::newRow("edit") << true;
    }
    void sheetChipsTintOnlyTheChosenOne()
    {
        QFETCH(bool, edit);
        ScratchDatabase db;
        // A manual record in category 4, so both variants start with chip 4 chosen: the edit sheet
        // from the record, the manual sheet by default.
        ActivityRecord record
            = ActivityRecord::manual(at(kDay, QTime(11, 0)), at(kDay, QTime(12, 0)), 4, u"Call"_s, {});
        record.id = db->insertActivity(record);
        std::unique_ptr<QDialog> sheet;
        if (edit)
            sheet = std::make_unique<EditActivitySheet>(
                *db->fetchActivity(record.id), db->fetchCategories(), db.db(), m_window.get());
        else
            sheet = std::make_unique<ManualEntrySheet>(db->fetchCategories(), at(kDay, QTime(14, 0)), m_window.get());
        // Every chip is compared: the chosen one has its own colour at 0.3 opacity, all others a
        // shared secondary colour at 0.08.
        const auto checkTints = [&sheet](qint64 chosen) {
            const QList<CategoryChip *> chips = sheet->findChildren<CategoryChip *>();
            QVERIFY(chips.size() >= 20);
            for (CategoryChip *chip : chips) {
                const bool isChosen = chip->objectName() == u"categoryChip"_s + QString::number(chosen);
                QCOMPARE(chip->fillColour(),
                    isChosen ? Colors::withOpacity(chip->colour(), 0.3)
                             : Colors::withOpacity(Colors::secondaryLabel(), 0.08));
            }
        };
        checkTints(4);
        QTest::mouseClick(sheet->findChild<CategoryChip *>(u"categoryChip2"_s), Qt::LeftButton);
        checkTints(2);
    }

    void editOpenRecordWithoutEndOrCategory()
    {
        ScratchDatabase db;
        // Start and end are equal, and then the end and category are removed before insert, giving
        // an open record with no category.
        ActivityRecord record
            = ActivityRecord::manual(at(kDay, QTime(11, 0)), at(kDay, QTime(11, 0)), 1, u"Call"_s, {});
        record.categoryID.reset();
        record.endTime.reset();
        record.id = db->insertActivity(record);
        EditActivitySheet sheet(*db->fetchActivity(record.id), db->fetchCategories(), db.db(), m_window.get());
        // A manual record shows its badge instead of an app summary.
        QVERIFY(sheet.findChild<QWidget *>(u"manualBadge"_s));
        QVERIFY(!sheet.findChild<QWidget *>(u"summaryApp"_s));
        // A missing category is shown as "Other".
        QCOMPARE(chosenChips(&sheet), QList<qint64> {Category::otherID});
        // With no end, the end is taken as start plus a zero duration, so the span reads as a dash
        // and Save is off.
        QCOMPARE(durationText(&sheet), u"\u2014"_s);
        QVERIFY(!button(&sheet, "confirmButton")->isEnabled());
        // An end minute of 15 moves the end to 11:15, after the 11:00 start, which enables Save.
        choose(menu(&sheet, "endPicker", "minuteMenu"), u"15"_s);
        QVERIFY(button(&sheet, "confirmButton")->isEnabled());
    }

    // The record being tracked, edited: the session manager's next heartbeat
    // keeps the new start; an end before now closes the record there and the
    // same activity continues in a new record.
    void trackedRecordKeepsItsEdit_data()
    {
        QTest::addColumn<bool>("closeEarlier");
        QTest::newRow("new start") << false;
        QTest::newRow("end before now") << true;
    }
    void trackedRecordKeepsItsEdit()
    {
        QFETCH(bool, closeEarlier);
        TestClock clock(at(kDay, QTime(10, 0)));
        // The database and the session manager share the test clock, so record times follow
        // clock.advance.
        ScratchDatabase db(clock);
        CategoryEngine engine;
        SessionManager manager(db.db(), engine, clock);
        const RawActivity terminal {
            u"Terminal"_s, u"org.gnome.Terminal"_s, u"~"_s, std::nullopt, std::nullopt, false, 0};
        // The first observation opens a record at 10:00; processEvents lets any queued work finish
        // before the heartbeats.
        manager.process(terminal);
        QCoreApplication::processEvents();
        // Heartbeats every 30 seconds: a longer silence would read as sleep.
        for (int beat = 0; beat < 40; ++beat) {
            clock.advance(30);
            manager.heartbeat();
        }
        const ActivityRecord open = db->fetchActivities(0, 1e12).first();
        QCOMPARE(open.durationSeconds, 1200);

        QPointer<EditActivitySheet> sheet
            = presentEditActivity(m_window.get(), db.db(), db->fetchCategories(), open, &manager, [] {});
        if (closeEarlier)
            choose(menu(sheet, "endPicker", "minuteMenu"), u"10"_s);
        else
            choose(menu(sheet, "startPicker", "hourMenu"), u"9 AM"_s);
        click(button(sheet, "confirmButton"));

        // One more beat to 10:20:30 and the same app seen again show whether the manager keeps the
        // edit or overwrites it.
        clock.advance(30);
        manager.heartbeat();
        manager.process(terminal);
        QCoreApplication::processEvents();
        const QList<ActivityRecord> rows = db->fetchActivities(0, 1e12);
        if (closeEarlier) {
            QCOMPARE(rows.size(), 2);
            QCOMPARE(rows.at(0).startTime, at(kDay, QTime(10, 0)));
            QCOMPARE(*rows.at(0).endTime, at(kDay, QTime(10, 10)));
            QCOMPARE(rows.at(0).durationSeconds, 600);
            // The edited record ends at 10:10 (600 seconds); the activity continues in a new
            // record starting at the clock's 10:20:30, which becomes the current session.
            QCOMPARE(rows.at(1).startTime, at(kDay, QTime(10, 20, 30)));
            QCOMPARE(manager.currentSession()->id, rows.at(1).id);
        } else {
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows.at(0).startTime, at(kDay, QTime(9, 0)));
            QCOMPARE(*rows.at(0).endTime, at(kDay, QTime(10, 20, 30)));
            // The start kept at 9:00 while the heartbeat extended the end to 10:20:30, giving 80
            // minutes and 30 seconds.
            QCOMPARE(rows.at(0).durationSeconds, 80 * 60 + 30);
            QCOMPARE(manager.currentSession()->startTime, at(kDay, QTime(9, 0)));
        }
    }

    // Both sheets over a realistic category list, in a light and a dark style.
    // On a 1366 x 768 screen under a 32-point top bar, every sheet opens
    // within the screen's free area with room left for its title bar, a
    // failure line shown: the line and the buttons stay in view, the body
    // scrolls. Run on that screen by views/tst_timelinesheets_1366x768.
    void everySheetFitsALowScreen_data()
    {
        QTest::addColumn<QString>("sheet");
        for (const char *sheet : {"add activity", "edit activity", "category", "timer settings"})
            QTest::newRow(sheet) << QString::fromLatin1(sheet);
    }
    void everySheetFitsALowScreen()
    {
        QFETCH(QString, sheet);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // The checks depend on exact geometry, so the test skips unless the primary screen's free
        // area is 1366 x 736 below a 32-point bar.
        if (available != QRect(0, 32, 1366, 736))
            QSKIP("runs on the 1366 x 768 screen of views/tst_timelinesheets_1366x768");
        // The parent sits 48 points below the bar's bottom edge at the size the dashboard window
        // would open with on this screen.
        m_window->setGeometry(QRect(QPoint(2, 32 + 48), DashboardWindow::openingSize(available.size())));
        CoreServices core(at(kDay, QTime(14, 0)));
        const QList<Category> categories = core.database->fetchCategories();
        const qint64 id = core.database->insertActivity(browserRecord(at(kDay, QTime(10, 0)), at(kDay, QTime(10, 30))));
        std::unique_ptr<QDialog> dialog;
        FailureLine *failure = nullptr;
        // A database error shown on the sheets that have a failure line, so the line takes its
        // space in the layout.
        const DBError busy = DBError::execFailed(u"locked"_s, 5);
        if (sheet == u"add activity"_s || sheet == u"edit activity"_s) {
            // Both timeline sheets share the TimelineSheet base, which offers showSaveFailure and
            // failureLine.
            TimelineSheet *timeline = sheet == u"add activity"_s
                ? static_cast<TimelineSheet *>(new ManualEntrySheet(categories, core.clock.now(), m_window.get()))
                : new EditActivitySheet(
                    *core.database->fetchActivity(id), categories, core.database.db(), m_window.get());
            dialog.reset(timeline);
            dialog->open();
            timeline->showSaveFailure(busy);
            failure = timeline->failureLine();
        } else if (sheet == u"category"_s) {
            auto *category = new EditCategorySheet(
                categories.first(), [](auto &&...) {}, [] {}, m_window.get());
            dialog.reset(category);
            dialog->open();
            category->showSaveFailure(busy);
            failure = category->failureLine();
        } else {
            // The timer settings sheet has no failure line, so failure stays null and its checks
            // are skipped.
            dialog.reset(new TimerSettingsSheet(core.timer, m_window.get()));
            dialog->open();
        }
        // Geometry is only final after the window is exposed and pending layout events have run.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCoreApplication::processEvents();
        QVERIFY(
            dialog->grab().save(QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS))
                                    .filePath(u"sheet-1366x768-"_s + QString(sheet).replace(u' ', u'-') + u".png"_s)));

        const QRect frame = dialog->frameGeometry();
        const auto where
            = [](const QRect &r) { return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
        QVERIFY2(available.contains(frame), qPrintable(where(frame)));
        // The frame must leave the title bar allowance free within the available height, not only
        // fit inside it.
        QVERIFY2(frame.height() + DashboardWindow::TitleBarAllowance <= available.height(), qPrintable(where(frame)));
        if (failure)
            QVERIFY(failure->isVisible());
        // The buttons and the failure line, outside the scrolling body, lie whole in the sheet.
        QList<QWidget *> inView;
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            inView.append(button);
        // A null failure is appended too; the loop below skips it.
        inView.append(failure);
        for (QWidget *widget : inView) {
            // Only direct children of the dialog are checked, so buttons inside the scrolling
            // body, which may lie out of view, are skipped.
            if (!widget || !widget->isVisible() || widget->parentWidget() != dialog.get())
                continue;
            // Maps the widget's origin into dialog coordinates so its full rectangle can be tested
            // against the dialog's own rect.
            const QRect place(widget->mapTo(dialog.get(), QPoint()), widget->size());
            QVERIFY2(dialog->rect().contains(place), qPrintable(widget->objectName() + u" at "_s + where(place)));
        }
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        // Switches the application's style for this row; the call at the end puts back the light
        // style for the tests that follow.
        useStyle(dark);
        ScratchDatabase db;
        const QList<Category> categories = db->fetchCategories();
        const QString suffix = dark ? u"dark"_s : u"light"_s;

        ManualEntrySheet manual(categories, at(kDay, QTime(14, 23, 47)), m_window.get());
        manual.show();
        QTest::keyClicks(manual.findChild<QLineEdit *>(u"titleField"_s), u"Planning with the design team"_s);
        QVERIFY(manual.grab().save(QDir(TIDEWATCH_SCREENSHOTS).filePath(u"sheet_manual_entry_%1.png"_s.arg(suffix))));

        // An unapproved tracked record with odd seconds, so the sheet shows its summary and a
        // rounded span.
        const qint64 id = db->insertActivity(browserRecord(at(kDay, QTime(10, 2, 5)), at(kDay, QTime(10, 47, 40))));
        EditActivitySheet edit(*db->fetchActivity(id), categories, db.db(), m_window.get());
        edit.show();
        QVERIFY(edit.grab().save(QDir(TIDEWATCH_SCREENSHOTS).filePath(u"sheet_edit_activity_%1.png"_s.arg(suffix))));

        // A manual record shows the manual badge, which gives the third screenshot its own layout.
        ActivityRecord manualRecord
            = ActivityRecord::manual(at(kDay, QTime(12, 0)), at(kDay, QTime(12, 45)), 9, u"Lunch with Sam"_s, {});
        EditActivitySheet editManual(
            *db->fetchActivity(db->insertActivity(manualRecord)), categories, db.db(), m_window.get());
        editManual.show();
        QVERIFY(
            editManual.grab().save(QDir(TIDEWATCH_SCREENSHOTS).filePath(u"sheet_edit_manual_%1.png"_s.arg(suffix))));
        // Restores the light style even after the dark row, so later tests do not inherit it.
        useStyle(false);
    }
};

// The project's main macro builds the application object and runs this test class.
TIDEWATCH_TEST_MAIN(TestTimelineSheets)
#include "tst_timelinesheets.moc"
