#include <memory>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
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

// The sheet's confirming button while writes are blocked: the sheet stays up
// as the timeline's sheet and says why.
void saveIsRefused(Fixture &f, TimelineView *view, QDialog *sheet, Blocked blocked)
{
    f.click(sheet->findChild<QAbstractButton *>(u"confirmButton"_s));
    QVERIFY(sheet->isVisible());
    QCOMPARE(view->sheet(), sheet);
    verifyTold(sheet->findChild<FailureLine *>(u"saveFailure"_s), blocked);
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
        sheet->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/failed-manual-entry.png"));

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
        auto *view
            = f.show(std::make_unique<TimelineView>(f.database.db(), f.database->fetchCategories(), day, f.clock));
        view->dispatch(TimelineEvent::EditRequested {record});
        QDialog *sheet = view->sheet();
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
        sheet->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/failed-edit-activity.png"));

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
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM todo_items"_s), 0);
        QCOMPARE(f.timer.activeTaskID(), std::nullopt);
        view->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/failed-add-task.png"));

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

    // Deleting a category under a lock does nothing of it and says so; the
    // list still shows it. A full database refuses no deletion: it needs no room.
    void deletedCategoryStaysWhenRefused_data() { blockers_data(); }
    void deletedCategoryStaysWhenRefused()
    {
        QFETCH(Blocked, blocked);
        Fixture f(blocked);
        for (int i = 0; i < 4; ++i) {
            ActivityRecord r = waiting(i);
            r.categoryID = 7;
            f.database->insertActivity(r);
        }
        QList<QList<Category>> written;
        auto *view = f.show(std::make_unique<SettingsView>(
            f.database.db(), f.database->fetchCategories(), [&](const QList<Category> &list) { written.append(list); },
            f.clock));
        const auto deleteButton = [&]() -> QWidget * {
            for (CategoryRow *row : view->rows())
                if (row->category().id == 7)
                    return row->findChild<QWidget *>(u"deleteCategoryButton"_s);
            return nullptr;
        };

        f.blocker->block();
        f.click(deleteButton());
        if (blocked == Blocked::full) {
            QVERIFY(!view->categoryFailure()->isVisible());
            QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM categories WHERE id=7"_s), 0);
            QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM activities WHERE category_id=21"_s), 4);
            return;
        }
        verifyTold(view->categoryFailure(), blocked);
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM categories WHERE id=7"_s), 1);
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM activities WHERE category_id=7"_s), 4);
        QCOMPARE(view->rows().size(), 21);
        view->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/failed-delete-category.png"));

        f.blocker->release();
        f.click(deleteButton());
        QTRY_VERIFY(!view->categoryFailure()->isVisible());
        QCOMPARE(count(f.database.db(), u"SELECT COUNT(*) FROM categories WHERE id=7"_s), 0);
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
