/*
 * Data-driven tests pin down how CategoryEngine turns a sample (app name, optional bundle
 * identifier, window title, URL and domain) into a category ID and a confidence. Each test builds
 * a fresh engine, optionally gives it learned rules through setLearnedRules, calls classify and
 * compares both fields, so a change to a table entry, the stage order or a confidence constant
 * shows up here. Rows use opt(), where "-" means std::nullopt and "" means a present but empty
 * string; the engine treats the two alike for domain and bundle. tableInvariants checks the sizes
 * and entry shape of the static RuleTables, and the last test shows that replaced rules take
 * effect on the next classify call.
 */
#include <optional>

#include <QSet>
#include <QTest>

#include "core/CategoryEngine.h"
#include "core/RuleTables.h"
#include "support/TestMain.h"

using namespace Qt::StringLiterals;
using OptText = std::optional<QString>;

// Registers std::optional<QString> with Qt's meta-type system so that QTest data columns can carry
// it and QFETCH can read it back.
Q_DECLARE_METATYPE(OptText)

namespace {

// "-" in a data row stands for an absent value.
OptText opt(const char *text)
{
    // The comparison is byte-wise, so only the one-character string "-" becomes absent; "" stays a
    // present, empty QString, which rows use to show that empty counts as absent.
    if (QByteArrayView(text) == "-")
        return std::nullopt;
    return QString::fromUtf8(text);
}

// Learned rules for the stages rows that set withRules; each entry is rule type, key and the
// category it assigns. Several keys overlap built-in table entries (a known domain, a known bundle
// identifier, a browser app name), so a row can show the learned rule winning at 0.99. The
// app_name rule with an empty QString key maps an empty app name to 13.
QList<LearnedRule> someRules()
{
    return {
        {u"domain"_s, u"github.com"_s, 7},
        {u"domain"_s, u"old.reddit.com"_s, 10},
        {u"bundle_id"_s, u"com.apple.Terminal"_s, 3},
        {u"app_name"_s, u"Firefox"_s, 11},
        {u"app_name"_s, QString(), 13},
        {u"url"_s, u"https://www.youtube.com/watch?v=abc"_s, 4},
        {u"title"_s, u"Rust in production"_s, 4},
        // Rules that would apply if the sample were of the other kind.
        {u"domain"_s, u"reddit.com"_s, 1},
        {u"url"_s, u"https://news.example.org/a"_s, 2},
        {u"title"_s, u"Inbox"_s, 2},
    };
}

} // namespace

// QtTest runs each private slot as a test function; a slot ending in _data fills the rows that its
// same-named test then runs once per row.
class TestCategoryEngine : public QObject
{
    Q_OBJECT

private slots:
    void stages_data();
    void stages();
    void learnedRuleCaseAndFirstMatch();
    void approvalThreshold_data();
    void approvalThreshold();
    void videoSite_data();
    void videoSite();
    void tableOrder_data();
    void tableOrder();
    void domainBoundary_data();
    void domainBoundary();
    void tableInvariants();
    void replacedRulesTakeEffectNextCall();
};

