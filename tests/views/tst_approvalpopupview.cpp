/*
 * Tests ApprovalPopupView inside a FloatingPanel: a 45 s countdown that answers nothing exactly
 * once, holding while the pointer is on the popup or its menu is open, single answers from chips,
 * Skip and menu items, which categories become chips or menu items, the chip grid, long titles and
 * screenshots. The Popup fixture records each answer its callback receives. ticks() calls tick()
 * directly, so tests step seconds without waiting for the timer. An Answer is an optional category
 * id; nullopt stands for Skip or a timeout.
 */
#include "views/popup/ApprovalPopupView.h"
#include "views/popup/FloatingPanel.h"
#include "views/common/CategoryChip.h"
#include "views/common/ElidedLabel.h"
#include "support/TestMain.h"

#include <QEnterEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using Answer = std::optional<qint64>;
using Ids = QList<qint64>;

namespace {

// A record waiting for approval in category 21, with an id, app, title, start and 95 s of
// duration.
ActivityRecord waitingRecord(const QString &title = QStringLiteral("main.cpp — tidewatch"))
{
    ActivityRecord r;
    r.id = 7;
    r.appName = QStringLiteral("Kate");
    r.windowTitle = title;
    r.categoryID = 21;
    r.needsApproval = true;
    r.startTime = 1'780'000'000.0;
    r.durationSeconds = 95;
    return r;
}

// A popup on screen in its panel, recording every answer.
struct Popup
{
    // Declared first, so the list exists before the view whose callback appends to it.
    QList<Answer> answers;
    // The view is created with new and handed to the panel; the fixture keeps only the pointer.
    ApprovalPopupView *view;
    FloatingPanel panel;

    // The default top ids give six chips from the seeded categories.
    explicit Popup(const Ids &top = {1, 4, 6, 10, 16, 17}, const QList<Category> &categories = Category::seeded(),
        const ActivityRecord &record = waitingRecord())
        : view(new ApprovalPopupView(record, categories, top, [this](Answer a) { answers.append(a); })), panel(view)
    {
        panel.present();
    }

    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            view->tick();
    }
    QString countdownText() const { return view->findChild<QLabel *>("countdownLabel")->text(); }
};

void sendEnter(QWidget *w)
{
    // An enter event at local and global (5, 5) acts as the pointer arriving on the popup, which
    // holds the countdown.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &enter);
}

void sendLeave(QWidget *w)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

} // namespace

class TestApprovalPopupView : public QObject
{
    Q_OBJECT
private slots:
    void countsDownAndAnswersNothingOnce()
    {
        Popup popup;
        // The countdown starts at 45s and is running.
        QCOMPARE(popup.countdownText(), QStringLiteral("45s"));
        QVERIFY(popup.view->isCountingDown());
        // The timer really drives it, once a second.
        QTRY_COMPARE_WITH_TIMEOUT(popup.countdownText(), QStringLiteral("44s"), 10000);
        // 1 tick from the timer plus 43 here leaves 1s; the next tick answers nullopt and stops
        // the countdown.
        popup.ticks(43);
        QCOMPARE(popup.countdownText(), QStringLiteral("1s"));
        QVERIFY(popup.answers.isEmpty());
        popup.view->tick();
        QCOMPARE(popup.answers, QList<Answer> {std::nullopt});
        QVERIFY(!popup.view->isCountingDown());
        // Ticks after the timeout add no second answer.
        popup.ticks(3);
        QCOMPARE(popup.answers.size(), 1);
    }

    void pointerOnThePopupHoldsTheCountdown()
    {
        Popup popup;
        popup.ticks(5);
        sendEnter(popup.view);
        // While the pointer is on the popup, 30 ticks leave it at 40s; after it leaves, one tick
        // gives 39s.
        popup.ticks(30);
        QCOMPARE(popup.countdownText(), QStringLiteral("40s"));
        sendLeave(popup.view);
        popup.ticks(1);
        QCOMPARE(popup.countdownText(), QStringLiteral("39s"));
        QVERIFY(popup.answers.isEmpty());
    }

    void openMoreMenuHoldsTheCountdown()
    {
        Popup popup;
        popup.ticks(2);
        popup.view->moreMenu()->popup(popup.panel.geometry().topLeft());
        QTRY_VERIFY(popup.view->moreMenu()->isVisible());
        // Opening the menu moves the pointer off the popup itself.
        sendLeave(popup.view);
        // The open menu holds the countdown even after the popup itself gets a leave event: 50
        // ticks stay at 43s until the menu is hidden.
        popup.ticks(50);
        QCOMPARE(popup.countdownText(), QStringLiteral("43s"));
        QVERIFY(popup.answers.isEmpty());
        popup.view->moreMenu()->hide();
        popup.ticks(1);
        QCOMPARE(popup.countdownText(), QStringLiteral("42s"));
    }

