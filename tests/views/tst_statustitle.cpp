/*
 * Checks how a status title is assembled from a session, the timer state and the pending count,
 * and how the tray icon built from that title is drawn, placed and cached. Each data-driven case
 * first builds a StatusTitleInput with the helpers below and passes it to buildStatusTitle. The
 * test then compares either the title's text and segment styles or the image produced by
 * renderStatusIcon. Separate tables check where the popover and the menu are placed against a
 * fixed screen. A final case counts renders to show that StatusIconCache draws each distinct look
 * only once.
 */
#include <QDir>
#include <QImage>

#include "support/TestMain.h"
#include "views/menubar/PopoverPlacement.h"
#include "views/menubar/StatusIcon.h"
#include "views/menubar/StatusIconCache.h"
#include "views/menubar/StatusTitle.h"

// Declaring these types as metatypes is what lets them be QTest column types and be read back with
// QFETCH.
Q_DECLARE_METATYPE(StatusTitleInput)
Q_DECLARE_METATYPE(QList<StatusSegment>)
Q_DECLARE_METATYPE(std::optional<QPoint>)

namespace {

// Category ids 1, 15 and 21, each with a name and an emoji; a session's category id is looked up
// in this list.
QList<StatusCategory> defaults()
{
    return {{1, QStringLiteral("Coding"), QStringLiteral("💻")},
        {15, QStringLiteral("Away / Break"), QStringLiteral("☕")}, {21, QStringLiteral("Other"), QStringLiteral("❓")}};
}

// Every input carries the default categories. Left to the defaults, the timer is idle, focus mode
// is on, the time reads "25:00" and nothing is pending.
StatusTitleInput input(std::optional<StatusSession> session, StatusTimerState state = StatusTimerState::Idle,
    bool focus = true, QString time = QStringLiteral("25:00"), int pending = 0)
{
    StatusTitleInput in;
    in.session = std::move(session);
    in.categories = defaults();
    in.timerState = state;
    in.focusMode = focus;
    in.displayTime = std::move(time);
    in.pendingCount = pending;
    return in;
}

// A session in category 1 under the name "Code". The expected titles read "Coding", so a matched,
// non-idle session shows its category's name rather than its own.
StatusSession coding()
{
    return {1, QStringLiteral("Code"), false};
}

} // namespace

class TestStatusTitle : public QObject
{
    Q_OBJECT

private slots:
    // Across the rows, a missing session shows the hourglass with "Starting…". An unknown or
    // absent category falls back to the hourglass and the session's own name. A running or paused
    // timer adds a tomato in focus mode or a cup otherwise. Pause adds ⏸ and the TimerPaused
    // style, and a positive pending count adds "N ●".
    void title_data()
    {
        QTest::addColumn<StatusTitleInput>("in");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<StatusSegmentStyle>>("styles");
        using S = StatusSegmentStyle;
        using T = StatusTimerState;

        QTest::newRow("before the first record") << input(std::nullopt) << "⏱ Starting…" << QList<S> {S::Activity};
        QTest::newRow("starting with timer and pending")
            << input(std::nullopt, T::Running, true, QStringLiteral("24:59"), 2) << "⏱ Starting…  🍅24:59  2 ●"
            << QList<S> {S::Activity, S::Timer, S::Pending};
        QTest::newRow("focus running, 3 waiting") << input(coding(), T::Running, true, QStringLiteral("24:59"),
            3) << "💻 Coding  🍅24:59  3 ●" << QList<S> {S::Activity, S::Timer, S::Pending};
        QTest::newRow("focus paused") << input(coding(), T::Paused, true, QStringLiteral("24:59"))
                                      << "💻 Coding  🍅⏸24:59" << QList<S> {S::Activity, S::TimerPaused};
        // The third session field marks an idle record. Focus mode is off here, so the timer
        // segment uses the cup rather than the tomato.
        QTest::newRow("idle record in a short break")
            << input(StatusSession {15, QStringLiteral("Away"), true}, T::Running, false, QStringLiteral("04:10"))
            << "☕ Away  ☕04:10" << QList<S> {S::Activity, S::Timer};
        // Category 1 still supplies the emoji, but the idle record's own name, not "Coding", is
        // shown.
        QTest::newRow("idle record shows Away whatever its category")
            << input(StatusSession {1, QStringLiteral("Away"), true}) << "💻 Away" << QList<S> {S::Activity};
        // The timer text is passed through unchanged, so a phase longer than 99 minutes keeps all
        // three digits.
        QTest::newRow("paused long break") << input(coding(), T::Paused, false, QStringLiteral("100:00"))
                                           << "💻 Coding  ☕⏸100:00" << QList<S> {S::Activity, S::TimerPaused};
        QTest::newRow("no category id") << input(StatusSession {std::nullopt, QStringLiteral("Firefox"), false})
                                        << "⏱ Firefox" << QList<S> {S::Activity};
        QTest::newRow("category no longer exists")
            << input(StatusSession {99, QStringLiteral("Firefox"), false}) << "⏱ Firefox" << QList<S> {S::Activity};
        QTest::newRow("idle timer adds nothing")
            << input(coding(), T::Idle, false, QStringLiteral("05:00")) << "💻 Coding" << QList<S> {S::Activity};
        QTest::newRow("twelve waiting") << input(coding(), T::Idle, true, QString(), 12) << "💻 Coding  12 ●"
                                        << QList<S> {S::Activity, S::Pending};
        // Only a positive count adds a segment; -1 is treated like 0.
        QTest::newRow("negative count adds nothing")
            << input(coding(), T::Idle, true, QString(), -1) << "💻 Coding" << QList<S> {S::Activity};

        // The session's category id 1 is valid, but once the list is emptied it matches nothing
        // and the hourglass fallback applies.
        StatusTitleInput empty = input(StatusSession {1, QStringLiteral("Terminal"), false});
        empty.categories.clear();
        QTest::newRow("empty category list") << empty << "⏱ Terminal" << QList<S> {S::Activity};
    }

