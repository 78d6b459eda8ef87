/*
 * Drives the whole dashboard window on a scratch database whose test clock stands at 15:00 on 3
 * June 2026 in Berlin: tab switching, the review button, day taps from the calendar, how
 * categories are read and handed on, the live card, and the layout of every tab and sheet. Fixture
 * adds the view to the services of CoreServices, and its show() must come before anything that
 * reads categories. layoutFaults walks every shown widget under a root and lists cut labels,
 * squeezed buttons, controls past their clipping edge and overlapping filter buttons, and the
 * layout tests also save screenshots.
 */
#include "common/YearOfUse.h"
#include "core/CategoryEngine.h"
#include "core/PomodoroTimer.h"
#include "core/SessionManager.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/TestClock.h"
#include "platform/DayKey.h"
#include "support/ScratchDatabase.h"
#include "support/Styles.h"
#include "support/CoreServices.h"
#include "support/TestMain.h"
#include "support/TimelinePanels.h"
#include "views/calendar/CalendarGridView.h"
#include "views/common/Colors.h"
#include "views/common/Dot.h"
#include "views/common/ElidedLabel.h"
#include "views/common/SelectedDay.h"
#include "views/common/SymbolIcons.h"
#include "views/dashboard/DashTab.h"
#include "views/dashboard/DashboardFigures.h"
#include "views/dashboard/DashboardView.h"
#include "views/dashboard/LiveSessionCard.h"
#include "views/dashboard/PendingReviewView.h"
#include "views/dashboard/ReviewButton.h"
#include "views/dashboard/SettingsView.h"
#include "views/focus/FocusView.h"
#include "views/focus/TaskSection.h"
#include "views/focus/TodoRow.h"
#include "views/dashboard/CategorySheet.h"
#include "views/focus/TimerSettingsSheet.h"
#include "views/timeline/EditActivitySheet.h"
#include "views/timeline/ManualEntrySheet.h"
#include "views/timeline/TimelineBlocks.h"
#include "views/timeline/TimelineChapters.h"
#include "views/timeline/TimelineSidePanel.h"
#include "views/timeline/TimelineView.h"
#include "views/analytics/FittingLabel.h"
#include "views/analytics/StatCard.h"
#include "views/common/CategoryChip.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QScrollBar>
#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace {

// 2026-06-03 15:00 in Berlin.
double afternoon()
{
    // startOfDay reads Berlin, which initTestCase sets, and 3 June has no clock change, so adding
    // 15 hours gives 15:00 local time.
    return startOfDay(QDate(2026, 6, 3)) + 15 * 3600.0;
}

// The services the dashboard reads, on a scratch database.
struct Fixture : CoreServices
{
    // The clock the services share starts at that afternoon, which makes 3 June today and 4 June a
    // future day in the tests below.
    Fixture() : CoreServices(afternoon()) { }
    DashboardView view {database.db(), sessionManager, timer, clock};

    // The body runs before the view and the services are destroyed, so loads still running on the
    // global pool finish while what they read still exists.
    ~Fixture() { QThreadPool::globalInstance()->waitForDone(); }

    // Shows the window and waits for the categories it reads on coming on screen.
    void show()
    {
        // The spy exists before show(), so a load that lands during show() still counts; the check
        // accepts one signal already seen or waits up to five seconds for it.
        QSignalSpy loaded(&view, &DashboardView::categoriesLoaded);
        view.resize(1100, 740);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(loaded.count() == 1 || loaded.wait(5000));
    }
    // `count` records of today wait for a category, and the session manager has counted them.
    void setPending(int count)
    {
        // Clearing the flag on every stored record first makes count the whole pending total,
        // whatever the records already held.
        database.db().exec(QStringLiteral("UPDATE activities SET needs_approval = 0"));
        for (int i = 0; i < count; ++i) {
            ActivityRecord unsure;
            unsure.appName = QStringLiteral("Unsure %1").arg(i);
            unsure.categoryID = Category::otherID;
            unsure.needsApproval = true;
            unsure.confidence = 0.3;
            // The records start at 07:00 on 3 June, two minutes apart and one minute long, so no
            // two of them overlap.
            unsure.startTime = startOfDay(QDate(2026, 6, 3)) + 7 * 3600.0 + i * 120;
            unsure.endTime = unsure.startTime + 60;
            unsure.durationSeconds = 60;
            database.db().insertActivity(unsure);
        }
        sessionManager.refreshApprovalCount();
        // QTRY_COMPARE keeps turning the event loop until the count matches or the wait times out.
        QTRY_COMPARE(sessionManager.pendingApprovalCount(), count);
        QTest::qWait(10); // the dashboard hears of it in a later turn
    }
    void setSession(const QString &app, const std::optional<QString> &bundleID)
    {
        // One raw activity passed through the session manager opens the session that the live card
        // shows; the test waits until it is current.
        sessionManager.process(RawActivity(app, bundleID, app, std::nullopt, std::nullopt, false, 0));
        QTRY_VERIFY(sessionManager.currentSession());
        QTest::qWait(10);
    }
    QList<QListWidgetItem *> highlightedRows() const
    {
        // The selected rows of the side tab list: one for a main tab, none while the review tab or
        // no tab is chosen.
        return view.findChild<QListWidget *>(QStringLiteral("dashboardTabList"))->selectedItems();
    }
    ReviewButton *reviewButton() const { return view.findChild<ReviewButton *>(); }
    // isVisibleTo checks the section's own flag and those of its ancestors up to the view, so the
    // answer does not depend on the window being on screen.
    bool reviewShown() const { return view.findChild<QWidget *>(QStringLiteral("reviewSection"))->isVisibleTo(&view); }
};