    void clickAnswersOnce_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Answer>("expected");
        QTest::addColumn<bool>("paused");
        // Chips are named "chip_<id>". A click answers even while the countdown is held.
        QTest::newRow("chip") << "chip_4" << Answer(4) << false;
        QTest::newRow("chip while paused") << "chip_17" << Answer(17) << true;
        QTest::newRow("Skip") << "skipButton" << Answer() << false;
    }
    void clickAnswersOnce()
    {
        QFETCH(QString, button);
        QFETCH(Answer, expected);
        QFETCH(bool, paused);
        Popup popup;
        if (paused)
            sendEnter(popup.view);
        auto *target = popup.view->findChild<QAbstractButton *>(button);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(popup.answers, QList<Answer> {expected});
        QVERIFY(!popup.view->isCountingDown());
        sendLeave(popup.view);
        // After an answer the countdown is stopped, and neither ticks nor a Skip click add another
        // answer.
        popup.ticks(60);
        QTest::mouseClick(popup.view->findChild<QAbstractButton *>("skipButton"), Qt::LeftButton);
        QCOMPARE(popup.answers.size(), 1);
    }

    void menuItemAnswersItsCategory()
    {
        Popup popup;
        const QList<QAction *> items = popup.view->moreMenu()->actions();
        // Category 1 is a chip, so the menu begins with category 2.
        items.first()->trigger();
        QCOMPARE(popup.answers, QList<Answer> {Answer(2)});
        // A second trigger is ignored; only the first answer counts.
        items.last()->trigger();
        QCOMPARE(popup.answers.size(), 1);
    }

    void menuShowsAnAmpersandInAName()
    {
        Category music;
        music.id = 30;
        music.name = QStringLiteral("Music & Audio");
        music.icon = QStringLiteral("🎵");
        QList<Category> categories = Category::seeded();
        categories.append(music);
        Popup popup({1, 4, 6, 10, 16, 17}, categories);
        // The appended category is the last menu item, and its id is carried in the action's data.
        const QAction *item = popup.view->moreMenu()->actions().last();
        QCOMPARE(item->data().toLongLong(), qint64(30));
        // Shown as written, and no Alt+Space mnemonic taken from it.
        QCOMPARE(item->iconText(), QStringLiteral("🎵 Music & Audio"));
        QVERIFY(QKeySequence::mnemonic(item->text()).isEmpty());
    }

    void chipsAndMenuFollowTheLists_data()
    {
        QTest::addColumn<Ids>("top");
        QTest::addColumn<Ids>("chips");
        QTest::addColumn<int>("menuItems");
        // The seeded list holds 21 categories. Unknown id 99 gets no chip, so the menu has 21 − 2
        // = 19 items.
        QTest::newRow("unknown id skipped") << Ids {1, 4, 99} << Ids {1, 4} << 19;
        QTest::newRow("six chips") << Ids {1, 4, 6, 10, 16, 17} << Ids {1, 4, 6, 10, 16, 17} << 15;
        QTest::newRow("nothing to offer") << Ids {} << Ids {} << 21;
    }
    void chipsAndMenuFollowTheLists()
    {
        QFETCH(Ids, top);
        QFETCH(Ids, chips);
        QFETCH(int, menuItems);
        Popup popup(top);
        Ids shown;
        for (CategoryChip *chip : popup.view->findChildren<CategoryChip *>())
            shown.append(chip->objectName().mid(5).toLongLong());
        QCOMPARE(shown, chips);
        const QList<QAction *> items = popup.view->moreMenu()->actions();
        QCOMPARE(items.size(), menuItems);
        Ids menuIDs;
        for (QAction *item : items)
            menuIDs.append(item->data().toLongLong());
        Ids expected;
        for (const Category &c : Category::seeded()) {
            if (!top.contains(c.id))
                expected.append(c.id);
        }
        QCOMPARE(menuIDs, expected);
        for (QAction *item : items) {
            // This lookup assumes each seeded id equals its position in the list plus one.
            const Category &c = Category::seeded().at(item->data().toInt() - 1);
            QCOMPARE(item->text(), c.icon + QLatin1Char(' ') + c.name);
        }
    }

    void chipsSitInThreeColumns()
    {
        Popup popup;
        const QList<CategoryChip *> chips = popup.view->findChildren<CategoryChip *>();
        QCOMPARE(chips.size(), 6);
        // Chips fill rows of three: chips 0 and 2 share a row, and chip 3 starts the next row
        // under chip 0.
        QCOMPARE(chips[0]->y(), chips[2]->y());
        QVERIFY(chips[3]->y() > chips[0]->y());
        QCOMPARE(chips[3]->x(), chips[0]->x());
        QVERIFY(chips[1]->x() > chips[0]->x());
    }

    void emptyCategoryListLeavesSkipAndCountdown()
    {
        // The top ids are given, but with no categories none of them becomes a chip. The popup
        // keeps only Skip and the countdown, which still times out with nullopt.
        Popup popup({1, 4, 6, 10, 16, 17}, {});
        QVERIFY(popup.view->findChildren<CategoryChip *>().isEmpty());
        QVERIFY(popup.view->moreMenu()->actions().isEmpty());
        popup.ticks(45);
        QCOMPARE(popup.answers, QList<Answer> {std::nullopt});
    }

    void longTitleStaysOnOneLineAt340()
    {
        const QString longTitle = QStringLiteral("A very long window title ").repeated(8);
        Popup popup({1, 4, 6, 10, 16, 17}, Category::seeded(), waitingRecord(longTitle));
        auto *title = popup.view->findChild<ElidedLabel *>("recordTitleLabel");
        // The long title is elided to one line ending in "…", and the tooltip keeps the full
        // display title.
        const QStringList lines = title->shownLines(title->contentsRect().width());
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().endsWith(QChar(0x2026)));
        QCOMPARE(title->toolTip(), waitingRecord(longTitle).displayTitle());
        // The panel stays 340 wide whatever the title length.
        QCOMPARE(popup.panel.width(), 340);
        popup.panel.grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/approval_popup_long_title.png"));
    }

    void screenshot()
    {
        Popup popup;
        // Three ticks in, so the screenshot shows a countdown already in progress.
        popup.ticks(3);
        QCOMPARE(popup.panel.width(), 340);
        popup.panel.grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/approval_popup.png"));
    }
};

TIDEWATCH_TEST_MAIN(TestApprovalPopupView)
#include "tst_approvalpopupview.moc"
