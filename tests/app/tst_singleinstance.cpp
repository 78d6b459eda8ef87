/*
 * Tests SingleInstance, which lets one process claim a lock and a local socket in a given folder.
 * A later claim in that folder fails and instead makes the holder emit dashboardRequested.
 * Leftovers from a process that is gone, either a stale socket file or a lock file naming a dead
 * process, do not stop the next claim. While the holder runs, a missing socket does not let a
 * second claim through.
 */
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "app/SingleInstance.h"
#include "support/TestMain.h"

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondInstanceHandsOffToTheFirst()
    {
        QTemporaryDir dir;
        SingleInstance first(dir.path());
        QVERIFY(first.claim());
        QSignalSpy requested(&first, &SingleInstance::dashboardRequested);

        SingleInstance second(dir.path());
        QVERIFY(!second.claim());
        // The request reaches the first instance asynchronously, so the spy waits up to two
        // seconds.
        QVERIFY(requested.wait(2000));
        QCOMPARE(requested.size(), 1);

        // Every later start asks again.
        SingleInstance third(dir.path());
        QVERIFY(!third.claim());
        QTRY_COMPARE(requested.size(), 2);
    }

    void socketLeftByACrashDoesNotBlockTheNextStart()
    {
        QTemporaryDir dir;
        SingleInstance probe(dir.path());
        {
            // An ordinary file sits where the socket should be, as a crash leaves one, and claim()
            // must get past it.
            QFile leftOver(probe.socketPath());
            QVERIFY(leftOver.open(QIODevice::WriteOnly));
        }
        SingleInstance first(dir.path());
        QVERIFY(first.claim());
        QSignalSpy requested(&first, &SingleInstance::dashboardRequested);
        SingleInstance second(dir.path());
        QVERIFY(!second.claim());
        QVERIFY(requested.wait(2000));
    }

    void lockIsFreedWhenTheFirstEnds()
    {
        QTemporaryDir dir;
        {
            SingleInstance first(dir.path());
            QVERIFY(first.claim());
        }
        SingleInstance next(dir.path());
        QVERIFY(next.claim());
    }

    void lockOfACrashedInstanceIsTakenOver()
    {
        QTemporaryDir dir;
        SingleInstance probe(dir.path());
        // A lock file written by a process that is gone, as a crash leaves it.
        QProcess gone;
        // Runs true only to obtain the id of a process that has exited by the time the lock file
        // is written.
        gone.start(QStringLiteral("true"));
        QVERIFY(gone.waitForStarted());
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        {
            QFile lock(probe.lockPath());
            QVERIFY(lock.open(QIODevice::WriteOnly));
            // The lock file holds a process id, an application name and the host name, one per
            // line.
            lock.write(QByteArray::number(pid) + "\ntidewatch\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        }
        SingleInstance next(dir.path());
        QVERIFY(next.claim());
    }

    void unreachableFirstInstanceStillStopsTheSecond()
    {
        // The first holds the lock but its socket is gone: the second must not
        // start tracking anyway.
        QTemporaryDir dir;
        SingleInstance first(dir.path());
        QVERIFY(first.claim());
        // Deleting the socket leaves the lock held, so the second claim still fails even though it
        // cannot reach the first.
        QFile::remove(first.socketPath());
        SingleInstance second(dir.path());
        QVERIFY(!second.claim());
    }
};

TIDEWATCH_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
