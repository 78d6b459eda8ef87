#include <algorithm>

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include "core/CategoryEngine.h"
#include "core/PomodoroTimer.h"
#include "core/SessionManager.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/TestClock.h"
#include "support/ScratchDatabase.h"
#include "support/CoreServices.h"
#include "support/TestMain.h"
#include "views/menubar/MenuBarController.h"
#include "views/menubar/StatusPopover.h"

namespace {

// The services the status item reads, on a scratch database.
struct Fixture : CoreServices
{
    int dashboardRequests = 0;
    MenuBarController controller {sessionManager, database.db(), timer, [this] { ++dashboardRequests; }};

    QStringList visibleMenuTexts() const
    {
        QStringList texts;
        for (QAction *action : controller.menu()->actions()) {
            if (action->isVisible())
                texts.append(action->isSeparator() ? QStringLiteral("---") : action->text());
        }
        return texts;
    }
};

RawActivity sample(const QString &app, const QString &bundle)
{
    return RawActivity(app, bundle, QStringLiteral("window"), std::nullopt, std::nullopt, false, 0);
}

} // namespace

class TestMenuBarController : public QObject
{
    Q_OBJECT

private slots:
    void startsWithStartingAndTheShortMenu()
    {
        Fixture f;
        QCOMPARE(f.controller.title().text(), QStringLiteral("⏱ Starting…"));
        QCOMPARE(f.controller.trayIcon()->toolTip(), QStringLiteral("⏱ Starting…"));
        QVERIFY(!f.controller.trayIcon()->icon().isNull());
        QCOMPARE(f.visibleMenuTexts(), (QStringList {"Open Dashboard", "---", "Quit Tidewatch"}));
    }

    void titleAndMenuFollowThePublishedState()
    {
        Fixture f;
        // An unknown application is classified "Other" with low confidence: it waits for review.
        f.sessionManager.process(sample(QStringLiteral("Mystery"), QStringLiteral("org.example.Mystery")));
        QTRY_COMPARE(f.controller.title().text(), QStringLiteral("❓ Other  1 ●"));
        QCOMPARE(f.controller.trayIcon()->toolTip(), QStringLiteral("❓ Other  1 ●"));
        QCOMPARE(f.visibleMenuTexts(), (QStringList {"Open Dashboard", "Review 1 Pending…", "---", "Quit Tidewatch"}));

        f.timer.start();
        QTRY_COMPARE(f.controller.title().text(), QStringLiteral("❓ Other  🍅25:00  1 ●"));
        f.clock.advance(61);
        f.timer.tick();
        QTRY_COMPARE(f.controller.title().text(), QStringLiteral("❓ Other  🍅23:59  1 ●"));
        f.timer.pause();
        QTRY_COMPARE(f.controller.title().text(), QStringLiteral("❓ Other  🍅⏸23:59  1 ●"));
        f.timer.stop();
        QTRY_COMPARE(f.controller.title().text(), QStringLiteral("❓ Other  1 ●"));

        QDir().mkpath(TIDEWATCH_SCREENSHOTS);
        f.controller.menu()->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/tray-menu-pending.png"));
    }

    void categoriesAreReadOnlyWhenTheyCanHaveChanged()
    {
        Fixture f;
        f.sessionManager.process(sample(QStringLiteral("Mystery"), QStringLiteral("org.example.Mystery")));
        QTRY_COMPARE(f.controller.title().text(), QStringLiteral("❓ Other  1 ●"));
        Category other = f.database.db().fetchCategories().last();
        QCOMPARE(other.id, Category::otherID);
        other.name = QStringLiteral("Elsewhere");
        f.database.db().updateCategory(other);
        // The timer's ticks rebuild the title from the categories read before.
        f.timer.start();
        f.clock.advance(2);
        f.timer.tick();
        QTRY_COMPARE(f.controller.title().text(), QStringLiteral("❓ Other  🍅24:58  1 ●"));
        // The dashboard's settings announce a change; then the new name shows.
        f.controller.reloadCategories();
        QCOMPARE(f.controller.title().text(), QStringLiteral("❓ Elsewhere  🍅24:58  1 ●"));
    }

    void updatesAreDeliveredLater()
    {
        Fixture f;
        QTRY_COMPARE(f.controller.title().text(), QStringLiteral("⏱ Starting…"));
        f.timer.start();
        // Not within the assignment itself: the title follows in a later turn of the loop.
        QCOMPARE(f.controller.title().text(), QStringLiteral("⏱ Starting…"));
        QTRY_COMPARE(f.controller.title().text(), QStringLiteral("⏱ Starting…  🍅25:00"));
    }

