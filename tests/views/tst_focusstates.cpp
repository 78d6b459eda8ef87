// Focus you can see, focus you keep and states you can hear: every painted
// control rings the keyboard focus and no scroll area takes a Tab stop of its
// own; the keyboard stays where the user works after adding a task, saving an
// edit or opening a day; chips, segments, the range picker and the month's
// days tell assistive technology what they show; and the sheets' Tab chain
// reads top to bottom.
#include "fakes/TestClock.h"
#include "platform/DayKey.h"
#include "support/CoreServices.h"
#include "support/ScratchDatabase.h"
#include "support/Styles.h"
#include "support/KeyboardSupport.h"
#include "support/ShownDashboard.h"
#include "support/TestMain.h"
#include "support/TimelinePanels.h"
#include "views/calendar/CalendarFigures.h"
#include "views/calendar/CalendarGridView.h"
#include "views/calendar/MonthGrid.h"
#include "views/common/CategoryChip.h"
#include "views/common/SelectedDay.h"
#include "views/dashboard/DashboardView.h"
#include "views/dashboard/PendingApprovalCard.h"
#include "views/dashboard/ReviewButton.h"
#include "views/focus/FocusView.h"
#include "views/focus/TaskSection.h"
#include "views/focus/TodoRow.h"
#include "views/menubar/MenuBarController.h"
#include "views/menubar/StatusPopover.h"
#include "views/timeline/ActivityListSection.h"
#include "views/timeline/HourGridCanvas.h"
#include "views/timeline/ManualEntrySheet.h"
#include "views/timeline/EditActivitySheet.h"
#include "views/timeline/SheetCategoryGrid.h"
#include "views/timeline/TimelineSheets.h"
#include "views/timeline/TimelineSidePanel.h"
#include "views/timeline/TimelineView.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;
using namespace KeyboardSupport;

namespace {

// Reads the accessibility state that assistive technology sees for the object, so checks read
// checked, checkable, focused and disabled as the bus would report them.
QAccessible::State stateOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object)->state();
}

// The objects under `root` the bus reports focused.
int focusedOnTheBus(QWidget *root)
{
    // A single walk of the accessibility tree; the test expects a count of two when a list and its
    // current row both report focus, and one once focus has gone elsewhere.
    int focused = 0;
    walk(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface *iface) {
        // An interface counts only while it is focused and not invisible, so a hidden widget that
        // still carries a focused flag adds nothing to the count.
        if (iface->state().focused && !iface->state().invisible)
            ++focused;
    });
    return focused;
}

// The Tab chain as the keyboard walks it from the focus, once round.
QList<QWidget *> tabChain(int limit = 120)
{
    // Each stop is recorded before the Tab key is sent, so the widget that starts the walk is
    // always the first entry.
    QList<QWidget *> stops;
    for (int i = 0; i < limit; ++i) {
        QWidget *focus = QApplication::focusWidget();
        // The walk ends at the first widget seen twice, which closes the loop. For a chain A, B,
        // C, A it returns A, B, C. It also ends when nothing has focus, and the limit cuts off a
        // chain that never comes back round.
        if (!focus || stops.contains(focus))
            break;
        stops.append(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
        // Lets the focus move that Tab caused take effect before the next focus widget is read.
        QCoreApplication::processEvents();
    }
    return stops;
}

// The shown dashboard from the test support, with a helper that fills the review queue.
struct Dashboard : ShownDashboard
{
    // Inserts the given number of low-confidence records that need approval and are not approved.
    // It then has the session manager recount them and waits until the pending count matches, so a
    // test starts with the review banner and tab in place.
    void setPending(int count)
    {
        for (int i = 0; i < count; ++i) {
            ActivityRecord unsure = tracked(7, 2 * i, 60, u"Unsure %1"_s.arg(i), Category::otherID);
            unsure.isApproved = false;
            unsure.needsApproval = true;
            unsure.confidence = 0.3;
            database->insertActivity(unsure);
        }
        // Inserting rows alone does not change the count the session manager holds. It reports the
        // new number only after this refresh.
        sessionManager.refreshApprovalCount();
        QTRY_COMPARE(sessionManager.pendingApprovalCount(), count);
        QTest::qWait(10);
    }
};

} // namespace

// Walks Tab chains, grabs focus rings, follows where the keyboard lands after edits, and reads
// accessible states and names from the dashboard, the popover, the calendar and the timeline
// sheets.
class TestFocusStates : public QObject
{
    Q_OBJECT

private slots:
    // A fixed zone keeps the hours given to tracked() and at() on the same day in every run.
    void initTestCase() { setTimeZone("Europe/Berlin"); }
    // Each test starts in the light look. An earlier dark row that failed before switching back
    // cannot leak its style into the next test.
    void init() { useStyle(false); }