// The rows follow the classification stages in order: learned rules first, then the built-in
// tables by domain, bundle prefix, app name and window title, then the fallback. A mixed-content
// domain consults only url and title rules. The expected confidence shows which stage answered.
// Learned rules give 0.99 in every row here, and the fallback gives 0.30 for an unknown app,
// against 0.40 for a browser app with no usable domain.
void TestCategoryEngine::stages_data()
{
    QTest::addColumn<bool>("withRules");
    QTest::addColumn<QString>("app");
    QTest::addColumn<OptText>("bundle");
    QTest::addColumn<OptText>("title");
    QTest::addColumn<OptText>("url");
    QTest::addColumn<OptText>("domain");
    QTest::addColumn<qint64>("category");
    QTest::addColumn<double>("confidence");

    // Learned rules beat the built-in tables.
    QTest::newRow("learned domain beats table")
        << true << u"Firefox"_s << opt("-") << opt("Code") << opt("-") << opt("github.com") << 7ll << 0.99;
    // Without rules this bundle identifier matches the prefix table and gives 2 at 0.99 (see
    // "bundle before app name"); the learned bundle_id rule gives 3 instead.
    QTest::newRow("learned bundle beats table")
        << true << u"Terminal"_s << opt("com.apple.Terminal") << opt("-") << opt("-") << opt("-") << 3ll << 0.99;
    // unknown.test matches no domain entry; the learned app_name rule for the browser answers 11
    // before the app-name table is reached.
    QTest::newRow("learned app name beats browser row") << true << u"Firefox"_s << opt("org.mozilla.firefox")
                                                        << opt("-") << opt("-") << opt("unknown.test") << 11ll << 0.99;
    // An empty app name still matches the app_name rule whose key is an empty QString.
    QTest::newRow("empty app name rule") << true << QString() << opt("-") << opt("-") << opt("-") << opt("-") << 13ll
                                         << 0.99;
    // The same empty sample without rules falls through every stage to 21 at 0.30.
    QTest::newRow("empty app name, no rule")
        << false << QString() << opt("-") << opt("-") << opt("-") << opt("-") << 21ll << 0.30;
    // A mixed site ignores domain, bundle and app-name rules...
    QTest::newRow("mixed: url rule") << true << u"Firefox"_s << opt("-") << opt("Video")
                                     << opt("https://www.youtube.com/watch?v=abc") << opt("youtube.com") << 4ll << 0.99;
    // Mixed site with no matching URL rule: the title rule "Rust in production" answers.
    QTest::newRow("mixed: title rule") << true << u"Firefox"_s << opt("-") << opt("Rust in production")
                                       << opt("https://reddit.com/r/rust") << opt("reddit.com") << 4ll << 0.99;
    // reddit.com has a learned domain rule (1), but it is ignored on a mixed site, so the domain
    // table answers 17 at 0.88.
    QTest::newRow("mixed: domain rule ignored") << true << u"Firefox"_s << opt("-") << opt("Home")
                                                << opt("https://reddit.com/") << opt("reddit.com") << 17ll << 0.88;
    // Mixed-site detection ignores case: "Reddit.COM" behaves exactly like the previous row.
    QTest::newRow("mixed in capitals") << true << u"Firefox"_s << opt("-") << opt("Home") << opt("https://reddit.com/")
                                       << opt("Reddit.COM") << 17ll << 0.88;
    // ...and every other sample ignores url and title rules.
    QTest::newRow("not mixed: url and title rules ignored")
        << true << u"Mail"_s << opt("-") << opt("Inbox") << opt("https://news.example.org/a") << opt("-") << 5ll
        << 0.85;
    // A subdomain of a mixed site is not mixed: its domain rule counts.
    QTest::newRow("subdomain of mixed is not mixed")
        << true << u"Firefox"_s << opt("-") << opt("Home") << opt("-") << opt("old.reddit.com") << 10ll << 0.99;
    // Without rules the domain table still matches the subdomain through the reddit.com entry,
    // giving the same 17 at 0.88 as the bare host.
    QTest::newRow("subdomain of mixed, table")
        << false << u"Firefox"_s << opt("-") << opt("Home") << opt("-") << opt("old.reddit.com") << 17ll << 0.88;
    // Empty means absent for domain and bundle identifier.
    QTest::newRow("empty domain skips domain stage")
        << false << u"Firefox"_s << opt("") << opt("") << opt("") << opt("") << 21ll << 0.40;
    // An empty string is a prefix of every identifier; this row shows the prefix stage treats an
    // empty bundle as absent and still falls back to 0.30.
    QTest::newRow("empty bundle matches no prefix")
        << false << u"Unknown"_s << opt("") << opt("-") << opt("-") << opt("-") << 21ll << 0.30;
    // Stage order: domain, bundle prefix, app name, window title.
    QTest::newRow("domain before bundle") << false << u"Firefox"_s << opt("com.apple.Terminal") << opt("-") << opt("-")
                                          << opt("github.com") << 1ll << 0.92;
    // The bundle prefix answers 2 at 0.99 even though an app name is also given.
    QTest::newRow("bundle before app name")
        << false << u"Slack"_s << opt("com.apple.Terminal") << opt("-") << opt("-") << opt("-") << 2ll << 0.99;
    // main.rs would be picked up by the title stage, but the app-name table answers first with 2
    // at 0.90.
    QTest::newRow("app name before title")
        << false << u"Kitty"_s << opt("-") << opt("main.rs") << opt("-") << opt("-") << 2ll << 0.90;
    // The extension check ignores case, so "notes.TOML" counts as a code file and gives 1 at 0.80;
    // this bundle identifier matches no prefix.
    QTest::newRow("title extension") << false << u"Gedit"_s << opt("org.gnome.gedit") << opt("notes.TOML") << opt("-")
                                     << opt("-") << 1ll << 0.80;
    // The title does not end in the extension, yet it gives 1 at 0.80: the extension check matches
    // inside the title, so a web address in a title can match it.
    QTest::newRow("dot c in a web address")
        << false << u"Unknown"_s << opt("-") << opt("Visit example.com today") << opt("-") << opt("-") << 1ll << 0.80;
    // Neither the bundle, the app name nor the title matches anything, so the fallback answers 21
    // at 0.30.
    QTest::newRow("fallback") << false << u"Unknown"_s << opt("x.unknown") << opt("Hello") << opt("-") << opt("-")
                              << 21ll << 0.30;
}

