#pragma once

#include <functional>
#include <memory>

#include "views/analytics/AnalyticsData.h"
#include "views/analytics/AnalyticsFigures.h"
#include "views/common/DashboardTab.h"
#include "views/common/LatestLoad.h"

class AnalyticsHeader;
class BreakdownCard;
class Clock;
class DailyActivityCard;
class Database;
class FocusSessionsCard;
class HourlyPatternCard;
class StatsRow;

// The analytics tab: the tracked time of a day, today, or the last 7, 30 or
// 90 days as totals, a daily chart, the productive hours of the day, focus
// stretches and breakdowns by category, website and application.
//
// Each load reads the range on the thread pool and computes every figure
// there, once, into an immutable snapshot; the sections only paint it. A new
// category list recomputes the snapshot from the records already read.
class AnalyticsView final : public DashboardTab
{
    Q_OBJECT

public:
    AnalyticsView(Database &database, const QList<Category> &categories, const Clock &clock, QWidget *parent = nullptr);

    TimeRange range() const { return m_range; }
    void setRange(TimeRange range);
    // The day Day shows; only its calendar day matters.
    double selectedDay() const { return m_selectedDay; }
    void stepDay(int days);
    void showToday();
    RangeBounds dateRange() const;

    // Starts a load of the range shown; the newest load's result wins.
    void load();
    const AnalyticsFigures &figures() const { return *m_figures; }
    // What the last delivered load read; null before the first.
    const AnalyticsData *data() const { return m_data.get(); }

    // What a load reads (tests hold loads back to finish them out of order).
    using Loader = std::function<AnalyticsData(TimeRange, const RangeBounds &)>;
    void setLoader(Loader loader);

signals:
    // A snapshot has been taken over and painted.
    void figuresShown();

protected:
    void showEvent(QShowEvent *event) override;
    void categoriesChanged() override;

private:
    struct Result
    {
        std::shared_ptr<const AnalyticsData> data;
        std::shared_ptr<const AnalyticsFigures> figures;
    };

    void recompute();
    void apply(const Result &result);
    void refreshRange();

    Database &m_database;
    const Clock &m_clock;
    TimeRange m_range = TimeRange::week;
    double m_selectedDay;
    Loader m_loader;
    std::shared_ptr<const AnalyticsData> m_data;
    std::shared_ptr<const AnalyticsFigures> m_figures;
    // A load of the range shown is still reading: a new category list waits
    // for its records rather than recomputing the older range's.
    bool m_awaitingLoad = false;
    // The list changed while that load read: its figures are computed again
    // from its records before they are shown.
    bool m_recomputeOnArrival = false;

    AnalyticsHeader *m_header;
    StatsRow *m_stats;
    DailyActivityCard *m_daily;
    HourlyPatternCard *m_hourly;
    FocusSessionsCard *m_focus;
    BreakdownCard *m_categories;
    BreakdownCard *m_websites;
    BreakdownCard *m_apps;

    LatestLoad<Result> m_loads;
};
