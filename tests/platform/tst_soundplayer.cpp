/*
 * Checks CanberraSoundPlayer's mapping from sound names to event IDs, where an unknown name or one
 * in the wrong case maps to an empty string. It also checks that playing known and unknown names
 * simply returns.
 */
#include <QTest>

#include "platform/SoundPlayer.h"
#include "support/TestMain.h"

using namespace Qt::StringLiterals;

class TestSoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void eventIDs_data();
    void eventIDs();
    void playingNeverFails();
};

void TestSoundPlayer::eventIDs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("eventID");
    QTest::newRow("Tink") << u"Tink"_s << u"bell"_s;
    QTest::newRow("Pop") << u"Pop"_s << u"message"_s;
    QTest::newRow("Funk") << u"Funk"_s << u"dialog-warning"_s;
    QTest::newRow("Glass") << u"Glass"_s << u"complete"_s;
    QTest::newRow("Ping") << u"Ping"_s << u"message-new-instant"_s;
    QTest::newRow("unknown") << u"Sosumi"_s << QString();
    QTest::newRow("wrong case") << u"tink"_s << QString();
}

void TestSoundPlayer::eventIDs()
{
    QFETCH(QString, name);
    QFETCH(QString, eventID);
    QCOMPARE(CanberraSoundPlayer::eventID(name), eventID);
}

void TestSoundPlayer::playingNeverFails()
{
    // The test machine may have no sound server at all: playing stays silent.
    CanberraSoundPlayer player;
    player.play(u"Glass"_s);
    // An unmapped name is played between two known ones; the test passes as long as all three
    // calls return.
    player.play(u"Nothing"_s);
    player.play(u"Ping"_s);
}

TIDEWATCH_TEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
