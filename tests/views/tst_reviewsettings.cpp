/*
 * Drives the dashboard's review list and settings page through Qt Test, from pure helpers such as
 * chip looks, badges and cutoffs up to whole widgets backed by a scratch database on a fixed test
 * clock. ReviewFixture builds the clock, database, category engine and session manager, then shows
 * a PendingReviewView and waits until its background loads and the session's approval recount
 * agree. SettingsFixture builds a SettingsView whose write callback records every category list it
 * saves, so tests can count writes. Several tests swap the view's loader to hold or replay a read,
 * and a few save screenshots into the TIDEWATCH_SCREENSHOTS directory.
 */
#include "common/YearOfUse.h"
#include "core/CategoryEngine.h"
#include "core/PomodoroTimer.h"
#include "core/SessionManager.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/TestClock.h"
#include "platform/DayKey.h"
#include "support/KeyboardSupport.h"
#include "support/ScratchDatabase.h"
#include "support/Styles.h"
#include "support/TestMain.h"
#include "views/common/CategoryChip.h"
#include "views/common/Colors.h"
#include "views/common/FailureLine.h"
#include "views/common/TextFieldAccessible.h"
#include "views/dashboard/CategoryRow.h"
#include "views/dashboard/CategorySheet.h"
#include "views/dashboard/DashboardView.h"
#include "views/dashboard/EditCategorySheet.h"
#include "views/dashboard/PendingApprovalCard.h"
#include "views/dashboard/PendingReviewView.h"
#include "views/dashboard/ReviewFigures.h"
#include "views/dashboard/SettingsFigures.h"
#include "views/dashboard/SettingsView.h"

#include <sqlite3.h>

#include <atomic>

#include <QAccessible>
#include <QButtonGroup>
#include <QSemaphore>
#include <QSet>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QThread>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// 2026-06-03 15:00 in Berlin.
double afternoon()
{
    // 15 × 3600 = 54,000 seconds past local midnight, so cards built from this time read "15:00"
    // once the Berlin zone is set.
    return startOfDay(QDate(2026, 6, 3)) + 15 * 3600.0;
}

// Makes a record that the review list picks up: flagged as needing approval with a low confidence
// of 0.3, filed under Other unless a category or none is passed, and with an optional URL domain.
ActivityRecord waiting(const QString &app, double start, std::optional<qint64> category = Category::otherID,
    std::optional<QString> domain = std::nullopt)
{
    ActivityRecord record = KeyboardSupport::used(app, start, 90, category);
    record.urlDomain = domain;
    record.confidence = 0.3;
    record.needsApproval = true;
    return record;
}

// Runs one scalar query, reading only the first row's first column; a query that returns no row
// yields -1 rather than failing.
int count(Database &db, const QString &sql)
{
    // The callback steps the statement once, so any rows past the first are ignored, and the
    // 64-bit result is narrowed to int for comparisons.
    return int(db.query<qint64>(sql, nullptr, [](sqlite3_stmt *stmt) -> qint64 {
        return sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    }));
}

// Members are built in declaration order, and each one needs the ones above it: the database reads
// the clock, and the session manager needs the database, engine and clock.
struct ReviewFixture
{
    TestClock clock {afternoon()};
    ScratchDatabase database {clock};
    CategoryEngine engine;
    SessionManager sessionManager {database.db(), engine, clock};
    std::unique_ptr<PendingReviewView> view;

    // The view goes first, then the wait drains pooled work, so no background load or recount
    // outlives the session manager and database destroyed after this body.
    ~ReviewFixture()
    {
        view.reset();
        QThreadPool::globalInstance()->waitForDone();
    }
    // `n` waiting records, two minutes apart from 07:00; returns their ids, oldest first.
    QList<qint64> addWaiting(int n, std::optional<qint64> category = Category::otherID)
    {
        // Starts are 07:00 plus i × 120 seconds (App2 starts at 07:04), so ids come back oldest
        // first, and all of them are older than the 14:50 records other tests add.
        QList<qint64> ids;
        for (int i = 0; i < n; ++i)
            ids.append(database->insertActivity(waiting(
                QStringLiteral("App%1").arg(i), startOfDay(QDate(2026, 6, 3)) + 7 * 3600.0 + i * 120, category)));
        return ids;
    }
    // Shows the list and waits until its loads and recounts have settled.
    void show()
    {
        // The view takes the category list as it stands at this moment; categories changed later
        // must reach it through setCategories.
        view = std::make_unique<PendingReviewView>(database.db(), database->fetchCategories(), sessionManager);
        view->resize(900, 700);
        view->show();
        settle();
    }
    // Three waits in order: the load is done, the session's count matches the database, and after
    // a short pause no further load is running, because a recount that changes the count starts
    // another load.
    void settle()
    {
        QTRY_VERIFY(!view->isLoading());
        QTRY_COMPARE(sessionManager.pendingApprovalCount(), database->pendingApprovalCount());
        QTest::qWait(20);
        QTRY_VERIFY(!view->isLoading());
    }
    // Returns nullptr both for an answered record and for one whose card has not been built yet,
    // since cards are only made as the list scrolls toward them.
    PendingApprovalCard *card(qint64 id) const
    {
        for (PendingApprovalCard *card : view->cards())
            if (card->activity().id == id)
                return card;
        return nullptr;
    }
    // Tests tell the reviewEmpty, reviewList and reviewBusy pages apart by the object name of the
    // stacked layout's current widget.
    QWidget *shownPage() const { return view->findChild<QStackedLayout *>()->currentWidget(); }
};

// written is declared before view, so the list exists when the view's callback first appends to
// it; each entry is one full category list the view saved.
struct SettingsFixture
{
    TestClock clock {afternoon()};
    ScratchDatabase database {clock};
    QList<QList<Category>> written;
    SettingsView view {database.db(), database->fetchCategories(),
        [this](const QList<Category> &categories) { written.append(categories); }, clock};

