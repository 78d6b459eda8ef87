/*
 * Tests PopupScheduler, which decides when the approval popup (a category for a record the
 * classifier was unsure of) and the welcome-back popup (after a return from idle) appear. The
 * tests run it against a real Database file, a real SessionManager and a TestClock that moves only
 * by hand. Each test builds a Fixture, inserts records, then calls maybeShowApprovalPopup or
 * handleReturnFromIdle and clicks buttons found by object name in the panel's content. It then
 * checks the stored rows and learned rules. Both popup kinds share one interval that runs from
 * lastPopupTime and must be passed by more than 600 s, and a check that shows nothing leaves that
 * interval free. The approval check reads through QFutureWatcher children of the scheduler, so
 * tests wait until none is left. An answer that cannot be stored keeps its popup up with a
 * FailureLine.
 */
#include "core/CategoryEngine.h"
#include "core/SessionManager.h"
#include "data/Database.h"
#include "fakes/TestClock.h"
#include "views/popup/ApprovalPopupView.h"
#include "views/popup/FloatingPanel.h"
#include "views/popup/IdleReturnView.h"
#include "views/common/CategoryChip.h"
#include "views/popup/PopupScheduler.h"
#include "support/TestMain.h"
#include "support/WriteBlockers.h"
#include "views/common/FailureLine.h"

#include <QAbstractButton>
#include <QFutureWatcher>
#include <QMenu>
#include <QTemporaryDir>

#include <memory>

using Ids = QList<qint64>;

namespace {

// Fixed clock start in seconds; records are placed relative to it so that lastPopupTime can be
// compared exactly.
constexpr double kStart = 1'780'000'000.0;

// A real database on a temporary file, a real session manager and a clock
// that moves only when told.
struct Fixture
{
    // Members are destroyed in reverse order, so the scheduler goes before the session manager and
    // database it refers to, and the database closes before the temporary directory removes its
    // file.
    QTemporaryDir dir;
    TestClock clock {kStart};
    std::unique_ptr<Database> db;
    CategoryEngine engine;
    std::unique_ptr<SessionManager> sessions;
    std::unique_ptr<PopupScheduler> scheduler;

    Fixture()
    {
        // Built in the body because the database needs the directory's path; the order database,
        // sessions, scheduler follows what each constructor takes by reference.
        db = std::make_unique<Database>(dir.filePath(QStringLiteral("tracker.db")), clock);
        sessions = std::make_unique<SessionManager>(*db, engine, clock);
        scheduler = std::make_unique<PopupScheduler>(*db, *sessions, clock);
    }

    // True while a check's reads are running or not yet taken over.
    bool checking() const { return !scheduler->findChildren<QFutureWatcherBase *>().isEmpty(); }
    // Runs the approval check to its end, as the event loop would.
    void checkApproval()
    {
        scheduler->maybeShowApprovalPopup();
        // Spins the event loop until no watcher child is left, so the watcher's finish handler has
        // run and any popup is already shown; qWaitFor gives up after its default 5 s.
        QTest::qWaitFor([this] { return !checking(); });
    }

    // A finished record the classifier was unsure of.
    qint64 addWaiting(double start, int seconds, const QString &app = QStringLiteral("Kate"))
    {
        // The record is 120 s or more in most tests; a 29 s record is not offered, as
        // nothingWaitingLeavesTheIntervalUnused shows.
        ActivityRecord r;
        r.appName = app;
        r.bundleID = QStringLiteral("org.kde.kate");
        r.categoryID = 21;
        r.confidence = 0.3;
        r.needsApproval = true;
        r.startTime = start;
        r.endTime = start + seconds;
        r.durationSeconds = seconds;
        return db->insertActivity(r);
    }

    // Idle records are stored under 15; "Other" here lets an answer of 15 show.
    qint64 addIdle(double start, double end, qint64 category = 21)
    {
        // The end time and the whole-second duration are set after construction so the record
        // covers start..end as a finished stretch.
        ActivityRecord r = ActivityRecord::idle(start, category);
        r.endTime = end;
        r.durationSeconds = ActivityRecord::wholeSecondsBetween(start, end);
        return db->insertActivity(r);
    }

