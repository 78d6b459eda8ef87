#include <memory>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QThreadPool>

#include "platform/DayKey.h"
#include "support/CoreServices.h"
#include "support/TestMain.h"
#include "support/WriteBlockers.h"
#include "views/common/FailureLine.h"
#include "views/common/SelectedDay.h"
#include "views/dashboard/CategoryRow.h"
#include "views/dashboard/CategorySheet.h"
#include "views/dashboard/PendingApprovalCard.h"
#include "views/dashboard/PendingReviewView.h"
#include "views/dashboard/SettingsView.h"
#include "views/focus/FocusView.h"
#include "views/focus/TaskSection.h"
#include "views/focus/TodoRow.h"
#include "views/timeline/TimelineView.h"

using namespace Qt::StringLiterals;

// What keeps the dashboard's writes from landing while a view is open.
enum class Blocked
{
    byLock, // another program holds the write lock past the busy timeout
    full // the database may not grow (SQLite's own "database or disk is full")
};
Q_DECLARE_METATYPE(Blocked)

namespace {

// Wednesday 3 June 2026, 15:00 in the test's time zone.
const QDate kToday(2026, 6, 3);
double at(int hour, int minute = 0)
{
    return startOfDay(kToday) + hour * 3600.0 + minute * 60.0;
}

// Longer than a page, so storing it needs a page the full database cannot add.
const QString kLongText = QString(6000, u'n');

// Short, so that a test waits out a lock in a fraction of a second.
constexpr int kBusyTimeoutMs = 100;

ActivityRecord waiting(int i)
{
    ActivityRecord r;
    r.appName = u"App%1"_s.arg(i);
    r.bundleID = u"org.example.app%1"_s.arg(i);
    r.categoryID = i % 2 ? std::optional<qint64>(3) : std::nullopt;
    r.confidence = 0.3;
    r.needsApproval = true;
    r.startTime = at(7) + i * 120.0;
    r.endTime = r.startTime + 90;
    r.durationSeconds = 90;
    return r;
}

int count(Database &db, const QString &sql)
{
    return db.query<int>(sql, nullptr,
        [](sqlite3_stmt *stmt) { return sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1; });
}

struct Fixture : CoreServices
{
    std::unique_ptr<WriteBlocker> blocker;
    std::unique_ptr<QWidget> shown;

    explicit Fixture(Blocked blocked) : CoreServices(at(15))
    {
        database->setBusyTimeout(kBusyTimeoutMs);
        if (blocked == Blocked::byLock)
            blocker = std::make_unique<LockHolder>(database.path());
        else
            blocker = std::make_unique<PageLimit>(database.db());
    }
    ~Fixture()
    {
        shown.reset();
        QThreadPool::globalInstance()->waitForDone();
    }
    template <typename View> View *show(std::unique_ptr<View> view)
    {
        View *raw = view.get();
        shown = std::move(view);
        shown->resize(1000, 720);
        shown->show();
        if (!QTest::qWaitForWindowExposed(shown.get()))
            qWarning("view not exposed");
        return raw;
    }
    TimelineView *showTimeline(SelectedDay &day)
    {
        return show(std::make_unique<TimelineView>(database.db(), database->fetchCategories(), day, clock));
    }
    // The timeline's edit sheet for `record`, opened as a click on its block would.
    QDialog *editSheet(TimelineView *view, const ActivityRecord &record)
    {
        view->dispatch(TimelineEvent::EditRequested {record});
        return view->sheet();
    }
    void click(QWidget *widget)
    {
        QVERIFY(widget);
        QVERIFY(widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
};

// A failure line that is up and names the reason for `blocked`.
void verifyTold(const FailureLine *line, Blocked blocked)
{
    QVERIFY(line);
    QVERIFY(line->isVisible());
    QVERIFY2(line->text().contains(blocked == Blocked::byLock ? u"locked"_s : u"full"_s), qPrintable(line->text()));
}

// The failure line shows whole where it is read: as high as its wrapped text
// needs, inside its window, and inside the viewport of a scrolled view.
void verifyWhole(const FailureLine *line)
{
    QVERIFY(line->wordWrap());
    QVERIFY2(line->height() >= line->heightForWidth(line->width()),
        qPrintable(u"%1 < %2"_s.arg(line->height()).arg(line->heightForWidth(line->width()))));
    const QWidget *window = line->window();
    const QRect inWindow(line->mapTo(window, QPoint(0, 0)), line->size());
    QVERIFY2(window->rect().contains(inWindow),
        qPrintable(u"(%1,%2 %3x%4) outside %5x%6"_s.arg(inWindow.x())
                       .arg(inWindow.y())
                       .arg(inWindow.width())
                       .arg(inWindow.height())
                       .arg(window->width())
                       .arg(window->height())));
    for (const QWidget *parent = line->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *scroll = qobject_cast<const QScrollArea *>(parent)) {
            const QRect inViewport(line->mapTo(scroll->viewport(), QPoint(0, 0)), line->size());
            QVERIFY2(scroll->viewport()->rect().contains(inViewport),
                qPrintable(u"y %1..%2 outside the viewport's %3"_s.arg(inViewport.top())
                               .arg(inViewport.bottom())
                               .arg(scroll->viewport()->height())));
            break;
        }
    }
}

// The sheet's confirming button while writes are blocked: the sheet stays up
// as the timeline's sheet and says why.
void saveIsRefused(Fixture &f, TimelineView *view, QDialog *sheet, Blocked blocked)
{
    f.click(sheet->findChild<QAbstractButton *>(u"confirmButton"_s));
    QVERIFY(sheet->isVisible());
    QCOMPARE(view->sheet(), sheet);
    verifyTold(sheet->findChild<FailureLine *>(u"saveFailure"_s), blocked);
    verifyWhole(sheet->findChild<FailureLine *>(u"saveFailure"_s));
}

} // namespace

class TestFailedWrites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    void blockers_data()
    {
        QTest::addColumn<Blocked>("blocked");
        QTest::newRow("write lock held") << Blocked::byLock;
        QTest::newRow("database full") << Blocked::full;
    }