// Each row gets a fresh engine, so rules set for one row never carry over to the next. QCOMPARE on
// doubles uses Qt's fuzzy comparison, so 0.92 matches the engine's constant exactly as written.
void TestCategoryEngine::stages()
{
    QFETCH(bool, withRules);
    QFETCH(QString, app);
    QFETCH(OptText, bundle);
    QFETCH(OptText, title);
    QFETCH(OptText, url);
    QFETCH(OptText, domain);
    QFETCH(qint64, category);
    QFETCH(double, confidence);

    CategoryEngine engine;
    if (withRules)
        engine.setLearnedRules(someRules());
    const ClassificationResult result = engine.classify(app, bundle, title, url, domain);
    QCOMPARE(result.categoryID, category);
    QCOMPARE(result.confidence, confidence);
}

// Checks two rules. Learned keys match exactly: a rule for "GitHub.com" does not catch
// "github.com", so the built-in table answers 1 at 0.92. With two rules for the same key, the
// first one given (3) wins over the later one (8). learnedRules still returns all three entries,
// the duplicate included.
void TestCategoryEngine::learnedRuleCaseAndFirstMatch()
{
    CategoryEngine engine;
    engine.setLearnedRules({{u"domain"_s, u"GitHub.com"_s, 9}, {u"domain"_s, u"intranet.test"_s, 3},
        {u"domain"_s, u"intranet.test"_s, 8}});
    // Learned keys match exactly; the table still knows the lower-cased domain.
    const auto r1 = engine.classify(u"Firefox"_s, std::nullopt, std::nullopt, std::nullopt, u"github.com"_s);
    QCOMPARE(r1.categoryID, 1);
    QCOMPARE(r1.confidence, 0.92);
    const auto r2 = engine.classify(u"Firefox"_s, std::nullopt, std::nullopt, std::nullopt, u"intranet.test"_s);
    QCOMPARE(r2.categoryID, 3);
    QCOMPARE(engine.learnedRules().size(), 3);
}

// needsApproval switches at exactly 0.65: 0.6499 still needs approval and 0.65 does not.
void TestCategoryEngine::approvalThreshold_data()
{
    QTest::addColumn<double>("confidence");
    QTest::addColumn<bool>("needsApproval");
    QTest::newRow("0.30") << 0.30 << true;
    QTest::newRow("0.6499") << 0.6499 << true;
    QTest::newRow("0.65") << 0.65 << false;
    QTest::newRow("0.99") << 0.99 << false;
}

void TestCategoryEngine::approvalThreshold()
{
    QFETCH(double, confidence);
    QFETCH(bool, needsApproval);
    // Builds a ClassificationResult directly from a category and a confidence, so only the
    // threshold is tested here, not the engine.
    QCOMPARE(ClassificationResult(1, confidence).needsApproval(), needsApproval);
}

