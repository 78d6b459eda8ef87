/*
 * Builds the menu bar popover and keeps it current from two sources. The constructor lays out the
 * whole fixed-size frame once: a header, a scrolling middle (current session, pomodoro timer,
 * pending banner, top-category breakdown, recent list) and a footer. refresh() rewrites the cheap
 * live parts straight from SessionManager, PomodoroTimer, the clock and the last stored summary.
 * rebuildBreakdown() and rebuildRecent() recreate the row widgets from m_summary, m_categories and
 * m_recentSessions, which only apply() replaces. load() asks m_loads for a new loadQuickSummary
 * result, which comes back through apply(); showing the popover refreshes, loads and starts
 * periodic reloads, and hiding stops them.
 */
#include "views/menubar/QuickSummaryView.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/PomodoroTimer.h"
#include "core/SessionManager.h"
#include "platform/DayKey.h"
#include "views/common/CategoryBarTrack.h"
#include "views/common/CategoryLook.h"
#include "views/common/Colors.h"
#include "views/common/DateText.h"
#include "views/common/Divider.h"
#include "views/common/Dot.h"
#include "views/common/ElidedLabel.h"
#include "views/common/PomodoroColors.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/common/ToneColour.h"
#include "views/common/TintedButton.h"
#include "views/common/TintedRow.h"
#include "views/common/RingedButton.h"
#include "views/menubar/PomodoroRing.h"
#include "views/menubar/QuickSummaryFigures.h"

