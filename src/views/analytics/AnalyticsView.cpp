/*
 * Holds the chosen range and day, reads data through m_loader and paints the resulting snapshot
 * into the header, stats row and cards. Range, step and Today actions from the header update
 * m_range or m_selectedDay, refresh the range-dependent sections at once through refreshRange, and
 * call load when the shown interval changes. Both load and recompute hand m_loads a task built
 * from copies of what it needs. Every result arrives in apply, which keeps the records, updates
 * each section and emits figuresShown. Two flags make a category change during a pending load
 * recompute that load's records rather than older ones.
 */
#include "views/analytics/AnalyticsView.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/Clock.h"
#include "platform/DayKey.h"
#include "views/analytics/AnalyticsHeader.h"
#include "views/analytics/BreakdownCard.h"
#include "views/analytics/DailyActivityCard.h"
#include "views/analytics/FocusSessionsCard.h"
#include "views/analytics/HourlyPatternCard.h"
#include "views/analytics/StatsRow.h"
#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

using TextStyles::Style;

namespace {

// Category card look: an emoji icon, a name that shares its width with the bar (nameBox stays 0),
// and caption fonts.
BreakdownList::Look categoryLook()
{
    BreakdownList::Look look;
    look.iconFont = TextStyles::emoji(Style::body);
    look.nameFont = TextStyles::font(Style::caption);
    look.timeFont = TextStyles::font(Style::caption2);
    return look;
}

// Category measures with a 14-pixel icon box and the globe symbol, which is drawn because website
// lines carry no emoji.
BreakdownList::Look websiteLook()
{
    BreakdownList::Look look = categoryLook();
    look.iconBox = 14;
    look.iconFont = TextStyles::font(Style::caption2);
    look.symbol = QStringLiteral("globe");
    return look;
}

// Wider layout for the application card: a fixed 140-pixel name column, 8-pixel bars and a
// 50-pixel time box.
BreakdownList::Look appLook()
{
    BreakdownList::Look look;
    look.iconBox = 20;
    look.iconFont = TextStyles::emoji(Style::body);
    look.nameFont = TextStyles::font(Style::subheadline);
    look.nameBox = 140;
    look.barHeight = 8;
    look.barRadius = 4;
    look.timeFont = TextStyles::font(Style::caption);
    look.timeBox = 50;
    look.spacing = 10;
    return look;
}

QList<BreakdownList::Line> categoryLines(const CategoryBreakdown &breakdown)
{
    QList<BreakdownList::Line> lines;
    for (const CategoryShareRow &row : breakdown.rows)
        lines.append(
            {row.icon, row.name, row.share, row.colour.value_or(Colors::systemGray()), formatTime(row.seconds)});
    return lines;
}

QList<BreakdownList::Line> websiteLines(const QList<DomainTotal> &websites)
{
    QList<BreakdownList::Line> lines;
    // Bars are scaled to the first entry, which is taken as the largest: 3600 and 900 seconds give
    // fractions 1.0 and 0.25. An empty list or a zero first total gives every line a fraction of
    // 0, with no division.
    const qint64 largest = websites.isEmpty() ? 0 : websites.first().seconds;
    for (const DomainTotal &site : websites)
        lines.append({QString(), site.domain, largest > 0 ? double(site.seconds) / double(largest) : 0.0,
            Colors::withOpacity(Colors::accent(), 0.65), formatTime(site.seconds)});
    return lines;
}

QList<BreakdownList::Line> appLines(const QList<AppRow> &apps)
{
    QList<BreakdownList::Line> lines;
    // Same scaling as websites, measured against the first app's seconds.
    const qint64 largest = apps.isEmpty() ? 0 : apps.first().seconds;
    for (const AppRow &app : apps)
        lines.append({app.icon, app.app, largest > 0 ? double(app.seconds) / double(largest) : 0.0,
            Colors::withOpacity(Colors::accent(), 0.7), formatTime(app.seconds)});
    return lines;
}

} // namespace