    CategoryRow *row(qint64 id) const
    {
        for (CategoryRow *row : view.rows())
            if (row->category().id == id)
                return row;
        return nullptr;
    }
    // Reads straight from the database, not from the view, and returns the first category with
    // exactly this name, or nullopt when there is none.
    std::optional<Category> stored(const QString &name)
    {
        for (const Category &category : database->fetchCategories())
            if (category.name == name)
                return category;
        return std::nullopt;
    }
    // Finds the fields by object name, then clicks every productivity segment whose text matches
    // productivityTitle(p); a segment whose label differs from that title is never clicked.
    static void type(CategorySheet *sheet, const QString &icon, const QString &name, Category::Productivity p)
    {
        sheet->findChild<QLineEdit *>(QStringLiteral("categoryIconField"))->setText(icon);
        sheet->findChild<QLineEdit *>(QStringLiteral("categoryNameField"))->setText(name);
        const QString title = productivityTitle(p);
        for (auto *segment : sheet->findChildren<QPushButton *>(QStringLiteral("productivitySegment")))
            if (segment->text() == title)
                segment->click();
    }
    static QPushButton *confirmButton(CategorySheet *sheet)
    {
        return sheet->findChild<QPushButton *>(QStringLiteral("sheetConfirmButton"));
    }
};

} // namespace

// QtTest runs these private slots in declaration order, and each slot ending in _data supplies
// rows to the test of the same name.
class TestReviewSettings : public QObject
{
    Q_OBJECT

private slots:
    // Every test builds its times with startOfDay and checks local clock text, so the zone has to
    // be fixed before any of them runs.
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    // ---- Review figures and card ----

    void acceptedCategoryFallsBackToOther_data()
    {
        // Only a missing category falls back to Other; both an ordinary id and the Away id are
        // accepted as they are.
        QTest::addColumn<std::optional<qint64>>("category");
        QTest::addColumn<qint64>("accepted");
        QTest::newRow("own") << std::optional<qint64>(4) << qint64(4);
        QTest::newRow("none") << std::optional<qint64>() << Category::otherID;
        QTest::newRow("away") << std::optional<qint64>(Category::awayID) << Category::awayID;
    }
    void acceptedCategoryFallsBackToOther()
    {
        QFETCH(std::optional<qint64>, category);
        QFETCH(qint64, accepted);
        QCOMPARE(acceptedCategoryID(waiting(QStringLiteral("A"), 0, category)), accepted);
    }

    void cardsOfferEveryCategoryButAwayByName()
    {
        // The 21 seeded categories less the Away one leave 20 chips, listed in seeded order
        // starting with id 1.
        QList<Category> categories = Category::seeded();
        QList<Category> offered = offeredCategories(categories);
        QCOMPARE(offered.size(), 20);
        QVERIFY(std::none_of(offered.cbegin(), offered.cend(), [](const Category &c) { return c.id == 15; }));
        QCOMPARE(offered.first().id, 1);
        // Renamed, the idle category is offered; another named "Away / Break" is not.
        categories[14].name = QStringLiteral("Breaks");
        categories[3].name = QStringLiteral("Away / Break");
        offered = offeredCategories(categories);
        QCOMPARE(offered.size(), 20);
        QVERIFY(std::any_of(offered.cbegin(), offered.cend(), [](const Category &c) { return c.id == 15; }));
        QVERIFY(std::none_of(offered.cbegin(), offered.cend(), [](const Category &c) { return c.id == 4; }));
    }

    void cardLook_data()
    {
        // Durations drop seconds once there are minutes: 7384 s is 2 h 3 m 4 s and shows "2h 3m",
        // 3599 s shows "59m", and only values under a minute show seconds.
        QTest::addColumn<std::optional<qint64>>("category");
        QTest::addColumn<std::optional<QString>>("domain");
        QTest::addColumn<int>("durationSeconds");
        QTest::addColumn<qint64>("currentChip");
        QTest::addColumn<bool>("domainLine");
        QTest::addColumn<QString>("duration");
        QTest::newRow("current 4, domain") << std::optional<qint64>(4) << std::optional<QString>(u"www.github.com"_qs)
                                           << 7384 << qint64(4) << true << u"2h 3m"_qs;
        // An empty domain hides the domain line just as a missing one does; no chip counts as
        // current, because the category is unset.
        QTest::newRow("no category, empty domain")
            << std::optional<qint64>() << std::optional<QString>(u""_qs) << 59 << qint64(-1) << false << u"59s"_qs;
        // Category 15 is Away, which gets no chip, so no chip is marked current even though the
        // record has a category.
        QTest::newRow("away has no chip")
            << std::optional<qint64>(15) << std::optional<QString>() << 3599 << qint64(-1) << false << u"59m"_qs;
        QTest::newRow("an hour") << std::optional<qint64>(21) << std::optional<QString>() << 3600 << qint64(21) << false
                                 << u"1h 0m"_qs;
    }
    void cardLook()
    {
        QFETCH(std::optional<qint64>, category);
        QFETCH(std::optional<QString>, domain);
        QFETCH(int, durationSeconds);
        QFETCH(qint64, currentChip);
        QFETCH(bool, domainLine);
        QFETCH(QString, duration);
        // The record starts at the fixed afternoon, which is what makes the info text read
        // "15:00".
        ActivityRecord record = waiting(QStringLiteral("Firefox"), afternoon(), category, domain);
        record.durationSeconds = durationSeconds;
        QList<qint64> approved;
        int skipped = 0;
        const QList<Category> categories = Category::seeded();
        PendingApprovalCard card(
            record, categories, [&](qint64 id) { approved.append(id); }, [&] { ++skipped; });
        QCOMPARE(card.chips().size(), 20);
        QCOMPARE(card.findChild<QWidget *>(QStringLiteral("reviewDomain")) != nullptr, domainLine);
        // The info line joins the app name, the start time and the duration with U+00B7 middle
        // dots.
        QCOMPARE(reviewInfoText(record), QStringLiteral("Firefox \u00B7 15:00 \u00B7 ") + duration);
        const QList<Category> offered = offeredCategories(categories);
        // Chips are expected in offeredCategories order, so index i of chips() is compared against
        // offered[i].
        for (qsizetype i = 0; i < offered.size(); ++i) {
            const ReviewChipLook look = reviewChipLook(record, offered[i]);
            const bool current = offered[i].id == currentChip;
            // Only the chip of the record's own category takes the category colour, a 0.25 fill
            // and a 0.5 border; every other chip gets the secondary label colour, a 0.07 fill and
            // no border.
            QCOMPARE(look.tint, current ? offered[i].color() : Colors::secondaryLabel());
            QCOMPARE(look.fillOpacity, current ? 0.25 : 0.07);
            QCOMPARE(look.borderOpacity, current ? 0.5 : 0.0);
            QCOMPARE(card.chips()[i]->colour(), look.tint);
        }
        // Every chip answers, the current one too; Skip only skips.
        QTest::mouseClick(card.chips()[3], Qt::LeftButton);
        QTest::mouseClick(card.findChild<QPushButton *>(QStringLiteral("skipButton")), Qt::LeftButton);
        QCOMPARE(approved, QList<qint64> {4});
        QCOMPARE(skipped, 1);
    }