namespace {

// The horizontal inset shared by the header, every section, every row and the footer, so icons and
// text line up on the same left and right edges.
constexpr int SidePadding = 16;

// Shorthands for the text styles used most here; the weight defaults to normal, and caption2
// always uses the style's own weight.
QFont subheadline(QFont::Weight weight = QFont::Normal)
{
    return TextStyles::font(TextStyles::Style::subheadline, weight);
}
QFont caption(QFont::Weight weight = QFont::Normal)
{
    return TextStyles::font(TextStyles::Style::caption, weight);
}
QFont caption2()
{
    return TextStyles::font(TextStyles::Style::caption2);
}

using TextStyles::makeLabel;
using TextStyles::setTextColour;

// A CSS colour with its alpha, for the few widgets styled by a style sheet.
QString cssColour(const QColor &colour, double opacity)
{
    // The alpha is written as a 0…255 integer, as Qt style sheets accept it: an opacity of 0.16
    // gives qRound(40.8) = 41, so rgba(r,g,b,41).
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(qRound(opacity * 255));
}

// The play, pause and stop glyphs of the timer's buttons, drawn in the
// button's text colour so they read on the tinted button too.
QIcon mediaIcon(const QString &symbol, const QColor &colour)
{
    // 48×48 device pixels at a ratio of 2, so the drawing below works in a 24×24 logical grid and
    // stays sharp when shown at the 14×14 icon size set on the buttons.
    QPixmap pixmap(QSize(24, 24) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The play triangle has its tip at (19, 12), the grid's vertical centre. Pause is two 4-wide
    // bars. Any other symbol, "stop.fill" included, falls through to the rounded square.
    if (symbol == QLatin1String("play.fill")) {
        QPainterPath triangle;
        triangle.moveTo(8, 5);
        triangle.lineTo(19, 12);
        triangle.lineTo(8, 19);
        triangle.closeSubpath();
        painter.drawPath(triangle);
    } else if (symbol == QLatin1String("pause.fill")) {
        painter.drawRoundedRect(QRectF(6.5, 5, 4, 14), 1, 1);
        painter.drawRoundedRect(QRectF(13.5, 5, 4, 14), 1, 1);
    } else {
        painter.drawRoundedRect(QRectF(6, 6, 12, 12), 1.5, 1.5);
    }
    // Painting is finished before the pixmap is wrapped, so the icon holds the completed image.
    painter.end();
    return QIcon(pixmap);
}

// Maps category id to category for the breakdown's lookups; with duplicate ids the later category
// wins, because QHash::insert replaces the value.
QHash<qint64, Category> categoryLookup(const QList<Category> &categories)
{
    QHash<qint64, Category> lookup;
    for (const Category &category : categories)
        lookup.insert(category.id, category);
    return lookup;
}

// Takes items from the front until takeAt returns null, deleting each item's widget (null for
// spacers, which is harmless) and the item itself, so a rebuild starts from an empty layout.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

// Until the first load is applied, m_summary is empty, so the initial rebuilds at the end show "No
// data yet today" and "Nothing tracked yet" and the header total reads 0.
QuickSummaryView::QuickSummaryView(SessionManager &sessionManager, Database &database, PomodoroTimer &pomodoroTimer,
    std::function<void()> onOpenDashboard, const Clock &clock, QWidget *parent)
    : QWidget(parent),
      m_sessionManager(sessionManager),
      m_database(database),
      m_pomodoroTimer(pomodoroTimer),
      m_onOpenDashboard(std::move(onOpenDashboard)),
      m_clock(clock),
      // Captures no part of the view: a load may still run when the view is gone.
      m_loads([&database, &clock] { return loadQuickSummary(database, clock); },
          [this](QuickSummaryData data) { apply(std::move(data)); })
{
    setObjectName(QStringLiteral("quickSummaryView"));

    auto *body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // The popover's fixed frame; a day with more rows scrolls between the
    // header and the footer, so the popover fits a 768 pixel high screen.
    setFixedSize(Width, Height);
    const QColor secondary = Colors::secondaryLabel();

    // Header: the day and the time tracked in it.
    {
        // Day and date on the left, the day's total on the right; refreshHeader fills m_date and
        // m_total.
        auto *header = new QWidget(this);
        header->setObjectName(QStringLiteral("header"));
        auto *row = new QHBoxLayout(header);
        row->setContentsMargins(SidePadding, 12, SidePadding, 12);
        auto *left = new QVBoxLayout;
        left->setSpacing(2);
        left->addWidget(
            makeLabel(QStringLiteral("Today"), TextStyles::font(TextStyles::Style::headline), Colors::label()));
        m_date = makeLabel({}, caption(), secondary);
        m_date->setObjectName(QStringLiteral("headerDate"));
        left->addWidget(m_date);
        auto *right = new QVBoxLayout;
        right->setSpacing(2);
        m_total = makeLabel({}, TextStyles::system(15, QFont::DemiBold), Colors::label());
        m_total->setObjectName(QStringLiteral("headerTotal"));
        right->addWidget(m_total, 0, Qt::AlignRight);
        right->addWidget(makeLabel(QStringLiteral("tracked"), caption(), secondary), 0, Qt::AlignRight);
        row->addLayout(left);
        row->addStretch(1);
        row->addLayout(right);
        body->addWidget(header);
    }
    body->addWidget(makeDivider(this));

    // setWidgetResizable makes the body follow the viewport's width, and with the horizontal bar
    // off the rows must fit the popover's width.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("summaryScroll"));
    // Not a Tab stop of its own: the focus moves through its controls, which it scrolls into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // The popover's material shows through.
    scroll->viewport()->setAutoFillBackground(false);
    auto *scrolled = new QWidget(scroll);
    scrolled->setObjectName(QStringLiteral("summaryBody"));
    auto *middle = new QVBoxLayout(scrolled);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);

    // What is being tracked now.
    {
        // The active-session row and the "No active session" row are both in the layout;
        // refreshSession shows exactly one of them.
        m_sessionRow = new QWidget(this);
        m_sessionRow->setObjectName(QStringLiteral("currentSessionRow"));
        auto *row = new QHBoxLayout(m_sessionRow);
        row->setContentsMargins(SidePadding, 10, SidePadding, 10);
        row->setSpacing(10);
        m_sessionIcon = makeLabel({}, TextStyles::emoji(17), Colors::label());
        m_sessionIcon->setObjectName(QStringLiteral("sessionIcon"));
        auto *text = new QVBoxLayout;
        text->setSpacing(1);
        m_sessionTitle = new ElidedLabel(m_sessionRow);
        m_sessionTitle->setObjectName(QStringLiteral("sessionTitle"));
        m_sessionTitle->setFont(subheadline(QFont::Medium));
        m_sessionCategory = makeLabel({}, caption(), secondary);
        m_sessionCategory->setObjectName(QStringLiteral("sessionCategory"));
        text->addWidget(m_sessionTitle);
        text->addWidget(m_sessionCategory);
        // The dot takes the session's category colour, or grey when the category is not found, in
        // refreshSession.
        m_sessionDot = new Dot(8, m_sessionRow);
        m_sessionDot->setObjectName(QStringLiteral("sessionDot"));
        row->addWidget(m_sessionIcon);
        row->addLayout(text, 1);
        row->addWidget(m_sessionDot);
        middle->addWidget(m_sessionRow);

        m_noSessionRow = new QWidget(this);
        m_noSessionRow->setObjectName(QStringLiteral("noSessionRow"));
        auto *none = new QHBoxLayout(m_noSessionRow);
        none->setContentsMargins(SidePadding, 10, SidePadding, 10);
        none->addWidget(makeLabel(QStringLiteral("☕"), TextStyles::emoji(17), Colors::label()));
        none->addWidget(makeLabel(QStringLiteral("No active session"), subheadline(), secondary));
        none->addStretch(1);
        middle->addWidget(m_noSessionRow);
    }
    middle->addWidget(makeDivider(this));

    // The pomodoro timer.
    {
        // The ring, the time and mode text, and the two buttons. The start/pause button gets its
        // icon and style in refreshPomodoro, because both depend on the mode and the run state.
        m_pomodoro = new TintedRow(this);
        m_pomodoro->setObjectName(QStringLiteral("pomodoroWidget"));
        auto *row = new QHBoxLayout(m_pomodoro);
        row->setContentsMargins(SidePadding, 10, SidePadding, 10);
        row->setSpacing(12);
        m_ring = new PomodoroRing(m_pomodoro);
        auto *text = new QVBoxLayout;
        text->setSpacing(2);
        m_pomodoroTime = makeLabel({}, TextStyles::monospacedDigits(18, QFont::Thin), Colors::label());
        m_pomodoroTime->setObjectName(QStringLiteral("pomodoroTime"));
        m_pomodoroMode = makeLabel({}, caption2(), Colors::label());
        m_pomodoroMode->setObjectName(QStringLiteral("pomodoroMode"));
        text->addWidget(m_pomodoroTime);
        text->addWidget(m_pomodoroMode);

        // The stop glyph never changes, so its icon and style are set once here: a border at 16 %
        // and a background at 5 % of the label colour, with the border colour used as the pressed
        // background.
        m_stopButton = new RingedToolButton(m_pomodoro);
        m_stopButton->setObjectName(QStringLiteral("pomodoroStop"));
        m_stopButton->setIcon(mediaIcon(QStringLiteral("stop.fill"), Colors::label()));
        m_stopButton->setIconSize(QSize(14, 14));
        m_stopButton->setCursor(Qt::PointingHandCursor);
        m_stopButton->setToolTip(QStringLiteral("Stop"));
        m_stopButton->setAccessibleName(QStringLiteral("Stop"));
        const QColor ink = Colors::label();
        m_stopButton->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 5px;"
                                                   " background: %2; padding: 2px 8px; }"
                                                   "QToolButton:pressed { background: %1; }")
                                        .arg(cssColour(ink, 0.16), cssColour(ink, 0.05)));
        // Shown only while the timer is not idle; refreshPomodoro sets its visibility.
        connect(m_stopButton, &QToolButton::clicked, this, [this] { m_pomodoroTimer.stop(); });

