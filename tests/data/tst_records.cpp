/*
 * Exercises the in-memory logic of the activity-record and category models through Qt data-driven
 * tests. It covers how a record's display title and subtitle come from its URL domain, window
 * title and app name, and which domains count as priority domains. It also covers the idle and
 * manual factories, hex colour parsing, productivity raw values, the seeded category table and the
 * day productivity ratio. Each slot ending in `_data` builds a table of rows. QTest runs the slot
 * of the same name without that suffix once per row, and that slot reads the columns back with
 * QFETCH.
 */
#include "data/models/ActivityRecord.h"
#include "data/models/AppSession.h"
#include "data/models/Category.h"
#include "support/TestMain.h"

using OptText = std::optional<QString>;
// Declares std::optional<QString> to Qt's meta-type system so it can be a QTest column type and be
// compared with QCOMPARE in the rows below.
Q_DECLARE_METATYPE(OptText)

namespace {

// Short form for an absent optional text, so table rows stay readable.
OptText none()
{
    return std::nullopt;
}

// Builds an optional text from a UTF-16 literal so rows can hold characters such as the middle dot
// and the dashes exactly; text(u"") gives a present optional, which differs from none().
OptText text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void displayTitleAndSubtitle_data()
    {
        QTest::addColumn<OptText>("domain");
        QTest::addColumn<OptText>("title");
        QTest::addColumn<QString>("expectedTitle");
        QTest::addColumn<OptText>("expectedSubtitle");

        QTest::newRow("no domain, title") << none() << text(u"main.cpp - Editor") << "main.cpp - Editor" << none();
        QTest::newRow("no domain, no title") << none() << none() << "Terminal" << none();
        QTest::newRow("empty domain is no domain") << text(u"") << text(u"") << "Terminal" << none();
        QTest::newRow("priority, suffix removed")
            << text(u"www.youtube.com") << text(u"Lecture 3 - YouTube") << "Lecture 3" << text(u"youtube.com");
        QTest::newRow("priority, empty title")
            << text(u"github.com") << text(u"") << "github.com" << text(u"github.com");
        // A sub-domain of a listed domain is a priority domain too, and the subtitle keeps the
        // whole sub-domain.
        QTest::newRow("priority sub-domain") << text(u"team.atlassian.net") << text(u"ABC-12 Fix login")
                                             << "ABC-12 Fix login" << text(u"team.atlassian.net");
        // "notgithub.com" ends with "github.com" but not with ".github.com", so it falls under the
        // non-priority rule.
        QTest::newRow("letters without dot are not priority") << text(u"notgithub.com") << text(u"Home - Google Chrome")
                                                              << "notgithub.com" << text(u"Home - Google Chrome");
        QTest::newRow("non-priority keeps raw title as subtitle")
            << text(u"www.example.org") << text(u"Example - Safari") << "example.org" << text(u"Example - Safari");
        QTest::newRow("non-priority without title") << text(u"example.org") << none() << "example.org" << none();
        QTest::newRow("prefix removed once") << text(u"www.www.example.org") << none() << "www.example.org" << none();
        QTest::newRow("capital prefix stays")
            << text(u"WWW.example.org") << text(u"x") << "WWW.example.org" << text(u"x");
        // The domain is compared as given, so "GitHub.com" is not matched against the lower-case
        // list and keeps the raw title as its subtitle.
        QTest::newRow("domain matched case-sensitively")
            << text(u"GitHub.com") << text(u"repo \u00B7 GitHub") << "GitHub.com" << text(u"repo \u00B7 GitHub");
        // A single suffix is removed: " - Google Chrome" goes, while the " - YouTube" now left at
        // the end stays.
        QTest::newRow("only the first listed suffix goes")
            << text(u"youtube.com") << text(u"Song - YouTube - Google Chrome") << "Song - YouTube"
            << text(u"youtube.com");
        QTest::newRow("middle dot") << text(u"github.com") << text(u"owner/repo \u00B7 GitHub") << "owner/repo"
                                    << text(u"github.com");
        QTest::newRow("em dash") << text(u"medium.com") << text(u"Essay \u2014 Medium") << "Essay"
                                 << text(u"medium.com");
        // The separator is matched character for character: an en dash before "Firefox" is cut,
        // but the plain hyphen in the next row is not, so "Paper - Firefox" stays whole.
        QTest::newRow("en dash") << text(u"arxiv.org") << text(u"Paper \u2013 Firefox") << "Paper"
                                 << text(u"arxiv.org");
        QTest::newRow("hyphen is not en dash")
            << text(u"arxiv.org") << text(u"Paper - Firefox") << "Paper - Firefox" << text(u"arxiv.org");
        // A title that is only spaces and a suffix trims to an empty title; it does not fall back
        // to the domain.
        QTest::newRow("title only a suffix")
            << text(u"youtube.com") << text(u"   - YouTube") << "" << text(u"youtube.com");
        // Trailing spaces after " - YouTube" mean the title no longer ends with the suffix, so
        // nothing is cut and only the trim applies.
        QTest::newRow("spaces after suffix hide it")
            << text(u"youtube.com") << text(u"Clip - YouTube  ") << "Clip - YouTube" << text(u"youtube.com");
        // The leading no-break space and tab are removed, but the line break left before the cut
        // suffix is kept, giving "A\n".
        QTest::newRow("trim keeps line breaks, drops no-break space") << text(
            u"youtube.com") << text(u"\u00A0\tA\n - YouTube") << "A\n" << text(u"youtube.com");
    }
    void displayTitleAndSubtitle()
    {
        QFETCH(OptText, domain);
        QFETCH(OptText, title);
        QFETCH(QString, expectedTitle);
        QFETCH(OptText, expectedSubtitle);
        // Every row uses the app name "Terminal", which is the title expected whenever neither the
        // domain nor the window title supplies one.
        ActivityRecord r;
        r.appName = QStringLiteral("Terminal");
        r.urlDomain = domain;
        r.windowTitle = title;
        QCOMPARE(r.displayTitle(), expectedTitle);
        QCOMPARE(r.displaySubtitle(), expectedSubtitle);
    }

