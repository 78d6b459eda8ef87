/*
 * Renders the quick-summary popover and both floating popups, the approval and welcome-back views,
 * under a light and a dark style. It checks that visible plain texts contrast with the window
 * background and that every visible button has an accessible name, and it saves a screenshot of
 * each. Each rendering slot reuses the two rows of bothStyles_data, and cleanup puts the light
 * style back after every row. The popover slot builds its services on a scratch database driven by
 * a test clock fixed in the afternoon, so the day's rows are predictable.
 */
#include "core/CategoryEngine.h"
#include "core/PomodoroTimer.h"
#include "core/SessionManager.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/TestClock.h"
#include "platform/DayKey.h"
#include "support/ScratchDatabase.h"
#include "support/Styles.h"
#include "support/TestMain.h"
#include "views/common/Colors.h"
#include "views/common/ElidedLabel.h"
#include "views/common/MaterialCard.h"
#include "views/menubar/QuickSummaryView.h"
#include "views/popup/ApprovalPopupView.h"
#include "views/popup/FloatingPanel.h"
#include "views/popup/IdleReturnView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QThreadPool>
#include <QVBoxLayout>

namespace {

// Fifteen hours after the start of a fixed day in the zone set by initTestCase, so the six records
// at 9:00 to 14:30 all lie in the past of this clock.
double afternoon()
{
    return startOfDay(QDate(2026, 6, 3)) + 15 * 3600.0;
}

// Each style gets its own file, for example "popover-dark.png" and "popover-light.png", so the two
// rows do not overwrite each other.
QString screenshot(const QString &name, bool dark)
{
    return QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS))
        .filePath(name + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png")));
}

// Every text of the view, labels and buttons, reads on the card it sits on.
void checkTextContrast(const QWidget *view)
{
    // Every text is measured against the one window background colour.
    const QColor card = Colors::windowBackground();
    for (const QLabel *label : view->findChildren<QLabel *>()) {
        // Empty or hidden labels are not drawn and have nothing to read.
        if (label->text().isEmpty() || !label->isVisibleTo(view))
            continue;
        const QColor text = label->palette().color(label->foregroundRole());
        // Texts in a colour of their own (the pomodoro mode, the pending count) keep it in both styles.
        if (text.hslSaturationF() > 0.3)
            continue;
        // The label's object name and text go into the failure message, so a failing row names the
        // label that fails.
        QVERIFY2(contrastRatio(text, card) >= 3.0, qPrintable(label->objectName() + QLatin1Char(' ') + label->text()));
    }
    for (const QAbstractButton *button : view->findChildren<QAbstractButton *>()) {
        // A button with its own style sheet is not drawn from the palette, so its ButtonText
        // colour would say nothing about how it looks.
        if (button->text().isEmpty() || !button->isVisibleTo(view) || !button->styleSheet().isEmpty())
            continue;
        const QColor text = button->palette().color(QPalette::ButtonText);
        QVERIFY2(contrastRatio(text, card) >= 3.0, qPrintable(button->text()));
    }
}

// Every control a person or a screen reader can press has a name.
void checkAccessibleNames(const QWidget *view)
{
    // Hidden buttons are skipped, because neither a person nor a screen reader can reach them.
    for (QAbstractButton *button : view->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(view))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(button->objectName()));
    }
}

} // namespace