    // Focus you can see.

    void everyTabStopIsANamedControl_data()
    {
        // One row per dashboard tab, so each page's own controls join the chain that starts at the
        // sidebar.
        QTest::addColumn<int>("tab");
        QTest::newRow("timeline") << int(DashTab::timeline);
        QTest::newRow("focus") << int(DashTab::focus);
        QTest::newRow("calendar") << int(DashTab::calendar);
        QTest::newRow("analytics") << int(DashTab::analytics);
        QTest::newRow("settings") << int(DashTab::settings);
        QTest::newRow("review") << int(DashTab::pendingReview);
    }
    void everyTabStopIsANamedControl()
    {
        QFETCH(int, tab);
        Dashboard f;
        // A tracked activity and two pending approvals give the timeline and review pages real
        // content, so their cards and buttons exist as stops.
        f.database->insertActivity(tracked(9, 0, 1200, u"Kate"_s));
        f.setPending(2);
        f.show();
        f.view.selectTab(DashTab(tab));
        QTest::qWait(50);
        // The walk starts on the sidebar's tab list, with a Tab reason, as it would for a keyboard
        // user.
        f.view.findChild<QListWidget *>(u"dashboardTabList"_s)->setFocus(Qt::TabFocusReason);
        const QList<QWidget *> stops = tabChain();
        QStringList names;
        for (QWidget *stop : stops)
            names.append(stop->objectName());
        // A chain of fewer than three stops means focus got stuck. The collected object names make
        // up the failure message.
        QVERIFY2(stops.size() >= 3, qPrintable(names.join(u", "_s)));
        for (QWidget *stop : stops) {
            const QString what = QString::fromLatin1(stop->metaObject()->className()) + u' ' + stop->objectName();
            // A scroll area is no stop of its own; a list of rows is.
            QVERIFY2(!qobject_cast<QAbstractScrollArea *>(stop) || qobject_cast<QAbstractItemView *>(stop),
                qPrintable(what));
            // Every stop needs an accessible name, because a screen reader otherwise announces an
            // unnamed control.
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(stop);
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), qPrintable(what + u" has no name"_s));
        }
    }

    // At the window's least size a side panel leaves the day's navigation,
    // the filters and the mode switch in view: no Tab stop lies under it.
    void noTabStopLiesUnderTheSidePanel_data()
    {
        // The two side panels the timeline can open: the activity list's panel and the chapter
        // panel.
        QTest::addColumn<bool>("chapters");
        QTest::newRow("activity panel") << false;
        QTest::newRow("chapter panel") << true;
    }
    void noTabStopLiesUnderTheSidePanel()
    {
        QFETCH(bool, chapters);
        Dashboard f;
        f.database->insertActivity(tracked(9, 0, 1200, u"Kate"_s));
        f.database->insertActivity(tracked(11, 0, 1800, u"Gimp"_s, 8));
        f.show();
        // At the least size, the panel has the least room to leave around it. Any overlap shows
        // here first.
        f.view.resize(DashboardView::MinimumSize);
        auto *timeline = qobject_cast<TimelineView *>(f.view.tabView());
        QTRY_VERIFY(!timeline->activities().isEmpty());
        // The flag picks which of the two panels opens.
        openFirstPanel(*timeline, chapters);
        auto *host = f.view.findChild<QWidget *>(u"timelinePanelHost"_s);
        // This waits out the slide, until the host reaches its full width, before the panel's
        // place on screen is read.
        QTRY_COMPARE(host->width(), TimelineSidePanel::width + 1);
        const QRect panel(host->mapToGlobal(QPoint()), host->size());

        f.view.findChild<QListWidget *>(u"dashboardTabList"_s)->setFocus(Qt::TabFocusReason);
        QStringList names;
        for (QWidget *stop : tabChain()) {
            names.append(stop->objectName());
            // Stops inside the panel are the panel's own and may lie under it.
            if (host->isAncestorOf(stop))
                continue;
            // The part its parents (a scrolled area) leave in view.
            QRect place(stop->mapToGlobal(QPoint()), stop->size());
            // Each ancestor clips the rectangle in turn. A stop scrolled half out of its area is
            // judged only by the part still on screen.
            for (QWidget *parent = stop->parentWidget(); parent; parent = parent->parentWidget())
                place &= QRect(parent->mapToGlobal(QPoint()), parent->size());
            QVERIFY2(!place.intersects(panel), qPrintable(stop->objectName() + u" lies under the panel"_s));
        }
        // Day navigation and manual entry must stay reachable by Tab while the panel is open.
        for (const QString &name : {u"previousDayButton"_s, u"todayButton"_s, u"addManualButton"_s})
            QVERIFY2(names.contains(name), qPrintable(names.join(u", "_s)));
        // The least-size window is saved as a picture, one per panel kind, under the screenshot
        // directory the build defines.
        QVERIFY(f.view.grab().save(QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS))
                                       .filePath(chapters ? u"timeline-least-size-chapter-panel.png"_s
                                                          : u"timeline-least-size-list-panel.png"_s)));
    }

    void thePopoverHasNoEmptyStop()
    {
        // The core services run on a clock placed at hour 10. The controller gets an empty
        // callback because nothing in this test opens the dashboard.
        CoreServices core(at(10));
        MenuBarController tray(core.sessionManager, core.database.db(), core.timer, [] {});
        StatusPopover *popover = tray.popover();
        // The placement function ignores the popover's size and puts it at a fixed point.
        popover->showPlaced([](const QSize &) { return QPoint(40, 40); });
        QVERIFY(QTest::qWaitForWindowExposed(popover));
        // The popover must be the active window, or the Tab key events sent by tabChain never
        // reach its widgets.
        popover->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(popover));
        // The first button found becomes the start of the walk. The chain then loops back to it.
        QWidget *first = popover->findChild<QAbstractButton *>();
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);
        // A popover stop may not be a scroll area at all, not even a list.
        for (QWidget *stop : tabChain()) {
            QVERIFY2(!qobject_cast<QAbstractScrollArea *>(stop), qPrintable(stop->objectName()));
            QVERIFY(!QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Name).isEmpty());
        }
        popover->dismiss();
    }

    // The painted controls, the sidebar's tab list, the style's flat buttons
    // and the hour grid of a day without cards ring the keyboard focus, and a
    // control filled with the accent colour keeps a gap of the background
    // inside the ring.
    void paintedControlsRingTheKeyboardFocus_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("dark");
        // Each control is tested once per look, giving fourteen controls by two looks, 28 rows.
        for (const bool dark : {false, true}) {
            const char *look = dark ? "dark" : "light";
            for (const char *control : {"reviewButton", "duration0", "duration300", "smartGroupToggle",
                     "listModeButton", "modeShortBreak", "modeFocus", "rangeWeek", "pendingBanner", "dashboardTabList",
                     "previousDayButton", "todayButton", "skipButton", "hourGridCanvas"})
                QTest::addRow("%s, %s", control, look) << QString::fromLatin1(control) << dark;
        }
    }
    void paintedControlsRingTheKeyboardFocus()
    {
        QFETCH(QString, control);
        QFETCH(bool, dark);
        useStyle(dark);
        Dashboard f;
        f.setPending(2);
        f.show();
        // The control's name picks the page. "modeShortBreak" opens the focus tab, "rangeWeek"
        // opens analytics, "skipButton" opens review, and any other name, such as "duration300",
        // opens the timeline.
        const DashTab tab = control.startsWith(u"mode"_s) && control != u"modeSwitch"_s ? DashTab::focus
            : control.startsWith(u"range"_s)                                            ? DashTab::analytics
            : control == u"skipButton"_s                                                ? DashTab::pendingReview
                                                                                        : DashTab::timeline;
        f.view.selectTab(tab);
        // Yesterday has no tracked activity, and the hour grid mode shows the canvas itself as the
        // focus target.
        if (control == u"hourGridCanvas"_s) {
            // A day with nothing on it: no card to stand on.
            f.view.showDay(kToday.addDays(-1));
            qobject_cast<TimelineView *>(f.view.tabView())
                ->dispatch(TimelineEvent::ViewModeSelected {TimelineViewMode::timeline});
        }
        QTest::qWait(50);
        std::unique_ptr<MenuBarController> tray;
        QWidget *window = &f.view;
        // The pending banner lives in the menu bar popover, not the dashboard. The popover is
        // built, shown and activated, and the control is looked up in it instead.
        if (control == u"pendingBanner"_s) {
            tray = std::make_unique<MenuBarController>(f.sessionManager, f.database.db(), f.timer, [] {});
            tray->popover()->showPlaced([](const QSize &) { return QPoint(40, 40); });
            QVERIFY(QTest::qWaitForWindowExposed(tray->popover()));
            tray->popover()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(tray->popover()));
            window = tray->popover();
        }
        // Clicking rangeWeek makes it the chosen segment, so the checked branch below checks its
        // inner gap.
        if (control == u"rangeWeek"_s)
            QTest::mouseClick(f.view.findChild<QAbstractButton *>(control), Qt::LeftButton);
        // The control may be built only after the page or popover settles, so the lookup is
        // retried until it appears.
        QTRY_VERIFY(window->findChild<QWidget *>(control));
        auto *target = window->findChild<QWidget *>(control);
        QVERIFY(target->isVisible());
        // The ring from the keyboard only: Tab shows it, a click does not.
        target->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        // The mouse-focus picture is the baseline. The tab-focus picture must differ from it,
        // which proves the ring is drawn only for keyboard focus.
        const QImage plain = target->grab().toImage();
        // Focus is cleared first so that the next call is a real focus change with the Tab reason.
        target->clearFocus();
        target->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage ringed = target->grab().toImage();
        QVERIFY(ringed != plain);
        shot(target->parentWidget(), u"focus-ring-"_s + control + (dark ? u"-dark"_s : u"-light"_s));
        if (auto *button = qobject_cast<QAbstractButton *>(target); button && button->isChecked()) {
            // Blue on blue no more: between the ring and the chosen fill lies the background.
            const qreal dpr = ringed.devicePixelRatio();
            const int y = int(target->height() / 2 * dpr);
            const QColor ring = ringed.pixelColor(int(1 * dpr), y);
            const QColor gap = ringed.pixelColor(int(2 * dpr), y);
            // A ratio above 1.5 means the ring and the gap differ enough to be seen as separate
            // colours.
            QVERIFY2(contrastRatio(ring, gap) > 1.5, qPrintable(ring.name() + u" against "_s + gap.name()));
        }
        useStyle(false);
    }

    // Focus you keep.

    void addingATaskWithReturnKeepsTheKeyboardOnIt()
    {
        CoreServices core(at(10));
        // The focus view runs alone on the core services' timer and database, shown and active at
        // a fixed size.
        FocusView view(core.timer, core.database.db());
        showActive(view, {860, 740});
        view.loadTasks();
        // Waits for the initial task load, so the later row lookups are not racing it.
        view.taskLoad().waitForAll();
        // The add button opens an inline field and must hand it the keyboard at once, without a
        // second click.
        QTest::mouseClick(view.findChild<QToolButton *>(u"addTaskButton"_s), Qt::LeftButton);
        QLineEdit *field = view.findChild<QLineEdit *>();
        QVERIFY(field->hasFocus());
        QTest::keyClicks(field, u"Write the report"_s);
        // Return adds the task. The new row is then built by the reload, which replaces the field.
        QTest::keyClick(field, Qt::Key_Return);
        view.taskLoad().waitForAll();
        QTRY_VERIFY(!core.database->fetchTodayTodos().isEmpty());
        const qint64 id = core.database->fetchTodayTodos().constFirst().id;
        QTRY_VERIFY(view.taskSection()->row(id));
        // Focus must end on the new row rather than drop to the window or the add button.
        QTRY_COMPARE(QApplication::focusWidget(), view.taskSection()->row(id));
    }

    void enterOnACalendarDayTakesTheKeyboardToTheTimeline()
    {
        Dashboard f;
        f.database->insertActivity(tracked(9, 0, 1200, u"Kate"_s));
        f.show();
        f.view.selectTab(DashTab::calendar);
        auto *grid = f.view.findChild<MonthGrid *>();
        QVERIFY(grid);
        grid->setFocus(Qt::TabFocusReason);
        // Left moves the grid's focused day one back, so the opened day is not simply the already
        // selected one.
        press(Qt::Key_Left);
        const QDate day = *grid->focusedDay();
        // Return opens the focused day. The dashboard switches to the timeline tab and selects
        // that date.
        press(Qt::Key_Return);
        auto *timeline = qobject_cast<TimelineView *>(f.view.tabView());
        QVERIFY(timeline);
        // The opened day must be the one the arrow reached, read before Return.
        QCOMPARE(f.view.selectedDay().date(), day);
        QTRY_VERIFY(timeline->dayContent()->hasFocus());
    }

    // Part of the day edited from the chapter panel: the canvas keeps its
    // scroll and its current card through the save and the reload.
    void savingAnEditKeepsTheCanvasWhereItWas()
    {
        // The clock at hour 23 puts the current hour late in the day, so the canvas scrolls down
        // to it and the scroll bar value is above zero.
        TestClock clock {at(23)};
        ScratchDatabase database {clock};
        SelectedDay selected {kToday};
        const QList<Category> categories = database->fetchCategories();
        TimelineView view {database.db(), categories, selected, clock};
        // With a null parent, editActivitySheetFactory supplies the sheets the view opens for
        // edits.
        view.setEditSheetFactory(editActivitySheetFactory(nullptr));
        database->insertActivity(tracked(8, 0, 1200, u"Kate"_s));
        database->insertActivity(tracked(12, 0, 1200, u"Okular"_s, 10));
        const qint64 evening = database->insertActivity(tracked(21, 0, 1800, u"Gimp"_s, 8));
        // The spy is made before showing, because the first day load may finish while the window
        // is still being shown.
        QSignalSpy loaded(&view, &TimelineView::dayLoaded);
        showActive(view, {1000, 600});
        // Either a load already arrived, or one must come within five seconds.
        QVERIFY(loaded.count() > 0 || loaded.wait(5000));
        view.dispatch(TimelineEvent::ViewModeSelected {TimelineViewMode::timeline});
        QTest::qWait(300); // the scroll to the current hour
        auto *canvas = view.findChild<HourGridCanvas *>(u"hourGridCanvas"_s);
        auto *scroll = view.findChild<QScrollArea *>(u"timelineCanvasScroll"_s);
        canvas->setFocus(Qt::TabFocusReason);
        // End makes the last card of the day current. Here that is the 21:00 record.
        press(Qt::Key_End);
        QCOMPARE(canvas->currentID(), evening);
        const int scrolled = scroll->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        // Return on the current card opens the side panel. The test then finds that record's own
        // edit button in it, named with the record ID.
        press(Qt::Key_Return);
        QVERIFY(view.sidePanel());
        auto *edit = view.sidePanel()->findChild<QAbstractButton *>(u"recordEdit%1"_s.arg(evening));
        QVERIFY(edit);
        edit->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        QTRY_VERIFY(view.sheet());
        QVERIFY(QTest::qWaitForWindowExposed(view.sheet()));
        // Clearing the spy means the wait below sees only the reload that follows the save.
        loaded.clear();
        view.sheet()->findChild<CategoryChip *>(u"categoryChip2"_s)->click();
        QTest::mouseClick(view.sheet()->findChild<QPushButton *>(u"confirmButton"_s), Qt::LeftButton);
        QVERIFY(loaded.count() > 0 || loaded.wait(5000));
        QTest::qWait(300);
        // Saving reloads the day. The scroll position and the current card must both survive that
        // reload unchanged.
        QCOMPARE(scroll->verticalScrollBar()->value(), scrolled);
        QCOMPARE(canvas->currentID(), evening);
        // Back on the control the sheet was opened from, or on the card, once
        // the window is active again.
        QWidget *focus = view.focusWidget();
        QVERIFY2(focus == canvas || (view.sidePanel() && view.sidePanel()->isAncestorOf(focus)),
            focus ? qPrintable(focus->objectName()) : "nothing");
        view.close();
        // Waits for the global pool's background tasks to finish before the scratch database,
        // declared above, goes out of scope.
        QThreadPool::globalInstance()->waitForDone();
    }

    // Saved from the list's panel, an edit closes the panel with the sheet:
    // the keyboard goes back to the list, not down the window to the sidebar.
    void savingAnEditFromTheListKeepsTheKeyboardOnTheList()
    {
        Dashboard f;
        const qint64 id = f.database->insertActivity(tracked(9, 0, 1200, u"Kate"_s));
        f.show();
        auto *timeline = qobject_cast<TimelineView *>(f.view.tabView());
        QVERIFY(timeline);
        timeline->dispatch(TimelineEvent::ViewModeSelected {TimelineViewMode::list});
        QWidget *list = timeline->dayContent();
        QTRY_VERIFY(list->isVisible());
        list->setFocus(Qt::TabFocusReason);
        // Home makes the first, and only, row current. Return then opens its panel.
        press(Qt::Key_Home);
        press(Qt::Key_Return);
        QTRY_VERIFY(timeline->sidePanel());
        // The list's panel has a single edit button, named panelEdit.
        auto *edit = timeline->sidePanel()->findChild<QAbstractButton *>(u"panelEdit"_s);
        edit->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        QTRY_VERIFY(timeline->sheet());
        QDialog *sheet = timeline->sheet();
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        // Picking a different category makes the save a real change. The database check below can
        // then prove the save happened.
        sheet->findChild<CategoryChip *>(u"categoryChip2"_s)->click();
        auto *save = sheet->findChild<QPushButton *>(u"confirmButton"_s);
        save->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        // A category ID of 2 in the database shows the save went through, before focus is judged.
        QTRY_COMPARE(f.database->fetchActivity(id)->categoryID, 2);
        // Once the panel has slid away: the window's keyboard focus.
        QVERIFY(!timeline->sidePanel());
        QTRY_VERIFY(timeline->findChild<QWidget *>(u"timelinePanelHost"_s)->isHidden());
        QTRY_COMPARE(f.view.focusWidget(), list);
    }

    // States you can hear.

    void chipsTellWhatIsChosenAndSuggested()
    {
        ScratchDatabase database;
        const QList<Category> categories = database->fetchCategories();
        // With 4 as the last argument the grid starts with chip 4 checked. Chip 5 is checkable but
        // starts unchecked.
        SheetCategoryGrid grid(categories, {}, 6, 4);
        const auto chip = [&grid](qint64 id) { return grid.findChild<CategoryChip *>(u"categoryChip%1"_s.arg(id)); };
        QVERIFY(stateOf(chip(4)).checkable);
        QVERIFY(stateOf(chip(4)).checked);
        QVERIFY(stateOf(chip(5)).checkable);
        QVERIFY(!stateOf(chip(5)).checked);
        // The check moves rather than adds: after the click, chip 5 reports checked and chip 4 no
        // longer does.
        chip(5)->click();
        QVERIFY(stateOf(chip(5)).checked);
        QVERIFY(!stateOf(chip(4)).checked);
        // A second click keeps the choice: a chip never unchecks itself.
        chip(5)->click();
        QVERIFY(stateOf(chip(5)).checked);

        // A review card's suggestion is in the description of its chip.
        ActivityRecord record = tracked(9, 0, 300, u"Kate"_s, 6);
        // The card is built from a record tracked in category 6, with do-nothing callbacks. It is
        // never shown, and only its chips' accessible text is read.
        PendingApprovalCard card(
            record, categories, [](qint64) {}, [] {});
        int suggested = 0;
        for (CategoryChip *c : card.chips()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c);
            // The suggested chip is the one labelled with the name of the category at index 5 of
            // the list. Only that chip may carry the description.
            const bool isSuggestion = c->label() == categories.at(5).name;
            QCOMPARE(iface->text(QAccessible::Description) == u"Suggested category"_s, isSuggestion);
            suggested += isSuggestion;
        }
        // Exactly one chip on the card carries the suggestion.
        QCOMPARE(suggested, 1);
    }

    void dayCellNames_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("productive");
        QTest::addColumn<int>("pomodoros");
        QTest::addColumn<bool>("today");
        QTest::addColumn<QString>("name");
        // Each row gives seconds tracked, seconds productive, the pomodoro count, and whether the
        // day is today. The expected name ends with the rating. With 19200 s total and 14000 s
        // productive, the share is 72.9%, and the expected name reads 72%, so the share is
        // truncated. 19200 s shows as 5h 20m.
        const QString date = u"3 June 2026"_s;
        QTest::newRow("nothing") << 0LL << 0LL << 0 << false << date + u", nothing tracked"_s;
        // Five minutes is not enough to rate the day, so the name carries a duration but no
        // verdict.
        QTest::newRow("too little") << 300LL << 300LL << 0 << false << date + u", 5m tracked, too little to rate"_s;
        QTest::newRow("productive, today")
            << 19200LL << 14000LL << 3 << true
            << date + u", 5h 20m tracked, productive day (72% productive), 3 pomodoros, today"_s;
        // A single pomodoro is written in the singular.
        QTest::newRow("mixed") << 3600LL << 1800LL << 1 << false
                               << date + u", 1h 0m tracked, mixed day (50% productive), 1 pomodoro"_s;
        QTest::newRow("unproductive") << 3600LL << 360LL << 0 << false
                                      << date + u", 1h 0m tracked, unproductive day (10% productive)"_s;
    }
    void dayCellNames()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, productive);
        QFETCH(int, pomodoros);
        QFETCH(bool, today);
        QFETCH(QString, name);
        std::optional<DaySummary> summary;
        // A total of zero leaves the summary empty, which the name renders as nothing tracked.
        if (total > 0) {
            summary = DaySummary();
            summary->totalSeconds = total;
            summary->productiveSeconds = productive;
        }
        // The cell is kToday's, and the expected names show that date. The today flag alone
        // decides whether ", today" is added.
        QCOMPARE(dayCellAccessibleName(kToday, summary, pomodoros, today, false), name);
    }

    void theMonthGridsDaysAreOnTheBus()
    {
        CoreServices core(at(15));
        // Three hours from 9:00 is all the day holds, so the whole day counts as productive.
        core.database->insertActivity(tracked(9, 0, 3 * 3600, u"Kate"_s));
        SelectedDay selected {kToday};
        CalendarGridView view(
            core.database.db(), core.database->fetchCategories(), selected, [](const QDate &) {}, core.clock);
        showActive(view, {900, 740});
        auto *grid = view.findChild<MonthGrid *>();
        // The grid builds its days after the month's data loads. The month holds 30 days, so the
        // test waits for all 30.
        QTRY_VERIFY(grid->days().size() == 30);
        QTest::qWait(50);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid);
        QCOMPARE(iface->childCount(), 30);
        // Index 2 is the third day of the month, which is kToday. Its name carries both the rating
        // and ", today".
        QAccessibleInterface *third = iface->child(2);
        QCOMPARE(third->role(), QAccessible::ListItem);
        QCOMPARE(third->parent(), iface);
        // Parent, child and indexOfChild must agree both ways, or the bus cannot walk from a day
        // back to its grid.
        QCOMPARE(iface->indexOfChild(third), 2);
        QTRY_COMPARE(
            third->text(QAccessible::Name), u"3 June 2026, 3h 0m tracked, productive day (100% productive), today"_s);
        // Each day's accessible rectangle is in global coordinates and must lie inside the grid's
        // on-screen rectangle.
        QVERIFY(grid->rect().translated(grid->mapToGlobal(QPoint(0, 0))).contains(third->rect()));
        QVERIFY(iface->child(3)->state().disabled); // tomorrow cannot be opened yet

        grid->setFocus(Qt::TabFocusReason);
        // Focus entering the grid lands on today, so the bus's focus child is the third day.
        QCOMPARE(*grid->focusedDay(), kToday);
        QVERIFY(third->state().focused);
        QCOMPARE(iface->focusChild(), third);
        // The arrows move the focused day (the bus hears it as a focus event
        // of the grid with the day's index, which the desktop test follows).
        press(Qt::Key_Left);
        QCOMPARE(iface->focusChild(), iface->child(1));
        QVERIFY(iface->child(1)->state().focused);
        QVERIFY(!third->state().focused);
        // The arrow moves focus only. The selected day stays where it was, so the third cell
        // remains selected without being focused.
        QVERIFY(third->state().selected);
    }

    void segmentsAreCheckedAndTheRangeIsEnteredAtTheChosenOne()
    {
        Dashboard f;
        f.show();
        f.view.selectTab(DashTab::focus);
        const auto segment = [&f](const QString &name) { return f.view.findChild<QAbstractButton *>(name); };
        QVERIFY(stateOf(segment(u"modeFocus"_s)).checkable);
        QVERIFY(stateOf(segment(u"modeFocus"_s)).checked);
        QVERIFY(!stateOf(segment(u"modeShortBreak"_s)).checked);
        // The segments follow the timer's mode, not just clicks. Switching the timer moves the
        // check.
        f.timer.switchMode(PomodoroTimer::Mode::ShortBreak);
        QVERIFY(stateOf(segment(u"modeShortBreak"_s)).checked);
        QVERIFY(!stateOf(segment(u"modeFocus"_s)).checked);

        f.view.selectTab(DashTab::analytics);
        // A click chooses the month range. Its checked state may settle only after the click's
        // events are handled, hence the retry.
        QTest::mouseClick(segment(u"rangeMonth"_s), Qt::LeftButton);
        QVERIFY(stateOf(segment(u"rangeMonth"_s)).checkable);
        QTRY_VERIFY(stateOf(segment(u"rangeMonth"_s)).checked);
        QVERIFY(!stateOf(segment(u"rangeDay"_s)).checked);
        // Tab enters the picker at the range shown; the arrows choose within it.
        f.view.findChild<QListWidget *>(u"dashboardTabList"_s)->setFocus(Qt::TabFocusReason);
        QAbstractButton *entered = nullptr;
        // From the tab list, up to eight Tabs look for the first stop whose name starts with
        // "range". It must be the month segment, not the first in the row.
        for (int i = 0; i < 8 && !entered; ++i) {
            press(Qt::Key_Tab);
            if (QApplication::focusWidget()->objectName().startsWith(u"range"_s))
                entered = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        }
        QCOMPARE(entered, segment(u"rangeMonth"_s));
        // Left moves focus to the week segment and also chooses it. Space then leaves it chosen.
        press(Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), segment(u"rangeWeek"_s));
        QTRY_VERIFY(segment(u"rangeWeek"_s)->isChecked());
        press(Qt::Key_Space);
        QVERIFY(segment(u"rangeWeek"_s)->isChecked());
        // Out and back in: the picker is entered at the range the arrow chose.
        press(Qt::Key_Tab);
        // Leaving with Tab and coming back with Backtab must land on the segment the arrow chose.
        press(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), segment(u"rangeWeek"_s));
    }

    void rowsAreNotFocusedOnceTheFocusLeft()
    {
        Dashboard f;
        f.database->insertActivity(tracked(9, 0, 1200, u"Kate"_s));
        f.database->insertActivity(tracked(10, 0, 1200, u"Gimp"_s, 8));
        f.show();
        f.view.selectTab(DashTab::timeline);
        auto *timeline = qobject_cast<TimelineView *>(f.view.tabView());
        QTRY_VERIFY(!timeline->activities().isEmpty());
        timeline->dispatch(TimelineEvent::ViewModeSelected {TimelineViewMode::list});
        auto *tabs = f.view.findChild<QListWidget *>(u"dashboardTabList"_s);
        tabs->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusedOnTheBus(&f.view), 2); // the list and its current row
        QListView *list = f.view.findChild<ActivityListSection *>(u"activityList"_s)->listView();
        list->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 1);
        // The bus still sees two focused objects, the list and its new current row, so the old row
        // has let go of its focus state.
        QCOMPARE(focusedOnTheBus(&f.view), 2);
        f.view.findChild<QAbstractButton *>(u"smartGroupToggle"_s)->setFocus(Qt::TabFocusReason);
        // Once the toggle has focus, only it reports focused. The list's row no longer does.
        QCOMPARE(focusedOnTheBus(&f.view), 1);
        // Back in the list, the keyboard is on the row it left.
        list->setFocus(Qt::BacktabFocusReason);
        // The list keeps its current index while unfocused, so returning puts the keyboard back on
        // row 1.
        QCOMPARE(list->currentIndex().row(), 1);
    }

    // The sheets' Tab chain follows their reading order, top to bottom.
    void sheetsAreTabbedInReadingOrder_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("manual entry") << false;
        QTest::newRow("edit") << true;
    }
    void sheetsAreTabbedInReadingOrder()
    {
        QFETCH(bool, edit);
        ScratchDatabase database;
        const QList<Category> categories = database->fetchCategories();
        std::unique_ptr<TimelineSheet> sheet;
        if (edit) {
            ActivityRecord record = tracked(9, 0, 1200, u"Kate"_s);
            record.id = database->insertActivity(record);
            sheet = std::make_unique<EditActivitySheet>(record, categories, database.db());
        } else {
            sheet = std::make_unique<ManualEntrySheet>(categories, at(15));
        }
        showActive(*sheet, sheet->sizeHint());
        // The walk starts at the hour menu inside the start picker, the top field of both sheets.
        QWidget *top = sheet->findChild<QWidget *>(u"startPicker"_s)->findChild<QWidget *>(u"hourMenu"_s);
        QVERIFY(top);
        // The chain itself: a time field takes Tab for its own sections first.
        QList<QWidget *> stops;
        // Checking for an empty list lets the walk begin at top itself, and the walk ends when the
        // chain comes back round to top. Only widgets that take Tab, are visible and enabled, and
        // have no focus proxy count, so a proxied widget is not counted twice.
        for (QWidget *w = top; stops.isEmpty() || w != top; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy())
                stops.append(w);
        // lastY holds the lowest point reached so far, not just the previous stop's position.
        int lastY = -1;
        QStringList order;
        for (QWidget *stop : stops) {
            const int y = stop->mapTo(sheet.get(), QPoint(0, 0)).y();
            order.append(stop->objectName() + u'@' + QString::number(y));
            // A stop may sit up to 40 px above the lowest stop so far. Given stops at 10, 60 and
            // 30, the third passes because 30 ≥ 20, while one at 15 would fail. Category chips are
            // exempt because their grid runs across rows and back.
            QVERIFY2(y >= lastY - 40 || qobject_cast<CategoryChip *>(stop), qPrintable(order.join(u", "_s)));
            lastY = std::max(lastY, y);
        }
        // Six stops or more shows the chain covers the fields and chips, and the save button must
        // come last.
        QVERIFY2(stops.size() >= 6, qPrintable(order.join(u", "_s)));
        QCOMPARE(stops.last()->objectName(), u"confirmButton"_s);
    }
};

TIDEWATCH_TEST_MAIN(TestFocusStates)
#include "tst_focusstates.moc"
