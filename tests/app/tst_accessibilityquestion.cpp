/*
 * Tests that AccessibilityQuestion::ask shows a question window that is not modal and that every
 * answer closes. The given callback runs only when the user picks "Turn On". A second test saves a
 * picture of the question to the screenshots folder.
 */
#include <QPushButton>

#include "app/AccessibilityQuestion.h"
#include "support/TestMain.h"

namespace {

// Casts each top-level widget and skips a question that is hidden. It returns null when no
// question is visible, so the QVERIFY after ask() fails cleanly instead of dereferencing nothing.
AccessibilityQuestion *shownQuestion()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *question = qobject_cast<AccessibilityQuestion *>(widget); question && question->isVisible())
            return question;
    }
    return nullptr;
}

} // namespace

class TestAccessibilityQuestion : public QObject
{
    Q_OBJECT
private slots:
    // The question waits beside the user's work; only "Turn On" agrees, and
    // any answer closes it.
    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("agreed");
        QTest::newRow("turn on") << "turnOnButton" << 1;
        QTest::newRow("not now") << "notNowButton" << 0;
        // An empty button name stands for pressing Escape instead of clicking a button.
        QTest::newRow("escape") << "" << 0;
    }
    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(int, agreed);
        int calls = 0;
        AccessibilityQuestion::ask([&] { ++calls; });
        // A QPointer, so the deletion of the closed question reads as null for the final
        // QTRY_VERIFY instead of leaving a dangling pointer.
        QPointer<AccessibilityQuestion> question = shownQuestion();
        QVERIFY(question);
        QVERIFY(!question->isModal());
        QCOMPARE(question->objectName(), QStringLiteral("accessibilityQuestion"));
        // Processes pending events once before the answer is given.
        QTest::qWait(0);
        if (answer.isEmpty())
            QTest::keyClick(question, Qt::Key_Escape);
        else
            question->findChild<QPushButton *>(answer)->click();
        QCOMPARE(calls, agreed);
        QTRY_VERIFY(!question);
    }

    void screenshot()
    {
        AccessibilityQuestion question({});
        question.show();
        QVERIFY(question.grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/accessibility-question.png")));
    }
};

TIDEWATCH_TEST_MAIN(TestAccessibilityQuestion)
#include "tst_accessibilityquestion.moc"