    void everyPriorityDomainAndItsSubdomainsCount()
    {
        const QStringList &domains = ActivityRecord::titlePriorityDomains();
        QCOMPARE(domains.size(), 12);
        for (const QString &d : domains) {
            QVERIFY2(d == d.toLower() && !d.startsWith(QLatin1String("www.")), qPrintable(d));
            QVERIFY(ActivityRecord::isPriorityDomain(d));
            QVERIFY(ActivityRecord::isPriorityDomain(QStringLiteral("a.") + d));
            // "m.youtube.com" is itself a sub-domain of another member.
            const bool nested = std::any_of(
                domains.begin(), domains.end(), [&](const QString &e) { return d.endsWith(QStringLiteral(".") + e); });
            QCOMPARE(ActivityRecord::isPriorityDomain(QStringLiteral("a") + d), nested);
        }
    }

    // idle(start) builds an away record with id -1, the title "Away / Break" and category 15
    // unless a second argument names another (21 below). It has confidence 1, is approved, not
    // manual and awaiting no approval, has no end time, URL or notes, and has a duration of 0.
    void idleFactory()
    {
        const ActivityRecord r = ActivityRecord::idle(1000.25);
        QVERIFY(r.isIdle());
        QCOMPARE(r.id, -1);
        QCOMPARE(r.windowTitle, OptText(QStringLiteral("Away / Break")));
        QCOMPARE(r.displayTitle(), QStringLiteral("Away / Break"));
        QCOMPARE(r.displaySubtitle(), none());
        QCOMPARE(r.categoryID, std::optional<qint64>(15));
        QCOMPARE(r.confidence, 1.0);
        QVERIFY(!r.needsApproval && r.isApproved && !r.isManual);
        QCOMPARE(r.startTime, 1000.25);
        QVERIFY(!r.endTime && !r.bundleID && !r.url && !r.urlDomain && !r.notes);
        QCOMPARE(r.durationSeconds, 0);
        QCOMPARE(ActivityRecord::idle(5, 21).categoryID, std::optional<qint64>(21));

        // isIdle depends on the app name "Away" alone, compared case-sensitively; a URL domain
        // does not change it.
        ActivityRecord other;
        other.appName = QStringLiteral("Away");
        other.urlDomain = QStringLiteral("github.com");
        QVERIFY(other.isIdle());
        other.appName = QStringLiteral("away");
        QVERIFY(!other.isIdle());
    }

