/*
 * Checks how symbol icons resolve against icon themes: a symbolic theme icon is painted in one
 * requested colour, while a full-colour theme icon is ignored in favour of the symbol's own
 * drawing. initTestCase writes a small scalable theme into a temporary directory and makes it the
 * only search path. init selects that theme before each case, and cleanupTestCase restores the
 * saved search paths and clears the theme name. One case instead points the search paths at the
 * system icon themes, then checks every symbol and saves a contact sheet of them.
 */
#include "support/Styles.h"
#include "support/TestMain.h"
#include "views/common/Colors.h"
#include "views/common/SymbolIcons.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The theme directory name, used both as the folder under the temporary root and as the name
// passed to QIcon::setThemeName.
const QString fixtureTheme = QStringLiteral("tidewatch-fixture");
// The tint differs from the fixture's grey SVG fill, so a correctly tinted pixel shows that the
// colour was applied.
const QColor tint(0x20, 0xa0, 0x40);

// A full-colour icon: four coloured quarters, no transparency.
QImage fullColour()
{
    // An uninitialised ARGB image is fully covered by the four 16×16 fills, so every pixel ends up
    // opaque.
    QImage image(32, 32, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 16, 16, Qt::red);
    painter.fillRect(16, 0, 16, 16, Qt::blue);
    painter.fillRect(0, 16, 16, 16, Qt::yellow);
    painter.fillRect(16, 16, 16, 16, Qt::white);
    return image;
}

// A symbolic icon, scalable as the themes' are: a dark grey shape on the
// left half, the right half clear.
const QByteArray symbolic = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                            "<rect x=\"0\" y=\"0\" width=\"8\" height=\"16\" fill=\"#2e3436\"/></svg>";

