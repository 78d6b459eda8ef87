// What a screen reader is told, in the order it is told: a refused change is
// announced wherever the keyboard is; a list that takes the focus tells the
// item the keyboard is on last, so that the day or card is heard rather than
// the list; a tab chosen in the sidebar with an arrow key is one focus.
//
// Qt tells assistive technology nothing until the desktop's accessibility
// bus is on, so this program runs on a private X server beside such a bus
// (test_accessible_events.sh), the events caught before they reach it.
#include "support/AccessibleEvents.h"
#include "support/CoreServices.h"
#include "support/KeyboardSupport.h"
#include "support/ShownDashboard.h"
#include "support/TestMain.h"
#include "support/WriteBlockers.h"
#include "views/common/FailureLine.h"
#include "views/common/SelectedDay.h"
#include "views/calendar/MonthGrid.h"
#include "views/common/CategoryChip.h"
#include "views/dashboard/DashTab.h"
#include "views/dashboard/DashboardView.h"
#include "views/dashboard/PendingApprovalCard.h"
#include "views/dashboard/PendingReviewView.h"
#include "views/dashboard/ReviewButton.h"
#include "views/focus/FocusView.h"
#include "views/focus/TaskSection.h"
#include "views/focus/TodoRow.h"
#include "views/timeline/ActivityListSection.h"
#include "views/timeline/ChapterDetailPanel.h"
#include "views/timeline/EditActivitySheet.h"
#include "views/timeline/HourGridCanvas.h"
#include "views/timeline/ManualEntrySheet.h"
#include "views/timeline/TimelineView.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QSignalSpy>
#include <QThreadPool>

using namespace Qt::StringLiterals;
using namespace KeyboardSupport;

namespace {

struct Fixture : ShownDashboard
{
    QListWidget *tabs() const { return view.findChild<QListWidget *>(u"dashboardTabList"_s); }
    TimelineView *timeline() const { return view.findChild<TimelineView *>(); }
};

// Lets what the last key or focus change queued run out.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

// Whether a notice of that text came on the bus.
bool told(const AccessibleEvents &events, const QString &text)
{
    for (const AccessibleEvent &e : events.ofType(QAccessible::ObjectShow))
        if (e.role == QAccessible::Notification && (e.name == text || e.description == text))
            return true;
    return false;
}

} // namespace

class TestAccessibleEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setTimeZone("Europe/Berlin");
        // Qt's bridge turns on once the bus has said it is on.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
    }

    // A chip answered on a review card under another program's write lock:
    // the failure line comes on the bus as a notice that names the reason,
    // and a second refusal while the line is up is announced again.
    void aRefusalIsAnnounced()
    {
        AccessibleEvents events;
        CoreServices services(at(15));
        services.database->setBusyTimeout(100);
        LockHolder lock(services.database.path());
        ActivityRecord unsure = tracked(7, 0, 90, u"Mystery"_s, 3);
        unsure.isApproved = false;
        unsure.needsApproval = true;
        unsure.confidence = 0.3;
        services.database->insertActivity(unsure);
        PendingReviewView view(services.database.db(), services.database->fetchCategories(), services.sessionManager);
        showActive(view, {900, 700});
        QTRY_COMPARE(view.cards().size(), 1);
        QTRY_VERIFY(!view.isLoading());
        QAbstractButton *chip = view.cards().constFirst()->findChildren<QAbstractButton *>(u"reviewChip"_s).value(4);

        lock.block();
        for (int refusal = 1; refusal <= 2; ++refusal) {
            events.clear();
            QTest::mouseClick(chip, Qt::LeftButton);
            FailureLine *line = view.failureLine();
            QVERIFY(line->isVisible());
            QVERIFY2(line->text().contains(u"locked"_s), qPrintable(line->text()));
            int told = 0;
            for (const AccessibleEvent &e : events.ofType(QAccessible::ObjectShow))
                if (e.object == line && e.role == QAccessible::Notification && e.name == u"Not saved"_s
                    && e.description == line->text())
                    ++told;
            QVERIFY2(told == 1,
                qPrintable(u"refusal %1 told %2 times: %3"_s.arg(refusal).arg(told).arg(
                    events.describe(QAccessible::ObjectShow))));
        }
        lock.release();
        view.close();
        QThreadPool::globalInstance()->waitForDone();
    }

    // Space on a filter or view mode button of the timeline checks it once:
    // a screen reader speaks every change of the focused button's check, so a
    // flip and back on the way is heard three times.
    void aFilterButtonPressedChangesItsCheckOnce_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("changes");
        // The day opens on the hour grid.
        QTest::newRow("another view mode") << u"listModeButton"_s << 1;
        QTest::newRow("another duration") << u"duration30"_s << 1;
        // Qt unchecks the chosen one first; it is put back.
        QTest::newRow("the chosen duration") << u"duration0"_s << 2;
    }
    void aFilterButtonPressedChangesItsCheckOnce()
    {
        QFETCH(QString, button);
        QFETCH(int, changes);
        AccessibleEvents events;
        CoreServices services(at(15));
        SelectedDay day {kToday};
        TimelineView view(services.database.db(), services.database->fetchCategories(), day, services.clock);
        showActive(view, {1000, 700});
        auto *pressed = view.findChild<QAbstractButton *>(button);
        pressed->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(pressed, Qt::Key_Space);
        QVERIFY(pressed->isChecked());
        int seen = 0;
        for (const AccessibleEvent &event : events.ofType(QAccessible::StateChanged))
            seen += event.object == pressed;
        QCOMPARE(seen, changes);
        view.close();
        QThreadPool::globalInstance()->waitForDone();
    }

    // Tab into the month, the hour grid, the timeline's list, the sidebar:
    // the last focus told is an item of the list, the one the keyboard is on.
    void aListTakingTheFocusTellsItsItemLast_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("month grid") << u"month"_s;
        QTest::newRow("hour grid") << u"canvas"_s;
        QTest::newRow("timeline list") << u"list"_s;
        QTest::newRow("sidebar tabs") << u"tabs"_s;
    }
    void aListTakingTheFocusTellsItsItemLast()
    {
        QFETCH(QString, place);
        AccessibleEvents events;
        Fixture f;
        f.database->insertActivity(tracked(9, 0, 1800, u"Writer"_s));
        f.database->insertActivity(tracked(10, 0, 1800, u"Sheets"_s, 3));
        f.show();
        QWidget *list = nullptr;
        if (place == u"month"_s) {
            f.view.selectTab(DashTab::calendar);
            list = f.view.findChild<MonthGrid *>();
        } else if (place == u"tabs"_s) {
            list = f.tabs();
        } else {
            QTRY_VERIFY(!f.timeline()->activities().isEmpty());
            if (place == u"list"_s) {
                f.timeline()->dispatch(TimelineEvent::ViewModeSelected {TimelineViewMode::list});
                list = f.timeline()->findChild<ActivityListSection *>()->listView();
            } else {
                list = f.timeline()->findChild<HourGridCanvas *>();
            }
        }
        QVERIFY(list);
        // From elsewhere, as Tab comes in.
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        settle();
        events.clear();
        list->setFocus(Qt::TabFocusReason);
        settle();
        const QList<AccessibleEvent> focus = events.ofType(QAccessible::Focus);
        QVERIFY2(!focus.isEmpty(), "no focus told");
        const AccessibleEvent &last = focus.constLast();
        QVERIFY2(last.object == list && last.child >= 0, qPrintable(events.describe(QAccessible::Focus)));
        QVERIFY2(!last.name.isEmpty() && last.name != list->accessibleName(), qPrintable(last.name));
    }

    // Return on a card opens its panel beside the keyboard, which stays on
    // the card: the panel is told. A chip of the panel moves the chapter and
    // closes it: where the records went is told.
    void aPanelIsToldAsItOpensAndAsAChangeClosesIt()
    {
        AccessibleEvents events;
        Fixture f;
        f.database->insertActivity(tracked(9, 0, 1800, u"Writer"_s));
        f.show();
        QTRY_VERIFY(!f.timeline()->activities().isEmpty());
        auto *canvas = f.timeline()->findChild<HourGridCanvas *>();
        canvas->setFocus(Qt::TabFocusReason);
        settle();
        const auto told = [&events](const QString &text) {
            for (const AccessibleEvent &e : events.ofType(QAccessible::ObjectShow))
                if (e.role == QAccessible::Notification && e.name == text)
                    return true;
            return false;
        };
        events.clear();
        QTest::keyClick(canvas, Qt::Key_Return);
        settle();
        QVERIFY2(told(u"Detail: Writer window"_s), qPrintable(events.describe(QAccessible::ObjectShow)));
        QVERIFY(canvas->hasFocus());

        auto *panel = f.timeline()->findChild<ChapterDetailPanel *>();
        QVERIFY(panel);
        CategoryChip *chip = panel->findChildren<CategoryChip *>().value(2);
        QVERIFY(chip);
        events.clear();
        QTest::mouseClick(chip, Qt::LeftButton);
        settle();
        QVERIFY2(told(u"Moved to "_s + chip->label()), qPrintable(events.describe(QAccessible::ObjectShow)));
    }

    // Tab into a sheet's categories from the control before them: the
    // keyboard lands on the chosen category, and that is the one focus told.
    // From a chip an arrow moved to, Tab goes on to the notes and Shift+Tab
    // comes back to it.
    void aSheetsCategoriesAreEnteredAtTheChosenOne_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("add activity") << false;
        QTest::newRow("edit activity") << true;
    }
    void aSheetsCategoriesAreEnteredAtTheChosenOne()
    {
        QFETCH(bool, edit);
        AccessibleEvents events;
        CoreServices services(at(15));
        const QList<Category> categories = services.database->fetchCategories();
        QWidget window;
        showActive(window, {900, 700});
        std::unique_ptr<QDialog> sheet;
        QWidget *before = nullptr;
        // Learning is the manual entry's own choice; the edited record is filed under Communication.
        const qint64 chosen = edit ? 6 : 4;
        if (edit) {
            const qint64 id = services.database->insertActivity(tracked(9, 0, 1800, u"Mail"_s, chosen));
            sheet = std::make_unique<EditActivitySheet>(
                *services.database->fetchActivity(id), categories, services.database.db(), &window);
            before = sheet->findChild<QWidget *>(u"endField"_s);
        } else {
            sheet = std::make_unique<ManualEntrySheet>(categories, at(15), &window);
            before = sheet->findChild<QLineEdit *>(u"titleField"_s);
        }
        sheet->open();
        QVERIFY(QTest::qWaitForWindowActive(sheet.get()));
        before->setFocus(Qt::TabFocusReason);
        settle();
        events.clear();
        for (int tabs = 0; tabs < 4 && !qobject_cast<CategoryChip *>(QApplication::focusWidget()); ++tabs) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
        }
        auto *chip = qobject_cast<CategoryChip *>(QApplication::focusWidget());
        QVERIFY(chip);
        QCOMPARE(chip->objectName(), u"categoryChip%1"_s.arg(chosen));
        QStringList chipsTold;
        for (const AccessibleEvent &e : events.ofType(QAccessible::Focus))
            if (qobject_cast<CategoryChip *>(e.object))
                chipsTold.append(e.name);
        QVERIFY2(chipsTold == QStringList {chip->label()}, qPrintable(u"told: "_s + chipsTold.join(u", "_s)));

        QTest::keyClick(chip, Qt::Key_Right);
        auto *moved = qobject_cast<CategoryChip *>(QApplication::focusWidget());
        QVERIFY(moved && moved != chip);
        QTest::keyClick(moved, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), sheet->findChild<QWidget *>(u"notesField"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), moved);
    }

    // What a press changed away from the button that was pressed is told:
    // a sheet's save (the sheet closes), the review list shown beside the
    // sidebar's button, old data deleted or found missing.
    void whatAPressChangedIsTold_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("heard");
        QTest::newRow("add activity") << u"add"_s << u"Activity added"_s;
        QTest::newRow("edit activity") << u"edit"_s << u"Activity updated"_s;
        QTest::newRow("review activities") << u"review"_s << u"Review Activities"_s;
        QTest::newRow("delete old data") << u"deleteOlderThan3Months"_s
                                         << u"Deleted 2 activities older than 3 months"_s;
        QTest::newRow("nothing old to delete")
            << u"deleteOlderThan1Year"_s << u"No activities older than 1 year to delete"_s;
    }
    void whatAPressChangedIsTold()
    {
        QFETCH(QString, press);
        QFETCH(QString, heard);
        AccessibleEvents events;
        Fixture f;
        const qint64 id = f.database->insertActivity(tracked(9, 0, 1800, u"Writer"_s));
        for (const int days : {100, 120})
            f.database->insertActivity(tracked(kToday.addDays(-days), 9, 0, 600, u"Old"_s));
        ActivityRecord waiting = tracked(10, 0, 600, u"Unsure"_s);
        waiting.isApproved = false;
        waiting.needsApproval = true;
        f.database->insertActivity(waiting);
        f.sessionManager.refreshApprovalCount();
        f.show();
        QAbstractButton *button = nullptr;
        if (press == u"add"_s || press == u"edit"_s) {
            QTRY_VERIFY(!f.timeline()->activities().isEmpty());
            if (press == u"add"_s) {
                f.timeline()->findChild<QAbstractButton *>(u"addManualButton"_s)->click();
                QTRY_VERIFY(f.timeline()->sheet());
                f.timeline()->sheet()->findChild<QLineEdit *>(u"titleField"_s)->setText(u"Standup"_s);
            } else {
                f.timeline()->dispatch(TimelineEvent::EditRequested {*f.database->fetchActivity(id)});
                QTRY_VERIFY(f.timeline()->sheet());
            }
            QVERIFY(QTest::qWaitForWindowActive(f.timeline()->sheet()));
            button = f.timeline()->sheet()->findChild<QAbstractButton *>(u"confirmButton"_s);
        } else if (press == u"review"_s) {
            QTRY_VERIFY(f.view.findChild<ReviewButton *>()->isVisible());
            button = f.view.findChild<ReviewButton *>();
        } else {
            f.view.selectTab(DashTab::settings);
            button = f.view.findChild<QAbstractButton *>(press);
        }
        QVERIFY(button);
        button->setFocus(Qt::TabFocusReason);
        settle();
        events.clear();
        QTest::keyClick(button, Qt::Key_Space);
        settle();
        QVERIFY2(told(events, heard), qPrintable(events.describe(QAccessible::ObjectShow)));
    }

    // Down three times and Up three times in the sidebar: each is one focus
    // told, on the row of the tab it chose, however the tab's view is built,
    // and the build's naming of controls not yet on screen is kept off the bus.
    void aTabChosenByAnArrowIsOneFocus()
    {
        AccessibleEvents events;
        Fixture f;
        f.show();
        f.tabs()->setFocus(Qt::TabFocusReason);
        settle();
        for (const int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}) {
            events.clear();
            QTest::keyClick(f.tabs(), Qt::Key(key));
            settle();
            const QList<AccessibleEvent> focus = events.ofType(QAccessible::Focus);
            const QString chosen = dashTabTitle(f.view.shownTab());
            int names = 0, told = 0;
            for (const AccessibleEvent &e : events.all())
                if (e.type == QAccessible::NameChanged || e.type == QAccessible::DescriptionChanged) {
                    ++names;
                    told += e.told;
                }
            // Building the tab names its controls by the dozen before they show;
            // what reaches the bus is only what changes on screen.
            QVERIFY2(told <= 8, qPrintable(u"%1: %2 of %3 name changes told"_s.arg(chosen).arg(told).arg(names)));
            QVERIFY2(focus.size() == 1 && focus.constFirst().name == chosen,
                qPrintable(chosen + u": "_s + events.describe(QAccessible::Focus)));
        }
    }

    // A running phase renames nothing as it ticks; Start and Pause, a task
    // done and a task deleted are told as notices, the deletion after the
    // focus it moved to the add button.
    void theFocusTabTellsItsChangesAndNotItsTicks()
    {
        AccessibleEvents events;
        Fixture f;
        const qint64 first = f.database->insertTodo(u"Write the summary"_s);
        const qint64 last = f.database->insertTodo(u"Plan tomorrow"_s);
        f.show();
        f.view.selectTab(DashTab::focus);
        auto *tab = qobject_cast<FocusView *>(f.view.tabView());
        QVERIFY(tab);
        tab->taskLoad().waitForAll();
        settle();
        const auto notices = [&events] {
            QStringList said;
            for (const AccessibleEvent &e : events.ofType(QAccessible::ObjectShow))
                if (e.role == QAccessible::Notification)
                    said.append(e.name);
            return said;
        };

        auto *startPause = tab->findChild<QAbstractButton *>(u"timerStartPause"_s);
        events.clear();
        startPause->click();
        settle();
        const qsizetype beforeTicks = events.all().size();
        for (int tick = 0; tick < 10; ++tick) {
            f.clock.advance(0.5);
            f.timer.tick();
            QCoreApplication::processEvents();
        }
        settle();
        QStringList renamed;
        for (const AccessibleEvent &e : events.all().mid(beforeTicks))
            if ((e.type == QAccessible::NameChanged || e.type == QAccessible::DescriptionChanged) && e.told)
                renamed.append(e.name);
        QVERIFY2(renamed.isEmpty(), qPrintable(u"told while ticking: "_s + renamed.join(u", "_s)));
        startPause->click();
        settle();
        QCOMPARE(notices(), (QStringList {u"Started"_s, u"Paused"_s}));

        events.clear();
        tab->taskSection()->row(first)->findChild<QAbstractButton *>(u"doneToggle"_s)->click();
        tab->taskLoad().waitForAll();
        settle();
        auto *remove = tab->taskSection()->row(last)->findChild<QWidget *>(u"todoDelete"_s);
        remove->setFocus(Qt::TabFocusReason);
        QTest::keyClick(remove, Qt::Key_Return);
        tab->taskLoad().waitForAll();
        settle();
        QCOMPARE(notices(), (QStringList {u"Done: Write the summary"_s, u"Task deleted"_s}));
        const QList<AccessibleEvent> told = events.all();
        qsizetype focusAt = -1, noticeAt = -1;
        for (qsizetype i = 0; i < told.size(); ++i) {
            if (told.at(i).type == QAccessible::Focus)
                focusAt = i;
            if (told.at(i).type == QAccessible::ObjectShow && told.at(i).name == u"Task deleted"_s)
                noticeAt = i;
        }
        QVERIFY2(
            focusAt >= 0 && told.at(focusAt).name == u"Add task"_s, qPrintable(events.describe(QAccessible::Focus)));
        QVERIFY(noticeAt > focusAt);
    }
};

TIDEWATCH_TEST_MAIN(TestAccessibleEvents)
#include "tst_accessibleevents.moc"