    // The duration of a manual record is end minus start, truncated to whole seconds and never
    // below zero. For example, 190.9 - 100 = 90.9 gives 90, and an end before the start gives 0.
    void manualFactory_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("duration");
        QTest::newRow("truncates") << 100.0 << 190.9 << 90;
        QTest::newRow("end before start") << 500.5 << 400.0 << 0;
        QTest::newRow("equal") << 7.0 << 7.0 << 0;
    }
    void manualFactory()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(int, duration);
        // The label fills both appName and windowTitle. The notes are passed as an empty QString.
        const ActivityRecord r = ActivityRecord::manual(start, end, 4, QStringLiteral("Reading group"), QString());
        QCOMPARE(r.durationSeconds, duration);
        QCOMPARE(r.startTime, start);
        QCOMPARE(r.endTime, std::optional<double>(end));
        QCOMPARE(r.appName, QStringLiteral("Reading group"));
        QCOMPARE(r.windowTitle, OptText(QStringLiteral("Reading group")));
        QCOMPARE(r.categoryID, std::optional<qint64>(4));
        QVERIFY(r.isManual && r.isApproved && !r.needsApproval);
        QCOMPARE(r.confidence, 1.0);
        QCOMPARE(r.id, -1);
        QVERIFY(!r.bundleID && !r.url && !r.urlDomain);
        // Empty notes stay empty text but are not shown.
        QCOMPARE(r.notes, OptText(QString()));
        QCOMPARE(r.displayNotes(), none());
        QCOMPARE(r.displaySubtitle(), none());
    }

    // The rows pin down colorFromHex. Surrounding whitespace, one "#", whitespace after it and a
    // "0x" or "0X" prefix are skipped. Hex digits are then read up to the first non-hex character,
    // and the low 24 bits give red, green and blue. Input with no leading hex digit gives opaque
    // black.
    void colorFromHex_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QColor>("expected");
        const QColor black(0, 0, 0);
        QTest::newRow("plain") << "#AEAEB2" << QColor(174, 174, 178);
        QTest::newRow("lower case") << "#aeaeb2" << QColor(174, 174, 178);
        QTest::newRow("spaces and line break around") << "  #AEAEB2\n" << QColor(174, 174, 178);
        QTest::newRow("no hash") << "AEAEB2" << QColor(174, 174, 178);
        QTest::newRow("0x after hash") << "#0xAEAEB2" << QColor(174, 174, 178);
        QTest::newRow("0X without hash") << "0XAEAEB2" << QColor(174, 174, 178);
        QTest::newRow("space after hash") << "# \tAEAEB2" << QColor(174, 174, 178);
        QTest::newRow("two hashes") << "##AEAEB2" << black;
        // "#FFF" is read as the number 0xFFF and not expanded: red 0, green 0x0F = 15, blue 0xFF =
        // 255.
        QTest::newRow("three digits not expanded") << "#FFF" << QColor(0, 15, 255);
        // 0x11AEAEB2 keeps only its low 24 bits, 0xAEAEB2.
        QTest::newRow("eight digits keep the last six") << "#11AEAEB2" << QColor(174, 174, 178);
        // Reading stops at "G", so only 0x12 = 18 is taken, which lands in blue.
        QTest::newRow("stops at a non-digit") << "#12G456" << QColor(0, 0, 18);
        QTest::newRow("sign is not a digit") << "#-FF" << black;
        QTest::newRow("empty") << "" << black;
        QTest::newRow("hash alone") << "#" << black;
        QTest::newRow("named colour is not hex") << "red" << black;
        // Sixteen hex digits still fit, as the last row shows. Seventeen overflow and saturate to
        // all one bits, so the low 24 bits give white; the decimal-looking digits in the next row
        // overflow the same way.
        QTest::newRow("overflow gives all bits") << "#FFFFFFFFFFFFFFFFF" << QColor(255, 255, 255);
        QTest::newRow("overflow of other digits") << "123456789012345678" << QColor(255, 255, 255);
        QTest::newRow("sixteen digits fit") << "#00000000001234AB" << QColor(0x12, 0x34, 0xAB);
    }
    void colorFromHex()
    {
        QFETCH(QString, hex);
        QFETCH(QColor, expected);
        const QColor c = ::colorFromHex(hex);
        QCOMPARE(c, expected);
        // Every parsed colour, black included, is fully opaque.
        QCOMPARE(c.alpha(), 255);
        // An sRGB colour: equal to its own RGB conversion (QColor compares the colour model too).
        QCOMPARE(c.toRgb(), c);
    }

    // The raw values 1, 0 and -1 map to productive, neutral and unproductive, any other value
    // gives an empty optional, and rawValue maps back.
    void productivityFromRaw()
    {
        using P = Category::Productivity;
        QCOMPARE(Category::productivityFromRaw(1), std::optional<P>(P::productive));
        QCOMPARE(Category::productivityFromRaw(0), std::optional<P>(P::neutral));
        QCOMPARE(Category::productivityFromRaw(-1), std::optional<P>(P::unproductive));
        for (qint64 other : {2, -2, 5, 256 + 1})
            QCOMPARE(Category::productivityFromRaw(other), std::optional<P>());
        QCOMPARE(Category::rawValue(P::unproductive), -1);
    }

    // The expected seed table. The lambda numbers the rows from 1 in call order, so the order of
    // the calls below is the id order. Each icon is built from a list of code points with
    // fromUcs4.
    void seededCategories_data()
    {
        using P = Category::Productivity;
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("productivity");
        qint64 id = 0;
        const auto row = [&id](const char16_t *name, const char16_t *color, QList<char32_t> icon, P p) {
            // QTest row tags are C strings, so the category name is converted to UTF-8 for the
            // tag.
            QTest::newRow(QString::fromUtf16(name).toUtf8().constData())
                << ++id << QString::fromUtf16(name) << QString::fromUtf16(color)
                << QString::fromUcs4(icon.constData(), icon.size()) << int(p);
        };
        row(u"Coding", u"#34C759", {0x1F4BB}, P::productive);
        row(u"Terminal", u"#30B0C7", {0x2328, 0xFE0F}, P::productive);
        row(u"Writing", u"#AF52DE", {0x270D, 0xFE0F}, P::productive);
        row(u"Learning", u"#FF9F0A", {0x1F4DA}, P::productive);
        row(u"Email", u"#007AFF", {0x1F4E7}, P::productive);
        row(u"Communication", u"#FFD60A", {0x1F4AC}, P::productive);
        row(u"Planning", u"#32ADE6", {0x1F4CB}, P::productive);
        row(u"Design", u"#FF375F", {0x1F3A8}, P::productive);
        row(u"AI Tools", u"#5E5CE6", {0x1F916}, P::productive);
        row(u"Reading", u"#A2845E", {0x1F4D6}, P::productive);
        row(u"Research", u"#6C6C70", {0x1F50D}, P::productive);
        row(u"Music", u"#FF2D55", {0x1F3B5}, P::neutral);
        row(u"System", u"#8E8E93", {0x2699, 0xFE0F}, P::neutral);
        row(u"Files", u"#FF9500", {0x1F4C1}, P::neutral);
        row(u"Away / Break", u"#8E8E93", {0x2615}, P::neutral);
        row(u"Entertainment", u"#FF3B30", {0x1F3AC}, P::unproductive);
        row(u"Social Media", u"#FF6B35", {0x1F4F1}, P::unproductive);
        row(u"Shopping", u"#FF3B30", {0x1F6CD, 0xFE0F}, P::unproductive);
        row(u"Gaming", u"#BF5AF2", {0x1F3AE}, P::unproductive);
        row(u"Timepass", u"#C7C7CC", {0x1F634}, P::unproductive);
        row(u"Other", u"#AEAEB2", {0x2753}, P::neutral);
    }
    // Each row is checked against seeded().at(id - 1), so seeded() must hold exactly 21 categories
    // in id order. Each of them must be a top-level system category whose sortOrder equals its id,
    // and no name, colour or icon may contain a single quote.
    void seededCategories()
    {
        QFETCH(QString, name);
        QFETCH(QString, color);
        QFETCH(QString, icon);
        QFETCH(int, productivity);
        const QList<Category> &seeded = Category::seeded();
        QCOMPARE(seeded.size(), 21);
        QFETCH(qint64, id);
        const Category &c = seeded.at(id - 1);
        QCOMPARE(c.id, id);
        QCOMPARE(c.name, name);
        QCOMPARE(c.colorHex, color);
        QCOMPARE(c.icon, icon);
        QCOMPARE(int(c.productivity), productivity);
        QCOMPARE(c.parentID, std::optional<qint64>());
        QVERIFY(c.isSystem);
        QCOMPARE(qint64(c.sortOrder), c.id);
        QVERIFY(!c.name.contains(u'\'') && !c.colorHex.contains(u'\'') && !c.icon.contains(u'\''));
    }

    // awayID and otherID index seeded() from one. Index 20 is the 21st and last entry, "Other",
    // whose "#AEAEB2" parses to (174, 174, 178).
    void seedRowsAreInTheirFixedOrder()
    {
        const QList<Category> &seeded = Category::seeded();
        QCOMPARE(seeded.at(Category::awayID - 1).name, QStringLiteral("Away / Break"));
        QCOMPARE(seeded.at(Category::otherID - 1).name, QStringLiteral("Other"));
        QCOMPARE(seeded.at(20).color(), QColor(174, 174, 178));
    }

    // The ratio is productive seconds over total seconds; the braces fill date, total, productive
    // and per-category seconds in that order. For example, {0, 400, 100} gives 100 / 400 = 0.25,
    // and a default summary with a zero total gives 0 instead of dividing by zero.
    void productivityRatio()
    {
        QCOMPARE(DaySummary {}.productivityRatio(), 0.0);
        QCOMPARE((DaySummary {0, 600, 600, {}}).productivityRatio(), 1.0);
        QCOMPARE((DaySummary {0, 400, 100, {}}).productivityRatio(), 0.25);
    }
};

TIDEWATCH_TEST_MAIN(TestRecords)
#include "tst_records.moc"