        m_startPauseButton = new RingedToolButton(m_pomodoro);
        m_startPauseButton->setObjectName(QStringLiteral("pomodoroStartPause"));
        m_startPauseButton->setIconSize(QSize(14, 14));
        m_startPauseButton->setCursor(Qt::PointingHandCursor);
        // Running pauses the timer; any other run state calls start().
        connect(m_startPauseButton, &QToolButton::clicked, this, [this] {
            if (m_pomodoroTimer.runState() == PomodoroTimer::RunState::Running)
                m_pomodoroTimer.pause();
            else
                m_pomodoroTimer.start();
        });

        row->addWidget(m_ring);
        row->addLayout(text);
        row->addStretch(1);
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        buttons->addWidget(m_stopButton);
        buttons->addWidget(m_startPauseButton);
        row->addLayout(buttons);
        middle->addWidget(m_pomodoro);
    }
    middle->addWidget(makeDivider(this));

    // Activities waiting for a category. A click opens the dashboard; the
    // review list is one button further, in its sidebar.
    {
        // Hidden unless SessionManager reports pending approvals; refreshBanner sets its
        // visibility, text and accessible name.
        m_banner = new TintedButton(this);
        m_banner->setObjectName(QStringLiteral("pendingBanner"));
        m_banner->setAccessibleDescription(QStringLiteral("Opens the dashboard's review list"));
        m_banner->setTint(Colors::withOpacity(Colors::systemOrange(), 0.12));
        // When no review callback is set, the click falls back to opening the dashboard; when
        // neither callback is set, it does nothing.
        connect(m_banner, &QAbstractButton::clicked, this, [this] {
            // "Tap to categorize them": the user expects the review, not the tab last shown.
            if (m_onReviewPending)
                m_onReviewPending();
            else if (m_onOpenDashboard)
                m_onOpenDashboard();
        });
        auto *row = new QHBoxLayout(m_banner);
        row->setContentsMargins(SidePadding, 10, SidePadding, 10);
        row->setSpacing(10);
        auto *icon = new QLabel(m_banner);
        icon->setObjectName(QStringLiteral("pendingBannerSymbol"));
        icon->setPixmap(
            tintedSymbolIcon(QStringLiteral("exclamationmark.circle.fill"), Colors::systemOrange()).pixmap(18, 18));
        auto *text = new QVBoxLayout;
        text->setSpacing(1);
        m_bannerCount = makeLabel({}, caption(QFont::DemiBold), Colors::label());
        m_bannerCount->setObjectName(QStringLiteral("pendingBannerText"));
        text->addWidget(m_bannerCount);
        text->addWidget(makeLabel(QStringLiteral("Tap to categorize them"), caption2(), secondary));
        // The chevron as text: the drawn fallback glyph is too faint at this size.
        auto *chevron = makeLabel(QStringLiteral("›"), caption(QFont::DemiBold), secondary);
        row->addWidget(icon);
        row->addLayout(text);
        row->addStretch(1);
        row->addWidget(chevron);
        middle->addWidget(m_banner);
        // Kept as a member so it hides along with the banner and no two dividers end up stacked.
        m_bannerDivider = makeDivider(this);
        middle->addWidget(m_bannerDivider);
    }

    // The day's top categories and productive share.
    {
        // m_bars receives the bars from rebuildBreakdown. m_noData stands in when the day has no
        // per-category entries, and the productive line shows only when time was tracked.
        auto *section = new QWidget(this);
        section->setObjectName(QStringLiteral("todayBreakdown"));
        auto *column = new QVBoxLayout(section);
        column->setContentsMargins(0, 10, 0, 0);
        column->setSpacing(8);
        auto *title = makeLabel(QStringLiteral("Today's breakdown"), caption(QFont::DemiBold), secondary);
        title->setContentsMargins(SidePadding, 0, SidePadding, 0);
        column->addWidget(title);
        m_bars = new QVBoxLayout;
        m_bars->setContentsMargins(SidePadding, 0, SidePadding, 0);
        m_bars->setSpacing(8);
        column->addLayout(m_bars);
        m_noData = makeLabel(QStringLiteral("No data yet today"), caption(), secondary);
        m_noData->setObjectName(QStringLiteral("noDataLabel"));
        m_noData->setContentsMargins(SidePadding, 0, SidePadding, 0);
        column->addWidget(m_noData);

        m_productiveLine = new QWidget(section);
        m_productiveLine->setObjectName(QStringLiteral("productiveLine"));
        auto *line = new QHBoxLayout(m_productiveLine);
        line->setContentsMargins(SidePadding, 0, SidePadding, 10);
        line->setSpacing(6);
        m_productiveDot = new Dot(7, m_productiveLine);
        m_productiveDot->setObjectName(QStringLiteral("productiveDot"));
        m_productiveText = makeLabel({}, caption2(), secondary);
        m_productiveText->setObjectName(QStringLiteral("productiveText"));
        line->addWidget(m_productiveDot);
        line->addWidget(m_productiveText);
        line->addStretch(1);
        column->addWidget(m_productiveLine);
        // Shown in place of the productive line when nothing was tracked. Its 10 px height matches
        // that line's bottom margin, so the section keeps the same space above the divider either
        // way.
        m_productiveGap = new QWidget(section);
        m_productiveGap->setFixedHeight(10);
        column->addWidget(m_productiveGap);
        middle->addWidget(section);
    }
    middle->addWidget(makeDivider(this));

    // The latest activities.
    {
        auto *section = new QWidget(this);
        section->setObjectName(QStringLiteral("recentList"));
        auto *column = new QVBoxLayout(section);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *title = makeLabel(QStringLiteral("Recent"), caption(QFont::DemiBold), secondary);
        title->setContentsMargins(SidePadding, 10, SidePadding, 6);
        column->addWidget(title);
        // rebuildRecent fills m_recentRows; m_nothingTracked shows when the list is empty.
        m_recentRows = new QVBoxLayout;
        m_recentRows->setSpacing(0);
        column->addLayout(m_recentRows);
        m_nothingTracked = makeLabel(QStringLiteral("Nothing tracked yet"), caption(), secondary);
        m_nothingTracked->setObjectName(QStringLiteral("nothingTracked"));
        m_nothingTracked->setContentsMargins(SidePadding, 0, SidePadding, 10);
        column->addWidget(m_nothingTracked);
        middle->addWidget(section);
    }
    // Keeps the sections at the top when they are shorter than the scroll area.
    middle->addStretch(1);
    scroll->setWidget(scrolled);
    // setWidget fills the widget's background; the material shows through instead.
    scrolled->setAutoFillBackground(false);
    // With a stretch of 1, the scroll area takes all the height left between the header and the
    // footer.
    body->addWidget(scroll, 1);
    body->addWidget(makeDivider(this));

    // The way on to the dashboard.
    {
        auto *footer = new QWidget(this);
        footer->setObjectName(QStringLiteral("footer"));
        auto *row = new QHBoxLayout(footer);
        row->setContentsMargins(SidePadding, 10, SidePadding, 10);
        m_openDashboard
            = new QPushButton(symbolIcon(QStringLiteral("chart.bar.xaxis")), QStringLiteral("Open Dashboard"), footer);
        m_openDashboard->setObjectName(QStringLiteral("openDashboardButton"));
        m_openDashboard->setFont(caption(QFont::Medium));
        m_openDashboard->setFlat(true);
        m_openDashboard->setCursor(Qt::PointingHandCursor);
        m_openDashboard->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; text-align: left; }"));
        connect(m_openDashboard, &QPushButton::clicked, this, [this] {
            if (m_onOpenDashboard)
                m_onOpenDashboard();
        });
        // Shown in orange only while there are pending approvals; refreshFooter sets its text and
        // visibility.
        m_pendingCount = makeLabel({}, caption(), Colors::systemOrange());
        m_pendingCount->setObjectName(QStringLiteral("pendingCount"));
        row->addWidget(m_openDashboard);
        row->addStretch(1);
        row->addWidget(m_pendingCount);
        body->addWidget(footer);
    }

    // Runs only while the popover is shown: showEvent starts it and hideEvent stops it. Each
    // timeout calls load(), which starts a new read of the day.
    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setObjectName(QStringLiteral("reloadTimer"));
    m_reloadTimer->setInterval(ReloadIntervalMs);
    connect(m_reloadTimer, &QTimer::timeout, this, &QuickSummaryView::load);

    // Every published change of the timer rebuilds the view; while a phase runs
    // that is once a second, which also keeps the session row and the pending
    // count current.
    // A closed popover skips the work and catches up when it is shown again.
    const auto refreshIfShown = [this] {
        // Only refreshes while the view is visible; showEvent calls refresh() itself, so nothing
        // is missed while the popover is hidden.
        if (isVisible())
            refresh();
    };
    connect(&m_pomodoroTimer, &PomodoroTimer::modeChanged, this, refreshIfShown);
    connect(&m_pomodoroTimer, &PomodoroTimer::runStateChanged, this, refreshIfShown);
    connect(&m_pomodoroTimer, &PomodoroTimer::secondsLeftChanged, this, refreshIfShown);
    connect(&m_pomodoroTimer, &PomodoroTimer::sessionInCycleChanged, this, refreshIfShown);
    connect(&m_pomodoroTimer, &PomodoroTimer::todayCountChanged, this, refreshIfShown);
    connect(&m_pomodoroTimer, &PomodoroTimer::activeTaskIDChanged, this, refreshIfShown);
    connect(&m_pomodoroTimer, &PomodoroTimer::focusMinutesChanged, this, refreshIfShown);
    connect(&m_pomodoroTimer, &PomodoroTimer::shortBreakMinutesChanged, this, refreshIfShown);
    connect(&m_pomodoroTimer, &PomodoroTimer::longBreakMinutesChanged, this, refreshIfShown);
    connect(&m_pomodoroTimer, &PomodoroTimer::sessionsBeforeLongBreakChanged, this, refreshIfShown);

    // Rebuilds both lists with the empty initial data, then fills the live parts from the session
    // manager, the timer and the clock.
    rebuildBreakdown();
    rebuildRecent();
    refresh();
}