// Rows for the video-site rule, which decides from the title. No title, an empty title or exactly
// "YouTube" gives 16 at 0.55. Any other title gives 16 at 0.45, unless its educational keywords
// outnumber its entertainment keywords, which gives 4 at 0.58. Keywords match regardless of case
// and are counted once each: "funny funny tutorial tutorial" is one of each, a tie, so it stays
// 16.
void TestCategoryEngine::videoSite_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<OptText>("title");
    QTest::addColumn<qint64>("category");
    QTest::addColumn<double>("confidence");

    QTest::newRow("no title") << u"youtube.com"_s << opt("-") << 16ll << 0.55;
    QTest::newRow("empty title") << u"youtube.com"_s << opt("") << 16ll << 0.55;
    QTest::newRow("bare site title") << u"youtube.com"_s << opt("YouTube") << 16ll << 0.55;
    // The bare-title check is exact, so the lower-case site name counts as an ordinary title, at
    // 0.45.
    QTest::newRow("site title other case") << u"youtube.com"_s << opt("youtube") << 16ll << 0.45;
    QTest::newRow("plain video") << u"youtube.com"_s << opt("Cats compilation") << 16ll << 0.45;
    QTest::newRow("one each is not educational") << u"youtube.com"_s << opt("Python tutorial reaction") << 16ll << 0.45;
    QTest::newRow("two educational, one entertainment")
        << u"youtube.com"_s << opt("Python Tutorial for beginners - funny") << 4ll << 0.58;
    // An educational keyword found inside "started" is enough: one educational keyword and no
    // entertainment keyword give 4.
    QTest::newRow("ted inside a word") << u"youtube.com"_s << opt("Getting started") << 4ll << 0.58;
    QTest::newRow("keyword counts once") << u"youtube.com"_s << opt("funny funny tutorial tutorial") << 16ll << 0.45;
    // "learn" at the very end of the title is not counted, so the keyword needs a trailing space
    // after it.
    QTest::newRow("trailing space needed") << u"youtube.com"_s << opt("I learn") << 16ll << 0.45;
    QTest::newRow("mobile host") << u"m.youtube.com"_s << opt("-") << 16ll << 0.55;
    QTest::newRow("short links") << u"youtu.be"_s << opt("Lecture 3") << 4ll << 0.58;
    QTest::newRow("subdomain") << u"music.youtube.com"_s << opt("Song") << 16ll << 0.45;
    QTest::newRow("capitals") << u"WWW.YouTube.com"_s << opt("-") << 16ll << 0.55;
}

void TestCategoryEngine::videoSite()
{
    QFETCH(QString, domain);
    QFETCH(OptText, title);
    QFETCH(qint64, category);
    QFETCH(double, confidence);

    CategoryEngine engine;
    const auto result = engine.classify(u"Firefox"_s, std::nullopt, title, std::nullopt, domain);
    QCOMPARE(result.categoryID, category);
    QCOMPARE(result.confidence, confidence);
    QVERIFY(result.needsApproval());
}