    // The manual-entry sheet keeps what was typed and says why; a second
    // "Add Activity" once the database can be written stores it once.
    void manualEntryStaysOpenWithItsValues_data() { blockers_data(); }
    void manualEntryStaysOpenWithItsValues()
    {
        QFETCH(Blocked, blocked);
        Fixture f(blocked);
        SelectedDay day(kToday);
        auto *view
            = f.show(std::make_unique<TimelineView>(f.database.db(), f.database->fetchCategories(), day, f.clock));
        f.click(view->findChild<QAbstractButton *>(u"addManualButton"_s));
        QDialog *sheet = view->sheet();
        QVERIFY(sheet);
        QTest::keyClicks(sheet->findChild<QLineEdit *>(u"titleField"_s), u"Dentist"_s);
        sheet->findChild<QPlainTextEdit *>(u"notesField"_s)->setPlainText(kLongText);

        f.blocker->block();
        saveIsRefused(f, view, sheet, blocked);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(sheet->findChild<QLineEdit *>(u"titleField"_s)->text(), u"Dentist"_s);
        QCOMPARE(sheet->findChild<QPlainTextEdit *>(u"notesField"_s)->toPlainText(), kLongText);
        QVERIFY(view->state().showManualEntry);
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM activities"_s), 0);
        sheet->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/failed-manual-entry-%1.png")
                               .arg(blocked == Blocked::byLock ? u"lock"_s : u"full"_s));