    // ---- Review list ----

    void nothingWaitingIsAllCaughtUp()
    {
        ReviewFixture f;
        f.show();
        QCOMPARE(f.shownPage()->objectName(), QStringLiteral("reviewEmpty"));
        // With nothing waiting, Approve All is hidden along with the list.
        QVERIFY(!f.view->findChild<QPushButton *>(QStringLiteral("approveAllButton"))->isVisibleTo(f.view.get()));
    }

    void approvingLearnsARuleAndLeavesTheList()
    {
        ReviewFixture f;
        const QList<qint64> ids = f.addWaiting(3);
        f.show();
        QCOMPARE(f.view->pending().size(), 3);
        // Chip 0 is category 1; the answered card has to disappear, the answer has to be stored as
        // approved, and one learned rule has to be saved for it.
        QTest::mouseClick(f.card(ids[1])->chips()[0], Qt::LeftButton);
        QTRY_VERIFY(!f.card(ids[1]));
        f.settle();
        const ActivityRecord stored = *f.database->fetchActivity(ids[1]);
        QCOMPARE(stored.categoryID, 1);
        QVERIFY(stored.isApproved && !stored.needsApproval);
        QCOMPARE(f.database->fetchLearnedRules().size(), 1);
        QCOMPARE(f.view->pending().size(), 2);
        // The session manager's count also drops, which shows the view triggered a recount after
        // answering.
        QCOMPARE(f.sessionManager.pendingApprovalCount(), 2);
    }

    void newCategoriesRedrawTheCards()
    {
        ReviewFixture f;
        f.addWaiting(3);
        f.show();
        QList<Category> categories = f.database->fetchCategories();
        // One category fewer gives 20, and with Away still excluded every rebuilt card has 19
        // chips.
        categories.removeAt(1);
        f.view->setCategories(categories);
        QCOMPARE(f.view->cards().size(), 3);
        for (PendingApprovalCard *card : f.view->cards())
            QCOMPARE(card->chips().size(), 19);
    }

    void skipFilesUnderTheCurrentCategoryWithoutARule()
    {
        ReviewFixture f;
        // The record with no category is skipped into Other, while the one under 5 keeps 5; both
        // are marked approved, and no rule is learned from a skip.
        const QList<qint64> ids = f.addWaiting(1, std::nullopt);
        const qint64 five = f.database->insertActivity(waiting(QStringLiteral("Five"), afternoon() - 600, 5));
        f.show();
        QTest::mouseClick(f.card(ids[0])->findChild<QPushButton *>(QStringLiteral("skipButton")), Qt::LeftButton);
        QTest::mouseClick(f.card(five)->findChild<QPushButton *>(QStringLiteral("skipButton")), Qt::LeftButton);
        f.settle();
        QCOMPARE(f.database->fetchActivity(ids[0])->categoryID, Category::otherID);
        QCOMPARE(f.database->fetchActivity(five)->categoryID, 5);
        QVERIFY(f.database->fetchActivity(ids[0])->isApproved);
        QVERIFY(f.database->fetchLearnedRules().isEmpty());
        QCOMPARE(f.shownPage()->objectName(), QStringLiteral("reviewEmpty"));
    }

    void approveAllFilesTheListedHundredAndLearnsNothing()
    {
        ReviewFixture f;
        // 149 records from 07:00 on, plus one with no category at 14:50, make 150 waiting, which
        // is more than the list's limit.
        f.addWaiting(149);
        f.database->insertActivity(waiting(QStringLiteral("Newest"), afternoon() - 600, std::nullopt));
        f.show();
        // The newest hundred, newest first; cards are built as the list scrolls.
        QCOMPARE(f.view->pending().size(), PendingReviewView::Limit);
        for (qsizetype i = 1; i < f.view->pending().size(); ++i)
            QVERIFY(f.view->pending()[i - 1].startTime > f.view->pending()[i].startTime);
        QCOMPARE(f.view->pending().first().categoryID, std::nullopt);
        QVERIFY(!f.view->cards().isEmpty() && f.view->cards().size() < 100);
        QCOMPARE(f.view->cards().first()->activity().id, f.view->pending().first().id);
        const qint64 newest = f.view->pending().first().id;

        // Approve All files only the hundred that are listed, which leaves the older 50 waiting,
        // sends the uncategorised one to Other and learns no rules.
        QTest::mouseClick(f.view->findChild<QPushButton *>(QStringLiteral("approveAllButton")), Qt::LeftButton);
        f.settle();
        QCOMPARE(f.view->pending().size(), 50);
        QCOMPARE(f.database->pendingApprovalCount(), 50);
        QCOMPARE(f.database->fetchActivity(newest)->categoryID, Category::otherID);
        // The query expects all 100 approved rows under category 21.
        QCOMPARE(
            count(f.database.db(), u"SELECT COUNT(*) FROM activities WHERE is_approved=1 AND category_id=21"_qs), 100);
        QVERIFY(f.database->fetchLearnedRules().isEmpty());
    }