QuickSummaryView::~QuickSummaryView() = default;

void QuickSummaryView::setLoader(Loader loader)
{
    m_loads.setLoader(std::move(loader));
}

// The result arrives later through apply(), the receiver given to m_loads in the constructor.
void QuickSummaryView::load()
{
    m_loads.start();
}

// All three data sets are replaced together before any rebuild, so the breakdown, the recent list
// and the header total all come from the same load. loadApplied is emitted last, once the widgets
// show the new data.
void QuickSummaryView::apply(QuickSummaryData data)
{
    m_summary = std::move(data.summary);
    m_categories = std::move(data.categories);
    m_recentSessions = std::move(data.recentSessions);
    rebuildBreakdown();
    rebuildRecent();
    refresh();
    emit loadApplied();
}

// refresh() comes first so the live parts are right the moment the popover opens. The rows from
// the previous load stay on screen until the new load is applied, and the timer then keeps
// reloading while the popover is open.
void QuickSummaryView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
    load();
    m_reloadTimer->start();
}

// Stopping the timer ends the periodic reloads; timer-driven refreshes already skip a hidden view.
void QuickSummaryView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_reloadTimer->stop();
}

// Touches only the live parts; the breakdown and recent rows are rebuilt only in the constructor
// and in apply().
void QuickSummaryView::refresh()
{
    refreshHeader();
    refreshSession();
    refreshPomodoro();
    refreshBanner();
    refreshFooter();
}

