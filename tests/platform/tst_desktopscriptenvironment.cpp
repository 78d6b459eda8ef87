#include "core/BrowserTracker.h"
#include "fakes/FakeAccessibility.h"
#include "fakes/FakePageReader.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/TestClock.h"
#include "platform/DesktopScriptEnvironment.h"
#include "support/TestMain.h"

Q_DECLARE_METATYPE(std::optional<TabInfo>)
Q_DECLARE_METATYPE(std::optional<BrowserPage>)

namespace {

constexpr qint64 browserPid = 4242;

// The tab reader as the program builds it, over a fake desktop: the real
// scripts, the real interpreter and the real script environment.
struct Desktop
{
    FakeWorkspace workspace;
    FakeAccessibility accessibility;
    FakePageReader pages;
    TestClock clock;
    DesktopScriptEnvironment environment {workspace, accessibility, pages, clock};
    InterpretingScriptHost scripts {environment};
    BrowserTracker tracker {scripts, workspace, clock};

    Desktop(const QString &name, const QString &bundleID)
    {
        workspace.setRunning({{name, bundleID, browserPid}, {QStringLiteral("Terminal"), QStringLiteral("t"), 7}});
        accessibility.setTitle(browserPid, QStringLiteral("Window title"));
    }
};

} // namespace

class TestDesktopScriptEnvironment : public QObject
{
    Q_OBJECT
private slots:
    // Chromium-family browsers tell their page; the others keep what their
    // scripts said before (window titles, Firefox's fixed URL, or nothing).
    void activeTab_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("bundleID");
        QTest::addColumn<std::optional<BrowserPage>>("page");
        QTest::addColumn<std::optional<TabInfo>>("tab");
        const BrowserPage github {QStringLiteral("http://www.github.com/acme/widgets"), QStringLiteral("acme/widgets")};
        const TabInfo githubTab {github.url, github.title, QStringLiteral("github.com")};
        const std::optional<BrowserPage> noPage;
        const std::optional<TabInfo> noTab;