    void theLoadChainEndsAtAnUnchangedCount()
    {
        ReviewFixture f;
        f.addWaiting(5);
        // The session is recounted to 5 before the view appears, so the first load's recount finds
        // the same 5 and starts nothing more.
        f.sessionManager.refreshApprovalCount();
        QTRY_COMPARE(f.sessionManager.pendingApprovalCount(), 5);
        f.show();
        // Coming on screen loads once; its recount finds the count it was shown with.
        QCOMPARE(f.view->loadsStarted(), quint64(1));
        // A new waiting record changes the count: one more load, whose recount changes nothing.
        f.addWaiting(1);
        // 5 → 6 is a change, so exactly one more load starts, and its own recount of 6 leaves the
        // chain there; the 100 ms waits give any stray load time to show up in loadsStarted.
        f.sessionManager.refreshApprovalCount();
        QTRY_COMPARE(f.view->pending().size(), 6);
        f.settle();
        QTest::qWait(100);
        QCOMPARE(f.view->loadsStarted(), quint64(2));
        // A recount that finds the same number starts nothing.
        f.sessionManager.refreshApprovalCount();
        QTest::qWait(100);
        QCOMPARE(f.view->loadsStarted(), quint64(2));
    }

    void anAnsweredRecordStaysOutOfLaterLoads()
    {
        ReviewFixture f;
        const QList<qint64> ids = f.addWaiting(2);
        f.show();
        // The database keeps reporting it, as when its update did not take.
        const QList<ActivityRecord> before = f.view->pending();
        // The loader now returns the old snapshot on every read, so the answered record keeps
        // coming back, and the view itself has to keep it out of what it shows.
        f.view->setLoader([before] { return before; });
        f.view->approve(ids[0], 3);
        f.view->load();
        QTRY_VERIFY(!f.view->isLoading());
        QCOMPARE(f.view->pending().size(), 1);
        QCOMPARE(f.view->pending().first().id, ids[1]);
    }

    // A card answered while a reload reads never comes back when that reload
    // lands, though the reload read the record as still waiting.
    void aCardAnsweredDuringAReloadStaysAnswered()
    {
        ReviewFixture f;
        const QList<qint64> ids = f.addWaiting(2);
        f.show();
        const QList<ActivityRecord> before = f.view->pending();
        // The semaphore starts with no permits, so the replaced loader blocks on its pooled thread
        // until release() and keeps the load in flight while the card is answered.
        QSemaphore gate;
        f.view->setLoader([&gate, before] {
            gate.acquire();
            return before;
        });
        f.view->load();
        const quint64 started = f.view->loadsStarted();
        QVERIFY(f.view->isLoading());
        // Another record comes in as this one is answered: the count stays, so no newer load starts.
        f.database->insertActivity(waiting(QStringLiteral("Latecomer"), startOfDay(QDate(2026, 6, 3)) + 9 * 3600.0));
        QTest::mouseClick(f.card(ids[0])->chips()[0], Qt::LeftButton);
        QVERIFY(!f.card(ids[0]));
        // Releasing the gate lets the held load land with both records; the view has to drop the
        // one answered while the load was running.
        gate.release();
        QTRY_VERIFY(!f.view->isLoading());
        // The held load is still the newest: nothing after it read the list again.
        QCOMPARE(f.view->loadsStarted(), started);
        QCOMPARE(f.view->pending().size(), 1);
        QCOMPARE(f.view->pending().first().id, ids[1]);
        QVERIFY(!f.card(ids[0]));
    }

    void onlyASlowLoadShowsTheBusyBar()
    {
        ReviewFixture f;
        f.addWaiting(2);
        f.show();
        // The loader polls this flag every 5 ms, so the load lasts exactly as long as the test
        // wants and then reads the real database.
        std::atomic<bool> release = false;
        Database &db = f.database.db();
        f.view->setLoader([&release, &db] {
            while (!release)
                QThread::msleep(5);
            return db.fetchPendingApprovals(PendingReviewView::Limit);
        });
        f.view->load();
        QVERIFY(f.view->isLoading());
        // A quick load would be over before anyone saw a bar: the list stays for a moment.
        QCOMPARE(f.shownPage()->objectName(), QStringLiteral("reviewList"));
        QTRY_COMPARE(f.shownPage()->objectName(), QStringLiteral("reviewBusy"));
        QVERIFY(f.view->findChild<QWidget *>(QStringLiteral("reviewBusyBar"))->isVisibleTo(f.view.get()));
        release = true;
        QTRY_COMPARE(f.shownPage()->objectName(), QStringLiteral("reviewList"));
        QCOMPARE(f.view->pending().size(), 2);
    }

    void grabsTwelveCards()
    {
        ReviewFixture f;
        const QString longTitle = QStringLiteral("A window title long enough to need more than two lines on a card, "
                                                 "so the second line ends in an ellipsis where the text is cut, "
                                                 "and nothing of it pushes the Skip button away");
        // Twelve records, 240 s apart from 14:00: every fourth has no category, every third has a
        // domain, and durations run from 45 s to 6645 s, so the cards cover each layout case.
        for (int i = 0; i < 12; ++i) {
            ActivityRecord record = waiting(QStringLiteral("App %1").arg(i), afternoon() - 3600 + i * 240,
                i % 4 == 0 ? std::nullopt : std::optional<qint64>(i + 1),
                i % 3 == 0 ? std::optional<QString>(QStringLiteral("www.example%1.org").arg(i)) : std::nullopt);
            record.durationSeconds = 45 + i * 600;
            if (i == 11)
                record.windowTitle = longTitle;
            f.database->insertActivity(record);
        }
        f.show();
        f.view->resize(760, 900);
        // Cards are built as the list scrolls toward them.
        QVERIFY(f.view->cards().size() < 12);
        QScrollBar *bar = f.view->findChild<QScrollArea *>(QStringLiteral("reviewList"))->verticalScrollBar();
        // The comma expression moves the bar to its maximum on each retry before it checks the
        // count, because building more cards makes the content taller and raises the maximum.
        QTRY_VERIFY((bar->setValue(bar->maximum()), f.view->cards().size() == 12));
        QTest::qWait(50);
        // The whole list, in two halves a person can read.
        QWidget *content = f.view->findChild<QWidget *>(QStringLiteral("reviewListContent"));
        // The two grabs split the content at half its height; the second takes height − half, so
        // the full height is covered even when it is odd.
        const int half = content->height() / 2;
        const QDir shots(QStringLiteral(TIDEWATCH_SCREENSHOTS));
        QVERIFY(content->grab(QRect(0, 0, content->width(), half)).save(shots.filePath(u"review-12-cards-1.png"_qs)));
        QVERIFY(content->grab(QRect(0, half, content->width(), content->height() - half))
                    .save(shots.filePath(u"review-12-cards-2.png"_qs)));
    }

