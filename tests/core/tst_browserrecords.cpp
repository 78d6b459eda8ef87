#include <memory>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "core/ActivityMonitor.h"
#include "core/CategoryEngine.h"
#include "core/SessionManager.h"
#include "data/Database.h"
#include "fakes/FakeAccessibility.h"
#include "fakes/FakeInputIdle.h"
#include "fakes/FakePageReader.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/TestClock.h"
#include "platform/DesktopScriptEnvironment.h"
#include "support/TestMain.h"

using namespace Qt::StringLiterals;

namespace {

const RunningApplication chromium {u"Chromium"_s, u"com.google.Chrome"_s, 4242};
const RunningApplication terminal {u"Terminal"_s, u"org.gnome.Terminal"_s, 77};

// The tracking engine as the program builds it, over a fake desktop: the
// page reads behind the tab scripts, the sampler and the session manager
// storing records in a real database.
struct Tracking
{
    QTemporaryDir dir;
    TestClock clock;
    FakeWorkspace workspace;
    FakeAccessibility accessibility;
    FakeInputIdle idle;
    FakePageReader pages;
    DesktopScriptEnvironment environment {workspace, accessibility, pages, clock};
    InterpretingScriptHost scripts {environment};
    ActivityMonitor monitor {workspace, accessibility, idle, scripts, clock};
    QSignalSpy samples {&monitor, &ActivityMonitor::currentActivityChanged};
    std::unique_ptr<Database> db;
    CategoryEngine engine;
    std::unique_ptr<SessionManager> manager;
    double start = clock.now();

    Tracking()
    {
        db = std::make_unique<Database>(dir.filePath(u"tracker.db"_s), clock);
        manager = std::make_unique<SessionManager>(*db, engine, clock);
        workspace.setRunning({chromium, terminal});
        accessibility.setTitle(terminal.processIdentifier, u"~"_s);
    }

    // Takes one sample and hands it to the session manager, as the program does.
    bool sample()
    {
        const qsizetype before = samples.size();
        monitor.poll();
        if (!QTest::qWaitFor([&] { return samples.size() > before; }, 5000))
            return false;
        manager->process(samples.last().at(0).value<RawActivity>());
        return true;
    }

    // Each record as "START-END SITE", in seconds from the first sample; the
    // site is the record's domain, or its application without one; an open
    // record has no end.
    QStringList records()
    {
        QStringList list;
        for (const ActivityRecord &record : db->fetchActivities(0, 1e12)) {
            const QString end = record.endTime ? QString::number(*record.endTime - start) : QString();
            list << u"%1-%2 %3"_s.arg(record.startTime - start).arg(end, record.urlDomain.value_or(record.appName));
        }
        return list;
    }
};

} // namespace

class TestBrowserRecords : public QObject
{
    Q_OBJECT
private slots:
    // Samples four seconds apart, each a step: the browser in front shows
    // page a or b (github.com) or c or d (gitlab.com) and tells it (its window's
    // title becomes the page's); "-x" it gives no answer while its window's
    // title already names page x; "T" the terminal is in front.
    void silentBrowserAfterAChangeOfTitle_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("records");
        // Between tabs of one site, however long the browser is silent
        // within its hold, the site's record goes on.
        QTest::newRow("one site, silent 1 sample") << "a a -b b b T"
                                                   << "0-20 github.com, 20- Terminal";
        QTest::newRow("one site, silent 2 samples") << "a a -b -b b T"
                                                    << "0-20 github.com, 20- Terminal";
        QTest::newRow("one site, silent 5 samples") << "a a -b -b -b -b -b b T"
                                                    << "0-32 github.com, 32- Terminal";
        // Another site starts at the sample where the title changed.
        QTest::newRow("another site, answered at once") << "a a c c T"
                                                        << "0-8 github.com, 8-16 gitlab.com, 16- Terminal";
        QTest::newRow("another site, silent 1 sample") << "a a -c c c T"
                                                       << "0-8 github.com, 8-20 gitlab.com, 20- Terminal";
        QTest::newRow("another site, silent 2 samples") << "a a -c -c c T"
                                                        << "0-8 github.com, 8-20 gitlab.com, 20- Terminal";
        QTest::newRow("another site, silent 5 samples") << "a a -c -c -c -c -c c T"
                                                        << "0-8 github.com, 8-32 gitlab.com, 32- Terminal";
        // Titles never told on the way most likely led to the site told at last.
        QTest::newRow("another site after two changes of title") << "a a -b -c c T"
                                                                 << "0-8 github.com, 8-20 gitlab.com, 20- Terminal";
        QTest::newRow("tabs of another site on the way") << "a a -c -d -c -d c T"
                                                         << "0-8 github.com, 8-28 gitlab.com, 28- Terminal";
        // Silent past its hold (30 s after its last answer, at 4 s): the
        // stretch from the change of title on is the window's, without a site.
        QTest::newRow("another site, past the hold") << "a a -c -c -c -c -c -c -c -c -c T"
                                                     << "0-8 github.com, 8-44 Chromium, 44- Terminal";
        QTest::newRow("one site, past the hold") << "a a -b -b -b -b -b -b -b -b -b T"
                                                 << "0-8 github.com, 8-44 Chromium, 44- Terminal";
        // Another application's time is its own, even when the browser
        // answers only after it.
        QTest::newRow("another application before the answer")
            << "a a -c T T -c c T"
            << "0-12 github.com, 12-20 Terminal, 20-28 gitlab.com, 28- Terminal";
    }
    void silentBrowserAfterAChangeOfTitle()
    {
        QFETCH(QString, steps);
        QFETCH(QString, records);
        const QHash<QString, BrowserPage> pages {{u"a"_s, {u"https://github.com/acme/widgets"_s, u"Widgets"_s}},
            {u"b"_s, {u"https://github.com/acme/gadgets"_s, u"Gadgets"_s}},
            {u"c"_s, {u"https://gitlab.com/acme/tools"_s, u"Tools"_s}},
            {u"d"_s, {u"https://gitlab.com/acme/parts"_s, u"Parts"_s}}};
        Tracking tracking;
        const qint64 pid = chromium.processIdentifier;
        for (const QString &step : steps.split(u' ')) {
            if (step == u"T"_s) {
                tracking.workspace.setFrontmost(terminal);
            } else {
                const BrowserPage page = pages.value(step.right(1));
                tracking.workspace.setFrontmost(chromium);
                tracking.accessibility.setTitle(pid, page.title + u" - Chromium"_s);
                if (step.startsWith(u'-'))
                    tracking.pages.setUnanswered(pid);
                else
                    tracking.pages.setPage(pid, page);
            }
            QVERIFY(tracking.sample());
            tracking.clock.advance(4.0);
        }
        QCOMPARE(tracking.records().join(u", "_s), records);
    }
};

TIDEWATCH_TEST_MAIN(TestBrowserRecords)
#include "tst_browserrecords.moc"
