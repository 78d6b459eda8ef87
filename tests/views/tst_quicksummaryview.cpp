/*
 * Widget tests of QuickSummaryView and PomodoroRing. Each test gets a fresh Database file, a real
 * SessionManager and PomodoroTimer, fake preferences and sound player, and a TestClock set to an
 * afternoon. Loads run in the global thread pool and end with loadApplied, which the tests wait
 * for. Some tests replace the loader with setLoader to control its timing and data. Labels, bars,
 * the banner and the timer buttons are reached by object name, and the tests check their text and
 * visibility, accessibility names and actions, paint counts and pixel colours. Some tests save
 * screenshots for viewing.
 */
#include "core/CategoryEngine.h"
#include "core/PomodoroTimer.h"
#include "core/SessionManager.h"
#include "data/Database.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/TestClock.h"
#include "platform/DayKey.h"
#include "support/TestMain.h"
#include "views/common/Colors.h"
#include "views/common/MaterialCard.h"
#include "views/menubar/PomodoroRing.h"
#include "views/menubar/QuickSummaryView.h"

#include <QAccessible>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QPaintEvent>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

namespace {

// 2026-06-03 15:00 in Berlin.
double afternoon()
{
    // Relies on the Berlin time zone that initTestCase sets, since startOfDay depends on the local
    // zone.
    return startOfDay(QDate(2026, 6, 3)) + 15 * 3600.0;
}

// Every record here is approved and titled after its app; the end follows from start plus seconds.
ActivityRecord record(const QString &app, std::optional<qint64> categoryID, double start, int seconds)
{
    ActivityRecord r;
    r.appName = app;
    r.windowTitle = app;
    r.categoryID = categoryID;
    r.isApproved = true;
    r.startTime = start;
    r.endTime = start + seconds;
    r.durationSeconds = seconds;
    return r;
}

QStringList visibleTexts(const QWidget *parent, const QString &objectName)
{
    // isVisibleTo(parent) lets this work on a view that was never shown; the order is
    // findChildren's order.
    QStringList texts;
    for (const QLabel *label : parent->findChildren<QLabel *>(objectName))
        if (label->isVisibleTo(parent))
            texts.append(label->text());
    return texts;
}

// Counts the paint events a widget gets and the area they cover.
class PaintCounter : public QObject
{
public:
    // Parented to the widget, the counter is deleted with it, and it filters only that widget's
    // events.
    explicit PaintCounter(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints = 0;
    QRect largest;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const QRect rect = static_cast<QPaintEvent *>(event)->rect();
            // Keeps the single largest paint rectangle by area, to bound how much a repaint
            // covered.
            if (rect.width() * rect.height() > largest.width() * largest.height())
                largest = rect;
        }
        return false;
    }
};

// Sets the ring's progress and plays its animation by hand, a frame every
// 16 ms over its half second and its last, delivering the repaints after each frame.
void stepRing(PomodoroRing &ring, double progress)
{
    auto *animation = ring.findChild<QVariantAnimation *>(QStringLiteral("ringAnimation"));
    // setProgress starts the animation only for a change that should glide; a small change
    // repaints at once.
    ring.setProgress(progress);
    if (animation->state() == QAbstractAnimation::Running) {
        // Paused, the animation no longer advances on its own timer, so each frame is set by hand.
        animation->pause();
        for (int ms = 16; ms < animation->duration(); ms += 16) {
            animation->setCurrentTime(ms);
            // Delivers the repaint each frame asks for, so PaintCounter sees it before the next
            // frame.
            QCoreApplication::processEvents();
        }
        // The last frame is set to the full duration so the ring ends exactly at the target
        // progress.
        animation->setCurrentTime(animation->duration());
        animation->stop();
    }
    // Flushes the one repaint of a change that did not animate.
    QCoreApplication::processEvents();
}

} // namespace

