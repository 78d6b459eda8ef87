#include "fakes/FakeAccessibility.h"
#include "platform/DesktopAccessibility.h"
#include "support/TestMain.h"

Q_DECLARE_METATYPE(std::optional<bool>)

class TestDesktopAccessibility : public QObject
{
    Q_OBJECT
private slots:
    // Trusted means the desktop's accessibility support is on; a desktop that
    // does not answer is not asked to change.
    void trustFollowsTheDesktop_data()
    {
        QTest::addColumn<std::optional<bool>>("enabled");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("on") << std::optional<bool>(true) << true;
        QTest::newRow("off") << std::optional<bool>(false) << false;
        QTest::newRow("no answer") << std::optional<bool>() << true;
    }
    void trustFollowsTheDesktop()
    {
        QFETCH(std::optional<bool>, enabled);
        QFETCH(bool, trusted);
        FakeAccessibility windows;
        DesktopAccessibility accessibility(
            windows, [&] { return enabled; }, [] {}, [](const std::function<void()> &) {});
        QCOMPARE(accessibility.isTrusted(), trusted);
    }

    // Asking shows the question; the support is turned on only when the user agrees.
    void askingTurnsOnOnlyWhenAgreed()
    {
        FakeAccessibility windows;
        windows.setTitle(7, QStringLiteral("Editor"));
        int enabled = 0;
        std::function<void()> agree;
        DesktopAccessibility accessibility(
            windows, [] { return std::optional<bool>(false); }, [&] { ++enabled; },
            [&](std::function<void()> turnOn) { agree = std::move(turnOn); });
        accessibility.requestTrust();
        QVERIFY(agree);
        QCOMPARE(enabled, 0);
        agree();
        QCOMPARE(enabled, 1);
        QCOMPARE(accessibility.focusedWindowTitle(7), std::optional<QString>(QStringLiteral("Editor")));
    }
};

TIDEWATCH_TEST_MAIN(TestDesktopAccessibility)
#include "tst_desktopaccessibility.moc"