    // ---- Settings figures ----

    void productivityBadges_data()
    {
        // Each productivity maps to a fixed label and a system colour: green, gray or red.
        QTest::addColumn<Category::Productivity>("productivity");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("productive") << Category::Productivity::productive << u"Productive"_qs << Colors::systemGreen();
        QTest::newRow("neutral") << Category::Productivity::neutral << u"Neutral"_qs << Colors::systemGray();
        QTest::newRow("unproductive") << Category::Productivity::unproductive << u"Unproductive"_qs
                                      << Colors::systemRed();
    }
    void productivityBadges()
    {
        QFETCH(Category::Productivity, productivity);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        QCOMPARE(productivityBadge(productivity).label, label);
        QCOMPARE(productivityBadge(productivity).colour, colour);
    }

    // Each segment has its own id in the picker's group, none left to Qt's
    // numbering, and each reads back as its own productivity.
    void productivitySegmentsHaveTheirOwnIds()
    {
        // An empty name and no existing categories are enough to build a sheet; the callbacks are
        // left empty, since only the segment group is under test.
        CategorySheet sheet(
            {QStringLiteral("New Category"), QStringLiteral("🏷️"), QStringLiteral("Add")}, {}, {},
            Category::Productivity::neutral, [](const QString &, const QString &, Category::Productivity) {}, [] {});
        const QList<QPushButton *> segments = sheet.findChildren<QPushButton *>(QStringLiteral("productivitySegment"));
        QCOMPARE(segments.size(), 3);
        QSet<int> ids;
        for (QPushButton *segment : segments) {
            // QButtonGroup gives negative ids to buttons added without one, so a non-negative id
            // shows that the segment's id was set by the sheet.
            const int id = segment->group()->id(segment);
            QVERIFY2(id >= 0, qPrintable(segment->text()));
            ids.insert(id);
        }
        QCOMPARE(ids.size(), 3);
        // Clicking each segment in turn by its title has to make the sheet report that same
        // productivity.
        for (Category::Productivity p : productivityChoices) {
            for (QPushButton *segment : segments)
                if (segment->text() == productivityTitle(p))
                    segment->click();
            QCOMPARE(sheet.productivity(), p);
        }
    }

    void newAndEditedCategories()
    {
        // newCategory stores the name exactly as given, blanks included; an empty icon stays a
        // null QString, and the colour is the fixed grey with sort order 999, no parent and not a
        // system category.
        const Category added = newCategory(u"  "_qs, u""_qs, Category::Productivity::productive);
        QCOMPARE(added.name, u"  "_qs);
        QCOMPARE(added.icon, QString());
        QCOMPARE(added.colorHex, u"#AEAEB2"_qs);
        QCOMPARE(added.sortOrder, 999);
        QVERIFY(!added.isSystem && !added.parentID);

        // Giving the original a parent and the system flag shows that editedCategory copies these
        // fields unchanged and replaces only the name, icon and productivity.
        Category original = Category::seeded()[3];
        original.parentID = 2;
        original.isSystem = true;
        const Category edited = editedCategory(original, u"Docs"_qs, u"📄"_qs, Category::Productivity::unproductive);
        Category expected = original;
        expected.name = u"Docs"_qs;
        expected.icon = u"📄"_qs;
        expected.productivity = Category::Productivity::unproductive;
        QCOMPARE(edited.id, expected.id);
        QCOMPARE(edited.colorHex, expected.colorHex);
        QCOMPARE(edited.parentID, expected.parentID);
        QCOMPARE(edited.isSystem, expected.isSystem);
        QCOMPARE(edited.sortOrder, expected.sortOrder);
        QCOMPARE(edited.name, expected.name);
        QCOMPARE(edited.icon, expected.icon);
        QCOMPARE(edited.productivity, expected.productivity);
    }

    // ---- Settings view ----

    void everyRowButOtherCanBeDeleted()
    {
        SettingsFixture f;
        // All 21 seeded categories get a row; every row can be edited, and only Other hides its
        // delete button.
        QCOMPARE(f.view.rows().size(), 21);
        for (CategoryRow *row : f.view.rows()) {
            const bool deletable
                = row->findChild<QToolButton *>(QStringLiteral("deleteCategoryButton"))->isVisibleTo(row);
            QCOMPARE(deletable, row->category().id != Category::otherID);
            QVERIFY(row->findChild<QToolButton *>(QStringLiteral("editCategoryButton"))->isVisibleTo(row));
        }
        // An empty list shows no rows and still opens the sheet.
        f.view.setCategories({});
        QTRY_COMPARE(f.view.rows().size(), 0);
        f.view.findChild<QPushButton *>(QStringLiteral("addCategoryButton"))->click();
        QVERIFY(f.view.newCategorySheet());
    }

