// Categorising and moving about without a mouse: the chip grids, the
// timeline's list rows and canvas cards, the side panel's Esc, the task rows,
// the names controls give assistive technology, and the popups that Qt keeps
// off the accessibility tree.
#include "fakes/TestClock.h"
#include "platform/DayKey.h"
#include "support/CoreServices.h"
#include "support/ScratchDatabase.h"
#include "support/Styles.h"
#include "support/KeyboardSupport.h"
#include "support/ShownDashboard.h"
#include "support/TestMain.h"
#include "views/common/CategoryChip.h"
#include "views/common/Colors.h"
#include "views/common/RingedRowDelegate.h"
#include "views/common/DateText.h"
#include "views/common/SelectedDay.h"
#include "views/dashboard/DashTab.h"
#include "views/dashboard/PendingApprovalCard.h"
#include "views/dashboard/SettingsView.h"
#include "views/dashboard/ReviewFigures.h"
#include "views/focus/DoneToggle.h"
#include "views/focus/FocusView.h"
#include "views/focus/TaskSection.h"
#include "views/focus/TodoRow.h"
#include "views/menubar/MenuBarController.h"
#include "views/menubar/StatusPopover.h"
#include "views/timeline/ActivityListSection.h"
#include "views/timeline/ChapterDetailPanel.h"
#include "views/timeline/EditActivitySheet.h"
#include "views/timeline/HourGridCanvas.h"
#include "views/timeline/SheetCategoryGrid.h"
#include "views/timeline/TimelineView.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalSpy>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace KeyboardSupport;

namespace {

// Builds an idle record that starts on the hour and lasts `minutes`, with end time and duration
// kept in step: away(10, 40) runs from 10:00 to 10:40 with 2400 seconds, which the canvas later
// names "Away / Break, 10:00 – 10:40, 40m 0s".
ActivityRecord away(int hour, int minutes)
{
    ActivityRecord r = ActivityRecord::idle(at(hour));
    r.endTime = at(hour, minutes);
    r.durationSeconds = minutes * 60;
    return r;
}

// Returns null whenever the focus is on anything but a chip, so the same call both checks that the
// keyboard is inside a grid and reads which chip it is on.
CategoryChip *focusedChip()
{
    return qobject_cast<CategoryChip *>(QApplication::focusWidget());
}

// The names of the chips of one grid, in its order.
QStringList chipNames(QWidget *grid)
{
    // The chip-grid test indexes this list by row and column, names.at(1 + columns) being the chip
    // below the second, so it relies on the list following the order the arrow keys walk.
    QStringList names;
    for (CategoryChip *chip : grid->findChildren<CategoryChip *>())
        names.append(chip->label());
    return names;
}

// The timeline tab on a scratch database, shown as an active window.
struct Timeline
{
    // Members are built in declaration order, so the clock comes first and the database and view,
    // which both take it, follow it.
    TestClock clock {at(15)};
    ScratchDatabase database {clock};
    SelectedDay day {kToday};
    // Fetched once from the scratch database and handed to the view, so the view and the tests
    // share one list of categories.
    QList<Category> categories = database->fetchCategories();
    TimelineView view {database.db(), categories, day, clock};

    // The body runs before the members are destroyed, so closing the view and draining the global
    // thread pool here lets no background work still be running when the database member goes
    // away.
    ~Timeline()
    {
        view.close();
        QThreadPool::globalInstance()->waitForDone();
    }
    // Returns the new row's id, which the tests compare with the view's selection.
    qint64 add(const ActivityRecord &record) { return database->insertActivity(record); }
    // Connecting the spy before showing counts a dayLoaded emitted during showActive itself;
    // otherwise it waits up to five seconds for one, and only then switches the view mode.
    void show(TimelineViewMode mode)
    {
        QSignalSpy loaded(&view, &TimelineView::dayLoaded);
        showActive(view, {1000, 700});
        QVERIFY(loaded.count() > 0 || loaded.wait(5000));
        view.dispatch(TimelineEvent::ViewModeSelected {mode});
    }
    // The list and canvas are looked up by object name on every call, so they are found again
    // after the view rebuilds its sections.
    QListView *list() { return view.findChild<ActivityListSection *>(u"activityList"_s)->listView(); }
    HourGridCanvas *canvas() { return view.findChild<HourGridCanvas *>(u"hourGridCanvas"_s); }
    // Gives -1 when nothing is selected, the same value the data tables use for "none".
    qint64 selectedBlock() const { return view.state().selectedBlock ? view.state().selectedBlock->id() : -1; }
    qint64 selectedChapter() const { return view.state().selectedChapter ? view.state().selectedChapter->id() : -1; }
};

// The names of the application's windows on the accessibility tree, and
// whether one of them holds a control of that role and name.
QList<QObject *> accessibleWindows()
{
    QList<QObject *> windows;
    // The application's own accessible interface has the top-level windows as its children, so a
    // window missing from this list is missing from the tree.
    QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
    for (int i = 0; i < app->childCount(); ++i)
        windows.append(app->child(i)->object());
    return windows;
}

// Checks every interface under the window; once a match is found, `found` stays true for the rest
// of the walk.
bool treeHolds(QObject *window, QAccessible::Role role, const QString &name)
{
    bool found = false;
    walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface *iface) {
        found = found || (iface->role() == role && iface->text(QAccessible::Name) == name);
    });
    return found;
}