// The widget's rectangle in the nearest scrolled viewport, or in `root`:
// where it is clipped sideways.
QRect inClippingArea(QWidget *widget, QWidget *root, QWidget **area)
{
    // Walks up from the widget. An ancestor whose parent is a scroll area is that area's viewport,
    // the widget that clips sideways; reaching root first means nothing clips before root.
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent == root || qobject_cast<QAbstractScrollArea *>(parent->parentWidget())) {
            *area = parent;
            // The widget's rectangle in the coordinates of that viewport or of root, which is what
            // the edge check measures against.
            return QRect(widget->mapTo(parent, QPoint(0, 0)), widget->size());
        }
    }
    *area = root;
    return widget->rect();
}

// Whether the widget and every ancestor up to `root` are visible.
bool shown(QWidget *widget, QWidget *root)
{
    // A widget at zero width is treated as not shown, so it is checked for neither cuts nor edges.
    return widget->isVisibleTo(root) && widget->width() > 0;
}

// What is cut or overlapping under `root`: plain labels narrower than their
// text, buttons narrower than they ask to be, anything pushed past the right
// edge of the area that clips it, a stat value that does not show whole, and
// the filter bar's buttons overlapping.
QStringList layoutFaults(QWidget *root)
{
    QStringList faults;
    // A readable tag for each fault: the object name, or else the class name, and for a label the
    // first 40 characters of its text.
    const auto name = [](QWidget *w) {
        QString text = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (auto *label = qobject_cast<QLabel *>(w))
            text += u" \""_s + label->text().left(40) + u'"';
        return text;
    };
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!shown(widget, root) || qobject_cast<QScrollBar *>(widget))
            continue;
        auto *label = qobject_cast<QLabel *>(widget);
        // Only a plain label must be as wide as its minimumSizeHint: elided and word-wrapped
        // labels shorten or wrap their text, and empty or picture labels have no text to cut.
        const bool plainLabel = label && !qobject_cast<ElidedLabel *>(label) && !label->wordWrap()
            && !label->text().isEmpty() && label->pixmap().isNull();
        if (plainLabel && label->width() < label->minimumSizeHint().width())
            faults.append(u"cut: "_s + name(label) + u" "_s + QString::number(label->width()) + u" < "_s
                + QString::number(label->minimumSizeHint().width()));
        auto *button = qobject_cast<QAbstractButton *>(widget);
        // Chips cut their names by design; a button given a fixed size (a stepper's "+") has the size it was given.
        const bool sizedByDesign
            = button && (qobject_cast<CategoryChip *>(button) || button->minimumWidth() == button->maximumWidth());
        // A button 60 wide that asks for 72 is reported as squeezed, unless it is a chip or its
        // minimum width equals its maximum.
        if (button && !sizedByDesign && button->width() < button->minimumSizeHint().width())
            faults.append(u"squeezed: "_s + name(button));
        // A stat value whose FittingLabel reports it does not fit whole is listed with its text.
        if (auto *value = qobject_cast<FittingLabel *>(widget); value && !value->fitsWhole())
            faults.append(u"value cut: "_s + value->text());
        if (plainLabel || button) {
            QWidget *area = nullptr;
            const QRect rect = inClippingArea(widget, root, &area);
            // Only plain labels and buttons are checked against the left edge and the width of the
            // area that clips them.
            if (rect.left() < 0 || rect.right() > area->width())
                faults.append(u"past the edge: "_s + name(widget));
        }
    }
    // Overlap is checked only among the filter bar's own visible children, and each pair only
    // once, since j starts past i.
    if (QWidget *bar = root->findChild<QWidget *>(u"timelineFilterBar"_s); bar && shown(bar, root)) {
        QList<QWidget *> items;
        for (QWidget *child : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(bar))
                items.append(child);
        for (qsizetype i = 0; i < items.size(); ++i)
            for (qsizetype j = i + 1; j < items.size(); ++j)
                if (items[i]->geometry().intersects(items[j]->geometry()))
                    faults.append(u"overlap: "_s + name(items[i]) + u" / "_s + name(items[j]));
    }
    return faults;
}

} // namespace

