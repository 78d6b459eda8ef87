/*
 * Qt Test cases for IdleReturnView, the prompt shown after a period of inactivity. Each test
 * builds the view from an idle time in seconds and a callback that receives a category id, usually
 * hosting it in a FloatingPanel and calling present() so that layout and geometry apply. The tests
 * check the wording, the id each button sends, the chip grid, where the panel sits and which
 * window flags it carries, and that no answer is sent without a click.
 */
#include "views/popup/FloatingPanel.h"
#include "views/popup/IdleReturnView.h"
#include "views/common/CategoryChip.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

class TestIdleReturnView : public QObject
{
    Q_OBJECT
private slots:
    // The idle time is rounded down in the text: 301 s is 5.02 min, so it reads "5 min". 3725 s is
    // 1 h 2 min 5 s, so it reads "1h 2m" and the seconds are dropped.
    void tellsHowLongTheUserWasAway_data()
    {
        QTest::addColumn<double>("idle");
        QTest::addColumn<QString>("question");
        QTest::newRow("301 s") << 301.0 << "You were away for 5 min. What were you doing?";
        QTest::newRow("62:05") << 3725.0 << "You were away for 1h 2m. What were you doing?";
    }
    void tellsHowLongTheUserWasAway()
    {
        QFETCH(double, idle);
        QFETCH(QString, question);
        IdleReturnView view(idle, {});
        QCOMPARE(view.findChild<QLabel *>("titleLabel")->text(), QStringLiteral("Welcome back!"));
        QCOMPARE(view.findChild<QLabel *>("questionLabel")->text(), question);
    }

    // Dismiss sends the same id as Break, Lunch and Away. On Call and Meeting send the other id.
    void everyButtonAnswersItsCategory_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<qint64>("category");
        QTest::newRow("Break") << "option_Break" << qint64(15);
        QTest::newRow("Lunch") << "option_Lunch" << qint64(15);
        QTest::newRow("On Call") << "option_On Call" << qint64(6);
        QTest::newRow("Away") << "option_Away" << qint64(15);
        QTest::newRow("Meeting") << "option_Meeting" << qint64(6);
        QTest::newRow("Dismiss") << "dismissButton" << qint64(15);
    }
    void everyButtonAnswersItsCategory()
    {
        QFETCH(QString, button);
        QFETCH(qint64, category);
        QList<qint64> answers;
        // The lambda captures answers by reference. Comparing against a one-element list proves
        // that a click fires the callback exactly once.
        auto *view = new IdleReturnView(1500, [&](qint64 id) { answers.append(id); });
        FloatingPanel panel(view);
        panel.present();
        auto *target = view->findChild<QAbstractButton *>(button);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(answers, QList<qint64> {category});
    }

    void chipsShowIconAndLabelInRows()
    {
        auto *view = new IdleReturnView(1500, {});
        FloatingPanel panel(view);
        const QList<CategoryChip *> chips = view->findChildren<CategoryChip *>();
        QCOMPARE(chips.size(), 5);
        QCOMPARE(chips[1]->icon(), QStringLiteral("\U0001F37D\uFE0F"));
        panel.present();
        // Break, Lunch, On Call share the first row; Away and Meeting the second.
        QCOMPARE(chips[0]->y(), chips[2]->y());
        QVERIFY(chips[3]->y() > chips[0]->y());
        QCOMPARE(chips[3]->x(), chips[0]->x());
        QCOMPARE(chips[4]->x(), chips[1]->x());
        QCOMPARE(chips[0]->width(), chips[1]->width());
    }

    void panelSitsBottomRightWithoutFocus()
    {
        auto *view = new IdleReturnView(1500, {});
        FloatingPanel panel(view);
        panel.present();
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.width(), 340);
        QVERIFY(panel.height() >= view->minimumSizeHint().height());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // QRect::right() and bottom() are inclusive, so +1 turns them into edges. The panel must
        // end 20 px inside the available area.
        QCOMPARE(panel.geometry().right() + 1, available.right() + 1 - 20);
        QCOMPARE(panel.geometry().bottom() + 1, available.bottom() + 1 - 20);
        const Qt::WindowFlags flags = panel.windowFlags();
        QVERIFY(flags.testFlag(Qt::Tool));
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(panel.testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(!panel.isActiveWindow());
    }

    void answersNothingByItself()
    {
        int answers = 0;
        auto *view = new IdleReturnView(1500, [&](qint64) { ++answers; });
        FloatingPanel panel(view);
        panel.present();
        // Waits 1.2 s to show that no answer is sent on a timer or on show. The panel is then
        // saved as an image into the TIDEWATCH_SCREENSHOTS directory.
        QTest::qWait(1200);
        QCOMPARE(answers, 0);
        panel.grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/welcome_back_popup.png"));
    }
};

TIDEWATCH_TEST_MAIN(TestIdleReturnView)
#include "tst_idlereturnview.moc"