// The popover and both popups under a light and a dark style: texts and
// their cards come from the same palette, so they always contrast. Every
// control carries an accessible name.
class TestPopupLooks : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the zone in which the test clock's day boundaries are computed.
    void initTestCase() { setTimeZone("Europe/Berlin"); }
    // Runs after every row, so a dark row never leaves its style on the next slot.
    void cleanup() { useStyle(false); }

    // Shared data for all three rendering slots: each one runs once light and once dark.
    void bothStyles_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void popover_data() { bothStyles_data(); }
    void popover()
    {
        QFETCH(bool, dark);
        useStyle(dark);
        TestClock clock(afternoon());
        ScratchDatabase database(clock);
        CategoryEngine engine;
        SessionManager sessions(database.db(), engine, clock);
        FakePreferences preferences;
        FakeSoundPlayer sounds;
        PomodoroTimer timer(clock, preferences, sounds);
        // Six approved half-hour records, one per category 1 to 6, starting on the hour from 9:00,
        // for example 9:00 to 9:30 for i = 0. They give the summary a full list of rows to draw.
        for (int i = 0; i < 6; ++i) {
            ActivityRecord r;
            r.appName = QStringLiteral("Kate %1").arg(i);
            r.windowTitle = QStringLiteral("main.cpp — project %1").arg(i);
            r.categoryID = 1 + i;
            r.isApproved = true;
            r.startTime = startOfDay(QDate(2026, 6, 3)) + (9 + i) * 3600.0;
            r.endTime = r.startTime + 1800;
            r.durationSeconds = 1800;
            database.db().insertActivity(r);
        }
        // A live activity, so the summary also has a current session to show.
        sessions.process(RawActivity(QStringLiteral("Kate"), QStringLiteral("org.kde.kate"), QStringLiteral("main.cpp"),
            std::nullopt, std::nullopt, false, 0));
        QTRY_VERIFY(sessions.currentSession());

        // The card gives the view the same frame and size the popover uses, which the size check
        // below relies on.
        MaterialCard card;
        auto *layout = new QVBoxLayout(&card);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *view = new QuickSummaryView(
            sessions, database.db(), timer, [] {}, clock);
        layout->addWidget(view);
        // Spying before the card shows ensures that a load finishing during exposure is still
        // counted.
        QSignalSpy applied(view, &QuickSummaryView::loadApplied);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // The load may already have landed while the window was being exposed.
        QTRY_VERIFY_WITH_TIMEOUT(!applied.isEmpty(), 30000);
        QTest::qWait(50); // rows added by the load show in the next turn
        // The summary's rows must fit the fixed 320 by 420 frame without growing it.
        QCOMPARE(card.size(), QSize(320, 420));
        checkTextContrast(view);
        checkAccessibleNames(view);
        QVERIFY(card.grab().save(screenshot(QStringLiteral("popover"), dark)));
        // Deleting the view and then draining the global thread pool means no queued work is left
        // running when the database and clock on this stack are destroyed.
        delete view;
        QThreadPool::globalInstance()->waitForDone();
    }

    void approvalPopup_data() { bothStyles_data(); }
    void approvalPopup()
    {
        QFETCH(bool, dark);
        useStyle(dark);
        ActivityRecord record;
        record.appName = QStringLiteral("Firefox");
        record.windowTitle = QStringLiteral("Release notes — Firefox");
        record.urlDomain = QStringLiteral("example.org");
        record.categoryID = Category::otherID;
        // A record filed under "Other" is offered six top categories as chips.
        auto *view = new ApprovalPopupView(record, Category::seeded(), {1, 4, 6, 10, 16, 17}, [](auto) {});
        FloatingPanel panel(view);
        panel.present();
        checkTextContrast(view);
        checkAccessibleNames(view);
        QVERIFY(panel.grab().save(screenshot(QStringLiteral("approval-popup"), dark)));
    }

    void welcomeBackPopup_data() { bothStyles_data(); }
    void welcomeBackPopup()
    {
        QFETCH(bool, dark);
        useStyle(dark);
        // The view's callback ignores the chosen id: only looks are checked here.
        auto *view = new IdleReturnView(1500, [](qint64) {});
        FloatingPanel panel(view);
        panel.present();
        checkTextContrast(view);
        checkAccessibleNames(view);
        QVERIFY(panel.grab().save(screenshot(QStringLiteral("welcome-back-popup"), dark)));
    }
};

TIDEWATCH_TEST_MAIN(TestPopupLooks)
#include "tst_popuplooks.moc"