    // Checks the whole text, then lists each segment's style in order, so both a missing segment
    // and reordered segments fail.
    void title()
    {
        QFETCH(StatusTitleInput, in);
        QFETCH(QString, text);
        QFETCH(QList<StatusSegmentStyle>, styles);
        const StatusTitle title = buildStatusTitle(in);
        QCOMPARE(title.text(), text);
        QList<StatusSegmentStyle> actual;
        for (const StatusSegment &segment : title.segments)
            actual.append(segment.style);
        QCOMPARE(actual, styles);
    }

    // Pins down the separators: every segment after the first carries its own two leading spaces,
    // so the text rows above are these segment texts joined with nothing between them. The icon is
    // the activity's emoji alone.
    void segmentsAreSeparatedByTwoSpacesExactly()
    {
        const StatusTitle title = buildStatusTitle(input(coding(), StatusTimerState::Running, true, "01:00", 1));
        QCOMPARE(title.segments.size(), 3);
        QCOMPARE(title.segments[0].text, QStringLiteral("💻 Coding"));
        QCOMPARE(title.segments[1].text, QStringLiteral("  🍅01:00"));
        QCOMPARE(title.segments[2].text, QStringLiteral("  1 ●"));
        QCOMPARE(title.icon, QStringLiteral("💻"));
    }

