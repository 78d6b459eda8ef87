/*
 * Table-driven checks of the pure popup rules: the rate limit between popups, what counts as a
 * long absence, filling the top-category list, splitting categories into chips and a menu, the
 * away-duration text, and the bottom-right placement. Each slot fetches one row of its _data table
 * and compares the rule's result with the expected value, so every boundary case is a separate
 * named row.
 */
#include "views/popup/PopupRules.h"
#include "support/TestMain.h"

#include <cmath>
#include <limits>

using Ids = QList<qint64>;

class TestPopupRules : public QObject
{
    Q_OBJECT
private slots:
    void rateLimit_data()
    {
        QTest::addColumn<double>("last");
        QTest::addColumn<double>("now");
        QTest::addColumn<bool>("allowed");
        const double t = 1'780'000'000.0;
        // Minus infinity stands for a popup never shown, and it must always allow one.
        QTest::newRow("never shown") << -std::numeric_limits<double>::infinity() << t << true;
        QTest::newRow("5 minutes later") << t << t + 300 << false;
        // The interval must be strictly longer than 600 seconds: exactly 600 is refused, while
        // 600.001 is allowed.
        QTest::newRow("exactly 600 s") << t << t + 600 << false;
        QTest::newRow("just over 600 s") << t << t + 600.001 << true;
        QTest::newRow("11 minutes later") << t << t + 660 << true;
        // A clock that moved backwards gives a negative interval, which never allows a popup.
        QTest::newRow("clock moved back") << t << t - 1000 << false;
    }
    void rateLimit()
    {
        QFETCH(double, last);
        QFETCH(double, now);
        QFETCH(bool, allowed);
        QCOMPARE(popupIntervalElapsed(last, now), allowed);
    }

    void longAbsence_data()
    {
        QTest::addColumn<double>("idle");
        QTest::addColumn<bool>("isLong");
        // Only strictly more than 300 seconds counts as long. Zero, exactly 300 and NaN all count
        // as short.
        QTest::newRow("missing value") << 0.0 << false;
        QTest::newRow("exactly 300") << 300.0 << false;
        QTest::newRow("300.5") << 300.5 << true;
        QTest::newRow("25 minutes") << 1500.0 << true;
        QTest::newRow("not a number") << std::nan("") << false;
    }
    void longAbsence()
    {
        QFETCH(double, idle);
        QFETCH(bool, isLong);
        QCOMPARE(isLongAbsence(idle), isLong);
    }

    void fillUp_data()
    {
        QTest::addColumn<Ids>("fromDatabase");
        QTest::addColumn<Ids>("expected");
        QTest::newRow("nothing approved yet") << Ids {} << Ids {1, 4, 6, 10, 16, 17};
        // The ids from the database keep their place, and the fallbacks 1, 4, 6, 10, 16, 17 fill
        // the rest, skipping duplicates. Here 4 and 21 are followed by 1, then 4 is skipped, then
        // 6, 10 and 16 are added, and 17 no longer fits in six.
        QTest::newRow("two used") << Ids {4, 21} << Ids {4, 21, 1, 6, 10, 16};
        QTest::newRow("six used") << Ids {21, 20, 19, 18, 15, 14} << Ids {21, 20, 19, 18, 15, 14};
        QTest::newRow("all fallbacks but two taken") << Ids {1, 4, 6, 10, 16} << Ids {1, 4, 6, 10, 16, 17};
        QTest::newRow("reaches into the tail") << Ids {16, 17, 1, 4, 6} << Ids {16, 17, 1, 4, 6, 10};
    }
    void fillUp()
    {
        QFETCH(Ids, fromDatabase);
        QFETCH(Ids, expected);
        QCOMPARE(fillTopCategoryIDs(fromDatabase), expected);
    }