    qint64 addApproved(qint64 category)
    {
        // Placed 9000 to 8000 s before kStart, an approved manual record counts toward how often a
        // category was chosen, which orders the offered chips.
        ActivityRecord r = ActivityRecord::manual(kStart - 9000, kStart - 8000, category, QStringLiteral("x"), {});
        return db->insertActivity(r);
    }

    ApprovalPopupView *approvalView() const
    {
        FloatingPanel *panel = scheduler->approvalPanel();
        // Null before any approval popup, and null if the panel holds some other view.
        return panel ? qobject_cast<ApprovalPopupView *>(panel->content()) : nullptr;
    }
    // A panel stays alive after it is answered or hidden, so being on screen needs isVisible as
    // well as a non-null panel.
    bool approvalShowing() const { return scheduler->approvalPanel() && scheduler->approvalPanel()->isVisible(); }
    bool idleShowing() const { return scheduler->idlePanel() && scheduler->idlePanel()->isVisible(); }

    void click(FloatingPanel *panel, const QString &button)
    {
        // Buttons are found by object name, such as "chip_4", "skipButton" or "option_Meeting";
        // the name is the failure message when none is found.
        auto *target = panel->content()->findChild<QAbstractButton *>(button);
        QVERIFY2(target, qPrintable(button));
        QTest::mouseClick(target, Qt::LeftButton);
    }
};

// Counts the floating panels that appear on screen.
class PanelShows : public QObject
{
public:
    // Installed on the application, the filter sees the Show event of every panel, whichever
    // scheduler call made it.
    PanelShows() { qApp->installEventFilter(this); }
    int approval = 0;
    int idle = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each show of a FloatingPanel counts once, under the kind of view it holds.
        if (auto *panel = qobject_cast<FloatingPanel *>(watched); panel && event->type() == QEvent::Show) {
            approval += qobject_cast<ApprovalPopupView *>(panel->content()) ? 1 : 0;
            idle += qobject_cast<IdleReturnView *>(panel->content()) ? 1 : 0;
        }
        // Returning false lets every event go on to its widget unchanged.
        return false;
    }
};

} // namespace

class TestPopupScheduler : public QObject
{
    Q_OBJECT
private slots:
    void approvalPopupsKeepTheirDistance()
    {
        // Shown at kStart, 600 s after the record's start, so the first check sets lastPopupTime
        // to kStart exactly.
        Fixture f;
        f.addWaiting(kStart - 600, 120);
        f.checkApproval();
        QVERIFY(f.approvalShowing());
        QCOMPARE(f.scheduler->lastPopupTime(), kStart);
        FloatingPanel *first = f.scheduler->approvalPanel();

        // Only 300 s later, so the check shows nothing and leaves both the panel and lastPopupTime
        // as they were.
        f.clock.advance(300);
        f.checkApproval();
        QCOMPARE(f.scheduler->approvalPanel(), first);
        QCOMPARE(f.scheduler->lastPopupTime(), kStart);

        // 660 s after the first popup, past the 600 s interval, so a new panel object replaces the
        // first one.
        f.clock.advance(360);
        f.checkApproval();
        QVERIFY(f.scheduler->approvalPanel() != first);
        QVERIFY(f.approvalShowing());
        // The new popup of the same kind hides the one still on screen.
        QVERIFY(!first->isVisible());
    }