// The pixels of `widget` in the dashboard's accent colour: its focus ring.
int accentPixels(QWidget *widget)
{
    // Counts pixels whose summed red, green and blue distance from the accent is under 24: a pixel
    // 10 off in each channel sums to 30 and is not counted, while one 5 off in each sums to 15 and
    // is.
    const QImage image = widget->grab().toImage();
    const QColor accent = Colors::accent();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - accent.red()) + qAbs(c.green() - accent.green()) + qAbs(c.blue() - accent.blue()) < 24)
                ++count;
        }
    return count;
}

// Chooses which of three widgets the chip-grid test builds around its chips.
enum class ChipPlace
{
    reviewCard,
    sheet,
    chapterPanel
};

} // namespace

// Lets ChipPlace be used as the type of a QTest data column.
Q_DECLARE_METATYPE(ChipPlace)

class TestKeyboardAccess : public QObject
{
    Q_OBJECT

private slots:
    // A fixed time zone keeps hour-based entries rendering as the wall times the expected strings
    // hold, such as "09:00".
    void initTestCase() { setTimeZone("Europe/Berlin"); }
    // Each test starts in the light style; grabsFocusRings switches to dark and switches back
    // itself.
    void init() { useStyle(false); }

    // `columns` is the number of chips per row, used to predict where Up and Down land; `entry` is
    // the chip the first Tab is expected to reach.
    void chipGridsAreOneTabStopWalkedByTheArrows_data()
    {
        QTest::addColumn<ChipPlace>("place");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("entry");
        // The review card offers every category but the idle one; Tab enters at the first.
        QTest::newRow("review card") << ChipPlace::reviewCard << 4 << u"Coding"_s;
        // The sheets enter at the chosen category, as a group of radio buttons does.
        QTest::newRow("sheet") << ChipPlace::sheet << 5 << u"Learning"_s;
        // The side panel, like the review card, is expected to enter at Coding.
        QTest::newRow("side panel") << ChipPlace::chapterPanel << 3 << u"Coding"_s;
    }
    void chipGridsAreOneTabStopWalkedByTheArrows()
    {
        // The `answer` lambda turns a chosen category id into its name and records it; an id
        // matching no category records nothing, so `answers` lists only real choices in the order
        // they came.
        QFETCH(ChipPlace, place);
        QFETCH(int, columns);
        QFETCH(QString, entry);
        ScratchDatabase database;
        const QList<Category> categories = database->fetchCategories();
        QStringList answers;
        const auto answer = [&](qint64 id) {
            for (const Category &c : categories)
                if (c.id == id)
                    answers.append(c.name);
        };

        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *before = new QPushButton(u"Before"_s, &window);
        column->addWidget(before);
        QWidget *grid = nullptr;
        switch (place) {
        case ChipPlace::reviewCard:
            // The card is handed `answer` as its callback for a chosen chip, so Enter and Space on
            // a chip show up in `answers`.
            grid = new PendingApprovalCard(
                tracked(9, 0, 300, u"Kate"_s), categories, answer, [] {}, &window);
            break;
        case ChipPlace::sheet: {
            // This grid reports choices through its `chosen` signal rather than a callback, so
            // `answer` is connected to it.
            auto *sheetGrid = new SheetCategoryGrid(categories, {}, 6, 4, &window);
            QObject::connect(sheetGrid, &SheetCategoryGrid::chosen, answer);
            grid = sheetGrid;
            break;
        }
        case ChipPlace::chapterPanel: {
            // A chapter of a single 300-second activity, spanning 9:00 to 9:05; the panel takes
            // three callbacks, of which the second receives the chosen category.
            TimelineChapter chapter;
            chapter.activities = {tracked(9, 0, 300, u"Kate"_s)};
            chapter.startTime = at(9);
            chapter.endTime = at(9, 5);
            grid = new ChapterDetailPanel(chapter, categories, QTimeZone::systemTimeZone(),
                {[] {}, answer, [](const ActivityRecord &) {}}, &window);
            break;
        }
        }
        column->addWidget(grid);
        column->addWidget(new QPushButton(u"After"_s, &window));
        showActive(window, {640, 900});
        const QStringList names = chipNames(grid);
        // More than two full rows guarantees that names.at(1 + columns) exists: with 4 columns
        // there must be at least nine chips.
        QVERIFY(names.size() > 2 * columns);

        // Up to six Tabs from the Before button are allowed, so stops lying between the button and
        // the chips do not fail the test; it stops at the first chip reached.
        before->setFocus(Qt::TabFocusReason);
        for (int tabs = 0; tabs < 6 && !focusedChip(); ++tabs)
            press(Qt::Key_Tab);
        QVERIFY(focusedChip());
        QCOMPARE(focusedChip()->label(), entry);

        // Home, then a walk: right, down a row, left, up; End and Home.
        press(Qt::Key_Home);
        QCOMPARE(focusedChip()->label(), names.at(0));
        press(Qt::Key_Left); // an edge: the focus stays
        QCOMPARE(focusedChip()->label(), names.at(0));
        press(Qt::Key_Right);
        QCOMPARE(focusedChip()->label(), names.at(1));
        press(Qt::Key_Down);
        QCOMPARE(focusedChip()->label(), names.at(1 + columns));
        press(Qt::Key_Left);
        QCOMPARE(focusedChip()->label(), names.at(columns));
        press(Qt::Key_Up);
        QCOMPARE(focusedChip()->label(), names.at(0));
        press(Qt::Key_End);
        QCOMPARE(focusedChip()->label(), names.last());
        press(Qt::Key_Home);

        // Enter and Space answer with the focused chip.
        press(Qt::Key_Right);
        // Return answers with names.at(1) and, after a second Right, Space answers with
        // names.at(2); the comparison checks both values and their order.
        press(Qt::Key_Return);
        press(Qt::Key_Right);
        press(Qt::Key_Space);
        QCOMPARE(answers, (QStringList {names.at(1), names.at(2)}));

        // One Tab leaves the grid; Shift+Tab comes back to the chip it left.
        press(Qt::Key_Tab);
        QVERIFY(!focusedChip());
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(focusedChip());
        QCOMPARE(focusedChip()->label(), names.at(2));
    }