    // Both dashboard entries open the dashboard without choosing a tab; only
    // the popover's banner asks for the review.
    void reviewEntryOpensTheDashboard()
    {
        Fixture f;
        int reviews = 0;
        f.controller.setOnReviewPending([&reviews] { ++reviews; });
        f.sessionManager.process(sample(QStringLiteral("Mystery"), QStringLiteral("org.example.Mystery")));
        QTRY_VERIFY(f.controller.menu()->findChild<QAction *>(QStringLiteral("reviewPendingAction"))->isVisible());
        f.controller.menu()->findChild<QAction *>(QStringLiteral("reviewPendingAction"))->trigger();
        QCOMPARE(f.dashboardRequests, 1);
        f.controller.menu()->findChild<QAction *>(QStringLiteral("openDashboardAction"))->trigger();
        QCOMPARE(f.dashboardRequests, 2);
        QCOMPARE(reviews, 0);
    }

    void leftClickTogglesThePopover()
    {
        Fixture f;
        StatusPopover *popover = f.controller.popover();
        f.controller.handleClick(QSystemTrayIcon::Context);
        QVERIFY(!popover->isVisible());
        f.controller.handleClick(QSystemTrayIcon::Trigger);
        QVERIFY(popover->isVisible());
        QCOMPARE(popover->width(), 320);
        QCOMPARE(popover->height(), 420);
        // Placed inside the screen's available area.
        QVERIFY(popover->screen()->availableGeometry().contains(popover->geometry()));
        popover->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/tray-popover.png"));

        f.controller.handleClick(QSystemTrayIcon::Trigger);
        QVERIFY(!popover->isVisible());
        f.controller.handleClick(QSystemTrayIcon::Trigger);
        QVERIFY(popover->isVisible());
    }

    void popoverKeepsItsFrameAndScrollsAFullDay()
    {
        Fixture f;
        // Today's records: the popover's first load adds their rows after it opened.
        // The popover reads the real clock and lists today's records longer
        // than 30 seconds, so they must lie between midnight and now: in the
        // first minutes of a day the test waits until there is room for them.
        const auto sinceMidnight
            = [] { return QDateTime::currentSecsSinceEpoch() - QDate::currentDate().startOfDay().toSecsSinceEpoch(); };
        QTRY_VERIFY_WITH_TIMEOUT(sinceMidnight() >= 300, 400'000);
        const double now = double(QDateTime::currentSecsSinceEpoch());
        const double step = std::min<double>(200, double(sinceMidnight()) / 5);
        for (int i = 1; i <= 5; ++i) {
            ActivityRecord r;
            r.appName = QStringLiteral("Kate %1").arg(i);
            r.categoryID = 1;
            r.startTime = now - i * step;
            r.durationSeconds = int(std::min(120.0, step - 10));
            r.endTime = r.startTime + r.durationSeconds;
            f.database.db().insertActivity(r);
        }
        StatusPopover *popover = f.controller.popover();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // No icon geometry offscreen: the popover opens at the pointer, here
        // near the bottom of the screen, so it goes above it.
        QCursor::setPos(available.center().x(), available.bottom() - 10);
        f.controller.togglePopover();
        QVERIFY(popover->isVisible());
        const QRect opened = popover->geometry();
        QCOMPARE(opened.size(), QSize(320, 420));
        // The day's rows arrive after opening: they scroll inside the frame,
        // which neither grows nor moves, so it fits a 768 pixel high screen.
        auto *scroll = popover->findChild<QScrollArea *>(QStringLiteral("summaryScroll"));
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        QCOMPARE(popover->geometry(), opened);
        QVERIFY(available.contains(popover->geometry()));
    }

    void clickThatClosedThePopoverDoesNotReopenIt()
    {
        Fixture f;
        StatusPopover *popover = f.controller.popover();
        f.controller.togglePopover();
        QVERIFY(popover->isVisible());
        // A press outside the popover closes it; the same click then reaches the icon.
        popover->close();
        f.controller.handleClick(QSystemTrayIcon::Trigger);
        QVERIFY(!popover->isVisible());
        QTest::qWait(350);
        f.controller.handleClick(QSystemTrayIcon::Trigger);
        QVERIFY(popover->isVisible());
    }

    void openDashboardFromThePopoverClosesItFirst()
    {
        Fixture f;
        StatusPopover *popover = f.controller.popover();
        bool closedBeforeOpening = false;
        MenuBarController controller(f.sessionManager, f.database.db(), f.timer,
            [&] { closedBeforeOpening = !controller.popover()->isVisible(); });
        controller.togglePopover();
        QVERIFY(controller.popover()->isVisible());
        auto *button = controller.popover()->findChild<QPushButton *>(QStringLiteral("openDashboardButton"));
        QVERIFY(button);
        button->click();
        QVERIFY(closedBeforeOpening);
        Q_UNUSED(popover)
    }
};

TIDEWATCH_TEST_MAIN(TestMenuBarController)
#include "tst_menubarcontroller.moc"
