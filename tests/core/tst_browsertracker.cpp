/*
 * Tests BrowserTracker's pieces: which bundle identifiers count as browsers, the script text built
 * for each browser, and the escaping of names in the generic script. The escaping tests compile
 * that script with the real interpreter over an environment that records what it was asked. Other
 * tests cover how compiled scripts and answers are reused over time and how "url|||title" answers
 * and domains are parsed. A fake host counts compiles and runs per script source, and a test clock
 * moves time forward for the cache tests.
 */
#include "core/BrowserTracker.h"
#include "fakes/FakeScriptHost.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/TestClock.h"
#include "platform/ScriptInterpreter.h"
#include "support/TestMain.h"

// Lets std::optional<TabInfo> serve as a QTest data column and be compared in parseAnswer.
Q_DECLARE_METATYPE(std::optional<TabInfo>)

namespace {

const QString chrome = QStringLiteral("com.google.Chrome");

// Records which applications a script asked about.
class RecordingEnvironment final : public ScriptEnvironment
{
public:
    std::optional<QString> frontWindowName(const QString &application) const override
    {
        m_asked.append(application);
        return std::nullopt;
    }
    std::optional<BrowserPage> activeTab(const QString &) const override { return std::nullopt; }
    // Mutable because the overrides are const but still record every query.
    mutable QStringList m_asked;
};

// A tracker over fake scripts, workspace and clock.
struct Tracker
{
    FakeScriptHost host;
    FakeWorkspace workspace;
    TestClock clock;
    BrowserTracker tracker {host, workspace, clock};
};

} // namespace