void QuickSummaryView::refreshHeader()
{
    // The date comes from the clock on each refresh, but the total comes from the last applied
    // summary, and reads 0 before any load.
    m_date->setText(QLocale().toString(localDate(m_clock.now()), QLocale::LongFormat));
    m_total->setText(formatSeconds(m_summary ? m_summary->totalSeconds : 0));
}

void QuickSummaryView::refreshSession()
{
    const std::optional<ActivityRecord> session = m_sessionManager.currentSession();
    m_sessionRow->setVisible(session.has_value());
    m_noSessionRow->setVisible(!session.has_value());
    if (!session)
        return;
    // Null when the session's category is not in the loaded list. The row then falls back to the
    // stopwatch icon, "Uncategorized" and a grey dot; otherwise the caption reads, for example,
    // "Work • Now".
    const Category *found = CategoryLook::find(m_categories, session->categoryID);
    m_sessionIcon->setText(found ? found->icon : QStringLiteral("⏱"));
    m_sessionTitle->setText(session->displayTitle());
    m_sessionCategory->setText((found ? found->name : QStringLiteral("Uncategorized")) + QStringLiteral(" • Now"));
    m_sessionDot->setColour(found ? found->color() : Colors::systemGray());
}

void QuickSummaryView::refreshPomodoro()
{
    const PomodoroTimer::Mode mode = m_pomodoroTimer.mode();
    const PomodoroTimer::RunState state = m_pomodoroTimer.runState();
    const QColor colour = pomodoroModeColour(mode);
    m_ring->setColour(colour);
    m_ring->setCentreText(mode == PomodoroTimer::Mode::Focus ? QStringLiteral("🍅") : QStringLiteral("☕"));
    m_ring->setProgress(m_pomodoroTimer.progress());
    m_pomodoroTime->setText(m_pomodoroTimer.displayTime());
    m_pomodoroMode->setText(PomodoroTimer::modeText(mode));
    setTextColour(m_pomodoroMode, colour);
    m_stopButton->setVisible(state != PomodoroTimer::RunState::Idle);

    const bool running = state == PomodoroTimer::RunState::Running;
    const QString symbol = running ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
    // Symbol and tint are kept as dynamic properties on the button. The icon and style sheet are
    // rebuilt only when one of them changes, because refresh runs every second while a phase runs.
    // For example, going from running to paused changes the symbol to "play.fill" and rebuilds
    // once, while a tick in the same state changes neither and leaves the button alone.
    if (m_startPauseButton->property("symbol").toString() != symbol
        || m_startPauseButton->property("tint").value<QColor>() != colour) {
        m_startPauseButton->setProperty("symbol", symbol);
        m_startPauseButton->setProperty("tint", colour);
        m_startPauseButton->setIcon(mediaIcon(symbol, Qt::white));
        m_startPauseButton->setToolTip(running ? QStringLiteral("Pause") : QStringLiteral("Start"));
        m_startPauseButton->setAccessibleName(m_startPauseButton->toolTip());
        m_startPauseButton->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 5px;"
                                                         " background: %1; padding: 3px 9px; }"
                                                         "QToolButton:pressed { background: %2; }")
                                              .arg(colour.name(), colour.darker(120).name()));
    }
    // The whole row takes a 6 % wash of the mode colour only while running; paused and idle rows
    // are untinted.
    m_pomodoro->setTint(running ? Colors::withOpacity(colour, 0.06) : QColor(Qt::transparent));
}