    // Each chip is grabbed while the focus sits on the Before button, so those images are the
    // chips with no ring to compare against.
    void aChipIsRingedOnlyWhenTheKeyboardFocusedIt()
    {
        ScratchDatabase database;
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *before = new QPushButton(u"Before"_s, &window);
        column->addWidget(before);
        auto *card = new PendingApprovalCard(
            tracked(9, 0, 300, u"Kate"_s), database->fetchCategories(), [](qint64) {}, [] {}, &window);
        column->addWidget(card);
        showActive(window, {520, 500});
        CategoryChip *first = card->chips().at(0);
        CategoryChip *second = card->chips().at(1);
        before->setFocus();
        const QImage plainFirst = first->grab().toImage();
        const QImage plainSecond = second->grab().toImage();

        first->setFocus(Qt::TabFocusReason);
        QVERIFY(first->grab().toImage() != plainFirst);
        // Clicked, a chip takes the focus without the ring.
        QTest::mouseClick(second, Qt::LeftButton);
        QVERIFY(second->hasFocus());
        QCOMPARE(second->grab().toImage(), plainSecond);
        // An arrow key is keyboard use again: the ring comes back.
        press(Qt::Key_Left);
        QCOMPARE(focusedChip(), first);
        QVERIFY(first->grab().toImage() != plainFirst);
    }