    // The check reads off the main thread; what happens while it reads must
    // not make a second popup.
    void eventsDuringACheckShowOnePopup_data()
    {
        QTest::addColumn<int>("moreChanges");
        QTest::addColumn<bool>("welcomeBack");
        QTest::addColumn<int>("approvals");
        QTest::addColumn<int>("welcomes");
        // Rows give the extra approval checks made while the first one reads, whether a welcome
        // back arrives meanwhile, and how many popups of each kind are expected.
        QTest::newRow("nothing") << 0 << false << 1 << 0;
        QTest::newRow("one more session change") << 1 << false << 1 << 0;
        QTest::newRow("three more, 20 s apart") << 3 << false << 1 << 0;
        // The welcome back shows at once and takes the interval, so the approval check that
        // finishes afterwards shows nothing.
        QTest::newRow("a welcome-back popup") << 0 << true << 0 << 1;
    }
    void eventsDuringACheckShowOnePopup()
    {
        QFETCH(int, moreChanges);
        QFETCH(bool, welcomeBack);
        QFETCH(int, approvals);
        QFETCH(int, welcomes);
        Fixture f;
        PanelShows shows;
        f.addWaiting(kStart - 600, 120);
        f.scheduler->maybeShowApprovalPopup();
        // Right after the call the reads are still running and nothing has been shown yet.
        QVERIFY(f.checking());
        QCOMPARE(shows.approval, 0);
        // Each extra check comes 20 s later, still inside the interval of the popup the first
        // check is about to show.
        for (int i = 0; i < moreChanges; ++i) {
            f.clock.advance(20);
            f.scheduler->maybeShowApprovalPopup();
        }
        if (welcomeBack)
            f.scheduler->handleReturnFromIdle(900);
        QTest::qWaitFor([&] { return !f.checking(); });
        QCOMPARE(shows.approval, approvals);
        QCOMPARE(shows.idle, welcomes);
        // Another change once the check is done finds the interval taken.
        f.checkApproval();
        QCOMPARE(shows.approval, approvals);
    }

    void exactlySixHundredSecondsIsNotEnough()
    {
        Fixture f;
        f.addWaiting(kStart - 600, 120);
        f.checkApproval();
        // Exactly 600 s after the popup at kStart; canShowPopup needs strictly more, and 0.001 s
        // more is enough.
        f.clock.advance(600);
        QVERIFY(!f.scheduler->canShowPopup());
        f.clock.advance(0.001);
        QVERIFY(f.scheduler->canShowPopup());
    }

    void nothingWaitingLeavesTheIntervalUnused_data()
    {
        QTest::addColumn<int>("seconds");
        // Neither an empty table nor a record too short to offer should take the interval.
        QTest::newRow("no record at all") << 0;
        QTest::newRow("record of 29 s") << 29;
    }
    void nothingWaitingLeavesTheIntervalUnused()
    {
        QFETCH(int, seconds);
        Fixture f;
        if (seconds > 0)
            f.addWaiting(kStart - 100, seconds);
        f.checkApproval();
        QVERIFY(!f.scheduler->approvalPanel());
        QVERIFY(f.scheduler->canShowPopup());
        // At the same instant, the welcome-back popup still shows because the empty approval check
        // took no interval.
        f.scheduler->handleReturnFromIdle(900);
        QVERIFY(f.idleShowing());
    }

    void eitherKindBlocksTheOther_data()
    {
        QTest::addColumn<bool>("approvalFirst");
        QTest::addColumn<double>("after");
        QTest::addColumn<bool>("secondShows");
        // Both orders are tried at 300 s (refused) and 601 s (allowed), so either kind blocks the
        // other for the same interval.
        QTest::newRow("approval, then welcome back 5 min later") << true << 300.0 << false;
        QTest::newRow("welcome back, then approval 5 min later") << false << 300.0 << false;
        QTest::newRow("approval, then welcome back 601 s later") << true << 601.0 << true;
        QTest::newRow("welcome back, then approval 601 s later") << false << 601.0 << true;
    }
    void eitherKindBlocksTheOther()
    {
        QFETCH(bool, approvalFirst);
        QFETCH(double, after);
        QFETCH(bool, secondShows);
        Fixture f;
        f.addWaiting(kStart - 600, 120);
        if (approvalFirst)
            f.checkApproval();
        else
            f.scheduler->handleReturnFromIdle(900);
        f.clock.advance(after);
        if (approvalFirst)
            f.scheduler->handleReturnFromIdle(900);
        else
            f.checkApproval();
        // Only the second popup's visibility depends on the row.
        QCOMPARE(approvalFirst ? f.idleShowing() : f.approvalShowing(), secondShows);
        // Both panels may be on screen together, the first still unanswered.
        QVERIFY(approvalFirst ? f.approvalShowing() : f.idleShowing());
    }