class TestBrowserTracker : public QObject
{
    Q_OBJECT
private slots:
    void isBrowser_data()
    {
        QTest::addColumn<QString>("bundleID");
        QTest::addColumn<bool>("expected");
        // Every listed identifier must be a browser; the rows below show matching is exact,
        // case-sensitive and not by prefix.
        for (const QString &id : BrowserTracker::browserBundleIDs())
            QTest::newRow(qPrintable(id)) << id << true;
        QTest::newRow("case differs") << "com.google.chrome" << false;
        QTest::newRow("prefix only") << "com.google.Chrome.beta" << false;
        // This identifier is in the sampler's idle list but not in the browser list.
        QTest::newRow("mac opera id in the idle list") << "com.opera.Opera" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isBrowser()
    {
        QFETCH(QString, bundleID);
        QFETCH(bool, expected);
        QCOMPARE(BrowserTracker::isBrowser(bundleID), expected);
        // The browser list holds 12 identifiers.
        QCOMPARE(BrowserTracker::browserBundleIDs().size(), 12);
    }

    void scriptTexts_data()
    {
        QTest::addColumn<QString>("bundleID");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("errorLine");
        // Lengths are of the whole script text; the generic rows are 226 plus twice the 13 letters
        // of the default name, 252 in all, since that name appears twice.
        QTest::newRow("Safari") << "com.apple.Safari" << 239 << "tell application \"Safari\""
                                << "        return \"about:blank|||Safari\"";
        QTest::newRow("Orion") << "com.kagi.kagimacOS" << 237 << "tell application \"Orion\""
                               << "        return \"about:blank|||Orion\"";
        QTest::newRow("Arc") << "company.thebrowser.Browser" << 255 << "tell application \"Arc\""
                             << "        return \"about:blank|||Arc\"";
        QTest::newRow("Firefox") << "org.mozilla.firefox" << 191 << "tell application \"Firefox\""
                                 << "        return \"firefox://active|||Firefox\"";
        // A browser that is not running gets the generic script with the default name.
        QTest::newRow("generic, not running")
            << "com.brave.Browser" << 226 + 2 * 13 << "tell application \"Google Chrome\""
            << "        return \"about:blank|||Google Chrome\"";
    }
    void scriptTexts()
    {
        QFETCH(QString, bundleID);
        QFETCH(int, length);
        QFETCH(QString, firstLine);
        QFETCH(QString, errorLine);
        Tracker t;
        auto &[host, workspace, clock, tracker] = t;
        const QString source = tracker.scriptSource(bundleID);
        QCOMPARE(source.size(), length);
        QCOMPARE(source.section(QLatin1Char('\n'), 0, 0), firstLine);
        QVERIFY(source.split(QLatin1Char('\n')).contains(errorLine));
        // Every script ends with "end tell" on a line of its own.
        QVERIFY(source.endsWith(QLatin1String("\nend tell")));
    }

    void genericScriptUsesTheRunningBrowsersName()
    {
        Tracker t;
        auto &[host, workspace, clock, tracker] = t;
        // A running application with no name falls back to the default name in the script.
        workspace.setRunning({{QStringLiteral("Brave Browser"), QStringLiteral("com.brave.Browser"), 7},
            {std::nullopt, QStringLiteral("com.vivaldi.Vivaldi"), 8}});
        QCOMPARE(tracker.scriptSource(QStringLiteral("com.brave.Browser")),
            BrowserTracker::genericScript(QStringLiteral("Brave Browser")));
        // The running name also has 13 letters, so the length matches the default case.
        QCOMPARE(tracker.scriptSource(QStringLiteral("com.brave.Browser")).size(), 226 + 2 * 13);
        // Running but nameless: the default name.
        QCOMPARE(tracker.scriptSource(QStringLiteral("com.vivaldi.Vivaldi")),
            BrowserTracker::genericScript(QStringLiteral("Google Chrome")));
    }

    // A name with a quotation mark must stay one text in the script instead
    // of ending it and running the rest as statements.
    void genericScriptEscapesTheName_data()
    {
        QTest::addColumn<QString>("name");
        // Each row passes only if the script echoes the name back whole in its answer and asks the
        // environment about exactly that name once.
        QTest::newRow("quotation mark") << "Evil\" & (do shell script \"touch /tmp/x\") & \"";
        QTest::newRow("backslash") << "Back\\slash";
        QTest::newRow("both at the end") << "Trailing\\\"";
    }
    void genericScriptEscapesTheName()
    {
        QFETCH(QString, name);
        RecordingEnvironment environment;
        InterpretingScriptHost host(environment);
        // The text is compiled by the real interpreter, so a broken escape would fail to compile
        // or change the answer.
        const auto script = host.compile(BrowserTracker::genericScript(name));
        QVERIFY(script);
        QCOMPARE(script->run(), std::optional<QString>(QStringLiteral("about:blank|||") + name));
        QCOMPARE(environment.m_asked, QStringList {name});
    }

    void cacheLifetime_data()
    {
        QTest::addColumn<double>("gap");
        QTest::addColumn<int>("runs");
        // A second read 2.9 s later reuses the first answer without running the script; at 3.0 s
        // the script runs again and returns the new title.
        QTest::newRow("2.9 s") << 2.9 << 1;
        QTest::newRow("3.0 s") << 3.0 << 2;
    }
    void cacheLifetime()
    {
        QFETCH(double, gap);
        QFETCH(int, runs);
        Tracker t;
        auto &[host, workspace, clock, tracker] = t;
        const QString source = tracker.scriptSource(chrome);
        host.setAnswer(source, QStringLiteral("https://example.com/a|||A"));
        QVERIFY(tracker.getActiveTab(chrome));
        clock.advance(gap);
        host.setAnswer(source, QStringLiteral("https://example.com/b|||B"));
        const std::optional<TabInfo> second = tracker.getActiveTab(chrome);
        QCOMPARE(host.runs(source), runs);
        QCOMPARE(second->title, runs == 1 ? QStringLiteral("A") : QStringLiteral("B"));
        // The script is compiled once in both cases; only the answer expires.
        QCOMPARE(host.compiles(source), 1);
    }

    void failureAfterSuccessIsNotCached()
    {
        Tracker t;
        auto &[host, workspace, clock, tracker] = t;
        const QString source = tracker.scriptSource(chrome);
        host.setAnswer(source, QStringLiteral("https://example.com|||A"));
        QVERIFY(tracker.getActiveTab(chrome));
        clock.advance(3.0);
        host.setAnswer(source, std::nullopt);
        // After a success has expired, a failing run yields no tab rather than the older answer.
        QCOMPARE(tracker.getActiveTab(chrome), std::optional<TabInfo>());
        QCOMPARE(tracker.getActiveTab(chrome), std::optional<TabInfo>());
        // Three runs in all: the failed answer is not cached, so the third read runs the script
        // again.
        QCOMPARE(host.runs(source), 3);
    }

    void failedCompileIsTriedAgain()
    {
        Tracker t;
        auto &[host, workspace, clock, tracker] = t;
        const QString source = tracker.scriptSource(chrome);
        host.setCompiles(source, false);
        host.setAnswer(source, QStringLiteral("u|||t"));
        // A failed compile yields no tab and is not remembered, so the next read compiles again.
        QVERIFY(!tracker.getActiveTab(chrome));
        QCOMPARE(host.compiles(source), 1);
        host.setCompiles(source, true);
        QVERIFY(tracker.getActiveTab(chrome));
        // Ten seconds expire the cached answer but not the compiled script: 2 compiles and 2 runs
        // in total.
        clock.advance(10);
        QVERIFY(tracker.getActiveTab(chrome));
        QCOMPARE(host.compiles(source), 2);
        QCOMPARE(host.runs(source), 2);
    }

    void parseAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<std::optional<TabInfo>>("expected");
        QTest::newRow("plain") << "https://www.github.com/x|||Repo"
                               << std::optional(TabInfo {"https://www.github.com/x", "Repo", "github.com"});
        QTest::newRow("no separator") << "https://example.com" << std::optional<TabInfo>();
        // Splitting on the separator yields the URL and title; an answer without one gives no tab.
        QTest::newRow("only the separator") << "|||" << std::optional(TabInfo {"", "", ""});
        // Only the first two parts are used, so "two" after the second separator is dropped.
        QTest::newRow("separator in title") << "a:b|||one|||two" << std::optional(TabInfo {"a:b", "one", "a:b"});
        QTest::newRow("spaces and tabs trimmed")
            << " \thttps://a.org \t|||\t Title  " << std::optional(TabInfo {"https://a.org", "Title", "a.org"});
        // Trimming removes no-break and em spaces as well as spaces and tabs.
        QTest::newRow("no-break space trimmed")
            << QStringLiteral("x\u00a0|||\u2003y") << std::optional(TabInfo {"x", "y", "x"});
        // Line feeds are not trimmed, and trimming stops at them, so the space before the inner
        // line feed stays too.
        QTest::newRow("line feeds stay") << "\nu \n|||\nT\n" << std::optional(TabInfo {"\nu \n", "\nT\n", "\nu \n"});
        QTest::newRow("error answer") << "about:blank|||Safari"
                                      << std::optional(TabInfo {"about:blank", "Safari", "about:blank"});
        QTest::newRow("firefox answer") << "firefox://active|||Docs"
                                        << std::optional(TabInfo {"firefox://active", "Docs", "active"});
    }
    void parseAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(std::optional<TabInfo>, expected);
        QCOMPARE(BrowserTracker::parseAnswer(answer), expected);
    }

    void extractDomain_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::newRow("www stripped") << "https://www.example.com/path"
                                      << "example.com";
        QTest::newRow("capital WWW kept") << "https://WWW.example.com/"
                                          << "WWW.example.com";
        QTest::newRow("case kept") << "https://GitHub.com/a?b#c"
                                   << "GitHub.com";
        QTest::newRow("only one www") << "http://www.www.example.com"
                                      << "www.example.com";
        QTest::newRow("subdomain kept") << "https://docs.python.org/3/"
                                        << "docs.python.org";
        QTest::newRow("port and user dropped") << "https://me:pw@www.host.io:8080/x"
                                               << "host.io";
        QTest::newRow("query right after host") << "https://example.com?q=1"
                                                << "example.com";
        QTest::newRow("no host") << "about:blank"
                                 << "about:blank";
        QTest::newRow("not a url") << "not a url"
                                   << "not a url";
        QTest::newRow("bare host is a path") << "www.example.com"
                                             << "www.example.com";
        QTest::newRow("empty") << ""
                               << "";
    }
    void extractDomain()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(BrowserTracker::extractDomain(url), expected);
    }
};

TIDEWATCH_TEST_MAIN(TestBrowserTracker)
#include "tst_browsertracker.moc"