void QuickSummaryView::refreshBanner()
{
    // The same count is read again in refreshFooter; the banner and its divider share one
    // visibility.
    const int pending = m_sessionManager.pendingApprovalCount();
    m_banner->setVisible(pending > 0);
    m_bannerDivider->setVisible(pending > 0);
    if (pending > 0) {
        m_bannerCount->setText(QString::number(pending) + QStringLiteral(" activities need review"));
        m_banner->setAccessibleName(m_bannerCount->text());
    }
}

void QuickSummaryView::refreshFooter()
{
    const int pending = m_sessionManager.pendingApprovalCount();
    m_pendingCount->setVisible(pending > 0);
    // The text is set even when the label is hidden, so it is already right when the count becomes
    // positive.
    m_pendingCount->setText(QString::number(pending) + QStringLiteral(" pending"));
}

void QuickSummaryView::rebuildBreakdown()
{
    // The old bars are deleted before new ones are made, so repeated loads never stack duplicate
    // rows.
    clearLayout(m_bars);
    const bool hasEntries = m_summary && !m_summary->byCategory.isEmpty();
    m_noData->setVisible(!hasEntries);
    if (hasEntries) {
        const QHash<qint64, Category> lookup = categoryLookup(m_categories);
        // A category missing from the list keeps its place among the four and draws nothing.
        for (const CategorySeconds &entry : topCategories(categoryEntries(m_summary->byCategory))) {
            const auto found = lookup.constFind(entry.categoryID);
            if (found == lookup.constEnd())
                continue;
            // Created without a parent; adding it to m_bars reparents it to the section widget,
            // which then owns it until the next clearLayout.
            auto *bar = new QWidget;
            bar->setObjectName(QStringLiteral("categoryBar"));
            bar->setProperty("categoryID", entry.categoryID);
            bar->setFixedHeight(20);
            auto *row = new QHBoxLayout(bar);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(8);
            // Heard by the category's name, not by its emoji alone.
            bar->setAccessibleName(found->name + u' ' + formatSeconds(entry.seconds));
            auto *icon = makeLabel(found->icon, TextStyles::emoji(11), Colors::label(), bar);
            icon->setAccessibleName(found->name);
            auto *track
                = new CategoryBarTrack(found->color(), barFraction(entry.seconds, m_summary->totalSeconds), bar);
            track->setObjectName(QStringLiteral("categoryBarTrack"));
            auto *duration = makeLabel(formatSeconds(entry.seconds), caption2(), Colors::secondaryLabel(), bar);
            // 40 wide as designed, but never cutting "10h 20m" short in a wider font.
            duration->setMinimumWidth(40);
            duration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row->addWidget(icon);
            row->addWidget(track, 1);
            row->addWidget(duration);
            m_bars->addWidget(bar);
        }
    }

    // Depends on the total alone, not on the per-category entries, so the share can show even when
    // no bar does. For example, a ratio of 0.65 gives 65 % and the Good tone, while 0.29 truncates
    // to 28 %, which is not above 30, so the tone is Poor.
    const bool showShare = m_summary && m_summary->totalSeconds > 0;
    m_productiveLine->setVisible(showShare);
    m_productiveGap->setVisible(!showShare);
    if (showShare) {
        const int percent = productivePercent(m_summary->productivityRatio());
        m_productiveDot->setColour(toneColour(productiveTone(percent)));
        m_productiveText->setText(productiveText(percent));
    }
}