    void welcomeBackOnlyAfterLongAbsences_data()
    {
        QTest::addColumn<double>("idle");
        QTest::addColumn<bool>("shows");
        // The threshold is strictly above 300 s: 0, as a missing value, and exactly 300 show
        // nothing, while 300.5 shows.
        QTest::newRow("missing value") << 0.0 << false;
        QTest::newRow("exactly 300") << 300.0 << false;
        QTest::newRow("300.5") << 300.5 << true;
    }
    void welcomeBackOnlyAfterLongAbsences()
    {
        QFETCH(double, idle);
        QFETCH(bool, shows);
        Fixture f;
        f.scheduler->handleReturnFromIdle(idle);
        QCOMPARE(f.idleShowing(), shows);
        // A refused return does not take the interval; a shown one does.
        QCOMPARE(f.scheduler->canShowPopup(), !shows);
        if (shows)
            QCOMPARE(qobject_cast<IdleReturnView *>(f.scheduler->idlePanel()->content())->idleDuration(), idle);
    }

    void refusedReturnIsNotRememberedAndPanelsAreReplaced()
    {
        Fixture f;
        // First welcome back at kStart; the second, 200 s later, is refused and leaves the same
        // panel.
        f.scheduler->handleReturnFromIdle(900);
        FloatingPanel *first = f.scheduler->idlePanel();
        f.clock.advance(200);
        f.scheduler->handleReturnFromIdle(900);
        QCOMPARE(f.scheduler->idlePanel(), first);
        // At +700 s with no record waiting, the approval check shows nothing and the refused
        // return is not shown either.
        f.clock.advance(500);
        f.checkApproval();
        QCOMPARE(f.scheduler->idlePanel(), first);
        // A new return past the interval makes a new panel, and the old one is hidden.
        f.scheduler->handleReturnFromIdle(1200);
        QVERIFY(f.scheduler->idlePanel() != first);
        QVERIFY(!first->isVisible());
        QVERIFY(f.idleShowing());
    }