    // Tab walks the page as it reads, top to bottom, after a category was
    // added too: each category's edit and delete, "Add Category", then the
    // deletions of old data. On a low window each stop scrolls into view.
    void tabWalksTheSettingsPageAsItReads()
    {
        SettingsFixture f;
        // The Before button sits ahead of the view in the same window, so focus coming back to it
        // marks the end of one full pass through the page.
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *before = new QPushButton(QStringLiteral("Before"), &window);
        column->addWidget(before);
        auto *view = new SettingsView(f.database.db(), f.database->fetchCategories(), {}, f.clock, &window);
        column->addWidget(view, 1);
        KeyboardSupport::showActive(window, {900, 600});
        auto *scroll = view->findChild<QScrollArea *>(QStringLiteral("settingsScroll"));
        // The second pass appends category 99, which checks that the tab order and the scrolling
        // still hold after setCategories rebuilds the rows.
        for (const bool added : {false, true}) {
            if (added) {
                QList<Category> more = view->categories();
                more.append(newCategory(u"Side project"_qs, u"🎸"_qs, Category::Productivity::neutral));
                more.last().id = 99;
                view->setCategories(more);
            }
            QStringList expected;
            // Each category gives "Edit <name>", and "Delete <name>" for every category but Other,
            // in list order; the add and data-deletion buttons come after them.
            for (const Category &category : view->categories()) {
                expected.append(u"Edit "_qs + category.name);
                if (category.id != Category::otherID)
                    expected.append(u"Delete "_qs + category.name);
            }
            expected << u"Add Category"_qs << u"Delete data older than 3 months"_qs
                     << u"Delete data older than 1 year"_qs;
            QStringList stops;
            before->setFocus(Qt::TabFocusReason);
            // Twice the expected stop count bounds the loop, so a chain that never returns to
            // Before ends the test instead of hanging it.
            for (int i = 0; i < 2 * expected.size(); ++i) {
                KeyboardSupport::press(Qt::Key_Tab);
                QWidget *stop = QApplication::focusWidget();
                if (stop == before)
                    break;
                const QString name = QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Name);
                stops.append(name);
                // Each focused stop is mapped into the scroll viewport and has to fit inside it
                // whole, which shows that tabbing scrolled it into view.
                const QRect place(stop->mapTo(scroll->viewport(), QPoint()), stop->size());
                QVERIFY2(scroll->viewport()->rect().contains(place),
                    qPrintable(u"%1 at %2,%3 outside the page's %4 rows"_qs.arg(name).arg(place.x()).arg(place.y()).arg(
                        scroll->viewport()->height())));
            }
            QCOMPARE(stops, expected);
        }
    }

    // The category sheet's Tab chain follows what it shows: the icon, the
    // name, the chosen productivity, Cancel, then Save.
    void categorySheetTabsAsItReads()
    {
        SettingsFixture f;
        KeyboardSupport::showActive(f.view, {900, 600});
        f.view.showEditSheet(f.view.categories().first());
        EditCategorySheet *sheet = f.view.editSheet();
        // A sheet counts as active while the window under it is, before the
        // platform has handed it the keyboard: wait for the keyboard itself.
        QTRY_COMPARE(QApplication::activeWindow(), sheet);
        QWidget *icon = sheet->findChild<QLineEdit *>(QStringLiteral("categoryIconField"));
        icon->setFocus(Qt::TabFocusReason);
        QStringList stops;
        // Five stops are recorded, and the sixth Tab has to wrap back to the icon field; only the
        // chosen segment, "Productive" for the first category, is a stop.
        for (int i = 0; i < 5; ++i) {
            QWidget *stop = QApplication::focusWidget();
            stops.append(QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Name));
            KeyboardSupport::press(Qt::Key_Tab);
        }
        QCOMPARE(stops, (QStringList {u"Icon"_qs, u"Category name"_qs, u"Productive"_qs, u"Cancel"_qs, u"Save"_qs}));
        QCOMPARE(QApplication::focusWidget(), icon);
        sheet->reject();
    }

    // A screen reader reads a field as the attribute runs it is told of,
    // joined: they must reach the end of the text, or the edit sheet's
    // "Coding" is heard as "Codin" (and a one-emoji icon not at all).
    void categorySheetFieldsAreReadToTheirLastLetter()
    {
        // The text accessibility for fields is installed before any sheet is built, so these
        // fields use it when their interfaces are queried.
        TextFieldAccessible::install();
        SettingsFixture f;
        f.view.showEditSheet(f.view.categories().first());
        EditCategorySheet *sheet = f.view.editSheet();
        for (const QString &name : {u"categoryNameField"_qs, u"categoryIconField"_qs}) {
            auto *field = sheet->findChild<QLineEdit *>(name);
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
            QAccessibleTextInterface *text = accessible->textInterface();
            QVERIFY(!field->text().isEmpty());
            // Orca's walk: the run at each offset, then on from its end.
            int reach = 0;
            // Each step reads the attribute run at offset and then jumps to its end, or one
            // character on when the end did not move, so the loop always advances; reach is the
            // last end seen.
            for (int offset = 0; offset < text->characterCount();) {
                int start = 0;
                int end = 0;
                text->attributes(offset, &start, &end);
                reach = end;
                offset = std::max(end, offset + 1);
            }
            QCOMPARE(text->text(0, reach), field->text());
            // The field is otherwise told as before: an editable text with its value and selection.
            QCOMPARE(accessible->role(), QAccessible::EditableText);
            QCOMPARE(accessible->text(QAccessible::Value), field->text());
            QVERIFY(accessible->state().editable && accessible->state().selectableText);
            field->selectAll();
            // Select-all has to be reported as one selection from 0 to characterCount.
            int start = -1;
            int end = -1;
            text->selection(0, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(0, text->characterCount()));
        }
        sheet->reject();
    }

    void addingStoresTheCategoryAndResetsTheSheet()
    {
        SettingsFixture f;
        f.view.showNewCategorySheet();
        CategorySheet *sheet = f.view.newCategorySheet();
        // A new sheet starts with the 📦 icon and neutral productivity, and Save stays disabled
        // until a name is typed; a single space is enough to enable it.
        QCOMPARE(sheet->icon(), u"📦"_qs);
        QCOMPARE(sheet->productivity(), Category::Productivity::neutral);
        QVERIFY(!f.confirmButton(sheet)->isEnabled());
        f.type(sheet, u"🎸"_qs, u" "_qs, Category::Productivity::productive);
        QVERIFY(f.confirmButton(sheet)->isEnabled());
        f.confirmButton(sheet)->click();
        QVERIFY(!f.view.newCategorySheet());

        const std::optional<Category> stored = f.stored(u" "_qs);
        QVERIFY(stored);
        QCOMPARE(stored->icon, u"🎸"_qs);
        // The stored row carries newCategory's defaults, shows as the last row of 22, and was
        // written exactly once as a full list of 22.
        QCOMPARE(stored->sortOrder, 999);
        QCOMPARE(stored->colorHex, u"#AEAEB2"_qs);
        QCOMPARE(stored->productivity, Category::Productivity::productive);
        QCOMPARE(f.view.rows().size(), 22);
        QCOMPARE(f.view.rows().last()->category().id, stored->id);
        QCOMPARE(f.written.size(), 1);
        QCOMPARE(f.written.last().size(), 22);

        // Name and icon start afresh, the productivity chosen last stays.
        f.view.showNewCategorySheet();
        sheet = f.view.newCategorySheet();
        QCOMPARE(sheet->name(), QString());
        QCOMPARE(sheet->icon(), u"📦"_qs);
        QCOMPARE(sheet->productivity(), Category::Productivity::productive);
        // Cancel keeps what was typed.
        f.type(sheet, u"🧪"_qs, u"Lab"_qs, Category::Productivity::unproductive);
        sheet->findChild<QPushButton *>(QStringLiteral("sheetCancelButton"))->click();
        QVERIFY(!f.view.newCategorySheet());
        f.view.showNewCategorySheet();
        sheet = f.view.newCategorySheet();
        QCOMPARE(sheet->name(), u"Lab"_qs);
        QCOMPARE(sheet->icon(), u"🧪"_qs);
        QCOMPARE(sheet->productivity(), Category::Productivity::unproductive);
        // Esc counts as Cancel.
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!f.view.newCategorySheet());
    }

    // A name another category has is refused: the sheet stays with what was
    // typed and says why, and nothing is stored or reloaded.
    void aDuplicateNameStoresNothing()
    {
        SettingsFixture f;
        f.view.showNewCategorySheet();
        // "Terminal" is already used by one of the seeded categories, so saving is refused.
        f.type(f.view.newCategorySheet(), u"💻"_qs, u"Terminal"_qs, Category::Productivity::neutral);
        f.confirmButton(f.view.newCategorySheet())->click();
        QVERIFY(f.view.newCategorySheet());
        QCOMPARE(f.view.newCategorySheet()->name(), u"Terminal"_qs);
        // The sheet stays open with the typed name and shows this failure text; the database, the
        // rows and the write log are all unchanged.
        QCOMPARE(f.view.newCategorySheet()->failureLine()->text(), u"Could not save: that name is taken already."_qs);
        QCOMPARE(f.database->fetchCategories().size(), 21);
        QCOMPARE(f.view.rows().size(), 21);
        QCOMPARE(f.written.size(), 0);
        f.view.newCategorySheet()->reject();
        QVERIFY(!f.view.newCategorySheet());

        // Renaming onto another's name leaves the row as it was, the sheet open.
        const Category email = *f.stored(u"Email"_qs);
        f.view.showEditSheet(email);
        f.type(f.view.editSheet(), email.icon, u"Terminal"_qs, email.productivity);
        f.confirmButton(f.view.editSheet())->click();
        QVERIFY(f.view.editSheet());
        QVERIFY(f.view.editSheet()->failureLine()->isVisible());
        QVERIFY(f.stored(u"Email"_qs));
        QCOMPARE(f.row(email.id)->category().name, u"Email"_qs);
    }

    void editingKeepsIdColourAndPlace()
    {
        SettingsFixture f;
        // Other comes last in fetch order, and its row is found by id to open the edit sheet.
        const Category other = f.database->fetchCategories().last();
        QCOMPARE(other.id, Category::otherID);
        f.row(other.id)->findChild<QToolButton *>(QStringLiteral("editCategoryButton"))->click();
        EditCategorySheet *sheet = f.view.editSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->name(), other.name);
        // Blanking the name disables Save; the icon left blank here is saved as an empty string.
        f.type(sheet, QString(), QString(), Category::Productivity::productive);
        QVERIFY(!f.confirmButton(sheet)->isEnabled());
        f.type(sheet, QString(), u"Misc"_qs, Category::Productivity::productive);
        f.confirmButton(sheet)->click();
        QVERIFY(!f.view.editSheet());
        const Category saved = f.database->fetchCategories().last();
        QCOMPARE(saved.id, Category::otherID);
        QCOMPARE(saved.name, u"Misc"_qs);
        QCOMPARE(saved.icon, QString());
        // Editing keeps the id, colour and sort order, so the row stays in place and the fallback
        // still cannot be deleted.
        QCOMPARE(saved.colorHex, other.colorHex);
        QCOMPARE(saved.sortOrder, other.sortOrder);
        QCOMPARE(saved.productivity, Category::Productivity::productive);
        // Still the fallback: no delete button.
        QVERIFY(!f.row(Category::otherID)
                     ->findChild<QToolButton *>(QStringLiteral("deleteCategoryButton"))
                     ->isVisibleTo(f.row(Category::otherID)));
    }

    void deletingACategoryWithRecordsARuleAndAChild()
    {
        SettingsFixture f;
        Database &db = f.database.db();
        // Category 1 gets a record, an app-name rule and a child category, so its deletion has to
        // deal with all three.
        const qint64 record = db.insertActivity(waiting(QStringLiteral("Code"), afternoon() - 900, 1));
        db.saveLearnedRule(u"app_name"_qs, u"Code"_qs, 1);
        Category child = newCategory(u"Side project"_qs, u"🛠"_qs, Category::Productivity::productive);
        child.parentID = 1;
        db.insertCategory(child);
        // The child was inserted straight into the database, so the view has to reload to show it
        // as row 22.
        f.view.reloadCategories();
        QCOMPARE(f.view.rows().size(), 22);

        f.row(1)->findChild<QToolButton *>(QStringLiteral("deleteCategoryButton"))->click();
        QVERIFY(!f.row(1));
        QCOMPARE(f.view.rows().size(), 21);
        // Deleting moves the record to Other, drops the rule, clears the child's parent and writes
        // the 21 remaining categories.
        QCOMPARE(db.fetchActivity(record)->categoryID, Category::otherID);
        QVERIFY(db.fetchLearnedRules().isEmpty());
        QCOMPARE(f.stored(u"Side project"_qs)->parentID, std::nullopt);
        QCOMPARE(f.written.last().size(), 21);
    }

    void deletingOldData_data()
    {
        QTest::addColumn<DataAge>("age");
        QTest::addColumn<double>("seconds");
        // 7,776,000 is 90 × 86,400 seconds and 31,536,000 is 365 × 86,400.
        QTest::newRow("3 months") << DataAge::threeMonths << 7'776'000.0;
        QTest::newRow("1 year") << DataAge::oneYear << 31'536'000.0;
    }
    void deletingOldData()
    {
        QFETCH(DataAge, age);
        QFETCH(double, seconds);
        SettingsFixture f;
        Database &db = f.database.db();
        // A quarter second is added so the cutoff is not a whole number; a record exactly at the
        // cutoff is kept, and one a second older is deleted.
        const double now = afternoon() + 0.25;
        f.clock.set(now);
        const double cutoff = now - seconds;
        QCOMPARE(dataCutoff(now, age), cutoff);
        const qint64 before = db.insertActivity(waiting(QStringLiteral("Before"), cutoff - 1));
        const qint64 at = db.insertActivity(waiting(QStringLiteral("At"), cutoff));
        const qint64 after = db.insertActivity(waiting(QStringLiteral("After"), cutoff + 1));
        db.saveLearnedRule(u"app_name"_qs, u"Before"_qs, 3);
        db.insertTodo(u"Keep me"_qs);

        f.view
            .findChild<QPushButton *>(age == DataAge::threeMonths ? QStringLiteral("deleteOlderThan3Months")
                                                                  : QStringLiteral("deleteOlderThan1Year"))
            ->click();
        QVERIFY(!db.fetchActivity(before));
        QVERIFY(db.fetchActivity(at));
        QVERIFY(db.fetchActivity(after));
        QCOMPARE(db.fetchLearnedRules().size(), 1);
        QCOMPARE(db.fetchTodayTodos().size(), 1);
        QCOMPARE(db.fetchCategories().size(), 21);
        QVERIFY(f.written.isEmpty());

        // What was done shows under the buttons, and so does nothing to do.
        auto *result = f.view.findChild<QLabel *>(QStringLiteral("dataResult"));
        QVERIFY(result);
        const QString span = age == DataAge::threeMonths ? u"3 months"_qs : u"1 year"_qs;
        QVERIFY(result->isVisibleTo(&f.view));
        // The result line counts deletions in the singular for one; a second click finds nothing
        // older and says so.
        QCOMPARE(result->text(), u"Deleted 1 activity older than "_qs + span);
        f.view
            .findChild<QPushButton *>(age == DataAge::threeMonths ? QStringLiteral("deleteOlderThan3Months")
                                                                  : QStringLiteral("deleteOlderThan1Year"))
            ->click();
        QCOMPARE(result->text(), u"No activities older than "_qs + span + u" to delete"_qs);
    }

    void deletingOldDataRecountsTheWaitingRecords()
    {
        TestClock clock {afternoon()};
        ScratchDatabase database {clock};
        // The old record is 400 days back, past the one-year cutoff; the new one is an hour old,
        // so deleting leaves one waiting.
        database->insertActivity(waiting(QStringLiteral("Old"), afternoon() - 400 * 86'400.0));
        database->insertActivity(waiting(QStringLiteral("New"), afternoon() - 3600));
        CategoryEngine engine;
        SessionManager sessionManager {database.db(), engine, clock};
        QTRY_COMPARE(sessionManager.pendingApprovalCount(), 2);
        FakePreferences preferences;
        FakeSoundPlayer sounds;
        PomodoroTimer timer {clock, preferences, sounds};
        DashboardView view {database.db(), sessionManager, timer, clock};
        view.selectTab(DashTab::settings);
        view.findChild<QPushButton *>(QStringLiteral("deleteOlderThan1Year"))->click();
        // Deleting from the dashboard's settings tab has to bring the session's waiting count down
        // from 2 to 1 without a manual refresh.
        QTRY_COMPARE(sessionManager.pendingApprovalCount(), 1);
        QThreadPool::globalInstance()->waitForDone();
    }

    // ---- Both tabs over a year of use ----

    void grabsBothTabsOverAYearOfUse()
    {
        TestClock clock {afternoon()};
        ScratchDatabase database {clock};
        storeYearOfUse(database.db(), generateYearOfUse(afternoon()));
        CategoryEngine engine;
        SessionManager sessionManager {database.db(), engine, clock};
        FakePreferences preferences;
        FakeSoundPlayer sounds;
        PomodoroTimer timer {clock, preferences, sounds};
        const QDir shots(QStringLiteral(TIDEWATCH_SCREENSHOTS));
        // Each style gets a fresh DashboardView, so light and dark are each rendered from a first
        // load.
        for (bool dark : {false, true}) {
            useStyle(dark);
            DashboardView view {database.db(), sessionManager, timer, clock};
            QSignalSpy loaded(&view, &DashboardView::categoriesLoaded);
            view.resize(1100, 800);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            // count() == 1 covers a signal that already fired before the spy could wait; otherwise
            // wait up to five seconds.
            QVERIFY(loaded.count() == 1 || loaded.wait(5000));
            view.selectTab(DashTab::pendingReview);
            auto *review = qobject_cast<PendingReviewView *>(view.tabView());
            QTRY_VERIFY(!review->isLoading() && !review->cards().isEmpty());
            QCOMPARE(review->pending().size(), PendingReviewView::Limit);
            QTest::qWait(50);
            // Every visible button on the review page has to carry a non-empty accessible name.
            for (QAbstractButton *button : review->findChildren<QAbstractButton *>())
                if (button->isVisibleTo(review))
                    QVERIFY(!QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).isEmpty());
            const QString suffix = dark ? u"-dark.png"_qs : u"-light.png"_qs;
            QVERIFY(view.grab().save(shots.filePath(u"review"_qs + suffix)));

            view.selectTab(DashTab::settings);
            QTest::qWait(50);
            QVERIFY(view.grab().save(shots.filePath(u"settings"_qs + suffix)));
            auto *scroll = view.findChild<QScrollArea *>(QStringLiteral("settingsScroll"));
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            QVERIFY(view.grab().save(shots.filePath(u"settings-end"_qs + suffix)));
            // The second category is opened for editing so the edit sheet can be captured, then
            // rejected so it does not carry into the dark pass.
            auto *settings = qobject_cast<SettingsView *>(view.tabView());
            settings->showEditSheet(view.categories().at(1));
            QTest::qWait(50);
            QVERIFY(settings->editSheet()->grab().save(shots.filePath(u"edit-category"_qs + suffix)));
            settings->editSheet()->reject();
            // Pooled loads are drained before the view goes out of scope at the end of each pass.
            QThreadPool::globalInstance()->waitForDone();
        }
        // The light style is restored so tests run after this one are unaffected.
        useStyle(false);
    }
};

TIDEWATCH_TEST_MAIN(TestReviewSettings)
#include "tst_reviewsettings.moc"
