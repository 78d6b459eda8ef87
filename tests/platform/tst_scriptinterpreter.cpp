/*
 * Compiles the browser scripts that BrowserTracker writes, plus a set of malformed sources, with
 * InterpretingScriptHost over a FakeEnvironment, and checks what each compiled script returns. The
 * environment answers a script's questions about front-window names and active tabs from two
 * hashes keyed by application name. It counts tab reads so a test can check how often a script
 * reads the page. scriptFor builds a throwaway tracker only to get a script's source text. Each
 * test builds its own environment and host, compiles once, and may run the same script again after
 * changing the environment.
 */
#include "core/BrowserTracker.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/TestClock.h"
#include "fakes/FakeScriptHost.h"
#include "platform/ScriptInterpreter.h"
#include "support/TestMain.h"

namespace {

// Applications, their front windows' titles and their active tabs' pages.
class FakeEnvironment final : public ScriptEnvironment
{
public:
    // No entry means no front window; an entry holding an empty title still counts as a window and
    // is returned as an empty string.
    std::optional<QString> frontWindowName(const QString &application) const override
    {
        const auto it = m_windows.constFind(application);
        if (it == m_windows.constEnd())
            return std::nullopt;
        return *it;
    }
    std::optional<BrowserPage> activeTab(const QString &application) const override
    {
        // Counted before the lookup, so reading an application that has no page still counts as a
        // read.
        ++m_tabReads;
        const auto it = m_pages.constFind(application);
        if (it == m_pages.constEnd())
            return std::nullopt;
        return *it;
    }
    QHash<QString, QString> m_windows;
    QHash<QString, BrowserPage> m_pages;
    // Mutable so the const activeTab override can count its calls.
    mutable int m_tabReads = 0;
};

QString scriptFor(const QString &bundleID)
{
    FakeScriptHost host;
    FakeWorkspace workspace;
    // The workspace lists Brave Browser as running under com.brave.Browser, the bundle ID the
    // generic rows ask for.
    workspace.setRunning({{QStringLiteral("Brave Browser"), QStringLiteral("com.brave.Browser"), 1}});
    TestClock clock;
    // The tracker lives only for this call; only the script source text leaves the function.
    return BrowserTracker(host, workspace, clock).scriptSource(bundleID);
}

} // namespace