AnalyticsView::AnalyticsView(Database &database, const QList<Category> &categories, const Clock &clock, QWidget *parent)
    : DashboardTab(categories, parent),
      m_database(database),
      m_clock(clock),
      m_selectedDay(clock.now()),
      m_loader(
          [&database](TimeRange range, const RangeBounds &bounds) { return loadAnalytics(database, range, bounds); }),
      m_figures(std::make_shared<const AnalyticsFigures>()),
      m_loads([] { return Result {}; }, [this](const Result &result) { apply(result); })
{
    setObjectName(QStringLiteral("analyticsView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("analyticsScroll"));
    // Not a Tab stop of its own: the focus moves through its controls, which it scrolls into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("analyticsContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);

    m_header = new AnalyticsHeader(content);
    m_header->onRange = [this](TimeRange range) { setRange(range); };
    m_header->onStep = [this](int days) { stepDay(days); };
    m_header->onToday = [this] { showToday(); };
    column->addWidget(m_header);
    m_stats = new StatsRow(content);
    column->addWidget(m_stats);
    m_daily = new DailyActivityCard(content);
    column->addWidget(m_daily);
    m_hourly = new HourlyPatternCard(content);
    column->addWidget(m_hourly);
    m_focus = new FocusSessionsCard(content);
    column->addWidget(m_focus);

    auto *pair = new QHBoxLayout;
    pair->setSpacing(16);
    m_categories = new BreakdownCard(QStringLiteral("By Category"), QStringLiteral("No data"), categoryLook(), content);
    m_categories->setObjectName(QStringLiteral("categoryCard"));
    m_websites = new BreakdownCard(QStringLiteral("Top Websites"), QString(), websiteLook(), content);
    m_websites->setObjectName(QStringLiteral("websitesCard"));
    pair->addWidget(m_categories, 1, Qt::AlignTop);
    pair->addWidget(m_websites, 1, Qt::AlignTop);
    column->addLayout(pair);
    m_apps = new BreakdownCard(
        QStringLiteral("By Application"), QStringLiteral("No data for this period"), appLook(), content);
    m_apps->setObjectName(QStringLiteral("appCard"));
    column->addWidget(m_apps);
    column->addStretch(1);
    scroll->setWidget(content);

    // Paints the empty snapshot once so every section shows its empty state before the first load;
    // the null data leaves m_data null.
    apply({nullptr, m_figures});
}

void AnalyticsView::setLoader(Loader loader)
{
    m_loader = std::move(loader);
}

RangeBounds AnalyticsView::dateRange() const
{
    // Bounds are recomputed from the clock on each call, so Today and the rolling ranges end at
    // the current moment.
    return AnalyticsRange::dateRange(m_range, m_selectedDay, m_clock.now());
}

void AnalyticsView::setRange(TimeRange range)
{
    // Choosing the range already shown changes nothing and reads nothing.
    if (range == m_range)
        return;
    m_range = range;
    // refreshRange runs before load, so the header and sections already match the new range while
    // it reads.
    refreshRange();
    load();
}

void AnalyticsView::stepDay(int days)
{
    // Moves by local calendar days and keeps the time of day.
    m_selectedDay = AnalyticsRange::shiftDays(m_selectedDay, days);
    refreshRange();
    // Only Day depends on the selected day, so other ranges skip the read, although the header
    // still shows the new date.
    if (m_range == TimeRange::day)
        load();
}

void AnalyticsView::showToday()
{
    // Returns to the current moment; like stepDay, it reads only while Day is shown.
    m_selectedDay = m_clock.now();
    refreshRange();
    if (m_range == TimeRange::day)
        load();
}

void AnalyticsView::load()
{
    // Range and bounds are fixed now. The task captures them, the loader and the category list by
    // value, so later changes to the view do not alter this load.
    const TimeRange range = m_range;
    const RangeBounds bounds = dateRange();
    m_loads.setLoader([loader = m_loader, categories = categories(), range, bounds] {
        auto data = std::make_shared<const AnalyticsData>(loader(range, bounds));
        // The records and the figures computed from them travel together in one Result.
        return Result {data, std::make_shared<const AnalyticsFigures>(computeFigures(*data, categories))};
    });
    m_awaitingLoad = true;
    // This load takes the list as it is now.
    m_recomputeOnArrival = false;
    m_loads.start();
}

void AnalyticsView::recompute()
{
    // Reuses the records already held, with the current category list, and does no database read;
    // both callers reach it with records held.
    m_loads.setLoader([data = m_data, categories = categories()] {
        return Result {data, std::make_shared<const AnalyticsFigures>(computeFigures(*data, categories))};
    });
    m_loads.start();
}

void AnalyticsView::categoriesChanged()
{
    // While a load is pending, wait for its records rather than recompute the previous range's.
    // With no records yet there is nothing to do, because the next load takes the list as it then
    // is.
    if (m_awaitingLoad)
        m_recomputeOnArrival = true;
    else if (m_data)
        recompute();
}

void AnalyticsView::apply(const Result &result)
{
    // Any arrival ends the wait, including a recompute's.
    m_awaitingLoad = false;
    // A null data (the initial empty paint) keeps the records already held.
    if (result.data)
        m_data = result.data;
    // The list changed during the load: compute again from the fresh records and show only that
    // result, never these figures.
    if (m_recomputeOnArrival) {
        m_recomputeOnArrival = false;
        recompute();
        return;
    }
    m_figures = result.figures;
    const AnalyticsFigures &figures = *m_figures;
    // The header and section visibility refresh again so they agree with the snapshot being shown.
    refreshRange();
    m_stats->setFigures(figures);
    m_daily->setDays(figures.days);
    m_hourly->setMinutes(figures.hourlyMinutes);
    m_focus->setSessions(figures.sessions);
    m_categories->setLines(categoryLines(figures.categories));
    // The website card is hidden when empty, since its empty text is blank.
    m_websites->setVisible(!figures.websites.isEmpty());
    m_websites->setLines(websiteLines(figures.websites));
    m_apps->setLines(appLines(figures.apps));
    emit figuresShown();
}

void AnalyticsView::refreshRange()
{
    // The sections a range has follow the range at once; their figures follow
    // when its load arrives.
    m_daily->setVisible(AnalyticsRange::showsDailyChart(m_range));
    m_hourly->setRange(m_range);
    // isToday compares the selected day's local calendar day with the current one.
    m_header->setState(m_range, localDate(m_selectedDay), AnalyticsRange::sameDay(m_selectedDay, m_clock.now()));
}

void AnalyticsView::showEvent(QShowEvent *event)
{
    DashboardTab::showEvent(event);
    // Each showing reads again, so the rolling ranges catch up with the clock.
    load();
}