class TestQuickSummaryView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set again in init(), after initTestCase has set the time zone that afternoon() depends on.
    TestClock m_clock {afternoon()};
    FakePreferences m_preferences;
    FakeSoundPlayer m_sounds;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<CategoryEngine> m_engine;
    std::unique_ptr<SessionManager> m_sessions;
    std::unique_ptr<PomodoroTimer> m_timer;
    int m_dashboardOpened = 0;
    // Numbers each test's database file so that no test reuses another's file in the shared
    // directory.
    int m_databases = 0;

    std::unique_ptr<QuickSummaryView> makeView()
    {
        // The dashboard callback only counts calls, so tests can check whether it was reached.
        return std::make_unique<QuickSummaryView>(
            *m_sessions, *m_database, *m_timer, [this] { ++m_dashboardOpened; }, m_clock);
    }

    static void loadAndWait(QuickSummaryView &view)
    {
        // The spy is created before load() so that an early emission is not missed.
        QSignalSpy applied(&view, &QuickSummaryView::loadApplied);
        view.load();
        QVERIFY(applied.wait(5000));
    }

    // `count` records of today wait for a category, and the session manager has counted them.
    void setPending(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The pending records sit at 7:00 plus 2 minutes each, before the records other tests
            // add later in the day.
            const double morning = startOfDay(QDate(2026, 6, 3)) + 7 * 3600.0;
            ActivityRecord unsure = record(QStringLiteral("Unsure %1").arg(i), 21, morning + i * 120, 60);
            unsure.needsApproval = true;
            unsure.isApproved = false;
            unsure.confidence = 0.3;
            m_database->insertActivity(unsure);
        }
        // QTRY_COMPARE is needed because the refreshed count is not in place at once.
        m_sessions->refreshApprovalCount();
        QTRY_COMPARE(m_sessions->pendingApprovalCount(), count);
    }
    // The sampler reports `app` in front; the session manager stores and publishes it.
    void setSession(const QString &app, const std::optional<QString> &bundleID)
    {
        RawActivity sample;
        sample.appName = app;
        sample.bundleID = bundleID;
        sample.windowTitle = app;
        m_sessions->process(sample);
        // Waits until the session manager has published the session.
        QTRY_VERIFY(m_sessions->currentSession());
    }
    // A focus phase running with `secondsLeft` to go.
    void startFocus(qint64 secondsLeft)
    {
        m_timer->start();
        // Moves the clock so that focusMinutes·60 - secondsLeft seconds of the phase have passed;
        // tick() makes the timer read it.
        m_clock.advance(double(m_timer->focusMinutes() * 60 - secondsLeft));
        m_timer->tick();
    }

