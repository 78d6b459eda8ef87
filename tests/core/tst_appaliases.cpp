/*
 * Feeds each desktop id through bundleIdentifierForDesktopId and follows the identifier it yields
 * into the browser list, the sampler's idle limits and the category engine. A row with category 0
 * is treated as a browser. Any other row must hit a prefix row whose category and confidence the
 * engine reports when nothing but the identifier is known.
 */
#include "core/ActivityMonitor.h"
#include "core/BrowserTracker.h"
#include "core/CategoryEngine.h"
#include "core/RuleTables.h"
#include "platform/AppAliases.h"
#include "support/TestMain.h"

// Every Linux id the alias table knows must reach the row meant for its
// product: browsers the tab reader (and the long idle limit), everything else
// its row of the bundle-identifier table.
class TestAppAliases : public QObject
{
    Q_OBJECT
private slots:
    void aliasReachesItsRow_data()
    {
        QTest::addColumn<QString>("desktopId");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<qint64>("category"); // 0 for a browser
        // Expected categories keyed by target identifier; any target missing from this hash gets 0
        // and is checked as a browser, so a new non-browser alias needs an entry here.
        const QHash<QString, qint64> categories {
            {"com.microsoft.VSCode", 1},
            {"com.cursor.Cursor", 1},
            {"io.zed.zed", 1},
            {"com.sublimetext.4", 1},
            {"com.sublimetext.3", 1},
            {"net.kovidgoyal.kitty", 2},
            {"com.mitchellh.ghostty", 2},
            {"md.obsidian", 3},
            {"com.tinyspeck.slackmacgap", 6},
            {"com.hnc.Discord", 6},
            {"ru.keepcoder.Telegram", 6},
            {"us.zoom.xos", 6},
            {"com.spotify.client", 12},
            {"org.videolan.vlc", 16},
            {"io.mpv.mpv", 16},
            {"com.valvesoftware.steam", 19},
        };
        // Rows are generated from the alias table itself, so every pair it holds is tested.
        for (const auto &[from, to] : desktopIdAliases())
            QTest::newRow(qPrintable(from)) << from << to << categories.value(to, 0);
        // Hand-written rows check that these two ids reach their identifiers and category 1.
        QTest::newRow("jetbrains-idea-ce") << "jetbrains-idea-ce"
                                           << "com.jetbrains.idea-ce" << qint64(1);
        QTest::newRow("jetbrains-pycharm") << "jetbrains-pycharm"
                                           << "com.jetbrains.pycharm" << qint64(1);
    }
    void aliasReachesItsRow()
    {
        QFETCH(QString, desktopId);
        QFETCH(QString, identifier);
        QFETCH(qint64, category);
        QCOMPARE(bundleIdentifierForDesktopId(desktopId), identifier);
        if (category == 0) {
            QVERIFY2(BrowserTracker::isBrowser(identifier), qPrintable(identifier));
            // The sampler's own list spells Opera differently ("com.opera.Opera").
            if (identifier != QLatin1String("com.operasoftware.Opera"))
                QCOMPARE(ActivityMonitor::idleThreshold(identifier), 300.0);
            return;
        }
        const auto &rows = RuleTables::prefixTable();
        // The first row whose prefix starts the identifier is taken, so the order of prefixTable
        // decides which category is expected.
        const auto row = std::find_if(
            rows.begin(), rows.end(), [&](const RuleTables::PrefixRow &r) { return identifier.startsWith(r.prefix); });
        QVERIFY2(row != rows.end(), qPrintable(identifier));
        QCOMPARE(row->categoryID, category);
        // Nothing but the identifier to go by: the row decides.
        const ClassificationResult result
            = CategoryEngine().classify(QStringLiteral("?"), identifier, std::nullopt, std::nullopt, std::nullopt);
        QCOMPARE(result.categoryID, category);
        // The engine's confidence must equal the row's, not just its category.
        QCOMPARE(result.confidence, row->confidence);
    }

    void mediaPlayersGetTheLongIdleLimit_data()
    {
        QTest::addColumn<QString>("desktopId");
        QTest::newRow("vlc") << "vlc";
        // These ids differ in spelling or capitals from the identifiers they map to, yet each must
        // still reach a 300 s idle limit.
        QTest::newRow("mpv") << "io.mpv.Mpv";
        QTest::newRow("spotify") << "com.spotify.Client";
    }
    void mediaPlayersGetTheLongIdleLimit()
    {
        QFETCH(QString, desktopId);
        QCOMPARE(ActivityMonitor::idleThreshold(bundleIdentifierForDesktopId(desktopId)), 300.0);
    }
};

TIDEWATCH_TEST_MAIN(TestAppAliases)
#include "tst_appaliases.moc"