// Renders at the given logical size and device scale, then converts to ARGB32 so that pixel reads
// and image equality are comparable across cases.
QImage imageOf(const QIcon &icon, int size, qreal scale = 1.0)
{
    return icon.pixmap(QSize(size, size), scale).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The symbols under an icon theme made for the test: a full-colour theme icon
// is never painted over in one colour, a symbolic one is.
class TestSymbolIcons : public QObject
{
    Q_OBJECT

    QTemporaryDir m_themes;
    // The search paths in effect before the test, restored in cleanupTestCase.
    QStringList m_searchPaths;

private slots:
    void initTestCase()
    {
        QVERIFY(m_themes.isValid());
        // The symbolic fixtures are SVG files, so without SVG image support the themed cases could
        // not load them.
        QVERIFY2(QImageReader::supportedImageFormats().contains("svg"), "Qt's SVG module is missing (scripts/setup)");
        QDir root(m_themes.path());
        QVERIFY(root.mkpath(fixtureTheme + QStringLiteral("/scalable/actions")));
        QFile index(root.filePath(fixtureTheme + QStringLiteral("/index.theme")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        // A single scalable directory spanning sizes 8 to 512 lets one 16-pixel file serve every
        // requested size.
        index.write("[Icon Theme]\nName=Fixture\nDirectories=scalable/actions\n\n"
                    "[scalable/actions]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n");
        index.close();
        const QDir icons(root.filePath(fixtureTheme + QStringLiteral("/scalable/actions")));
        // "trash": a full-colour icon only. "pencil": the same, which icon
        // loaders also hand out when "document-edit-symbolic" is asked for.
        // "chevron.left": both kinds. "plus": a symbolic icon only. "timer"'s
        // icon is missing.
        for (const char *name : {"user-trash", "document-edit", "go-previous"})
            QVERIFY(fullColour().save(icons.filePath(QLatin1String(name) + QStringLiteral(".png"))));
        // Only the previous-arrow and add icons get a -symbolic SVG; the trash and edit icons
        // exist only as full-colour PNGs.
        for (const char *name : {"go-previous-symbolic", "list-add-symbolic"}) {
            QFile svg(icons.filePath(QLatin1String(name) + QStringLiteral(".svg")));
            QVERIFY(svg.open(QIODevice::WriteOnly));
            svg.write(symbolic);
        }
        // The search paths are replaced after the files exist, so theme lookups see the whole
        // fixture at once.
        m_searchPaths = QIcon::themeSearchPaths();
        QIcon::setThemeSearchPaths({m_themes.path()});
    }

    void cleanupTestCase()
    {
        QIcon::setThemeName({});
        QIcon::setThemeSearchPaths(m_searchPaths);
    }

    void init() { QIcon::setThemeName(fixtureTheme); }

    void tintsOnlySymbolicIcons_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("fromTheme");
        QTest::newRow("full-colour icon only") << QStringLiteral("trash") << false;
        QTest::newRow("full-colour icon, asked for as symbolic") << QStringLiteral("pencil") << false;
        QTest::newRow("full-colour and symbolic icons") << QStringLiteral("chevron.left") << true;
        QTest::newRow("symbolic icon only") << QStringLiteral("plus") << true;
        QTest::newRow("no icon") << QStringLiteral("timer") << false;
    }
    void tintsOnlySymbolicIcons()
    {
        QFETCH(QString, symbol);
        QFETCH(bool, fromTheme);
        // The reference image is drawn with no theme set, which gives the symbol's own drawing,
        // and the fixture theme is then restored.
        QIcon::setThemeName({});
        const QImage glyph = imageOf(tintedSymbolIcon(symbol, tint), 16);
        QIcon::setThemeName(fixtureTheme);

        // fromTheme is true only for symbols whose symbolic SVG exists, namely chevron.left and
        // plus.
        QCOMPARE(hasSymbolicThemeIcon(symbol), fromTheme);
        const QImage made = imageOf(tintedSymbolIcon(symbol, tint), 16);
        // A symbol with only a full-colour icon or no icon must match the no-theme drawing pixel
        // for pixel, so the PNG's quarters never show through.
        if (!fromTheme) {
            // The drawn glyph, exactly as without a theme.
            QCOMPARE(made, glyph);
            return;
        }
        // The symbolic shape in the colour, nothing of the full-colour icon.
        QCOMPARE(made.size(), QSize(16, 16));
        // The SVG rect covers x 0–7 of 16, so column 2 must be exactly the tint and column 13
        // fully transparent.
        for (int y = 0; y < 16; ++y) {
            QCOMPARE(made.pixelColor(2, y), tint);
            QCOMPARE(made.pixelColor(13, y).alpha(), 0);
        }
    }

    void aSymbolicIconIsSharpAtAnySizeAndScale_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("caption height") << 17 << 1.0;
        QTest::newRow("caption height, doubled screen") << 17 << 2.0;
        QTest::newRow("large") << 48 << 1.0;
    }
    // Worked example: 17 at scale 2 gives a 34×34 pixmap, with the tint checked at (4,17) and
    // transparency at (29,17). This shows the SVG is rendered at device pixels, not scaled up from
    // a small bitmap.
    void aSymbolicIconIsSharpAtAnySizeAndScale()
    {
        QFETCH(int, size);
        QFETCH(qreal, scale);
        const QPixmap pixmap = tintedSymbolIcon(QStringLiteral("plus"), tint).pixmap(QSize(size, size), scale);
        const int pixels = qRound(size * scale);
        QCOMPARE(pixmap.size(), QSize(pixels, pixels));
        QCOMPARE(pixmap.devicePixelRatio(), scale);
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.pixelColor(pixels / 8, pixels / 2), tint);
        QCOMPARE(image.pixelColor(pixels - 1 - pixels / 8, pixels / 2).alpha(), 0);
    }

    void symbolIconTakesTheTextColour_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void symbolIconTakesTheTextColour()
    {
        QFETCH(bool, dark);
        // With no colour passed, symbolIcon uses the current style's label colour, in light and
        // dark alike; the light style is restored afterwards.
        useStyle(dark);
        QCOMPARE(imageOf(symbolIcon(QStringLiteral("chevron.left")), 16).pixelColor(2, 8), Colors::label());
        useStyle(false);
    }

    // Every symbol, under the icon themes GNOME and KDE install and under
    // none, is one colour, the colour asked for: a theme's symbolic icon
    // painted in it or the symbol's own drawing, never an emoji font's
    // picture. Each shows something of a reasonable size. A sheet of them all
    // is saved for a person to look at.
    void everySymbolIsOneColourUnderEveryTheme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("dark");
        // The empty string stands for no theme; each of the three choices is run light and dark.
        for (const char *theme : {"Adwaita", "breeze", ""})
            for (const bool dark : {false, true})
                QTest::addRow("%s %s", *theme ? theme : "no theme", dark ? "dark" : "light")
                    << QString::fromLatin1(theme) << dark;
    }
    void everySymbolIsOneColourUnderEveryTheme()
    {
        QFETCH(QString, theme);
        QFETCH(bool, dark);
        QStringList systemPaths;
        // Icon themes are searched in each XDG data directory's icons folder, with the usual
        // default list when the variable is unset.
        for (const QString &dir : qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))
                                      .split(QLatin1Char(':'), Qt::SkipEmptyParts))
            systemPaths.append(dir + QStringLiteral("/icons"));
        QIcon::setThemeSearchPaths(systemPaths);
        // An empty theme name is replaced with a name that the system paths are presumably not
        // expected to contain.
        QIcon::setThemeName(theme.isEmpty() ? QStringLiteral("tidewatch-none") : theme);
        useStyle(dark);
        // The guard also runs when a QVERIFY returns early, so later cases still see the fixture
        // path and the light style.
        const auto restore = qScopeGuard([this] {
            QIcon::setThemeSearchPaths({m_themes.path()});
            useStyle(false);
        });
        QStringList names = symbolNames();
        names.sort();
        constexpr int cell = 84;
        constexpr int columns = 8;
        // The row count rounds up. For example, 20 names fill three rows of 84 pixels, giving an
        // 8×84 by 252 sheet.
        QImage sheet(columns * cell, int((names.size() + columns - 1) / columns) * cell, QImage::Format_ARGB32);
        sheet.fill(Colors::windowBackground());
        QPainter painter(&sheet);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
        painter.setPen(Colors::secondaryLabel());
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString &name = names.at(i);
            const QColor colour = Colors::label();
            for (const int size : {16, 32}) {
                const QImage image = imageOf(tintedSymbolIcon(name, colour), size, 2.0);
                // At scale 2, a logical size of 16 yields 32 device pixels.
                QCOMPARE(image.size(), QSize(2 * size, 2 * size));
                int inked = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x) {
                        const QColor pixel = image.pixelColor(x, y);
                        // Faint edge pixels carry too few bits of colour to compare.
                        if (pixel.alpha() < 96)
                            continue;
                        ++inked;
                        // Each channel may be off by at most 3 from the requested colour, which
                        // rules out multicoloured emoji pictures.
                        QVERIFY2(qAbs(pixel.red() - colour.red()) <= 3 && qAbs(pixel.green() - colour.green()) <= 3
                                && qAbs(pixel.blue() - colour.blue()) <= 3,
                            qPrintable(name + u" at "_s + QString::number(x) + u","_s + QString::number(y) + u": "_s
                                + pixel.name(QColor::HexArgb)));
                    }
                // Neither a speck nor a filled square.
                const int area = image.width() * image.height();
                // For 32×32 the area is 1024, so between 41 and 767 pixels must be inked.
                QVERIFY2(inked > area / 25 && inked < area * 3 / 4, qPrintable(name + u" "_s + QString::number(inked)));
            }
            const QRect box((i % columns) * cell, (i / columns) * cell, cell, cell);
            painter.drawPixmap(box.x() + 26, box.y() + 8, symbolIcon(name).pixmap(QSize(32, 32)));
            // The caption names the theme icon actually used, or "(drawn)" when the symbol fell
            // back to its own drawing.
            const QString source = hasSymbolicThemeIcon(name) ? symbolEntry(name).themeName : u"(drawn)"_s;
            painter.drawText(box.adjusted(2, 44, -2, 0), Qt::AlignHCenter | Qt::TextWordWrap, name + u"\n"_s + source);
        }
        painter.end();
        const QString file
            = u"symbols-%1-%2.png"_s.arg(theme.isEmpty() ? u"none"_s : theme.toLower(), dark ? u"dark"_s : u"light"_s);
        QVERIFY(sheet.save(QDir(QStringLiteral(TIDEWATCH_SCREENSHOTS)).filePath(file)));
    }

    void aNewThemeIsFollowed()
    {
        // init has set the fixture theme, so plus comes from its symbolic SVG here.
        const QImage themed = imageOf(tintedSymbolIcon(QStringLiteral("plus"), tint), 16);
        QIcon::setThemeName({});
        QVERIFY(!hasSymbolicThemeIcon(QStringLiteral("plus")));
        // The image must change once the theme is cleared, showing that a themed icon is not kept
        // after a theme switch.
        QVERIFY(imageOf(tintedSymbolIcon(QStringLiteral("plus"), tint), 16) != themed);
    }
};

TIDEWATCH_TEST_MAIN(TestSymbolIcons)
#include "tst_symbolicons.moc"
