#include "platform/DayKey.h"
#include "platform/LocalZone.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QTimeZone>

#include <thread>

class TestDayKey : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    void formatsLocalDay_data()
    {
        QTest::addColumn<QString>("localTime");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ordinary") << "2026-03-07T12:00:00"
                                  << "2026-03-07";
        QTest::newRow("just before midnight") << "2026-12-31T23:59:59"
                                              << "2026-12-31";
        QTest::newRow("midnight") << "2027-01-01T00:00:00"
                                  << "2027-01-01";
        QTest::newRow("spring forward") << "2026-03-29T03:30:00"
                                        << "2026-03-29";
        QTest::newRow("small year") << "0987-06-05T10:00:00"
                                    << "0987-06-05";
    }
    void formatsLocalDay()
    {
        QFETCH(QString, localTime);
        QFETCH(QString, expected);
        const QDateTime dt = QDateTime::fromString(localTime, Qt::ISODate);
        QCOMPARE(dayKey(dt.toMSecsSinceEpoch() / 1000.0), expected);
    }

    void digitsStayAsciiInAnyLocale()
    {
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        QCOMPARE(dayKey(QDate(2026, 1, 2)), QStringLiteral("2026-01-02"));
        QLocale::setDefault(QLocale::c());
    }

    void startOfDayFollowsTheZone()
    {
        // 2026-03-29 in Berlin lasts 23 hours.
        QCOMPARE(startOfDay(QDate(2026, 3, 30)) - startOfDay(QDate(2026, 3, 29)), 23 * 3600.0);
        QCOMPARE(localDate(startOfDay(QDate(2026, 10, 25))), QDate(2026, 10, 25));
    }

    void zoneIsResolvedOnce()
    {
        LocalZone::reset();
        const int before = LocalZone::resolutionCount();
        for (int day = 0; day < 1000; ++day) {
            const QDate date = QDate(2026, 1, 1).addDays(day);
            QCOMPARE(localDate(startOfDay(date) + 12 * 3600.0), date);
        }
        // Another thread takes the zone already resolved.
        QDate onThread;
        std::thread([&onThread] { onThread = localDate(startOfDay(QDate(2026, 3, 29)) + 3600.0); }).join();
        QCOMPARE(onThread, QDate(2026, 3, 29));
        QCOMPARE(LocalZone::resolutionCount(), before + 1);
        QCOMPARE(LocalZone::current().id(), QByteArray("Europe/Berlin"));
    }

    void aChangedZoneIsResolvedAgain()
    {
        const double moment
            = QDateTime(QDate(2026, 6, 3), QTime(23, 30), QTimeZone("Europe/Berlin")).toSecsSinceEpoch();
        QCOMPARE(dayKey(moment), QStringLiteral("2026-06-03"));
        const int before = LocalZone::resolutionCount();
        setTimeZone("Asia/Tokyo");
        QCOMPARE(dayKey(moment), QStringLiteral("2026-06-04"));
        QCOMPARE(LocalZone::resolutionCount(), before + 1);
        setTimeZone("Europe/Berlin");
        QCOMPARE(dayKey(moment), QStringLiteral("2026-06-03"));
    }
};

TIDEWATCH_TEST_MAIN(TestDayKey)
#include "tst_daykey.moc"