    // The second Enter on the same row deselects it and closes the panel; in the last row, the
    // second Down has to start from row 1 even though selecting reloaded the list.
    void listRowsFromTheKeyboard_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("selectedRow"); // -1: none, the panel closed
        QTest::newRow("Enter") << QList<int> {Qt::Key_Return} << 0;
        QTest::newRow("Space") << QList<int> {Qt::Key_Space} << 0;
        QTest::newRow("down, keypad Enter") << QList<int> {Qt::Key_Down, Qt::Key_Enter} << 1;
        QTest::newRow("End, Enter") << QList<int> {Qt::Key_End, Qt::Key_Return} << 2;
        QTest::newRow("Enter twice closes") << QList<int> {Qt::Key_Return, Qt::Key_Return} << -1;
        // The row stays current through the reload a selection makes.
        QTest::newRow("down, Enter, down, Enter")
            << QList<int> {Qt::Key_Down, Qt::Key_Return, Qt::Key_Down, Qt::Key_Return} << 2;
    }
    void listRowsFromTheKeyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, selectedRow);
        Timeline f;
        // Three 600-second entries at 9, 10 and 11; the test relies on list row i holding
        // ids.at(i).
        const QList<qint64> ids {f.add(tracked(9, 0, 600, u"Kate"_s)), f.add(tracked(10, 0, 600, u"Gimp"_s, 8)),
            f.add(tracked(11, 0, 600, u"Okular"_s, 10))};
        f.show(TimelineViewMode::list);
        f.list()->setFocus(Qt::TabFocusReason);
        // Entering the list makes its first row current.
        QCOMPARE(f.list()->currentIndex().row(), 0);
        // Keypad Enter is sent with KeypadModifier, the way a real keypad key arrives, while the
        // other keys carry no modifier.
        for (int key : keys)
            press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Both the selected block and whether the panel exists are checked, so a panel left open
        // with nothing selected would fail.
        QCOMPARE(f.selectedBlock(), selectedRow < 0 ? -1 : ids.at(selectedRow));
        QCOMPARE(f.view.sidePanel() != nullptr, selectedRow >= 0);
        // The keyboard stays in the list.
        QVERIFY(f.list()->hasFocus());
    }

    void escClosesTheSidePanel_data()
    {
        QTest::addColumn<TimelineViewMode>("mode");
        QTest::addColumn<bool>("fromInsideThePanel");
        QTest::newRow("list") << TimelineViewMode::list << false;
        QTest::newRow("list, from a chip of the panel") << TimelineViewMode::list << true;
        QTest::newRow("canvas") << TimelineViewMode::timeline << false;
        QTest::newRow("canvas, from a chip of the panel") << TimelineViewMode::timeline << true;
    }
    void escClosesTheSidePanel()
    {
        QFETCH(TimelineViewMode, mode);
        QFETCH(bool, fromInsideThePanel);
        Timeline f;
        f.add(tracked(9, 0, 600, u"Kate"_s));
        f.show(mode);
        // The static_cast gives both branches of the conditional the type QWidget*, since
        // QListView and HourGridCanvas share no closer base here.
        QWidget *home = mode == TimelineViewMode::list ? static_cast<QWidget *>(f.list()) : f.canvas();
        home->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        QVERIFY(f.view.sidePanel());
        if (fromInsideThePanel) {
            // With the focus moved into the panel, Esc must still close it, which shows the key is
            // handled outside the chip.
            f.view.sidePanel()->findChild<CategoryChip *>(u"categoryChip2"_s)->setFocus(Qt::TabFocusReason);
            QVERIFY(focusedChip());
        }
        press(Qt::Key_Escape);
        QVERIFY(!f.view.state().selectedBlock && !f.view.state().selectedChapter);
        QVERIFY(!f.view.sidePanel());
        // The keyboard goes on where the panel was opened from.
        QCOMPARE(QApplication::focusWidget(), home);
        // Nothing left to close: Esc is not taken.
        QVERIFY(!f.view.findChild<QShortcut *>()->isEnabled());
    }

    // Indices count only the three tracked cards; the idle bar between Kate and Gimp is skipped by
    // the arrows and is not in the list.
    void canvasCardsFromTheKeyboard_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("selectedCard"); // of the three cards; -1: none
        QTest::newRow("Home, Enter") << QList<int> {Qt::Key_Home, Qt::Key_Return} << 0;
        // The idle bar between the first two cards takes no taps: the arrows pass it.
        QTest::newRow("Home, down, Enter") << QList<int> {Qt::Key_Home, Qt::Key_Down, Qt::Key_Return} << 1;
        QTest::newRow("Home, right, Space") << QList<int> {Qt::Key_Home, Qt::Key_Right, Qt::Key_Space} << 1;
        QTest::newRow("End, Enter") << QList<int> {Qt::Key_End, Qt::Key_Return} << 2;
        QTest::newRow("End, down stays") << QList<int> {Qt::Key_End, Qt::Key_Down, Qt::Key_Return} << 2;
        QTest::newRow("Enter twice clears") << QList<int> {Qt::Key_Home, Qt::Key_Return, Qt::Key_Return} << -1;
        // The current card stays through the reload a selection makes.
        QTest::newRow("down, Space, up, Space")
            << QList<int> {Qt::Key_Home, Qt::Key_Down, Qt::Key_Space, Qt::Key_Up, Qt::Key_Space} << 0;
    }
    void canvasCardsFromTheKeyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, selectedCard);
        Timeline f;
        // Kate runs 9:00 to 9:20, the idle bar 10:00 to 10:40, Gimp 11:00 to 11:30 and Okular
        // 14:00 to 14:10; only the tracked ids go into `cards`, and the test expects each
        // chapter's id to equal that of its single activity.
        QList<qint64> cards {f.add(tracked(9, 0, 1200, u"Kate"_s))};
        f.add(away(10, 40));
        cards.append(f.add(tracked(11, 0, 1800, u"Gimp"_s, 8)));
        cards.append(f.add(tracked(14, 0, 600, u"Okular"_s, 10)));
        f.show(TimelineViewMode::timeline);
        f.canvas()->setFocus(Qt::TabFocusReason);
        // Giving the canvas focus must already make a card current, so the first Enter in a row
        // such as "End, Enter" has a card to act on.
        QVERIFY(f.canvas()->currentID() >= 0);
        for (int key : keys)
            press(key);
        QCOMPARE(f.selectedChapter(), selectedCard < 0 ? -1 : cards.at(selectedCard));
        QCOMPARE(f.view.sidePanel() != nullptr, selectedCard >= 0);
        QVERIFY(f.canvas()->hasFocus());
    }

    // Kate, the idle bar and Gimp are three children, and the expected names follow from the
    // durations: 1200 seconds gives "09:00 – 09:20, 20m 0s", 1800 seconds gives "11:00 – 11:30,
    // 30m 0s".
    void canvasCardsAreNamedOnTheAccessibilityTree()
    {
        Timeline f;
        const qint64 kate = f.add(tracked(9, 0, 1200, u"Kate"_s));
        f.add(away(10, 40));
        const qint64 gimp = f.add(tracked(11, 0, 1800, u"Gimp"_s, 8));
        f.show(TimelineViewMode::timeline);
        QAccessibleInterface *canvas = QAccessible::queryAccessibleInterface(f.canvas());
        QVERIFY(canvas);
        QCOMPARE(canvas->text(QAccessible::Name), u"Day timeline, "_s + longDateText(kToday));
        QCOMPARE(canvas->childCount(), 3);
        QStringList names;
        for (int i = 0; i < canvas->childCount(); ++i) {
            QAccessibleInterface *card = canvas->child(i);
            names.append(card->text(QAccessible::Name));
            QCOMPARE(canvas->indexOfChild(card), i);
            QCOMPARE(card->parent(), canvas);
            // On screen where it is painted.
            QVERIFY(f.canvas()->rect().translated(f.canvas()->mapToGlobal(QPoint(0, 0))).contains(card->rect()));
        }
        QCOMPARE(names,
            (QStringList {u"Kate window, 09:00 \u2013 09:20, 20m 0s"_s, u"Away / Break, 10:00 \u2013 10:40, 40m 0s"_s,
                u"Gimp window, 11:00 \u2013 11:30, 30m 0s"_s}));
        QCOMPARE(canvas->child(0)->role(), QAccessible::ListItem);
        QCOMPARE(canvas->child(1)->role(), QAccessible::StaticText);
        QVERIFY(!canvas->child(1)->actionInterface());

        // Pressed from the tree, a card is selected as by a click.
        QAccessibleActionInterface *press = canvas->child(2)->actionInterface();
        QVERIFY(press);
        press->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.selectedChapter(), gimp);
        // After the tree's press action, the selected state must follow the selected chapter: on
        // for Gimp, off for Kate.
        QVERIFY(canvas->child(2)->state().selected);
        QVERIFY(!canvas->child(0)->state().selected);

        // The keyboard's card is the focused child.
        f.canvas()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.canvas(), Qt::Key_Home);
        QCOMPARE(f.canvas()->currentID(), kate);
        QVERIFY(canvas->child(0)->state().focused);
        QCOMPARE(canvas->focusChild(), canvas->child(0));
    }

    // Key and modifiers are held as int columns and converted back when sent.
    void taskRowsFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier);
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void taskRowsFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        CoreServices core(at(10));
        FocusView view(core.timer, core.database.db());
        const qint64 id = core.database->insertTodo(u"Draft the plan"_s);
        showActive(view, {860, 740});
        // Tasks load in the background: waitForAll waits for the load, and the short qWait runs
        // the event loop so anything it posts back is handled before the row is looked up.
        view.loadTasks();
        view.taskLoad().waitForAll();
        QTest::qWait(5);
        TodoRow *row = view.taskSection()->row(id);
        QVERIFY(row);
        row->setFocus(Qt::TabFocusReason);

        // Heard as an item of the task list, with whether it is active and done.
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(row);
        QCOMPARE(heard->role(), QAccessible::ListItem);
        QVERIFY(!heard->state().selected);
        QVERIFY(heard->state().checkable);
        QVERIFY(!heard->state().checked);

        // Space selects the task, as a tap on its title does.
        press(Qt::Key_Space);
        QCOMPARE(core.timer.activeTaskID(), std::optional<qint64>(id));
        QTRY_VERIFY(QAccessible::queryAccessibleInterface(row)->state().selected);
        // On a row the space bar is the row's, not the tab's start and pause.
        QCOMPARE(core.timer.runState(), PomodoroTimer::RunState::Idle);

        // Each of F2, Return and keypad Enter must put the row into editing with the edit field
        // focused; the typed text replaces the old title because that title starts out selected.
        press(key, Qt::KeyboardModifiers(modifiers));
        QVERIFY(row->isEditing());
        QVERIFY(row->editField()->hasFocus());
        QTest::keyClicks(row->editField(), u"Final plan"_s); // the old title was selected: replaced
        QTest::keyClick(row->editField(), Qt::Key_Return);
        QVERIFY(!row->isEditing());
        QVERIFY(row->hasFocus());
        view.taskLoad().waitForAll();
        QTest::qWait(5);
        QCOMPARE(core.database->fetchTodayTodos().constFirst().title, u"Final plan"_s);
        // The toggle's accessible name follows the saved title, not the one the row was built
        // with.
        QCOMPARE(row->findChild<DoneToggle *>()->accessibleName(), u"Mark as done: Final plan"_s);

        // Enter on the done toggle completes the task, as Space does.
        row->findChild<DoneToggle *>()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        view.taskLoad().waitForAll();
        QTest::qWait(5);
        QVERIFY(core.database->fetchTodayTodos().constFirst().isCompleted);
        QTRY_VERIFY(QAccessible::queryAccessibleInterface(row)->state().checked);
    }

    // `button` is an object name looked up in the focus view.
    void focusTabButtonsAnswerEnter_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Stop, Return") << u"timerStop"_s << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Skip, keypad Enter") << u"timerSkip"_s << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("a mode, Return") << u"modeLongBreak"_s << int(Qt::Key_Return) << int(Qt::NoModifier);
    }
    // The tab's buttons are pressed with Enter too, as with Space.
    void focusTabButtonsAnswerEnter()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        CoreServices core(at(10));
        FocusView view(core.timer, core.database.db());
        showActive(view, {860, 740});
        // The timer is started first so that Stop, Skip and a mode button each have a running
        // phase to end.
        core.timer.start();
        auto *target = view.findChild<QAbstractButton *>(button);
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        QSignalSpy clicked(target, &QAbstractButton::clicked);
        press(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicked.count(), 1);
        // Each of these ends the running phase.
        QCOMPARE(core.timer.runState(), PomodoroTimer::RunState::Idle);
        // A button may be hidden once its phase ends, so it must either keep the focus or no
        // longer be visible.
        QVERIFY(target->hasFocus() || !target->isVisible());
    }

    // Two visits to the same application, 9:00 to 9:10 and 9:10 to 9:20, make one block; the panel
    // offers a per-record edit button named with the record's id alongside the block's own
    // buttons.
    void controlsNameWhatTheyActOn()
    {
        Timeline f;
        const qint64 first = f.add(tracked(9, 0, 600, u"Kate"_s));
        f.add(tracked(9, 10, 600, u"Kate"_s)); // the same application: one block of two visits
        f.show(TimelineViewMode::list);
        f.list()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        QWidget *panel = f.view.sidePanel();
        QVERIFY(panel);
        // A missing control yields "(none)", so a failed comparison shows which control was not
        // found instead of crashing.
        const auto name = [panel](const QString &objectName) {
            QWidget *w = panel->findChild<QWidget *>(objectName);
            return w ? w->accessibleName() : u"(none)"_s;
        };
        QCOMPARE(name(u"panelEdit"_s), u"Edit activity: Kate window"_s);
        QCOMPARE(name(u"panelDelete"_s), u"Delete activity: Kate window"_s);
        QCOMPARE(name(u"recordEdit%1"_s.arg(first)), u"Edit activity: Kate window"_s);
        QCOMPARE(name(u"panelClose"_s), u"Close detail"_s);

        ScratchDatabase database;
        // The card is never shown; only the accessible name of its skip button is read.
        PendingApprovalCard card(
            tracked(9, 0, 300, u"Gimp"_s), database->fetchCategories(), [](qint64) {}, [] {});
        QCOMPARE(card.findChild<QPushButton *>(u"skipButton"_s)->accessibleName(), u"Skip: Gimp window"_s);

        CoreServices core(at(10));
        FocusView focus(core.timer, core.database.db());
        const qint64 task = core.database->insertTodo(u"Write the report"_s);
        focus.loadTasks();
        focus.taskLoad().waitForAll();
        QTest::qWait(5);
        TodoRow *row = focus.taskSection()->row(task);
        QVERIFY(row);
        QCOMPARE(row->accessibleName(), u"Write the report"_s);
        QCOMPARE(row->findChild<DoneToggle *>()->accessibleName(), u"Mark as done: Write the report"_s);
        QCOMPARE(row->findChild<QToolButton *>(u"todoDelete"_s)->accessibleName(), u"Delete task: Write the report"_s);
        // After the task is clicked done and the load has finished, the toggle's name must switch
        // to "Mark as not done".
        QTest::mouseClick(row->findChild<DoneToggle *>(), Qt::LeftButton);
        focus.taskLoad().waitForAll();
        QTest::qWait(5);
        QCOMPARE(row->findChild<DoneToggle *>()->accessibleName(), u"Mark as not done: Write the report"_s);
    }

    void thePopupsAreOnTheAccessibilityTree()
    {
        CoreServices core(at(10));
        MenuBarController tray(core.sessionManager, core.database.db(), core.timer, [] {});
        StatusPopover *popover = tray.popover();
        // A popover that has not been shown must not be on the tree yet; it appears only once
        // exposed and leaves again after dismiss.
        QVERIFY(!accessibleWindows().contains(popover));

        // showPlaced takes a function from the popup's size to its position; here the position is
        // always 40, 40.
        popover->showPlaced([](const QSize &) { return QPoint(40, 40); });
        QVERIFY(QTest::qWaitForWindowExposed(popover));
        QVERIFY(accessibleWindows().contains(popover));
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(popover);
        QCOMPARE(window->parent(), QAccessible::queryAccessibleInterface(qApp));
        QVERIFY(QAccessible::queryAccessibleInterface(qApp)->indexOfChild(window) >= 0);
        QCOMPARE(window->text(QAccessible::Name), u"Today's summary"_s);
        QVERIFY(treeHolds(popover, QAccessible::Button, u"Open Dashboard"_s));
        QVERIFY(treeHolds(popover, QAccessible::Button, u"Start"_s));
        popover->dismiss();
        QVERIFY(!accessibleWindows().contains(popover));

        // The tray's menu, a popup of its own, too.
        tray.menu()->popup(QPoint(40, 40));
        QVERIFY(QTest::qWaitForWindowExposed(tray.menu()));
        QVERIFY(accessibleWindows().contains(tray.menu()));
        QVERIFY(treeHolds(tray.menu(), QAccessible::MenuItem, u"Open Dashboard"_s));
        tray.menu()->close();
    }

    // What opens by the keyboard (a menu's item chosen with Return) shows the
    // ring on its first stop at once; opened by a click, it shows none. The
    // dashboard's first stop is the sidebar's list, the edit sheet's the
    // start's hour menu.
    void theFirstStopOfWhatTheKeyboardOpenedIsRinged_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("dashboard by a key") << u"dashboard"_s << true;
        QTest::newRow("dashboard by a click") << u"dashboard"_s << false;
        QTest::newRow("edit sheet by a key") << u"edit sheet"_s << true;
        QTest::newRow("edit sheet by a click") << u"edit sheet"_s << false;
    }
    void theFirstStopOfWhatTheKeyboardOpenedIsRinged()
    {
        QFETCH(QString, opened);
        QFETCH(bool, byKeyboard);
        // A key press or a click on a bare window is the last input before the dashboard or sheet
        // opens, and whether a ring appears depends on which of the two it was.
        QWidget opener;
        showActive(opener, {200, 100});
        if (byKeyboard)
            QTest::keyClick(&opener, Qt::Key_Return);
        else
            QTest::mouseClick(&opener, Qt::LeftButton);
        if (opened == u"dashboard"_s) {
            ShownDashboard f;
            f.show();
            auto *tabs = f.view.findChild<QAbstractItemView *>(u"dashboardTabList"_s);
            QTRY_COMPARE(QApplication::focusWidget(), tabs);
            // The sidebar list draws its focus ring through its row delegate, so the ring is read
            // from the delegate rather than from pixels.
            QCOMPARE(qobject_cast<RingedRowDelegate *>(tabs->itemDelegate())->isRingShown(), byKeyboard);
            shot(&f.view, u"keyboard-opened-dashboard"_s + (byKeyboard ? u"-key"_s : u"-click"_s));
        } else {
            ScratchDatabase database;
            QWidget window;
            showActive(window, {900, 700});
            const qint64 id = database->insertActivity(tracked(8, 0, 1800, u"Kate"_s));
            EditActivitySheet sheet(*database->fetchActivity(id), database->fetchCategories(), database.db(), &window);
            sheet.open();
            QVERIFY(QTest::qWaitForWindowActive(&sheet));
            auto *hour = sheet.findChild<QWidget *>(u"startPicker"_s)->findChild<QComboBox *>(u"hourMenu"_s);
            QTRY_COMPARE(QApplication::focusWidget(), hour);
            // A ring all round: more of the accent than the box is wide.
            const int ring = accentPixels(hour);
            QVERIFY2((ring > hour->width()) == byKeyboard, qPrintable(u"%1 pixels of the accent"_s.arg(ring)));
            shot(&sheet, u"keyboard-opened-edit-sheet"_s + (byKeyboard ? u"-key"_s : u"-click"_s));
        }
    }

    // Settings is built on its own and then put into the dashboard's pane:
    // from the sidebar, Tab still follows the page from the top, each stop
    // scrolled into view, and comes round to the sidebar.
    void settingsTabsAsTheyReadInTheDashboard()
    {
        ShownDashboard f;
        f.show();
        f.view.resize(900, 600);
        auto *tabs = f.view.findChild<QListWidget *>(u"dashboardTabList"_s);
        tabs->setFocus(Qt::TabFocusReason);
        // The settings tab is chosen by its index in dashTabMainCases, so the test keeps working
        // if the tabs are reordered.
        tabs->setCurrentRow(int(dashTabMainCases().indexOf(DashTab::settings)));
        auto *settings = qobject_cast<SettingsView *>(f.view.tabView());
        QVERIFY(settings);
        auto *scroll = settings->findChild<QScrollArea *>(u"settingsScroll"_s);
        // A stop counts as in view only when its whole rectangle, mapped into the viewport, lies
        // inside the viewport.
        const auto inView = [scroll](QWidget *stop) {
            const QRect place(stop->mapTo(scroll->viewport(), QPoint()), stop->size());
            return scroll->viewport()->rect().contains(place);
        };
        // Backwards at once, before the new page is laid out: its last stop.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"deleteOlderThan1Year"_s);
        QTRY_VERIFY(inView(QApplication::focusWidget()));
        tabs->setFocus(Qt::TabFocusReason);

        QStringList expected;
        // Every category has an Edit stop and every category except the one with otherID has a
        // Delete stop, followed by three stops at the page's foot.
        for (const Category &category : settings->categories()) {
            expected.append(u"Edit "_s + category.name);
            if (category.id != Category::otherID)
                expected.append(u"Delete "_s + category.name);
        }
        expected << u"Add Category"_s << u"Delete data older than 3 months"_s << u"Delete data older than 1 year"_s;
        QStringList stops;
        // The loop is capped at twice the expected count so that a focus cycle which never comes
        // back to the sidebar still ends; it stops as soon as the focus returns to the tab list.
        for (int i = 0; i < 2 * expected.size(); ++i) {
            press(Qt::Key_Tab);
            QWidget *stop = QApplication::focusWidget();
            if (stop == tabs)
                break;
            const QString name = QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Name);
            stops.append(name);
            QVERIFY2(inView(stop), qPrintable(name + u" is out of view"_s));
        }
        QCOMPARE(stops, expected);
    }

    void grabsFocusRings_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Takes images of focused controls in the light and dark styles and asserts nothing; each
    // image name ends in -light or -dark.
    void grabsFocusRings()
    {
        QFETCH(bool, dark);
        useStyle(dark);
        const QString suffix = dark ? u"-dark"_s : u"-light"_s;
        {
            ScratchDatabase database;
            QWidget window;
            auto *column = new QVBoxLayout(&window);
            auto *card = new PendingApprovalCard(
                tracked(9, 0, 300, u"Kate"_s), database->fetchCategories(), [](qint64) {}, [] {}, &window);
            column->addWidget(card);
            auto *grid = new SheetCategoryGrid(database->fetchCategories(),
                {.fillOpacity = 0.3, .radius = 8, .chosenBorderWidth = 1.5, .labelPointSize = 8}, 6, 4, &window);
            column->addWidget(grid);
            showActive(window, {560, 640});
            card->chips().at(5)->setFocus(Qt::TabFocusReason);
            shot(card, u"keyboard-review-card"_s + suffix);
            grid->findChild<CategoryChip *>(u"categoryChip4"_s)->setFocus(Qt::TabFocusReason);
            shot(grid, u"keyboard-sheet-grid"_s + suffix);
        }
        {
            ScratchDatabase database;
            QWidget window;
            showActive(window, {900, 700});
            const qint64 id = database->insertActivity(tracked(8, 0, 1800, u"Kate"_s));
            EditActivitySheet sheet(*database->fetchActivity(id), database->fetchCategories(), database.db(), &window);
            sheet.open();
            QVERIFY(QTest::qWaitForWindowActive(&sheet));
            sheet.findChild<QWidget *>(u"endPicker"_s)
                ->findChild<QComboBox *>(u"minuteMenu"_s)
                ->setFocus(Qt::TabFocusReason);
            shot(&sheet, u"keyboard-edit-sheet-menu"_s + suffix);
        }
        {
            Timeline f;
            f.add(tracked(9, 0, 1200, u"Kate"_s));
            f.add(tracked(11, 0, 1800, u"Gimp"_s, 8));
            f.add(tracked(13, 0, 600, u"Okular"_s, 10));
            f.show(TimelineViewMode::list);
            f.list()->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Down);
            press(Qt::Key_Return);
            // The panel's chip is focused first and the list afterwards, so the image shows the
            // list ring with the side panel open.
            f.view.sidePanel()->findChild<CategoryChip *>(u"categoryChip3"_s)->setFocus(Qt::TabFocusReason);
            f.list()->setFocus(Qt::TabFocusReason);
            shot(&f.view, u"keyboard-timeline-list"_s + suffix);
            f.view.dispatch(TimelineEvent::ViewModeSelected {TimelineViewMode::timeline});
            f.canvas()->setFocus(Qt::TabFocusReason);
            // Home then Down makes the second card current before the canvas image is taken.
            press(Qt::Key_Home);
            press(Qt::Key_Down);
            shot(&f.view, u"keyboard-timeline-canvas"_s + suffix);
        }
        {
            CoreServices core(at(10));
            FocusView view(core.timer, core.database.db());
            core.database->insertTodo(u"Draft the plan"_s);
            const qint64 second = core.database->insertTodo(u"Review the budget"_s);
            showActive(view, {860, 740});
            view.loadTasks();
            view.taskLoad().waitForAll();
            QTest::qWait(5);
            view.taskSection()->row(second)->setFocus(Qt::TabFocusReason);
            shot(view.taskSection(), u"keyboard-task-row"_s + suffix);
        }
        // Returns to the light style so that later tests, like those that follow init, start in
        // it.
        useStyle(false);
    }
};

TIDEWATCH_TEST_MAIN(TestKeyboardAccess)
#include "tst_keyboardaccess.moc"
