/*
 * Drives the activity sampler against fake desktop services and checks the RawActivity values it
 * publishes. Each test builds a Sampler, sets the front application, window titles, idle seconds
 * or browser script answers on the fakes, then polls and waits for currentActivityChanged. Sample
 * arrival is awaited rather than read straight after poll(), and one test checks that delivery
 * lands on the application's thread in polling order. The rows cover which fields equality
 * compares, the idle thresholds, the fallbacks for nameless applications, browser tab answers,
 * polls that publish nothing, and the returnedFromIdle announcement that follows an idle stretch.
 */
#include "core/ActivityMonitor.h"
#include "core/BrowserTracker.h"
#include "fakes/FakeAccessibility.h"
#include "fakes/FakeInputIdle.h"
#include "fakes/FakeScriptHost.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/TestClock.h"
#include "support/TestMain.h"

#include <QSignalSpy>

namespace {

// Distinct process identifiers matter: the Sampler keys each window title by them, so title checks
// tell the two applications apart.
const RunningApplication editor {QStringLiteral("Code"), QStringLiteral("com.microsoft.VSCode"), 100};
const RunningApplication chrome {QStringLiteral("Google Chrome"), QStringLiteral("com.google.Chrome"), 200};

// The sampler with fakes for every desktop service.
struct Sampler
{
    FakeWorkspace workspace;
    FakeAccessibility accessibility;
    FakeInputIdle idle;
    FakeScriptHost scripts;
    TestClock clock;
    // Members initialise in declaration order, so the fakes must stay above the monitor that takes
    // references to them, and both spies must stay below it.
    ActivityMonitor monitor {workspace, accessibility, idle, scripts, clock};
    // Records every published sample; sample() and pollPublishesNothing count its size to tell new
    // samples from old ones.
    QSignalSpy samples {&monitor, &ActivityMonitor::currentActivityChanged};
    // Records each idle-return announcement; argument 0 is read as the idle seconds of the stretch
    // that ended.
    QSignalSpy returns {&monitor, &ActivityMonitor::returnedFromIdle};

    // Starts every test with both applications running, the editor in front and a window title
    // known for each.
    Sampler()
    {
        accessibility.setTitle(editor.processIdentifier, QStringLiteral("main.cpp — tidewatch"));
        accessibility.setTitle(chrome.processIdentifier, QStringLiteral("Chrome window"));
        workspace.setRunning({editor, chrome});
        workspace.setFrontmost(editor);
    }

    // Polls once and waits for the sample it publishes.
    RawActivity sample()
    {
        // The count is taken before polling, so the wait is only satisfied by a sample from this
        // poll and not an earlier one.
        const qsizetype before = samples.size();
        monitor.poll();
        // qFatal stops the whole test binary, not just the current row, when nothing arrives
        // within 5000 ms.
        if (!QTest::qWaitFor([&] { return samples.size() > before; }, 5000))
            qFatal("no sample published");
        // The signal's first argument carries the sample as a QVariant.
        return samples.last().at(0).value<RawActivity>();
    }

    // Polls once where nothing should be published (a tracked sample asks
    // for the front application twice), then once more where something is:
    // samples are taken in order, so only the second may arrive.
    bool pollPublishesNothing()
    {
        const qsizetype before = samples.size();
        const int queries = workspace.frontmostQueries();
        monitor.poll();
        // No signal marks a poll that publishes nothing, so progress is judged by the fake's count
        // of front-application queries; a timeout returns false.
        if (!QTest::qWaitFor([&] { return workspace.frontmostQueries() >= queries + 2; }, 5000))
            return false;
        // The front application and idle time are saved, replaced by a state that surely publishes
        // (the editor in front, no idle time), then restored after that sample so the caller's
        // setup still holds.
        const std::optional<RunningApplication> front = workspace.frontmostApplication();
        const double seconds = idle.secondsSinceLastInput();
        workspace.setFrontmost(editor);
        idle.set(0);
        sample();
        workspace.setFrontmost(front);
        idle.set(seconds);
        // Exactly one new sample means the first poll added none, since the second poll's sample
        // can only arrive after the first poll has finished.
        return samples.size() == before + 1;
    }
};

} // namespace