private slots:
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    void init()
    {
        m_clock.set(afternoon());
        m_database
            = std::make_unique<Database>(m_dir.filePath(QStringLiteral("tracker-%1.db").arg(++m_databases)), m_clock);
        m_engine = std::make_unique<CategoryEngine>();
        m_sessions = std::make_unique<SessionManager>(*m_database, *m_engine, m_clock);
        m_timer = std::make_unique<PomodoroTimer>(m_clock, m_preferences, m_sounds);
        m_dashboardOpened = 0;
    }

    void cleanup()
    {
        // Waits for background loads still reading the database before the objects they use are
        // destroyed.
        QThreadPool::globalInstance()->waitForDone();
        // Reset in reverse of construction: timer and sessions go before the engine and database
        // they hold.
        m_timer.reset();
        m_sessions.reset();
        m_engine.reset();
        m_database.reset();
    }

    void beforeFirstLoadShowsEmptyTexts()
    {
        setPending(2);
        const auto view = makeView();
        // No load has run yet, so there is no summary and every figure shows its empty text.
        QVERIFY(!view->summary());
        QCOMPARE(view->findChild<QLabel *>(QStringLiteral("headerTotal"))->text(), QStringLiteral("0s"));
        QVERIFY(view->findChild<QLabel *>(QStringLiteral("noDataLabel"))->isVisibleTo(view.get()));
        QVERIFY(!view->findChild<QWidget *>(QStringLiteral("productiveLine"))->isVisibleTo(view.get()));
        QVERIFY(view->findChild<QLabel *>(QStringLiteral("nothingTracked"))->isVisibleTo(view.get()));
        QVERIFY(view->findChild<QWidget *>(QStringLiteral("noSessionRow"))->isVisibleTo(view.get()));
        // The pending count comes from the session manager, not from a load, so it is right before
        // the first load.
        QCOMPARE(visibleTexts(view.get(), QStringLiteral("pendingCount")), QStringList {QStringLiteral("2 pending")});
    }

    void loadKeepsTodaysRecordsLongerThanHalfAMinuteNewestFirst()
    {
        const double today = startOfDay(QDate(2026, 6, 3));
        // Starts before today's midnight, so it is left out.
        m_database->insertActivity(record(QStringLiteral("Yesterday"), 1, today - 600, 400));
        // Exactly 30 s is dropped; 31 s is kept.
        m_database->insertActivity(record(QStringLiteral("Thirty"), 1, today + 3600, 30));
        m_database->insertActivity(record(QStringLiteral("ThirtyOne"), 1, today + 7200, 31));
        m_database->insertActivity(record(QStringLiteral("Long"), 5, today + 5000, 900));
        m_database->insertActivity(record(QStringLiteral("Later"), 12, today + 9000, 60));

        const auto view = makeView();
        loadAndWait(*view);
        QStringList apps;
        for (const ActivityRecord &r : view->recentSessions())
            apps.append(r.appName);
        // Newest first by start time: 9000, 7200, then 5000 seconds after midnight.
        QCOMPARE(apps, QStringList({"Later", "ThirtyOne", "Long"}));
        QVERIFY(view->summary());
        QVERIFY(!view->categories().isEmpty());
        QCOMPARE(visibleTexts(view.get(), QStringLiteral("recentTitle")), QStringList({"Later", "ThirtyOne", "Long"}));
        QVERIFY(!view->findChild<QLabel *>(QStringLiteral("nothingTracked"))->isVisibleTo(view.get()));
    }

    void loadsWhenShownAndEveryHalfMinuteWhileShown()
    {
        const auto view = makeView();
        auto *reload = view->findChild<QTimer *>(QStringLiteral("reloadTimer"));
        // Reloads every 30 s, but only while the view is on screen.
        QCOMPARE(reload->interval(), 30 * 1000);
        QVERIFY(!reload->isActive());
        QSignalSpy applied(view.get(), &QuickSummaryView::loadApplied);
        // Showing the view both loads at once and starts the reload timer.
        view->show();
        QVERIFY(applied.wait(5000));
        QVERIFY(view->summary());
        QVERIFY(reload->isActive());
        view->hide();
        QVERIFY(!reload->isActive());
    }

    void staleLoadNeverOverwritesNewer()
    {
        const auto view = makeView();
        QSemaphore releaseFirst;
        std::atomic<int> calls = 0;
        view->setLoader([&] {
            QuickSummaryData data;
            const int call = ++calls;
            // The first load blocks on the semaphore until released, so the second load finishes
            // first.
            if (call == 1)
                releaseFirst.acquire();
            data.summary.totalSeconds = call * 1000;
            return data;
        });
        QSignalSpy applied(view.get(), &QuickSummaryView::loadApplied);
        view->load();
        // Waits until the first loader is actually running, so the second load really overlaps it.
        QTRY_COMPARE(calls.load(), 1);
        view->load();
        QVERIFY(applied.wait(5000));
        QCOMPARE(view->summary()->totalSeconds, 2000);

        // The first load now finishes with 1000 s; its result must be dropped as stale.
        releaseFirst.release();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        // Gives any queued delivery from the stale load time to arrive before the count is
        // checked.
        QTest::qWait(50);
        QCOMPARE(applied.count(), 1);
        QCOMPARE(view->summary()->totalSeconds, 2000);
        // 2000 s is 33 m 20 s, shown as 33m with the seconds dropped.
        QCOMPARE(view->findChild<QLabel *>(QStringLiteral("headerTotal"))->text(), QStringLiteral("33m"));
    }

    void breakdownKeepsTopFourAndSkipsUnknownCategories()
    {
        const auto view = makeView();
        view->setLoader([] {
            QuickSummaryData data;
            data.categories = Category::seeded();
            data.summary.totalSeconds = 1900;
            // 551 of 1900 is a share of 0.29, which gives 28% as in the figures test.
            data.summary.productiveSeconds = 29 * 19;
            // 999 is no category: it takes the second place and draws nothing.
            data.summary.byCategory = {{1, 500}, {999, 450}, {5, 400}, {12, 300}, {16, 200}, {20, 50}};
            return data;
        });
        loadAndWait(*view);
        QList<qint64> shown;
        for (const QWidget *bar : view->findChildren<QWidget *>(QStringLiteral("categoryBar")))
            shown.append(bar->property("categoryID").toLongLong());
        // The top four are 1, 999, 5 and 12; 999 has no category and draws no bar, so three bars
        // show and 16 is not moved up.
        QCOMPARE(shown, QList<qint64>({1, 5, 12}));
        // Heard by the category's name, not its emoji alone.
        QStringList names;
        for (QWidget *bar : view->findChildren<QWidget *>(QStringLiteral("categoryBar")))
            names.append(QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name));
        // Durations in the names follow formatSeconds: 500 s is 8m, 400 s is 6m, 300 s is 5m.
        QCOMPARE(
            names, (QStringList {QStringLiteral("Coding 8m"), QStringLiteral("Email 6m"), QStringLiteral("Music 5m")}));
        QCOMPARE(visibleTexts(view.get(), QStringLiteral("productiveText")),
            QStringList {QStringLiteral("28% productive today")});
        QVERIFY(!view->findChild<QLabel *>(QStringLiteral("noDataLabel"))->isVisibleTo(view.get()));
    }

    void pendingCountShowsBannerAndFooterCount_data()
    {
        QTest::addColumn<int>("pending");
        QTest::addColumn<QStringList>("banner");
        QTest::addColumn<QStringList>("footer");
        QTest::newRow("none") << 0 << QStringList() << QStringList();
        // The text has no singular form, so one record reads "1 activities".
        QTest::newRow("one, no singular") << 1 << QStringList {"1 activities need review"} << QStringList {"1 pending"};
        QTest::newRow("many") << 12 << QStringList {"12 activities need review"} << QStringList {"12 pending"};
    }
    void pendingCountShowsBannerAndFooterCount()
    {
        QFETCH(int, pending);
        QFETCH(QStringList, banner);
        QFETCH(QStringList, footer);
        const auto view = makeView();
        setPending(pending);
        // refresh() applies the pending count without a load.
        view->refresh();
        QCOMPARE(view->findChild<QWidget *>(QStringLiteral("pendingBanner"))->isVisibleTo(view.get()), pending > 0);
        QCOMPARE(visibleTexts(view.get(), QStringLiteral("pendingBannerText")), banner);
        QCOMPARE(visibleTexts(view.get(), QStringLiteral("pendingCount")), footer);
    }

    void sessionWithUnknownCategoryShowsFallback()
    {
        const auto view = makeView();
        setSession(QStringLiteral("Mystery"), std::nullopt);
        // Before the first load no category is known, whichever the session has.
        view->refresh();
        QVERIFY(!view->findChild<QWidget *>(QStringLiteral("noSessionRow"))->isVisibleTo(view.get()));
        QCOMPARE(view->findChild<QLabel *>(QStringLiteral("sessionIcon"))->text(), QStringLiteral("⏱"));
        QCOMPARE(view->findChild<QLabel *>(QStringLiteral("sessionCategory"))->text(),
            QStringLiteral("Uncategorized • Now"));
    }

    void ringRepaintsOncePerTickAndGlidesOverLargerChanges()
    {
        PomodoroRing ring;
        ring.setColour(QColor(QStringLiteral("#ff3b30")));
        ring.setCentreText(QStringLiteral("🍅"));
        ring.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ring));
        // Brought to 0.4 before the counter exists, so the first glide is not counted.
        stepRing(ring, 0.4);
        auto *counter = new PaintCounter(&ring);

        // Ten one-second ticks of a 25-minute phase: each moves the arc by a
        // fraction of a pixel, so each is one repaint of a small part of the ring.
        for (int second = 1; second <= 10; ++second)
            stepRing(ring, 0.4 + second / 1500.0);
        // Each tick moves the arc by less than a pixel but still gives exactly one paint.
        QCOMPARE(counter->paints, 10);
        // Each paint covers at most half the ring's width and height, so a tick repaints only part
        // of it.
        QVERIFY2(counter->largest.width() <= ring.width() / 2 && counter->largest.height() <= ring.height() / 2,
            qPrintable(QStringLiteral("%1x%2").arg(counter->largest.width()).arg(counter->largest.height())));
        // After the ticks the shown progress equals the target exactly.
        QCOMPARE(ring.shownProgress(), 0.4 + 10 / 1500.0);
        ring.grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/pomodoro-ring-40.png"));

        // A reset glides back over half a second: frames, each for a device pixel or more.
        counter->paints = 0;
        stepRing(ring, 0.0);
        // A glide over half a second is stepped every 16 ms, about 32 frames, and some are skipped
        // when they move less than a device pixel, so the count must be above 10 and at most 33.
        QVERIFY2(counter->paints > 10 && counter->paints <= 33, qPrintable(QString::number(counter->paints)));
        QCOMPARE(ring.shownProgress(), 0.0);

        // A change of mode, nothing drawn to three quarters: it glides too.
        counter->paints = 0;
        stepRing(ring, 0.75);
        QVERIFY2(counter->paints > 10 && counter->paints <= 33, qPrintable(QString::number(counter->paints)));
        ring.grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/pomodoro-ring-75.png"));
    }

    void timerButtonsFollowRunState()
    {
        const auto view = makeView();
        view->show();
        auto *stop = view->findChild<QToolButton *>(QStringLiteral("pomodoroStop"));
        auto *startPause = view->findChild<QToolButton *>(QStringLiteral("pomodoroStartPause"));
        // The stop button is hidden only while the timer is Idle.
        QVERIFY(!stop->isVisibleTo(view.get()));
        QTest::mouseClick(startPause, Qt::LeftButton);
        QCOMPARE(m_timer->runState(), PomodoroTimer::RunState::Running);
        QVERIFY(stop->isVisibleTo(view.get()));
        QTest::mouseClick(startPause, Qt::LeftButton);
        QCOMPARE(m_timer->runState(), PomodoroTimer::RunState::Paused);
        QVERIFY(stop->isVisibleTo(view.get()));
        QTest::mouseClick(stop, Qt::LeftButton);
        QCOMPARE(m_timer->runState(), PomodoroTimer::RunState::Idle);
        QVERIFY(!stop->isVisibleTo(view.get()));
    }

    void pomodoroWidgetFollowsModeAndRunState_data()
    {
        QTest::addColumn<PomodoroTimer::Mode>("mode");
        QTest::addColumn<PomodoroTimer::RunState>("state");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("symbol");
        using M = PomodoroTimer::Mode;
        using R = PomodoroTimer::RunState;
        // Colours are compared exactly, so each expected colour is built the same way, with
        // fromRgbF.
        const QColor focus = QColor::fromRgbF(0.78f, 0.22f, 0.22f);
        QTest::newRow("focus idle") << M::Focus << R::Idle << "🍅"
                                    << "Focus" << focus << "play.fill";
        QTest::newRow("focus running") << M::Focus << R::Running << "🍅"
                                       << "Focus" << focus << "pause.fill";
        QTest::newRow("focus paused") << M::Focus << R::Paused << "🍅"
                                      << "Focus" << focus << "play.fill";
        QTest::newRow("short break") << M::ShortBreak << R::Running << "☕"
                                     << "Short Break" << QColor::fromRgbF(0.25f, 0.60f, 0.50f) << "pause.fill";
        QTest::newRow("long break") << M::LongBreak << R::Idle << "☕"
                                    << "Long Break" << QColor::fromRgbF(0.26f, 0.47f, 0.70f) << "play.fill";
    }
    void pomodoroWidgetFollowsModeAndRunState()
    {
        QFETCH(PomodoroTimer::Mode, mode);
        QFETCH(PomodoroTimer::RunState, state);
        QFETCH(QString, centre);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        QFETCH(QString, symbol);
        const auto view = makeView();
        view->show();
        m_timer->switchMode(mode);
        // Starting and then pausing reaches each run state from the chosen mode.
        if (state != PomodoroTimer::RunState::Idle)
            m_timer->start();
        if (state == PomodoroTimer::RunState::Paused)
            m_timer->pause();
        QCOMPARE(m_timer->runState(), state);

        const auto *ring = view->findChild<PomodoroRing *>(QStringLiteral("pomodoroRing"));
        QCOMPARE(ring->centreText(), centre);
        QCOMPARE(ring->colour(), colour);
        QCOMPARE(view->findChild<QLabel *>(QStringLiteral("pomodoroMode"))->text(), label);
        QCOMPARE(view->findChild<QToolButton *>(QStringLiteral("pomodoroStartPause"))->property("symbol").toString(),
            symbol);
        QCOMPARE(view->findChild<QToolButton *>(QStringLiteral("pomodoroStop"))->isVisibleTo(view.get()),
            state != PomodoroTimer::RunState::Idle);
        // Only a running phase tints the row.
        auto *row = view->findChild<QWidget *>(QStringLiteral("pomodoroWidget"));
        auto *header = view->findChild<QWidget *>(QStringLiteral("header"));
        // The header's corner pixel is the plain background that the row is compared against.
        const QColor plain = header->grab().toImage().pixelColor(1, 1);
        // The row's corner differs from the header's only while the phase is Running.
        QCOMPARE(row->grab().toImage().pixelColor(1, 1) != plain, state == PomodoroTimer::RunState::Running);
    }

    void openDashboardCallsBack()
    {
        const auto view = makeView();
        QTest::mouseClick(view->findChild<QPushButton *>(QStringLiteral("openDashboardButton")), Qt::LeftButton);
        QCOMPARE(m_dashboardOpened, 1);
    }

    void pendingBannerOpensTheDashboard()
    {
        const auto view = makeView();
        // A click on the banner reaches the dashboard callback when no review callback is set.
        QTest::mouseClick(view->findChild<QWidget *>(QStringLiteral("pendingBanner")), Qt::LeftButton);
        QCOMPARE(m_dashboardOpened, 1);
    }

    // The banner's symbol warns in orange, not in the text colour.
    void pendingBannerSymbolIsOrange()
    {
        setPending(3);
        const auto view = makeView();
        view->refresh();
        QLabel *symbol = nullptr;
        // The symbol is the label in the banner that holds a pixmap; the last such label found
        // wins.
        for (QLabel *label : view->findChild<QWidget *>(QStringLiteral("pendingBanner"))->findChildren<QLabel *>())
            if (!label->pixmap().isNull())
                symbol = label;
        QVERIFY(symbol);
        const QImage image = symbol->pixmap().toImage();
        const QColor orange = Colors::systemOrange();
        int opaque = 0;
        int inOrange = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Pixels with alpha below 200 are skipped, so antialiased edges do not count.
                if (c.alpha() < 200)
                    continue;
                ++opaque;
                // A pixel counts as orange within 12 degrees of hue of systemOrange and with
                // saturation above 150.
                if (qAbs(c.hue() - orange.hue()) < 12 && c.saturation() > 150)
                    ++inOrange;
            }
        QVERIFY(opaque > 0);
        // More than half of the opaque pixels must be orange.
        QVERIFY2(inOrange * 2 > opaque, qPrintable(QStringLiteral("%1 of %2").arg(inOrange).arg(opaque)));
    }

    // "Tap to categorize them" asks for the review, not only the dashboard:
    // by a click, from the keyboard, and from the accessibility bus.
    void pendingBannerAsksForTheReview_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << QStringLiteral("click");
        QTest::newRow("Return") << QStringLiteral("Return");
        QTest::newRow("Space") << QStringLiteral("Space");
        QTest::newRow("press action") << QStringLiteral("action");
    }
    void pendingBannerAsksForTheReview()
    {
        QFETCH(QString, how);
        setPending(3);
        const auto view = makeView();
        view->resize(360, 600);
        view->show();
        // Key clicks need a focused widget, so the view is shown and made the active window first.
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        view->refresh();
        int reviews = 0;
        // With a review callback set, the banner calls it instead of the dashboard callback.
        view->setOnReviewPending([&reviews] { ++reviews; });
        auto *banner = view->findChild<QWidget *>(QStringLiteral("pendingBanner"));
        // Tab focus makes the banner reachable from the keyboard, so Return and Space can press
        // it.
        QVERIFY(banner->focusPolicy() & Qt::TabFocus);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(banner);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("3 activities need review"));
        if (how == u"click") {
            QTest::mouseClick(banner, Qt::LeftButton);
        } else if (how == u"action") {
            QVERIFY(iface->actionInterface());
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            banner->setFocus(Qt::TabFocusReason);
            QTest::keyClick(banner, how == u"Space" ? Qt::Key_Space : Qt::Key_Return);
        }
        // The bus's press is an animated click: it lands a moment later.
        QTRY_COMPARE(reviews, 1);
        // Asking for the review must not also open the dashboard.
        QCOMPARE(m_dashboardOpened, 0);
    }

    void grabsARealisticDay()
    {
        const double today = startOfDay(QDate(2026, 6, 3));
        const struct
        {
            const char *app;
            std::optional<qint64> category;
            double hour;
            int seconds;
        } day[] = {
            {"Visual Studio Code", 1, 8.5, 5400},
            {"Terminal", 2, 10.0, 1800},
            {"Mail", 5, 10.6, 1200},
            {"Slack", 6, 11.0, 900},
            {"YouTube", 16, 12.5, 1500},
            {"Visual Studio Code", 1, 13.5, 3000},
            {"Something odd", std::nullopt, 14.4, 200},
            {"Figma", 8, 14.6, 1080},
        };
        for (const auto &entry : day)
            m_database->insertActivity(
                record(QString::fromUtf8(entry.app), entry.category, today + entry.hour * 3600, entry.seconds));
        // The current session is the code editor, shown in the session row.
        setSession(QStringLiteral("Visual Studio Code"), QStringLiteral("com.microsoft.VSCode"));
        // Three morning records wait for review; they join the recent list but are older than the
        // day's entries.
        setPending(3);
        // 17 min 42 s left of a focus phase, so the ring is shown part-filled.
        startFocus(17 * 60 + 42);

        MaterialCard card;
        auto *layout = new QVBoxLayout(&card);
        layout->setContentsMargins(0, 0, 0, 0);
        // A fixed-size layout makes the card take the view's own size.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        // Released because the layout reparents the view to the card, which then owns and deletes
        // it.
        QuickSummaryView *view = makeView().release();
        layout->addWidget(view);
        QSignalSpy applied(view, &QuickSummaryView::loadApplied);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // Showing the card starts the single load; a long timeout allows for a slow first load.
        QTRY_COMPARE_WITH_TIMEOUT(applied.count(), 1, 30000);
        QTest::qWait(600); // the ring's glide
        QCOMPARE(view->width(), QuickSummaryView::Width);
        // Eight day records and three waiting ones, all longer than 30 s.
        QCOMPARE(view->recentSessions().size(), 8 + 3); // the day and the records waiting for review
        // The first five, newest first; a record without a category shows the question mark.
        QCOMPARE(visibleTexts(view, QStringLiteral("recentTitle")),
            QStringList({"Figma", "Something odd", "Visual Studio Code", "YouTube", "Slack"}));
        // Icons follow each record's category; the record without one shows the question mark.
        QCOMPARE(visibleTexts(view, QStringLiteral("recentIcon")), QStringList({"🎨", "\u2753", "💻", "🎬", "💬"}));
        // Eight entries cover more than four categories, so the breakdown is cut to four bars.
        QCOMPARE(view->findChildren<QWidget *>(QStringLiteral("categoryBar")).size(), 4);
        const QString path = QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS)).filePath(QStringLiteral("quick-summary.png"));
        QVERIFY(card.grab().save(path));
    }
};

// The moc include below is needed because the test class is declared in this .cpp with Q_OBJECT.
TIDEWATCH_TEST_MAIN(TestQuickSummaryView)
#include "tst_quicksummaryview.moc"