// Where one input matches more than one row of a table, the first row that matches wins; these
// rows pin that order and the matching rules of each table.
void TestCategoryEngine::tableOrder_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<OptText>("bundle");
    QTest::addColumn<OptText>("domain");
    QTest::addColumn<qint64>("category");
    QTest::addColumn<double>("confidence");

    // The learning section of the professional network is a path; the bare host is Research.
    QTest::newRow("professional network") << u"Firefox"_s << opt("-") << opt("linkedin.com") << 11ll << 0.72;
    // gist.github.com matches through the github.com entry at the same 0.92.
    QTest::newRow("subdomain") << u"Firefox"_s << opt("-") << opt("gist.github.com") << 1ll << 0.92;
    // An app name that matches both the notes row and the music row gets the notes row's 3.
    QTest::newRow("notes before music") << u"Music Notes"_s << opt("-") << opt("-") << 3ll << 0.80;
    // This name is matched by the browser row, and with no domain it ends at 21 with 0.40, like
    // the browser in the stages rows.
    QTest::newRow("archiver is a browser") << u"File Archiver"_s << opt("-") << opt("-") << 21ll << 0.40;
    // A vendor prefix covers every product identifier under it: 1 at 0.97.
    QTest::newRow("vendor prefix") << u"X"_s << opt("com.jetbrains.pycharm") << opt("-") << 1ll << 0.97;
    // Prefixes match by plain startsWith, so a longer identifier that merely begins with a mail
    // prefix still gives 5.
    QTest::newRow("prefix covers longer id") << u"X"_s << opt("com.apple.mailer") << opt("-") << 5ll << 0.99;
    // The prefix check is case-sensitive: a capital letter where the table has lower case misses
    // every prefix and falls back to 0.30.
    QTest::newRow("prefix is case-sensitive") << u"X"_s << opt("com.apple.Mail") << opt("-") << 21ll << 0.30;
    QTest::newRow("mail row before music row") << u"Spotify Mail"_s << opt("-") << opt("-") << 5ll << 0.85;
    // A subdomain of the office suite's entry, listed itself in the mail row, which comes first.
    QTest::newRow("mail row before office row") << u"Firefox"_s << opt("-") << opt("outlook.office.com") << 5ll << 0.95;
    // Ends in the letters of "x.com" but is a host of the streaming row.
    QTest::newRow("streaming host, not the social one") << u"Firefox"_s << opt("-") << opt("max.com") << 16ll << 0.97;
}

// No title or URL is passed, so only the domain, bundle-prefix and app-name stages can answer.
void TestCategoryEngine::tableOrder()
{
    QFETCH(QString, app);
    QFETCH(OptText, bundle);
    QFETCH(OptText, domain);
    QFETCH(qint64, category);
    QFETCH(double, confidence);

    CategoryEngine engine;
    const auto result = engine.classify(app, bundle, std::nullopt, std::nullopt, domain);
    QCOMPARE(result.categoryID, category);
    QCOMPARE(result.confidence, confidence);
}

// A domain matches an entry only when the entry is the whole domain or follows a full stop in it;
// otherwise the browser sample falls through to 21.
void TestCategoryEngine::domainBoundary_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<qint64>("category");

    // Entries match whole labels: dropbox.com does not end in the label x.com.
    QTest::newRow("dropbox.com") << u"dropbox.com"_s << 21ll;
    QTest::newRow("xbox.com") << u"xbox.com"_s << 21ll;
    QTest::newRow("fedex.com") << u"fedex.com"_s << 21ll;
    QTest::newRow("linux.com") << u"linux.com"_s << 21ll;
    QTest::newRow("notgithub.com") << u"notgithub.com"_s << 21ll;
    QTest::newRow("x.com") << u"x.com"_s << 17ll;
    QTest::newRow("api.x.com") << u"api.x.com"_s << 17ll;
    // A subdomain of an encyclopedia entry still matches it and gives 10.
    QTest::newRow("en.wikipedia.org") << u"en.wikipedia.org"_s << 10ll;
    // A label followed by a full stop keeps matching by plain ending.
    QTest::newRow("webmail label") << u"corp.webmail."_s << 5ll;
}

void TestCategoryEngine::domainBoundary()
{
    QFETCH(QString, domain);
    QFETCH(qint64, category);

    CategoryEngine engine;
    // Only the category is checked here.
    QCOMPARE(engine.classify(u"Firefox"_s, std::nullopt, std::nullopt, std::nullopt, domain).categoryID, category);
}