class TestActivityMonitor : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs two samples with whether operator== should call them equal, showing which
    // fields the comparison uses.
    void equality_data()
    {
        QTest::addColumn<RawActivity>("a");
        QTest::addColumn<RawActivity>("b");
        QTest::addColumn<bool>("equal");
        const RawActivity base {"Chrome", QStringLiteral("com.google.Chrome"), QStringLiteral("t"),
            QStringLiteral("https://a.com/1"), QStringLiteral("a.com"), false, 0};
        // Window title and URL are both changed here, yet the row expects equality, so neither
        // field takes part in ==.
        RawActivity otherPage = base;
        otherPage.windowTitle = QStringLiteral("other");
        otherPage.url = QStringLiteral("https://a.com/2");
        QTest::newRow("title and url ignored") << base << otherPage << true;
        RawActivity otherDomain = base;
        otherDomain.urlDomain = QStringLiteral("b.com");
        QTest::newRow("domain differs") << base << otherDomain << false;
        RawActivity noDomain = base;
        // reset() leaves the optional empty, while QString() below stores a present but null
        // string; the row expects these to differ.
        noDomain.urlDomain.reset();
        RawActivity emptyDomain = base;
        emptyDomain.urlDomain = QString();
        QTest::newRow("absent never equals empty") << noDomain << emptyDomain << false;
        RawActivity otherCase = base;
        otherCase.bundleID = QStringLiteral("com.google.chrome");
        QTest::newRow("case counts") << base << otherCase << false;
        // These two differ only in idle seconds (130 versus 900) and still compare equal, so
        // idleSeconds is also left out of ==.
        const RawActivity idleA {"Away", std::nullopt, QStringLiteral("Away / Break"), {}, {}, true, 130};
        const RawActivity idleB {"Away", std::nullopt, QStringLiteral("Away / Break"), {}, {}, true, 900};
        QTest::newRow("idle samples are equal") << idleA << idleB << true;
    }
    void equality()
    {
        QFETCH(RawActivity, a);
        QFETCH(RawActivity, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
    }

    // Boundary rows for the idle decision: a sample turns idle only once idle seconds go above the
    // threshold, so exactly 120.0 or 300.0 stays tracked.
    void idleThreshold_data()
    {
        QTest::addColumn<std::optional<RunningApplication>>("front");
        QTest::addColumn<double>("idleSeconds");
        QTest::addColumn<bool>("isIdle");
        // This identifier only starts with a media prefix, so the rows show the 300 s limit is
        // matched by prefix.
        const std::optional<RunningApplication> chromeBeta
            = RunningApplication {QStringLiteral("Chrome Beta"), QStringLiteral("com.google.Chrome.beta"), 300};
        // An empty bundle identifier falls back to the 120 s limit, as the 121.0 row below shows.
        const std::optional<RunningApplication> noIdentifier = RunningApplication {QStringLiteral("x"), {}, 400};
        QTest::newRow("120.0 is not idle") << std::optional(editor) << 120.0 << false;
        QTest::newRow("120.5 is idle") << std::optional(editor) << 120.5 << true;
        QTest::newRow("media prefix 299") << chromeBeta << 299.0 << false;
        QTest::newRow("media prefix 300 is not idle") << std::optional(chrome) << 300.0 << false;
        QTest::newRow("media prefix 300.5") << chromeBeta << 300.5 << true;
        QTest::newRow("no identifier") << noIdentifier << 121.0 << true;
        // Even with no front application, idle time past 120 s still yields a published idle
        // sample.
        QTest::newRow("no front application") << std::optional<RunningApplication>() << 121.0 << true;
    }
    void idleThreshold()
    {
        QFETCH(std::optional<RunningApplication>, front);
        QFETCH(double, idleSeconds);
        QFETCH(bool, isIdle);
        Sampler s;
        s.workspace.setFrontmost(front);
        s.idle.set(idleSeconds);
        const RawActivity sample = s.sample();
        QCOMPARE(sample.isIdle, isIdle);
        if (isIdle) {
            // The fixed away sample has idle seconds 0, which still matches because == skips that
            // field; title and idle seconds are therefore checked separately below.
            QCOMPARE(sample, (RawActivity {"Away", std::nullopt, QStringLiteral("Away / Break"), {}, {}, true, 0}));
            QCOMPARE(sample.windowTitle, std::optional<QString>(QStringLiteral("Away / Break")));
            QCOMPARE(sample.idleSeconds, idleSeconds);
        } else {
            // Tracked samples report zero idle seconds whatever the input idle time was.
            QCOMPARE(sample.idleSeconds, 0.0);
        }
    }

    void mediaPrefixesAreTheSamplersOwn()
    {
        // The prefix list has 15 entries; an identifier that extends a listed prefix still gets
        // 300 s, while an unlisted identifier or none gets 120 s.
        QCOMPARE(ActivityMonitor::mediaBundlePrefixes().size(), 15);
        QCOMPARE(ActivityMonitor::idleThreshold(QStringLiteral("org.videolan.vlc")), 300.0);
        QCOMPARE(ActivityMonitor::idleThreshold(QStringLiteral("com.spotify.clientX")), 300.0);
        QCOMPARE(ActivityMonitor::idleThreshold(QStringLiteral("com.operasoftware.Opera")), 120.0);
        QCOMPARE(ActivityMonitor::idleThreshold(std::nullopt), 120.0);
    }

    void trackedSample()
    {
        Sampler s;
        // The expected value leaves the title empty, which passes only because == ignores titles;
        // the real title is checked through currentActivity below.
        QCOMPARE(s.sample(), (RawActivity {"Code", QStringLiteral("com.microsoft.VSCode"), {}, {}, {}, false, 0}));
        QCOMPARE(
            s.monitor.currentActivity()->windowTitle, std::optional<QString>(QStringLiteral("main.cpp — tidewatch")));

        // An application with no name, no bundle identifier and no title set under process
        // identifier 555 shows the fallbacks: the name becomes "Unknown" and the other two stay
        // absent.
        s.workspace.setFrontmost(RunningApplication {std::nullopt, std::nullopt, 555});
        const RawActivity nameless = s.sample();
        QCOMPARE(nameless.appName, QStringLiteral("Unknown"));
        QCOMPARE(nameless.bundleID, std::optional<QString>());
        QCOMPARE(nameless.windowTitle, std::optional<QString>());
    }

    void browserTab_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<std::optional<QString>>("url");
        QTest::addColumn<std::optional<QString>>("domain");
        const std::optional<QString> none;
        QTest::newRow("tab") << std::optional<QString>("https://www.github.com/x|||Repo")
                             << std::optional<QString>("Repo") << std::optional<QString>("https://www.github.com/x")
                             << std::optional<QString>("github.com");
        // An empty title after the separator does not replace the window title read through
        // accessibility.
        QTest::newRow("empty tab title keeps the window's")
            << std::optional<QString>("https://a.org|||") << std::optional<QString>("Chrome window")
            << std::optional<QString>("https://a.org") << std::optional<QString>("a.org");
        // With no answer from the script, the sample keeps the window title and has no URL or
        // domain.
        QTest::newRow("no tab") << none << std::optional<QString>("Chrome window") << none << none;
    }
    void browserTab()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(std::optional<QString>, title);
        QFETCH(std::optional<QString>, url);
        QFETCH(std::optional<QString>, domain);
        Sampler s;
        s.workspace.setFrontmost(chrome);
        // The answer is registered under the generic script text built with the browser's running
        // name; the row only passes if the sampler runs exactly that script.
        s.scripts.setAnswer(BrowserTracker::genericScript(QStringLiteral("Google Chrome")), answer);
        const RawActivity sample = s.sample();
        QCOMPARE(sample.windowTitle, title);
        QCOMPARE(sample.url, url);
        QCOMPARE(sample.urlDomain, domain);
    }

    void noFrontApplicationPublishesNothing()
    {
        Sampler s;
        s.workspace.setFrontmost(std::nullopt);
        // With no front application and no idle time, a poll publishes no sample at all.
        QVERIFY(s.pollPublishesNothing());
    }

    void equalSamplesArePublished()
    {
        Sampler s;
        const RawActivity first = s.sample();
        // Only the title changes, so the two samples are equal under ==, yet both are published:
        // equal samples are not dropped.
        s.accessibility.setTitle(editor.processIdentifier, QStringLiteral("other.cpp"));
        const RawActivity second = s.sample();
        QCOMPARE(first, second);
        QCOMPARE(s.samples.size(), 2);
        // Two idle samples at 500 s are both published too, and the current activity holds the
        // latest one.
        s.idle.set(500);
        s.sample();
        s.sample();
        QCOMPARE(s.samples.size(), 4);
        QCOMPARE(s.monitor.currentActivity()->idleSeconds, 500.0);
    }

    void returnFromIdleAnnouncesTheLastIdleSample()
    {
        Sampler s;
        s.sample();
        // Idle samples at 1496 s and then 1500 s are published without any announcement; one comes
        // only on leaving the idle state.
        s.idle.set(1496);
        s.sample();
        s.idle.set(1500);
        s.sample();
        QVERIFY(s.returns.isEmpty());
        s.idle.set(0.5);
        const qsizetype before = s.samples.size();
        // Connected after the spy, this handler checks at announcement time that the tracked
        // sample has already been published and made current.
        QObject::connect(&s.monitor, &ActivityMonitor::returnedFromIdle, &s.monitor, [&] {
            // The new sample is already current when the announcement comes.
            QCOMPARE(s.samples.size(), before + 1);
            QVERIFY(!s.monitor.currentActivity()->isIdle);
        });
        s.sample();
        QCOMPARE(s.returns.size(), 1);
        // The announcement carries 1500, the idle seconds of the last idle sample, not the first
        // one in the stretch.
        QCOMPARE(s.returns.first().at(0).toDouble(), 1500.0);
        // A tracked sample after a tracked one never announces.
        s.sample();
        QCOMPARE(s.returns.size(), 1);
    }

    void returnWithoutFrontApplicationAnnouncesNothing()
    {
        Sampler s;
        s.idle.set(900);
        s.sample();
        s.idle.set(0);
        // The idle stretch ends during a poll with no front application, which publishes nothing.
        s.workspace.setFrontmost(std::nullopt);
        QVERIFY(s.pollPublishesNothing());
        s.workspace.setFrontmost(editor);
        s.sample();
        // The later tracked sample does not make up for the missed return, so no announcement is
        // ever made for that stretch.
        QVERIFY(s.returns.isEmpty());
    }

    void startPollsAtOnceOnTimerAndOnActivation()
    {
        Sampler s;
        // Nothing is current before start(), and start() publishes a first sample without waiting
        // for the timer.
        QVERIFY(!s.monitor.currentActivity());
        s.monitor.start();
        QTRY_COMPARE(s.samples.size(), 1);
        auto *timer = s.monitor.findChild<QTimer *>(QStringLiteral("pollTimer"));
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        // The poll timer is found by its object name and runs every 4000 ms.
        QCOMPARE(timer->interval(), 4000);
        // Activating another application triggers a poll of its own, so the second sample arrives
        // well before the 4000 ms tick.
        s.workspace.activate(chrome);
        QTRY_COMPARE(s.samples.size(), 2);
        QCOMPARE(s.monitor.currentActivity()->appName, QStringLiteral("Google Chrome"));
        // Shortening the interval to 20 ms quickly yields further samples, showing the timer
        // itself drives polling.
        timer->setInterval(20);
        QTRY_VERIFY(s.samples.size() >= 4);
    }

    void samplesArriveInOrderOnTheMainThread()
    {
        Sampler s;
        QList<QString> names;
        QObject::connect(&s.monitor, &ActivityMonitor::currentActivityChanged, &s.monitor, [&](const RawActivity &a) {
            // The handler runs on the application's main thread for every sample.
            QCOMPARE(QThread::currentThread(), qApp->thread());
            names.append(a.appName);
        });
        for (int i = 0; i < 20; ++i) {
            s.workspace.setFrontmost(i % 2 ? chrome : editor);
            s.monitor.poll();
            // Each poll is awaited before the next, so names alternate in polling order: i = 0
            // gives the editor and i = 19, being odd, the browser.
            QTRY_COMPARE(names.size(), i + 1);
        }
        QCOMPARE(names.first(), QStringLiteral("Code"));
        QCOMPARE(names.last(), QStringLiteral("Google Chrome"));
    }
};

TIDEWATCH_TEST_MAIN(TestActivityMonitor)
#include "tst_activitymonitor.moc"