class TestDashboardView : public QObject
{
    Q_OBJECT

private slots:
    // The zone is set once for the class, so afternoon() and every date named below are read in
    // Berlin.
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    void tabsHaveTitlesIconsAndTextNames()
    {
        // pendingReview is left out of the main tabs, yet it still has its own title and icon.
        QCOMPARE(dashTabMainCases(),
            (QList<DashTab> {
                DashTab::timeline, DashTab::focus, DashTab::calendar, DashTab::analytics, DashTab::settings}));
        QCOMPARE(dashTabTitle(DashTab::pendingReview), QStringLiteral("Review"));
        QCOMPARE(dashTabIcon(DashTab::pendingReview), QStringLiteral("exclamationmark.circle.fill"));
        QCOMPARE(dashTabFromTitle(QStringLiteral("Calendar")), DashTab::calendar);
        // The lookup matches titles exactly, so lower-case "calendar" finds nothing.
        QCOMPARE(dashTabFromTitle(QStringLiteral("calendar")), std::nullopt);
    }

    void switchingTabsDeletesTheOldViewAndBuildsTheNew()
    {
        Fixture f;
        f.show();
        // A QPointer turns null when its object is deleted, which is how the test sees the old tab
        // go.
        QPointer<DashboardTab> timeline = f.view.tabView();
        QVERIFY(qobject_cast<TimelineView *>(timeline));
        QCOMPARE(f.highlightedRows().size(), 1);

        f.highlightedRows();
        // Row 1 is Focus, second in the main order checked above.
        f.view.findChild<QListWidget *>(QStringLiteral("dashboardTabList"))->setCurrentRow(1);
        QCOMPARE(f.view.selectedTab(), DashTab::focus);
        QVERIFY(!timeline);
        QPointer<DashboardTab> focus = f.view.tabView();
        QVERIFY(qobject_cast<FocusView *>(focus));

        // The timer's ticks never reach the dashboard: the tab stays as built.
        f.timer.start();
        // Four half-second ticks of the test clock while the timer runs.
        for (int i = 0; i < 4; ++i) {
            f.clock.advance(0.5);
            f.timer.tick();
        }
        QTest::qWait(10);
        QCOMPARE(f.view.tabView(), focus.data());

        f.view.selectTab(DashTab::timeline);
        QVERIFY(!focus);
        QVERIFY(qobject_cast<TimelineView *>(f.view.tabView()));
    }

    void anEmptySelectionShowsTheTimelineWithoutAHighlight()
    {
        Fixture f;
        f.show();
        f.view.selectTab(DashTab::analytics);
        // With no row selected, selectedTab is empty, yet the window falls back to showing the
        // timeline.
        f.view.findChild<QListWidget *>(QStringLiteral("dashboardTabList"))->clearSelection();
        QCOMPARE(f.view.selectedTab(), std::nullopt);
        QCOMPARE(f.view.shownTab(), DashTab::timeline);
        QVERIFY(qobject_cast<TimelineView *>(f.view.tabView()));
        QVERIFY(f.highlightedRows().isEmpty());
    }

    void reviewButtonFollowsThePendingCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        // A count of zero hides the review section, so its text is not read.
        QTest::newRow("none") << 0 << false << "";
        // The text keeps "need" even for a single record.
        QTest::newRow("one, never singular") << 1 << true << "1 need categorizing";
        QTest::newRow("two") << 2 << true << "2 need categorizing";
    }
    void reviewButtonFollowsThePendingCount()
    {
        QFETCH(int, count);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        Fixture f;
        f.show();
        f.setPending(count);
        QCOMPARE(f.reviewShown(), shown);
        if (shown) {
            QCOMPARE(f.reviewButton()->countText(), text);
            // The accessible name puts the action before the count text.
            QCOMPARE(f.reviewButton()->accessibleName(), QStringLiteral("Review Activities, ") + text);
        }
    }

    void reviewTabStaysWhenTheCountFallsToZero()
    {
        Fixture f;
        f.show();
        f.setPending(2);
        // Clicking the review button opens the review tab; that tab is not in the list, so no row
        // is highlighted and the button itself shows as selected.
        QTest::mouseClick(f.reviewButton(), Qt::LeftButton);
        QCOMPARE(f.view.selectedTab(), DashTab::pendingReview);
        QPointer<DashboardTab> review = f.view.tabView();
        QVERIFY(qobject_cast<PendingReviewView *>(review));
        QVERIFY(f.highlightedRows().isEmpty());
        QVERIFY(f.reviewButton()->isSelected());
        // reviewButtonColours(true) gives the selected look: an orange background with a white
        // title.
        QCOMPARE(reviewButtonColours(true).background, Colors::systemOrange());
        QCOMPARE(reviewButtonColours(true).title, QColor(Qt::white));

        // When the count falls to zero the button hides, but the open tab stays the same view.
        f.setPending(0);
        QVERIFY(!f.reviewShown());
        QCOMPARE(f.view.selectedTab(), DashTab::pendingReview);
        QCOMPARE(f.view.tabView(), review.data());
    }

    // The test clock makes 3 June today: taps on today and earlier days open the timeline, and a
    // tap on tomorrow is ignored.
    void aDayTapShowsThatDaysTimeline_data()
    {
        QTest::addColumn<QDate>("tapped");
        QTest::addColumn<bool>("taken");
        QTest::newRow("an earlier day") << QDate(2026, 5, 20) << true;
        QTest::newRow("today") << QDate(2026, 6, 3) << true;
        QTest::newRow("tomorrow") << QDate(2026, 6, 4) << false;
    }
    void aDayTapShowsThatDaysTimeline()
    {
        QFETCH(QDate, tapped);
        QFETCH(bool, taken);
        Fixture f;
        f.show();
        // Starting from 1 June gives an ignored tap a known date to leave in place.
        f.view.selectedDay().setDate(QDate(2026, 6, 1));
        f.view.selectTab(DashTab::calendar);
        auto *calendar = qobject_cast<CalendarGridView *>(f.view.tabView());
        QVERIFY(calendar);
        calendar->tapDay(tapped);
        QCOMPARE(f.view.selectedDay().date(), taken ? tapped : QDate(2026, 6, 1));
        QCOMPARE(f.view.selectedTab(), taken ? DashTab::timeline : DashTab::calendar);
        if (taken) {
            QCOMPARE(f.highlightedRows().first()->text(), QStringLiteral("Timeline"));
            // The timeline's day label shows the tapped date in the default locale as "d MMMM
            // yyyy".
            QCOMPARE(f.view.tabView()->findChild<QLabel *>(QStringLiteral("timelineDay"))->text(),
                QLocale().toString(tapped, QStringLiteral("d MMMM yyyy")));
        }
    }

    void categoriesAreReadEachTimeTheWindowIsShown()
    {
        Fixture f;
        // Nothing is read before the window is shown.
        QVERIFY(f.view.categories().isEmpty());
        f.show();
        // The seeded database holds 21 categories, and the tab built on show receives the same
        // list.
        QCOMPARE(f.view.categories().size(), 21);
        QPointer<DashboardTab> timeline = f.view.tabView();
        QCOMPARE(timeline->categories().size(), 21);

        Category added;
        added.name = QStringLiteral("Gardening");
        added.colorHex = QStringLiteral("#34C759");
        added.icon = QStringLiteral("🌱");
        added.sortOrder = 22;
        f.database.db().insertCategory(added);
        f.view.hide();
        // Hiding does not read the list again; the view keeps the 21 it had until it is shown once
        // more.
        QCOMPARE(f.view.categories().size(), 21);
        f.show();
        QCOMPARE(f.view.categories().size(), 22);
        // The shown tab took the new list and kept its state: it is the same view.
        QCOMPARE(f.view.tabView(), timeline.data());
        QCOMPARE(timeline->categories().size(), 22);
    }

    void settingsHandTheirChangesToTheDashboard()
    {
        Fixture f;
        f.show();
        f.view.selectTab(DashTab::settings);
        auto *settings = qobject_cast<SettingsView *>(f.view.tabView());
        QVERIFY(settings);
        // Removing one seeded category leaves 20 for the settings tab to reload.
        f.database.db().deleteCategory(8);
        QSignalSpy changed(&f.view, &DashboardView::categoriesChanged);
        settings->reloadCategories();
        // The settings' reload is reported once through categoriesChanged, and the dashboard then
        // holds 20.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.view.categories().size(), 20);
        // The next tab built gets the new list without the window being shown again.
        f.view.selectTab(DashTab::analytics);
        QCOMPARE(f.view.tabView()->categories().size(), 20);
    }

    // A read started when the window was shown lands after the settings tab
    // handed over a newer list: the newer list stays, the deleted category
    // does not come back.
    void aNewerCategoryListWinsOverAnOlderRead()
    {
        Fixture f;
        f.show();
        f.view.selectTab(DashTab::settings);
        auto *settings = qobject_cast<SettingsView *>(f.view.tabView());
        QVERIFY(settings);
        // A semaphore with no permits: the loader below blocks on it until the test releases it.
        QSemaphore gate;
        const QList<Category> older = f.database.db().fetchCategories();
        // The loader returns the 21-category list read before the deletion, but only after the
        // gate opens, so its result arrives after the settings' reload.
        f.view.setCategoryLoader([&gate, older] {
            gate.acquire();
            return older;
        });
        QSignalSpy loaded(&f.view, &DashboardView::categoriesLoaded);
        f.view.loadCategories();
        f.database.db().deleteCategory(8);
        // The settings tab hands over the newer list of 20 while the older read is still blocked.
        settings->reloadCategories();
        QCOMPARE(f.view.categories().size(), 20);
        // Open the gate, let the pool finish the read, then give its queued result two turns of
        // the event loop to land.
        gate.release();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // No categoriesLoaded signal: the older result was dropped and did not replace the newer
        // list.
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(f.view.categories().size(), 20);
        QCOMPARE(f.view.tabView()->categories().size(), 20);
    }

    void liveCardShowsTheRunningRecord()
    {
        Fixture f;
        f.show();
        // Without a session the live section stays hidden.
        QVERIFY(!f.view.findChild<QWidget *>(QStringLiteral("liveSection"))->isVisibleTo(&f.view));
        f.setSession(QStringLiteral("Visual Studio Code"), QStringLiteral("com.microsoft.VSCode"));
        auto *card = f.view.findChild<LiveSessionCard *>();
        QVERIFY(card->isVisibleTo(&f.view));
        // The icon, the title and the status come from the session's app and its category.
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("liveIcon"))->text(), QStringLiteral("💻"));
        QCOMPARE(
            card->findChild<ElidedLabel *>(QStringLiteral("liveTitle"))->text(), QStringLiteral("Visual Studio Code"));
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("liveStatus"))->text(), QStringLiteral("Live · Coding"));
        // The card's tint is 12% opaque; rounding alphaF times 100 avoids comparing floats.
        QCOMPARE(qRound(card->tint().alphaF() * 100), 12);
    }

    void liveCardLook_data()
    {
        QTest::addColumn<std::optional<qint64>>("categoryID");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("colour");
        // The "known" row expects id 1 to be the first seeded category.
        const Category coding = Category::seeded().first();
        QTest::newRow("known") << std::optional<qint64>(1) << coding.icon << "Live · " + coding.name << coding.color();
        // No category and an id missing from the list both fall back to the same ⏱ icon, the
        // status "Tracking" and system gray.
        QTest::newRow("no category") << std::optional<qint64>() << "⏱"
                                     << "Live · Tracking" << Colors::systemGray();
        QTest::newRow("not in the list") << std::optional<qint64>(99) << "⏱"
                                         << "Live · Tracking" << Colors::systemGray();
    }
    void liveCardLook()
    {
        QFETCH(std::optional<qint64>, categoryID);
        QFETCH(QString, icon);
        QFETCH(QString, status);
        QFETCH(QColor, colour);
        ActivityRecord session;
        session.appName = QStringLiteral("Kate");
        session.categoryID = categoryID;
        // The leading :: calls the free function, which this slot's own name would otherwise hide.
        const LiveCardLook look = ::liveCardLook(session, Category::seeded());
        QCOMPARE(look.icon, icon);
        QCOMPARE(look.title, QStringLiteral("Kate"));
        QCOMPARE(look.status, status);
        QCOMPARE(look.colour, colour);
    }

    // At the window's least size, at the size it opens with on a 1366 x 768
    // screen and filling that screen, with waiting records, a running session
    // and the timeline's side panels open, every tab lays out without a cut
    // label, a squeezed button, overlapping filter buttons or unequal stat
    // cards, and asks for no more room than the window has.
    void laysOutCleanlyAtTheMinimumSize_data()
    {
        // Three sizes, seven pages and two styles make 42 rows, each named size-page-style.
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        // 1100 x 684: the opening size on a 1366 x 768 screen under a 32-point top bar.
        const struct
        {
            const char *name;
            QSize size;
        } sizes[] = {{"least", DashboardView::MinimumSize}, {"1366x768-opening", QSize(1100, 684)},
            {"1366x768-full", QSize(1366, 768)}};
        for (const auto &size : sizes)
            for (const char *page : {"timeline-list-panel", "timeline-chapter-panel", "focus", "calendar", "analytics",
                     "settings", "review"})
                for (const bool dark : {false, true})
                    QTest::addRow("%s-%s-%s", size.name, page, dark ? "dark" : "light")
                        << QString::fromLatin1(page) << dark << size.size;
    }
    void laysOutCleanlyAtTheMinimumSize()
    {
        QFETCH(QString, page);
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        // The style is set before the Fixture, so every widget is built under it.
        useStyle(dark);
        Fixture f;
        // Thirty days of generated use fill the timeline, the calendar and the analytics.
        storeYearOfUse(f.database.db(), generateYearOfUse(afternoon(), 30));
        for (int i = 0; i < 6; ++i)
            f.database.db().insertTodo(u"Task %1 of the day, with a title long enough to be cut"_s.arg(i + 1));
        f.setSession(QStringLiteral("Firefox"), QStringLiteral("org.mozilla.firefox"));
        // 1234 waiting records give the review button a four-digit count to fit.
        f.setPending(1234);
        f.show();
        f.view.resize(size);
        // QTRY_COMPARE waits because the window system may apply the resize later.
        QTRY_COMPARE(f.view.size(), size);

        if (page.startsWith(u"timeline"_s)) {
            auto *timeline = qobject_cast<TimelineView *>(f.view.tabView());
            QTRY_VERIFY(!timeline->activities().isEmpty());
            openFirstPanel(*timeline, page.contains(u"chapter"_s));
            QWidget *host = f.view.findChild<QWidget *>(QStringLiteral("timelinePanelHost"));
            QTRY_COMPARE(host->width(), TimelineSidePanel::width + 1);
            // Beside the whole column where both fit, beside the list below the bars where they
            // do not; whole either way.
            QCOMPARE(timeline->panelBelowBars(), size == DashboardView::MinimumSize);
            // Either way, the host's rectangle, mapped into the timeline, lies wholly inside it.
            QVERIFY(timeline->rect().contains(QRect(host->mapTo(timeline, QPoint()), host->size())));
        } else {
            // Any page name other than the four listed opens the review tab.
            const DashTab tab = page == u"focus"_s ? DashTab::focus
                : page == u"calendar"_s            ? DashTab::calendar
                : page == u"analytics"_s           ? DashTab::analytics
                : page == u"settings"_s            ? DashTab::settings
                                                   : DashTab::pendingReview;
            f.view.selectTab(tab);
        }
        // Loads land, then the layout settles.
        for (int i = 0; i < 3; ++i) {
            // Three rounds, since a load that lands may start another one.
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
        }

        // Nothing made the view grow past the size to hold its content.
        QCOMPARE(f.view.size(), size);
        const QSize asked = f.view.minimumSizeHint();
        // The view may ask for no more than its least size, so that the window can still shrink to
        // it.
        QVERIFY2(asked.width() <= DashboardView::MinimumSize.width()
                && asked.height() <= DashboardView::MinimumSize.height(),
            qPrintable(u"%1 x %2"_s.arg(asked.width()).arg(asked.height())));
        // An "@2x" suffix keeps screenshots from high-density screens apart from ordinary ones.
        const QString scale = qApp->devicePixelRatio() > 1 ? u"@2x"_s : QString();
        const QString file = u"size-"_s + QString::fromLatin1(QTest::currentDataTag()) + scale + u".png"_s;
        QVERIFY(f.view.grab().save(QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS)).filePath(file)));
        const QStringList faults = layoutFaults(&f.view);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));
        if (page == u"analytics"_s) {
            const QList<StatCard *> cards = f.view.findChildren<StatCard *>();
            // There are five stat cards, and no two may differ in width by more than one pixel.
            QCOMPARE(cards.size(), 5);
            for (StatCard *card : cards) {
                QVERIFY2(qAbs(card->width() - cards.first()->width()) <= 1,
                    qPrintable(card->accessibleName() + u" "_s + QString::number(card->width())));
                QVERIFY(card->width() >= card->minimumSizeHint().width());
                // Side by side or in rows, never one over another.
                for (StatCard *other : cards)
                    QVERIFY(other == card || !other->geometry().intersects(card->geometry()));
            }
        }
        if (page == u"focus"_s) {
            // The task list shows three rows at the least.
            auto *focus = qobject_cast<FocusView *>(f.view.tabView());
            QTRY_VERIFY(!focus->taskSection()->findChildren<TodoRow *>().isEmpty());
            const int rowHeight = focus->taskSection()->findChildren<TodoRow *>().first()->height();
            auto *tasks = focus->findChild<QAbstractScrollArea *>(u"taskScroll"_s);
            // The task list's viewport holds at least three rows of the first row's height.
            QVERIFY2(tasks->viewport()->height() >= 3 * rowHeight,
                qPrintable(u"%1 < 3 x %2"_s.arg(tasks->viewport()->height()).arg(rowHeight)));
        }
        auto *review = f.view.findChild<ReviewButton *>();
        QVERIFY(review->isVisibleTo(&f.view));
        // On every page the review button stays visible and at least as wide as it asks to be.
        QVERIFY(review->width() >= review->sizeHint().width());
        // Back to the light style for the tests that follow.
        useStyle(false);
    }

    // Each sheet at the size it opens with: nothing cut, nothing overlapping.
    void sheetsLayOutCleanly_data()
    {
        // Four sheets in two styles make eight rows.
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("dark");
        for (const char *sheet : {"manual-entry", "edit-activity", "category", "timer-settings"}) {
            QTest::newRow(qPrintable(QString::fromLatin1(sheet) + u"-light"_s)) << QString::fromLatin1(sheet) << false;
            QTest::newRow(qPrintable(QString::fromLatin1(sheet) + u"-dark"_s)) << QString::fromLatin1(sheet) << true;
        }
    }
    void sheetsLayOutCleanly()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, dark);
        useStyle(dark);
        Fixture f;
        const QList<Category> categories = f.database.db().fetchCategories();
        // One owning pointer holds whichever sheet is built, so all of them share the show, grab
        // and check below.
        std::unique_ptr<QDialog> dialog;
        if (sheet == u"manual-entry"_s) {
            dialog = std::make_unique<ManualEntrySheet>(categories, afternoon());
        } else if (sheet == u"edit-activity"_s) {
            // An hour-long record ending at 15:00 with a long title, stored first so the sheet
            // edits a record that has an id.
            ActivityRecord record = ActivityRecord::manual(
                afternoon() - 3600, afternoon(), 4, QStringLiteral("Quarterly planning with the whole team"), {});
            record.id = f.database.db().insertActivity(record);
            dialog = std::make_unique<EditActivitySheet>(record, categories, f.database.db());
        } else if (sheet == u"category"_s) {
            // The category sheet's callbacks do nothing; only its layout is checked.
            dialog = std::make_unique<CategorySheet>(
                CategorySheet::Texts {QStringLiteral("New Category"), QStringLiteral("🏷️"), QStringLiteral("Add")},
                QString(), QString(), Category::Productivity::unproductive,
                [](const QString &, const QString &, Category::Productivity) {}, [] {});
        } else {
            dialog = std::make_unique<TimerSettingsSheet>(f.timer);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QString file = u"sheet-"_s + sheet + (dark ? u"-dark.png"_s : u"-light.png"_s);
        QVERIFY(dialog->grab().save(QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS)).filePath(file)));
        const QStringList faults = layoutFaults(dialog.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));
        // The sheet is destroyed before the style goes back to light.
        dialog.reset();
        useStyle(false);
    }

    void grabsAYearOfUse_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void grabsAYearOfUse()
    {
        QFETCH(bool, dark);
        useStyle(dark);
        Fixture f;
        // A full generated year, not the 30 days of the layout test.
        storeYearOfUse(f.database.db(), generateYearOfUse(afternoon()));
        f.setSession(QStringLiteral("Firefox"), QStringLiteral("org.mozilla.firefox"));
        f.sessionManager.refreshApprovalCount();
        // Waits until at least one generated record counts as pending, so the review button shows.
        QTRY_VERIFY(f.sessionManager.pendingApprovalCount() > 0);
        f.show();
        // 50 ms for the window's first loads to land before the checks and the grab.
        QTest::qWait(50);
        // Every control, the painted review button too, has a name a screen reader can say.
        for (QAbstractButton *button : f.view.findChildren<QAbstractButton *>())
            if (button->isVisibleTo(&f.view))
                QVERIFY(!QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).isEmpty());
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(
            f.view.findChild<QListWidget *>(QStringLiteral("dashboardTabList")));
        // The tab list is named "Tabs", and its rows are named after their tabs.
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Tabs"));
        QStringList rows;
        for (int i = 0; i < list->childCount(); ++i)
            rows.append(list->child(i)->text(QAccessible::Name));
        QVERIFY(rows.contains(QStringLiteral("Analytics")));
        const QString name = dark ? QStringLiteral("dashboard-dark.png") : QStringLiteral("dashboard-light.png");
        QVERIFY(f.view.grab().save(QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS)).filePath(name)));
        f.view.selectTab(DashTab::pendingReview);
        const QString review
            = dark ? QStringLiteral("dashboard-review-dark.png") : QStringLiteral("dashboard-review-light.png");
        QVERIFY(f.view.grab().save(QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS)).filePath(review)));
        useStyle(false);
    }

    // Every tab under the icon themes GNOME and KDE install, for a person to
    // look at: the day and month arrows, the stat cards' symbols, the
    // settings' edit and delete buttons take the themes' symbolic icons.
    void grabsEveryTabUnderTheDesktopsIconThemes_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("dark");
        QTest::newRow("adwaita light") << QStringLiteral("Adwaita") << false;
        QTest::newRow("adwaita dark") << QStringLiteral("Adwaita") << true;
        QTest::newRow("breeze light") << QStringLiteral("breeze") << false;
        QTest::newRow("breeze dark") << QStringLiteral("breeze-dark") << true;
    }
    void grabsEveryTabUnderTheDesktopsIconThemes()
    {
        QFETCH(QString, theme);
        QFETCH(bool, dark);
        // The current search paths are kept so the guard can restore them.
        const QStringList searchPaths = QIcon::themeSearchPaths();
        QStringList systemPaths;
        // The icon directories under each XDG data directory, or under the usual defaults when the
        // variable is unset.
        for (const QString &dir : qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))
                                      .split(QLatin1Char(':'), Qt::SkipEmptyParts))
            systemPaths.append(dir + QStringLiteral("/icons"));
        QIcon::setThemeSearchPaths(systemPaths);
        QIcon::setThemeName(theme);
        // The guard restores the theme, the paths and the light style on every exit, including the
        // early return of a failed QVERIFY.
        const auto restore = qScopeGuard([&] {
            QIcon::setThemeName({});
            QIcon::setThemeSearchPaths(searchPaths);
            useStyle(false);
        });
        // Each theme must supply these four symbolic icons; the message names the setup script
        // that installs them.
        for (const char *symbol : {"trash", "pencil", "chevron.left", "chevron.right"})
            QVERIFY2(hasSymbolicThemeIcon(QLatin1String(symbol)),
                qPrintable(
                    theme + QStringLiteral(" lacks ") + QLatin1String(symbol) + QStringLiteral(" (scripts/setup)")));
        useStyle(dark);
        Fixture f;
        // Three weeks fill every tab.
        storeYearOfUse(f.database.db(), generateYearOfUse(afternoon(), 21));
        f.setSession(QStringLiteral("Firefox"), QStringLiteral("org.mozilla.firefox"));
        f.sessionManager.refreshApprovalCount();
        QTRY_VERIFY(f.sessionManager.pendingApprovalCount() > 0);
        f.show();
        for (DashTab tab : {DashTab::timeline, DashTab::focus, DashTab::calendar, DashTab::analytics, DashTab::settings,
                 DashTab::pendingReview}) {
            f.view.selectTab(tab);
            // Let the tab's loads land.
            for (int i = 0; i < 3; ++i) {
                // Up to 20 seconds per round; waitForDone returns false if the pool is still busy.
                QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));
                QTest::qWait(20);
            }
            const QString name = QStringLiteral("icons-%1-%2-%3")
                                     .arg(theme.toLower(), dashTabTitle(tab).toLower(),
                                         dark ? QStringLiteral("dark") : QStringLiteral("light"));
            const QDir shots(QStringLiteral(TIDEWATCH_SCREENSHOTS));
            QVERIFY(f.view.grab().save(shots.filePath(name + QStringLiteral(".png"))));
            // And at the window's least size.
            f.view.resize(DashboardView::MinimumSize);
            QTRY_COMPARE(f.view.size(), DashboardView::MinimumSize);
            QVERIFY(f.view.grab().save(shots.filePath(name + QStringLiteral("-minimum.png"))));
            // Back to the opening size before the next tab.
            f.view.resize(1100, 740);
        }
        // A day without records: the list's empty state and its symbol.
        f.view.showDay(QDate(2025, 1, 1));
        // 1 January 2025 lies before the 21 generated days, so the timeline shown for it has no
        // records.
        auto *timeline = qobject_cast<TimelineView *>(f.view.tabView());
        // List mode is the one that shows the empty state.
        timeline->dispatch(TimelineEvent::ViewModeSelected {TimelineViewMode::list});
        QTRY_VERIFY(timeline->findChild<QWidget *>(QStringLiteral("activityListEmpty"))->isVisible());
        QVERIFY(f.view.grab().save(
            QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS))
                .filePath(QStringLiteral("icons-%1-timeline-empty-%2.png")
                              .arg(theme.toLower(), dark ? QStringLiteral("dark") : QStringLiteral("light")))));
    }
};

TIDEWATCH_TEST_MAIN(TestDashboardView)
#include "tst_dashboardview.moc"