        f.blocker->release();
        f.click(sheet->findChild<QAbstractButton *>(u"confirmButton"_s));
        QVERIFY(!view->sheet());
        QVERIFY(!view->state().showManualEntry);
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM activities WHERE app_name='Dentist'"_s), 1);
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM activities"_s), 1);
    }

    // The edit sheet writes all of its changes or none, keeps them on screen
    // when none could be stored, and stores them once on the next Save.
    void editSheetStaysOpenWithItsValues_data() { blockers_data(); }
    void editSheetStaysOpenWithItsValues()
    {
        QFETCH(Blocked, blocked);
        Fixture f(blocked);
        ActivityRecord record = waiting(1);
        record.id = f.database->insertActivity(record);
        SelectedDay day(kToday);
        TimelineView *view = f.showTimeline(day);
        QDialog *sheet = f.editSheet(view, record);
        QVERIFY(sheet);
        f.click(sheet->findChild<QWidget *>(u"categoryChip5"_s));
        sheet->findChild<QPlainTextEdit *>(u"notesField"_s)->setPlainText(kLongText);

        f.blocker->block();
        saveIsRefused(f, view, sheet, blocked);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(sheet->findChild<QPlainTextEdit *>(u"notesField"_s)->toPlainText(), kLongText);
        // Nothing of the edit landed: not the category, not the approval.
        const ActivityRecord unchanged = *f.database->fetchActivity(record.id);
        QCOMPARE(unchanged.categoryID, record.categoryID);
        QVERIFY(unchanged.needsApproval);
        QVERIFY(!unchanged.isApproved);
        QVERIFY(!unchanged.notes);
        sheet->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/failed-edit-activity-%1.png")
                               .arg(blocked == Blocked::byLock ? u"lock"_s : u"full"_s));

        f.blocker->release();
        f.click(sheet->findChild<QAbstractButton *>(u"confirmButton"_s));
        QVERIFY(!view->sheet());
        const ActivityRecord saved = *f.database->fetchActivity(record.id);
        QCOMPARE(saved.categoryID, std::optional<qint64>(5));
        QVERIFY(saved.isApproved);
        QCOMPARE(saved.notes, std::optional<QString>(kLongText));
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM activities"_s), 1);
    }

    // A task that could not be added stays typed in the open row, with the reason.
    void addedTaskStaysTyped_data() { blockers_data(); }
    void addedTaskStaysTyped()
    {
        QFETCH(Blocked, blocked);
        Fixture f(blocked);
        auto *view = f.show(std::make_unique<FocusView>(f.timer, f.database.db()));
        TaskSection *tasks = view->taskSection();
        tasks->openAddRow();
        const QString title = u"Write the report "_s + kLongText;
        view->findChild<QLineEdit *>(u"newTaskTitle"_s)->setText(title);

        f.blocker->block();
        f.click(view->findChild<QWidget *>(u"addTaskConfirm"_s));
        QVERIFY(tasks->isAdding());
        QCOMPARE(view->findChild<QLineEdit *>(u"newTaskTitle"_s)->text(), title);
        verifyTold(tasks->failureLine(), blocked);
        verifyWhole(tasks->failureLine());
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM todo_items"_s), 0);
        QCOMPARE(f.timer.activeTaskID(), std::nullopt);
        view->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/failed-add-task-%1.png")
                              .arg(blocked == Blocked::byLock ? u"lock"_s : u"full"_s));

        f.blocker->release();
        f.click(view->findChild<QWidget *>(u"addTaskConfirm"_s));
        QVERIFY(!tasks->isAdding());
        QVERIFY(!tasks->failureLine()->isVisible());
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM todo_items"_s), 1);
        QVERIFY(f.timer.activeTaskID().has_value());
    }

    // Deleting the active task under a lock keeps it listed and active.
    void deletedTaskStaysActiveWhenRefused()
    {
        Fixture f(Blocked::byLock);
        const qint64 id = f.database->insertTodo(u"Draft"_s);
        f.timer.setActiveTaskID(id);
        auto *view = f.show(std::make_unique<FocusView>(f.timer, f.database.db()));
        TaskSection *tasks = view->taskSection();
        QTRY_VERIFY(tasks->row(id));
        f.blocker->block();
        f.click(tasks->row(id)->findChild<QWidget *>(u"todoDelete"_s));
        verifyTold(tasks->failureLine(), Blocked::byLock);
        QCOMPARE(f.timer.activeTaskID(), std::optional<qint64>(id));
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM todo_items"_s), 1);

        f.blocker->release();
        QTRY_VERIFY(tasks->row(id));
        f.click(tasks->row(id)->findChild<QWidget *>(u"todoDelete"_s));
        QVERIFY(!tasks->failureLine()->isVisible());
        QCOMPARE(f.timer.activeTaskID(), std::nullopt);
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM todo_items"_s), 0);
    }

    // A task renamed under a lock keeps its field open with what was typed
    // and the reason; Return once the lock is gone stores it.
    void renamedTaskStaysTyped()
    {
        Fixture f(Blocked::byLock);
        const qint64 id = f.database->insertTodo(u"Draft"_s);
        auto *view = f.show(std::make_unique<FocusView>(f.timer, f.database.db()));
        TaskSection *tasks = view->taskSection();
        QTRY_VERIFY(tasks->row(id));
        TodoRow *row = tasks->row(id);
        row->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row, Qt::Key_F2);
        QVERIFY(row->isEditing());
        QTest::keyClicks(row->editField(), u"Final plan"_s);

        f.blocker->block();
        QTest::keyClick(row->editField(), Qt::Key_Return);
        verifyTold(tasks->failureLine(), Blocked::byLock);
        QVERIFY(row->isEditing());
        QVERIFY(row->editField()->isVisible());
        QCOMPARE(row->editField()->text(), u"Final plan"_s);
        // The reload the refused rename asked for leaves the field as it is.
        QTest::qWait(50);
        QCOMPARE(row->editField()->text(), u"Final plan"_s);
        QCOMPARE(f.database->fetchTodayTodos().constFirst().title, u"Draft"_s);
        view->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/failed-rename-task.png"));

        f.blocker->release();
        QTest::keyClick(row->editField(), Qt::Key_Return);
        QVERIFY(!row->isEditing());
        QVERIFY(!tasks->failureLine()->isVisible());
        QCOMPARE(f.database->fetchTodayTodos().constFirst().title, u"Final plan"_s);
    }

    // A chip answered on a review card under a lock keeps the card and says
    // why; nothing of the answer (category, approval, rule) is stored. Once
    // the lock is gone the same chip stores it all and the card goes.
    void reviewChipAnswerKeepsItsCard()
    {
        Fixture f(Blocked::byLock);
        const qint64 id = f.database->insertActivity(waiting(1));
        auto *view = f.show(
            std::make_unique<PendingReviewView>(f.database.db(), f.database->fetchCategories(), f.sessionManager));
        QTRY_COMPARE(view->cards().size(), 1);
        QTRY_VERIFY(!view->isLoading());
        PendingApprovalCard *card = view->cards().constFirst();
        QAbstractButton *chip = card->findChildren<QAbstractButton *>(u"reviewChip"_s).value(4);

        f.blocker->block();
        f.click(chip);
        verifyTold(view->failureLine(), Blocked::byLock);
        QCOMPARE(view->cards().size(), 1);
        QVERIFY(card->isVisible());
        QVERIFY(view->resolvedIDs().isEmpty());
        const ActivityRecord unchanged = *f.database->fetchActivity(id);
        QVERIFY(unchanged.needsApproval);
        QVERIFY(!unchanged.isApproved);
        QVERIFY(f.database->fetchLearnedRules().isEmpty());
        view->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/failed-review-answer.png"));

        f.blocker->release();
        f.click(chip);
        QVERIFY(!view->failureLine()->isVisible());
        QVERIFY(view->cards().isEmpty());
        const ActivityRecord approved = *f.database->fetchActivity(id);
        QVERIFY(approved.isApproved);
        QVERIFY(!approved.needsApproval);
        QCOMPARE(f.database->fetchLearnedRules().size(), 1);
        QCOMPARE(f.database->fetchLearnedRules().constFirst().categoryID, *approved.categoryID);
    }

    // The edit sheet's category deleted in Settings while it was open: Save
    // files the record under "Other" with the rest of the edit, as manual
    // entry does, instead of refusing it.
    void editSheetSavesUnderOtherWhenItsCategoryIsGone()
    {
        Fixture f(Blocked::byLock);
        ActivityRecord record = waiting(1);
        record.categoryID = 7;
        record.id = f.database->insertActivity(record);
        SelectedDay day(kToday);
        TimelineView *view = f.showTimeline(day);
        QDialog *sheet = f.editSheet(view, record);
        QVERIFY(sheet);
        sheet->findChild<QPlainTextEdit *>(u"notesField"_s)->setPlainText(u"Call with the bank"_s);
        f.database->deleteCategory(7);

        f.click(sheet->findChild<QAbstractButton *>(u"confirmButton"_s));
        QVERIFY(!view->sheet());
        const ActivityRecord saved = *f.database->fetchActivity(record.id);
        QCOMPARE(saved.categoryID, std::optional<qint64>(Category::otherID));
        QVERIFY(saved.isApproved);
        QCOMPARE(saved.notes, std::optional<QString>(u"Call with the bank"_s));
    }

    // One table from database errors to the user's words: the failure line
    // says what the tracking notification says, and never SQLite's English.
    void failureWordsAreOneTable_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full") << SQLITE_FULL << u"the disk is full"_s;
        QTest::newRow("busy") << SQLITE_BUSY << u"another program is holding the database locked"_s;
        QTest::newRow("locked") << SQLITE_LOCKED_SHAREDCACHE << u"another program is holding the database locked"_s;
        QTest::newRow("read-only") << SQLITE_READONLY << u"the database file cannot be written"_s;
        QTest::newRow("I/O") << SQLITE_IOERR_WRITE << u"the disk reported an error"_s;
        QTest::newRow("corrupt") << SQLITE_CORRUPT << u"the database file is damaged"_s;
        QTest::newRow("category gone") << SQLITE_CONSTRAINT_FOREIGNKEY << u"the category no longer exists"_s;
        QTest::newRow("name taken") << SQLITE_CONSTRAINT_UNIQUE << u"that name is taken already"_s;
        QTest::newRow("unknown") << SQLITE_ERROR << u"the database could not be written"_s;
    }
    void failureWordsAreOneTable()
    {
        QFETCH(int, code);
        QFETCH(QString, reason);
        const DBError error = DBError::execFailed(u"SQL logic error"_s, code);
        QCOMPARE(error.reason(), reason);
        QCOMPARE(FailureLine::failureText(u"Could not save"_s, error), u"Could not save: "_s + reason + u"."_s);
    }

    // Deleting a category under a lock does nothing of it and says so; the
    // list still shows it. A full database refuses no deletion: it needs no room.
    // The reason shows under the row whose delete button was pressed, in
    // view, the top row's as the bottom row's.
    void deletedCategoryStaysWhenRefused_data()
    {
        QTest::addColumn<Blocked>("blocked");
        QTest::addColumn<int>("rowIndex");
        for (const int rowIndex : {0, 6, 19}) {
            QTest::addRow("write lock held, row %d", rowIndex) << Blocked::byLock << rowIndex;
            QTest::addRow("database full, row %d", rowIndex) << Blocked::full << rowIndex;
        }
    }
    void deletedCategoryStaysWhenRefused()
    {
        QFETCH(Blocked, blocked);
        QFETCH(int, rowIndex);
        Fixture f(blocked);
        const qint64 id = f.database->fetchCategories().at(rowIndex).id;
        for (int i = 0; i < 4; ++i) {
            ActivityRecord r = waiting(i);
            r.categoryID = id;
            f.database->insertActivity(r);
        }
        QList<QList<Category>> written;
        auto *view = f.show(std::make_unique<SettingsView>(
            f.database.db(), f.database->fetchCategories(), [&](const QList<Category> &list) { written.append(list); },
            f.clock));
        const auto deleteButton = [&]() -> QWidget * {
            for (CategoryRow *row : view->rows())
                if (row->category().id == id)
                    return row->findChild<QWidget *>(u"deleteCategoryButton"_s);
            return nullptr;
        };

        f.blocker->block();
        f.click(deleteButton());
        if (blocked == Blocked::full) {
            QVERIFY(!view->categoryFailure()->isVisible());
            QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM categories WHERE id=%1"_s.arg(id)), 0);
            QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM activities WHERE category_id=21"_s), 4);
            return;
        }
        verifyTold(view->categoryFailure(), blocked);
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM categories WHERE id=%1"_s.arg(id)), 1);
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM activities WHERE category_id=%1"_s.arg(id)), 4);
        QCOMPARE(view->rows().size(), 21);
        verifyWhole(view->categoryFailure());
        // Right under the row acted on.
        CategoryRow *row = view->rows().at(rowIndex);
        const int below = row->mapTo(view, QPoint(0, row->height())).y();
        const int top = view->categoryFailure()->mapTo(view, QPoint(0, 0)).y();
        QVERIFY2(top >= below && top - below <= 8, qPrintable(u"%1 / %2"_s.arg(top).arg(below)));
        view->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/failed-delete-category-row%1.png").arg(rowIndex));

        f.blocker->release();
        f.click(deleteButton());
        QTRY_VERIFY(!view->categoryFailure()->isVisible());
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM categories WHERE id=%1"_s.arg(id)), 0);
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM activities WHERE category_id=21"_s), 4);
        QCOMPARE(written.last().size(), 20);
    }

    // The old-data deletion under a lock: every old record stays, and the
    // section says why; the next press deletes them all.
    void oldDataDeletionIsWhole()
    {
        Fixture f(Blocked::byLock);
        for (int i = 0; i < 50; ++i) {
            ActivityRecord r = waiting(i);
            r.startTime = at(7) - 400 * 86400.0 + i;
            f.database->insertActivity(r);
        }
        auto *view = f.show(std::make_unique<SettingsView>(
            f.database.db(), f.database->fetchCategories(), [](const QList<Category> &) {}, f.clock));
        QSignalSpy deleted(view, &SettingsView::recordsDeleted);
        f.blocker->block();
        view->deleteDataOlderThan(DataAge::oneYear);
        verifyTold(view->dataFailure(), Blocked::byLock);
        verifyWhole(view->dataFailure());
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM activities"_s), 50);
        QCOMPARE(deleted.count(), 0);

        f.blocker->release();
        view->deleteDataOlderThan(DataAge::oneYear);
        QVERIFY(!view->dataFailure()->isVisible());
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM activities"_s), 0);
        QCOMPARE(deleted.count(), 1);
    }

    // "Approve All as-is" over ten records whose fifth update is refused
    // approves none of them, keeps the list and says why; once the refusal
    // is gone the next press approves all ten.
    void approveAllIsWholeWhenTheFifthIsRefused()
    {
        Fixture f(Blocked::byLock);
        for (int i = 0; i < 10; ++i)
            f.database->insertActivity(waiting(i));
        auto *view = f.show(
            std::make_unique<PendingReviewView>(f.database.db(), f.database->fetchCategories(), f.sessionManager));
        QTRY_COMPARE(view->pending().size(), 10);
        QTRY_VERIFY(!view->isLoading());

        MidwayRefusal refusal(f.database.db(), 5);
        refusal.block();
        f.click(view->findChild<QWidget *>(u"approveAllButton"_s));
        QVERIFY(view->failureLine()->isVisible());
        QCOMPARE(
            count(f.database.db(), u"SELECT COUNT(*) FROM activities WHERE is_approved=1 OR needs_approval=0"_s), 0);
        QCOMPARE(view->pending().size(), 10);
        QVERIFY(view->resolvedIDs().isEmpty());

        refusal.release();
        f.click(view->findChild<QWidget *>(u"approveAllButton"_s));
        QVERIFY(!view->failureLine()->isVisible());
        QCOMPARE(
            count(f.database.db(), u"SELECT COUNT(*) FROM activities WHERE is_approved=1 AND needs_approval=0"_s), 10);
        QTRY_VERIFY(view->pending().isEmpty());
    }

    // "Approve All as-is" under a lock approves none of the hundred listed,
    // keeps the list and says why; it meets the lock once, not once per
    // record. Released, the next press approves all hundred.
    void approveAllIsWholeAndWaitsOnce()
    {
        Fixture f(Blocked::byLock);
        for (int i = 0; i < PendingReviewView::Limit; ++i)
            f.database->insertActivity(waiting(i));
        auto *view = f.show(
            std::make_unique<PendingReviewView>(f.database.db(), f.database->fetchCategories(), f.sessionManager));
        QTRY_COMPARE(view->pending().size(), PendingReviewView::Limit);
        QTRY_VERIFY(!view->isLoading());

        f.blocker->block();
        // Every statement that meets the lock is counted, and fails at once.
        int lockWaits = 0;
        sqlite3 *connection = f.database->query<sqlite3 *>(
            u"SELECT 1"_s, nullptr, [](sqlite3_stmt *stmt) { return sqlite3_db_handle(stmt); });
        sqlite3_busy_handler(
            connection,
            [](void *waits, int attempt) {
                if (attempt == 0)
                    ++*static_cast<int *>(waits);
                return 0;
            },
            &lockWaits);
        f.click(view->findChild<QWidget *>(u"approveAllButton"_s));
        f.database->setBusyTimeout(kBusyTimeoutMs);
        QCOMPARE(lockWaits, 1);
        verifyTold(view->failureLine(), Blocked::byLock);
        verifyWhole(view->failureLine());
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM activities WHERE is_approved=1"_s), 0);
        QCOMPARE(view->pending().size(), PendingReviewView::Limit);
        QVERIFY(view->resolvedIDs().isEmpty());
        view->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/failed-approve-all.png"));

        f.blocker->release();
        f.click(view->findChild<QWidget *>(u"approveAllButton"_s));
        QVERIFY(!view->failureLine()->isVisible());
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM activities WHERE is_approved=1 AND needs_approval=0"_s),
            PendingReviewView::Limit);
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM activities WHERE category_id IS NULL"_s), 0);
        QTRY_VERIFY(view->pending().isEmpty());
    }
};

TIDEWATCH_TEST_MAIN(TestFailedWrites)
#include "tst_failedwrites.moc"