    void offeredCategoriesAreFilledUp_data()
    {
        QTest::addColumn<Ids>("approved");
        QTest::addColumn<Ids>("chips");
        // Six chips: with nothing approved a fixed list; otherwise the most-used categories first
        // (4 twice, then 21), filled from that list while skipping ones already in it.
        QTest::newRow("nothing approved") << Ids {} << Ids {1, 4, 6, 10, 16, 17};
        QTest::newRow("4 most, then 21") << Ids {4, 4, 21} << Ids {4, 21, 1, 6, 10, 16};
        // Seven approvals over six categories: 2 leads with two, and the five single ones tie.
        QTest::newRow("six in use") << Ids {2, 2, 3, 5, 7, 11, 13} << Ids {2, 3, 5, 7, 11, 13};
    }
    void offeredCategoriesAreFilledUp()
    {
        QFETCH(Ids, approved);
        QFETCH(Ids, chips);
        Fixture f;
        for (qint64 category : approved)
            f.addApproved(category);
        f.addWaiting(kStart - 600, 120);
        f.checkApproval();
        QVERIFY(f.approvalView());
        Ids shown;
        for (CategoryChip *chip : f.approvalView()->findChildren<CategoryChip *>())
            shown.append(chip->objectName().mid(5).toLongLong());
        // Equal counts come in the database's order; compare as sets then.
        if (approved.size() == 7)
            std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, chips);
        // The more menu holds 15 actions in every row, however many approvals there are.
        QCOMPARE(f.approvalView()->moreMenu()->actions().size(), 15);
    }

    void chosenCategoryIsStoredAndLearned()
    {
        Fixture f;
        const qint64 id = f.addWaiting(kStart - 600, 120);
        f.checkApproval();
        // Picking chip 4 should store category 4 as approved, clear needsApproval and learn
        // exactly one rule.
        f.click(f.scheduler->approvalPanel(), QStringLiteral("chip_4"));
        const ActivityRecord stored = *f.db->fetchActivity(id);
        QCOMPARE(stored.categoryID, std::optional<qint64>(4));
        QVERIFY(stored.isApproved);
        QVERIFY(!stored.needsApproval);
        QCOMPARE(f.db->fetchLearnedRules().size(), 1);
        QVERIFY(!f.approvalShowing());
        // The panel is hidden after the answer but the scheduler still holds it.
        QVERIFY(f.scheduler->approvalPanel());
    }

    void skipOrTimeoutLeavesTheRecordWaiting_data()
    {
        QTest::addColumn<bool>("timeout");
        QTest::newRow("Skip") << false;
        QTest::newRow("countdown ran out") << true;
    }
    void skipOrTimeoutLeavesTheRecordWaiting()
    {
        QFETCH(bool, timeout);
        Fixture f;
        const qint64 id = f.addWaiting(kStart - 600, 120);
        f.checkApproval();
        if (timeout) {
            // Ticking kCountdownSeconds times runs the countdown out without waiting in real time.
            for (int i = 0; i < ApprovalPopupView::kCountdownSeconds; ++i)
                f.approvalView()->tick();
        } else {
            f.click(f.scheduler->approvalPanel(), QStringLiteral("skipButton"));
        }
        QVERIFY(!f.approvalShowing());
        const ActivityRecord stored = *f.db->fetchActivity(id);
        // Neither a Skip nor a timeout changes the record or learns a rule.
        QVERIFY(stored.needsApproval);
        QVERIFY(!stored.isApproved);
        QVERIFY(f.db->fetchLearnedRules().isEmpty());
        // Offered again once the interval has passed.
        f.clock.advance(601);
        f.checkApproval();
        QVERIFY(f.approvalShowing());
    }

    void welcomeBackAnswerUpdatesTheIdleRecord_data()
    {
        QTest::addColumn<double>("answerDelay");
        QTest::addColumn<QString>("button");
        QTest::addColumn<qint64>("category");
        // The columns give the delay before answering, the button pressed, and the category the
        // idle record should end up with.
        QTest::newRow("at once, Meeting") << 0.0 << "option_Meeting" << qint64(6);
        QTest::newRow("5 minutes later, Lunch") << 300.0 << "option_Lunch" << qint64(15);
        QTest::newRow("5 minutes later, Meeting") << 300.0 << "option_Meeting" << qint64(6);
        // An hour later the answer still goes to the idle stretch that ended at the return.
        QTest::newRow("an hour later, On Call") << 3600.0 << "option_On Call" << qint64(6);
        QTest::newRow("Dismiss") << 120.0 << "dismissButton" << qint64(15);
    }
    void welcomeBackAnswerUpdatesTheIdleRecord()
    {
        QFETCH(double, answerDelay);
        QFETCH(QString, button);
        QFETCH(qint64, category);
        Fixture f;
        // 25 minutes away: idle detected 2 minutes after the last input, and
        // an older idle stretch lies well before this one.
        const double away = 1500;
        // Stored under 21 by default, so an answer of 15 shows as a change on the idle record.
        const qint64 older = f.addIdle(kStart - 9000, kStart - 8000);
        const qint64 idle = f.addIdle(kStart - away + 120, kStart);
        // A record of 40 s right after the return must keep waiting for its own approval.
        const qint64 after = f.addWaiting(kStart, 40, QStringLiteral("Firefox"));
        // 1497 s reported, a little under the stretch, still picks the idle record that ends at
        // kStart.
        f.scheduler->handleReturnFromIdle(away - 3);
        QVERIFY(f.idleShowing());
        f.clock.advance(answerDelay);
        // Another short idle stretch after the return does not take the answer.
        if (answerDelay >= 3600)
            f.addIdle(kStart + 1800, kStart + 1900);
        f.click(f.scheduler->idlePanel(), button);
        QVERIFY(!f.idleShowing());
        const ActivityRecord stored = *f.db->fetchActivity(idle);
        QCOMPARE(stored.categoryID, std::optional<qint64>(category));
        QVERIFY(stored.isApproved);
        // The older idle stretch keeps 21, and welcome-back answers learn no rule.
        QCOMPARE(f.db->fetchActivity(older)->categoryID, std::optional<qint64>(21));
        QVERIFY(f.db->fetchActivity(after)->needsApproval);
        QVERIFY(f.db->fetchLearnedRules().isEmpty());
    }

    void welcomeBackAnswerForADeletedCategoryGoesToOther()
    {
        Fixture f;
        // Stored under 15; category 6 is deleted after the popup is shown, so the Meeting answer
        // lands on 21.
        const qint64 idle = f.addIdle(kStart - 1380, kStart, 15);
        f.scheduler->handleReturnFromIdle(1497);
        f.db->deleteCategory(6);
        f.click(f.scheduler->idlePanel(), QStringLiteral("option_Meeting"));
        QCOMPARE(f.db->fetchActivity(idle)->categoryID, std::optional<qint64>(21));
    }

    // A read that fails is not an empty table: unread categories are not a
    // deleted one, and unread records are not "no idle record". The reads
    // fail here on a table of the connection's own that hides the real one,
    // as a damaged file would make them fail.
    void welcomeBackAnswerOnAFailedRead_data()
    {
        // Rows name the table whose reads fail and whether the answer is still stored.
        QTest::addColumn<QString>("unreadable");
        QTest::addColumn<bool>("stored");
        // With categories unreadable the answer is still stored as 6, not treated as a deleted
        // category.
        QTest::newRow("categories") << QStringLiteral("categories") << true;
        // With records unreadable the answer is not stored, the popup stays, and the record keeps
        // 15.
        QTest::newRow("records") << QStringLiteral("activities") << false;
    }
    void welcomeBackAnswerOnAFailedRead()
    {
        QFETCH(QString, unreadable);
        QFETCH(bool, stored);
        Fixture f;
        const qint64 idle = f.addIdle(kStart - 1380, kStart, 15);
        f.scheduler->handleReturnFromIdle(1497);
        FloatingPanel *panel = f.scheduler->idlePanel();
        // SQLite searches the temp schema before main for an unqualified name, so this empty table
        // hides the real one on this connection only.
        f.db->exec(QStringLiteral("CREATE TEMP TABLE %1(unreadable INTEGER)").arg(unreadable));
        f.click(panel, QStringLiteral("option_Meeting"));
        // The answer is stored, or its popup stays, saying why.
        QCOMPARE(panel->isVisible(), !stored);
        QCOMPARE(panel->content()->findChild<FailureLine *>()->isVisible(), !stored);
        // Dropping the temp table makes the real table readable again before the stored value is
        // checked.
        f.db->exec(QStringLiteral("DROP TABLE temp.%1").arg(unreadable));
        QCOMPARE(f.db->fetchActivity(idle)->categoryID.value_or(0), stored ? 6 : 15);

        if (!stored) {
            // Once reads work again, the same popup takes the same answer, stores 6 and hides.
            f.click(panel, QStringLiteral("option_Meeting"));
            QVERIFY(!panel->isVisible());
            QCOMPARE(f.db->fetchActivity(idle)->categoryID, std::optional<qint64>(6));
        }
    }

    void welcomeBackWithoutIdleRecordChangesNothing()
    {
        Fixture f;
        // The only record is a waiting one of 60 s ending 940 s before kStart, with no idle record
        // to answer for.
        const qint64 id = f.addWaiting(kStart - 1000, 60);
        f.scheduler->handleReturnFromIdle(900);
        f.click(f.scheduler->idlePanel(), QStringLiteral("option_Break"));
        QVERIFY(!f.idleShowing());
        // The panel goes, and the waiting record keeps its category.
        QCOMPARE(f.db->fetchActivity(id)->categoryID, std::optional<qint64>(21));
    }

    // An answer another program's lock keeps from being stored leaves its
    // popup up, saying why, for another answer; once the lock is gone the
    // same answer is stored and the popup goes.
    void answersUnderALockKeepTheirPopup_data()
    {
        QTest::addColumn<bool>("welcomeBack");
        // Rows run the same lock test on the approval chip and on the welcome-back option.
        QTest::newRow("approval chip") << false;
        QTest::newRow("welcome-back option") << true;
    }
    void answersUnderALockKeepTheirPopup()
    {
        QFETCH(bool, welcomeBack);
        Fixture f;
        // A short busy timeout makes a write under the other program's lock give up quickly
        // instead of stalling the test.
        f.db->setBusyTimeout(100);
        const qint64 id = welcomeBack ? f.addIdle(kStart - 1380, kStart, 15) : f.addWaiting(kStart - 600, 120);
        if (welcomeBack)
            f.scheduler->handleReturnFromIdle(1497);
        else
            f.checkApproval();
        FloatingPanel *panel = welcomeBack ? f.scheduler->idlePanel() : f.scheduler->approvalPanel();
        QVERIFY(panel && panel->isVisible());
        const QString answer = welcomeBack ? QStringLiteral("option_Meeting") : QStringLiteral("chip_4");
        auto *line = panel->content()->findChild<FailureLine *>();
        QVERIFY(line);
        // The height is taken before the failure, to show the panel grows to fit the FailureLine.
        const int height = panel->height();

        LockHolder lock(f.db->path());
        // Another connection on the same file holds the lock until release().
        lock.block();
        f.click(panel, answer);
        QVERIFY(panel->isVisible());
        QVERIFY(line->isVisible());
        QVERIFY2(line->text().contains(QStringLiteral("locked")), qPrintable(line->text()));
        // QTRY_VERIFY because the panel's new size is applied through the event loop.
        QTRY_VERIFY(panel->height() > height);
        // Nothing was written: the record keeps 15 for idle or 21 for a waiting record.
        QCOMPARE(f.db->fetchActivity(id)->categoryID, std::optional<qint64>(welcomeBack ? 15 : 21));
        QVERIFY(f.db->fetchLearnedRules().isEmpty());
        // The screenshot of the failed state is saved for viewing, not compared.
        panel->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/failed-popup-answer-%1.png")
                               .arg(welcomeBack ? QStringLiteral("welcome-back") : QStringLiteral("approval")));

        lock.release();
        // The same button clicked again once the lock is gone stores 6 or 4, and only the approval
        // answer learns a rule.
        f.click(panel, answer);
        QVERIFY(!panel->isVisible());
        const ActivityRecord stored = *f.db->fetchActivity(id);
        QCOMPARE(stored.categoryID, std::optional<qint64>(welcomeBack ? 6 : 4));
        QVERIFY(stored.isApproved);
        QCOMPARE(f.db->fetchLearnedRules().size(), welcomeBack ? 0 : 1);
    }

    // Back from an absence that tracking could not store yet: the answer
    // goes with the waiting idle record and lands with it.
    void welcomeBackAnswerWaitsWithAnUnsavedIdleRecord()
    {
        Fixture f;
        // Writes are blocked before tracking starts, so the idle record of the absence cannot be
        // saved.
        f.db->setBusyTimeout(100);
        LockHolder lock(f.db->path());
        lock.block();
        f.sessions->process(RawActivity {QStringLiteral("Away"), std::nullopt, QStringLiteral("Away / Break"),
            std::nullopt, std::nullopt, true, 130.0});
        // Fifty heartbeats 30 s apart move the clock 1500 s through the absence.
        for (int i = 0; i < 50; ++i) {
            f.clock.advance(30);
            f.sessions->heartbeat();
        }
        // A Kate sample ends the absence; the idle record is now unsaved and waits in the session
        // manager.
        f.sessions->process(RawActivity {QStringLiteral("Kate"), QStringLiteral("org.kde.kate"), std::nullopt,
            std::nullopt, std::nullopt, false, 0.0});
        QVERIFY(f.sessions->unsavedWriteCount() > 0);
        // The answer is given while the idle record exists only in memory, and the popup still
        // goes.
        f.scheduler->handleReturnFromIdle(1497);
        f.click(f.scheduler->idlePanel(), QStringLiteral("option_Meeting"));
        QVERIFY(!f.idleShowing());

        lock.release();
        // After the lock is released, one heartbeat writes everything that was waiting.
        f.sessions->heartbeat();
        QCOMPARE(f.sessions->unsavedWriteCount(), 0);
        // The window covers the absence and the Kate record: two rows, the first the idle one
        // carrying the answer's category 6.
        const QList<ActivityRecord> rows = f.db->fetchActivities(kStart - 10, kStart + 2000);
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows.first().isIdle());
        QCOMPARE(rows.first().categoryID, std::optional<qint64>(6));
    }
};

// The moc include below is needed because the test class is declared in this .cpp with Q_OBJECT.
TIDEWATCH_TEST_MAIN(TestPopupScheduler)
#include "tst_popupscheduler.moc"