void TestCategoryEngine::tableInvariants()
{
    // QVERIFY2 and QCOMPARE return from the lambda, not from the test, so a bad entry records a
    // failure while the loops carry on to the other entries.
    auto checkEntry = [](QLatin1StringView entry) {
        QVERIFY2(!entry.isEmpty(), "empty entry");
        QCOMPARE(QString(entry).toLower(), QString(entry));
        QVERIFY2(!entry.startsWith("www."_L1), entry.data());
    };

    qsizetype domainEntries = 0;
    QSet<QString> rowTwelve;
    for (const auto &row : RuleTables::domainTable()) {
        domainEntries += qsizetype(row.domains.size());
        for (QLatin1StringView entry : row.domains)
            checkEntry(entry);
    }
    // 14 domain rows holding 113 entries in all; rowSizes lists each row's count in table order,
    // so an entry moved between rows is caught even when the total stays the same.
    QCOMPARE(RuleTables::domainTable().size(), 14u);
    QCOMPARE(domainEntries, 113);
    const QList<qsizetype> rowSizes {8, 12, 8, 12, 9, 4, 4, 9, 6, 7, 12, 11, 10, 1};
    for (int i = 0; i < rowSizes.size(); ++i)
        QCOMPARE(qsizetype(RuleTables::domainTable()[i].domains.size()), rowSizes[i]);
    // Row index 11 is collected so the mixed-domain check below can require each mixed site to be
    // one of its entries.
    for (QLatin1StringView entry : RuleTables::domainTable()[11].domains)
        rowTwelve.insert(QString(entry));

    // Each of the 55 prefixes must be non-empty, since an empty prefix would match every bundle
    // identifier.
    QCOMPARE(RuleTables::prefixTable().size(), 55u);
    for (const auto &row : RuleTables::prefixTable())
        QVERIFY(!row.prefix.isEmpty());

    qsizetype keywords = 0;
    for (const auto &row : RuleTables::keywordTable()) {
        keywords += qsizetype(row.keywords.size());
        for (QLatin1StringView k : row.keywords)
            checkEntry(k);
    }
    // 12 keyword rows holding 69 keywords in all.
    QCOMPARE(RuleTables::keywordTable().size(), 12u);
    QCOMPARE(keywords, 69);

    QCOMPARE(RuleTables::codeFileExtensions().size(), 21u);
    QCOMPARE(RuleTables::educationalKeywords().size(), 36u);
    QCOMPARE(RuleTables::entertainmentKeywords().size(), 16u);
    // Taking each list's address lets one braced list, and so one loop, cover all four lists; this
    // needs all four to have the same type.
    for (const auto *list : {&RuleTables::codeFileExtensions(), &RuleTables::educationalKeywords(),
             &RuleTables::entertainmentKeywords(), &RuleTables::videoSiteHosts()})
        for (QLatin1StringView k : *list)
            checkEntry(k);

    // Every mixed site is decided by the video-site rule or the social row.
    QCOMPARE(CategoryEngine::mixedContentDomains().size(), 8);
    for (const QString &d : CategoryEngine::mixedContentDomains()) {
        // The QByteArray returned by toLatin1 lives until the end of this statement, long enough
        // for checkEntry to read through the view.
        checkEntry(QLatin1StringView(d.toLatin1()));
        // A mixed domain must be either the video site's main domain or an entry of the social
        // row, so every mixed site keeps a table row or rule that can classify it.
        QVERIFY2(d == RuleTables::videoSiteMainDomain() || rowTwelve.contains(d), qPrintable(d));
    }
    QCOMPARE(RuleTables::videoSiteHosts().size(), 3u);
    // The first video host must be the main domain, and the second its "m." mobile form.
    QCOMPARE(RuleTables::videoSiteHosts().front(), RuleTables::videoSiteMainDomain());
    QCOMPARE(QString(RuleTables::videoSiteHosts()[1]), "m."_L1 + QString(RuleTables::videoSiteMainDomain()));
}

// setLearnedRules replaces the whole rule set. "Tool" starts at the fallback 21, a rule makes it 8
// on the very next call, and an empty list brings back 21.
void TestCategoryEngine::replacedRulesTakeEffectNextCall()
{
    CategoryEngine engine;
    auto classify = [&] { return engine.classify(u"Tool"_s, std::nullopt, std::nullopt, std::nullopt, std::nullopt); };
    QCOMPARE(classify().categoryID, 21);
    engine.setLearnedRules({{u"app_name"_s, u"Tool"_s, 8}});
    QCOMPARE(classify().categoryID, 8);
    engine.setLearnedRules({});
    QCOMPARE(classify().categoryID, 21);
}

TIDEWATCH_TEST_MAIN(TestCategoryEngine)
#include "tst_categoryengine.moc"