void QuickSummaryView::rebuildRecent()
{
    clearLayout(m_recentRows);
    // At most five rows, taken in the order the loader delivered them; loadQuickSummary has
    // already dropped records of 30 s or less and put the latest start first.
    for (const ActivityRecord &record : m_recentSessions.mid(0, 5)) {
        auto *rowWidget = new QWidget;
        rowWidget->setObjectName(QStringLiteral("recentRow"));
        rowWidget->setProperty("recordID", record.id);
        auto *row = new QHBoxLayout(rowWidget);
        row->setContentsMargins(SidePadding, 5, SidePadding, 5);
        row->setSpacing(10);
        auto *icon = makeLabel(
            CategoryLook::icon(m_categories, record.categoryID), TextStyles::emoji(12), Colors::label(), rowWidget);
        icon->setObjectName(QStringLiteral("recentIcon"));
        auto *text = new QVBoxLayout;
        text->setSpacing(1);
        auto *title = new ElidedLabel(record.displayTitle(), rowWidget);
        title->setObjectName(QStringLiteral("recentTitle"));
        title->setFont(caption());
        text->addWidget(title);
        auto *time = makeLabel(shortTimeText(record.startTime), caption2(), Colors::secondaryLabel(), rowWidget);
        time->setObjectName(QStringLiteral("recentTime"));
        text->addWidget(time);
        auto *duration
            = makeLabel(formatSeconds(record.durationSeconds), caption2(), Colors::secondaryLabel(), rowWidget);
        duration->setObjectName(QStringLiteral("recentDuration"));
        row->addWidget(icon);
        row->addLayout(text, 1);
        row->addWidget(duration);
        m_recentRows->addWidget(rowWidget);
    }
    // Shown only when the loaded list is empty, which is exactly when the loop above added no
    // rows.
    m_nothingTracked->setVisible(m_recentSessions.isEmpty());
}
