#include "views/analytics/AnalyticsFigures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QDateTime>
#include <QSet>

#include "platform/LocalDay.h"
#include "platform/LocalZone.h"
#include "views/common/CategoryLook.h"
#include "views/menubar/QuickSummaryFigures.h"
#include "views/timeline/TimelineTexts.h"

namespace {

constexpr double gapLimit = 300.0;
constexpr qint64 minimumSession = 1500;

// Sorts largest first; equal totals keep the order they came in.
template <typename List, typename Seconds> void largestFirst(List &list, Seconds seconds)
{
    std::stable_sort(list.begin(), list.end(), [&](const auto &a, const auto &b) { return seconds(a) > seconds(b); });
}

} // namespace

CategoryMap::CategoryMap(const QList<Category> &categories)
{
    for (const Category &category : categories) {
        m_byID.insert(category.id, category);
        if (category.id >= 0 && category.id < maxIndexedID) {
            if (qsizetype(category.id) >= m_productive.size())
                m_productive.resize(category.id + 1, false);
            m_productive[category.id] = category.productivity == Category::Productivity::productive;
        }
    }
}

const Category *CategoryMap::find(qint64 id) const
{
    const auto found = m_byID.constFind(id);
    return found == m_byID.constEnd() ? nullptr : &found.value();
}

bool CategoryMap::isProductive(std::optional<qint64> categoryID) const
{
    const qint64 id = categoryID.value_or(Category::otherID);
    if (id >= 0 && id < maxIndexedID)
        return id < m_productive.size() && m_productive[id];
    const Category *category = find(id);
    return category && category->productivity == Category::Productivity::productive;
}

void LocalDays::locate(double moment)
{
    if (m_date.isValid() && moment >= m_start && moment < m_end)
        return;
    const QTimeZone zone = LocalZone::current();
    m_date = localDate(moment, zone);
    const DayBounds bounds = dayBounds(m_date, zone);
    m_start = bounds.start;
    m_end = bounds.end;
    const QDateTime midnight = QDateTime::fromSecsSinceEpoch(qint64(m_start), zone);
    const QDateTime lastSecond = QDateTime::fromSecsSinceEpoch(qint64(m_end) - 1, zone);
    m_even = midnight.time() == QTime(0, 0) && midnight.offsetFromUtc() == lastSecond.offsetFromUtc();
}

QDate LocalDays::date(double moment)
{
    locate(moment);
    return m_date;
}

int LocalDays::hour(double moment)
{
    locate(moment);
    if (m_even)
        return std::clamp(int((moment - m_start) / 3600.0), 0, 23);
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(moment * 1000.0)), LocalZone::current()).time().hour();
}

QString formatTime(qint64 seconds)
{
    if (seconds == 0)
        return QStringLiteral("0m");
    return formatSeconds(seconds);
}

int uniqueDays(const QList<AnalyticsRecord> &records)
{
    LocalDays days;
    QSet<QDate> seen;
    for (const AnalyticsRecord &record : records)
        seen.insert(days.date(record.startTime));
    return int(seen.size());
}

QList<FocusSession> focusSessions(const QList<AnalyticsRecord> &records, const CategoryMap &categories)
{
    std::vector<const AnalyticsRecord *> productive;
    for (const AnalyticsRecord &record : records)
        if (record.durationSeconds > 0 && categories.isProductive(record.categoryID))
            productive.push_back(&record);
    std::stable_sort(productive.begin(), productive.end(),
        [](const AnalyticsRecord *a, const AnalyticsRecord *b) { return a->startTime < b->startTime; });

    QList<FocusSession> sessions;
    std::optional<FocusSession> stretch;
    const auto close = [&] {
        if (stretch && stretch->duration >= minimumSession)
            sessions.append(*stretch);
    };
    for (const AnalyticsRecord *record : productive) {
        const double end = record->endTime;
        if (stretch && record->startTime - stretch->endTime <= gapLimit) {
            // A record inside the one before moves the end back to its own.
            stretch->endTime = end;
            stretch->duration += record->durationSeconds;
            continue;
        }
        close();
        stretch = FocusSession {record->startTime, end, record->durationSeconds};
    }
    close();
    largestFirst(sessions, [](const FocusSession &s) { return s.duration; });
    return sessions;
}

QMap<int, double> hourlyProductiveMinutes(const QList<AnalyticsRecord> &records, const CategoryMap &categories)
{
    const double days = std::max(1, uniqueDays(records));
    double minutes[24] = {};
    bool present[24] = {};
    LocalDays local;
    for (const AnalyticsRecord &record : records) {
        if (record.durationSeconds <= 0 || !categories.isProductive(record.categoryID))
            continue;
        const int hour = local.hour(record.startTime);
        minutes[hour] += record.durationSeconds / 60.0;
        present[hour] = true;
    }
    QMap<int, double> hourly;
    for (int hour = 0; hour < 24; ++hour)
        if (present[hour])
            hourly.insert(hour, minutes[hour] / days);
    return hourly;
}