    void badgeText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1 << "1";
        QTest::newRow("99") << 99 << "99";
        // Counts above 99 are capped, so 100 reads "99+".
        QTest::newRow("100") << 100 << "99+";
    }
    void badgeText()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(statusBadgeText(count), text);
    }

    // Worked example: the icon centre x is 900+12=912, so the 320-wide popover starts at
    // 912-160=752. The icon's bottom is 26, and 26+4 lands on the panel's edge at 30. Positions
    // are then clamped into the available area (0,30)-(1920,1080).
    void popoverPosition_data()
    {
        QTest::addColumn<QRect>("icon");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("expected");
        const QRect none;
        // Popover 320x420 on a 1920x1080 screen whose top panel takes 30 pixels.
        QTest::newRow("below the icon, centred") << QRect(900, 2, 24, 24) << QPoint() << QPoint(752, 30);
        // Centred, x would be 1902-160=1742, which is clamped to 1920-320=1600.
        QTest::newRow("icon at the right edge") << QRect(1890, 2, 24, 24) << QPoint() << QPoint(1600, 30);
        // Centred, x would be 14-160=-146, which is clamped to 0.
        QTest::newRow("icon at the left edge") << QRect(2, 2, 24, 24) << QPoint() << QPoint(0, 30);
        // There is no room below, so the popover opens above with the same 4-pixel gap:
        // 1050-4-420=626.
        QTest::newRow("bottom panel: above the icon") << QRect(1800, 1050, 24, 24) << QPoint() << QPoint(1600, 626);
        // With an empty icon rect the pointer is used instead: x=500-160=340 and y=300+4=304.
        QTest::newRow("no geometry: at the pointer") << none << QPoint(500, 300) << QPoint(340, 304);
        // x=-160 is clamped to 0, and y=4 is pushed down to the panel's edge at 30.
        QTest::newRow("pointer at the top-left corner") << none << QPoint(0, 0) << QPoint(0, 30);
        // Below the pointer there is no room, so the popover goes above it: 1070-4-420=646.
        QTest::newRow("pointer at the bottom: above it") << none << QPoint(1000, 1070) << QPoint(840, 646);
    }
    void popoverPosition()
    {
        QFETCH(QRect, icon);
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, expected);
        QCOMPARE(::popoverPosition(icon, pointer, QSize(320, 420), QRect(0, 30, 1920, 1050)), expected);
    }

    // The menu opens under the icon at its left edge, 4 below it, as the
    // pointer's place does not matter; without the icon's geometry the tray
    // host's place stays.
    void menuPosition_data()
    {
        QTest::addColumn<QRect>("icon");
        QTest::addColumn<std::optional<QPoint>>("expected");
        // Menu 180x90 on a 1920x1080 screen whose top panel takes 30 pixels.
        QTest::newRow("under the icon") << QRect(900, 2, 24, 24) << std::optional(QPoint(900, 30));
        // The left edge at 1890 would overflow the screen, so x is clamped to 1920-180=1740.
        QTest::newRow("icon at the right edge") << QRect(1890, 2, 24, 24) << std::optional(QPoint(1740, 30));
        // The menu opens above the icon: 1050-4-90=956.
        QTest::newRow("bottom panel: above the icon") << QRect(1800, 1050, 24, 24) << std::optional(QPoint(1740, 956));
        // An empty rect yields no position at all, so the caller keeps the tray host's own
        // placement.
        QTest::newRow("no geometry") << QRect() << std::optional<QPoint>();
    }
    void menuPosition()
    {
        QFETCH(QRect, icon);
        QFETCH(std::optional<QPoint>, expected);
        QCOMPARE(::menuPosition(icon, QSize(180, 90), QRect(0, 30, 1920, 1050)), expected);
    }

    // The count stands beside the activity's symbol, never over it: drawn
    // with a dark letter for the symbol, no dark pixel lies in the badge's box.
    void theBadgeLeavesTheSymbolWhole_data()
    {
        // Every size is crossed with one-, two- and three-digit counts, with and without the timer
        // ring, giving 5×3×2=30 rows.
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pending");
        QTest::addColumn<bool>("ring");
        for (const int size : {16, 22, 24, 32, 64})
            for (const int pending : {3, 42, 150})
                for (const bool ring : {false, true})
                    QTest::addRow("%d px, %d waiting%s", size, pending, ring ? ", ring" : "")
                        << size << pending << ring;
    }
    void theBadgeLeavesTheSymbolWhole()
    {
        QFETCH(int, size);
        QFETCH(int, pending);
        QFETCH(bool, ring);
        // A running timer is what draws the ring; an idle one draws none.
        StatusTitle title = buildStatusTitle(
            input(coding(), ring ? StatusTimerState::Running : StatusTimerState::Idle, true, "24:59", pending));
        // A plain letter replaces the emoji so that the symbol's pixels are dark and can be told
        // apart from the coloured badge.
        title.icon = QStringLiteral("W");
        const QImage image = renderStatusIcon(title, size);
        QRect badge;
        QRect glyph;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Translucent antialiasing pixels are skipped, so faint edges count as neither
                // badge nor symbol.
                if (c.alpha() < 128)
                    continue;
                // A strong red, mid green and low blue, an orange tone, is taken as the badge; any
                // other dark pixel belongs to the symbol. Each matching pixel grows the bounding
                // box of its class.
                if (c.red() > 200 && c.green() > 90 && c.green() < 200 && c.blue() < 80)
                    badge |= QRect(x, y, 1, 1);
                else if (c.lightness() < 60)
                    glyph |= QRect(x, y, 1, 1);
            }
        QVERIFY(!badge.isEmpty());
        QVERIFY(!glyph.isEmpty());
        // Bounding boxes are compared, so the badge must lie wholly outside the symbol's box, not
        // merely avoid its inked pixels.
        QVERIFY2(!badge.intersects(glyph),
            qPrintable(QStringLiteral("badge %1,%2 %3x%4, symbol %5,%6 %7x%8")
                           .arg(badge.x())
                           .arg(badge.y())
                           .arg(badge.width())
                           .arg(badge.height())
                           .arg(glyph.x())
                           .arg(glyph.y())
                           .arg(glyph.width())
                           .arg(glyph.height())));
    }

    void iconsToScreenshots()
    {
        struct Case
        {
            const char *name;
            StatusTitleInput in;
        };
        const Case cases[] = {
            {"starting", input(std::nullopt)},
            {"coding-focus-3", input(coding(), StatusTimerState::Running, true, "24:59", 3)},
            {"coding-paused", input(coding(), StatusTimerState::Paused, true, "24:59")},
            {"away-break-120", input(StatusSession {15, "Away", true}, StatusTimerState::Running, false, "04:10", 120)},
        };
        // TIDEWATCH_SCREENSHOTS is a build-supplied directory; it is created before the images are
        // saved into it.
        QDir().mkpath(TIDEWATCH_SCREENSHOTS);
        for (const Case &c : cases) {
            const StatusTitle title = buildStatusTitle(c.in);
            for (int size : {22, 64}) {
                const QImage image = renderStatusIcon(title, size);
                QCOMPARE(image.size(), QSize(size, size));
                // Something is drawn in the middle: the emoji.
                QVERIFY(qAlpha(image.pixel(size / 2, size / 2)) > 0 || qAlpha(image.pixel(size / 2, size / 3)) > 0);
                image.save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/tray-icon-%1-%2.png").arg(c.name).arg(size));
            }
        }
    }

    void iconIsDrawnOncePerLook()
    {
        // renderCount counts this cache's own icon builds, while statusEmojiRenderCount is a
        // global counter, so only its difference from the starting value is compared.
        StatusIconCache cache;
        const int emojiBefore = statusEmojiRenderCount();
        const QIcon first = cache.icon(buildStatusTitle(input(coding(), StatusTimerState::Running, true, "24:59", 3)));
        QCOMPARE(cache.renderCount(), 1);
        // Another second of the phase, another app of the category: the same look, the same icon.
        const QIcon again = cache.icon(buildStatusTitle(
            input(StatusSession {1, QStringLiteral("Terminal"), false}, StatusTimerState::Running, true, "24:58", 3)));
        // The time and the app differ, but the category, ring and count match, so the same icon
        // and cache key are returned and nothing is drawn.
        QCOMPARE(again.cacheKey(), first.cacheKey());
        QCOMPARE(cache.renderCount(), 1);
        // A new badge is a new look; its emoji, already drawn at every size with a ring, is not drawn again.
        const int emojiForOneLook = statusEmojiRenderCount() - emojiBefore;
        // The pending count changes from 3 to 4, so the badge and therefore the look change, and a
        // second render is done.
        const QIcon badge = cache.icon(buildStatusTitle(input(coding(), StatusTimerState::Running, true, "24:57", 4)));
        QVERIFY(badge.cacheKey() != first.cacheKey());
        QCOMPARE(cache.renderCount(), 2);
        // The emoji drawings from the first look are reused, so the emoji counter moves no further
        // than it did for one look.
        QCOMPARE(statusEmojiRenderCount() - emojiBefore, emojiForOneLook);
        // Paused changes the ring's colour: a look of its own.
        cache.icon(buildStatusTitle(input(coding(), StatusTimerState::Paused, true, "24:57", 3)));
        QCOMPARE(cache.renderCount(), 3);
        // Back to the first look: handed out again.
        QCOMPARE(cache.icon(buildStatusTitle(input(coding(), StatusTimerState::Running, true, "24:40", 3))).cacheKey(),
            first.cacheKey());
        // Returning to the first look hands out the first icon again without a new render, so
        // earlier looks stay cached.
        QCOMPARE(cache.renderCount(), 3);
    }
};

TIDEWATCH_TEST_MAIN(TestStatusTitle)
#include "tst_statustitle.moc"
