/*
 * Checks the shared building blocks that views are made from: text bounding and elision, long
 * dates without the weekday, a loader that hands back only the newest result, category fallbacks,
 * colour contrast in both styles, and symbol icons. Most checks are data-driven, so a `_data` slot
 * adds columns and rows and the matching slot reads them back with `QFETCH` in the same order.
 * Tests that change global state, such as the style or the default locale, put it back so later
 * tests start from the light style and the C locale.
 */
#include "support/Styles.h"
#include "support/TestMain.h"
#include "views/common/CategoryLook.h"
#include "views/common/Colors.h"
#include "views/common/DateText.h"
#include "views/common/ElidedLabel.h"
#include "views/common/LatestLoad.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"

#include <QLabel>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

// The pieces every view is built from.
class TestViewKit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls `cleanup` after every test function, so a dark-style row never leaks into the
    // next test even when it fails partway.
    void cleanup() { useStyle(false); }

    void outsideTextIsBoundedBeforeLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("shownLength");
        QTest::newRow("short") << QStringLiteral("main.cpp - Kate") << qsizetype(15);
        // A string exactly at the limit is kept whole, with no ellipsis, because it does not
        // exceed `MaxShownChars`.
        QTest::newRow("at the limit") << QString(TextStyles::MaxShownChars, QLatin1Char('a'))
                                      << TextStyles::MaxShownChars;
        // The cut text plus its ellipsis totals exactly `MaxShownChars`, however long the input
        // is.
        QTest::newRow("a megabyte") << QString(1 << 20, QLatin1Char('x')) << TextStyles::MaxShownChars;
        // An emoji is two UTF-16 units: the cut must not leave half of one.
        QTest::newRow("emoji at the cut")
            << (QString(TextStyles::MaxShownChars - 2, QLatin1Char('a')) + QStringLiteral("😀😀😀"))
            << TextStyles::MaxShownChars - 1;
    }
    // Trace of the emoji row: the input has `MaxShownChars` - 2 + 6 units. Keeping `MaxShownChars`
    // - 1 units would end on a high surrogate, so that half is dropped. This leaves
    // `MaxShownChars` - 2 letters plus the ellipsis, which is `MaxShownChars` - 1.
    void outsideTextIsBoundedBeforeLayout()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, shownLength);
        // `makeLabel` hands back a bare pointer; the `unique_ptr` deletes that label when the test
        // ends.
        std::unique_ptr<QLabel> label(TextStyles::makeLabel(text, QFont(), Qt::black));
        ElidedLabel elided(text);
        // The label text, the elided text and the accessible name must all be bounded the same
        // way.
        for (const QString &shown : {label->text(), elided.text(), elided.accessibleName()}) {
            QCOMPARE(shown.size(), shownLength);
            QVERIFY(!shown.back().isHighSurrogate());
            // The ellipsis U+2026 appears only when the input is longer than the limit.
            QCOMPARE(shown.endsWith(QChar(0x2026)), text.size() > TextStyles::MaxShownChars);
        }
        // Only an upper bound is asserted for the tooltip, not an exact length.
        QVERIFY(TextStyles::plainToolTip(text).size() <= TextStyles::MaxShownChars);
    }

    void elidedLabelKeepsToItsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maximumLines");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        // 80 copies of "word" joined by single spaces; `trimmed` drops the last trailing space,
        // giving 399 characters.
        const QString longText = QStringLiteral("word ").repeated(80).trimmed();
        QTest::newRow("fits one line") << QStringLiteral("Kate") << 1 << 1 << false;
        QTest::newRow("long on one line") << longText << 1 << 1 << true;
        QTest::newRow("long on two lines") << longText << 2 << 2 << true;
        QTest::newRow("short on three lines") << QStringLiteral("Kate") << 3 << 1 << false;
        // With no spaces to break at, the two lines must be cut inside the word.
        QTest::newRow("one unbroken word on two lines") << QString(400, QLatin1Char('w')) << 2 << 2 << true;
    }
    void elidedLabelKeepsToItsLines()
    {
        QFETCH(QString, text);
        QFETCH(int, maximumLines);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        ElidedLabel label(text);
        label.setMaximumLines(maximumLines);
        // Lines are laid out for a width of 200 pixels; each one must fit within it.
        const QStringList shown = label.shownLines(200);
        QCOMPARE(shown.size(), lines);
        QCOMPARE(shown.last().endsWith(QChar(0x2026)), cut);
        for (const QString &line : shown)
            QVERIFY(label.fontMetrics().horizontalAdvance(line) <= 200);
        // The height follows the number of shown lines; for example, two lines give twice the
        // font's line spacing.
        QCOMPARE(label.heightForWidth(200), lines * label.fontMetrics().lineSpacing());
        // It never asks for the width of its text.
        QCOMPARE(label.sizeHint().width(), 0);
    }

    void longDateLeavesOutTheWeekday_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // The rows cover a weekday at the start with a comma or a space, a weekday at the end
        // after a comma, and one with no separator at all. They also cover a format with no
        // weekday, and `dd`, which must not be mistaken for `dddd`.
        QTest::newRow("leading, comma") << "dddd, MMMM d, yyyy"
                                        << "MMMM d, yyyy";
        QTest::newRow("leading, space") << "dddd d MMMM yyyy"
                                        << "d MMMM yyyy";
        QTest::newRow("german") << "dddd, d. MMMM yyyy"
                                << "d. MMMM yyyy";
        QTest::newRow("trailing") << "d MMMM yyyy, dddd"
                                  << "d MMMM yyyy";
        QTest::newRow("inside") << "yyyy年M月d日dddd"
                                << "yyyy年M月d日";
        QTest::newRow("none") << "d MMMM yyyy"
                              << "d MMMM yyyy";
        QTest::newRow("day digits stay") << "dd.MM.yyyy"
                                         << "dd.MM.yyyy";
    }
    void longDateLeavesOutTheWeekday()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(longDateFormatWithoutWeekday(format), expected);
    }

    void longDateInRealLocales_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        // Each locale renders 3 June 2026, and no expected text contains the weekday.
        QTest::newRow("en_US") << "en_US"
                               << "June 3, 2026";
        QTest::newRow("en_GB") << "en_GB"
                               << "3 June 2026";
        QTest::newRow("de_DE") << "de_DE"
                               << "3. Juni 2026";
        QTest::newRow("fr_FR") << "fr_FR"
                               << "3 juin 2026";
    }
    void longDateInRealLocales()
    {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        const QString text = longDateText(QDate(2026, 6, 3));
        // The default locale is restored before comparing, because a failing `QCOMPARE` returns at
        // once and would leave the locale changed.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(text, expected);
    }

    // Loads finish in the order the test opens their gates.
    void latestLoadDeliversOnlyTheNewestStarted_data()
    {
        QTest::addColumn<QList<int>>("finishOrder");
        QTest::newRow("older finishes last") << QList<int> {2, 1};
        QTest::newRow("older finishes first") << QList<int> {1, 2};
    }
    void latestLoadDeliversOnlyTheNewestStarted()
    {
        QFETCH(QList<int>, finishOrder);
        // Gates are indexed by load number, so index 0 is unused. Each semaphore starts with no
        // permits, so `acquire` blocks until the test releases that gate.
        QSemaphore gates[3];
        std::atomic<int> started = 0;
        std::atomic<int> finished = 0;
        QList<int> delivered;
        // Each load knows its number: the pool may start them in either order.
        const auto loadNumber = [&](int number) {
            // The number is captured by value so each load keeps its own; the gates and counters
            // are shared by reference.
            return [&, number] {
                ++started;
                gates[number].acquire();
                ++finished;
                return number;
            };
        };
        // Load 1 is started, then the loader is replaced and load 2 is started, so both are
        // blocked on their gates at the same time.
        LatestLoad<int> loads(loadNumber(1), [&](int result) { delivered.append(result); });
        loads.start();
        loads.setLoader(loadNumber(2));
        loads.start();
        // `QTRY_COMPARE` polls until both loads are running before any gate opens.
        QTRY_COMPARE(started.load(), 2);
        for (int call : finishOrder) {
            gates[call].release();
            // Waits until exactly as many loads have finished as gates were opened. `qWait` then
            // runs the event loop so any delivery for that load can arrive before the next gate
            // opens.
            QTRY_COMPARE(finished.load(), finishOrder.indexOf(call) + 1);
            QTest::qWait(30);
        }
        // In both finish orders only the result of the newest started load, 2, is delivered.
        QCOMPARE(delivered, QList<int> {2});
    }

    void latestLoadWaitsForRunningLoadsWhenGone()
    {
        QSemaphore gate;
        std::atomic<bool> done = false;
        bool delivered = false;
        std::thread opener;
        {
            LatestLoad<int> loads(
                [&] {
                    gate.acquire();
                    done = true;
                    return 1;
                },
                [&](int) { delivered = true; });
            loads.start();
            // A second thread opens the gate after 50 ms, while the scope is already ending and
            // `loads` is being destroyed.
            opener = std::thread([&] {
                QThread::msleep(50);
                gate.release();
            });
        }
        // The test expects destruction of `loads` to have waited for the running load, so `done`
        // is already set.
        QVERIFY(done);
        // The thread must be joined before `opener` is destroyed, since destroying a joinable
        // `std::thread` calls `std::terminate`.
        opener.join();
        QTest::qWait(50);
        // Even after the event loop has run, no result reaches the callback once `loads` is gone.
        QVERIFY(!delivered);
    }

    void unknownCategoryLook()
    {
        const QList<Category> categories = Category::seeded();
        // Id 1 is expected to match the first seeded category.
        QCOMPARE(CategoryLook::icon(categories, 1), categories.first().icon);
        QCOMPARE(CategoryLook::colour(categories, 1), categories.first().color());
        // Both a missing id and an unknown id (999) fall back to the fallback icon and the
        // secondary label colour.
        for (const std::optional<qint64> id : {std::optional<qint64>(), std::optional<qint64>(999)}) {
            QVERIFY(!CategoryLook::find(categories, id));
            QCOMPARE(CategoryLook::icon(categories, id), QStringLiteral("\u2753"));
            QCOMPARE(CategoryLook::colour(categories, id), Colors::secondaryLabel());
        }
        // An empty category list finds nothing, even for an id that exists in the seeded list.
        QVERIFY(!CategoryLook::find({}, 1));
    }

    void textColoursContrastInBothStyles_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void textColoursContrastInBothStyles()
    {
        QFETCH(bool, dark);
        useStyle(dark);
        QCOMPARE(Colors::isDark(), dark);
        for (const QColor &background : {Colors::windowBackground(), Colors::controlBackground()}) {
            // Label text must reach a contrast ratio of at least 7 on both backgrounds, and
            // secondary text at least 3.
            QVERIFY(contrastRatio(Colors::label(), background) >= 7.0);
            QVERIFY(contrastRatio(Colors::secondaryLabel(), background) >= 3.0);
        }
        // Separators must stay faint against the window, with a ratio below 2.
        QVERIFY(contrastRatio(Colors::separator(), Colors::windowBackground()) < 2.0);
        QCOMPARE(Colors::accent(), Colors::palette().color(QPalette::Highlight));
    }

    void everySymbolHasAnIconAndAMeaning()
    {
        const QStringList names = symbolNames();
        // There must be at least 40 symbols, and each must have both an icon and a non-empty
        // meaning; the name is printed when one fails.
        QVERIFY(names.size() >= 40);
        for (const QString &name : names) {
            QVERIFY2(!symbolIcon(name).isNull(), qPrintable(name));
            QVERIFY2(!symbolEntry(name).meaning.isEmpty(), qPrintable(name));
        }
        // An unknown name gives a null icon rather than a placeholder.
        QVERIFY(symbolIcon(QStringLiteral("no.such.symbol")).isNull());
    }
};

TIDEWATCH_TEST_MAIN(TestViewKit)
#include "tst_viewkit.moc"