QList<DayBar> dailyBars(const QList<AnalyticsRecord> &records, const CategoryMap &categories)
{
    LocalDays local;
    QMap<QString, DayBar> byKey; // ordered by the key's text
    QDate lastDate;
    DayBar *bar = nullptr;
    for (const AnalyticsRecord &record : records) {
        const QDate date = local.date(record.startTime);
        if (!bar || date != lastDate) {
            const QString key = date.toString(QStringLiteral("MM/dd"));
            bar = &byKey[key];
            bar->key = key;
            lastDate = date;
        }
        bar->total += record.durationSeconds;
        if (categories.isProductive(record.categoryID))
            bar->productive += record.durationSeconds;
    }
    return byKey.values();
}

QString dayLabel(const QString &key)
{
    const QStringList pieces = key.split(u'/', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? key : pieces.last();
}

CategoryBreakdown categoryBreakdown(const QList<AnalyticsRecord> &records, const CategoryMap &categories)
{
    QHash<qint64, qint64> totals;
    for (const AnalyticsRecord &record : records)
        totals[record.categoryID.value_or(Category::otherID)] += record.durationSeconds;

    CategoryBreakdown breakdown;
    QList<qint64> ids = totals.keys();
    // In id order before the sort, so equal totals come the same way on every run.
    std::sort(ids.begin(), ids.end());
    for (qint64 id : ids) {
        breakdown.total += totals.value(id);
        breakdown.rows.append({id, totals.value(id)});
    }
    largestFirst(breakdown.rows, [](const CategoryShareRow &row) { return row.seconds; });
    if (breakdown.rows.size() > AnalyticsFigures::listedCategories)
        breakdown.rows.resize(AnalyticsFigures::listedCategories);
    for (CategoryShareRow &row : breakdown.rows) {
        row.share = breakdown.total > 0 ? double(row.seconds) / double(breakdown.total) : 0.0;
        const Category *category = categories.find(row.id);
        row.icon = category ? category->icon : CategoryLook::unknownIcon;
        row.name = category ? category->name : QStringLiteral("Other");
        if (category)
            row.colour = category->color();
    }
    return breakdown;
}

QList<AppRow> appBreakdown(
    const QList<AnalyticsRecord> &records, const QStringList &appNames, const CategoryMap &categories)
{
    std::vector<qint64> seconds(appNames.size(), 0);
    std::vector<const QString *> icons(appNames.size(), nullptr);
    static const QString unknownIcon = QStringLiteral("\U0001F4E6"); // 📦
    for (const AnalyticsRecord &record : records) {
        seconds[record.app] += record.durationSeconds;
        if (!icons[record.app]) {
            const Category *category = categories.of(record.categoryID);
            icons[record.app] = category ? &category->icon : &unknownIcon;
        }
    }
    QList<AppRow> rows;
    for (qsizetype app = 0; app < appNames.size(); ++app)
        if (icons[app])
            rows.append({appNames[app], seconds[app], *icons[app]});
    largestFirst(rows, [](const AppRow &row) { return row.seconds; });
    return rows;
}

AnalyticsFigures computeFigures(const AnalyticsData &data, const QList<Category> &categories)
{
    const CategoryMap map(categories);
    AnalyticsFigures figures;
    figures.range = data.range;
    for (const AnalyticsRecord &record : data.records) {
        figures.totalSeconds += record.durationSeconds;
        if (map.isProductive(record.categoryID))
            figures.productiveSeconds += record.durationSeconds;
    }
    figures.productivePercent = sharePercent(figures.productiveSeconds, figures.totalSeconds);
    figures.totalPomos = data.totalPomos;
    figures.activeDays = uniqueDays(data.records);
    figures.sessions = focusSessions(data.records, map);
    figures.days = dailyBars(data.records, map);
    figures.hourlyMinutes = hourlyProductiveMinutes(data.records, map);
    figures.categories = categoryBreakdown(data.records, map);
    figures.websites = data.topDomains.mid(0, AnalyticsFigures::listedWebsites);
    figures.apps = appBreakdown(data.records, data.appNames, map).mid(0, AnalyticsFigures::listedApps);
    return figures;
}

QString productiveText(qint64 productiveSeconds, int percent)
{
    return formatTime(productiveSeconds) + QStringLiteral(" \u00B7 ") + QString::number(percent) + u'%';
}

QString pomodoroText(int count)
{
    return QStringLiteral("\U0001F345 ") + QString::number(count);
}

QString sessionCountText(int count)
{
    return QString::number(count) + QStringLiteral(" sessions");
}

QString moreSessionsText(int count)
{
    return QStringLiteral("+ ") + QString::number(count) + QStringLiteral(" more sessions");
}