class TestScriptInterpreter : public QObject
{
    Q_OBJECT
private slots:
    // The browser scripts as the tab reader writes them: a window's name is
    // its title, a tab's URL is not known, and a browser without a window
    // answers through the script's own error branch.
    void browserScripts_data()
    {
        QTest::addColumn<QString>("bundleID");
        QTest::addColumn<QString>("application");
        QTest::addColumn<bool>("hasWindow");
        QTest::addColumn<bool>("hasPage");
        QTest::addColumn<std::optional<QString>>("answer");
        const std::optional<QString> none;
        // The expected answer for a readable page: the URL, the separator "|||", then the title
        // with its newline kept as is.
        const std::optional<QString> page("https://github.com/acme/widgets|||acme/widgets: a\nwidget kit");
        QTest::newRow("Safari with a window") << "com.apple.Safari"
                                              << "Safari" << true << false << none;
        QTest::newRow("Orion with a window") << "com.kagi.kagimacOS"
                                             << "Orion" << true << false << none;
        QTest::newRow("Arc with a window") << "company.thebrowser.Browser"
                                           << "Arc" << true << false << none;
        QTest::newRow("Arc with a window and a page") << "company.thebrowser.Browser"
                                                      << "Arc" << true << true << page;
        // Without a front window these scripts answer about:blank with the application's name as
        // the title, rather than giving no answer.
        QTest::newRow("Safari without") << "com.apple.Safari"
                                        << "Safari" << false << false << std::optional<QString>("about:blank|||Safari");
        QTest::newRow("Orion without") << "com.kagi.kagimacOS"
                                       << "Orion" << false << false << std::optional<QString>("about:blank|||Orion");
        QTest::newRow("Arc without") << "company.thebrowser.Browser"
                                     << "Arc" << false << false << std::optional<QString>("about:blank|||Arc");
        QTest::newRow("Firefox with a window")
            << "org.mozilla.firefox"
            << "Firefox" << true << true << std::optional<QString>("firefox://active|||Docs — \"Mozilla\" Firefox");
        QTest::newRow("Firefox without") << "org.mozilla.firefox"
                                         << "Firefox" << false << false
                                         << std::optional<QString>("firefox://active|||Firefox");
        // The generic script: a page the desktop cannot tell is no answer,
        // not the script's "about:blank" branch.
        QTest::newRow("generic with a window and a page") << "com.brave.Browser"
                                                          << "Brave Browser" << true << true << page;
        QTest::newRow("generic with a window, no page") << "com.brave.Browser"
                                                        << "Brave Browser" << true << false << none;
        // A page is present here, yet the missing window still decides the answer, which is
        // about:blank.
        QTest::newRow("generic without") << "com.brave.Browser"
                                         << "Brave Browser" << false << true
                                         << std::optional<QString>("about:blank|||Brave Browser");
    }
    void browserScripts()
    {
        QFETCH(QString, bundleID);
        QFETCH(QString, application);
        QFETCH(bool, hasWindow);
        QFETCH(bool, hasPage);
        QFETCH(std::optional<QString>, answer);
        FakeEnvironment environment;
        // Every row with a window gets this same title; only the Firefox rows expect it back in
        // their answer.
        if (hasWindow)
            environment.m_windows.insert(application, QStringLiteral("Docs — \"Mozilla\" Firefox"));
        if (hasPage)
            environment.m_pages.insert(application,
                BrowserPage {
                    QStringLiteral("https://github.com/acme/widgets"), QStringLiteral("acme/widgets: a\nwidget kit")});
        InterpretingScriptHost host(environment);
        const auto script = host.compile(scriptFor(bundleID));
        QVERIFY(script);
        QCOMPARE(script->run(), answer);
        // The URL and the title come from one reading of the page.
        QVERIFY(environment.m_tabReads <= 1);
        // A compiled script runs again with what the desktop says then.
        environment.m_windows.clear();
        // With the windows cleared, each row reaches its without-window branch, and every such
        // branch in the table above yields a value.
        QVERIFY(script->run().has_value());
    }

    // Each source breaks one rule of the script language; compile must refuse every one of them,
    // so none can reach a run.
    void malformedScriptsDoNotCompile_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("empty reference") << "tell application \"X\"\n    return \nend tell";
        QTest::newRow("missing end tell") << "tell application \"X\"\n    return \"a\"";
        QTest::newRow("missing end try") << "tell application \"X\"\n    try\n        return \"a\"\nend tell";
        QTest::newRow("unterminated text") << "tell application \"X\"\n    return \"a\nend tell";
        QTest::newRow("unknown statement") << "tell application \"X\"\n    do shell script \"rm -rf ~\"\nend tell";
        QTest::newRow("unknown property") << "tell application \"X\"\n    return path of front window\nend tell";
        QTest::newRow("undefined variable") << "tell application \"X\"\n    return u & \"|||\"\nend tell";
        QTest::newRow("reference outside tell") << "return name of front window";
        QTest::newRow("text after the name") << "tell application \"X\" & \"Y\"\n    return \"a\"\nend tell";
        QTest::newRow("stray end") << "end tell";
        QTest::newRow("bad escape") << "tell application \"X\\q\"\n    return \"a\"\nend tell";
    }
    void malformedScriptsDoNotCompile()
    {
        QFETCH(QString, source);
        FakeEnvironment environment;
        InterpretingScriptHost host(environment);
        QVERIFY(!host.compile(source));
    }

    // Outside a try, a missing window gives no answer at all instead of an error branch's text.
    // Once the window exists, even with an empty name, the same compiled script returns that empty
    // string.
    void errorOutsideTryGivesNoAnswer()
    {
        FakeEnvironment environment;
        InterpretingScriptHost host(environment);
        const auto script
            = host.compile(QStringLiteral("tell application \"X\"\n    return name of front window\nend tell"));
        QVERIFY(script);
        QCOMPARE(script->run(), std::optional<QString>());
        environment.m_windows.insert(QStringLiteral("X"), QString());
        QCOMPARE(script->run(), std::optional<QString>(QString()));
    }
};

TIDEWATCH_TEST_MAIN(TestScriptInterpreter)
#include "tst_scriptinterpreter.moc"
