#include "platform/DayKey.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QTimeZone>

class TestDayKey : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    void formatsLocalDay_data()
    {
        QTest::addColumn<QString>("localTime");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ordinary") << "2026-03-07T12:00:00" << "2026-03-07";
        QTest::newRow("just before midnight") << "2026-12-31T23:59:59" << "2026-12-31";
        QTest::newRow("midnight") << "2027-01-01T00:00:00" << "2027-01-01";
        QTest::newRow("spring forward") << "2026-03-29T03:30:00" << "2026-03-29";
        QTest::newRow("small year") << "0987-06-05T10:00:00" << "0987-06-05";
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
};

TIDEWATCH_TEST_MAIN(TestDayKey)
#include "tst_daykey.moc"
