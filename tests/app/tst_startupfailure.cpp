/*
 * Checks StartupFailure::wantsDialog across the ways the program can be started. A failure gets a
 * dialog only when neither stdin nor stderr is a terminal and the platform is xcb or wayland. The
 * offscreen and minimal platforms get no dialog.
 */
#include "app/StartupFailure.h"
#include "support/TestMain.h"

class TestStartupFailure : public QObject
{
    Q_OBJECT

private slots:
    void wantsDialog_data()
    {
        QTest::addColumn<bool>("stdinIsTerminal");
        QTest::addColumn<bool>("stderrIsTerminal");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("dialog");

        QTest::newRow("from a menu") << false << false << QStringLiteral("xcb") << true;
        QTest::newRow("from a menu, on Wayland") << false << false << QStringLiteral("wayland") << true;
        QTest::newRow("terminal") << true << true << QStringLiteral("xcb") << false;
        // One terminal stream is enough: either one being a terminal means no dialog.
        QTest::newRow("terminal, stderr to a file") << true << false << QStringLiteral("xcb") << false;
        QTest::newRow("terminal, stdin from a file") << false << true << QStringLiteral("xcb") << false;
        // With no display to show it on, no dialog is wanted even without a terminal.
        QTest::newRow("offscreen, no terminal") << false << false << QStringLiteral("offscreen") << false;
        QTest::newRow("minimal, no terminal") << false << false << QStringLiteral("minimal") << false;
    }

    void wantsDialog()
    {
        QFETCH(bool, stdinIsTerminal);
        QFETCH(bool, stderrIsTerminal);
        QFETCH(QString, platform);
        QFETCH(bool, dialog);
        QCOMPARE(StartupFailure::wantsDialog(stdinIsTerminal, stderrIsTerminal, platform), dialog);
    }
};

TIDEWATCH_TEST_MAIN(TestStartupFailure)
#include "tst_startupfailure.moc"