        QTest::newRow("Chromium") << "Chromium"
                                  << "com.google.Chrome" << std::optional(github) << std::optional(githubTab);
        QTest::newRow("Brave") << "Brave Browser"
                               << "com.brave.Browser" << std::optional(github) << std::optional(githubTab);
        QTest::newRow("Chromium, no page") << "Chromium"
                                           << "com.google.Chrome" << noPage << noTab;
        QTest::newRow("host as given") << "Chromium"
                                       << "com.google.Chrome"
                                       << std::optional(BrowserPage {
                                              QStringLiteral("https://Docs.Example.ORG:8443/a?b#c"), QString()})
                                       << std::optional(TabInfo {QStringLiteral("https://Docs.Example.ORG:8443/a?b#c"),
                                              QString(), QStringLiteral("Docs.Example.ORG")});
        // Bars in a URL are escaped, so they cannot cut the answer short.
        QTest::newRow("bars in the URL") << "Chromium"
                                         << "com.google.Chrome"
                                         << std::optional(BrowserPage {
                                                QStringLiteral("http://a.example/x|||y|z"), QStringLiteral("T")})
                                         << std::optional(TabInfo {QStringLiteral("http://a.example/x%7C%7C%7Cy%7Cz"),
                                                QStringLiteral("T"), QStringLiteral("a.example")});
        const QString longTitle = QStringLiteral("line one\nline two\r\n") + QString(100000, QChar(0x00e9))
            + QStringLiteral("\u0000\uFFFD end");
        QTest::newRow("long title with line breaks")
            << "Chromium"
            << "com.google.Chrome" << std::optional(BrowserPage {QStringLiteral("https://example.org/"), longTitle})
            << std::optional(
                   TabInfo {QStringLiteral("https://example.org/"), longTitle, QStringLiteral("example.org")});
        QTest::newRow("Safari") << "Safari"
                                << "com.apple.Safari" << std::optional(github) << noTab;
        QTest::newRow("Firefox") << "Firefox"
                                 << "org.mozilla.firefox" << std::optional(github)
                                 << std::optional(TabInfo {QStringLiteral("firefox://active"),
                                        QStringLiteral("Window title"), QStringLiteral("active")});
    }
    void activeTab()
    {
        QFETCH(QString, name);
        QFETCH(QString, bundleID);
        QFETCH(std::optional<BrowserPage>, page);
        QFETCH(std::optional<TabInfo>, tab);
        Desktop desktop(name, bundleID);
        if (page)
            desktop.pages.setPage(browserPid, *page);
        QCOMPARE(desktop.tracker.getActiveTab(bundleID), tab);
    }

    // A page that can no longer be told (the browser closed it or turned its
    // accessibility off) gives no tab at once, not the last one seen.
    void failedReadGivesNoTab()
    {
        Desktop desktop(QStringLiteral("Chromium"), QStringLiteral("com.google.Chrome"));
        desktop.pages.setPage(browserPid, {QStringLiteral("https://a.example/"), QStringLiteral("A")});
        QVERIFY(desktop.tracker.getActiveTab(QStringLiteral("com.google.Chrome")));
        desktop.pages.clear();
        desktop.clock.advance(BrowserTracker::cacheLifetime);
        QCOMPARE(desktop.tracker.getActiveTab(QStringLiteral("com.google.Chrome")), std::optional<TabInfo>());
        QCOMPARE(desktop.pages.reads(), 2);
    }

    // Two windows whose pages share a title are told apart by where each is
    // on the screen: each window's tab is its own page.
    void windowsOfOneTitleKeepTheirOwnTabs()
    {
        const QString chrome = QStringLiteral("com.google.Chrome");
        Desktop desktop(QStringLiteral("Chromium"), chrome);
        const BrowserPage github {QStringLiteral("https://github.com/dash"), QStringLiteral("Dashboard")};
        const BrowserPage gitlab {QStringLiteral("https://gitlab.com/dash"), QStringLiteral("Dashboard")};
        desktop.accessibility.setTitle(browserPid, QStringLiteral("Dashboard - Chromium"));
        desktop.accessibility.setBounds(1, QRect(10, 10, 1050, 780));
        desktop.accessibility.setBounds(2, QRect(20, 20, 1050, 780));
        desktop.pages.setPageAt(browserPid, QRect(10, 10, 1050, 780), github);
        desktop.pages.setPageAt(browserPid, QRect(20, 20, 1050, 780), gitlab);
        const QList<std::pair<quint64, QString>> steps {
            {1, "github.com"}, {2, "gitlab.com"}, {1, "github.com"}, {2, "gitlab.com"}};
        for (const auto &[window, site] : steps) {
            desktop.accessibility.setWindow(browserPid, window);
            const std::optional<TabInfo> tab = desktop.tracker.getActiveTab(chrome);
            QCOMPARE(tab ? tab->domain : QStringLiteral("no tab"), site);
            desktop.clock.advance(4.0);
        }
    }

    // Samples four seconds apart, each a step "READING EXPECTED": the window
    // shows page a or b and the reader tells it (its title becomes the
    // window's), shows no page (0), gives no answer (-), gives no answer with
    // another window of the browser focused (-w), or gives no answer while the
    // window's title already names page b (-b) or a (-a); "@N" after the
    // reading brings the browser's window N to the front first, "<" or ">"
    // sets the wall clock an hour back or forward first. The tab is a, b or
    // none (0).
    void unansweredReadKeepsTheWindowsTab_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("no answer keeps the tab") << QStringList {"a a", "- a", "- a", "a a"};
        QTest::newRow("a switch shows at the next answer") << QStringList {"a a", "- a", "b b", "- b"};
        QTest::newRow("no page is not kept") << QStringList {"a a", "0 0", "- 0", "b b"};
        QTest::newRow("another window does not inherit it") << QStringList {"a a", "-w 0", "- 0"};
        // Silent for 30 s after its last answer: the tab is no longer kept.
        QStringList hung {"a a"};
        for (int sample = 1; sample * 4 < 30; ++sample)
            hung << "- a";
        hung << "- 0"
             << "- 0"
             << "b b";
        QTest::newRow("a browser that stays hung") << hung;
        // The window already names another page: the old one is kept as
        // long as after any other answer (the answer that ends the silence
        // is told late; the records show it), 30 s from its last answer.
        QTest::newRow("silent after a change of title")
            << QStringList {"a a", "- a", "-b a", "-b a", "-b a", "-b a", "-b a", "-b a", "-b 0", "b b"};
        QTest::newRow("the title changed while answered") << QStringList {"a a", "b b", "- b", "- b"};
        QTest::newRow("silent again after the title changed") << QStringList {"a a", "-b a", "-b a", "- a", "a a"};
        // The hold lasts 30 s of time passing, whatever the wall clock says.
        QStringList back {"a a", "-< a"};
        for (int sample = 2; sample * 4 < 30; ++sample)
            back << "- a";
        back << "- 0"
             << "- 0";
        QTest::newRow("wall clock set back") << back;
        QTest::newRow("wall clock set forward") << QStringList {"a a", "-> a", "- a", "a a", "-> a"};
        // Two windows of the browser, each with its own page.
        QTest::newRow("each window keeps its own page")
            << QStringList {"a@1 a", "b@2 b", "-a@1 a", "-b@2 b", "- b", "a@1 a", "-b@2 b"};
    }
    void unansweredReadKeepsTheWindowsTab()
    {
        QFETCH(QStringList, steps);
        const QString chrome = QStringLiteral("com.google.Chrome");
        Desktop desktop(QStringLiteral("Chromium"), chrome);
        const QHash<QString, BrowserPage> pages {{"a", {"https://github.com/acme/widgets", "Widgets"}},
            {"b", {"https://github.com/acme/gadgets", "Gadgets"}}};
        const auto windowTitle = [&](const QString &page) { return pages.value(page).title + " - Chromium"; };
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QString &step = steps.at(i);
            QString reading = step.section(QLatin1Char(' '), 0, 0);
            const QString expected = step.section(QLatin1Char(' '), 1, 1);
            if (const qsizetype at = reading.indexOf(QLatin1Char('@')); at >= 0) {
                desktop.accessibility.setWindow(browserPid, reading.mid(at + 1).toULongLong());
                reading.truncate(at);
            }
            if (reading.endsWith(QLatin1Char('<')) || reading.endsWith(QLatin1Char('>'))) {
                desktop.clock.set(desktop.clock.now() + (reading.endsWith(QLatin1Char('<')) ? -3600 : 3600));
                reading.chop(1);
            }
            if (pages.contains(reading)) {
                desktop.pages.setPage(browserPid, pages.value(reading));
                desktop.accessibility.setTitle(browserPid, windowTitle(reading));
            } else if (reading == QLatin1String("0")) {
                desktop.pages.setReading(browserPid, PageReading::none());
            } else {
                desktop.pages.setUnanswered(browserPid);
            }
            if (reading == QLatin1String("-w"))
                desktop.accessibility.setWindow(browserPid, 2);
            if (reading.size() == 2 && reading.startsWith(QLatin1Char('-')) && pages.contains(reading.mid(1)))
                desktop.accessibility.setTitle(browserPid, windowTitle(reading.mid(1)));
            std::optional<TabInfo> tab;
            if (pages.contains(expected)) {
                const BrowserPage page = pages.value(expected);
                tab = TabInfo {page.url, page.title, QStringLiteral("github.com")};
            }
            QVERIFY2(desktop.tracker.getActiveTab(chrome) == tab, qPrintable(QStringLiteral("step %1").arg(i)));
            desktop.clock.advance(4.0);
        }
        QCOMPARE(desktop.pages.reads(), steps.size());
    }
};

TIDEWATCH_TEST_MAIN(TestDesktopScriptEnvironment)
#include "tst_desktopscriptenvironment.moc"