    void chipsAndMenu_data()
    {
        QTest::addColumn<Ids>("categories");
        QTest::addColumn<Ids>("top");
        QTest::addColumn<Ids>("chips");
        QTest::addColumn<Ids>("menu");
        Ids defaults;
        for (qint64 id = 1; id <= 21; ++id)
            defaults.append(id);
        // Chips are the top ids that exist among the categories, in top order, so 99 is dropped.
        // The menu holds every other category, in category order.
        QTest::newRow("unknown id skipped")
            << defaults << Ids {1, 4, 99} << Ids {1, 4}
            << Ids {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
        QTest::newRow("six of the defaults") << defaults << Ids {1, 4, 6, 10, 16, 17} << Ids {1, 4, 6, 10, 16, 17}
                                             << Ids {2, 3, 5, 7, 8, 9, 11, 12, 13, 14, 15, 18, 19, 20, 21};
        QTest::newRow("menu keeps category order") << Ids {30, 2, 21, 5} << Ids {21} << Ids {21} << Ids {30, 2, 5};
        QTest::newRow("no categories") << Ids {} << Ids {1, 4, 6, 10, 16, 17} << Ids {} << Ids {};
        // Only the first six top ids become chips, so 7 falls back into the menu.
        QTest::newRow("at most six") << defaults << Ids {1, 2, 3, 4, 5, 6, 7} << Ids {1, 2, 3, 4, 5, 6}
                                     << Ids {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    }
    void chipsAndMenu()
    {
        QFETCH(Ids, categories);
        QFETCH(Ids, top);
        QFETCH(Ids, chips);
        QFETCH(Ids, menu);
        QCOMPARE(chipCategoryIDs(categories, top), chips);
        QCOMPARE(moreMenuCategoryIDs(categories, top), menu);
    }

    void awayDuration_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        // Durations are floored to whole minutes, so 301 s becomes "5 min". From one hour up the
        // text switches to the "Nh Mm" form: 3725 s is 62 min, which reads "1h 2m".
        QTest::newRow("just over five minutes") << 301.0 << "5 min";
        QTest::newRow("under a minute") << 59.9 << "0 min";
        QTest::newRow("59:59") << 3599.0 << "59 min";
        QTest::newRow("one hour") << 3600.0 << "1h 0m";
        QTest::newRow("62:05") << 3725.0 << "1h 2m";
        QTest::newRow("seconds never round up") << 3719.99 << "1h 1m";
        QTest::newRow("25 hours") << 90000.0 << "25h 0m";
        // Negative and NaN inputs both read as "0 min", while infinity yields the fixed text in
        // this row.
        QTest::newRow("negative") << -90.0 << "0 min";
        QTest::newRow("not a number") << std::nan("") << "0 min";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "1000000000h 0m";
    }
    void awayDuration()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(formatAwayDuration(seconds), text);
    }

    void bottomRight_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<QPoint>("origin");
        // The origin is the available area's right and bottom, less a 20 px margin, less the panel
        // size. For example, 1920 − 20 − 340 = 1560 and 1080 − 20 − 200 = 860.
        QTest::newRow("full HD, panel at the bottom")
            << QRect(0, 0, 1920, 1080) << QSize(340, 200) << QPoint(1560, 860);
        // With a top offset of 30 the bottom is 30 + 1050, so y = 1080 − 20 − 150 = 910.
        QTest::newRow("taskbar on top") << QRect(0, 30, 1920, 1050) << QSize(340, 150) << QPoint(1560, 910);
        // A screen's x offset carries through: 1920 + 1280 − 20 − 340 = 2840.
        QTest::newRow("second screen to the right")
            << QRect(1920, 0, 1280, 1024) << QSize(340, 200) << QPoint(2840, 804);
    }
    void bottomRight()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, panel);
        QFETCH(QPoint, origin);
        QCOMPARE(bottomRightPopupOrigin(available, panel), origin);
    }
};

TIDEWATCH_TEST_MAIN(TestPopupRules)
#include "tst_popuprules.moc"
